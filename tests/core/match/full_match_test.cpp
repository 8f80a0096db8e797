/*
 * Plays whole matches on the virtual clock and checks that the turns, the finishing order and the
 * result screen agree. MatchDriver waits frame by frame until a seat it controls needs a throw or
 * a choice, taps the dice or a token, and goes back to waiting. While it waits it also watches the
 * seats, so its own record of finishes is independent of the winners list that the tests compare
 * it with. The random seeds are fixed, which makes a failing match repeatable.
 */
#include <algorithm>
#include <array>
#include <map>

#include "match_scene_fixture.h"

namespace ludo::core::test {
namespace {

// Far more virtual time than any match needs; a stuck match fails instead of hanging.
constexpr double kMatchTimeLimit = 20000;

// Plays a match to its result: the test throws and picks tokens for the seats it plays
// (by tapping the dice and then the first marked token), the computer plays the others.
// Along the way it checks the turn order and records when each seat finished.
class MatchDriver {
  public:
    MatchDriver(MatchSceneTest& test, platform::MainLoop& loop, InGameManager& manager,
                std::function<bool(const PlayerScript&)> tappedByTest)
        : test_(test), loop_(loop), manager_(manager), tappedByTest_(std::move(tappedByTest)) {}

    // Returns false when a wait runs out or the total time passes the limit, so callers must check
    // the result. The condition calls Observe first, so a finish is recorded even in the frame
    // that ends the wait.
    bool PlayUntil(const std::function<bool()>& done) {
        while (!done()) {
            const bool acted =
                loop_.runUntil([&] { return Observe() || done() || MustAct(); }, kMatchTimeLimit);
            if (!acted || loop_.time() > kMatchTimeLimit) return false;
            Act();
        }
        return true;
    }

    struct Finish {
        std::string userId;
        double time;
    };
    std::vector<Finish> finishes;
    int turnChanges = 0;
    int taps = 0;

  private:
    PlayerScript* Current() const { return manager_.currentPlayer; }

    bool MustAct() const {
        PlayerScript* seat = Current();
        if (!seat || manager_.isGameEnded || !tappedByTest_(*seat)) return false;
        if (seat->dice->isDiceRollAvailable && seat->dice->object().activeInHierarchy())
            return true;
        // A single marked token moves without a tap, so the test only steps in when there are two
        // or more to choose from, and not while a token is still walking.
        return MatchSceneTest::MarkedTokens(*seat).size() >= 2 && !seat->AnyTokenMoving();
    }

    void Act() {
        // The wait may also have ended because the match is done, and then there is nothing to
        // tap.
        if (!MustAct()) return;
        PlayerScript& seat = *Current();
        ++taps;
        if (seat.dice->isDiceRollAvailable) {
            test_.TapOn(seat.dice->object());
        } else {
            // Marked tokens come in token order, so this picks the one with the lowest index.
            test_.TapOn(MatchSceneTest::MarkedTokens(seat).front()->object());
        }
    }

    // Runs after every frame; returns false so that it never ends the wait by itself.
    bool Observe() {
        for (PlayerScript* seat : manager_.playersScript) {
            // A seat keeps isPass after finishing, so finished_ makes sure that its time is taken
            // once, in the first frame it is seen.
            if (!seat || !seat->isPass || finished_[seat->seatIndex]) continue;
            finished_[seat->seatIndex] = true;
            finishes.push_back({seat->playerDetails.userId, loop_.time()});
        }
        PlayerScript* now = Current();
        // A change is checked only between two seats; a frame without a current player resets the
        // comparison. Finishes are noted above first, so a seat that has just finished is already
        // skipped in the expected order.
        if (now != previous_ && now && previous_) {
            ++turnChanges;
            EXPECT_EQ(now, ExpectedNextAfter(*previous_)) << "after seat " << previous_->seatIndex;
        }
        previous_ = now;
        return false;
    }

    // The next seat in the order 0, 3, 2, 1 that has a player who has not finished.
    PlayerScript* ExpectedNextAfter(const PlayerScript& seat) const {
        for (int step = 1; step <= 4; ++step) {
            // Adding 4 keeps the index from going negative: after seat 0 the steps give 3, 2, 1
            // and then 0 again. With two players seat 3 is empty, so seat 2 follows seat 0. The
            // last step returns to the same seat, for when nobody else is left.
            PlayerScript* candidate =
                manager_.playersScript[static_cast<std::size_t>((seat.seatIndex - step + 4) % 4)];
            if (candidate && !candidate->isPass) return candidate;
        }
        return nullptr;
    }

    MatchSceneTest& test_;
    platform::MainLoop& loop_;
    InGameManager& manager_;
    std::function<bool(const PlayerScript&)> tappedByTest_;
    std::array<bool, 4> finished_{};
    PlayerScript* previous_ = nullptr;
};

class OfflineMatch : public MatchSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(OfflineMatch, PlaysToTheEndAndOpensTheResultTwoSecondsAfterTheLastNeededFinish) {
    const int players = GetParam();
    // Each player count gets its own seed, 102 for two players up to 104 for four.
    InGameManager& manager =
        Build({app::GameMode::OFFLINE, players}, 100 + static_cast<std::uint64_t>(players));
    MatchDriver driver(*this, loop, manager,
                       [](const PlayerScript& seat) { return seat.seatIndex == 0; });

    ASSERT_TRUE(driver.PlayUntil([&] { return !results.empty(); }));
    loop.runFor(5);  // nothing more may happen once the result is open

    ASSERT_EQ(results.size(), 1u);
    // The match ends when one player is left, so four players give three finishes.
    ASSERT_EQ(driver.finishes.size(), static_cast<std::size_t>(players - 1));
    std::vector<std::string> order;
    for (const auto& finish : driver.finishes) order.push_back(finish.userId);
    EXPECT_EQ(results[0].winners, order);
    EXPECT_NEAR(results[0].time - driver.finishes.back().time, 2.0, 1e-9);
    EXPECT_TRUE(manager.isGameEnded);
    EXPECT_GT(driver.taps, 0);
    // Guards against a match that ends after a few turns: with four players more than 40 turn
    // changes are required.
    EXPECT_GT(driver.turnChanges, players * 10);

    int unfinished = 0;
    for (PlayerScript* seat : manager.playersScript) {
        if (!seat) continue;
        const bool listed =
            std::find(order.begin(), order.end(), seat->playerDetails.userId) != order.end();
        // Listed seats must have all four tokens home, and the one seat that is not listed must
        // not.
        EXPECT_EQ(seat->State().AllTokensHome(), listed) << seat->seatIndex;
        unfinished += listed ? 0 : 1;
    }
    EXPECT_EQ(unfinished, 1);
}

INSTANTIATE_TEST_SUITE_P(Players, OfflineMatch, ::testing::Values(2, 3, 4));

TEST_F(MatchSceneTest, LocalFourPlayerMatchRunsUntilThreeSeatsAreHome) {
    gameManager.playersName = {"Asha", "Bilal", "Chen", "Dara"};
    InGameManager& manager = Build({app::GameMode::LOCAL_PLAYER, 4}, 7);
    // Keyed by user id, so the check does not depend on which seat each name was given.
    std::map<std::string, std::string> names;
    for (PlayerScript* seat : manager.playersScript) {
        ASSERT_NE(seat, nullptr);
        names[seat->playerDetails.userId] = seat->panel.userName->label();
    }
    EXPECT_EQ(names, (std::map<std::string, std::string>{
                         {kUser, "Asha"}, {"-99", "Bilal"}, {"-98", "Chen"}, {"-97", "Dara"}}));
    // All the seats are local, so the driver taps for each of them and no computer player takes
    // part.
    MatchDriver driver(*this, loop, manager, [](const PlayerScript&) { return true; });

    ASSERT_TRUE(driver.PlayUntil([&] { return !results.empty(); }));
    ASSERT_EQ(results.size(), 1u);
    ASSERT_EQ(driver.finishes.size(), 3u);
    std::vector<std::string> order;
    for (const auto& finish : driver.finishes) order.push_back(finish.userId);
    EXPECT_EQ(results[0].winners, order);
    EXPECT_NEAR(results[0].time - driver.finishes.back().time, 2.0, 1e-9);
    int homeSeats = 0;
    for (PlayerScript* seat : manager.playersScript)
        homeSeats += seat->State().AllTokensHome() ? 1 : 0;
    EXPECT_EQ(homeSeats, 3);
}

}  // namespace
}  // namespace ludo::core::test

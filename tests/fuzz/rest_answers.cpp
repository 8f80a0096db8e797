// The readers of the account API's answers. The first byte chooses the answer family;
// the rest is the answer's body as the server sent it.
#include <nlohmann/json.hpp>

#include "account/account_result.h"
#include "account/refer_balance.h"
#include "api/answer_reader.h"
#include "api/payment_gateway_fetch.h"
#include "api/referral_count_fetch.h"
#include "api/social_link_fetch.h"
#include "api/transaction_total_fetch.h"
#include "api/utility_my.h"
#include "app/controller/global_game_manager.h"
#include "fuzz/fuzz_input.h"
#include "online/rooms/room_list.h"
#include "platform/loop/main_loop.h"
#include "platform/scene/scene.h"
#include "platform/store/memory_key_value_store.h"

namespace ludo::fuzz {

namespace {

using account::AccountResult;
using api::AnswerReader;

// The controller the account answers write to, fresh for each input.
struct Controller {
    platform::MainLoop loop;
    platform::Scene scene;
    platform::MemoryKeyValueStore store;
    app::GlobalGameManager game{scene, store};
};

// The account that sign-in, registration and device-change answers carry.
void signedInAccount(std::string_view body) {
    const auto answer = AnswerReader::object(body);
    if (!answer) return;
    const nlohmann::json result = AccountResult::Of(*answer);
    app::PlayerPersonalDetails record;
    AccountResult::ReadAccount(result, record);
    AccountResult::ReadWinCounters(result, record);
    if (const auto amount = AccountResult::ReferredAmount(result))
        AccountResult::AddToBalance(record, *amount);
    Controller controller;
    AccountResult::ReadLastSpinDate(result, controller.game);
    AccountResult::Reason(*answer);
}

// The answer to a referral credit, applied to the signed-in account's balance.
void referralCredit(std::string_view body) {
    Controller controller;
    account::ReferBalance::OnAnswer(std::string(body), "", 10);
}

void rooms(std::string_view body) {
    online::RoomList list;
    if (list.Read(body)) return;
    for (int players = online::RoomList::kMinPlayers; players <= online::RoomList::kMaxPlayers;
         ++players) {
        for (const auto& room : list.rooms(players)) {
            require(room.entryAmount == room.entryAmount, "an entry fee is a number");
        }
    }
}

// A date and a time of day, as the tournament answers give them, on two lines.
void dateAndTime(std::string_view body) {
    const std::size_t newline = body.find('\n');
    const std::string_view time =
        newline == std::string_view::npos ? std::string_view{} : body.substr(newline + 1);
    api::Utility_my::ParseTime(body.substr(0, newline), time);
}

void referrals(std::string_view body) {
    api::ReferralCountFetch::Read(body);
}
void transactions(std::string_view body) {
    api::TransactionTotalFetch::Read(body);
}
void socialLinks(std::string_view body) {
    api::SocialLinkFetch::Read(body);
}
void paymentGateways(std::string_view body) {
    api::PaymentGatewayFetch::Read(body);
}

}  // namespace

void fuzzOne(std::string_view input) {
    using Reader = void (*)(std::string_view);
    static constexpr Reader kReaders[] = {signedInAccount, rooms,         dateAndTime,
                                          referrals,       transactions,  socialLinks,
                                          paymentGateways, referralCredit};
    const Choice choice = choose(input, std::size(kReaders));
    kReaders[choice.reader](choice.input);
}

}  // namespace ludo::fuzz

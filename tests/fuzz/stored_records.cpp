// The readers of the records kept in the store. The first byte chooses the record; the
// rest is its stored text. A record that reads is stored again as a text that reads
// back to the same record. The last choice adds two balance texts given on two lines.
#include "app/records/balance_text.h"
#include "app/records/match_details.h"
#include "app/records/player_personal_details.h"
#include "app/records/player_progress_data.h"
#include "app/records/settings_data.h"
#include "app/records/user_level.h"
#include "fuzz/fuzz_input.h"

namespace ludo::fuzz {

namespace {

template <typename Read>
void storeAgain(std::string_view text, Read read) {
    const auto first = read(text);
    if (!first.record) {
        require(!first.error.empty(), "an unreadable record says why");
        return;
    }
    const std::string stored = app::toStoredText(*first.record);
    const auto second = read(stored);
    require(second.record.has_value(), "a stored record reads back");
    require(app::toStoredText(*second.record) == stored, "a stored record reads back the same");
}

void progress(std::string_view text) {
    storeAgain(text, app::readPlayerProgressData);
    if (const auto read = app::readPlayerProgressData(text); read.record) {
        const app::UserLevel level = app::GetUserLevel(*read.record);
        require(level.level >= 1 && level.progress >= 0, "a level is at least 1 with progress");
    }
}

void balances(std::string_view text) {
    const std::size_t newline = text.find('\n');
    const std::string_view second =
        newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    if (const auto sum = app::addBalanceTexts(text.substr(0, newline), second)) {
        require(app::addBalanceTexts(*sum, "0").has_value(), "a sum is a balance text of its own");
    }
}

}  // namespace

void fuzzOne(std::string_view input) {
    const Choice choice = choose(input, 5);
    switch (choice.reader) {
        case 0:
            return storeAgain(choice.input, app::readPlayerPersonalDetails);
        case 1:
            return progress(choice.input);
        case 2:
            return storeAgain(choice.input, app::readSettingsData);
        case 3:
            return storeAgain(choice.input, app::readMatchDetails);
        default:
            return balances(choice.input);
    }
}

}  // namespace ludo::fuzz

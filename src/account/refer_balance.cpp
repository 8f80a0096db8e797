/*
 * Asks the server to book a referral amount and, once it agrees, adds the same amount to the local
 * record. Send starts the request and its callback passes the answer to OnAnswer, which checks it,
 * changes the balances and asks the menu header to redraw.
 */
#include "account/refer_balance.h"

#include "account/account_requests.h"
#include "account/account_result.h"
#include "api/answer_reader.h"
#include "api/web_services.h"
#include "app/controller/global_game_manager.h"
#include "platform/log/log.h"

namespace ludo::account {

void ReferBalance::Send(const std::string& userId, float amount) {
    if (!api::WebServices::instance) return;
    api::WebServices::instance->SendRequest(
        api::RequestType::UpdateReferBalance, AccountRequests::UserId(userId), true, true,
        [amount](api::RequestType, std::string answer, bool, std::string error) {
            // The callback holds just a copy of the amount and reaches everything else through
            // static calls, so it doesn't depend on the object that sent the request.
            OnAnswer(answer, error, amount);
        });
}

bool ReferBalance::OnAnswer(const std::string& serverResponse, const std::string& errorMessage,
                            float amount) {
    if (!errorMessage.empty() || serverResponse.empty()) return false;
    const auto answer = api::AnswerReader::object(serverResponse);
    if (!answer || !api::AnswerReader::isOne(*answer, "success")) {
        log::info("Unable to update refer balance");
        return false;
    }
    app::GlobalGameManager* game = app::GlobalGameManager::instance;
    if (!game) return false;
    // This is a reference to the controller's own record, so AddToBalance changes it in place; the
    // setter below is then called with that same record.
    app::PlayerPersonalDetails& record = game->GetPlayerPersonalDetails();
    AccountResult::AddToBalance(record, amount);
    game->SetPlayerPersonalDetails(record);
    if (game->hooks().refreshMenuHeader) game->hooks().refreshMenuHeader();
    return true;
}

}  // namespace ludo::account

/*
 * Builds the support screen, a message field with a submit button, and sends the message to the
 * server as a Report request. A tap on submit checks the text and the request client, opens the
 * loading display and sends; the answer comes back through OnServerResponseFound, which closes the
 * loading display and shows the outcome. The script reads the message straight from the input
 * object it is given at construction, so it keeps no copy of the text.
 */
#include "account/support_ui_manager.h"

#include "account/account_prompts.h"
#include "api/answer_reader.h"
#include "api/records/submit_feed_back_data.h"
#include "api/web_services.h"
#include "app/controller/global_game_manager.h"
#include "app/screens/layout_box.h"
#include "app/screens/main_menu_controller.h"
#include "app/screens/screen_layout.h"
#include "app/screens/ui_style.h"
#include "platform/log/log.h"
#include "platform/media/ui_sprites.h"

namespace ludo::account {

using app::LayoutBox;
using app::ScreenLayout;
using app::UiStyle;
using Slot = app::LayoutSlot;

namespace {
constexpr int kMessageLimit = 500;
constexpr float kMessageHeight = 640;
constexpr float kHeadingToMessage = 40;
constexpr float kMessageToSubmit = 60;
// The leading 100 is the height of the heading. The parts before the button add up to 840 (100 +
// 40 + 640 + 60), so this sum must follow when one of them changes.
constexpr float kColumnHeight =
    100 + kHeadingToMessage + kMessageHeight + kMessageToSubmit + UiStyle::tapHeight;
}  // namespace

SupportUiManager& SupportUiManager::Build(platform::SceneObject& screen, Context context) {
    // The back and submit buttons start without an action because the script that handles them
    // needs the input field and is attached only after the layout.
    platform::SceneObject& back = ScreenLayout::PlainScreen(screen, "Support", {});
    platform::SceneObject& heading =
        ScreenLayout::Label(screen, "Heading", "Tell us what went wrong", {},
                            {UiStyle::contentWidth, 100}, UiStyle::title);
    platform::SceneObject& input =
        ScreenLayout::Image(screen, "MessageInput", platform::media::sprites::kInputField, {},
                            {UiStyle::contentWidth, kMessageHeight});
    input.input.emplace();
    input.input->characterLimit = kMessageLimit;
    input.input->placeholder = "Write your message (at least 10 characters)";
    input.text.emplace();
    input.text->wrap = true;
    input.text->align = platform::TextAlign::Left;
    // The object's label shows the typed text, so each change is copied into it.
    input.input->onValueChanged = [&input](const std::string& text) { input.setLabel(text); };
    platform::SceneObject& submit =
        ScreenLayout::Button(screen, "SubmitButton", "Submit", {}, {480, UiStyle::tapHeight},
                             ScreenLayout::ButtonKind::Primary, {});
    // The box is given by its centre; half the column height below belowTitleBar puts its top edge
    // exactly there.
    LayoutBox::Column(
        {{0, UiStyle::belowTitleBar - kColumnHeight / 2}, {UiStyle::contentWidth, kColumnHeight}},
        kHeadingToMessage,
        {Slot::Fixed(heading), Slot::Fixed(input), Slot::Fixed(submit).After(kMessageToSubmit)});

    SupportUiManager& script = screen.addBehaviour<SupportUiManager>(context, input);
    back.button->onClick = script.tapOn("back");
    submit.button->onClick = script.tapOn("submit");
    return script;
}

void SupportUiManager::OnClickOnButton(const std::string& eventName) {
    if (eventName == "back") {
        context_.screens.ShowScreen(app::MainMenuScreens::Settings);
    } else if (eventName == "submit") {
        submit();
    } else {
        log::info("UnHandlled Event found in SupportUiManager = " + eventName);
    }
}

void SupportUiManager::submit() {
    const std::string& message = messageInput.input->text;
    // Both early returns come before ShowLoading, as no answer would arrive to close the loading
    // display again.
    if (message.size() < kMinimumMessageLength) {
        AccountPrompts::ShowToast("written text should be at lease 10 characters long");
        return;
    }
    if (!context_.requests) {
        log::error("No server client for request = Report");
        return;
    }
    AccountPrompts::ShowLoading();
    const api::SubmitFeedBackData body{context_.controller.GetPlayerPersonalDetails().userId, " ",
                                       message};
    context_.requests->SendRequest(
        api::RequestType::Report, body.toJson().dump(), true, true,
        [this](api::RequestType type, std::string answer, bool show, std::string error) {
            OnServerResponseFound(type, std::move(answer), show, std::move(error));
        },
        std::nullopt, object().life());
}

void SupportUiManager::OnServerResponseFound(api::RequestType requestType,
                                             std::string serverResponse, bool isShowErrorMessage,
                                             std::string errorMessage) {
    // Answers to other request types are dropped before CloseLoading, so they cannot close a
    // display this request opened.
    if (requestType != api::RequestType::Report) return;
    AccountPrompts::CloseLoading();
    if (!errorMessage.empty()) {
        // The flag decides only whether the error is shown; the loading display is closed either
        // way.
        if (isShowErrorMessage) AccountPrompts::ShowOk(std::move(errorMessage));
        return;
    }
    if (serverResponse.empty()) {
        AccountPrompts::ShowOk("Server response not found.");
        return;
    }
    const auto answer = api::AnswerReader::object(serverResponse);
    // An unreadable answer or a missing number leaves success empty. Only the value 2 brings the
    // thanks; with success 1 and a message "x", the player sees "x".
    const auto success = answer ? api::AnswerReader::number(*answer, "success") : std::nullopt;
    if (success && *success == 2) {
        AccountPrompts::ShowOk("Thank you for submiting your feedback.");
        return;
    }
    AccountPrompts::ShowOk(answer ? api::AnswerReader::text(*answer, "message").value_or("") : "");
}

}  // namespace ludo::account

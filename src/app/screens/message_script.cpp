/*
 * Builds the pop-up card and shows it with one button or two. Build creates both sets of buttons
 * inactive; an opening then fills in the texts and actions of one set and activates it. A tap on a
 * button, or the default answer, ends in closeAndRun, which closes the pop-up through the function
 * given to Build and then runs the stored action.
 */
#include "app/screens/message_script.h"

#include "app/screens/screen_layout.h"
#include "app/screens/ui_sounds.h"
#include "app/screens/ui_style.h"

namespace ludo::app {

MessageScript* MessageScript::instance = nullptr;

namespace {
constexpr float kCardHeight = 640;
// Measured from the card's centre: the button row sits one margin above the bottom edge.
constexpr float kButtonY = -kCardHeight / 2 + UiStyle::margin + UiStyle::tapHeight / 2;
constexpr float kDualButtonWidth = (UiStyle::cardWidth - 2 * UiStyle::margin - UiStyle::gap) / 2;
// The centres lie one width plus one gap apart, half to each side: a width of 300 and a gap of 20
// would give -160 and 160, with 20 left between the buttons.
constexpr float kDualButtonX = (kDualButtonWidth + UiStyle::gap) / 2;
}  // namespace

MessageScript::MessageScript(std::function<void()> closePopUp)
    : closePopUp_(std::move(closePopUp)) {
    instance = this;
}

MessageScript::~MessageScript() {
    if (instance == this) instance = nullptr;
}

// `closePopUp` must hold a function, as closeAndRun calls it without a check.
MessageScript& MessageScript::Build(platform::SceneObject& screen,
                                    std::function<void()> closePopUp) {
    using Kind = ScreenLayout::ButtonKind;
    screen.size = {UiStyle::canvasWidth, UiStyle::canvasHeight};
    ScreenLayout::Veil(screen);
    platform::SceneObject& card = ScreenLayout::Card(screen, "Card", kCardHeight);
    MessageScript& script = screen.addBehaviour<MessageScript>(std::move(closePopUp));

    // Three margins: above the text, between text and buttons, and below the buttons.
    const float textHeight = kCardHeight - 3 * UiStyle::margin - UiStyle::tapHeight;
    script.descText = &ScreenLayout::Label(
        card, "DescText", "", {0, kCardHeight / 2 - UiStyle::margin - textHeight / 2},
        {UiStyle::cardWidth - 2 * UiStyle::margin, textHeight}, UiStyle::body);
    script.descText->text->wrap = true;

    script.singleButtonPopUp = &card.addChild("SingleButtonPopUp");
    platform::SceneObject& ok = ScreenLayout::Button(
        *script.singleButtonPopUp, "OkButton", "", {0, kButtonY},
        {kDualButtonWidth, UiStyle::tapHeight}, Kind::Primary, [&script] { script.OnClickOnOk(); });
    script.okButtonText = ok.child("Text");

    script.dualbuttonPopUp = &card.addChild("DualButtonPopUp");
    platform::SceneObject& no =
        ScreenLayout::Button(*script.dualbuttonPopUp, "NoButton", "", {-kDualButtonX, kButtonY},
                             {kDualButtonWidth, UiStyle::tapHeight}, Kind::Secondary,
                             [&script] { script.OnClickOnNo(); });
    platform::SceneObject& yes =
        ScreenLayout::Button(*script.dualbuttonPopUp, "YesButton", "", {kDualButtonX, kButtonY},
                             {kDualButtonWidth, UiStyle::tapHeight}, Kind::Primary,
                             [&script] { script.OnClickOnYes(); });
    script.noButtonText = no.child("Text");
    script.yesButtonText = yes.child("Text");
    script.singleButtonPopUp->setActive(false);
    script.dualbuttonPopUp->setActive(false);
    return script;
}

void MessageScript::ShowSingleButtonPopUp(std::string message, ScreenAction callBackMethod,
                                          std::string okButtonMessageText) {
    singleButtonPopUp->setActive(true);
    dualbuttonPopUp->setActive(false);
    // ExecuteDefaultMethod reads this to choose the button it answers for.
    isSinglePopUpShowing = true;
    descText->setLabel(std::move(message));
    okButtonText->setLabel(std::move(okButtonMessageText));
    okButtonCallBackMethod = std::move(callBackMethod);
}

void MessageScript::ShowDualButtonPopUp(std::string message, ScreenAction clickYes,
                                        ScreenAction clickNo, std::string yesText,
                                        std::string noText) {
    singleButtonPopUp->setActive(false);
    dualbuttonPopUp->setActive(true);
    isSinglePopUpShowing = false;
    descText->setLabel(std::move(message));
    yesButtonText->setLabel(std::move(yesText));
    noButtonText->setLabel(std::move(noText));
    yesButtonCallBackMethod = std::move(clickYes);
    noButtonCallBackMethod = std::move(clickNo);
}

void MessageScript::closeAndRun(ScreenAction& callBack) {
    // A tap that comes after the pop-up has been destroyed does nothing.
    if (object().destroyed()) return;
    UiSounds::PlayClick();
    // Taken out first: the pop-up is gone once closed, and an action runs at most once.
    ScreenAction action = std::move(callBack);
    // A move need not leave its source empty, so it is cleared by hand.
    callBack = nullptr;
    // Cleared before closing, so neither `closePopUp_` nor the action finds the closing pop-up
    // here.
    if (instance == this) instance = nullptr;
    closePopUp_();
    // Uses the local action and no member, and it may be empty: a button without an action just
    // closes.
    if (action) action();
}

void MessageScript::OnClickOnOk() {
    closeAndRun(okButtonCallBackMethod);
}
void MessageScript::OnClickOnYes() {
    closeAndRun(yesButtonCallBackMethod);
}
void MessageScript::OnClickOnNo() {
    closeAndRun(noButtonCallBackMethod);
}

// Answers in the user's place: OK where that is the only button, No where there are two, so a
// question is not confirmed by default.
void MessageScript::ExecuteDefaultMethod() {
    if (isSinglePopUpShowing) {
        OnClickOnOk();
    } else {
        OnClickOnNo();
    }
}

void MessageScript::OnOpening(const MessageOpening& opening) {
    if (opening.isSingleButton) {
        // With one button, the Yes fields of the opening carry the OK action and its label.
        ShowSingleButtonPopUp(opening.message, opening.onClickOnYes, opening.yesButtonText);
    } else {
        ShowDualButtonPopUp(opening.message, opening.onClickOnYes, opening.onClickOnNo,
                            opening.yesButtonText, opening.noButtonText);
    }
}

}  // namespace ludo::app

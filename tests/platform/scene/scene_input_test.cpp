#include <gtest/gtest.h>

#include "platform/scene/scene.h"

namespace ludo::platform {
namespace {

SceneObject& addButton(SceneObject& parent, std::string name, Vec2 at, int& presses) {
    SceneObject& button = parent.addChild(std::move(name));
    button.position = at;
    button.size = {200, 120};
    button.button = ButtonComponent{"press", [&presses] { ++presses; }};
    return button;
}

TEST(SceneInput, TapHitsTheTopmostInteractableButton) {
    Scene scene;
    int below = 0, above = 0;
    addButton(scene.root(), "Below", {0, 0}, below);
    SceneObject& popup = scene.root().addChild("Popup");
    popup.setOrder(100);
    addButton(popup, "Above", {50, 0}, above);

    EXPECT_EQ(scene.tap({60, 10})->name(), "Above");
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(scene.tap({-90, 0})->name(), "Below");
    EXPECT_EQ(below, 1);
    EXPECT_EQ(scene.tap({500, 500}), nullptr);

    popup.setActive(false);
    EXPECT_EQ(scene.tap({60, 10})->name(), "Below");
    scene.root().find("Below")->button->interactable = false;
    EXPECT_EQ(scene.tap({0, 0}), nullptr);
}

TEST(SceneInput, AVeilWithoutActionBlocksWhatIsBelow) {
    Scene scene;
    int below = 0;
    addButton(scene.root(), "Below", {0, 0}, below);
    SceneObject& veil = scene.root().addChild("Veil");
    veil.setOrder(50);
    veil.size = {1080, 1920};
    veil.button = ButtonComponent{};
    EXPECT_EQ(scene.tap({0, 0}), &veil);
    EXPECT_EQ(below, 0);
}

TEST(SceneInput, TaggedObjectsGoToTheirTagHandler) {
    Scene scene;
    SceneObject& token = scene.root().addChild("Token");
    token.tag = "Token";
    token.size = {60, 60};
    token.position = {100, 100};
    SceneObject* tapped = nullptr;
    scene.setTagHandler("Token", [&](SceneObject& object) { tapped = &object; });
    scene.tap({110, 90});
    EXPECT_EQ(tapped, &token);
}

TEST(SceneInput, BackKeyGoesToTheInstalledHandler) {
    Scene scene;
    int backs = 0;
    scene.pressBack();
    scene.setBackHandler([&] { ++backs; });
    scene.pressBack();
    EXPECT_EQ(backs, 1);
}

struct FilterCase {
    ContentKind kind;
    int limit;
    std::string before;
    std::string typed;
    std::string expected;
};

TEST(SceneInput, TypedTextIsFilteredByContentKindAndLimit) {
    const FilterCase cases[] = {
        {ContentKind::IntegerNumber, 10, "", "98a76-54 3210", "9876543210"},
        {ContentKind::IntegerNumber, 10, "987654321", "99", "9876543219"},
        {ContentKind::Pin, 4, "", "12345", "1234"},
        {ContentKind::DecimalNumber, 0, "", "12.5.0", "12.50"},
        {ContentKind::Alphanumeric, 0, "", "AB cd-12", "ABcd12"},
        {ContentKind::Name, 0, "", "Ravi K2", "Ravi K"},
        {ContentKind::EmailAddress, 0, "", "a b@c.in", "ab@c.in"},
        {ContentKind::Standard, 3, "", "h\xC3\xA9llo", "h\xC3\xA9l"},
    };
    for (const auto& c : cases) {
        InputFieldComponent field;
        field.contentKind = c.kind;
        field.characterLimit = c.limit;
        field.text = c.before;
        EXPECT_EQ(filterInput(field, c.typed), c.expected) << c.typed;
    }
}

TEST(SceneInput, TypingGoesToTheFocusedFieldOnly) {
    Scene scene;
    SceneObject& mobile = scene.root().addChild("Mobile");
    mobile.size = {600, 120};
    mobile.input = InputFieldComponent{};
    mobile.input->contentKind = ContentKind::IntegerNumber;
    std::string changed;
    std::string ended;
    mobile.input->onValueChanged = [&](const std::string& text) { changed = text; };
    mobile.input->onEndEdit = [&](const std::string& text) { ended = text; };

    scene.typeText("123");
    EXPECT_EQ(mobile.input->text, "");
    scene.tap({0, 0});
    EXPECT_EQ(scene.focused(), &mobile);
    scene.typeText("123");
    scene.backspace();
    EXPECT_EQ(mobile.input->text, "12");
    EXPECT_EQ(changed, "12");
    scene.tap({900, 900});
    EXPECT_EQ(scene.focused(), nullptr);
    EXPECT_EQ(ended, "12");
}

TEST(SceneInput, ToggleFlipsOnTap) {
    Scene scene;
    SceneObject& music = scene.root().addChild("Music");
    music.size = {100, 100};
    music.toggle = ToggleComponent{true, nullptr};
    bool reported = true;
    music.toggle->onValueChanged = [&](bool on) { reported = on; };
    scene.tap({0, 0});
    EXPECT_FALSE(music.toggle->isOn);
    EXPECT_FALSE(reported);
}

TEST(SceneInput, ScrollListStacksChildrenFromTheTop) {
    SceneObject list("List");
    list.size = {800, 1000};
    list.scrollList = ScrollListComponent{20, 0};
    for (int i = 0; i < 3; ++i) list.addChild("Row").size = {800, 100};
    layoutScrollList(list);
    EXPECT_FLOAT_EQ(list.children()[0]->position.y, 450);
    EXPECT_FLOAT_EQ(list.children()[1]->position.y, 330);
    list.scrollList->offset = 100;
    layoutScrollList(list);
    EXPECT_FLOAT_EQ(list.children()[0]->position.y, 550);
}

}  // namespace
}  // namespace ludo::platform

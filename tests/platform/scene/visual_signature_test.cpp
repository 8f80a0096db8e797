/*
 * Checks a 64-bit signature that stands for how an object looks: equal while only invisible
 * properties change, different after a change to anything drawn. Each check compares signatures
 * from before and after a change, or from two objects. A fixture with every visible part filled in
 * supplies the starting state.
 */
#include "platform/scene/visual_signature.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ludo::platform {
namespace {

// An object with every part that shows, inside a parent.
struct Shown {
    SceneObject parent{"Parent"};
    // Refers into parent, so parent must stay declared first: members are initialised in
    // declaration order.
    SceneObject& object = parent.addChild("Object");

    Shown() {
        object.position = {10, 20};
        object.size = {100, 50};
        // The optional parts have to be set here, because the change table below dereferences them
        // without checking.
        object.picture = PictureComponent{"panel"};
        object.text = TextComponent{"Play", Color::hex(0xFFFFFF)};
        object.input = InputFieldComponent{"98", "Mobile"};
        object.toggle = ToggleComponent{false};
    }
};

TEST(VisualSignature, StaysTheSameWhileNothingVisibleChanges) {
    Shown shown;
    const std::uint64_t before = visualSignature(shown.object);
    shown.object.setName("Renamed");
    shown.object.tag = "token";
    // A button adds behaviour but nothing to draw, so it belongs with the name and the tag.
    shown.object.button = ButtonComponent{"tap"};
    EXPECT_EQ(visualSignature(shown.object), before);
}

TEST(VisualSignature, ChangesWithEveryVisibleProperty) {
    // Each entry pairs a label for the failure message with one edit. A new visible property needs
    // its own entry here, or a signature that ignores it would go unnoticed.
    const std::vector<std::pair<std::string, std::function<void(Shown&)>>> changes = {
        {"position", [](Shown& s) { s.object.position.x += 1; }},
        {"scale",
         [](Shown& s) {
             s.object.scale = {1.1f, 1};
         }},
        {"rotation", [](Shown& s) { s.object.rotation = 5; }},
        {"size", [](Shown& s) { s.object.size.y = 51; }},
        {"parent's position",
         [](Shown& s) {
             // The object's own fields stay untouched in the parent entries; its signature must
             // still change, because the parent moves, scales or turns it on screen.
             s.parent.position = {0, -1};
         }},
        {"parent's scale",
         [](Shown& s) {
             s.parent.scale = {0.5f, 0.5f};
         }},
        {"parent's rotation", [](Shown& s) { s.parent.rotation = 90; }},
        {"sprite", [](Shown& s) { s.object.picture->sprite = "button"; }},
        {"bitmap", [](Shown& s) { s.object.picture->bitmap = std::make_shared<Bitmap>(); }},
        {"tint", [](Shown& s) { s.object.picture->tint = Color::hex(0xFF0000); }},
        {"fill", [](Shown& s) { s.object.picture->fill = 0.5f; }},
        {"aspect", [](Shown& s) { s.object.picture->preserveAspect = true; }},
        {"no picture", [](Shown& s) { s.object.picture.reset(); }},
        {"text", [](Shown& s) { s.object.text->text = "Plays"; }},
        {"text colour", [](Shown& s) { s.object.text->color.a = 128; }},
        {"bold", [](Shown& s) { s.object.text->bold = true; }},
        {"font size", [](Shown& s) { s.object.text->fontSize = 41; }},
        {"alignment", [](Shown& s) { s.object.text->align = TextAlign::Left; }},
        {"wrap", [](Shown& s) { s.object.text->wrap = true; }},
        {"typed text", [](Shown& s) { s.object.input->text += "3"; }},
        {"placeholder", [](Shown& s) { s.object.input->placeholder = "Code"; }},
        {"masking", [](Shown& s) { s.object.input->contentKind = ContentKind::Pin; }},
        {"switch", [](Shown& s) { s.object.toggle->isOn = true; }},
    };
    for (const auto& [what, change] : changes) {
        // A new fixture for each entry keeps edits from piling up, so a difference can come only
        // from the edit named.
        Shown shown;
        const std::uint64_t before = visualSignature(shown.object);
        change(shown);
        EXPECT_NE(visualSignature(shown.object), before) << what;
    }
}

TEST(VisualSignature, AnEmptyTextDiffersFromNoText) {
    SceneObject bare("Bare");
    SceneObject labelled("Labelled");
    // Default text has nothing to show, yet its presence must count. The differing names cannot
    // cause the inequality, since the first test shows that renaming leaves a signature alone.
    labelled.text = TextComponent{};
    EXPECT_NE(visualSignature(bare), visualSignature(labelled));
}

}  // namespace
}  // namespace ludo::platform

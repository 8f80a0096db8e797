#include "platform/scene/scene_object.h"

#include <gtest/gtest.h>

#include "platform/scene/template_registry.h"

namespace ludo::platform {
namespace {

TEST(SceneObject, FindWalksSlashPaths) {
    SceneObject root("Root");
    SceneObject& profile = root.addChild("Profile");
    SceneObject& coins = profile.addChild("Coins");
    coins.setLabel("120");
    EXPECT_EQ(root.find("Profile/Coins"), &coins);
    EXPECT_EQ(root.find("Profile/Coins")->label(), "120");
    EXPECT_EQ(root.find("Profile/Missing"), nullptr);
    EXPECT_EQ(root.find("Missing/Coins"), nullptr);
    EXPECT_EQ(root.findDeep("Coins"), &coins);
    EXPECT_EQ(coins.path(), "Root/Profile/Coins");
}

TEST(SceneObject, WorldTransformComposesParents) {
    SceneObject root("Root");
    SceneObject& board = root.addChild("Board");
    board.position = {100, 50};
    board.scale = {2, 2};
    SceneObject& token = board.addChild("Token");
    token.position = {10, -5};
    EXPECT_EQ(token.worldPosition(), (Vec2{120, 40}));
    token.setWorldPosition({0, 0});
    EXPECT_EQ(token.position, (Vec2{-50, -25}));
    EXPECT_EQ(token.worldScale(), (Vec2{2, 2}));
}

TEST(SceneObject, DrawingOrderIsInheritedUntilSet) {
    SceneObject root("Root");
    SceneObject& layer = root.addChild("Layer");
    layer.setOrder(300);
    SceneObject& inner = layer.addChild("Inner");
    EXPECT_EQ(inner.effectiveOrder(), 300);
    inner.setOrder(5);
    EXPECT_EQ(inner.effectiveOrder(), 5);
    EXPECT_EQ(root.effectiveOrder(), 0);
}

struct Recorder : Behaviour {
    explicit Recorder(int& destroyed) : destroyed(destroyed) {}
    void onDestroy() override { ++destroyed; }
    int& destroyed;
};

Routine tick(int& ticks) {
    for (;;) {
        ++ticks;
        co_await wait(0.1);
    }
}

TEST(SceneObject, DestroyHidesAtOnceRemovesAtEndOfFrameAndStopsRoutines) {
    MainLoop loop;
    SceneObject root("Root");
    SceneObject& screen = root.addChild("Screen");
    SceneObject& button = screen.addChild("Button");
    int destroyed = 0;
    screen.addBehaviour<Recorder>(destroyed);
    int ticks = 0;
    button.startRoutine(tick(ticks));
    int timerFired = 0;
    loop.after(
        0.5, [&] { ++timerFired; }, button.life());
    loop.runFor(0.25);
    const int ticksBefore = ticks;

    screen.destroy();
    EXPECT_FALSE(button.activeInHierarchy());
    EXPECT_EQ(root.find("Screen"), nullptr);
    EXPECT_EQ(root.children().size(), 1u);
    EXPECT_EQ(destroyed, 0);
    loop.step(0.01);
    EXPECT_TRUE(root.children().empty());
    EXPECT_EQ(destroyed, 1);
    loop.runFor(1.0);
    EXPECT_EQ(ticks, ticksBefore);
    EXPECT_EQ(timerFired, 0);
}

TEST(SceneObject, DestroyingParentAndChildInOneFrameIsSafe) {
    MainLoop loop;
    SceneObject root("Root");
    SceneObject& parent = root.addChild("Parent");
    SceneObject& child = parent.addChild("Child");
    child.destroy();
    parent.destroy();
    loop.step(0.01);
    EXPECT_TRUE(root.children().empty());
}

TEST(SceneObject, BehavioursAreFoundByType) {
    int destroyed = 0;  // outlives the object, whose behaviours count into it as it goes
    SceneObject object("Screen");
    Recorder& recorder = object.addBehaviour<Recorder>(destroyed);
    EXPECT_EQ(object.getBehaviour<Recorder>(), &recorder);
    EXPECT_EQ(&recorder.object(), &object);
}

TEST(TemplateRegistry, InstantiatesNamedBuildersUnderAParent) {
    auto& registry = TemplateRegistry::instance();
    registry.add("TestPopup", [](SceneObject& popup) { popup.addChild("Message").setLabel("Hi"); });
    SceneObject root("Root");
    SceneObject* popup = registry.instantiate("TestPopup", root);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(root.find("TestPopup/Message")->label(), "Hi");
    EXPECT_EQ(registry.instantiate("NoSuchTemplate", root), nullptr);
}

}  // namespace
}  // namespace ludo::platform

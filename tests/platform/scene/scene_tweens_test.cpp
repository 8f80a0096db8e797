/*
 * Runs position, scale and rotation tweens as coroutine routines on a main loop whose time
 * advances only through runFor, so results are checked at known moments. Exact end values are
 * expected, in local and world space, and an awaiting routine must resume when its object is
 * destroyed mid-tween.
 */
#include "platform/scene/scene_tweens.h"

#include <gtest/gtest.h>

namespace ludo::platform {
namespace {

TEST(SceneTweens, MoveScaleAndRotateEndExactlyOnTarget) {
    MainLoop loop;
    SceneObject object("Token");
    object.position = {0, 0};
    object.startRoutine(moveTo(object, {300, -120}, 0.5, Ease::OutBack));
    object.startRoutine(scaleTo(object, {1.5f, 1.5f}, 0.16));
    object.startRoutine(rotateTo(object, 90, 0.3, Ease::InBack));
    loop.runFor(0.1);
    // At 0.1 s of a 0.5 s move the object is still under way; the next 0.5 s passes the end of all
    // three tweens.
    EXPECT_NE(object.position, (Vec2{300, -120}));
    loop.runFor(0.5);
    EXPECT_EQ(object.position, (Vec2{300, -120}));
    EXPECT_EQ(object.scale, (Vec2{1.5f, 1.5f}));
    EXPECT_EQ(object.rotation, 90.0f);
}

TEST(SceneTweens, MoveToWorldLandsOnTheWorldPoint) {
    MainLoop loop;
    SceneObject root("Root");
    SceneObject& board = root.addChild("Board");
    board.position = {0, 120};
    SceneObject& token = board.addChild("Token");
    // The board sits 120 up, so world (40, 40) means local (40, -80) for the token.
    loop.start(moveToWorld(token, {40, 40}, 0.16), token.life());
    loop.runFor(0.2);
    EXPECT_EQ(token.worldPosition(), (Vec2{40, 40}));
}

TEST(SceneTweens, ATweenOfADestroyedObjectEndsQuietly) {
    MainLoop loop;
    SceneObject root("Root");
    SceneObject& token = root.addChild("Token");
    bool after = false;
    // The coroutine reads its captures through this closure, so the closure needs a name that
    // outlives the routine; a temporary lambda would leave them dangling.
    auto walk = [&]() -> Routine {
        co_await moveTo(token, {100, 0}, 0.5);
        after = true;
    };
    // Started without the token's life, unlike the tween above, so the routine itself is not bound
    // to the object it outlasts.
    loop.start(walk());
    loop.runFor(0.1);
    token.destroy();
    loop.runFor(1.0);
    EXPECT_TRUE(after);
    EXPECT_TRUE(root.children().empty());
}

}  // namespace
}  // namespace ludo::platform

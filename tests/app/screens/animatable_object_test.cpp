/*
 * Runs AnimatableObject on a panel and checks where the panel is, how large it is or whether it is
 * active at chosen moments. Time passes only through loop.runFor, which makes the half-second
 * entry and the 0.4-second exit exact to test. Slides start or end 1000 units from the rest
 * position, SCALE works on the size and HIDE only switches the panel.
 */
#include "app/screens/animatable_object.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/loop/main_loop.h"
#include "platform/scene/scene.h"

namespace ludo::app {
namespace {

// The offset is where the panel lies relative to its rest position when out of view. TOP is
// positive, so y grows upwards.
struct SlideCase {
    AnimationDirection direction;
    platform::Vec2 offset;
};

const SlideCase kSlides[] = {
    {AnimationDirection::LEFT, {-1000, 0}},
    {AnimationDirection::RIGHT, {1000, 0}},
    {AnimationDirection::TOP, {0, 1000}},
    {AnimationDirection::BOTTOM, {0, -1000}},
};

class AnimatedPanel : public ::testing::Test {
  protected:
    // The position is set before the behaviour is added, so the panel is already at rest when the
    // behaviour arrives. Each call points panel at a new object; a test that loops destroys the
    // previous one first.
    AnimatableObject& makePanel(AnimationDirection direction) {
        panel = &scene.root().addChild("Panel");
        panel->position = rest;
        return panel->addBehaviour<AnimatableObject>(direction);
    }

    platform::MainLoop loop;
    platform::Scene scene;
    platform::SceneObject* panel = nullptr;
    // Not zero on either axis, so an animation that took the origin as its goal would fail. From
    // the left, for example, an entry starts at (-960, -300).
    const platform::Vec2 rest{40, -300};
};

TEST_F(AnimatedPanel, EntryStartsAThousandUnitsAwayAndEndsExactlyAtRestAfterHalfASecond) {
    for (const SlideCase& slide : kSlides) {
        AnimatableObject& animated = makePanel(slide.direction);
        animated.Animate(true);
        // Holds before the loop has run, so the panel is never seen at rest ahead of its entry.
        EXPECT_EQ(panel->position, rest + slide.offset);
        loop.runFor(0.49);
        EXPECT_NE(panel->position, rest);
        loop.runFor(0.01);
        // Compared exactly: the last step has to set the rest position itself, without a rounding
        // error left over.
        EXPECT_EQ(panel->position, rest);
        panel->destroy();
        // Lets the loop run on after the removal before the next pass adds another panel.
        loop.runFor(0.02);
    }
}

TEST_F(AnimatedPanel, EntryFromTheLeftOvershootsItsRestBeforeSettling) {
    AnimatableObject& animated = makePanel(AnimationDirection::LEFT);
    animated.ShowComeAnimation();
    float furthest = panel->position.x;
    // 30 frames of 1/60 s make up the half second. Sampling each frame is what catches the
    // overshoot, as the final position alone cannot show it.
    for (int frame = 0; frame < 30; ++frame) {
        loop.runFor(1.0 / 60);
        furthest = std::max(furthest, panel->position.x);
    }
    EXPECT_GT(furthest, rest.x);
    EXPECT_EQ(panel->position, rest);
}

TEST_F(AnimatedPanel, ExitMovesAThousandUnitsAwayInFourTenthsOfASecond) {
    for (const SlideCase& slide : kSlides) {
        AnimatableObject& animated = makePanel(slide.direction);
        animated.Animate(false);
        loop.runFor(0.39);
        EXPECT_NE(panel->position, rest + slide.offset);
        loop.runFor(0.01);
        EXPECT_EQ(panel->position, rest + slide.offset);
        panel->destroy();
        loop.runFor(0.02);
    }
}

TEST_F(AnimatedPanel, ScaleGrowsFromNothingAndShrinksBackToNothing) {
    AnimatableObject& animated = makePanel(AnimationDirection::SCALE);
    // Set after the behaviour was added, so the entry has to grow to the size the panel has when
    // shown, not to 1.
    panel->scale = {1.5f, 1.5f};
    animated.ShowComeAnimation();
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(panel->scale, (platform::Vec2{0, 0}));
    loop.runFor(0.5);
    EXPECT_EQ(panel->scale, (platform::Vec2{1.5f, 1.5f}));
    animated.ShowOutAnimation();
    loop.runFor(0.4);
    EXPECT_EQ(panel->scale, (platform::Vec2{0, 0}));
    EXPECT_EQ(panel->position, rest);
}

TEST_F(AnimatedPanel, HideOnlySwitchesThePanel) {
    AnimatableObject& animated = makePanel(AnimationDirection::HIDE);
    // No time passes in this test, so the switch has to take effect within the call.
    animated.Animate(false);
    EXPECT_FALSE(panel->active());
    animated.Animate(true);
    EXPECT_TRUE(panel->active());
    EXPECT_EQ(panel->position, rest);
}

TEST_F(AnimatedPanel, ANewAnimationReplacesTheRunningOne) {
    AnimatableObject& animated = makePanel(AnimationDirection::RIGHT);
    animated.ShowComeAnimation();
    loop.runFor(0.2);
    animated.ShowOutAnimation();
    loop.runFor(0.4);
    EXPECT_EQ(panel->position, (rest + platform::Vec2{1000, 0}));
    // The replaced entry had 0.3 s left when the exit began. Waiting longer than that shows it no
    // longer pulls the panel back, and that the exit is measured from rest, not from mid-slide.
    loop.runFor(0.5);
    EXPECT_EQ(panel->position, (rest + platform::Vec2{1000, 0}));
}

}  // namespace
}  // namespace ludo::app

#pragma once

#include <cstdint>

#include "platform/scene/scene_object.h"

namespace ludo::platform {

// Everything about an object that shows on screen, folded into one number: its place,
// size, scale and turn in the world, and its picture, text, field and switch. Two calls
// give the same number while nothing visible about the object changed, so a drawer can
// tell what moved or changed since its last frame without keeping a copy of the tree.
// Drawing order is not part of it; the drawer compares the order of the lists itself.
std::uint64_t visualSignature(const SceneObject& object);

}  // namespace ludo::platform

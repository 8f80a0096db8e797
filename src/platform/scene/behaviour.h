#pragma once

namespace ludo::platform {

class SceneObject;

// A controller attached to a scene object (a screen's script, a match object). It lives
// exactly as long as its object: destroying the object destroys the behaviour, and every
// routine or timer tied to the object's life ends with it.
class Behaviour {
  public:
    virtual ~Behaviour() = default;
    SceneObject& object() const { return *object_; }

    // Runs once the object is destroyed, before the behaviour itself goes.
    virtual void onDestroy() {}

  private:
    friend class SceneObject;
    SceneObject* object_ = nullptr;
};

}  // namespace ludo::platform

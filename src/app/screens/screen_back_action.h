#pragma once

namespace ludo::app {

// A screen controller with a back action of its own (registration pages, the profile
// menu, the tournament screen, the wallet panel, the private-room screen). The back key
// asks it first where its table says so; it answers false when it has nothing to do,
// and the back key then does what the table says for that case.
class ScreenBackAction {
  public:
    virtual ~ScreenBackAction() = default;
    virtual bool OnBackAction() = 0;
};

}  // namespace ludo::app

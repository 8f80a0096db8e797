#pragma once

#include "app/screens/screen_parameters.h"

namespace ludo::app {

// A screen controller that takes the parameters it was opened with. The screen stacks
// hand them over right after the screen is created and shown.
class ScreenParametersReceiver {
  public:
    virtual ~ScreenParametersReceiver() = default;
    virtual void OnScreenParameters(const ScreenParameters& parameters) = 0;
};

}  // namespace ludo::app

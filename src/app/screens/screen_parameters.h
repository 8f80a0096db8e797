#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace ludo::app {

// The list a screen is opened with: flags, texts, actions, page names, as the opener
// and the screen agree. Actions travel as `std::function<void()>`, texts as std::string.
using ScreenParameters = std::vector<std::any>;
using ScreenAction = std::function<void()>;

// The parameter at `index` when it is there and of type T; otherwise `fallback`.
template <typename T>
T ScreenParameter(const ScreenParameters& parameters, std::size_t index, T fallback = {}) {
    if (index >= parameters.size()) return fallback;
    if (const T* value = std::any_cast<T>(&parameters[index])) return *value;
    return fallback;
}

}  // namespace ludo::app

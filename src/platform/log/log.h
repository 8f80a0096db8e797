#pragma once

#include <string_view>

// Diagnostic log on two levels. Callers write a fixed text and a value; no secret
// (password, one-time code, identity or bank number, token) is ever passed here.
namespace ludo::log {

void info(std::string_view text);
void error(std::string_view text);

// Lines below this level are dropped; tests and headless runs turn logging down.
enum class Level { Info, Error, Off };
void setLevel(Level level);

}  // namespace ludo::log

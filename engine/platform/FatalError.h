#pragma once
// The error that reaches the top: the title and text on standard error, and in a message box (SDL)
// when the game runs in a window (or could: a desktop is there and no headless run was asked for).

#include <string>

namespace FatalError {
void show(const std::string& title, const std::string& text);
}

#pragma once
// The error that reaches the top: a message box with the title and text (SDL), or standard error
// when headless or when no box can be shown.

#include <string>

namespace FatalError {
void show(const std::string& title, const std::string& text);
}

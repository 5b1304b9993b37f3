#pragma once
// Control+V in the asset editors' text fields: the field already received the "v" of the shortcut as
// typed text, so a trailing v (either case) is dropped before the clipboard text is appended. Line
// feeds are taken out, since every field is one line; carriage returns stay.

#include <string>

std::string ClipboardAdd(const std::string& prefix = "");

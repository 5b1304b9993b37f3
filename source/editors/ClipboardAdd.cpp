/*
 * Builds a field's new text from its old text and the clipboard; a clipboard without text adds
 * nothing.
 */
#include "editors/ClipboardAdd.h"

#include "platform/Clipboard.h"
#include "util/Std.h"

std::string ClipboardAdd(const std::string& prefix) {
    std::string text = prefix;
    if (StringTools::endsWith(StringTools::toLowerCase(text), "v")) text.pop_back();
    std::string pasted = Clipboard::getText().value_or("");
    std::erase(pasted, '\n');
    return text + pasted;
}

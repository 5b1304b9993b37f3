/*
 * Turns an engine key code into a short label by trying three sources in turn: a fixed table of
 * abbreviations, the two digit ranges, then the engine's own key names. A code that none of them
 * knows gets the same "---" as FlxKey::NONE.
 */
#include "controls/InputFormatter.h"

#include "input/FlxKey.h"

#include <cctype>
#include <map>

std::string InputFormatter::getKeyName(int key) {
    static const std::map<int, std::string> SHORT = {
        {FlxKey::NONE, "---"},
        {FlxKey::BACKSPACE, "BckSpc"},
        {FlxKey::CONTROL, "Ctrl"},
        {FlxKey::ALT, "Alt"},
        {FlxKey::CAPSLOCK, "Caps"},
        {FlxKey::PAGEUP, "PgUp"},
        {FlxKey::PAGEDOWN, "PgDown"},
        {FlxKey::NUMPADMULTIPLY, "#*"},
        {FlxKey::NUMPADPLUS, "#+"},
        {FlxKey::NUMPADMINUS, "#-"},
        {FlxKey::NUMPADPERIOD, "#."},
        {FlxKey::SEMICOLON, ";"},
        {FlxKey::COMMA, ","},
        {FlxKey::PERIOD, "."},
        {FlxKey::GRAVEACCENT, "`"},
        {FlxKey::LBRACKET, "["},
        {FlxKey::RBRACKET, "]"},
        {FlxKey::QUOTE, "'"},
        {FlxKey::PRINTSCREEN, "PrtScrn"},
    };
    if (auto found = SHORT.find(key); found != SHORT.end()) return found->second;
    // Relies on the digit codes being consecutive: FlxKey::ZERO + 7 gives "7", and NUMPADZERO + 7
    // gives "#7" below.
    if (key >= FlxKey::ZERO && key <= FlxKey::NINE) return std::string(1, char('0' + key - FlxKey::ZERO));
    if (key >= FlxKey::NUMPADZERO && key <= FlxKey::NUMPADNINE)
        return "#" + std::string(1, char('0' + key - FlxKey::NUMPADZERO));

    auto named = FlxKey::toStringMap().find(key);
    // The empty check also protects label[0] further down.
    if (named == FlxKey::toStringMap().end() || named->second.empty()) return "---";
    std::string label = named->second;
    // Only the first letter stays upper case, so "ENTER" becomes "Enter".
    label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    for (size_t i = 1; i < label.size(); ++i)
        label[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(label[i])));
    return label;
}

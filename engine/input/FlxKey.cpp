/*
 * Translates between key codes and their upper-case names in both directions, from a single list.
 * Each of the two maps is built from that list the first time it is asked for and then stays
 * unchanged, and the lookups go through them. A key missing from the list gets no keyboard state
 * either, because the keyboard's constructor walks the code-to-name map.
 */
#include "input/FlxKey.h"

#include <cctype>
#include <utility>
#include <vector>

namespace {

// Each name stands once, beside the constant it names: the numbers live only in the header.
#define KEY(name)                                                                                            \
    { #name, FlxKey::name }

const std::vector<std::pair<const char*, int>>& table() {
    // A function-local static is built on first call, so the keyboard's global constructor can use
    // the list during start-up whatever the initialisation order of the source files.
    static const std::vector<std::pair<const char*, int>> entries = {
        KEY(ANY),
        KEY(NONE),
        KEY(A),
        KEY(B),
        KEY(C),
        KEY(D),
        KEY(E),
        KEY(F),
        KEY(G),
        KEY(H),
        KEY(I),
        KEY(J),
        KEY(K),
        KEY(L),
        KEY(M),
        KEY(N),
        KEY(O),
        KEY(P),
        KEY(Q),
        KEY(R),
        KEY(S),
        KEY(T),
        KEY(U),
        KEY(V),
        KEY(W),
        KEY(X),
        KEY(Y),
        KEY(Z),
        KEY(ZERO),
        KEY(ONE),
        KEY(TWO),
        KEY(THREE),
        KEY(FOUR),
        KEY(FIVE),
        KEY(SIX),
        KEY(SEVEN),
        KEY(EIGHT),
        KEY(NINE),
        KEY(PAGEUP),
        KEY(PAGEDOWN),
        KEY(HOME),
        KEY(END),
        KEY(INSERT),
        KEY(ESCAPE),
        KEY(MINUS),
        KEY(PLUS),
        KEY(DELETE),
        KEY(BACKSPACE),
        KEY(LBRACKET),
        KEY(RBRACKET),
        KEY(BACKSLASH),
        KEY(CAPSLOCK),
        KEY(SEMICOLON),
        KEY(QUOTE),
        KEY(ENTER),
        KEY(SHIFT),
        KEY(COMMA),
        KEY(PERIOD),
        KEY(SLASH),
        KEY(GRAVEACCENT),
        KEY(CONTROL),
        KEY(ALT),
        KEY(SPACE),
        KEY(UP),
        KEY(DOWN),
        KEY(LEFT),
        KEY(RIGHT),
        KEY(TAB),
        KEY(PRINTSCREEN),
        KEY(F1),
        KEY(F2),
        KEY(F3),
        KEY(F4),
        KEY(F5),
        KEY(F6),
        KEY(F7),
        KEY(F8),
        KEY(F9),
        KEY(F10),
        KEY(F11),
        KEY(F12),
        KEY(NUMPADZERO),
        KEY(NUMPADONE),
        KEY(NUMPADTWO),
        KEY(NUMPADTHREE),
        KEY(NUMPADFOUR),
        KEY(NUMPADFIVE),
        KEY(NUMPADSIX),
        KEY(NUMPADSEVEN),
        KEY(NUMPADEIGHT),
        KEY(NUMPADNINE),
        KEY(NUMPADMINUS),
        KEY(NUMPADPLUS),
        KEY(NUMPADPERIOD),
        KEY(NUMPADMULTIPLY),
    };
    return entries;
}

#undef KEY

} // namespace

const std::map<int, std::string>& FlxKey::toStringMap() {
    static const std::map<int, std::string> map = [] {
        std::map<int, std::string> m;
        // emplace keeps the first entry, so if two names shared a code, the one listed earlier
        // would be returned.
        for (const auto& [name, code] : table()) m.emplace(code, name);
        return m;
    }();
    return map;
}

const std::map<std::string, int>& FlxKey::fromStringMap() {
    static const std::map<std::string, int> map = [] {
        std::map<std::string, int> m;
        for (const auto& [name, code] : table()) m.emplace(name, code);
        return m;
    }();
    return map;
}

int FlxKey::fromString(std::string_view name) {
    std::string upper(name);
    // The cast to unsigned char matters because toupper is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes. "PageUp" becomes "PAGEUP" and matches.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto& map = fromStringMap();
    auto it = map.find(upper);
    // Unknown text and the literal name "NONE" give the same result, so a caller cannot tell them
    // apart.
    return it == map.end() ? NONE : it->second;
}

std::string FlxKey::toString(int code) {
    const auto& map = toStringMap();
    auto it = map.find(code);
    return it == map.end() ? std::string() : it->second;
}

bool FlxKey::isKey(int code) {
    // A negative code fails the range test even when the table names it; inside the range, codes
    // without a name are refused too.
    return code >= 0 && code <= MAX_CODE && toStringMap().count(code) > 0;
}

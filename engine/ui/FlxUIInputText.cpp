/*
 * Turns a text sprite into an editable field. `chars` holds the real text, one code point per
 * entry, and `caret` is an index into it; refresh() copies it to the displayed text, masked in
 * password mode. Keys and typed text arrive through two keyboard listeners, pass takesKeys(),
 * change `chars`, and end in edited(), which runs the callback and sends the events. update()
 * handles the mouse, which moves the focus and the caret, and draw() paints the box and the
 * blinking caret around the text.
 */
#include "ui/FlxUIInputText.h"

#include "display/FontLayout.h"
#include "graphics/FlxGraphic.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "ui/FlxUI.h"
#include "ui/UIMouse.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double BLINK_SECONDS = 0.5;

bool isAsciiAlpha(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
char32_t upper(char32_t c) {
    // Only ASCII letters change case; other characters pass through as they are.
    return c >= 'a' && c <= 'z' ? c - 32 : c;
}
char32_t lower(char32_t c) {
    return c >= 'A' && c <= 'Z' ? c + 32 : c;
}
} // namespace

FlxUIInputText::FlxUIInputText(double x, double y, double w, const std::string& text, int size,
                               uint32_t textColor, uint32_t bg)
    : FlxText(x, y, w, "", size), backgroundColor(bg) {
    setColor(textColor & 0xFFFFFF);
    setWordWrap(false);
    setText(text);
    // setText only clamps the caret, so it is moved to the end here.
    caret = int(chars.size());
    borderSprite = make<FlxSprite>();
    fillSprite = make<FlxSprite>();
    caretSprite = make<FlxSprite>();
    keyListener = FlxG::keys.addKeyDownListener(
        [this](const FlxKeyEvent& e) { onKeyDown(e.keyCode, e.charCode, e.ctrlKey, e.altKey); });
    textListener = FlxG::keys.addTextListener([this](const std::string& utf8) { onText(utf8); });
}

FlxUIInputText::~FlxUIInputText() {
    // The ids are 0 after destroy(), so a listener is not removed twice.
    if (keyListener) FlxG::keys.removeKeyDownListener(keyListener);
    if (textListener) FlxG::keys.removeTextListener(textListener);
}

std::string FlxUIInputText::getText() const {
    // The real text, even when asterisks are shown.
    return FontLayout::encodeUtf8(chars);
}

FlxText& FlxUIInputText::setText(const std::string& text) {
    chars = FontLayout::decodeUtf8(text);
    // The limit counts characters, not UTF-8 bytes, and 0 means no limit.
    if (maxLength > 0 && int(chars.size()) > maxLength) chars.resize(maxLength);
    caret = std::clamp(caret, 0, int(chars.size()));
    refresh();
    return *this;
}

void FlxUIInputText::refresh() {
    // One asterisk per character keeps glyph positions in step with caret indexes.
    FlxText::setText(passwordMode ? std::string(chars.size(), '*') : FontLayout::encodeUtf8(chars));
}

void FlxUIInputText::setHasFocus(bool focus) {
    // The focus callbacks run only on a real change.
    if (focus == hasFocus) return;
    hasFocus = focus;
    blink = 0;
    if (focus && focusGained) focusGained();
    if (!focus && focusLost) focusLost();
}

void FlxUIInputText::setCaretIndex(int index) {
    caret = std::clamp(index, 0, int(chars.size()));
    blink = 0;
}

void FlxUIInputText::setMaxLength(int length) {
    // A negative length becomes 0, which lifts the limit.
    maxLength = std::max(0, length);
    if (maxLength > 0 && int(chars.size()) > maxLength) {
        chars.resize(maxLength);
        caret = std::min(caret, maxLength);
        refresh();
    }
}

void FlxUIInputText::setPasswordMode(bool value) {
    passwordMode = value;
    refresh();
}

bool FlxUIInputText::takesKeys() const {
    if (!hasFocus || destroyed || !exists || !visible || !active) return false;
    // Keys between two steps of a screen that is being updated; a screen under a modal substate is not.
    return !everUpdated || lastUpdateStep == FlxG::keys.stepCount();
}

void FlxUIInputText::onKeyDown(int keyCode, std::uint32_t charCode, bool ctrl, bool alt) {
    if (!takesKeys()) return;
    int length = int(chars.size());
    switch (keyCode) {
    case FlxKey::SHIFT:
    case FlxKey::CONTROL:
    case FlxKey::ALT:
    case FlxKey::ESCAPE:
    case FlxKey::BACKSLASH: // never typed: texts that need one add it themselves
        return;
    case FlxKey::LEFT:
        setCaretIndex(caret - 1);
        return;
    case FlxKey::RIGHT:
        setCaretIndex(caret + 1);
        return;
    case FlxKey::HOME:
        setCaretIndex(0);
        return;
    case FlxKey::END:
        setCaretIndex(length);
        return;
    case FlxKey::BACKSPACE:
        // With "abc" and the caret at 2, the "b" goes and the caret moves to 1; Delete below would
        // take the "c" and leave the caret in place.
        if (caret > 0) {
            chars.erase(caret - 1, 1);
            --caret;
            refresh();
            edited("backspace", DELETE_EVENT);
        }
        return;
    case FlxKey::DELETE:
        if (caret < length) {
            chars.erase(caret, 1);
            refresh();
            edited("delete", DELETE_EVENT);
        }
        return;
    case FlxKey::ENTER:
        // Enter leaves the text as it is, so edited() sends no change event for it.
        edited("enter", ENTER_EVENT);
        return;
    default:
        break;
    }
    // With Control held the OS sends no text: the key's letter is typed from here (so Control+V
    // leaves a "v" that a paste handler removes).
    if (ctrl && !alt && charCode >= 32 && charCode != 127 && charCode != '\\') {
        if (typeChars(std::u32string(1, char32_t(charCode)))) edited("input", INPUT_EVENT);
    }
}

void FlxUIInputText::onText(const std::string& utf8) {
    if (!takesKeys()) return;
    std::u32string typed;
    for (char32_t c : FontLayout::decodeUtf8(utf8))
        if (c >= 32 && c != 127 && c != '\\') typed.push_back(c);
    if (typeChars(typed)) edited("input", INPUT_EVENT);
}

// Inserts the characters that pass at the caret and tells whether any did, so that callers report
// only real edits. The case is forced before the filter runs, so a custom pattern sees the
// converted letter.
bool FlxUIInputText::typeChars(const std::u32string& typed) {
    bool any = false;
    for (char32_t c : typed) {
        if (forceCase == UPPER_CASE) c = upper(c);
        if (forceCase == LOWER_CASE) c = lower(c);
        bool keep = true;
        switch (filterMode) {
        case ONLY_ALPHA:
            keep = isAsciiAlpha(c);
            break;
        case ONLY_NUMERIC:
            keep = isDigit(c);
            break;
        case ONLY_ALPHANUMERIC:
            keep = isAsciiAlpha(c) || isDigit(c);
            break;
        case CUSTOM_FILTER:
            // The pattern names what to reject: [^0-9] leaves only digits.
            keep = !std::regex_search(FontLayout::encodeUtf8(std::u32string(1, c)), customFilterPattern);
            break;
        default:
            break;
        }
        if (!keep) continue;
        // A full field drops the rest of the input: with a limit of 3 and "ab" in the field,
        // typing "cd" at the end gives "abc".
        if (maxLength > 0 && int(chars.size()) >= maxLength) break;
        chars.insert(chars.begin() + caret, c);
        ++caret;
        any = true;
    }
    if (any) {
        blink = 0;
        refresh();
    }
    return any;
}

void FlxUIInputText::edited(const char* action, const char* eventName) {
    // Taken before the callback, so the first event carries the text as edited. The change event
    // reads it again and so includes what the callback or a handler of the first event has
    // changed.
    std::string text = getText();
    if (callback) callback(text, action);
    if (destroyed || !broadcastToFlxUI) return;
    FlxUI::event(eventName, this, Dynamic(text), params);
    // This compares pointers, not letters, so callers must pass the class's own event constants.
    if (eventName != ENTER_EVENT && !destroyed) FlxUI::event(CHANGE_EVENT, this, Dynamic(getText()), params);
}

double FlxUIInputText::boxHeight() const {
    // At least one line plus the 2 px inset above and below that the caret and click positions
    // also use.
    return std::max(height, lineHeight() + 4);
}

// Finds the glyph that stands for the character at the caret and returns its left edge. A caret
// past the last character matches no glyph and goes to the right end of the last line.
FlxPoint FlxUIInputText::caretPoint() const {
    const auto& lines = layout().lines();
    if (lines.empty()) return {2, 2};
    for (const auto& line : lines)
        for (const auto& g : line.glyphs)
            if (int(g.source) == caret) return {2 + g.x, 2 + line.top};
    const auto& last = lines.back();
    double endX = last.glyphs.empty() ? 0 : last.glyphs.back().x + last.glyphs.back().advance;
    return {2 + endX, 2 + last.top};
}

int FlxUIInputText::indexAt(double localX, double localY) const {
    const auto& lines = layout().lines();
    if (lines.empty()) return 0;
    // A point below all the lines counts as being on the last one.
    const FontLayoutLine* line = &lines.back();
    for (const auto& l : lines)
        if (localY - 2 < l.top + l.height) {
            line = &l;
            break;
        }
    // The middle of a glyph decides the side: for one at x 10 with an advance of 8, a localX of 15
    // gives 13, under 14, so the caret goes before it, while 17 gives 15 and goes past it.
    for (const auto& g : line->glyphs)
        if (localX - 2 < g.x + g.advance / 2) return int(g.source);
    if (line->glyphs.empty()) return int(chars.size());
    return int(line->glyphs.back().source) + 1;
}

void FlxUIInputText::update(double elapsed) {
    if (destroyed) return;
    FlxText::update(elapsed);
    everUpdated = true;
    // takesKeys() compares this with the keyboard's step, so a field that stops being updated
    // stops taking keys.
    lastUpdateStep = FlxG::keys.stepCount();
    if (hasFocus) blink += elapsed;
    // A blocked mouse leaves the focus alone, even for a click outside the field.
    if (!visible || UIMouse::blocked() || !FlxG::mouse.justPressed()) return;
    if (UIMouse::overlapsBox(*this, x, y, width, boxHeight())) {
        // The click that gives the focus puts the caret at the end; later clicks place it at the
        // pointer.
        if (!hasFocus) {
            setHasFocus(true);
            caret = int(chars.size());
        } else {
            // Both points are screen positions on the same camera, so their difference is the
            // place inside the field.
            FlxPoint m = FlxG::mouse.getScreenPosition(getCamera());
            FlxPoint p = getScreenPosition(getCamera());
            setCaretIndex(indexAt(m.x - p.x, m.y - p.y));
        }
    } else if (hasFocus) {
        setHasFocus(false);
    }
}

void FlxUIInputText::draw() {
    if (destroyed || !visible) return;
    double h = boxHeight();
    auto dress = [&](const Ref<FlxSprite>& s, double sx, double sy, int w, int sh, uint32_t color) {
        // A new graphic is fetched only when the size or colour differs. It is plain white and
        // gets its colour from the tint.
        if (!s->getGraphic() || s->frameWidth != w || s->frameHeight != sh ||
            s->color != (color & 0xFFFFFF)) {
            s->loadGraphic(FlxGraphic::fromRectangle(std::max(w, 1), std::max(sh, 1), 0xFFFFFFFF));
            s->color = color & 0xFFFFFF;
        }
        // The colour's top byte scales the field's alpha: 0x80 gives 128 / 255, about half.
        s->alpha = alpha * double((color >> 24) & 0xFF) / 255.0;
        s->x = sx;
        s->y = sy;
        s->scrollFactor = scrollFactor;
        s->cameras = cameras;
        s->draw();
    };
    // Starts 1 px up and left and is 2 px larger, so a 1 px rim shows around the fill drawn next.
    // The text and the caret follow on top.
    dress(borderSprite, x - 1, y - 1, int(std::lround(width)) + 2, int(std::lround(h)) + 2, fieldBorderColor);
    dress(fillSprite, x, y, int(std::lround(width)), int(std::lround(h)), backgroundColor);
    FlxText::draw();
    // The caret shows in the first half of each 1 second cycle: a blink of 0.7 hides it and 1.2
    // shows it. Setting blink to 0 therefore shows it at once after a move or an edit.
    if (hasFocus && std::fmod(blink, 2 * BLINK_SECONDS) < BLINK_SECONDS) {
        FlxPoint c = caretPoint();
        dress(caretSprite, x + c.x, y + c.y, 1, int(std::lround(lineHeight())), 0xFF000000 | getColor());
    }
}

void FlxUIInputText::destroy() {
    if (destroyed) return;
    if (keyListener) FlxG::keys.removeKeyDownListener(keyListener);
    if (textListener) FlxG::keys.removeTextListener(textListener);
    // Cleared so that the destructor leaves the listeners alone.
    keyListener = textListener = 0;
    callback = nullptr;
    focusGained = focusLost = nullptr;
    // These sprites belong to no group, so the field destroys them itself.
    for (auto* s : {&borderSprite, &fillSprite, &caretSprite})
        if (*s) (*s)->destroy();
    FlxText::destroy();
}

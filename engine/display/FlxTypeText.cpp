/*
 * Types a text out and erases it again by moving length_, the number of characters shown, through
 * final32_. On each update the elapsed time changes length_, refreshText() passes the prefix, the
 * shown part and the cursor to setText(), and a finished run calls its callback. start() and
 * erase() set the flags typing_ and erasing_, and with autoErase a finished text goes through
 * waiting_ before it is erased. Nothing is typed until start() is called.
 */
#include "display/FlxTypeText.h"

#include "core/FlxG.h"
#include "display/Font.h"
#include "input/FlxKeyboard.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/FlxRandom.h"
#include "util/Reflection.h"

#include <algorithm>
#include <cmath>

// Shared by all typed texts. A text loads it for its first default sound and then keeps that
// sound, so a later change reaches only the texts that have not loaded one.
std::string FlxTypeText::defaultSoundPath;

FlxTypeText::FlxTypeText(double x, double y, double width, const std::string& text, int size,
                         bool embeddedFont)
    : FlxText(x, y, width, "", size, embeddedFont) {
    finalText_ = text;
    // Decoded to one element per code point, so that counting characters never cuts a multi-byte
    // UTF-8 sequence in half.
    final32_ = FontLayout::decodeUtf8(text);
}

void FlxTypeText::start(std::optional<double> newDelay, bool forceRestart, bool autoEraseAfter,
                        std::optional<std::vector<int>> keys, std::function<void()> callback) {
    if (newDelay) delay = *newDelay;
    typing_ = true;
    erasing_ = false;
    paused = false;
    waiting_ = false;
    justStarted_ = true;
    // Without a forced restart typing goes on from the characters already shown.
    if (forceRestart) {
        length_ = 0;
        timer_ = 0;
        setText(prefix);
    }
    autoErase = autoEraseAfter;
    // Keys left out keep the earlier set, while the callback on the next line is replaced even by
    // an empty one.
    if (keys) skipKeys = std::move(*keys);
    completeCallback = std::move(callback);
    insertBreakLines();
}

void FlxTypeText::erase(std::optional<double> newDelay, bool forceRestart,
                        std::optional<std::vector<int>> keys, std::function<void()> callback) {
    if (newDelay) eraseDelay = *newDelay;
    erasing_ = true;
    typing_ = false;
    paused = false;
    waiting_ = false;
    justStarted_ = true;
    if (forceRestart) {
        // A forced restart shows the whole text first and erases from its end; otherwise erasing
        // begins at the current length.
        length_ = final32_.size();
        timer_ = 0;
        refreshText();
    }
    if (keys) skipKeys = std::move(*keys);
    eraseCallback = std::move(callback);
}

void FlxTypeText::resetText(const std::string& text) {
    setText("");
    finalText_ = text;
    final32_ = FontLayout::decodeUtf8(text);
    typing_ = false;
    erasing_ = false;
    paused = false;
    waiting_ = false;
    justStarted_ = false;
    length_ = 0;
    timer_ = 0;
}

// Only moves the state to its end. The next refresh and the completion test in update() show the
// result and run the callback.
void FlxTypeText::skip() {
    if (erasing_ || waiting_) {
        length_ = 0;
        waiting_ = false;
        erasing_ = true;
    } else if (typing_) {
        length_ = final32_.size();
    }
}

void FlxTypeText::setTypingVariation(double amount, bool on) {
    typingVariation_ = on;
    typeVarPercent_ = std::clamp(amount, 0.0, 1.0);
}

// Wraps the complete text in advance and turns the space at each wrap into a line break. Otherwise
// a word could start at the end of a line and jump to the next one while it is being typed. One
// character replaces another, so length_ stays valid.
void FlxTypeText::insertBreakLines() {
    if (!wordWrap_ || autoSize_ || fieldWidth_ <= 0 || final32_.empty()) return;
    std::u32string prefix32 = FontLayout::decodeUtf8(prefix);
    std::string full = prefix + FontLayout::encodeUtf8(final32_);
    FontLayout whole(Font::face(font_, size_, bold_, italic_), full, fieldWidth_ - 2 * GUTTER);
    bool changed = false;
    for (size_t at : whole.wrapBreaks()) {
        if (at < prefix32.size()) continue;
        // Breaks are counted from the start of the prefix: with a prefix of 2 characters a break
        // at 7 is element 5 of final32_.
        size_t i = at - prefix32.size();
        if (i < final32_.size() && final32_[i] == U' ') {
            final32_[i] = U'\n';
            changed = true;
        }
    }
    if (changed) finalText_ = FontLayout::encodeUtf8(final32_);
}

void FlxTypeText::playTypeSound() {
    // The random range below needs at least one entry. If the entry picked is null, nothing plays,
    // and the default sound does not step in.
    if (!sounds.empty()) {
        size_t pick = static_cast<size_t>(FlxG::random.int_(0, static_cast<int>(sounds.size()) - 1));
        if (!finishSounds)
            for (size_t i = 0; i < sounds.size(); ++i)
                if (i != pick && sounds[i]) sounds[i]->stop();
        if (sounds[pick]) sounds[pick]->play(!finishSounds);
        return;
    }
    if (!useDefaultSound || defaultSoundPath.empty()) return;
    if (!defaultSound_) defaultSound_ = FlxG::sound.load(defaultSoundPath);
    if (defaultSound_) defaultSound_->play(!finishSounds);
}

bool FlxTypeText::refreshText() {
    // Returns whether the visible text changed, which includes the cursor blinking on or off.
    size_t shown = std::min(length_, final32_.size());
    std::string display = prefix + FontLayout::encodeUtf8(std::u32string_view(final32_).substr(0, shown));
    if (showCursor && cursorBlinkSpeed > 0) {
        // The cursor shows in the second half of each period: with a speed of 0.5 it is hidden at
        // 0.1 s and visible at 0.3 s.
        bool secondHalf = std::fmod(cursorTimer_, cursorBlinkSpeed) >= cursorBlinkSpeed / 2;
        bool beforeBreak = shown < final32_.size() && final32_[shown] == U'\n';
        if (secondHalf && !beforeBreak) display += cursorCharacter;
    }
    if (display == text_) return false;
    setText(display);
    return true;
}

void FlxTypeText::update(double elapsed) {
    if (destroyed) return;
    // A callback may take this text out of its group and so drop the last reference to it.
    auto keepAlive = weak_from_this().lock();
    if (!skipKeys.empty() && (typing_ || erasing_ || waiting_) && FlxG::keys.anyJustPressed(skipKeys)) skip();

    // The step that ends the wait only starts erasing; its time went to the wait.
    bool waitEnded = false;
    if (waiting_ && !paused) {
        waitTimer_ -= elapsed;
        if (waitTimer_ <= 0) {
            waiting_ = false;
            erasing_ = true;
            timer_ = 0;
            waitEnded = true;
        }
    }

    bool step = false;
    if (typing_ && !paused && length_ < final32_.size()) {
        timer_ += elapsed;
        // Handled apart because the division below needs a positive delay; the whole text appears
        // in one step.
        if (delay <= 0) {
            length_ = final32_.size();
            step = true;
        } else if (timer_ >= delay) {
            // A long frame types several characters and keeps the remainder: 0.25 s at a delay of
            // 0.1 gives 2 characters and leaves 0.05 s.
            length_ += static_cast<size_t>(std::trunc(timer_ / delay));
            timer_ = std::fmod(timer_, delay);
            if (typingVariation_) {
                // A delay of 0.1 with a variation of 0.5 shifts the timer by up to 0.025 s either
                // way, so the next character comes a little early or late.
                double spread = delay * typeVarPercent_ / 2;
                timer_ += FlxG::random.float_(-spread, spread);
            }
            step = true;
        }
        length_ = std::min(length_, final32_.size());
    } else if (erasing_ && !paused && !waitEnded && length_ > 0) {
        timer_ += elapsed;
        if (eraseDelay <= 0) {
            length_ = 0;
            step = true;
        } else if (timer_ >= eraseDelay) {
            auto gone = static_cast<size_t>(std::trunc(timer_ / eraseDelay));
            // length_ is unsigned, so subtracting 5 from 3 would wrap to a huge number; the test
            // gives 0 instead.
            length_ = gone >= length_ ? 0 : length_ - gone;
            timer_ = std::fmod(timer_, eraseDelay);
            step = true;
        }
    }
    // One sound per step, however many characters it added or removed.
    if (step) playTypeSound();

    // Runs while paused too, so the cursor keeps blinking.
    if (showCursor) cursorTimer_ += elapsed;
    bool changed = refreshText();

    // Completion comes in the step that shows the last character; a text with nothing to type
    // completes on the first step after start instead of never.
    bool fresh = justStarted_;
    justStarted_ = false;
    if (typing_ && length_ >= final32_.size() && (changed || fresh || step)) {
        // The flags are settled before the callback runs, so it already sees the finished state.
        typing_ = false;
        if (autoErase) {
            waiting_ = true;
            // The wait is first counted down in the next update, since that block has already been
            // passed in this one.
            waitTimer_ = waitTime;
        }
        if (completeCallback) completeCallback();
    } else if (erasing_ && !waitEnded && length_ == 0 && (changed || fresh || step)) {
        erasing_ = false;
        if (eraseCallback) eraseCallback();
    }
    // A callback may have destroyed this text.
    if (destroyed) return;

    FlxText::update(elapsed);
}

void FlxTypeText::destroy() {
    if (destroyed) return;
    sounds.clear();
    defaultSound_.reset();
    // Releases whatever the callbacks captured, which may include references that keep other
    // objects alive.
    completeCallback = nullptr;
    eraseCallback = nullptr;
    FlxText::destroy();
}

// These are plain fields, so a write takes effect when update() next reads it. A new prefix shows
// on the next refresh, but line breaks are worked out only in start().
REFLECT_CLASS(FlxTypeText, "flixel.addons.text.FlxTypeText", "flixel.text.FlxText") {
    r.field("delay", &FlxTypeText::delay);
    r.field("eraseDelay", &FlxTypeText::eraseDelay);
    r.field("showCursor", &FlxTypeText::showCursor);
    r.field("cursorCharacter", &FlxTypeText::cursorCharacter);
    r.field("cursorBlinkSpeed", &FlxTypeText::cursorBlinkSpeed);
    r.field("prefix", &FlxTypeText::prefix);
    r.field("autoErase", &FlxTypeText::autoErase);
    r.field("waitTime", &FlxTypeText::waitTime);
    r.field("useDefaultSound", &FlxTypeText::useDefaultSound);
    r.field("finishSounds", &FlxTypeText::finishSounds);
    r.field("paused", &FlxTypeText::paused);
}

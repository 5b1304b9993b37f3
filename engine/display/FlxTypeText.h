#pragma once
// A text typed in character by character (and erased the same way), with an optional blinking
// cursor, typing sounds and keys that skip to the end. Nothing shows until start().

#include "display/FlxText.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class FlxSound;

class FlxTypeText : public FlxText {
public:
    FlxTypeText(double x, double y, double width, const std::string& text, int size = 8,
                bool embeddedFont = true);

    // Seconds per character typed / erased.
    double delay = 0.05;
    double eraseDelay = 0.02;
    bool showCursor = false;
    std::string cursorCharacter = "|";
    // Seconds of one blink period (hidden the first half, shown the second).
    double cursorBlinkSpeed = 0.5;
    // Shown before the typed text, never typed or erased itself.
    std::string prefix;
    // After typing, wait waitTime seconds and erase.
    bool autoErase = false;
    double waitTime = 1.0;
    // One of these plays (chosen at random) for each step that types or erases characters.
    std::vector<Ref<FlxSound>> sounds;
    // With no sounds of its own, play defaultSoundPath (when set).
    bool useDefaultSound = false;
    // Let earlier typing sounds play out instead of stopping them for the next one.
    bool finishSounds = false;
    // Engine key codes; one just pressed shows the whole text at once.
    std::vector<int> skipKeys;
    bool paused = false;
    std::function<void()> completeCallback;
    std::function<void()> eraseCallback;

    // The typing sound used by useDefaultSound; empty = none.
    static std::string defaultSoundPath;

    // Starts typing. The callback replaces completeCallback even when empty. The text is first
    // pre-wrapped: a space where word wrap breaks a line becomes "\n", so words do not jump to the
    // next line while they are typed.
    void start(std::optional<double> delay = std::nullopt, bool forceRestart = false, bool autoErase = false,
               std::optional<std::vector<int>> skipKeys = std::nullopt, std::function<void()> callback = {});
    // Starts erasing; the callback replaces eraseCallback.
    void erase(std::optional<double> eraseDelay = std::nullopt, bool forceRestart = false,
               std::optional<std::vector<int>> skipKeys = std::nullopt, std::function<void()> callback = {});
    // A new text to type: shows nothing and stops typing (no callback).
    void resetText(const std::string& text);
    // Shows the whole text (typing) or nothing (erasing) at the next update.
    void skip();
    // Varies each character's delay by up to ±delay·amount/2.
    void setTypingVariation(double amount = 0.5, bool on = true);

    const std::string& finalText() const { return finalText_; }
    // Characters of the final text shown now.
    size_t shownLength() const { return length_; }
    bool isTyping() const { return typing_; }
    bool isErasing() const { return erasing_; }

    void update(double elapsed) override;
    void destroy() override;
    std::string_view className() const override { return "flixel.addons.text.FlxTypeText"; }

protected:
    void insertBreakLines();
    void playTypeSound();
    // Shown text for the current state; true when it differs from what was shown.
    bool refreshText();

    std::string finalText_;
    std::u32string final32_;
    size_t length_ = 0;
    double timer_ = 0;
    double waitTimer_ = 0;
    double cursorTimer_ = 0;
    bool typing_ = false;
    bool erasing_ = false;
    bool waiting_ = false;
    // Set by start/erase: an empty text completes on the next update rather than never.
    bool justStarted_ = false;
    bool typingVariation_ = false;
    double typeVarPercent_ = 0.5;
    Ref<FlxSound> defaultSound_;
};

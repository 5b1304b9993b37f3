#pragma once
// A one-box text field. A press inside focuses it (caret at the end; a press while focused moves the
// caret there), a press outside unfocuses it. While focused it types the OS's text input (and the
// letter of a key held with Control, for which the OS sends no text), moves the caret with the arrows,
// Home and End, deletes with Backspace and Delete, and reports Enter without typing a line break. The
// keys also reach the keyboard state. A field whose screen is not being updated (a modal substate is
// open over it) types nothing.
//
// Each edit runs `callback(text, action)` ("input", "backspace", "delete", "enter") and then sends
// "input_input_text" or "delete_input_text" followed by "change_input_text", or "enter_input_text"
// alone, with the text as data. Setting the text, the caret or the focus from code sends nothing.

#include "display/FlxText.h"
#include "util/Dynamic.h"

#include <functional>
#include <regex>
#include <string>
#include <vector>

class FlxUIInputText : public FlxText {
public:
    static constexpr const char* CHANGE_EVENT = "change_input_text";
    static constexpr const char* ENTER_EVENT = "enter_input_text";
    static constexpr const char* DELETE_EVENT = "delete_input_text";
    static constexpr const char* INPUT_EVENT = "input_input_text";

    static constexpr int ALL_CASES = 0;
    static constexpr int UPPER_CASE = 1;
    static constexpr int LOWER_CASE = 2;
    static constexpr int NO_FILTER = 0;
    static constexpr int ONLY_ALPHA = 1;
    static constexpr int ONLY_NUMERIC = 2;
    static constexpr int ONLY_ALPHANUMERIC = 3;
    static constexpr int CUSTOM_FILTER = 4;

    FlxUIInputText(double x = 0, double y = 0, double width = 150, const std::string& text = "", int size = 8,
                   uint32_t textColor = 0xFF000000, uint32_t backgroundColor = 0xFFFFFFFF);
    ~FlxUIInputText() override;

    std::string name;
    bool broadcastToFlxUI = true;
    std::vector<Dynamic> params;
    std::function<void(const std::string& text, const std::string& action)> callback;
    std::function<void()> focusGained;
    std::function<void()> focusLost;
    int forceCase = ALL_CASES;
    int filterMode = NO_FILTER;
    // Under CUSTOM_FILTER, typed characters matching this pattern are dropped.
    std::regex customFilterPattern;
    uint32_t backgroundColor;
    uint32_t fieldBorderColor = 0xFF000000;

    // The real text (a masked field shows stars in its place).
    std::string getText() const;
    FlxText& setText(const std::string& text) override;
    bool getHasFocus() const { return hasFocus; }
    void setHasFocus(bool focus);
    // In characters, 0 … length.
    int getCaretIndex() const { return caret; }
    void setCaretIndex(int index);
    // 0 = no limit. A limit shorter than the text cuts it.
    int getMaxLength() const { return maxLength; }
    void setMaxLength(int length);
    // Masked mode for passwords: every character shows as '*'.
    bool getPasswordMode() const { return passwordMode; }
    void setPasswordMode(bool value);

    void update(double elapsed) override;
    void draw() override;
    void destroy() override;
    std::string_view className() const override { return "flixel.addons.ui.FlxUIInputText"; }

private:
    bool takesKeys() const;
    void onKeyDown(int keyCode, std::uint32_t charCode, bool ctrl, bool alt);
    void onText(const std::string& utf8);
    // Inserts what passes case and filter; whether anything was typed.
    bool typeChars(const std::u32string& typed);
    void edited(const char* action, const char* eventName);
    void refresh();
    double boxHeight() const;
    int indexAt(double localX, double localY) const;
    FlxPoint caretPoint() const;

    std::u32string chars;
    int caret = 0;
    int maxLength = 0;
    bool hasFocus = false;
    bool passwordMode = false;
    double blink = 0;
    std::uint64_t lastUpdateStep = 0;
    bool everUpdated = false;
    int keyListener = 0;
    int textListener = 0;
    Ref<FlxSprite> borderSprite;
    Ref<FlxSprite> fillSprite;
    Ref<FlxSprite> caretSprite;
};

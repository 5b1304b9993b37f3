/*
 * Declares the glyph sprite and the group that arranges glyphs into text. The group decides
 * position and kind, and the glyph maps its character to an atlas animation and adjusts its own
 * offset. The layout fields are working state carried from one character to the next, so changing
 * them while text is being typed shifts the letters that follow.
 */
#pragma once
// Text drawn with letters cut from the "alphabet" atlas, laid out at once or typed letter by letter
// with a sound per letter. Menu rows glide toward their place in the list.

#include "display/FlxSprite.h"
#include "display/FlxTypedSpriteGroup.h"

#include <limits>
#include <string>
#include <vector>

class FlxTimer;
class FlxSound;
class Sound;

class AlphaCharacter : public FlxSprite {
public:
    // Lowercase only; kindOf lowercases a character before looking here.
    static const std::string alphabet;
    static const std::string numbers;
    static const std::string symbols;

    AlphaCharacter(double x, double y, double textSize);

    // Line index from 0, read by the non-bold create methods to set y.
    int row = 0;
    double textSize = 1;

    void createBoldLetter(const std::string& letter);
    void createBoldNumber(const std::string& letter);
    void createBoldSymbol(const std::string& letter);
    void createLetter(const std::string& letter);
    void createNumber(const std::string& letter);
    void createSymbol(const std::string& letter);
    std::string_view className() const override { return "AlphaCharacter"; }

private:
    void playAs(const std::string& name, const std::string& prefix);
};

class Alphabet : public FlxTypedSpriteGroup<AlphaCharacter> {
public:
    Alphabet(double x, double y, const std::string& text = "", bool bold = false, bool typed = false,
             double typingSpeed = 0.05, double textSize = 1);
    ~Alphabet() override;

    static constexpr double LONG_TEXT_ADD = -24;

    double forceX = -std::numeric_limits<double>::infinity();
    // Place in the menu relative to the resting row: 0 is the resting row and 1 the next one down.
    double targetY = 0;
    double yMult = 120;
    double xAdd = 0, yAdd = 0;
    bool isMenuItem = false;
    double textSize = 1;
    std::string text;
    std::string _finalText;
    // Row factor for the y of typed letters, 55 per unit; it shows in bold text, as non-bold
    // glyphs compute their own y.
    double yMulti = 1;
    Ref<AlphaCharacter> lastSprite;
    // True from a line break until the next drawn letter, which then starts at xPos 0.
    bool xPosResetted = false;
    std::vector<std::string> splitWords;
    bool isBold = false;
    std::vector<Ref<AlphaCharacter>> lettersArray;
    // Set for empty text and when typing reaches the end.
    bool finishedText = false;
    bool typed = false;
    double typingSpeed = 0.05;
    // Index in _finalText of the next character to type.
    int loopNum = 0;
    double xPos = 0;
    int curRow = 0;
    Ref<FlxSound> dialogueSound;
    int consecutiveSpaces = 0;
    // The delay timer first, then the repeating one; null when nothing is being typed.
    Ref<FlxTimer> typeTimer;

    void addText();
    void startTypedText(double speed);
    void timerCheck(FlxTimer* timer = nullptr);
    void changeText(const std::string& newText, double newTypingSpeed = -1);
    void killTheTimer();
    void doSplitWords();
    void update(double elapsed) override;
    void destroy() override;
    std::string_view className() const override { return "Alphabet"; }

    static void setDialogueSound(const std::string& name = "");
    static Ref<Sound> dialogueSoundAsset() { return soundDialog; }

    // The kind of one character: 'n' number, 's' symbol, 'l' letter, 0 not drawn.
    static char kindOf(const std::string& c);

private:
    static Ref<Sound> soundDialog;
    bool isSpace(const std::string& c) const { return c == " " || (isBold && c == "_"); }
    Ref<AlphaCharacter> makeLetter(const std::string& c, double x, double y, int row);
    void layOut();
};

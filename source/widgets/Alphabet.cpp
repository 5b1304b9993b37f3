/*
 * Builds lines of text out of animated glyph sprites, either in one pass or one character per
 * timer tick. Both paths walk _finalText byte by byte, classify each character with kindOf, and
 * let makeLetter pick the atlas animation. They share lastSprite and consecutiveSpaces to work out
 * where the next glyph goes; the typed path adds loopNum, xPos and curRow to remember its place
 * between ticks. The timer callbacks capture a raw this, so the timer has to be killed before the
 * object goes or its text is replaced. Menu items also ease toward a list position in update.
 */
#include "widgets/Alphabet.h"

#include "content/ClientPrefs.h"
#include "content/Paths.h"

#include "core/FlxG.h"
#include "graphics/FlxAtlasFrames.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTimer.h"
#include "util/Reflection.h"
#include "util/Std.h"

#include <algorithm>
#include <cmath>

const std::string AlphaCharacter::alphabet = "abcdefghijklmnopqrstuvwxyz";
const std::string AlphaCharacter::numbers = "1234567890";
const std::string AlphaCharacter::symbols = "|~#$%()*+-:;<=>@[]^_.,'!?";

// Shared by all Alphabet objects: changing it changes the typing sound of text that is already
// being typed.
Ref<Sound> Alphabet::soundDialog;

namespace {
bool contains(const std::string& set, const std::string& c) {
    // Sets are searched by single byte, so an empty or longer string never matches.
    return c.size() == 1 && set.find(c[0]) != std::string::npos;
}
} // namespace

AlphaCharacter::AlphaCharacter(double px, double py, double size) : FlxSprite(px, py) {
    setFrames(Paths::getSparrowAtlas("alphabet"));
    // The target width is cut to whole pixels: a frame 50 wide at size 0.75 becomes 37.
    setGraphicSize(double(int(width * size)));
    updateHitbox();
    textSize = size;
    antialiasing = ClientPrefs::globalAntialiasing;
}

// The hitbox is refreshed after the animation starts because glyphs differ in size, and the layout
// code reads width and height from it.
void AlphaCharacter::playAs(const std::string& name, const std::string& prefix) {
    animation.addByPrefix(name, prefix, 24);
    animation.play(name);
    updateHitbox();
}

void AlphaCharacter::createBoldLetter(const std::string& letter) {
    playAs(letter, StringTools::toUpperCase(letter) + " bold");
}

void AlphaCharacter::createBoldNumber(const std::string& letter) {
    playAs(letter, "bold" + letter);
}

// Picks the atlas name for the symbol, then nudges it into place. The nudges come after playAs,
// which recomputes the hitbox, and symbols without a case of their own stay where makeLetter put
// them.
void AlphaCharacter::createBoldSymbol(const std::string& letter) {
    std::string prefix;
    if (letter == "!")
        prefix = "EXCLAMATION POINT bold";
    else if (letter == "'")
        prefix = "APOSTRAPHIE bold";
    else if (letter == "(")
        prefix = "bold (";
    else if (letter == ")")
        prefix = "bold )";
    else if (letter == ".")
        prefix = "PERIOD bold";
    else if (letter == "?")
        prefix = "QUESTION MARK bold";
    else
        prefix = "bold " + letter;
    playAs(letter, prefix);
    const double s = textSize;
    if (letter == "'") {
        y -= 20 * s;
    } else if (letter == "(") {
        x -= 65 * s;
        y -= 5 * s;
        offset.x = -58 * s;
    } else if (letter == ")") {
        x -= 20 / s;
        y -= 5 * s;
        offset.x = 12 * s;
    } else if (letter == "-") {
        y += 20 * s;
    } else if (letter == ".") {
        y += 45 * s;
        x += 5 * s;
        offset.x += 3 * s;
    }
}

void AlphaCharacter::createLetter(const std::string& letter) {
    // A character that lowercasing changes is a capital, so "A" plays "A capital" and "a" plays "a
    // lowercase".
    std::string suffix = StringTools::toLowerCase(letter) != letter ? " capital" : " lowercase";
    playAs(letter, letter + suffix);
    // Puts the bottom edge at 110 + row * 60 whatever the glyph's height: height 70 on row 1 gives
    // y 100 and bottom 170. This replaces the y passed to the constructor, so row must be set
    // beforehand.
    y = 110 - height + row * 60;
}

void AlphaCharacter::createNumber(const std::string& letter) {
    playAs(letter, letter);
    y = 110 - height + row * 60;
}

void AlphaCharacter::createSymbol(const std::string& letter) {
    std::string prefix = letter;
    if (letter == "#")
        prefix = "hashtag";
    else if (letter == ".")
        prefix = "period";
    else if (letter == "'")
        prefix = "apostraphie";
    else if (letter == "?")
        prefix = "question mark";
    else if (letter == "!")
        prefix = "exclamation point";
    else if (letter == ",")
        prefix = "comma";
    playAs(letter, prefix);
    y = 110 - height + row * 60;
    // These two marks belong above the bottom line that the formula gives, so they are lifted
    // afterwards.
    if (letter == "'")
        y -= 20;
    else if (letter == "-")
        y -= 16;
}

Alphabet::Alphabet(double px, double py, const std::string& str, bool bold, bool typedText, double speed,
                   double size)
    : FlxTypedSpriteGroup<AlphaCharacter>(px, py) {
    textSize = size;
    text = str;
    _finalText = str;
    typed = typedText;
    isBold = bold;
    typingSpeed = speed;
    layOut();
}

// Covers an object dropped without destroy; killing the timer a second time does nothing.
Alphabet::~Alphabet() {
    killTheTimer();
}

void Alphabet::destroy() {
    killTheTimer();
    FlxTypedSpriteGroup<AlphaCharacter>::destroy();
}

void Alphabet::layOut() {
    // Empty text counts as finished at once, and no timer or sound is started for it.
    if (text.empty()) {
        finishedText = true;
        return;
    }
    if (typed)
        startTypedText(typingSpeed);
    else
        addText();
}

// A space falls through to 0. The underscore is reported as a symbol even in bold text, where
// callers must test isSpace as well.
char Alphabet::kindOf(const std::string& c) {
    if (contains(AlphaCharacter::numbers, c)) return 'n';
    if (contains(AlphaCharacter::symbols, c)) return 's';
    if (contains(AlphaCharacter::alphabet, StringTools::toLowerCase(c))) return 'l';
    return 0;
}

void Alphabet::doSplitWords() {
    splitWords.clear();
    // Splits by byte, so a multi-byte UTF-8 character becomes several entries, none of which
    // kindOf accepts.
    for (char ch : _finalText) splitWords.emplace_back(1, ch);
}

Ref<AlphaCharacter> Alphabet::makeLetter(const std::string& c, double lx, double ly, int row) {
    auto letter = make<AlphaCharacter>(lx, ly, textSize);
    // Assigned before the create call, because the non-bold variants compute y from it.
    letter->row = row;
    char kind = kindOf(c);
    if (isBold) {
        if (kind == 'n')
            letter->createBoldNumber(c);
        else if (kind == 's')
            letter->createBoldSymbol(c);
        else
            letter->createBoldLetter(c);
    } else {
        if (kind == 'n')
            letter->createNumber(c);
        else if (kind == 's')
            letter->createSymbol(c);
        else
            letter->createLetter(c);
    }
    return letter;
}

void Alphabet::addText() {
    doSplitWords();
    double pos = 0;
    for (const std::string& c : splitWords) {
        // Spaces make no sprite; they are counted and turned into a gap when the next drawable
        // character arrives.
        if (c == " " || (isBold && c == "_")) ++consecutiveSpaces;
        if (!kindOf(c) || isSpace(c)) continue;
        if (lastSprite) pos = lastSprite->x + lastSprite->width;
        if (consecutiveSpaces > 0) {
            // Each pending space is 40 wide at size 1, so two spaces at size 0.5 move the next
            // letter by 40.
            pos += 40 * consecutiveSpaces * textSize;
            consecutiveSpaces = 0;
        }
        auto letter = makeLetter(c, pos, 0, 0);
        add(letter);
        lettersArray.push_back(letter);
        lastSprite = letter;
    }
}

void Alphabet::setDialogueSound(const std::string& name) {
    std::string key = name;
    // For a name of blanks only, the first search returns npos and the whole key is erased; the
    // second then gives npos + 1, which is 0, and erases nothing more. The empty key falls back to
    // "dialogue", as does a sound that fails to load.
    key.erase(0, key.find_first_not_of(" \t\r\n"));
    key.erase(key.find_last_not_of(" \t\r\n") + 1);
    if (key.empty()) key = "dialogue";
    soundDialog = Paths::sound(key);
    if (!soundDialog) soundDialog = Paths::sound("dialogue");
}

void Alphabet::startTypedText(double speed) {
    _finalText = text;
    doSplitWords();
    if (!soundDialog) setDialogueSound();
    // With no delay the characters are laid out in a loop by calling timerCheck without a timer.
    // That keeps the letters silent, and one sound is played for the whole text. The loop ends
    // because each call advances loopNum.
    if (speed <= 0) {
        while (!finishedText) timerCheck();
        if (dialogueSound) dialogueSound->stop();
        if (soundDialog) dialogueSound = FlxG::sound.play(soundDialog);
    } else {
        typeTimer = make<FlxTimer>();
        // A single 0.1 second delay comes before the repeating timer, whose loop count of 0 means
        // endless. typeTimer is pointed at the new timer so that killTheTimer reaches whichever
        // one is current.
        typeTimer->start(0.1, [this, speed](FlxTimer&) {
            auto repeating = make<FlxTimer>();
            typeTimer = repeating;
            repeating->start(
                speed, [this](FlxTimer& t) { timerCheck(&t); }, 0);
        });
    }
}

void Alphabet::timerCheck(FlxTimer* timer) {
    const int length = int(_finalText.size());
    bool lineBreak = false;
    // A line break is written in the text as two characters, a backslash and an n; both are
    // skipped.
    if (loopNum <= length - 2 && _finalText[size_t(loopNum)] == '\\' &&
        _finalText[size_t(loopNum) + 1] == 'n') {
        loopNum += 2;
        if (timer && timer->loops > 0) timer->loops = std::max(0, timer->loops - 2);
        // Wrapping happens only at a space, once the row has passed 65% of the game width: 832 for
        // a width of 1280. The space is swallowed, so the new row does not start with a gap.
        lineBreak = true;
    } else if (xPos >= FlxG::width * 0.65 && loopNum < length && _finalText[size_t(loopNum)] == ' ') {
        loopNum += 1;
        if (timer && timer->loops > 0) timer->loops = std::max(0, timer->loops - 1);
        lineBreak = true;
    }
    if (lineBreak) {
        yMulti += 1;
        xPosResetted = true;
        xPos = 0;
        curRow += 1;
        // Starting the third row moves the whole group up once, by 24.
        if (curRow == 2) y += LONG_TEXT_ADD;
    }

    if (loopNum <= length && loopNum < length) {
        std::string c(1, _finalText[size_t(loopNum)]);
        if (c == " " || (isBold && c == "_")) ++consecutiveSpaces;
        if (kindOf(c) && !isSpace(c)) {
            // The first letter of a text or row stays at xPos 0. Later ones start 3 past the
            // previous letter: xPos 0 and width 47 give 50.
            if (lastSprite && !xPosResetted) {
                lastSprite->updateHitbox();
                xPos += lastSprite->width + 3;
            } else {
                xPosResetted = false;
            }
            if (consecutiveSpaces > 0) {
                xPos += 20 * consecutiveSpaces * textSize;
                consecutiveSpaces = 0;
            }
            auto letter = makeLetter(c, xPos, 55 * yMulti, curRow);
            // The indent goes on the sprite and not into xPos, so it does not add up from letter
            // to letter or affect the wrap test.
            letter->x += 90;
            if (timer) {
                // The previous letter's sound is cut off so that fast typing does not stack
                // sounds.
                if (dialogueSound) dialogueSound->stop();
                if (soundDialog) dialogueSound = FlxG::sound.play(soundDialog);
            }
            add(letter);
            lastSprite = letter;
        }
    }

    loopNum += 1;
    // Checked after the step, so typing finishes in the same tick that handles the last character.
    if (loopNum >= length) {
        if (timer) {
            Ref<FlxTimer> keep = typeTimer;
            typeTimer = nullptr;
            timer->cancel();
            // The timer may be running its own callback: it is only cancelled here; dropping
            // `keep` at the end of this call lets it go once the manager is done with it.
        }
        finishedText = true;
    }
}

void Alphabet::killTheTimer() {
    if (typeTimer) {
        typeTimer->cancel();
        typeTimer->destroy();
    }
    typeTimer = nullptr;
}

void Alphabet::changeText(const std::string& newText, double newTypingSpeed) {
    // A timer still typing the old text would go on typing into the new one.
    killTheTimer();
    for (auto& letter : lettersArray) {
        remove(letter, true);
        letter->destroy();
    }
    lettersArray.clear();
    splitWords.clear();
    loopNum = 0;
    xPos = 0;
    curRow = 0;
    consecutiveSpaces = 0;
    xPosResetted = false;
    finishedText = false;
    lastSprite = nullptr;

    // The group passes moves on lazily: settle at 0 before laying out so the letters are placed
    // from 0, then move them back with the group.
    double lastX = x;
    x = 0;
    sync();
    _finalText = text = newText;
    // Exactly -1 keeps the current speed. Zero or another negative value makes typed text appear
    // at once.
    if (newTypingSpeed != -1) typingSpeed = newTypingSpeed;
    layOut();
    x = lastX;
    sync();
}

void Alphabet::update(double elapsed) {
    if (isMenuItem) {
        double scaledY = targetY * 1.3;
        // The share of the remaining distance covered this frame: 0.16 at 60 frames per second.
        // The clamp stops a frame longer than about 0.104 seconds from overshooting the target.
        double t = std::clamp(elapsed * 9.6, 0.0, 1.0);
        // With yMult 120, neighbouring rows lie 156 apart (1.3 * 120), and targetY 0 rests at 48%
        // of the screen height plus yAdd.
        y += (scaledY * yMult + FlxG::height * 0.48 + yAdd - y) * t;
        // Negative infinity stands for no forced x; any other value is applied at once, without
        // easing.
        if (forceX != -std::numeric_limits<double>::infinity())
            x = forceX;
        else
            x += (targetY * 20 + 90 + xAdd - x) * t;
    }
    FlxTypedSpriteGroup<AlphaCharacter>::update(elapsed);
}

REFLECT_CLASS(AlphaCharacter, "AlphaCharacter", "flixel.FlxSprite") {
    r.field("row", &AlphaCharacter::row);
    r.field("textSize", &AlphaCharacter::textSize);
}

REFLECT_CLASS(Alphabet, "Alphabet", "flixel.group.FlxTypedSpriteGroup") {
    r.field("forceX", &Alphabet::forceX);
    r.field("targetY", &Alphabet::targetY);
    r.field("yMult", &Alphabet::yMult);
    r.field("xAdd", &Alphabet::xAdd);
    r.field("yAdd", &Alphabet::yAdd);
    r.field("isMenuItem", &Alphabet::isMenuItem);
    r.field("textSize", &Alphabet::textSize);
    // Read-only, since storing a string here would not lay out new letters; changeText does that.
    r.readOnly("text", &Alphabet::text);
    r.field("yMulti", &Alphabet::yMulti);
    r.field("xPosResetted", &Alphabet::xPosResetted);
    r.readOnly("isBold", &Alphabet::isBold);
    r.readOnly("finishedText", &Alphabet::finishedText);
    r.readOnly("typed", &Alphabet::typed);
    r.field("typingSpeed", &Alphabet::typingSpeed);
    r.readOnly("lettersArray", &Alphabet::lettersArray);
}

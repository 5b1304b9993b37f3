#pragma once
// The speech-bubble dialogue box of JSON dialogue files: a bubble near the bottom of the screen, the
// line typed in the bitmap font, one portrait per speaker sliding in while it speaks and out while
// another does, over a white backdrop fading in to half opacity. Accept finishes the typing, shows
// the next line, or closes the box; the owner hears of each new line, each skipped typing and, once,
// the close. The dialogue editors read its layout constants and updateBoxOffsets.

#include "dialogue/DialogueCharacter.h"

#include "display/FlxSpriteGroup.h"
#include "util/Dynamic.h"

#include <functional>
#include <string>
#include <vector>

class Alphabet;

class DialogueBoxBrindle : public FlxSpriteGroup {
public:
    static constexpr double LEFT_CHAR_X = -60;
    static constexpr double RIGHT_CHAR_X = -100;
    static constexpr double DEFAULT_CHAR_Y = 60;
    static constexpr int DEFAULT_TEXT_X = 90;
    static constexpr int DEFAULT_TEXT_Y = 430;

    // dialogueList: a dialogue file's record ({"dialogue": [lines]}); song: the music it plays.
    explicit DialogueBoxBrindle(Dynamic dialogueList, std::string song = "");

    Dynamic dialogueList;
    // Set by the owner right after construction; finishThing runs once, when the box has closed.
    std::function<void()> finishThing;
    std::function<void()> nextDialogueThing;
    std::function<void()> skipDialogueThing;

    Ref<FlxSprite> bgFade;
    Ref<FlxSprite> box;
    std::string textToType;
    std::vector<Ref<DialogueCharacter>> arrayCharacters;
    int currentText = 0;
    double offsetPos = -600;
    std::vector<std::string> textBoxTypes{"normal", "angry"};
    bool dialogueEnded = false;
    int scrollSpeed = 4500;
    Ref<Alphabet> daText;
    bool ignoreThisFrame = true;
    int lastCharacter = -1;
    std::string lastBoxType;

    // The record of a dialogue file: read from disk (the content root) when the path exists there,
    // else from the asset under the same id. Null, traced, when the file is missing, refused by the
    // name checker, or not valid JSON.
    static Dynamic parseDialogue(const std::string& path);
    // The bubble's offset for its current animation.
    static void updateBoxOffsets(FlxSprite& box);

    void spawnCharacters();
    void startNextDialog();

    // The lines of the record: empty when "dialogue" is not a list.
    size_t lineCount() const {
        return dialogueList["dialogue"].isArray() ? dialogueList["dialogue"].size() : 0;
    }

    void update(double elapsed) override;
    void destroy() override;
    std::string_view className() const override { return "DialogueBoxBrindle"; }

private:
    void removeText();
    void typeText(double speed);
    // The bubble animation (prefix + type, or with "Open") that the current one belongs to.
    std::string bubbleFor(bool open) const;
    void updateRunning(double elapsed);
    void updateClosing(double elapsed);
    bool finished = false;
};

#pragma once
// The JSON speech-bubble dialogue box and the reader of its dialogue files. For now the box shows
// nothing: on its first update it reports each line as shown, closes and calls finishThing, so the
// song goes on as it would after the dialogue.

#include "display/FlxSpriteGroup.h"
#include "util/Dynamic.h"

#include <functional>
#include <string>

class DialogueBoxBrindle : public FlxSpriteGroup {
public:
    // dialogueList: a dialogue file's record ({"dialogue": [lines]}); song: the music it plays.
    explicit DialogueBoxBrindle(Dynamic dialogueList, std::string song = "");

    Dynamic dialogueList;
    std::string song;
    // Set by the owner right after construction; finishThing runs once, when the box has closed.
    std::function<void()> finishThing;
    std::function<void()> nextDialogueThing;
    std::function<void()> skipDialogueThing;

    // The record of a dialogue file: read from disk (the content root) when the path exists there,
    // else from the asset under the same id. Null, traced, when the file is missing, refused by the
    // name checker, or not valid JSON.
    static Dynamic parseDialogue(const std::string& path);

    void update(double elapsed) override;
    void destroy() override;
    std::string_view className() const override { return "DialogueBoxBrindle"; }

private:
    bool dialogueEnded = false;
};

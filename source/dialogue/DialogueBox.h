#pragma once
// The cutscene dialogue box of the story chapters. For now it holds its lines and finishes at once:
// on its first update after it joined a screen it calls finishThing, so a story intro goes on to
// the countdown (or the ending to its next screen) without a cutscene.

#include "display/FlxSpriteGroup.h"

#include <functional>
#include <string>
#include <vector>

class DialogueBox : public FlxSpriteGroup {
public:
    // talkingRight is accepted and not used.
    DialogueBox(bool talkingRight = true, std::vector<std::string> dialogueList = {});

    std::vector<std::string> dialogueList;
    // What runs when the dialogue is over; the owner sets it.
    std::function<void()> finishThing;
    // The finish action has run (it runs once).
    bool finished() const { return isFinished; }

    void update(double elapsed) override;
    void destroy() override;
    std::string_view className() const override { return "DialogueBox"; }

private:
    bool isFinished = false;
};

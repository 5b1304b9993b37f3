#include "dialogue/DialogueBox.h"

DialogueBox::DialogueBox(bool, std::vector<std::string> lines) : dialogueList(std::move(lines)) {}

void DialogueBox::update(double elapsed) {
    FlxSpriteGroup::update(elapsed);
    if (isFinished) return;
    isFinished = true;
    // The callback may end the screen that holds this box: keep it alive through the call.
    auto self = weak_from_this().lock();
    if (auto finish = finishThing) finish();
}

void DialogueBox::destroy() {
    finishThing = nullptr;
    FlxSpriteGroup::destroy();
}

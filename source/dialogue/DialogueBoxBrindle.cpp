#include "dialogue/DialogueBoxBrindle.h"

#include "content/NameChecker.h"
#include "content/Paths.h"
#include "util/Json.h"
#include "util/Trace.h"

DialogueBoxBrindle::DialogueBoxBrindle(Dynamic list, std::string songName)
    : dialogueList(std::move(list)), song(std::move(songName)) {}

Dynamic DialogueBoxBrindle::parseDialogue(const std::string& path) {
    const std::string file = Paths::assetFilePath(path);
    if (!NameChecker::check(file, "dialogue file")) return Dynamic();
    std::optional<std::string> text = Paths::readTextOnDisk(file);
    if (!text) {
        trace("Dialogue file not found: " + path);
        return Dynamic();
    }
    Json::ParseResult parsed = Json::parse(*text);
    if (!parsed.ok()) {
        trace("Dialogue file " + path + " is not valid JSON: " + parsed.error);
        return Dynamic();
    }
    if (!parsed.value.isObject()) {
        trace("Dialogue file " + path + " does not hold a dialogue record");
        return Dynamic();
    }
    return parsed.value;
}

void DialogueBoxBrindle::update(double elapsed) {
    FlxSpriteGroup::update(elapsed);
    if (dialogueEnded) return;
    dialogueEnded = true;
    auto self = weak_from_this().lock(); // the callbacks may drop the owner's reference
    const Dynamic& lines = dialogueList["dialogue"];
    for (size_t i = 0; lines.isArray() && i < lines.size(); ++i)
        if (auto next = nextDialogueThing) next();
    kill();
    if (auto finish = finishThing) finish();
}

void DialogueBoxBrindle::destroy() {
    finishThing = nullptr;
    nextDialogueThing = nullptr;
    skipDialogueThing = nullptr;
    FlxSpriteGroup::destroy();
}

// Dialogue content from mods on arbitrary bytes: the first byte picks what the rest becomes. A JSON
// dialogue file shown line by line in the speech-bubble box, a portrait file with its expressions
// played, or cutscene lines split and run by the paper box. None may crash, hang or throw.
#include "dialogue/DialogueBox.h"
#include "dialogue/DialogueBoxBrindle.h"
#include "dialogue/DialogueCharacter.h"
#include "play/PlayState.h"

#include "tween/FlxTimer.h"
#include "tween/FlxTimerManager.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

#include "FuzzContent.h"

#include <fstream>
#include <string>

namespace {
void write(const std::string& relative, const std::string& text) {
    std::ofstream(Paths::root + "/" + relative, std::ios::binary | std::ios::trunc) << text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Paths::root = fuzz::contentRoot("fuzz-dialogue", {"/assets/images/dialogue", "/assets/data/fuzz"});
    const uint8_t mode = data[0] % 3;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (mode == 0) {
        write("assets/data/fuzz/dialogue.json", text);
        Dynamic record = DialogueBoxBrindle::parseDialogue("assets/data/fuzz/dialogue.json");
        if (!record.isNull()) {
            auto box = make<DialogueBoxBrindle>(record);
            for (int i = 0; i < 64 && box->currentText < static_cast<int>(box->lineCount()); ++i)
                box->startNextDialog();
            box->destroy();
        }
    } else if (mode == 1) {
        write("assets/images/dialogue/fuzzed.json", text);
        DialogueCharacter portrait(0, 0, "fuzzed");
        portrait.playAnim("");
        portrait.playAnim("idle", true);
        (void)portrait.animationIsLoop();
    } else {
        PlayState::SONG = Dynamic::object({{"song", size % 2 ? "Missile Maestro" : "Gristlon Battle"}});
        std::vector<std::string> lines;
        size_t start = 0;
        for (size_t i = 0; i <= text.size() && lines.size() < 64; ++i)
            if (i == text.size() || text[i] == '\n') {
                lines.push_back(text.substr(start, i - start));
                start = i + 1;
            }
        auto box = make<DialogueBox>(false, lines);
        for (int i = 0; i < 64 && !box->isEnding; ++i) {
            box->startDialogue();
            if (box->dialogueList.size() > 1) box->dialogueList.erase(box->dialogueList.begin());
        }
        box->destroy();
    }
    // Nothing runs the timers and tweens the boxes started: drop them.
    FlxTimer::globalManager().clear();
    FlxTween::globalManager().clear();
    return 0;
}

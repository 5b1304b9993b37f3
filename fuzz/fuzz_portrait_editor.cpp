// Portrait records that pass the editor's "dialogue_pos" test, taken over by the dialogue portrait
// editor as a loaded file and stepped through both tabs with every editing key. None may crash, hang
// or throw, and the saved text must read back.
#include "dialogue/DialogueCharacter.h"
#include "editors/DialogueCharacterEditorState.h"

#include "input/FlxKey.h"
#include "platform/FileDialog.h"
#include "ui/FlxUITabMenu.h"
#include "util/Json.h"

#include "FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string root = fuzz::contentRoot(
        "fuzz-portrait", {"/assets/images/dialogue"},
        {{"/assets/images/dialogue/bf.json", R"({"dialogue_pos":"left","animations":[]})"}});
    Paths::root = root;
    fuzz::session([] { return make<DialogueCharacterEditorState>(); });
    auto* e = &fuzz::screen<DialogueCharacterEditorState>();
    const std::string picked = root + "/picked.json";
    fuzz::writeFile(picked, fuzz::text(data, size));
    FileDialog::scriptAnswers({picked});
    e->loadCharacter();
    fuzz::session().step(2);
    for (const char* tab : {"Animations", "Character"}) {
        e->UI_mainbox->setSelectedTabId(tab);
        fuzz::session().step(1);
        fuzz::tap({FlxKey::A, FlxKey::W, FlxKey::UP, FlxKey::RIGHT});
        fuzz::tap({FlxKey::S, FlxKey::SPACE, FlxKey::H, FlxKey::SHIFT, FlxKey::D});
    }
    e->reloadAnimationsDropDown();
    auto again = Json::parse(Json::stringify(e->character->jsonFile, Json::EDITOR_FILE));
    if (!again.ok()) std::abort();
    return 0;
}

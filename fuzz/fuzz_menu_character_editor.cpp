// Menu-character files that pass the editor's key checks, taken over by the menu-character editor as
// a loaded file on each of the three slots and stepped with every editing key. None may crash, hang
// or throw, and the saved text must read back.
#include "editors/MenuCharacterEditorState.h"

#include "input/FlxKey.h"
#include "platform/FileDialog.h"
#include "ui/FlxUICheckBox.h"
#include "util/Json.h"

#include "FuzzContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::text(data, size);
    const Json::ParseResult parsed = Json::parse(text);
    // Files the editor refuses never reach it.
    if (!parsed.ok() || !MenuCharacterEditorState::refusal(parsed.value).empty()) return 0;
    const std::string root = fuzz::contentRoot(
        "fuzz-menu-character", {"/assets/images/menucharacters"},
        {{"/assets/images/menucharacters/bf.json",
          R"({"image":"bf","idle_anim":"idle","confirm_anim":"confirm","position":[0,0]})"}});
    Paths::root = root;
    fuzz::session([] { return make<MenuCharacterEditorState>(); });
    auto* e = &fuzz::screen<MenuCharacterEditorState>();
    const std::string picked = root + "/picked.json";
    fuzz::writeFile(picked, text);
    for (const Ref<FlxUICheckBox>& box : {e->boyfriendCheckbox, e->girlfriendCheckbox, e->opponentCheckbox}) {
        FileDialog::scriptAnswers({picked});
        e->loadCharacter();
        fuzz::session().step(2);
        fuzz::tap({FlxKey::LEFT, FlxKey::SHIFT});
        fuzz::tap({FlxKey::UP, FlxKey::SPACE});
        fuzz::tap({FlxKey::RIGHT, FlxKey::DOWN});
        box->callback();
        e->flipXCheckbox->callback();
        e->reloadSelectedCharacter();
    }
    auto again = Json::parse(Json::stringify(e->characterFile, Json::EDITOR_FILE));
    if (!again.ok()) std::abort();
    return 0;
}

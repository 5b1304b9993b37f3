// Menu-character files that pass the editor's key checks, taken over by the menu-character editor as
// a loaded file on each of the three slots and stepped with every editing key. None may crash, hang
// or throw, and the saved text must read back.
#include "content/Paths.h"
#include "editors/MenuCharacterEditorState.h"
#include "headless/HeadlessSession.h"

#include "core/FlxTransitionableState.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "platform/FileDialog.h"
#include "ui/FlxUICheckBox.h"
#include "util/Json.h"
#include "util/Trace.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {
std::string contentRoot() {
    static std::string root = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "fuzz-menu-character-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        std::filesystem::create_directories(tmpl + "/assets/images/menucharacters");
        std::ofstream(tmpl + "/assets/images/menucharacters/bf.json")
            << R"({"image":"bf","idle_anim":"idle","confirm_anim":"confirm","position":[0,0]})";
        Trace::setSink([](const std::string&) {});
        return tmpl;
    }();
    return root;
}

// Kept for the whole run and never destroyed: at exit the engine's statics may already be gone.
HeadlessSession* session = nullptr;

void tap(const std::vector<int>& keys) {
    for (int key : keys) HeadlessInput::keyDown(key);
    session->step(1);
    for (int key : keys) HeadlessInput::keyUp(key);
    session->step(1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Json::ParseResult parsed = Json::parse(text);
    // Files the editor refuses never reach it.
    if (!parsed.ok() || !MenuCharacterEditorState::refusal(parsed.value).empty()) return 0;
    const std::string root = contentRoot();
    if (!session) {
        Paths::root = root;
        FlxTransitionableState::skipNextTransOut = true;
        session = new HeadlessSession([] { return make<MenuCharacterEditorState>(); });
        session->step(1);
    }
    auto* e = session->stateAs<MenuCharacterEditorState>();
    if (!e) std::abort();
    const std::string picked = root + "/picked.json";
    std::ofstream(picked, std::ios::binary | std::ios::trunc)
        .write(text.data(), std::streamsize(text.size()));
    for (const Ref<FlxUICheckBox>& box : {e->boyfriendCheckbox, e->girlfriendCheckbox, e->opponentCheckbox}) {
        FileDialog::scriptAnswers({picked});
        e->loadCharacter();
        session->step(2);
        tap({FlxKey::LEFT, FlxKey::SHIFT});
        tap({FlxKey::UP, FlxKey::SPACE});
        tap({FlxKey::RIGHT, FlxKey::DOWN});
        box->callback();
        e->flipXCheckbox->callback();
        e->reloadSelectedCharacter();
    }
    auto again = Json::parse(Json::stringify(e->characterFile, Json::EDITOR_FILE));
    if (!again.ok()) std::abort();
    return 0;
}

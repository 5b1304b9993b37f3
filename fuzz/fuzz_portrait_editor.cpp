// Portrait records that pass the editor's "dialogue_pos" test, taken over by the dialogue portrait
// editor as a loaded file and stepped through both tabs with every editing key. None may crash, hang
// or throw, and the saved text must read back.
#include "content/Paths.h"
#include "dialogue/DialogueCharacter.h"
#include "editors/DialogueCharacterEditorState.h"
#include "headless/HeadlessSession.h"

#include "core/FlxTransitionableState.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "platform/FileDialog.h"
#include "ui/FlxUITabMenu.h"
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
        std::string tmpl = (std::filesystem::temp_directory_path() / "fuzz-portrait-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        std::filesystem::create_directories(tmpl + "/assets/images/dialogue");
        std::ofstream(tmpl + "/assets/images/dialogue/bf.json")
            << R"({"dialogue_pos":"left","animations":[]})";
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
    const std::string root = contentRoot();
    if (!session) {
        Paths::root = root;
        FlxTransitionableState::skipNextTransOut = true;
        session = new HeadlessSession([] { return make<DialogueCharacterEditorState>(); });
        session->step(1);
    }
    auto* e = session->stateAs<DialogueCharacterEditorState>();
    if (!e) std::abort();
    const std::string picked = root + "/picked.json";
    std::ofstream(picked, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    FileDialog::scriptAnswers({picked});
    e->loadCharacter();
    session->step(2);
    for (const char* tab : {"Animations", "Character"}) {
        e->UI_mainbox->setSelectedTabId(tab);
        session->step(1);
        tap({FlxKey::A, FlxKey::W, FlxKey::UP, FlxKey::RIGHT});
        tap({FlxKey::S, FlxKey::SPACE, FlxKey::H, FlxKey::SHIFT, FlxKey::D});
    }
    e->reloadAnimationsDropDown();
    auto again = Json::parse(Json::stringify(e->character->jsonFile, Json::EDITOR_FILE));
    if (!again.ok()) std::abort();
    return 0;
}

// Character files from mods on arbitrary contents, taken over by the character editor: the file is
// built as the editor's character and ghost, its values copied into the panels, one frame of keys
// run and the record written out again. None may crash, hang or throw, and the written text must
// read back.
#include "content/CharacterFile.h"
#include "content/Paths.h"
#include "editors/CharacterEditorState.h"
#include "headless/HeadlessSession.h"

#include "core/FlxTransitionableState.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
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
        std::string tmpl = (std::filesystem::temp_directory_path() / "fuzz-chareditor-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        std::filesystem::create_directories(tmpl + "/assets/characters");
        Trace::setSink([](const std::string&) {});
        return tmpl;
    }();
    return root;
}

// Kept for the whole run and never destroyed: at exit the engine's statics may already be gone.
HeadlessSession* session = nullptr;

editors::CharacterEditorState& editor() {
    if (!session) {
        Paths::root = contentRoot();
        std::ofstream(Paths::root + "/assets/characters/fuzzed.json") << "{}";
        FlxTransitionableState::skipNextTransOut = true;
        session = new HeadlessSession([] { return make<editors::CharacterEditorState>("fuzzed", false); });
        session->step(1);
    }
    auto* state = session->stateAs<editors::CharacterEditorState>();
    if (!state) std::abort();
    return *state;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    editors::CharacterEditorState& e = editor();
    std::ofstream(Paths::root + "/assets/characters/fuzzed.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    e.daAnim = "fuzzed";
    e.loadChar(size % 2 == 0);
    e.reloadCharacterOptions();
    // One frame of the keys that index the animation records, then one without.
    for (int key : {FlxKey::W, FlxKey::S, FlxKey::SPACE, FlxKey::T, FlxKey::LEFT, FlxKey::UP, FlxKey::SHIFT})
        HeadlessInput::keyDown(key);
    session->step(1);
    for (int key : {FlxKey::W, FlxKey::S, FlxKey::SPACE, FlxKey::T, FlxKey::LEFT, FlxKey::UP, FlxKey::SHIFT})
        HeadlessInput::keyUp(key);
    session->step(1);
    auto again = Json::parse(e.characterText());
    if (!again.ok()) std::abort();
    (void)CharacterFile::parse(again.value);
    return 0;
}

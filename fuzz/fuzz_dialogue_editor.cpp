// Dialogue files taken over by the dialogue editor as a loaded file, then stepped through every line
// and expression key and edited through each field. Bytes that are a JSON record but no dialogue
// file are also tried as the one line of a file, so most inputs reach the editor's line handling.
// None may crash, hang or throw, and the saved text must read back.
#include "content/Paths.h"
#include "editors/DialogueEditorState.h"
#include "headless/HeadlessSession.h"

#include "core/FlxTransitionableState.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "platform/FileDialog.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"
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
        std::string tmpl = (std::filesystem::temp_directory_path() / "fuzz-dialogue-editor-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) std::abort();
        std::filesystem::create_directories(tmpl + "/assets/images/dialogue");
        std::ofstream(tmpl + "/assets/images/dialogue/bf.json")
            << R"({"dialogue_pos":"left","animations":[{"anim":"talk","loop_name":"a","idle_name":"b"}]})";
        std::ofstream(tmpl + "/assets/images/dialogue/mid.json")
            << R"({"dialogue_pos":"center","scale":2,"position":[1,2],"animations":[]})";
        Trace::setSink([](const std::string&) {});
        return tmpl;
    }();
    return root;
}

// Kept for the whole run and never destroyed: at exit the engine's statics may already be gone.
HeadlessSession* session = nullptr;

void tap(int key) {
    HeadlessInput::keyDown(key);
    session->step(1);
    HeadlessInput::keyUp(key);
    session->step(1);
}

void takeOver(DialogueEditorState& e, const std::string& root, const std::string& text) {
    const std::string picked = root + "/picked.json";
    std::ofstream(picked, std::ios::binary | std::ios::trunc)
        .write(text.data(), std::streamsize(text.size()));
    FileDialog::scriptAnswers({picked});
    e.loadDialogue();
    session->step(2);
    for (int key :
         {FlxKey::W, FlxKey::S, FlxKey::D, FlxKey::SPACE, FlxKey::A, FlxKey::S, FlxKey::P, FlxKey::D})
        tap(key);
    for (const Ref<FlxUIInputText>& field : e.blockPressWhileTypingOn) {
        field->setText(field->getText() + "x");
        e.getEvent(FlxUIInputText::CHANGE_EVENT, field.get(), Dynamic(), {});
    }
    e.getEvent(FlxUINumericStepper::CHANGE_EVENT, e.speedStepper.get(), Dynamic(), {});
    tap(FlxKey::O);
    auto again = Json::parse(Json::stringify(e.dialogueFile, Json::EDITOR_FILE));
    if (!again.ok() || !DialogueEditorState::refusal(again.value).empty()) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string root = contentRoot();
    if (!session) {
        Paths::root = root;
        FlxTransitionableState::skipNextTransOut = true;
        session = new HeadlessSession([] { return make<DialogueEditorState>(); });
        session->step(1);
    }
    auto* e = session->stateAs<DialogueEditorState>();
    if (!e) std::abort();
    const std::string text(reinterpret_cast<const char*>(data), size);
    takeOver(*e, root, text);
    auto parsed = Json::parse(text);
    if (parsed.ok() && parsed.value.isObject() && !DialogueEditorState::refusal(parsed.value).empty())
        takeOver(*e, root, Json::stringify(Dynamic::object({{"dialogue", Dynamic::array({parsed.value})}})));
    return 0;
}

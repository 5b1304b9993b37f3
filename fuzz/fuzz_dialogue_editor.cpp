// Dialogue files taken over by the dialogue editor as a loaded file, then stepped through every line
// and expression key and edited through each field. Bytes that are a JSON record but no dialogue
// file are also tried as the one line of a file, so most inputs reach the editor's line handling.
// None may crash, hang or throw, and the saved text must read back.
#include "editors/DialogueEditorState.h"

#include "input/FlxKey.h"
#include "platform/FileDialog.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"
#include "util/Json.h"

#include "FuzzContent.h"

namespace {
void takeOver(DialogueEditorState& e, const std::string& root, const std::string& text) {
    const std::string picked = root + "/picked.json";
    fuzz::writeFile(picked, text);
    FileDialog::scriptAnswers({picked});
    e.loadDialogue();
    fuzz::session().step(2);
    for (int key :
         {FlxKey::W, FlxKey::S, FlxKey::D, FlxKey::SPACE, FlxKey::A, FlxKey::S, FlxKey::P, FlxKey::D})
        fuzz::tap({key});
    for (const Ref<FlxUIInputText>& field : e.blockPressWhileTypingOn) {
        field->setText(field->getText() + "x");
        e.getEvent(FlxUIInputText::CHANGE_EVENT, field.get(), Dynamic(), {});
    }
    e.getEvent(FlxUINumericStepper::CHANGE_EVENT, e.speedStepper.get(), Dynamic(), {});
    fuzz::tap({FlxKey::O});
    auto again = Json::parse(Json::stringify(e.dialogueFile, Json::EDITOR_FILE));
    if (!again.ok() || !DialogueEditorState::refusal(again.value).empty()) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string root = fuzz::contentRoot(
        "fuzz-dialogue-editor", {"/assets/images/dialogue"},
        {{"/assets/images/dialogue/bf.json",
          R"({"dialogue_pos":"left","animations":[{"anim":"talk","loop_name":"a","idle_name":"b"}]})"},
         {"/assets/images/dialogue/mid.json",
          R"({"dialogue_pos":"center","scale":2,"position":[1,2],"animations":[]})"}});
    Paths::root = root;
    fuzz::session([] { return make<DialogueEditorState>(); });
    auto& e = fuzz::screen<DialogueEditorState>();
    const std::string text = fuzz::text(data, size);
    takeOver(e, root, text);
    auto parsed = Json::parse(text);
    if (parsed.ok() && parsed.value.isObject() && !DialogueEditorState::refusal(parsed.value).empty())
        takeOver(e, root, Json::stringify(Dynamic::object({{"dialogue", Dynamic::array({parsed.value})}})));
    return 0;
}

// The dialogue editor over the demo content: taking over a 2,000-line dialogue file through the
// (scripted) open dialog, which parses, checks every line and shows line 1; and one line change
// (changeText), which reloads the portrait and retypes the text.
#include "content/Paths.h"
#include "editors/DialogueEditorState.h"
#include "headless/HeadlessSession.h"

#include "core/FlxTransitionableState.h"
#include "platform/FileDialog.h"
#include "platform/TempFolder.h"
#include "util/Json.h"
#include "util/Trace.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <string>

namespace {

struct EditorOnDemo {
    EditorOnDemo() {
        Trace::setSink([](const std::string&) {});
        savedRoot = Paths::root;
        Paths::root = VELMORA_SOURCE_DIR; // the demo content the build generates
        FlxTransitionableState::skipNextTransOut = true;
        session = std::make_unique<HeadlessSession>([] { return make<DialogueEditorState>(); });
        session->step(1);
        editor = session->stateAs<DialogueEditorState>();
    }
    ~EditorOnDemo() {
        // The session is torn down before the script, root and sink it ran with are put back;
        // answers still queued are dropped so they cannot reach a later benchmark.
        session.reset();
        FileDialog::clearScript();
        Paths::root = savedRoot;
        Trace::setSink({});
    }
    std::string savedRoot;
    std::unique_ptr<HeadlessSession> session;
    // Points into the session's state, so it must not be used after the session is reset.
    DialogueEditorState* editor = nullptr;
};

void BM_DialogueEditorLoad2000Lines(benchmark::State& state) {
    EditorOnDemo demo;
    TempFolder folder("dialogue-bench");
    const char* portraits[] = {"bf", "dad", "gf"};
    Dynamic lines = Dynamic::array();
    for (int i = 0; i < 2000; ++i)
        lines.push(Dynamic::object({{"portrait", portraits[i % 3]},
                                    {"expression", i % 2 ? "talk" : "still"},
                                    {"text", "Line number " + std::to_string(i) + " of the long talk"},
                                    {"boxState", i % 5 ? "normal" : "angry"},
                                    {"speed", 0.05},
                                    {"sound", ""}}));
    const std::string path = (folder.path() / "long.json").string();
    // The unnamed stream closes at the end of this statement, so the whole file is written before
    // the first load.
    std::ofstream(path) << Json::stringify(Dynamic::object({{"dialogue", lines}}), Json::EDITOR_FILE);
    int taken = 0;
    // Replaces the silent sink to count successful loads; a matching trace line adds 1, another
    // adds 0.
    Trace::setSink(
        [&](const std::string& line) { taken += line.find("Successfully loaded") != std::string::npos; });
    for (auto _ : state) {
        // One answer is scripted per iteration, before the load that asks for it.
        FileDialog::scriptAnswers({path});
        demo.editor->loadDialogue();
        // These two frames are part of the measured time.
        demo.session->step(2);
    }
    // The counting sink refers to the local counter, which is destroyed before demo, so it has to
    // be replaced before the function ends.
    Trace::setSink([](const std::string&) {});
    if (taken != int(state.iterations())) state.SkipWithError("a load was not taken");
}
BENCHMARK(BM_DialogueEditorLoad2000Lines)->Unit(benchmark::kMillisecond);

void BM_DialogueEditorChangeText(benchmark::State& state) {
    EditorOnDemo demo;
    for (auto _ : state) demo.editor->changeText(0);
}
BENCHMARK(BM_DialogueEditorChangeText)->Unit(benchmark::kMicrosecond);

} // namespace

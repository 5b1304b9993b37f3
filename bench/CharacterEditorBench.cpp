// The character editor with a 200-animation character: the text "Save Character" writes, and the
// offset list rebuilt after every offset key.
#include "content/CharacterFile.h"
#include "content/Paths.h"
#include "editors/CharacterEditorState.h"
#include "headless/HeadlessSession.h"
#include "sprites/Character.h"

#include "core/FlxTransitionableState.h"
#include "platform/TempFolder.h"
#include "util/Trace.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

constexpr int ANIMATIONS = 200;

CharacterAnimation animation(int i) {
    CharacterAnimation a;
    a.anim = "anim" + std::to_string(i);
    a.name = "prefix " + std::to_string(i);
    a.fps = 24;
    a.indices = {0, 1, 2, 3};
    // The offsets differ per animation and include negatives and fractions: i = 3 gives 3 and
    // -7.5.
    a.offsets = {double(i), -2.5 * i};
    return a;
}

// An editor over an empty content folder, its character given 200 records and offsets.
struct Editor {
    // The root and the trace sink are set before the session is made, so the editor starts against
    // the empty folder with its trace lines dropped.
    Editor() {
        Trace::setSink([](const std::string&) {});
        savedRoot = Paths::root;
        Paths::root = folder.string();
        FlxTransitionableState::skipNextTransOut = true;
        session = std::make_unique<HeadlessSession>(
            [] { return make<editors::CharacterEditorState>("bench", false); });
        session->step(1);
        state = session->stateAs<editors::CharacterEditorState>();
        // Clears whatever records the editor opened with, so the list holds exactly ANIMATIONS
        // entries afterwards.
        state->char_->animationsArray.clear();
        for (int i = 0; i < ANIMATIONS; ++i) {
            CharacterAnimation a = animation(i);
            state->char_->addOffset(a.anim, a.offsets[0], a.offsets[1]);
            state->char_->animationsArray.push_back(a);
        }
    }
    ~Editor() {
        // The session goes first, while the temporary root and the silent sink are still in place
        // for its teardown.
        session.reset();
        Paths::root = savedRoot;
        Trace::setSink({});
    }
    // Declared first, so it exists before the constructor body reads its path and is destroyed
    // after the other members.
    TempFolder folder{"bench-chareditor"};
    std::string savedRoot;
    std::unique_ptr<HeadlessSession> session;
    // Borrowed from the session; not valid once that is reset.
    editors::CharacterEditorState* state = nullptr;
};

void BM_CharacterSaveText(benchmark::State& state) {
    Editor editor;
    for (auto _ : state) benchmark::DoNotOptimize(editor.state->characterText());
}
BENCHMARK(BM_CharacterSaveText)->Unit(benchmark::kMicrosecond);

void BM_CharacterOffsetList(benchmark::State& state) {
    Editor editor;
    // No frame is stepped between calls, so the time is the rebuild alone.
    for (auto _ : state) editor.state->genBoyOffsets();
}
BENCHMARK(BM_CharacterOffsetList)->Unit(benchmark::kMicrosecond);

} // namespace

// The dialogue portrait editor's rebuild of the portrait and both ghosts (reloadCharacter) for a
// portrait with 100 expressions over the demo portrait's atlas.
#include "content/Paths.h"
#include "dialogue/DialogueCharacter.h"
#include "editors/DialogueCharacterEditorState.h"
#include "headless/HeadlessSession.h"

#include "core/FlxTransitionableState.h"
#include "util/Trace.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

// Opens the editor in a headless session, swaps a generated description into its character and
// times only the repeated reload. The content root and trace sink are global, so both are put back
// at the end.
void BM_PortraitReloadCharacter(benchmark::State& state) {
    // Discards trace messages, keeping their output out of the timing.
    Trace::setSink([](const std::string&) {});
    const std::string savedRoot = Paths::root;
    Paths::root = VELMORA_SOURCE_DIR; // the demo content the build generates
    FlxTransitionableState::skipNextTransOut = true;
    auto session = std::make_unique<HeadlessSession>([] { return make<DialogueCharacterEditorState>(); });
    session->step(1);
    auto* editor = session->stateAs<DialogueCharacterEditorState>();
    Dynamic animations = Dynamic::array();
    // Entry 3, for example, is "expression3" with "bf talk", loop offsets 3, -3 and idle offsets
    // -3, 3.
    for (int i = 0; i < 100; ++i)
        animations.push(Dynamic::object({{"anim", "expression" + std::to_string(i)},
                                         {"loop_name", i % 2 ? "bf talk" : "bf idle"},
                                         {"loop_offsets", Dynamic::array({i, -i})},
                                         {"idle_name", "bf idle"},
                                         {"idle_offsets", Dynamic::array({-i, i})}}));
    editor->character->jsonFile = Dynamic::object(
        {{"image", "bf_portrait"}, {"dialogue_pos", "left"}, {"scale", 1}, {"animations", animations}});
    for (auto _ : state) editor->reloadCharacter();
    // The session is destroyed by hand before the globals are restored, so its teardown still runs
    // with the demo root and the silent sink.
    session.reset();
    Paths::root = savedRoot;
    Trace::setSink({});
}
BENCHMARK(BM_PortraitReloadCharacter)->Unit(benchmark::kMicrosecond);

} // namespace

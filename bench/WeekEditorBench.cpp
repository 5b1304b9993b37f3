// The week editor over the demo content: the free-play page on a week of 500 songs (opening it, and
// one frame after a change of the selection, where every row moves and the tint changes), and the
// memory of 20 round trips between the editor menu and both pages, as a modder goes: the menu's
// "Week Editor" row, the "Freeplay" and "Story Mode" buttons, Escape back to the menu.
#include "content/WeekData.h"
#include "controls/PlayerSettings.h"
#include "editors/MasterEditorMenu.h"
#include "editors/WeekEditorFreeplayState.h"
#include "editors/WeekEditorState.h"

#include "core/FlxG.h"
#include "core/FlxState.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "ui/FlxButton.h"

#include "BenchScene.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

Dynamic weekOfSongs(int count) {
    Dynamic week = WeekData::createWeekFile();
    Dynamic songs = Dynamic::array();
    const char* icons[] = {"dad", "bf", "gf"};
    for (int i = 0; i < count; ++i)
        songs.push(Dynamic::array({"Song " + std::to_string(i + 1), icons[i % 3],
                                   Dynamic::array({(i * 37) % 256, (i * 91) % 256, (i * 53) % 256})}));
    week.set("songs", songs);
    return week;
}

void press(HeadlessSession& s, int key) {
    HeadlessInput::keyDown(key);
    s.step(1);
    HeadlessInput::keyUp(key);
    s.step(1);
}

// A click in the middle of the screen's button labelled `label`; false when there is none.
bool clickButton(HeadlessSession& s, const std::string& label) {
    FlxState* state = s.state();
    if (!state) return false;
    for (const auto& member : state->members) {
        auto* button = dynamic_cast<FlxButton*>(member.get());
        if (!button || button->getText() != label) continue;
        HeadlessInput::mouseMove(button->x + button->width / 2, button->y + button->height / 2);
        s.step(1);
        HeadlessInput::mouseDown();
        s.step(1);
        HeadlessInput::mouseUp();
        s.step(1);
        return true;
    }
    return false;
}

template <typename Screen>
bool reach(HeadlessSession& s, int frames = 240) {
    return s.stepUntil([&] { return s.stateAs<Screen>() != nullptr; }, frames);
}

// Opening the free-play page on 500 songs: the switch's frame (the old page goes, the new one is
// created and drawn once).
void BM_WeekFreeplayCreate500(benchmark::State& st) {
    bench::DemoContent content;
    const Dynamic week = weekOfSongs(500);
    HeadlessSession session([] { return make<FlxState>(); });
    bench::CallTimes opens;
    for (auto _ : st) {
        st.PauseTiming();
        FlxG::switchState(make<FlxState>());
        session.step(1);
        FlxG::switchState(make<WeekEditorFreeplayState>(week.clone()));
        st.ResumeTiming();
        opens.time([&] { session.step(1); });
    }
    opens.report(st);
    if (auto* page = session.stateAs<WeekEditorFreeplayState>())
        st.counters["rows"] = double(page->iconArray.size());
}
BENCHMARK(BM_WeekFreeplayCreate500)->Iterations(10)->Unit(benchmark::kMillisecond);

// A change of the selection on the 500-song page and the frame after it.
void BM_WeekFreeplaySelectionFrame500(benchmark::State& st) {
    bench::DemoContent content;
    const Dynamic week = weekOfSongs(500);
    HeadlessSession session([week] { return make<WeekEditorFreeplayState>(week); });
    session.step(60); // past the incoming wipe
    auto* page = session.stateAs<WeekEditorFreeplayState>();
    if (!page) {
        st.SkipWithError("the free-play page did not open");
        return;
    }
    bench::CallTimes frames;
    for (auto _ : st)
        frames.time([&] {
            page->changeSelection(1);
            session.step(1);
        });
    frames.report(st);
}
BENCHMARK(BM_WeekFreeplaySelectionFrame500)->Iterations(600)->Unit(benchmark::kMicrosecond);

// Twenty trips from the editor menu into the week editor, over to its free-play page and back, and
// out again. The figures are the growth of the resident size and of the loaded graphics between the
// end of the second trip and the end of the last; both stay near 0 when nothing is left behind.
void BM_WeekEditorTwentyTrips(benchmark::State& st) {
    bench::DemoContent content;
    for (auto _ : st) {
        HeadlessSession session([] {
            PlayerSettings::init(); // the menu keys, as the title screen binds them
            return make<MasterEditorMenu>();
        });
        session.step(50);
        double rss = 0;
        int graphics = 0;
        std::string failed;
        for (int trip = 0; trip < 20 && failed.empty(); ++trip) {
            auto* menu = session.stateAs<MasterEditorMenu>();
            if (!menu || menu->options[size_t(menu->curSelected)] != "Week Editor") failed = "the menu";
            if (failed.empty()) press(session, FlxKey::ENTER);
            if (failed.empty() && !reach<WeekEditorState>(session)) failed = "the week page";
            session.step(60);
            if (failed.empty() &&
                !(clickButton(session, "Freeplay") && reach<WeekEditorFreeplayState>(session)))
                failed = "the free-play page";
            session.step(60);
            if (failed.empty() && !(clickButton(session, "Story Mode") && reach<WeekEditorState>(session)))
                failed = "the week page again";
            session.step(60);
            if (failed.empty()) press(session, FlxKey::ESCAPE);
            if (failed.empty() && !reach<MasterEditorMenu>(session)) failed = "the menu again";
            session.step(60);
            if (trip == 1) {
                rss = bench::statusMiB("VmRSS");
                graphics = FlxG::bitmap.count();
            }
        }
        if (!failed.empty()) {
            st.SkipWithError(("a trip did not reach " + failed).c_str());
            break;
        }
        st.counters["rssGrowthMB"] = bench::statusMiB("VmRSS") - rss;
        st.counters["graphicsGrowth"] = double(FlxG::bitmap.count() - graphics);
    }
}
BENCHMARK(BM_WeekEditorTwentyTrips)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

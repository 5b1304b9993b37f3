// One play-screen frame (update and draw submission, no GL) in the middle of the demo content's
// stress chart "cascade": 12,000 notes with sustains at speed 3 on both sides, autoplayed so every
// note is spawned, moved, hit and retired as in a real song; once on its own stage, once on the
// river stage with a caption track.
#include "content/Paths.h"
#include "play/Conductor.h"
#include "play/Note.h"
#include "play/PlayState.h"
#include "scripting/ZardleLua.h"
#include "stages/StagePieces.h"

#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"
#include "platform/TempFolder.h"

#include "BenchScene.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A mod's load on the scene: 200 script sprites that keep tweening and 50 repeating timers whose
// every tick reaches the script.
const char* const SCRIPT_LOAD = R"(
function onCreate()
    for i = 1, 200 do
        makeLuaSprite('s' .. i, '', (i % 20) * 60, math.floor(i / 20) * 60)
        makeGraphic('s' .. i, 16, 16, 'FFFFFF')
        addLuaSprite('s' .. i, true)
        doTweenX('t' .. i, 's' .. i, 1200 - (i % 20) * 60, 1 + (i % 7) * 0.25, 'sineInOut')
    end
    for i = 1, 50 do runTimer('r' .. i, 0.2 + i * 0.01, 0) end
end
local back = {}
function onTweenCompleted(tag)
    local i = tonumber(tag:sub(2))
    back[i] = not back[i]
    doTweenX(tag, 's' .. i, back[i] and 0 or 1200, 1 + (i % 7) * 0.25, 'sineInOut')
end
ticks = 0
function onTimerCompleted(tag, loops, left) ticks = ticks + 1 end
)";

// The play screen as free play opens it; where the full set-up is not there, only what the song
// needs (receptors, notes, tracks). With `scripted`, the script load above runs on it.
struct CascadeScreen : PlayState {
    void create() override {
        PlayState::create();
        instance = this;
        cpuControlled = true;
        if (!generatedMusic) {
            startingSong = true;
            strumLine = make<FlxSprite>(0, 50);
            generateSong(SONG["song"].toString());
            startCountdown();
        }
        if (scripted) addScriptLoad();
    }
    // The script file lives in a folder of its own for the load only; the game's content stays the
    // source tree's.
    void addScriptLoad() {
        TempFolder folder("bench-script");
        std::ofstream(std::filesystem::path(folder.string()) / "load.lua") << SCRIPT_LOAD;
        const std::string contentRoot = Paths::root;
        Paths::root = folder.string();
        auto script = make<ZardleLua>("load.lua");
        Paths::root = contentRoot;
        luaArray.push_back(script);
    }
    bool scripted = false;
};

// The cascade chart on the river stage with a caption track: the ride and the song's moments run
// after the chart events of every frame.
struct RiverScreen : CascadeScreen {
    void create() override {
        CascadeScreen::create();
        curSong = "The Almighty Yape";
        if (!eecaption) stages::captionPair(*this, "icon-river");
    }
};

template <typename Screen>
void playFrames(benchmark::State& st, const char* stage, bool scripted = false) {
    bench::DemoContent content;
    if (!bench::loadDemoChart(st, "cascade-hard", "cascade")) return;
    if (stage) PlayState::SONG["stage"] = Dynamic(stage);
    HeadlessSession session([scripted] {
        auto screen = make<Screen>();
        screen->scripted = scripted;
        return screen;
    });
    auto* play = session.stateAs<Screen>();
    // Past the count-in and well into the chart, where both sides are busy.
    if (play) session.step(60 * 20);
    bench::timeFrames(st, session);
    if (play) {
        st.counters["notesInPlay"] = play->notes ? double(play->notes->length()) : 0;
        st.counters["songMs"] = Conductor::songPosition;
        st.counters["scriptSprites"] = double(play->modchartSprites.size());
        st.counters["scriptTweens"] = double(play->modchartTweens.size());
        st.counters["scriptTimers"] = double(play->modchartTimers.size());
    }
}

void BM_PlayFrameCascade(benchmark::State& st) {
    playFrames<CascadeScreen>(st, nullptr, st.range(0) != 0);
}

void BM_PlayFrameRiverCaptions(benchmark::State& st) {
    playFrames<RiverScreen>(st, "river");
}

// Turning the cascade chart into its 12,000 note sprites (pieces included) and sorted lists, as the
// set-up does once before the count-in.
void BM_NoteSpritesCascade(benchmark::State& st) {
    bench::DemoContent content;
    if (!bench::loadDemoChart(st, "cascade-hard", "cascade")) return;
    size_t made = 0;
    for (auto _ : st) {
        auto play = make<PlayState>();
        play->buildNoteLists();
        made = play->unspawnNotes.size();
        st.PauseTiming();
        play.reset(); // freeing the sprites is not part of the load
        st.ResumeTiming();
    }
    st.counters["notes"] = double(made);
}

} // namespace

BENCHMARK(BM_NoteSpritesCascade)->Unit(benchmark::kMillisecond);

// A fixed count keeps every run inside the song (3,000 frames are 50 s of a five-minute chart).
// Argument 1 adds the script load (200 tweening script sprites, 50 timers); the difference of the
// two medians is what the scripts cost a frame.
BENCHMARK(BM_PlayFrameCascade)->Arg(0)->Arg(1)->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameRiverCaptions)->Iterations(3000)->Unit(benchmark::kMicrosecond);

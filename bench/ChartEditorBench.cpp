// The chart editor over the demo content: redrawing a section of 512 typed notes and 16 event
// groups (it runs after every edit), rebuilding the grid layer at the deepest zoom, one editor frame
// (update and draw submission, no GL) on the densest section of the stress chart "cascade" paused
// and playing, the waveform of that section at the shallowest and the deepest zoom, and opening the
// editor on a three-minute song with both tracks (decoding included).
#include "content/Paths.h"
#include "editors/ChartingState.h"
#include "play/Note.h"
#include "play/PlayState.h"

#include "core/FlxG.h"
#include "core/FlxState.h"
#include "display/FlxSprite.h"
#include "input/HeadlessInput.h"
#include "platform/TempFolder.h"
#include "sound/AudioBuffer.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "ui/FlxUICheckBox.h"

#include "BenchScene.h"
#include "tools/make-demo-content/OggEncoder.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

Dynamic sectionOf(Dynamic notes) {
    return Dynamic::object({{"lengthInSteps", 16},
                            {"bpm", 120.0},
                            {"changeBPM", false},
                            {"mustHitSection", true},
                            {"gfSection", false},
                            {"sectionNotes", notes},
                            {"typeOfSection", 0},
                            {"altAnim", false}});
}

Dynamic denseChart() {
    Dynamic chart = ChartingState::defaultChart();
    chart["song"] = "Bench";
    chart["bpm"] = 120.0;
    Dynamic notes = Dynamic::array();
    for (int n = 0; n < 512; n++)
        notes.push(
            Dynamic::array({n * 3.90625, n % 8, n % 4 == 0 ? 250.0 : 0.0, n % 3 ? "Alt Animation" : "Hey!"}));
    chart["notes"].push(sectionOf(notes));
    for (int e = 0; e < 16; e++)
        chart["events"].push(
            Dynamic::array({e * 125.0, Dynamic::array({Dynamic::array({"Hey!", "BF", std::to_string(e)})})}));
    return chart;
}

// The index of the section with the most notes; of equally dense ones, the first from the middle of
// the chart on, where the song is under way.
int densestSection(const Dynamic& chart) {
    const size_t count = chart["notes"].size();
    int best = 0;
    size_t most = 0;
    for (size_t k = 0; k < count; ++k) {
        const size_t i = (count / 2 + k) % count;
        const size_t notes = chart["notes"][i]["sectionNotes"].size();
        if (notes > most) {
            most = notes;
            best = int(i);
        }
    }
    return best;
}

// Runs `body` against the editor opened headless on PlayState::SONG at `section`.
template <typename Body>
void withEditor(benchmark::State& st, int section, const std::string& songKey, Body body) {
    bench::PersistentGraphics persist;
    // The section and song of the last visit: the editor opens where it was left.
    ChartingState::curSection = section;
    ChartingState::lastSong = songKey;
    {
        HeadlessSession session([] { return make<ChartingState>(); });
        session.step(1);
        if (auto* editor = session.stateAs<ChartingState>())
            body(session, *editor);
        else
            st.SkipWithError("the editor did not open");
    }
    ChartingState::resetStatics();
    PlayState::SONG = Dynamic();
    st.counters["peakMB"] = bench::statusMiB("VmHWM");
}

void BM_ChartUpdateGridDenseSection(benchmark::State& st) {
    bench::DemoContent content;
    PlayState::SONG = denseChart();
    withEditor(st, 0, "bench", [&](HeadlessSession&, ChartingState& editor) {
        for (auto _ : st) editor.updateGrid();
        st.counters["sprites"] =
            double(editor.curRenderedNotes->length() + editor.curRenderedNoteType->length());
    });
}
BENCHMARK(BM_ChartUpdateGridDenseSection)->Unit(benchmark::kMillisecond);

void BM_ChartReloadGridLayerZoom24(benchmark::State& st) {
    bench::DemoContent content;
    PlayState::SONG = denseChart();
    withEditor(st, 0, "bench", [&](HeadlessSession&, ChartingState& editor) {
        editor.curZoom = int(editor.zoomList.size()) - 1;
        for (auto _ : st) editor.reloadGridLayer();
        st.counters["gridHeight"] = editor.gridBG->height;
    });
}
BENCHMARK(BM_ChartReloadGridLayerZoom24)->Unit(benchmark::kMillisecond);

// One editor frame on the densest section of the stress chart, with the mouse over the grid.
// Argument 1 plays the instrumental through the section (auto-scroll off, back to its start before
// it ends, untimed), so the note pass lights the receptors as the notes are crossed.
void BM_ChartEditorFrameDensest(benchmark::State& st) {
    bench::DemoContent content;
    if (!bench::loadDemoChart(st, "cascade-hard", "cascade")) return;
    const int densest = densestSection(PlayState::SONG);
    const bool playing = st.range(0) != 0;
    withEditor(st, densest, "cascade", [&](HeadlessSession& session, ChartingState& editor) {
        session.step(50); // past the incoming wipe
        editor.disableAutoScrolling->setChecked(true);
        HeadlessInput::mouseMove(200, 300);
        const double start = editor.sectionStartTime(), end = editor.sectionStartTime(1);
        FlxSound* music = FlxG::sound.music.get();
        if (playing && music) music->play();
        bench::CallTimes frames;
        for (auto _ : st) {
            if (playing && music && music->time() > end - 100) {
                st.PauseTiming();
                music->setTime(start);
                st.ResumeTiming();
            }
            frames.time([&] { session.step(1); });
        }
        frames.report(st);
        st.counters["section"] = densest;
        st.counters["notesShown"] = double(editor.curRenderedNotes->length());
    });
}
BENCHMARK(BM_ChartEditorFrameDensest)->Arg(0)->Arg(1)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// The waveform of the densest section of the stress chart drawn from its instrumental; the
// argument is the zoom index (0: 0.5x, 7: 24x, where the sprite is 30,720 px tall).
void BM_ChartUpdateWaveform(benchmark::State& st) {
    bench::DemoContent content;
    if (!bench::loadDemoChart(st, "cascade-hard", "cascade")) return;
    withEditor(st, densestSection(PlayState::SONG), "cascade", [&](HeadlessSession&, ChartingState& editor) {
        if (!editor.audioBuffers[0]) {
            st.SkipWithError("the stress chart's instrumental did not decode");
            return;
        }
        editor.waveformEnabled->setChecked(true);
        editor.waveformUseInstrumental->setChecked(true);
        editor.curZoom = int(st.range(0));
        editor.updateZoom();
        for (auto _ : st) editor.updateWaveform();
        st.counters["spriteHeight"] = double(editor.waveformSprite->height);
    });
}
BENCHMARK(BM_ChartUpdateWaveform)->Arg(0)->Arg(7)->Unit(benchmark::kMillisecond);

// A content root of the demo content with one more song in its mods folder: three minutes of
// stereo instrumental and vocals at 44.1 kHz, and a chart of 90 sections for it.
class ThreeMinuteSong {
public:
    static constexpr const char* KEY = "bench-three-minutes";
    ThreeMinuteSong() : folder("bench-song"), saved(Paths::root) {
        namespace fs = std::filesystem;
        const fs::path root = folder.path();
        for (const char* shared : {"assets", "manifest"})
            fs::create_directory_symlink(fs::path(VELMORA_SOURCE_DIR) / shared, root / shared);
        const fs::path songs = root / "mods" / "songs" / KEY;
        fs::create_directories(songs);
        const int rate = 44100, seconds = 180;
        std::vector<float> samples(size_t(rate) * seconds * 2);
        for (size_t frame = 0; frame < samples.size() / 2; ++frame) {
            const float t = float(frame) / float(rate);
            samples[frame * 2] = 0.4f * std::sin(2 * 3.14159265f * 220 * t);
            samples[frame * 2 + 1] = 0.3f * std::sin(2 * 3.14159265f * 331 * t);
        }
        const std::vector<uint8_t> ogg = OggEncoder::encode(samples, rate, 0.1f, 2);
        for (const char* track : {"Inst.ogg", "Voices.ogg"})
            std::ofstream(songs / track, std::ios::binary)
                .write(reinterpret_cast<const char*>(ogg.data()), std::streamsize(ogg.size()));
        Paths::root = root.string();
    }
    ~ThreeMinuteSong() { Paths::root = saved; }

    static Dynamic chart() {
        Dynamic chart = ChartingState::defaultChart();
        chart["song"] = KEY;
        chart["bpm"] = 120.0;
        chart["notes"] = Dynamic::array();
        for (int s = 0; s < 90; ++s) {
            Dynamic notes = Dynamic::array();
            for (int n = 0; n < 16; ++n) notes.push(Dynamic::array({s * 2000.0 + n * 125.0, (n + s) % 8, 0}));
            chart["notes"].push(sectionOf(notes));
        }
        return chart;
    }

private:
    TempFolder folder;
    std::string saved;
};

// Opening the editor (create and its first frame) on the three-minute song: both tracks decoded
// for the mixer and again as the waveform's sample buffers. Each run starts cold: no sound cached.
void BM_ChartEditorCreateThreeMinuteSong(benchmark::State& st) {
    ThreeMinuteSong song;
    PlayState::SONG = ThreeMinuteSong::chart();
    withEditor(st, 0, ThreeMinuteSong::KEY, [&](HeadlessSession& session, ChartingState& first) {
        st.counters["buffers"] = double(bool(first.audioBuffers[0]) + bool(first.audioBuffers[1]));
        st.counters["songSeconds"] = FlxG::sound.music ? FlxG::sound.music->length() / 1000 : 0;
        bench::CallTimes opens;
        for (auto _ : st) {
            st.PauseTiming();
            FlxG::switchState(make<FlxState>());
            session.step(1);
            Paths::currentTrackedSounds.clear();
            FlxG::sound.cache.clear();
            FlxG::switchState(make<ChartingState>());
            st.ResumeTiming();
            opens.time([&] { session.step(1); });
        }
        opens.report(st);
    });
}
BENCHMARK(BM_ChartEditorCreateThreeMinuteSong)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

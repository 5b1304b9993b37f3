// The chart editor's frame loop over the null audio device (its playhead follows the manual clock):
// playback keys, scrolling, clicks, the keyboard placement mode, leaving, the typing guard, hit
// sounds, the metronome, steps across tempo changes, the waveform and the Charting page's switches.
#include "content/Song.h"
#include "editors/ChartingState.h"
#include "editors/EditorPlayState.h"
#include "editors/MasterEditorMenu.h"
#include "menus/FreeplayState.h"
#include "play/Conductor.h"
#include "play/Note.h"

#include "display/FlxSprite.h"
#include "graphics/BitmapData.h"
#include "graphics/FlxCamera.h"
#include "input/FlxKey.h"
#include "input/FlxMouse.h"
#include "input/HeadlessInput.h"
#include "save/FlxSave.h"
#include "sound/AudioBuffer.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"
#include "ui/FlxUITabMenu.h"

#include "ChartEditorFixture.h"
#include "EditorRoad.h"

#include <gtest/gtest.h>

namespace {

class ChartFrameTest : public ChartEditorFixture {
protected:
    // The demo tutorial with its tracks, auto-scroll as the save store has it.
    std::unique_ptr<Harness> openTutorial(std::vector<std::pair<std::string, Dynamic>> save = {}) {
        Paths::root = DemoPack::root();
        auto h = openEditor(Song::loadFromJson("tutorial", "tutorial"), std::move(save));
        EXPECT_TRUE(FlxG::sound.music && FlxG::sound.music->length() > 0);
        return h;
    }
    // Sounds playing besides the two tracks.
    static int playingSounds(const ChartingState& e) {
        int n = 0;
        for (const auto& s : FlxG::sound.list)
            if (s && s->playing() && s != FlxG::sound.music && s != e.vocals) ++n;
        return n;
    }
};

double musicTime() {
    return FlxG::sound.music ? FlxG::sound.music->time() : -1;
}

} // namespace

TEST_F(ChartFrameTest, SpacePlaysAndPausesAndWSScrollAtTheirSpeeds) {
    auto h = openTutorial();
    ChartingState& e = editor(*h);
    press(*h, FlxKey::SPACE);
    EXPECT_TRUE(FlxG::sound.music->playing());
    h->step(30);
    EXPECT_GT(Conductor::songPosition, 300);
    press(*h, FlxKey::SPACE);
    EXPECT_FALSE(FlxG::sound.music->playing());

    struct Case {
        int modifier;
        double msPerFrame;
    };
    for (const Case& c :
         {Case{-1, 700.0 / 60}, Case{FlxKey::SHIFT, 2800.0 / 60}, Case{FlxKey::CONTROL, 175.0 / 60}}) {
        FlxG::sound.music->setTime(5000);
        if (c.modifier >= 0) HeadlessInput::keyDown(c.modifier);
        HeadlessInput::keyDown(FlxKey::S);
        h->step(1);
        const double before = musicTime();
        h->step(1);
        HeadlessInput::keyUp(FlxKey::S);
        if (c.modifier >= 0) HeadlessInput::keyUp(c.modifier);
        h->step(1);
        EXPECT_NEAR(musicTime() - before, c.msPerFrame, 0.2) << c.modifier;
    }
    // Scrolling before the start leaves the music paused at 0 on the first section.
    FlxG::sound.music->setTime(5);
    HeadlessInput::keyDown(FlxKey::W);
    h->step(3);
    HeadlessInput::keyUp(FlxKey::W);
    h->step(1);
    EXPECT_DOUBLE_EQ(musicTime(), 0);
    EXPECT_EQ(ChartingState::curSection, 0);
    EXPECT_FALSE(FlxG::sound.music->playing());
    (void)e;
}

TEST_F(ChartFrameTest, AutoScrollTurnsSectionsAndTheSwitchStopsIt) {
    auto h = openTutorial({{"chart_noAutoScroll", false}});
    ChartingState& e = editor(*h);
    FlxG::sound.music->setTime(e.sectionStartTime(1) + 10);
    h->step(1);
    EXPECT_EQ(ChartingState::curSection, 1);
    FlxG::sound.music->setTime(e.sectionStartTime() - 500);
    h->step(1);
    EXPECT_EQ(ChartingState::curSection, 0);

    e.disableAutoScrolling->setChecked(true);
    FlxG::sound.music->setTime(e.sectionStartTime(1) + 10);
    h->step(1);
    EXPECT_EQ(ChartingState::curSection, 0);
}

TEST_F(ChartFrameTest, ClicksDeleteSelectRetypeAndPlace) {
    auto h = openEditor(chartOf({sectionOf({}), sectionOf({})}));
    ChartingState& e = editor(*h);
    Dynamic notes = e._song["notes"][0]["sectionNotes"];
    auto clickCell = [&](int column, int row, int modifier = -1) {
        const FlxPoint scroll = FlxG::camera->scroll;
        HeadlessInput::mouseMove(column * 40 + 20 - scroll.x, row * 40 + 20 - scroll.y);
        h->step(1);
        if (modifier >= 0) HeadlessInput::keyDown(modifier);
        HeadlessInput::mouseDown();
        h->step(1);
        HeadlessInput::mouseUp();
        if (modifier >= 0) HeadlessInput::keyUp(modifier);
        h->step(1);
    };
    clickCell(2, 3);
    ASSERT_EQ(notes.size(), 1u) << "an empty cell places";
    EXPECT_EQ(notes[0][1].toInt(), 1);
    EXPECT_DOUBLE_EQ(notes[0][0].toFloat(), 3 * Conductor::stepCrochet);

    e.curSelectedNote = Dynamic();
    clickCell(2, 3, FlxKey::CONTROL);
    EXPECT_EQ(e.curSelectedNote.arrayPtr(), notes[0].arrayPtr()) << "Control selects";
    e.currentType = 3;
    clickCell(2, 3, FlxKey::ALT);
    EXPECT_EQ(notes[0][3].toString(), "Hurt Note") << "Alt selects and gives the current type";
    clickCell(2, 3);
    EXPECT_EQ(notes.size(), 0u) << "a click on a note deletes it";
    clickCell(12, 3);
    EXPECT_EQ(notes.size(), 0u) << "outside the grid nothing happens";
}

TEST_F(ChartFrameTest, KeysChangeSectionsTabsZoomAndSustain) {
    auto h = openEditor(chartOf({sectionOf({Dynamic::array({0, 0, 0})}), sectionOf({}), sectionOf({}),
                                 sectionOf({}), sectionOf({}), sectionOf({})}));
    ChartingState& e = editor(*h);
    HeadlessInput::keyDown(FlxKey::SHIFT);
    press(*h, FlxKey::D);
    HeadlessInput::keyUp(FlxKey::SHIFT);
    EXPECT_EQ(ChartingState::curSection, 4);
    e.changeSection(0);
    press(*h, FlxKey::A);
    EXPECT_EQ(ChartingState::curSection, 6) << "back from the first section goes to the last";
    e.changeSection(0);

    // Tab wraps at index 3: the Song page (4) is reached only by a click.
    struct Tab {
        int from;
        bool shift;
        int to;
    };
    for (const Tab& t :
         {Tab{0, false, 1}, Tab{2, false, 0}, Tab{4, false, 0}, Tab{0, true, 2}, Tab{4, true, 3}}) {
        e.UI_box->setSelectedTab(t.from);
        if (t.shift) HeadlessInput::keyDown(FlxKey::SHIFT);
        press(*h, FlxKey::TAB);
        if (t.shift) HeadlessInput::keyUp(FlxKey::SHIFT);
        EXPECT_EQ(e.UI_box->getSelectedTab(), t.to) << t.from << " " << t.shift;
    }

    press(*h, FlxKey::X);
    EXPECT_EQ(e.zoomTxt->getText(), "Zoom: 2x");
    press(*h, FlxKey::Z);
    EXPECT_EQ(e.zoomTxt->getText(), "Zoom: 1x");

    e.curSelectedNote = e._song["notes"][0]["sectionNotes"][0];
    press(*h, FlxKey::E);
    EXPECT_DOUBLE_EQ(e.curSelectedNote[2].toFloat(), Conductor::stepCrochet);
    press(*h, FlxKey::Q);
    press(*h, FlxKey::Q);
    EXPECT_DOUBLE_EQ(e.curSelectedNote[2].toFloat(), 0);
}

TEST_F(ChartFrameTest, TypingAndAnOpenListBlockTheKeys) {
    auto h = openEditor(chartOf({sectionOf({}), sectionOf({}), sectionOf({})}));
    ChartingState& e = editor(*h);
    e.UI_songTitle->setHasFocus(true);
    press(*h, FlxKey::D);
    EXPECT_EQ(ChartingState::curSection, 0);
    EXPECT_TRUE(FlxG::sound.muteKeys.empty()) << "typing never changes the volume";
    press(*h, FlxKey::ENTER);
    EXPECT_FALSE(e.UI_songTitle->getHasFocus()) << "Enter only takes the focus away";
    EXPECT_TRUE(h->stateAs<ChartingState>());
    h->step(1);
    EXPECT_FALSE(FlxG::sound.muteKeys.empty());
    press(*h, FlxKey::D);
    EXPECT_EQ(ChartingState::curSection, 1);
}

TEST_F(ChartFrameTest, EscapeAutosavesForTheTestPlayBackspaceLeavesWithoutSaving) {
    auto h = openEditor(chartOf({sectionOf({})}));
    press(*h, FlxKey::BACKSPACE);
    EXPECT_FALSE(FlxG::save.data.has("autosave")) << "Backspace never writes the autosave";
    ASSERT_TRUE(reach<MasterEditorMenu>(*h, 120));

    h.reset();
    h = openEditor(chartOf({sectionOf({})}));
    press(*h, FlxKey::ESCAPE);
    EXPECT_TRUE(FlxG::save.data.has("autosave")) << "even with nothing changed";
    EXPECT_TRUE(reach<EditorPlayState>(*h, 200));
}

TEST_F(ChartFrameTest, EnterPlaysTheChartAfterTheAutosave) {
    auto h = openTutorial();
    press(*h, FlxKey::ENTER);
    EXPECT_TRUE(FlxG::save.data.has("autosave"));
    ASSERT_TRUE(reach<PlayState>(*h, 200));
}

TEST_F(ChartFrameTest, VortexKeysPlaceAndRemoveAtTheStrumLine) {
    auto h = openTutorial({{"chart_vortex", true}});
    ChartingState& e = editor(*h);
    ASSERT_TRUE(ChartingState::vortex);
    e._song["notes"][0]["sectionNotes"] = Dynamic::array();
    e.updateGrid();
    Dynamic notes = e._song["notes"][0]["sectionNotes"];
    press(*h, FlxKey::ONE + 5);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0][1].toInt(), 5);
    press(*h, FlxKey::ONE + 5);
    EXPECT_EQ(notes.size(), 0u) << "the same key on the placed note removes it";

    // Down snaps to the next mark of the 4-step snap grid and glides one snap further.
    FlxG::sound.music->setTime(10);
    press(*h, FlxKey::DOWN);
    h->step(12);
    EXPECT_NEAR(musicTime(), e.sectionStartTime() + 8 * Conductor::stepCrochet, 1);
}

TEST_F(ChartFrameTest, HitSoundsOncePerDirectionAndTheMetronomeOnEveryBeat) {
    auto h =
        openTutorial({{"chart_playSoundBf", true}, {"chart_playSoundDad", true}, {"chart_metronome", true}});
    ChartingState& e = editor(*h);
    e._song["notes"][0]["sectionNotes"] =
        Dynamic::array({Dynamic::array({40, 0, 0}), Dynamic::array({40, 4, 0})});
    e.updateGrid();
    // Tutorial is 100 BPM: the metronome stepper starts at the chart's tempo.
    EXPECT_DOUBLE_EQ(e.metronomeStepper->getValue(), e._song["bpm"].toFloat());
    e.metronome->setChecked(false);
    const int before = playingSounds(e);
    press(*h, FlxKey::SPACE);
    h->step(2);
    EXPECT_EQ(playingSounds(e) - before, 1) << "two notes of one direction: one hit sound";
    press(*h, FlxKey::SPACE);

    h->step(30);
    e.metronome->setChecked(true);
    FlxG::sound.music->setTime(0);
    h->step(1);
    const int quiet = playingSounds(e);
    FlxG::sound.music->setTime(600.0 * 2 + 10);
    h->step(1);
    EXPECT_EQ(playingSounds(e) - quiet, 1) << "one tick for each crossing, also while paused";
}

TEST_F(ChartFrameTest, StepsCountFromTheLastTempoChangeStrictlyBefore) {
    auto h = openTutorial();
    ChartingState& e = editor(*h);
    Conductor::changeBPM(120);
    Conductor::bpmChangeMap = {TempoChange{64, 16000, 120}};
    FlxG::sound.music->setTime(16500);
    EXPECT_EQ(e.recalculateSteps(), 68);
    FlxG::sound.music->setTime(16000);
    EXPECT_EQ(e.recalculateSteps(), 128) << "at the change itself the change is not used yet";
}

TEST_F(ChartFrameTest, WaveformOfASquareWaveHasKnownRowWidths) {
    auto h = openEditor(chartOf({sectionOf({}, true, 0)}));
    ChartingState& e = editor(*h);
    auto square = std::make_shared<AudioBuffer>();
    square->sampleRate = 44100;
    square->channels = 2;
    for (int frame = 0; frame < 44100; frame++) {
        const int16_t v = (frame / 50) % 2 ? -16384 : 16384;
        for (int c = 0; c < 2; c++) {
            square->data.push_back(uint8_t(v & 0xFF));
            square->data.push_back(uint8_t((v >> 8) & 0xFF));
        }
    }
    e.audioBuffers[1] = square;
    e.updateWaveform();
    auto pixels = e.waveformSprite->getPixels();
    EXPECT_EQ(pixels->getPixel32(160, 5), 0u) << "no switch on: the sprite stays clear";

    e.waveformEnabled->setChecked(true);
    e.updateWaveform();
    pixels = e.waveformSprite->getPixels();
    ASSERT_EQ(pixels->width, 320);
    // Each row spans both halves of the wave: ±0.25 of full scale, 80 px each side of the middle.
    EXPECT_EQ(pixels->getPixel32(81, 5), 0xFF0000FFu);
    EXPECT_EQ(pixels->getPixel32(238, 5), 0xFF0000FFu);
    EXPECT_EQ(pixels->getPixel32(78, 5), 0u);
    EXPECT_EQ(pixels->getPixel32(242, 5), 0u);

    // A longer buffer than the grid: the drawing stops at its last row, never past the sprite.
    square->data.resize(square->data.size() * 20, 0x40);
    e.curZoom = 2;
    e.updateZoom();
    e.updateWaveform();
    EXPECT_EQ(e.waveformSprite->getPixels()->height, int(e.gridBG->height));
}

TEST_F(ChartFrameTest, AStoreWithoutTheSwitchesGetsThemAllFalse) {
    auto h = openEditor(chartOf({sectionOf({})}), {});
    ChartingState& e = editor(*h);
    for (const char* key : {"chart_waveform", "chart_vortex", "ignoreWarnings", "chart_playSoundBf",
                            "chart_playSoundDad", "chart_metronome", "chart_noAutoScroll"}) {
        ASSERT_TRUE(FlxG::save.data.has(key)) << key;
        EXPECT_FALSE(FlxG::save.data.get(key).toBool()) << key;
    }
    EXPECT_FALSE(e.check_vortex->getChecked());
    // The vortex switch rebuilds the grid layer with the beat lines.
    const int layers = e.gridLayer->length();
    e.check_vortex->setChecked(true);
    e.check_vortex->callback();
    EXPECT_TRUE(ChartingState::vortex);
    EXPECT_EQ(e.gridLayer->length(), layers + 3);
}

// A modder's session by keys and clicks from the program's start: free play opens the editor on the
// tutorial with Shift; the song plays and pauses, S scrolls, D turns to the next section, a click
// places a note and E twice stretches it, the vortex box turns the keyboard placement on, a column
// key places at the strum line and, held with Down, stretches that note to the next snap. Escape
// writes the autosave: it and the chart are the opened chart with exactly those two notes added.
TEST_F(ChartFrameTest, AChartEditByKeysFromTheTitleEndsInTheChartAndTheAutosave) {
    Harness s(Harness::Options{});
    ASSERT_TRUE(EditorRoad::mainMenu(s));
    press(s, FlxKey::DOWN); // "freeplay"
    press(s, FlxKey::ENTER);
    ASSERT_TRUE(reach<FreeplayState>(s, 240));
    s.step(50);
    ASSERT_EQ(s.stateAs<FreeplayState>()->songs[0].songName, "Tutorial");
    HeadlessInput::keyDown(FlxKey::SHIFT);
    press(s, FlxKey::ENTER);
    HeadlessInput::keyUp(FlxKey::SHIFT);
    ASSERT_TRUE(reach<ChartingState>(s, 200));
    s.step(60); // the incoming wipe
    ChartingState& e = *s.stateAs<ChartingState>();
    ASSERT_TRUE(FlxG::sound.music && FlxG::sound.music->length() > 0);
    // The waveform reads both tracks as the mixer decoded them.
    for (const auto& buffer : e.audioBuffers) {
        ASSERT_TRUE(buffer);
        EXPECT_NEAR(double(buffer->frames()) * 1000 / buffer->sampleRate, FlxG::sound.music->length(), 50);
    }
    const Dynamic opened = e._song.clone();
    const double step = Conductor::stepCrochet;

    press(s, FlxKey::SPACE);
    s.step(30);
    press(s, FlxKey::SPACE);
    EXPECT_FALSE(FlxG::sound.music->playing());
    const double played = musicTime();
    EXPECT_GT(played, 400);
    EditorRoad::hold(s, FlxKey::S, 10);
    s.step(1);
    EXPECT_GT(musicTime(), played + 100);
    press(s, FlxKey::D);
    ASSERT_EQ(ChartingState::curSection, 1);
    const double start = e.sectionStartTime();
    EXPECT_DOUBLE_EQ(musicTime(), start);

    // The first free cell from the fifth row on, and a column free at the strum line's two rows.
    Dynamic notes = e._song["notes"][1]["sectionNotes"];
    auto taken = [&](int column, double from, double to) {
        for (size_t i = 0; i < notes.size(); ++i)
            if (notes[i][1].toInt() == column && notes[i][0].toFloat() >= from && notes[i][0].toFloat() < to)
                return true;
        return false;
    };
    int row = 4, column = 0;
    while (taken(column, start + row * step, start + (row + 1) * step))
        if (++column == 8) column = 0, ++row;
    int vortexColumn = 0;
    while (vortexColumn == column || taken(vortexColumn, start - step, start + 2 * step)) ++vortexColumn;
    ASSERT_LT(row, 16);
    ASSERT_LT(vortexColumn, 8);

    const FlxPoint scroll = FlxG::camera->scroll;
    HeadlessInput::mouseMove((column + 1) * 40 + 20 - scroll.x, row * 40 + 20 - scroll.y);
    s.step(1);
    HeadlessInput::mouseDown();
    s.step(1);
    HeadlessInput::mouseUp();
    s.step(1);
    HeadlessInput::mouseMove(1000, 20); // off the grid
    press(s, FlxKey::E);
    press(s, FlxKey::E);

    e.check_vortex->setChecked(true);
    e.check_vortex->callback();
    HeadlessInput::keyDown(FlxKey::ONE + vortexColumn); // places; held on through Down
    s.step(1);
    press(s, FlxKey::DOWN);
    HeadlessInput::keyUp(FlxKey::ONE + vortexColumn);
    s.step(12); // the glide to the next snap
    EXPECT_NEAR(musicTime(), start + 4 * step, 1);

    press(s, FlxKey::ESCAPE);
    ASSERT_TRUE(FlxG::save.data.has("autosave"));
    // Rows of the default note type carry no type name.
    Dynamic expected = opened.clone();
    expected["notes"][1]["sectionNotes"].push(Dynamic::array({start + row * step, column, 2 * step}));
    expected["notes"][1]["sectionNotes"].push(Dynamic::array({start, vortexColumn, 3 * step}));
    EXPECT_TRUE(Dynamic::deepEquals(PlayState::SONG, expected)) << PlayState::SONG["notes"][1].toString();
    const Dynamic saved = Song::parseJSONshit(FlxG::save.data["autosave"].toString());
    EXPECT_TRUE(Dynamic::deepEquals(saved, expected)) << saved["notes"][1].toString();
    EXPECT_TRUE(reach<EditorPlayState>(s, 200));
}

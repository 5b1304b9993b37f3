// A tiny song played with the keyboard, headless: presses arrive as OS key events between frames,
// a hold is kept down through its pieces, one note is let pass and one key is tapped with nothing
// to hit.
#include "app/CustomFadeTransition.h"
#include "content/ClientPrefs.h"
#include "controls/PlayerSettings.h"
#include "play/Conductor.h"
#include "play/PlayState.h"

#include "core/FlxTransitionableState.h"
#include "display/FlxSprite.h"
#include "input/FlxKeyboard.h"
#include "input/HeadlessInput.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "util/Json.h"

#include "../sprites/SpriteContent.h"
#include "BareSong.h"
#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace {

// The bare song screen with the key listeners.
struct KeyboardSongScreen : BareSongScreen {
    void beforeNotes() override {
        keysArray = {{FlxKey::A, FlxKey::LEFT},
                     {FlxKey::S, FlxKey::DOWN},
                     {FlxKey::W, FlxKey::UP},
                     {FlxKey::D, FlxKey::RIGHT}};
        keysPressed = {false, false, false, false};
        keyDownListenerId = FlxG::keys.addKeyDownListener([this](const FlxKeyEvent& e) { onKeyPress(e); });
        keyUpListenerId = FlxG::keys.addKeyUpListener([this](const FlxKeyEvent& e) { onKeyRelease(e); });
    }
};

class InputSong : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        content.noteSkin();
        content.splashSkin();
        ClientPrefs::noteOffset = 0;
        ClientPrefs::ratingOffset = 0;
        ClientPrefs::ghostTapping = false;
        ClientPrefs::controllerMode = false;
        ClientPrefs::sickWindow = 45;
        savedKeys = ClientPrefs::keyBinds;
        ClientPrefs::keyBinds = ClientPrefs::defaultKeyBinds();
        PlayerSettings::reset();
        PlayerSettings::init();
        FlxTransitionableState::skipNextTransIn = true;
        FlxTransitionableState::skipNextTransOut = true;
        // 600 bpm: 100 ms beats, 25 ms steps; the hold at 400 has pieces to 450.
        auto parsed = Json::parse(R"({"song":"Key Tune","bpm":600,"speed":1,"needsVoices":false,
            "validScore":false,"notes":[
            {"mustHitSection":true,"sectionNotes":[[100,0,0],[250,1,0],[400,2,50]]},
            {"mustHitSection":false,"sectionNotes":[[700,0,0]]}]})");
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        PlayState::SONG = parsed.value;
        silentInstrumental("key-tune", 1.2, 2, 44100);
    }
    void TearDown() override {
        PlayState::instance = nullptr;
        PlayerSettings::reset();
        ClientPrefs::keyBinds = savedKeys;
        ClientPrefs::ghostTapping = true;
        FlxTransitionableState::skipNextTransIn = false;
        FlxTransitionableState::skipNextTransOut = false;
        CustomFadeTransition::finishCallback = nullptr;
        SpriteTest::TearDown();
    }
    ClientPrefs::KeyMap savedKeys;
};

} // namespace

TEST_F(InputSong, PressesHoldsAMissedNoteAndAnEmptyTap) {
    Harness h([] { return make<KeyboardSongScreen>(); });
    auto* play = h.stateAs<KeyboardSongScreen>();
    ASSERT_NE(play, nullptr);

    struct Press {
        double at, releaseAt;
        int key;
        bool down = false, up = false;
    };
    std::vector<Press> presses = {
        {100, 120, FlxKey::A}, // on time
        {320, 330, FlxKey::D}, // nothing in its lane while the hold's head waits: a miss press
        {400, 520, FlxKey::W}, // the hold's head, kept down through its pieces
    };
    int sicks = 0, misses = 0, score = 0, played = 0; // the song's end clears the counters
    ASSERT_TRUE(h.stepUntil(
        [&] {
            auto music = FlxG::sound.music;
            if (music && music->playing()) {
                const double t = music->time();
                for (auto& p : presses) {
                    if (!p.down && t >= p.at - 5) {
                        HeadlessInput::keyDown(p.key);
                        p.down = true;
                    } else if (p.down && !p.up && t >= p.releaseAt) {
                        HeadlessInput::keyUp(p.key);
                        p.up = true;
                    }
                }
            }
            if (!play->endingSong) {
                sicks = PlayState::sicks;
                misses = PlayState::songMisses;
                score = play->songScore;
                played = play->totalPlayed;
            }
            return play->endingSong;
        },
        240));
    for (const auto& p : presses) EXPECT_TRUE(p.up);
    // Two sick heads; the note at 250 passed unpressed and the tap at 320 found nothing: two misses,
    // and none of the hold's pieces.
    EXPECT_EQ(sicks, 2);
    EXPECT_EQ(misses, 2);
    EXPECT_EQ(score, 2 * 350 - 2 * 10);
    EXPECT_EQ(played, 4);
    EXPECT_EQ(play->keysPressed, (std::vector<bool>{true, false, true, true}));
}

// A chart whose instrumental is missing: the song clock runs on its own, presses are judged on it,
// and the clock passing the chart's last note ends the song, with the vocals or without them.
TEST_F(InputSong, WithoutAnInstrumentalPressesAreJudgedOnTheClockAndTheSongEnds) {
    for (const bool voices : {false, true}) {
        SCOPED_TRACE(voices ? "with voices" : "without voices");
        // The first song's counters, as ENTER on its coin reward would leave them.
        PlayState::resetJudgementCounters();
        auto parsed = Json::parse(std::string(R"({"song":"Quiet Tune","bpm":600,"speed":1,"needsVoices":)") +
                                  (voices ? "true" : "false") + R"(,"validScore":false,"notes":[
            {"mustHitSection":true,"sectionNotes":[[200,0,0],[450,1,0]]}]})");
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        PlayState::SONG = parsed.value;
        Paths::currentTrackedSounds.clear();
        if (voices) {
            const std::string key =
                Paths::assetFilePath(Paths::getPath("songs/quiet-tune/Voices.ogg", "SOUND"));
            Paths::currentTrackedSounds[key] =
                Sound::fromSamples(std::vector<float>(44100 * 2 * 3, 0.0f), 2, 44100);
        }
        Harness h([] { return make<KeyboardSongScreen>(); });
        auto* play = h.stateAs<KeyboardSongScreen>();
        ASSERT_NE(play, nullptr);

        std::vector<std::pair<double, int>> presses = {{200, FlxKey::A}, {450, FlxKey::S}};
        size_t next = 0;
        int sicks = 0, shits = 0;
        double endedAt = -1;
        ASSERT_TRUE(h.stepUntil(
            [&] {
                if (!play->startingSong && next < presses.size() &&
                    Conductor::songPosition >= presses[next].first - 10) {
                    HeadlessInput::keyDown(presses[next].second);
                    h.at(h.frame() + 1, [key = presses[next].second] { HeadlessInput::keyUp(key); });
                    ++next;
                }
                if (!play->endingSong) {
                    sicks = PlayState::sicks;
                    shits = PlayState::shits;
                } else if (endedAt < 0) {
                    endedAt = Conductor::songPosition;
                }
                return play->endingSong;
            },
            400));
        EXPECT_EQ(next, presses.size());
        EXPECT_EQ(sicks, 2);
        EXPECT_EQ(shits, 0);
        EXPECT_GE(endedAt, 450);
        EXPECT_LE(endedAt, 450 + 1000) << "ends within a second after the last note";
    }
}

// Once the instrumental has ended, the step hook's drift check does not start it again.
TEST_F(InputSong, AFinishedSongStaysFinished) {
    Harness h([] { return make<KeyboardSongScreen>(); });
    auto* play = h.stateAs<KeyboardSongScreen>();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(h.stepUntil([&] { return play->endingSong; }, 400));
    std::weak_ptr<FlxSound> inst = FlxG::sound.music;
    ASSERT_FALSE(inst.expired());
    for (int frame = 0; frame < 60; ++frame) {
        h.step(1);
        if (auto track = inst.lock()) {
            EXPECT_FALSE(track->playing()) << "frame " << frame;
        }
    }
}

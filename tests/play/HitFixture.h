#pragma once
// A play screen with just what hits, misses and key presses touch: the note group, both receptor
// rows, the splash group, the lanes' keys, a music track whose time the test sets, and small
// characters whose animations are plain boxes. Statics and preferences are put back afterwards.

#include "content/ClientPrefs.h"
#include "controls/PlayerSettings.h"
#include "play/Conductor.h"
#include "play/Note.h"
#include "play/NoteSplash.h"
#include "play/PlayState.h"
#include "play/StrumNote.h"
#include "sprites/Character.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "input/FlxKeyboard.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "tween/FlxTween.h"
#include "tween/FlxTweenManager.h"

#include "../sprites/SpriteContent.h"

#include <gtest/gtest.h>

class HitFixture : public ::testing::Test {
protected:
    SpriteContent content;
    Ref<PlayState> play;

    void SetUp() override {
        resetStatics();
        content.noteSkin();
        content.splashSkin();
        std::vector<FixtureFrame> f;
        for (const char* p : {"idle0", "sing0", "miss0", "hey0", "hurt0", "sad0"})
            SpriteContent::append(f, SpriteContent::seq(p, 2, 8, 8));
        content.atlas("chars/box", f);
        std::string anims;
        for (const char* lane : {"LEFT", "DOWN", "UP", "RIGHT"}) {
            for (const char* suffix : {"", "-alt"}) {
                anims += std::string(R"({"anim": "sing)") + lane + suffix +
                         R"(", "name": "sing0", "offsets": [0, 0]},)";
                anims += std::string(R"({"anim": "sing)") + lane + "miss" + suffix +
                         R"(", "name": "miss0", "offsets": [0, 0]},)";
            }
        }
        content.write("assets/characters/box.json",
                      R"({"image": "chars/box", "sing_duration": 4, "animations": [)" + anims +
                          R"({"anim": "idle", "name": "idle0", "offsets": [0, 0]},
                             {"anim": "hey", "name": "hey0", "offsets": [0, 0]},
                             {"anim": "hurt", "name": "hurt0", "offsets": [0, 0]},
                             {"anim": "cheer", "name": "hey0", "offsets": [0, 0]},
                             {"anim": "sad", "name": "sad0", "offsets": [0, 0]}]})");

        savedMusic = FlxG::sound.music;
        FlxG::sound.music = make<FlxSound>();
        // A silent track of its own: the play screen does not follow a track without sound.
        FlxG::sound.music->loadEmbedded(
            Sound::fromSamples(std::vector<float>(44100 * 2 * 4, 0.0f), 2, 44100));
        FlxG::sound.music->play();

        play = make<PlayState>();
        play->notes = make<FlxTypedGroup<Note>>();
        play->strumLineNotes = make<FlxTypedGroup<StrumNote>>();
        play->playerStrums = make<FlxTypedGroup<StrumNote>>();
        play->opponentStrums = make<FlxTypedGroup<StrumNote>>();
        for (int player = 0; player < 2; ++player) {
            for (int lane = 0; lane < 4; ++lane) {
                auto strum = make<StrumNote>(0, 50, lane, player);
                strum->postAddedToGroup();
                (player ? play->playerStrums : play->opponentStrums)->add(strum);
                play->strumLineNotes->add(strum);
            }
        }
        play->add(play->strumLineNotes);
        play->grpNoteSplashes = make<FlxTypedGroup<NoteSplash>>();
        play->vocals = make<FlxSound>();
        play->keysArray = {{FlxKey::A, FlxKey::LEFT},
                           {FlxKey::S, FlxKey::DOWN},
                           {FlxKey::W, FlxKey::UP},
                           {FlxKey::D, FlxKey::RIGHT}};
        play->keysPressed = {false, false, false, false};
        play->generatedMusic = true;
    }

    void TearDown() override {
        FlxTween::globalManager().clear();
        if (play) play->destroy();
        play = nullptr;
        FlxG::sound.music = savedMusic;
        resetStatics();
    }

    // Preferences, judgement counters and the song clock as a fresh program has them; also between
    // the cases of one table.
    static void resetStatics() {
        ClientPrefs::resetToDefaults();
        PlayState::resetStatics();
        Conductor::reset();
        PlayState::instance = nullptr;
        FlxG::keys.reset();
        FlxG::keys.update(0);
        FlxG::keys.update(0);
    }

    // A player note (or opponent note with mustPress false) that is hittable now.
    Ref<Note> addNote(double time, int lane, bool mustPress = true, bool sustain = false,
                      const std::string& type = "") {
        auto note = make<Note>(time, lane, nullptr, sustain);
        note->mustPress = mustPress;
        note->canBeHit = true;
        if (!type.empty()) note->setNoteType(type);
        play->notes->add(note);
        return note;
    }

    Ref<Character> character(bool player = false) {
        auto c = player ? Ref<Character>(make<Boyfriend>(0, 0, "box")) : make<Character>(0, 0, "box");
        c->hasMissAnimations = true;
        return c;
    }

    void setMusicTime(double ms) { FlxG::sound.music->setTime(ms); }

    // Runs the tweens on for `seconds` in small steps.
    static void runTweens(double seconds) {
        for (double t = 0; t < seconds; t += 0.05) FlxTween::globalManager().update(0.05);
    }

    Ref<FlxSound> savedMusic;
};

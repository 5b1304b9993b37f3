#pragma once
// The play screen with only what a song needs (the receptors' line, the notes, the tracks and the
// count-in): the set-up's stage, characters and HUD stay away. And a silent instrumental put where
// a song's track is looked up, so the song clock runs without sound files.
#include "content/Paths.h"
#include "play/PlayState.h"

#include "display/FlxSprite.h"
#include "sound/Sound.h"

#include <string>
#include <utility>
#include <vector>

struct BareSongScreen : PlayState {
    // Played by the bot instead of the keys.
    bool botplay = false;

    void create() override {
        MusicBeatState::create();
        instance = this;
        cpuControlled = botplay;
        startingSong = true;
        strumLine = make<FlxSprite>(0, 50);
        beforeNotes();
        generateSong(SONG["song"].toString());
        startCountdown();
    }
    // What a screen adds before the notes are made.
    virtual void beforeNotes() {}
};

// `seconds` of silence as the instrumental of the song whose folder is `songFolder`.
inline void silentInstrumental(const std::string& songFolder, double seconds, int channels, int rate) {
    std::vector<float> samples(static_cast<size_t>(seconds * rate) * size_t(channels), 0.0f);
    const std::string key =
        Paths::assetFilePath(Paths::getPath("songs/" + songFolder + "/Inst.ogg", "SOUND"));
    Paths::currentTrackedSounds[key] = Sound::fromSamples(std::move(samples), channels, rate);
}

#pragma once
// Plays one chart headless on a manual clock, frame by frame, with recorded key input (or the bot),
// and reports how the song went: the judgement counters, score, misses, health, deaths and whether
// it reached the song-end path. It sets the play screen's statics as free play does and opens the
// play screen directly. Shared by the replay tool and the replay tests.
//
//   ReplayRunner::Options options;
//   options.song = "tutorial";
//   options.botplay = true;
//   ReplayRunner::Result result = ReplayRunner::run(options);
//   std::cout << result.summary();

#include "content/ClientPrefs.h"
#include "play/Conductor.h"
#include "menus/FreeplayState.h"
#include "play/GameOverSubstate.h"
#include "menus/LoadingState.h"
#include "content/Paths.h"
#include "content/WeekData.h"
#include "controls/PlayerSettings.h"
#include "play/PlayState.h"
#include "core/FlxG.h"
#include "core/FlxGame.h"
#include "graphics/BitmapData.h"
#include "graphics/Renderer.h"
#include "input/HeadlessInput.h"
#include "platform/Clock.h"
#include "platform/Window.h"
#include "ReplayScript.h"
#include "save/FlxSave.h"
#include "util/Std.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ReplayRunner {
public:
    struct Screenshot {
        double timeMs = 0; // run clock, as the input script counts it
        std::string path;
    };

    struct Options {
        std::string song;
        int difficulty = 1; // index into the difficulty list: 0 easy, 1 normal, 2 hard
        bool botplay = false;
        // As the story menu starts a week: the week's songs from this one on, each opening (and the
        // last closing) with its cutscene; the run goes on through the closing hand-over.
        bool story = false;
        ReplayScript input;
        std::vector<Screenshot> screenshots;
        // The run stops after this much run time even if the song has not ended.
        double maxSeconds = 600;
        // Called after every frame with its number (tests look at the screen there).
        std::function<void(long long)> afterFrame;
        // When set, one line per frame: frame number, run clock ms at its end, song position ms
        // (for writing input scripts against a chart's note times).
        std::function<void(const std::string&)> timeline;
    };

    struct Result {
        std::string error; // empty when the song could be played
        int sicks = 0, goods = 0, bads = 0, shits = 0;
        int songMisses = 0;
        int songScore = 0;
        int songHits = 0;
        double health = 0;
        double ratingPercent = 0;
        std::string ratingName;
        std::string ratingFC;
        int deaths = 0;      // game-over overlays opened
        int playScreens = 0; // play screens opened (1 + retries and restarts)
        // Frames during which each game-over overlay opened, and each play screen after the first.
        std::vector<long long> deathFrames;
        std::vector<long long> restartFrames;
        bool songEnded = false; // left the play screen through the song end
        long long frames = 0;
        std::vector<std::string> failedScreenshots;

        std::string summary() const {
            if (!error.empty()) return "error: " + error + "\n";
            std::string out;
            auto line = [&](const std::string& name, const std::string& value) {
                out += name + ": " + value + "\n";
            };
            line("sicks", std::to_string(sicks));
            line("goods", std::to_string(goods));
            line("bads", std::to_string(bads));
            line("shits", std::to_string(shits));
            line("misses", std::to_string(songMisses));
            line("score", std::to_string(songScore));
            line("hits", std::to_string(songHits));
            line("health", Std::string(health));
            line("rating", ratingName + (ratingFC.empty() ? "" : " (" + ratingFC + ")") + " " +
                               Std::string(ratingPercent));
            std::string at;
            for (long long f : deathFrames) at += " " + std::to_string(f);
            line("deaths", std::to_string(deaths) + (at.empty() ? "" : " (frames" + at + ")"));
            at.clear();
            for (long long f : restartFrames) at += " " + std::to_string(f);
            if (!at.empty()) line("play screen reopened at frames", at.substr(1));
            line("song ended", songEnded ? "yes" : "no");
            line("frames", std::to_string(frames));
            for (const auto& shot : failedScreenshots) line("screenshot failed", shot);
            return out;
        }
    };

    static Result run(const Options& options) {
        Result result;
        if (!options.input.ok()) {
            result.error = options.input.error;
            return result;
        }
        // As free play does before it opens the play screen.
        result.error = FreeplayState::requestSong(options.song, options.difficulty);
        if (!result.error.empty()) return result;
        if (options.story) {
            result.error = startStory(options.song);
            if (!result.error.empty()) return result;
        }
        Dynamic savedSettings = ClientPrefs::gameplaySettings.clone();
        ClientPrefs::gameplaySettings.set("botplay", options.botplay);
        const int deathsBefore = PlayState::deathCounter;

        // The player's controls, as the title screen sets them up at start-up (pause, accept and the
        // held note keys read them).
        PlayerSettings::init();

        Clock::global().setManual(true);
        HeadlessInput::clearScript();
        FlxG::inputs.reset();
        const bool wantGL = !options.screenshots.empty();
        Window::instance().open(wantGL ? WindowMode::HeadlessGL : WindowMode::HeadlessNoGL, 1280, 720,
                                "replay");
        auto game = std::make_unique<FlxGame>(
            1280, 720,
            [] {
                // Through the loading step, which picks the stage's asset library, as free play does.
                return LoadingState::getNextState(make<PlayState>(), true);
            },
            60, 60, true);

        // The screen's figures are read after every step until the song's end begins (which saves
        // the score and zeroes the counters), so the final values of a song survive it.
        bool leftThroughEnd = false;
        auto snapshot = [&result] {
            auto* play = dynamic_cast<PlayState*>(FlxG::state());
            if (!play || play->endingSong) return;
            result.songScore = play->songScore;
            result.songHits = play->songHits;
            result.health = play->health;
            result.ratingName = play->ratingName;
            result.ratingFC = play->ratingFC;
            result.sicks = PlayState::sicks;
            result.goods = PlayState::goods;
            result.bads = PlayState::bads;
            result.shits = PlayState::shits;
            result.songMisses = PlayState::songMisses;
            result.ratingPercent = PlayState::ratingPercent;
        };
        const int preSwitch = FlxG::signals.preStateSwitch.add([&] {
            auto* play = dynamic_cast<PlayState*>(FlxG::state());
            leftThroughEnd = play && play->endingSong;
        });
        long long frame = 0;
        const int postSwitch = FlxG::signals.postStateSwitch.add([&] {
            if (dynamic_cast<PlayState*>(FlxG::state())) {
                // The next song of a story week follows an end; any other new play screen is a restart.
                if (++result.playScreens > 1 && !leftThroughEnd) result.restartFrames.push_back(frame);
                leftThroughEnd = false;
            } else if (leftThroughEnd) {
                result.songEnded = true;
            }
        });
        game->start();

        size_t nextEvent = 0;
        std::vector<bool> shotTaken(options.screenshots.size(), false);
        const long long maxFrames = static_cast<long long>(options.maxSeconds * 60);
        bool wasDead = false;
        for (frame = 0; frame < maxFrames && !result.songEnded; ++frame) {
            while (nextEvent < options.input.events.size() &&
                   ReplayScript::frameOf(options.input.events[nextEvent].timeMs) <= frame) {
                const ReplayScript::Event& e = options.input.events[nextEvent++];
                if (e.down)
                    HeadlessInput::keyDown(e.keyCode);
                else
                    HeadlessInput::keyUp(e.keyCode);
            }
            Clock::global().advance(ReplayScript::FRAME_MS);
            game->onEnterFrame();
            result.frames = frame + 1;
            snapshot();
            const bool dead = GameOverSubstate::instance != nullptr;
            if (dead && !wasDead) {
                ++result.deaths;
                result.deathFrames.push_back(frame);
            }
            wasDead = dead;
            for (size_t i = 0; i < options.screenshots.size(); ++i) {
                if (shotTaken[i] || ReplayScript::frameOf(options.screenshots[i].timeMs) > frame) continue;
                shotTaken[i] = true;
                Ref<BitmapData> pixels = Renderer::instance().readPixels();
                if (!pixels || !pixels->savePng(options.screenshots[i].path))
                    result.failedScreenshots.push_back(options.screenshots[i].path);
            }
            if (options.timeline && dynamic_cast<PlayState*>(FlxG::state()))
                options.timeline(std::to_string(frame) + " " +
                                 Std::string((frame + 1) * ReplayScript::FRAME_MS) + " " +
                                 Std::string(Conductor::songPosition));
            if (options.afterFrame) options.afterFrame(frame);
        }
        for (size_t i = 0; i < options.screenshots.size(); ++i)
            if (!shotTaken[i]) result.failedScreenshots.push_back(options.screenshots[i].path);

        FlxG::signals.preStateSwitch.remove(preSwitch);
        FlxG::signals.postStateSwitch.remove(postSwitch);
        game.reset();
        FlxG::save.close();
        FlxSave::forgetStores();
        HeadlessInput::clearScript();
        FlxG::inputs.reset();
        Window::instance().close();
        Clock::global().setManual(false);
        ClientPrefs::gameplaySettings = savedSettings;
        PlayState::deathCounter = deathsBefore;
        PlayState::SONG = Dynamic();
        PlayState::isStoryMode = false;
        PlayState::storyPlaylist.clear();
        return result;
    }

    // The story statics for the week that holds the song; an error text when no week does.
    static std::string startStory(const std::string& song) {
        WeekData::reloadWeekFiles(true);
        const std::string wanted = Paths::formatToSongPath(song);
        for (size_t w = 0; w < WeekData::weeksList.size(); ++w) {
            const auto& week = WeekData::weeksLoaded[WeekData::weeksList[w]];
            if (!week || !week->songs.isArray()) continue;
            std::vector<std::string> names;
            for (size_t i = 0; i < week->songs.size(); ++i)
                names.push_back(week->songs[static_cast<int>(i)][0].asString());
            for (size_t i = 0; i < names.size(); ++i) {
                if (Paths::formatToSongPath(names[i]) != wanted) continue;
                PlayState::isStoryMode = true;
                PlayState::seenCutscene = false;
                PlayState::storyWeek = static_cast<int>(w);
                PlayState::storyPlaylist.assign(names.begin() + static_cast<long>(i), names.end());
                WeekData::setDirectoryFromWeek(week.get());
                return "";
            }
        }
        return "no story week holds \"" + song + "\"";
    }
};

#pragma once
// Plays one chart headless on a manual clock, frame by frame, with recorded key input (or the bot),
// and reports how the song went: the judgement counters, score, misses, health, deaths and whether
// it reached the song-end path. It starts the program as a player does (Main, the title screen, the
// save stores) and asks for the song through the title's own road (FreeplayState::playSong), so a
// replay shows what a player sees. Used by the replay tool and the replay tests.
//
//   ReplayRunner::Options options;
//   options.song = "tutorial";
//   options.botplay = true;
//   ReplayRunner::Result result = ReplayRunner::run(options);
//   std::cout << result.summary();

#include "headless/HeadlessSession.h"
#include "headless/ReplayScript.h"

#include <functional>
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
        // The game's own save folder by default, so scores land where the game's do; tests use a
        // fresh one.
        HeadlessSession::DataFolder dataFolder = HeadlessSession::DataFolder::GAME;
        // Runs once the title screen is up and the saved preferences are loaded, before the song is
        // asked for: where a player would change options.
        std::function<void()> onTitle;
        // Called after every frame of the play screen with its number (tests look at the screen).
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
        long long frames = 0;   // counted from the frame the play screen first opened
        std::vector<std::string> failedScreenshots;

        std::string summary() const;
    };

    // Plays the run; afterwards the game's state is as a fresh program has it (GameStatics).
    static Result run(const Options& options);

    // The story statics for the week that holds the song; an error text when no week does.
    static std::string startStory(const std::string& song);

    // Frames the title screen may take to hand over to the play screen (its wipes and the loading
    // step); a song that does not open by then is an error.
    static constexpr int MAX_OPENING_FRAMES = 600;
    // Three frames of 1/60 s make exactly 50 ms: the shortest run of frames that spans whole
    // milliseconds.
    static constexpr int FRAMES_PER_WHOLE_TICKS = 3;
};

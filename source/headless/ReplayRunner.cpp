#include "headless/ReplayRunner.h"

#include "app/GameStatics.h"
#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "content/WeekData.h"
#include "menus/FlashingState.h"
#include "menus/FreeplayState.h"
#include "menus/TitleState.h"
#include "play/Conductor.h"
#include "play/GameOverSubstate.h"
#include "play/PlayState.h"
#include "rewards/CoinsScreen.h"

#include "core/FlxG.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"
#include "util/Std.h"

#include <cstdint>

namespace {

// The screen's figures, read after every frame until the song's end begins (which saves the score
// and zeroes the counters), so the final values of a song survive it.
void snapshot(ReplayRunner::Result& result) {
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
}

// Queues the script's events on the session's frames, counted from the frame the play screen opened.
void schedule(const ReplayScript& input, int openedAt) {
    for (const ReplayScript::Event& e : input.events) {
        HeadlessInput::Event event;
        event.kind = e.down ? HeadlessInput::Event::Kind::KEY_DOWN : HeadlessInput::Event::Kind::KEY_UP;
        event.code = e.keyCode;
        HeadlessInput::schedule(static_cast<std::uint64_t>(openedAt + ReplayScript::frameOf(e.timeMs)),
                                event);
    }
}

void press(int frame, int key) {
    HeadlessInput::Event down;
    down.kind = HeadlessInput::Event::Kind::KEY_DOWN;
    down.code = key;
    HeadlessInput::schedule(static_cast<std::uint64_t>(frame), down);
    HeadlessInput::Event up = down;
    up.kind = HeadlessInput::Event::Kind::KEY_UP;
    HeadlessInput::schedule(static_cast<std::uint64_t>(frame + 1), up);
}

// Steps to the title screen as a returning player finds it. A first start (no saved answer) shows
// the flashing-lights warning first; the runner leaves it with ESCAPE, which changes no preference.
bool reachTitle(HeadlessSession& session) {
    bool answered = false;
    for (int i = 0; i < ReplayRunner::MAX_OPENING_FRAMES; ++i) {
        session.step();
        if (dynamic_cast<TitleState*>(session.state())) return true;
        if (!answered && dynamic_cast<FlashingState*>(session.state())) {
            answered = true;
            press(session.frame() + 1, FlxKey::ESCAPE);
        }
    }
    return false;
}

} // namespace

std::string ReplayRunner::Result::summary() const {
    if (!error.empty()) return "error: " + error + "\n";
    std::string out;
    auto line = [&](const std::string& name, const std::string& value) { out += name + ": " + value + "\n"; };
    line("sicks", std::to_string(sicks));
    line("goods", std::to_string(goods));
    line("bads", std::to_string(bads));
    line("shits", std::to_string(shits));
    line("misses", std::to_string(songMisses));
    line("score", std::to_string(songScore));
    line("hits", std::to_string(songHits));
    line("health", Std::string(health));
    line("rating",
         ratingName + (ratingFC.empty() ? "" : " (" + ratingFC + ")") + " " + Std::string(ratingPercent));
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

ReplayRunner::Result ReplayRunner::run(const Options& options) {
    Result result;
    if (!options.input.ok()) {
        result.error = options.input.error;
        return result;
    }
    HeadlessSession::Options sessionOptions;
    sessionOptions.backend =
        options.screenshots.empty() ? WindowMode::HEADLESS_NO_GL : WindowMode::HEADLESS_GL;
    sessionOptions.dataFolder = options.dataFolder;
    // The program's start-up: a fresh game state, Main, the title screen with the player's saves.
    // Nothing of this run is left for what follows in the same process: declared before the
    // session, so it runs after the session's teardown.
    struct ResetAfterwards {
        ~ResetAfterwards() { GameStatics::reset(); }
    } resetAfterwards;
    HeadlessSession session(sessionOptions);

    if (!reachTitle(session)) {
        result.error = "the title screen did not come up";
        return result;
    }
    // As the player sets the modifier in the options (after the title has loaded the saved ones).
    ClientPrefs::gameplaySettings.set("botplay", options.botplay);
    if (options.onTitle) options.onTitle();
    // Asked for on a frame that starts on a whole 50 ms of the run clock: the frame loop counts in
    // whole milliseconds, so its steps then fall the same way in every run, however long the menus
    // before took.
    while (session.frame() % FRAMES_PER_WHOLE_TICKS != 0) session.step();
    result.error = FreeplayState::playSong(options.song, options.difficulty);
    // The switch waits for the outgoing wipe: the week set up here is the one the play screen reads.
    if (result.error.empty() && options.story) result.error = startStory(options.song);
    if (!result.error.empty()) return result;

    // Frame numbers from here on count from the frame the play screen first opened.
    int openedAt = -1;
    long long frame = 0;
    bool leftThroughEnd = false;
    const int preSwitch = FlxG::signals.preStateSwitch.add([&] {
        auto* play = dynamic_cast<PlayState*>(FlxG::state());
        leftThroughEnd = play && play->endingSong;
    });
    const int postSwitch = FlxG::signals.postStateSwitch.add([&] {
        if (dynamic_cast<PlayState*>(FlxG::state())) {
            if (openedAt < 0) {
                // The first play screen exists now; its first update comes next in this very frame,
                // so the events of frame 0 go in before it.
                openedAt = session.frame();
                schedule(options.input, openedAt);
                HeadlessInput::applyBefore(static_cast<std::uint64_t>(openedAt));
            }
            // The next song of a story week follows an end; any other new play screen is a restart.
            if (++result.playScreens > 1 && !leftThroughEnd) result.restartFrames.push_back(frame);
            leftThroughEnd = false;
        } else if (leftThroughEnd) {
            result.songEnded = true;
        }
    });
    auto disconnect = [&] {
        FlxG::signals.preStateSwitch.remove(preSwitch);
        FlxG::signals.postStateSwitch.remove(postSwitch);
    };

    session.stepUntil([&] { return openedAt >= 0; }, MAX_OPENING_FRAMES);
    if (openedAt < 0) {
        disconnect();
        result.error = "the play screen did not open";
        return result;
    }

    // The coin reward after each song waits for ENTER, which the player gives once it is asked for.
    long long enterDownAt = -1;
    std::vector<bool> shotTaken(options.screenshots.size(), false);
    const long long maxFrames = static_cast<long long>(options.maxSeconds * 60);
    bool wasDead = false;
    // Frame 0 (the opening frame) has run already; each pass looks at the frame just run.
    for (frame = 0; frame < maxFrames; ++frame) {
        if (frame > 0) session.step();
        result.frames = frame + 1;
        snapshot(result);
        const bool dead = GameOverSubstate::instance != nullptr;
        if (dead && !wasDead) {
            ++result.deaths;
            result.deathFrames.push_back(frame);
        }
        wasDead = dead;
        for (size_t i = 0; i < options.screenshots.size(); ++i) {
            if (shotTaken[i] || ReplayScript::frameOf(options.screenshots[i].timeMs) > frame) continue;
            shotTaken[i] = true;
            if (!session.screenshot(options.screenshots[i].path))
                result.failedScreenshots.push_back(options.screenshots[i].path);
        }
        if (options.timeline && dynamic_cast<PlayState*>(FlxG::state()))
            options.timeline(std::to_string(frame) + " " +
                             Std::string((frame + 1) * HeadlessSession::FRAME_MS) + " " +
                             Std::string(Conductor::songPosition));
        if (options.afterFrame) options.afterFrame(frame);
        if (enterDownAt >= 0 && frame > enterDownAt) {
            HeadlessInput::keyUp(FlxKey::ENTER);
            enterDownAt = -1;
        }
        if (auto* play = dynamic_cast<PlayState*>(FlxG::state())) {
            auto* coins = dynamic_cast<CoinsScreen*>(play->subState.get());
            if (coins && coins->okpressnowlol && enterDownAt < 0) {
                HeadlessInput::keyDown(FlxKey::ENTER);
                enterDownAt = frame;
            }
        }
        if (result.songEnded) break;
    }
    for (size_t i = 0; i < options.screenshots.size(); ++i)
        if (!shotTaken[i]) result.failedScreenshots.push_back(options.screenshots[i].path);
    disconnect();
    return result;
}

std::string ReplayRunner::startStory(const std::string& song) {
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

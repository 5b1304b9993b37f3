/*
 * Builds the table of named functions through which a Lua script controls the song, other scripts,
 * cutscenes and preloading. make() passes one map through four helpers, each adding its own group
 * of lambdas. The lambdas look up PlayState::instance when called, and those that need a play
 * screen do nothing without one. Problems are reported as a trace line rather than as a result:
 * apart from getSongPosition and clearUnusedMemory, the callbacks return an empty Dynamic.
 */
#include "scripting/ControlCallbacks.h"

#include "app/CustomFadeTransition.h"
#include "content/CoolUtil.h"
#include "content/Highscore.h"
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "content/Song.h"
#include "dialogue/DialogueBoxBrindle.h"
#include "menus/LoadingState.h"
#include "play/Conductor.h"
#include "play/PauseSubState.h"
#include "play/PlayState.h"
#include "scripting/ZardleLua.h"

#include "core/FlxG.h"
#include "core/FlxTransitionableState.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <algorithm>

namespace {

using A = LuaCallbacks;

// The script file of a path without ".lua": the mods first, then assets/; empty when neither is
// there (a name the checker refuses finds nothing either).
std::string resolveScript(const std::string& path) {
    // The path returned here is compared with `scriptName` to find running scripts, so adding and
    // removing must both resolve their names through this function.
    const std::string file = path + ".lua";
    const std::string modFile = Paths::modFolders(file);
    if (Paths::existsOnDisk(modFile)) return modFile;
    if (Paths::existsOnDisk("assets/" + file)) return "assets/" + file;
    return "";
}

// The chart of a song at a difficulty in PlayState::SONG; why not, when it did not load (the
// current chart stays).
std::string loadChart(const std::string& name, int difficulty) {
    // The result is the reason for a failure and is empty on success. The name is checked before a
    // chart is looked for, and PlayState::SONG is assigned last, once both checks have passed.
    if (!NameChecker::check(Paths::formatToSongPath(name), "song name"))
        return "refused song name \"" + name + "\"";
    Dynamic chart = Song::loadFromJson(Highscore::formatSong(name, difficulty), name);
    if (chart.isNull()) return "no chart for \"" + name + "\" at difficulty " + std::to_string(difficulty);
    PlayState::SONG = chart;
    return "";
}

// Running other scripts, stopping this one, and its debug lines.
void addScriptControl(std::map<std::string, LuaCallback>& f, ZardleLua* self) {
    // The script file of the call's path, told when there is none (nothing then happens).
    auto scriptFile = [self](const LuaArgs& a) {
        // An empty path means either no play screen, which is silent, or no such file, which is
        // traced. A path that is not empty therefore proves the instance exists, and the callers
        // use it without another test.
        const std::string path = PlayState::instance ? resolveScript(A::textArg(a, 0)) : "";
        if (PlayState::instance && path.empty()) self->luaTrace("Script doesn't exist!");
        return path;
    };
    f["addLuaScript"] = [self, scriptFile](const LuaArgs& a) {
        const std::string path = scriptFile(a);
        if (path.empty()) return Dynamic();
        PlayState* play = PlayState::instance;
        // A true second argument skips the search, so the same file can run more than once.
        if (!A::boolArg(a, 1)) {
            for (const auto& script : play->luaArray)
                if (script && script->scriptName == path) {
                    self->luaTrace("The script \"" + path + "\" is already running!");
                    return Dynamic();
                }
        }
        play->addLuaScript(path);
        return Dynamic();
    };
    f["removeLuaScript"] = [scriptFile](const LuaArgs& a) {
        const std::string path = scriptFile(a);
        if (path.empty() || A::boolArg(a, 1)) return Dynamic();
        PlayState* play = PlayState::instance;
        // Dropped, not stopped: the host hears nothing more and closes when its last holder (a
        // call still running in it) lets go.
        auto& list = play->luaArray;
        // Only the first match is dropped. A script that was started twice needs two calls to be
        // removed completely.
        auto found = std::find_if(list.begin(), list.end(), [&](const Ref<ZardleLua>& script) {
            return script && script->scriptName == path;
        });
        if (found != list.end()) list.erase(found);
        return Dynamic();
    };
    f["close"] = [self](const LuaArgs& a) {
        // The flag makes a repeated call do nothing, so a script is not queued twice. The search
        // below compares pointers, not names, because two running copies can share a file. The
        // script is queued instead of erased since this call is still running inside it.
        if (self->gonnaClose) return Dynamic();
        if (A::boolArg(a, 0)) self->luaTrace("Stopping lua script: " + self->scriptName);
        self->gonnaClose = true;
        // A host that has not joined the list yet (its onCreate is running) is queued when it joins.
        if (PlayState* play = PlayState::instance)
            for (const auto& script : play->luaArray)
                if (script.get() == self) {
                    play->closeLuas.push_back(script);
                    break;
                }
        return Dynamic();
    };
    f["debugPrint"] = [self](const LuaArgs& a) {
        std::string line;
        // The arguments are joined without a separator, so "a" and "b" print as "ab".
        for (size_t i = 0; i < LuaCallbacks::MAX_ARGS; ++i) line += A::textArg(a, i);
        self->luaTrace(line, true);
        return Dynamic();
    };
}

// Loading, starting, ending, restarting and leaving the song; its clock and its events.
void addSongControl(std::map<std::string, LuaCallback>& f, ZardleLua* self) {
    f["loadSong"] = [](const LuaArgs& a) {
        PlayState* play = PlayState::instance;
        if (!play) return Dynamic();
        std::string name = A::textArg(a, 0);
        if (name.empty()) name = PlayState::SONG["song"].toString();
        // -1 stands for the current difficulty, as an empty name stands for the current song. A
        // call without arguments thus reloads the chart being played.
        int difficulty = A::intArg(a, 1, -1);
        if (difficulty == -1) difficulty = PlayState::storyDifficulty;
        if (const std::string problem = loadChart(name, difficulty); !problem.empty()) {
            trace("loadSong kept the current song: " + problem);
            return Dynamic();
        }
        // Changed only after the chart has loaded, so a failed call leaves the running song and
        // its difficulty as they were.
        PlayState::storyDifficulty = difficulty;
        play->persistentUpdate = false;
        LoadingState::loadAndSwitchState(::make<PlayState>(), false);
        // Music and vocals are separate sounds, so both are paused and muted to keep the old song
        // from being heard during the switch. Either can be null.
        if (FlxG::sound.music) {
            FlxG::sound.music->pause();
            FlxG::sound.music->setVolume(0);
        }
        if (play->vocals) {
            play->vocals->pause();
            play->vocals->setVolume(0);
        }
        return Dynamic();
    };
    f["startCountdown"] = [](const LuaArgs&) {
        if (PlayState* play = PlayState::instance) play->startCountdown();
        return Dynamic();
    };
    f["endSong"] = [](const LuaArgs&) {
        if (PlayState* play = PlayState::instance) {
            play->KillNotes();
            play->endSong();
        }
        return Dynamic();
    };
    f["restartSong"] = [](const LuaArgs& a) {
        if (PlayState* play = PlayState::instance) {
            play->persistentUpdate = false;
            PauseSubState::restartSong(A::boolArg(a, 0));
        }
        return Dynamic();
    };
    f["exitSong"] = [](const LuaArgs& a) {
        PlayState* play = PlayState::instance;
        if (!play) return Dynamic();
        if (A::boolArg(a, 0)) {
            FlxTransitionableState::skipNextTransIn = true;
            FlxTransitionableState::skipNextTransOut = true;
        }
        PlayState::cancelMusicFadeTween();
        // This reads the flag, not the argument, so it has to follow the block above. A skip that
        // was already requested before this call leaves the camera null as well.
        CustomFadeTransition::nextCamera = FlxTransitionableState::skipNextTransIn ? nullptr : play->camOther;
        PauseSubState::switchToMenu();
        PlayState::changedDifficulty = false;
        PlayState::chartingMode = false;
        play->transitioning = true;
        return Dynamic();
    };
    f["getSongPosition"] = [](const LuaArgs&) { return Dynamic(Conductor::songPosition); };
    f["triggerEvent"] = [](const LuaArgs& a) {
        if (PlayState* play = PlayState::instance)
            play->triggerEventNote(A::textArg(a, 0), A::textArg(a, 1), A::textArg(a, 2));
        return Dynamic();
    };
}

// The dialogue and video cutscenes a script starts.
void addCutscenes(std::map<std::string, LuaCallback>& f, ZardleLua* self) {
    f["startDialogue"] = [self](const LuaArgs& a) {
        PlayState* play = PlayState::instance;
        if (!play) return Dynamic();
        // The song part of the path comes from the loaded chart, so a script names just the file
        // within its own song's data folder.
        const std::string p = "data/" + Paths::formatToSongPath(PlayState::SONG["song"].toString()) + "/" +
                              A::textArg(a, 0) + ".json";
        std::string path = Paths::modFolders(p);
        if (!Paths::existsOnDisk(path)) path = Paths::getPath(p, "TEXT");
        self->luaTrace("Trying to load dialogue: " + path);
        if (!Paths::existsOnDisk(Paths::assetFilePath(path))) {
            self->luaTrace("Dialogue file not found");
            // The script expected a dialogue to lead on from here. Without one, the song is moved
            // along directly: to its end if it is already ending, otherwise to the countdown.
            if (play->endingSong)
                play->endSong();
            else
                play->startCountdown();
            return Dynamic();
        }
        const Dynamic record = DialogueBoxBrindle::parseDialogue(path);
        const Dynamic lines = record["dialogue"];
        // The record must hold a "dialogue" array with at least one entry; an empty array gets the
        // bad format message too.
        if (lines.isArray() && lines.size() > 0) {
            play->startDialogue(record, A::textArg(a, 1));
            self->luaTrace("Successfully loaded dialogue");
        } else {
            self->luaTrace("Your dialogue file is badly formatted!");
        }
        return Dynamic();
    };
    f["startVideo"] = [self](const LuaArgs& a) {
        PlayState* play = PlayState::instance;
        if (!play) return Dynamic();
        const std::string name = A::textArg(a, 0);
        // The name is checked first, and the short-circuit keeps a refused one from being made
        // into a path at all.
        if (NameChecker::check(name, "video name") &&
            Paths::existsOnDisk(Paths::assetFilePath(Paths::video(name))))
            play->startVideo(name);
        else
            self->luaTrace("Video file not found: " + name);
        return Dynamic();
    };
}

// Loading graphics and sounds ahead, and letting go of unused ones.
void addPreloading(std::map<std::string, LuaCallback>& f, ZardleLua* self) {
    f["precacheImage"] = [](const LuaArgs& a) {
        Paths::image(A::textArg(a, 0));
        return Dynamic();
    };
    f["precacheSound"] = [](const LuaArgs& a) {
        CoolUtil::precacheSound(A::textArg(a, 0));
        return Dynamic();
    };
    f["precacheMusic"] = [](const LuaArgs& a) {
        CoolUtil::precacheMusic(A::textArg(a, 0));
        return Dynamic();
    };
    f["clearUnusedMemory"] = [](const LuaArgs&) {
        Paths::clearUnusedMemory();
        return Dynamic(true);
    };
}

} // namespace

// The lambdas keep a raw pointer to `host`, so the map must not be called after the host is gone.
// Entries are written by name, so a name used in two groups would keep the later one.
std::map<std::string, LuaCallback> ControlCallbacks::make(ZardleLua& host) {
    std::map<std::string, LuaCallback> f;
    addScriptControl(f, &host);
    addSongControl(f, &host);
    addCutscenes(f, &host);
    addPreloading(f, &host);
    return f;
}

/*
 * Plays sounds and music for scripts and controls them afterwards. A tagged sound stays in the
 * play screen's map until it ends, is stopped or has its fade cancelled, and scripts on that
 * screen share the tags; a sound played without a tag cannot be reached again from here. For fades
 * and volume an empty tag means the music track, while stopping, pausing, resuming and time need a
 * tagged sound.
 */
#include "scripting/SoundCallbacks.h"

#include "content/Paths.h"
#include "play/PlayState.h"
#include "scripting/ZardleLua.h"

#include "core/FlxG.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/Std.h"

namespace {

using A = LuaCallbacks;

// The tagged sound of the play screen, or null (also for the empty tag).
Ref<FlxSound> tagged(const std::string& tag) {
    PlayState* play = PlayState::instance;
    if (!play || tag.empty()) return nullptr;
    auto it = play->modchartSounds.find(tag);
    return it == play->modchartSounds.end() ? nullptr : it->second;
}

void playTagged(const std::string& given, const std::string& sound, double volume) {
    PlayState* play = PlayState::instance;
    if (!play) return;
    // The sound is stored and reported without dots: "hit.one" becomes "hitone". The other
    // functions look a tag up exactly as given, so scripts have to use the dotless form there.
    const std::string tag = StringTools::replace(given, ".", "");
    // The old sound stops without its completion; its entry is overwritten below.
    if (auto old = tagged(tag)) old->stop();
    // The completion copies the tag and asks for the play screen again, because the screen that
    // started the sound may be gone when it ends.
    auto played = FlxG::sound.play(Paths::sound(sound), volume, false, nullptr, true, [tag] {
        // Whatever sound holds the tag now leaves the map: the sound that ended may be an older one
        // whose tag was given away.
        if (PlayState* screen = PlayState::instance) {
            // The entry goes before the event is sent, so a sound that a script starts under the
            // same tag in onSoundFinished keeps its entry.
            screen->modchartSounds.erase(tag);
            screen->callOnLuas("onSoundFinished", {Dynamic(tag)});
        }
    });
    if (played) play->modchartSounds[tag] = played;
}

// From `first` on come the duration, the start volume and the end volume. The tagged functions
// pass 1 to skip the tag, the music ones 0.
void fadeIn(const Ref<FlxSound>& sound, const LuaArgs& a, size_t first) {
    if (sound)
        sound->fadeIn(A::numberArg(a, first), A::numberArg(a, first + 1), A::numberArg(a, first + 2, 1));
}

void fadeOut(const Ref<FlxSound>& sound, const LuaArgs& a, size_t first) {
    if (sound) sound->fadeOut(A::numberArg(a, first), A::numberArg(a, first + 1));
}

// The music track for the empty tag, else the tagged sound.
Ref<FlxSound> soundOrMusic(const std::string& tag) {
    return tag.empty() ? FlxG::sound.music : tagged(tag);
}

} // namespace

std::map<std::string, LuaCallback> SoundCallbacks::make(ZardleLua& host) {
    ZardleLua* self = &host;
    std::map<std::string, LuaCallback> f;
    f["playMusic"] = [](const LuaArgs& a) {
        FlxG::sound.playMusic(Paths::music(A::textArg(a, 0)), A::numberArg(a, 1, 1), A::boolArg(a, 2));
        return Dynamic();
    };
    f["playSound"] = [](const LuaArgs& a) {
        const std::string tag = A::textArg(a, 2);
        if (tag.empty())
            FlxG::sound.play(Paths::sound(A::textArg(a, 0)), A::numberArg(a, 1, 1));
        else
            playTagged(tag, A::textArg(a, 0), A::numberArg(a, 1, 1));
        return Dynamic();
    };
    f["stopSound"] = [](const LuaArgs& a) {
        const std::string tag = A::textArg(a, 0);
        if (auto sound = tagged(tag)) {
            // Stopping skips the completion, so the entry must be erased here and no
            // onSoundFinished follows. The play screen needs no null check, as tagged() found the
            // sound in it.
            sound->stop();
            PlayState::instance->modchartSounds.erase(tag);
        }
        return Dynamic();
    };
    f["pauseSound"] = [](const LuaArgs& a) {
        if (auto sound = tagged(A::textArg(a, 0))) sound->pause();
        return Dynamic();
    };
    f["resumeSound"] = [](const LuaArgs& a) {
        if (auto sound = tagged(A::textArg(a, 0))) sound->play();
        return Dynamic();
    };
    f["soundFadeIn"] = [](const LuaArgs& a) {
        fadeIn(soundOrMusic(A::textArg(a, 0)), a, 1);
        return Dynamic();
    };
    f["soundFadeOut"] = [](const LuaArgs& a) {
        fadeOut(soundOrMusic(A::textArg(a, 0)), a, 1);
        return Dynamic();
    };
    f["soundFadeCancel"] = [](const LuaArgs& a) {
        const std::string tag = A::textArg(a, 0);
        if (tag.empty()) {
            // The music track has no entry in the map, so only its fade ends.
            if (FlxG::sound.music && FlxG::sound.music->isFading()) FlxG::sound.music->cancelFade();
            return Dynamic();
        }
        // The sound plays on, untagged; its completion still runs when it ends.
        if (auto sound = tagged(tag); sound && sound->isFading()) {
            sound->cancelFade();
            PlayState::instance->modchartSounds.erase(tag);
        }
        return Dynamic();
    };
    f["getSoundVolume"] = [](const LuaArgs& a) {
        auto sound = soundOrMusic(A::textArg(a, 0));
        // A missing sound reads as 0, which a script cannot tell from a silent one.
        return Dynamic(sound ? sound->volume() : 0.0);
    };
    f["setSoundVolume"] = [](const LuaArgs& a) {
        if (auto sound = soundOrMusic(A::textArg(a, 0))) sound->setVolume(A::numberArg(a, 1));
        return Dynamic();
    };
    f["getSoundTime"] = [](const LuaArgs& a) {
        auto sound = tagged(A::textArg(a, 0));
        return Dynamic(sound ? sound->time() : 0.0);
    };
    f["setSoundTime"] = [](const LuaArgs& a) {
        auto sound = tagged(A::textArg(a, 0));
        if (!sound) return Dynamic();
        const bool wasPlaying = sound->playing();
        // The sound is held while its position moves and goes on only if it was playing, so
        // setting the time of a paused sound does not start it.
        sound->pause();
        sound->setTime(A::numberArg(a, 1));
        if (wasPlaying) sound->play();
        return Dynamic();
    };
    f["musicFadeIn"] = [self](const LuaArgs& a) {
        fadeIn(FlxG::sound.music, a, 0);
        self->luaTrace("musicFadeIn is deprecated! Use soundFadeIn instead.", false, true);
        return Dynamic();
    };
    f["musicFadeOut"] = [self](const LuaArgs& a) {
        fadeOut(FlxG::sound.music, a, 0);
        self->luaTrace("musicFadeOut is deprecated! Use soundFadeOut instead.", false, true);
        return Dynamic();
    };
    return f;
}

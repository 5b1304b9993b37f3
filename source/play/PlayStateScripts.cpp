// Script calls, debug lines, and the play screen's note, event and overlay housekeeping.
#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "controls/Controls.h"
#include "controls/PlayerSettings.h"
#include "menus/CreditsRoll.h"
#include "menus/LoadingState.h"
#include "menus/StoryMenuState.h"
#include "online/DiscordClient.h"
#include "play/Conductor.h"
#include "play/Note.h"
#include "play/PlayState.h"
#include "play/StrumNote.h"
#include "scripting/DebugLuaText.h"
#include "scripting/ZardleLua.h"
#include "sprites/Character.h"
#include "sprites/HealthIcon.h"

#include "core/FlxG.h"
#include "core/FlxSubState.h"
#include "core/FlxTypedGroup.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"

#include <algorithm>

namespace {

// Takes the first occurrence of `script` out of `list`.
void eraseFirst(std::vector<Ref<ZardleLua>>& list, const Ref<ZardleLua>& script) {
    auto found = std::find(list.begin(), list.end(), script);
    // A script that is not in the list is no error, but erasing at end() would be undefined, hence
    // the test.
    if (found != list.end()) list.erase(found);
}

// The reflection tables live in a file nothing else calls into; this keeps it linked.
[[maybe_unused]] const bool reflectionLinked = PlayState::reflectionRegistered();

} // namespace

// The last answer other than Function_Continue wins, and no answer cuts the round short: Continue,
// Stop, Continue gives Stop, while Stop followed by 5 gives 5. Without scripts the result is
// Function_Continue.
Dynamic PlayState::callOnLuas(const std::string& event, const std::vector<Dynamic>& args) {
    Dynamic result(ZardleLua::Function_Continue);
    // The count is read once: scripts loaded during the round wait for the next event, and
    // positions that a script's removal pushed past the end are skipped.
    const size_t count = luaArray.size();
    for (size_t i = 0; i < count && i < luaArray.size(); ++i) {
        Ref<ZardleLua> script = luaArray[i]; // held: the call may take it out of the list
        if (!script) continue;
        Dynamic answer = script->call(event, args);
        if (!(answer == Dynamic(ZardleLua::Function_Continue))) result = answer;
    }
    // Closing waits until the round is over, so these scripts still receive the event and the loop
    // above does not lose entries to this step.
    const size_t closing = closeLuas.size();
    for (size_t i = 0; i < closing && i < closeLuas.size(); ++i) {
        Ref<ZardleLua> script = closeLuas[i];
        if (!script) continue;
        // Taken out before stop(), so an event raised while the script shuts down no longer
        // reaches it through luaArray.
        eraseFirst(luaArray, script);
        script->stop();
    }
    return result;
}

void PlayState::setOnLuas(const std::string& name, const Dynamic& value) {
    const size_t count = luaArray.size();
    for (size_t i = 0; i < count && i < luaArray.size(); ++i) {
        Ref<ZardleLua> script = luaArray[i];
        if (script) script->set(name, value);
    }
}

// Meant for the result of callOnLuas. Since the last answer wins there, a Stop followed by a
// different answer other than Continue is not seen here.
bool PlayState::isFunctionStop(const Dynamic& result) {
    return result == Dynamic(ZardleLua::Function_Stop);
}

void PlayState::addTextToDebug(const std::string& text) {
    if (!luaDebugGroup) return;
    auto& group = *luaDebugGroup;
    // Runs before the insert, so the new line is not shifted along with the old ones.
    group.forEachAlive([](const Ref<DebugLuaText>& line) { line->y += 20; });
    // New lines enter at index 0, so index 34 holds the oldest. With 34 lines nothing is dropped
    // and the insert makes 35; with 35 the last one goes and the insert restores 35.
    if (group.length() > 34) {
        // The oldest kept line goes for good, its slot with it, so the list stays at 35 lines.
        if (Ref<DebugLuaText> oldest = group.members[34]) {
            oldest->destroy();
            group.remove(oldest, true);
        } else {
            // An empty slot has no object to hand to remove(), so the slot itself is erased.
            group.members.erase(group.members.begin() + 34);
        }
    }
    group.insert(0, make<DebugLuaText>(text, luaDebugGroup));
}

void PlayState::removeLua(const Ref<ZardleLua>& script) {
    if (preventLuaRemove) return;
    eraseFirst(luaArray, script);
}

bool PlayState::getControl(const std::string& key) {
    auto& player = PlayerSettings::player1;
    if (!player || !player->controls) return false;
    // An empty answer from checkProperty counts as false.
    return player->controls->checkProperty(key).value_or(false);
}

void PlayState::startNextDialogue() {
    // Raised before the call, so from 0 the scripts receive 1. skipDialogue passes the count
    // unchanged.
    ++dialogueCount;
    callOnLuas("onNextDialogue", {Dynamic(dialogueCount)});
}

void PlayState::skipDialogue() {
    callOnLuas("onSkipDialogue", {Dynamic(dialogueCount)});
}

void PlayState::startAndEnd() {
    if (endingSong)
        endSong();
    else
        startCountdown();
}

void PlayState::endReturn() {
    songMisses = 0;
    resetJudgementCounters();
    endingintro = false;
    ratingPercent = 0;
    textcontinue = false;
    // The credits roll after "shifty-sticker", the story menu otherwise.
    const bool toCredits = Paths::formatToSongPath(SONG["song"].toString()) == "shifty-sticker";
    trace(toCredits ? "Song over: to the credits roll" : "Song over: to the story menu");
    if (toCredits)
        LoadingState::loadAndSwitchState(make<CreditsRoll>(), false);
    else
        LoadingState::loadAndSwitchState(make<StoryMenuState>(), false);
}

void PlayState::openSubState(Ref<FlxSubState> subState) {
    // The caller has to set paused first; otherwise the substate opens over a running song.
    // Anything newly frozen here has to be woken in closeSubState too, or it stays inactive.
    if (paused) {
        if (FlxG::sound.music) {
            FlxG::sound.music->pause();
            if (vocals) vocals->pause();
        }
        // The list holds addresses, so the refs themselves are not copied. Finished timers are
        // left alone.
        for (auto* timer : {&startTimer, &finishTimer})
            if (*timer && !(*timer)->finished) (*timer)->active = false;
        for (auto* tween : {&songSpeedTween, &clonkettLightsBlackTween, &phillyCityLightsEventTween})
            if (*tween) (*tween)->active = false;
        if (carTimer) carTimer->active = false;
        setCharacterTweensActive(false);
        for (auto& [tag, tween] : modchartTweens)
            if (tween) tween->active = false;
        for (auto& [tag, timer] : modchartTimers)
            if (timer) timer->active = false;
    }
    MusicBeatState::openSubState(std::move(subState));
}

void PlayState::setCharacterTweensActive(bool active) {
    // The cast gives the braced list one common element type, without which it could not be
    // deduced.
    for (Character* character : {static_cast<Character*>(boyfriend.get()), gf.get(), dad.get()})
        if (character && character->colorTween) character->colorTween->active = active;
}

void PlayState::closeSubState() {
    if (paused) {
        if (FlxG::sound.music && !startingSong) resyncVocals();
        for (auto* timer : {&startTimer, &finishTimer})
            if (*timer && !(*timer)->finished) (*timer)->active = true;
        for (auto* tween : {&songSpeedTween, &clonkettLightsBlackTween, &phillyCityLightsEventTween})
            if (*tween) (*tween)->active = true;
        if (carTimer) carTimer->active = true;
        setCharacterTweensActive(true);
        for (auto& [tag, tween] : modchartTweens)
            if (tween) tween->active = true;
        for (auto& [tag, timer] : modchartTimers)
            if (timer) timer->active = true;
        // Cleared before onResume, so scripts that read paused in that callback see false.
        paused = false;
        callOnLuas("onResume");
        const std::string state = SONG["song"].toString() + " (" + storyDifficultyText + ")";
        const std::string icon = iconP2 ? iconP2->getCharacter() : "";
        // Once the start timer has finished, the status carries the time left: length 120000,
        // position 30000 and offset 0 give 90000. With no timer, or one still running, no time is
        // sent.
        if (startTimer && startTimer->finished)
            DiscordClient::changePresence(detailsText, state, icon, true,
                                          songLength - Conductor::songPosition - ClientPrefs::noteOffset);
        else
            DiscordClient::changePresence(detailsText, state, icon);
    }
    MusicBeatState::closeSubState();
}

void PlayState::onFocus() {
    // After death or during a pause the status stays as it is; the base handler runs either way.
    if (health > 0 && !paused) {
        const std::string state = SONG["song"].toString() + " (" + storyDifficultyText + ")";
        const std::string icon = iconP2 ? iconP2->getCharacter() : "";
        if (Conductor::songPosition > 0)
            DiscordClient::changePresence(detailsText, state, icon, true,
                                          songLength - Conductor::songPosition - ClientPrefs::noteOffset);
        else
            DiscordClient::changePresence(detailsText, state, icon);
    }
    MusicBeatState::onFocus();
}

void PlayState::onFocusLost() {
    if (health > 0 && !paused) {
        const std::string state = SONG["song"].toString() + " (" + storyDifficultyText + ")";
        DiscordClient::changePresence(detailsPausedText, state, iconP2 ? iconP2->getCharacter() : "");
    }
    MusicBeatState::onFocusLost();
}

void PlayState::checkEventNote() {
    // Needs ascending strumTime, as the loop stops at the first event still ahead. At position
    // 1000, events at 500 and 1000 both fire in this call, and one at 1500 waits.
    while (!eventNotes.empty()) {
        if (eventNotes.front().strumTime > Conductor::songPosition) break;
        // Copied: the event may change the list.
        const EventNote due = eventNotes.front();
        triggerEventNote(due.event, due.value1, due.value2);
        // The handler may have emptied the list, as KillNotes does, and erasing from an empty
        // vector is undefined.
        if (!eventNotes.empty()) eventNotes.erase(eventNotes.begin());
    }
}

void PlayState::KillNotes() {
    if (notes) {
        // The loop takes index 0 each time and ends because each pass shortens the list: remove()
        // with true closes the slot, and an empty slot is erased directly.
        while (notes->length() > 0) {
            Ref<Note> note = notes->members[0];
            if (note) {
                note->active = false;
                note->visible = false;
                note->kill();
                notes->remove(note, true);
                // Comes after the group has let go of the note; the local ref keeps it alive until
                // here.
                note->destroy();
            } else {
                notes->members.erase(notes->members.begin());
            }
        }
    }
    unspawnNotes.clear();
    eventNotes.clear();
}

void PlayState::StrumPlayAnim(bool isOpponent, int id, double time) {
    const auto& group = isOpponent ? strumLineNotes : playerStrums;
    // The id counts within the chosen group; one outside it is ignored.
    if (!group || id < 0 || id >= group->length()) return;
    Ref<StrumNote> strum = group->members[id];
    if (!strum) return;
    strum->playAnim("confirm", true);
    strum->resetAnim = time;
}

void PlayState::cancelMusicFadeTween() {
    // Without music there is no fade to cancel.
    auto& music = FlxG::sound.music;
    if (!music) return;
    // Cancelling needs the pointer that the next line drops.
    if (music->fadeTween) music->fadeTween->cancel();
    music->fadeTween = nullptr;
}

int PlayState::sortByShit(const Ref<Note>& a, const Ref<Note>& b) {
    // Empty refs sort to the end and two of them compare equal, so the lines below never
    // dereference null.
    if (!a || !b) return a ? -1 : (b ? 1 : 0);
    if (a->strumTime < b->strumTime) return -1;
    if (a->strumTime > b->strumTime) return 1;
    return 0;
}

// Earliest first, the order checkEventNote depends on; equal times give 0.
int PlayState::sortByTime(const EventNote& a, const EventNote& b) {
    if (a.strumTime < b.strumTime) return -1;
    if (a.strumTime > b.strumTime) return 1;
    return 0;
}

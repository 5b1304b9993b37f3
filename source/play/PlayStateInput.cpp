// The player's keys: presses judged when they happen, held keys every frame.
#include "content/ClientPrefs.h"
#include "controls/Controls.h"
#include "controls/PlayerSettings.h"
#include "play/Conductor.h"
#include "play/Note.h"
#include "play/PlayState.h"
#include "play/StrumNote.h"
#include "sprites/Character.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/Std.h"

#include <cmath>
#include <optional>

namespace {

// Earlier first; notes less than 1 ms apart compare equal. That order is not a strict weak order,
// so a plain insertion sort is used: it is stable and safe with any comparison, and a press sees
// only a handful of candidates.
void sortByPressOrder(std::vector<Ref<Note>>& list) {
    for (size_t i = 1; i < list.size(); ++i) {
        Ref<Note> item = list[i];
        size_t j = i;
        while (j > 0 && int(item->strumTime - list[j - 1]->strumTime) < 0) {
            list[j] = list[j - 1];
            --j;
        }
        list[j] = item;
    }
}

bool isPressCandidate(const Note& note) {
    return note.canBeHit && note.mustPress && !note.tooLate && !note.wasGoodHit && !note.isSustainNote;
}

} // namespace

int PlayState::getKeyFromEvent(int key) const {
    if (key == FlxKey::NONE) return -1;
    for (size_t lane = 0; lane < keysArray.size(); ++lane) {
        for (int code : keysArray[lane])
            if (code == key) return int(lane);
    }
    return -1;
}

void PlayState::onKeyPress(const FlxKeyEvent& event) {
    // A listener left on a screen that is gone finds nothing to do.
    if (destroyed) return;
    const int key = getKeyFromEvent(event.keyCode);
    if (cpuControlled || paused || key < 0) return;
    // An OS auto-repeat of a held key is not a new press, even one that arrives within the step of
    // the press (the key still reads just pressed then). Controller mode feeds synthetic presses that
    // the keyboard never saw.
    if (!ClientPrefs::controllerMode && (event.repeat || !FlxG::keys.justPressed(event.keyCode))) return;

    if (!(boyfriend && boyfriend->stunned) && generatedMusic && !endingSong) {
        // Judge against the audio as it is now, not the clock of the last frame; a song without an
        // instrumental is judged on its own clock.
        const double lastTime = Conductor::songPosition;
        if (hasInstrumental()) Conductor::songPosition = FlxG::sound.music->time();

        bool canMiss = !ClientPrefs::ghostTapping;
        std::vector<Ref<Note>> sortedNotesList;
        if (notes) {
            notes->forEachAlive([&](const Ref<Note>& daNote) {
                if (!isPressCandidate(*daNote)) return;
                if (daNote->noteData == key) sortedNotesList.push_back(daNote);
                canMiss = true;
            });
        }
        sortByPressOrder(sortedNotesList);

        if (!sortedNotesList.empty()) {
            std::vector<Ref<Note>> pressNotes;
            bool notesStopped = false;
            for (const auto& epicNote : sortedNotesList) {
                for (const auto& doubleNote : pressNotes) {
                    if (std::abs(doubleNote->strumTime - epicNote->strumTime) < 1)
                        removeNote(doubleNote);
                    else
                        notesStopped = true;
                }
                if (!notesStopped && !laneBlocked(key)) {
                    goodNoteHit(epicNote);
                    pressNotes.push_back(epicNote);
                }
            }
        } else if (canMiss) {
            noteMissPress(key);
            callOnLuas("noteMissPress", {Dynamic(key)});
        }

        if (keysPressed.size() <= size_t(key)) keysPressed.resize(size_t(key) + 1, false);
        keysPressed[size_t(key)] = true;
        Conductor::songPosition = lastTime;
    }

    if (playerStrums && key < playerStrums->length()) {
        if (auto spr = playerStrums->members[size_t(key)]; spr && spr->animation.name() != "confirm") {
            spr->playAnim("pressed");
            spr->resetAnim = 0;
        }
    }
    callOnLuas("onKeyPress", {Dynamic(key)});
}

void PlayState::onKeyRelease(const FlxKeyEvent& event) {
    if (destroyed) return;
    const int key = getKeyFromEvent(event.keyCode);
    if (cpuControlled || paused || key < 0) return;
    if (playerStrums && key < playerStrums->length()) {
        if (auto spr = playerStrums->members[size_t(key)]) {
            spr->playAnim("static");
            spr->resetAnim = 0;
        }
    }
    callOnLuas("onKeyRelease", {Dynamic(key)});
}

void PlayState::keyShit() {
    Controls* controls = PlayerSettings::player1 ? PlayerSettings::player1->controls.get() : nullptr;
    if (!controls || destroyed) return;
    const bool holdArray[4] = {controls->NOTE_LEFT(), controls->NOTE_DOWN(), controls->NOTE_UP(),
                               controls->NOTE_RIGHT()};

    // A synthetic event of a lane: its first bound key, as a keyboard press of it would carry.
    auto laneEvent = [this](int lane, FlxKeyEvent::Type type) -> std::optional<FlxKeyEvent> {
        if (size_t(lane) >= keysArray.size() || keysArray[size_t(lane)].empty()) return std::nullopt;
        FlxKeyEvent event;
        event.type = type;
        event.keyCode = keysArray[size_t(lane)][0];
        return event;
    };

    if (ClientPrefs::controllerMode) {
        const bool pressArray[4] = {controls->NOTE_LEFT_P(), controls->NOTE_DOWN_P(), controls->NOTE_UP_P(),
                                    controls->NOTE_RIGHT_P()};
        for (int i = 0; i < 4; ++i) {
            if (!pressArray[i]) continue;
            if (auto event = laneEvent(i, FlxKeyEvent::Type::KEY_DOWN)) onKeyPress(*event);
        }
    }

    if (!(boyfriend && boyfriend->stunned) && generatedMusic) {
        if (notes) {
            notes->forEachAlive([&](const Ref<Note>& daNote) {
                const int lane = daNote->noteData;
                if (lane < 0 || lane > 3) return;
                if (daNote->isSustainNote && holdArray[lane] && daNote->canBeHit && daNote->mustPress &&
                    !daNote->tooLate && !daNote->wasGoodHit && !laneBlocked(lane))
                    goodNoteHit(daNote);
            });
        }
        const bool anyHeld = holdArray[0] || holdArray[1] || holdArray[2] || holdArray[3];
        if ((!anyHeld || endingSong) && boyfriend) {
            const std::string anim = boyfriend->animation.name();
            if (boyfriend->holdTimer > Conductor::stepCrochet * 0.001 * boyfriend->singDuration &&
                StringTools::startsWith(anim, "sing") && !StringTools::endsWith(anim, "miss"))
                boyfriend->dance();
        }
    }

    if (ClientPrefs::controllerMode) {
        const bool releaseArray[4] = {controls->NOTE_LEFT_R(), controls->NOTE_DOWN_R(), controls->NOTE_UP_R(),
                                      controls->NOTE_RIGHT_R()};
        for (int i = 0; i < 4; ++i) {
            if (!releaseArray[i]) continue;
            if (auto event = laneEvent(i, FlxKeyEvent::Type::KEY_UP)) onKeyRelease(*event);
        }
    }
}

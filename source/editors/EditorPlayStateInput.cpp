// The player's side of the test play: the lane keys, the choice of the note a press hits, held
// sustain pieces, hurt notes, misses, the judgement pop-up with its combo digits and the splashes.
#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "controls/Controls.h"
#include "editors/EditorPlayState.h"
#include "play/Conductor.h"
#include "play/Note.h"
#include "play/NoteSplash.h"
#include "play/PlayState.h"
#include "play/PopUpScore.h"
#include "play/StrumNote.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"
#include "input/FlxKeyEvent.h"
#include "input/FlxKeyboard.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTween.h"
#include "util/FlxRandom.h"
#include "util/Std.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Gives 0 for an entry the offset list does not hold, so a short list is never read past its end.
// popUpScore uses entries 0 and 1 for the rating, 2 and 3 for the digits.
int offsetAt(size_t i) {
    return i < ClientPrefs::comboOffset.size() ? ClientPrefs::comboOffset[i] : 0;
}

// Fades a pop-up out after `delay` seconds and then frees it from wherever it was put.
void fadeAway(const Ref<FlxSprite>& sprite, double delay,
              std::function<void(const Ref<FlxSprite>&)> takeOut) {
    TweenOptions options;
    options.startDelay = delay;
    // The sprite is held weakly: if it is gone before the fade ends, the callback does nothing.
    // takeOut runs before destroy so that no group is left holding a destroyed sprite.
    std::weak_ptr<FlxSprite> weak = sprite;
    options.onComplete = [weak, takeOut](FlxTween&) {
        if (auto shown = weak.lock()) {
            takeOut(shown);
            shown->destroy();
        }
    };
    FlxTween::tween(sprite, {{"alpha", 0}}, 0.2, options);
}

} // namespace

// The limits are tried from the widest down and are strict, so a value right on a limit gets the
// better rating. With a safe zone of 160 ms they are 40, 80 and 120: an error of 40 is "sick", 41
// is "good" and 130 is "shit". The error must not be negative; popUpScore passes an absolute
// value.
std::string EditorPlayState::judgement(double error) {
    const double zone = Conductor::safeZoneOffset;
    if (error > zone * 0.75) return "shit";
    if (error > zone * 0.5) return "bad";
    if (error > zone * 0.25) return "good";
    return "sick";
}

// Returns the lane a key is bound to, or -1 for none. A key bound to two lanes counts for the
// lower one.
int EditorPlayState::getKeyFromEvent(int keyCode) const {
    if (keyCode == -1) return -1;
    for (size_t lane = 0; lane < keysArray.size(); ++lane)
        if (std::find(keysArray[lane].begin(), keysArray[lane].end(), keyCode) != keysArray[lane].end())
            return int(lane);
    return -1;
}

void EditorPlayState::onKeyPress(const FlxKeyEvent& event) {
    const int lane = getKeyFromEvent(event.keyCode);
    if (lane < 0) return;
    // Outside controller mode the key must have gone down this frame, so further key-down events
    // for a held key are dropped. In controller mode the events come from keyShit, and the
    // keyboard need not have the key down.
    if (!ClientPrefs::controllerMode && !FlxG::keys.justPressed(event.keyCode)) return;

    if (generatedMusic) {
        // The press is judged against the audio, and the clock put back after.
        const double saved = Conductor::songPosition;
        if (FlxG::sound.music && FlxG::sound.music->hasSound())
            Conductor::songPosition = FlxG::sound.music->time();

        std::vector<Ref<Note>> candidates;
        notes->forEachAlive([&](const Ref<Note>& note) {
            if (note->canBeHit && note->mustPress && !note->tooLate && !note->wasGoodHit &&
                note->noteData == lane && !note->isSustainNote)
                candidates.push_back(note);
        });
        std::stable_sort(candidates.begin(), candidates.end(), [](const Ref<Note>& a, const Ref<Note>& b) {
            return int(a->strumTime - b->strumTime) < 0;
        });
        if (!candidates.empty()) {
            std::vector<double> hitTimes;
            for (const Ref<Note>& note : candidates) {
                // all_of is true on an empty list, so the first note is hit; later ones only while
                // they lie within 1 ms of those already hit. Notes at 1000, 1000.5 and 1150 give
                // two hits, and the third waits for another press.
                const bool stacked = std::all_of(hitTimes.begin(), hitTimes.end(),
                                                 [&](double t) { return std::abs(note->strumTime - t) < 1; });
                if (!stacked) break;
                hitTimes.push_back(note->strumTime);
                goodNoteHit(note);
            }
        } else if (!ClientPrefs::ghostTapping) {
            noteMiss();
        }
        Conductor::songPosition = saved;
    }

    if (lane < playerStrums->length()) {
        const Ref<StrumNote>& receptor = playerStrums->members[size_t(lane)];
        // A hit just above may have put the receptor on "confirm", which the plain press look must
        // not replace.
        if (receptor && receptor->animation.name() != "confirm") {
            receptor->playAnim("pressed");
            receptor->resetAnim = 0;
        }
    }
}

void EditorPlayState::onKeyRelease(const FlxKeyEvent& event) {
    const int lane = getKeyFromEvent(event.keyCode);
    if (lane < 0 || lane >= playerStrums->length()) return;
    if (const Ref<StrumNote>& receptor = playerStrums->members[size_t(lane)]) {
        receptor->playAnim("static");
        receptor->resetAnim = 0;
    }
}

void EditorPlayState::keyShit() {
    Controls* input = controls();
    if (!input) return;
    auto laneEvent = [this](int lane, FlxKeyEvent::Type type) {
        FlxKeyEvent event;
        event.type = type;
        // The lane's first bound key stands for the button, so that getKeyFromEvent can map it
        // back to a lane. A lane without keys gives -1, which is rejected there.
        event.keyCode = keysArray[size_t(lane)].empty() ? -1 : keysArray[size_t(lane)][0];
        event.charCode = std::uint32_t(-1);
        return event;
    };
    const bool held[4] = {input->NOTE_LEFT(), input->NOTE_DOWN(), input->NOTE_UP(), input->NOTE_RIGHT()};
    if (ClientPrefs::controllerMode) {
        const bool pressed[4] = {input->NOTE_LEFT_P(), input->NOTE_DOWN_P(), input->NOTE_UP_P(),
                                 input->NOTE_RIGHT_P()};
        for (int i = 0; i < 4; ++i)
            if (pressed[i]) onKeyPress(laneEvent(i, FlxKeyEvent::Type::KEY_DOWN));
    }
    if (generatedMusic) {
        // Sustain pieces are hit by holding; their pressing is never judged.
        notes->forEachAlive([&](const Ref<Note>& note) {
            // noteData is checked against 0 to 3 before it indexes held. wasGoodHit keeps a held
            // key from hitting the same piece again on the next frame, since goodNoteHit leaves
            // sustain pieces in the group.
            if (note->isSustainNote && note->noteData >= 0 && note->noteData < 4 && held[note->noteData] &&
                note->canBeHit && note->mustPress && !note->tooLate && !note->wasGoodHit)
                goodNoteHit(note);
        });
    }
    if (ClientPrefs::controllerMode) {
        const bool released[4] = {input->NOTE_LEFT_R(), input->NOTE_DOWN_R(), input->NOTE_UP_R(),
                                  input->NOTE_RIGHT_R()};
        for (int i = 0; i < 4; ++i)
            if (released[i]) onKeyRelease(laneEvent(i, FlxKeyEvent::Type::KEY_UP));
    }
}

void EditorPlayState::goodNoteHit(const Ref<Note>& note) {
    if (note->wasGoodHit) return;
    if (note->noteType() == "Hurt Note") {
        noteMiss();
        // noteMiss has just counted a miss. Taking it back leaves the count as it was, while the
        // combo stays at 0 and the vocals stay muted.
        --songMisses;
        if (!note->isSustainNote && !note->noteSplashDisabled) spawnNoteSplashOnNote(note);
        note->wasGoodHit = true;
        vocals->setVolume(0);
        if (!note->isSustainNote) {
            note->kill();
            notes->remove(note, true);
            note->destroy();
        }
        return;
    }
    if (!note->isSustainNote) {
        popUpScore(note);
        combo = std::min(combo + 1, 9999);
        ++songHits;
    }
    const int id = std::abs(note->noteData);
    playerStrums->forEach([id](const Ref<StrumNote>& receptor) {
        if (receptor->ID == id) receptor->playAnim("confirm", true);
    });
    note->wasGoodHit = true;
    vocals->setVolume(1);
    if (!note->isSustainNote) {
        // Removal may drop the group's reference, so the caller must hold one of its own through
        // this call, as onKeyPress does with its candidates. destroy comes last, once the group no
        // longer has the note.
        note->kill();
        notes->remove(note, true);
        note->destroy();
    }
}

void EditorPlayState::noteMiss() {
    ++songMisses;
    combo = 0;
    FlxG::sound.play(Paths::soundRandom("missnote", 1, 3), FlxG::random.float_(0.1, 0.2));
    vocals->setVolume(0);
}

void EditorPlayState::popUpScore(const Ref<Note>& note) {
    // During a key press songPosition holds the instrumental's time, set by onKeyPress. A note at
    // 1000 pressed at 1030 with an offset of 10 gives |1000 - 1030 + 10| = 20 ms.
    const double error = std::abs(note->strumTime - Conductor::songPosition + ClientPrefs::ratingOffset);
    vocals->setVolume(1);
    const std::string rating = judgement(error);
    if (rating == "sick" && !note->noteSplashDisabled) spawnNoteSplashOnNote(note);

    const bool pixel = PlayState::isPixelStage;
    auto sprite = make<FlxSprite>();
    sprite->loadGraphic(Paths::image(PopUpScore::imageKey(rating, pixel)));
    sprite->screenCenter();
    // This replaces the centred x, while y only shifts from the centre. With COMBO_X at 400 and no
    // offsets the rating sits at 360 and the digits at 310, 353 and 396.
    sprite->x = COMBO_X - 40 + offsetAt(0);
    sprite->y -= 60 + offsetAt(1);
    sprite->acceleration.y = 550;
    sprite->velocity.y = -FlxG::random.int_(140, 175);
    sprite->velocity.x = -FlxG::random.int_(0, 10);
    sprite->visible = !ClientPrefs::hideHud;
    if (pixel) {
        sprite->setGraphicSize(int(sprite->width * PlayState::daPixelZoom * 0.85));
    } else {
        sprite->setGraphicSize(int(sprite->width * 0.7));
        sprite->antialiasing = ClientPrefs::globalAntialiasing;
    }
    sprite->updateHitbox();
    comboGroup->add(sprite);
    std::weak_ptr<FlxTypedGroup<FlxSprite>> group = comboGroup;
    // crochet is in ms and the delay in seconds: a beat of 500 ms holds the rating for 0.5 s and
    // the digits, at two beats, for 1 s. The group is held weakly because the tween may end after
    // the screen is gone.
    fadeAway(sprite, Conductor::crochet * 0.001, [group](const Ref<FlxSprite>& shown) {
        if (auto g = group.lock()) g->remove(shown, true);
    });

    const std::vector<int> digits = PopUpScore::comboDigits(combo);
    // goodNoteHit raises the combo only after this call, so after a miss the first hit shows 0,
    // the second to tenth show no digits and the eleventh shows 10.
    const bool shown = combo >= 10 || combo == 0;
    for (size_t i = 0; i < digits.size(); ++i) {
        auto digit = make<FlxSprite>();
        digit->loadGraphic(Paths::image(PopUpScore::imageKey("num" + std::to_string(digits[i]), pixel)));
        digit->screenCenter();
        digit->x = COMBO_X + 43.0 * double(i) - 90 + offsetAt(2);
        digit->y += 80 - offsetAt(3);
        if (pixel) {
            digit->setGraphicSize(int(digit->width * PlayState::daPixelZoom));
        } else {
            digit->antialiasing = ClientPrefs::globalAntialiasing;
            digit->setGraphicSize(int(digit->width * 0.5));
        }
        digit->updateHitbox();
        digit->acceleration.y = FlxG::random.int_(200, 300);
        digit->velocity.y = -FlxG::random.int_(140, 160);
        digit->velocity.x = FlxG::random.float_(-5, 5);
        digit->visible = !ClientPrefs::hideHud;
        if (!shown) {
            digit->destroy();
            continue;
        }
        // Placed just before the receptors in the screen's list, so the digits are drawn behind
        // them.
        insert(indexOf(strumLineNotes), digit);
        std::weak_ptr<FlxBasic> self = weak_from_this();
        fadeAway(digit, Conductor::crochet * 0.002, [self](const Ref<FlxSprite>& gone) {
            if (auto screen = std::static_pointer_cast<EditorPlayState>(self.lock()))
                screen->remove(gone, true);
        });
    }
}

void EditorPlayState::spawnNoteSplashOnNote(const Ref<Note>& note) {
    if (!ClientPrefs::noteSplashes || !note) return;
    const int lane = note->noteData;
    if (lane < 0 || lane >= playerStrums->length()) return;
    if (const Ref<StrumNote>& receptor = playerStrums->members[size_t(lane)])
        spawnNoteSplash(receptor->x, receptor->y, note->noteData, note);
}

void EditorPlayState::spawnNoteSplash(double x, double y, int lane, const Ref<Note>& note) {
    // In C++ % keeps the sign, so 4 is added before the second one: lane -1 gives 3 and lane 6
    // gives 2.
    const NoteSplash::Look look = NoteSplash::lookFor(size_t(((lane % 4) + 4) % 4), note);
    auto splash = grpNoteSplashes->recycle<NoteSplash>([] { return make<NoteSplash>(); });
    if (!splash) return;
    splash->setupNoteSplash(x, y, lane, look.skin, look.hue, look.saturation, look.brightness);
    grpNoteSplashes->add(splash);
}

// Note hits and misses of both sides, and the judgement, score and pop-ups of a hit.
#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "play/Conductor.h"
#include "play/Judgement.h"
#include "play/Note.h"
#include "play/NoteSplash.h"
#include "play/PlayState.h"
#include "play/PopUpScore.h"
#include "play/RubberBand.h"
#include "play/StrumNote.h"
#include "sprites/Character.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTween.h"
#include "util/FlxRandom.h"
#include "util/Std.h"

#include <cmath>
#include <cstdlib>

namespace {

// Chart lanes are 0..3; anything else (a broken chart or a script) is folded into range so it can
// never index past the four-entry tables.
int laneOf(int noteData) {
    // Taking the absolute value first matters, since % keeps the sign in C++: -5 gives lane 1
    // here, while -5 % 4 alone would give -1.
    return std::abs(noteData) % 4;
}

// How long a receptor stays lit: a hold piece keeps it longer unless it is the hold's end.
double confirmTime(const Note& note) {
    return note.isSustainNote && !StringTools::endsWith(note.animation.name(), "end") ? 0.3 : 0.15;
}

void playHitSound(const Note& note) {
    if (ClientPrefs::hitsoundVolume <= 0 || note.hitsoundDisabled) return;
    if (auto sound = Paths::sound("hitsound")) FlxG::sound.play(sound, ClientPrefs::hitsoundVolume);
}

} // namespace

// Gives scripts the note's place in the group, or -1 without a group. It has to be asked before
// removeNote, which takes the note out and closes the gap.
int PlayState::noteIndex(const Ref<Note>& note) const {
    return notes ? notes->indexOf(note) : -1;
}

// Takes the note out of the group for good. Other holders of the Ref can still meet it afterwards,
// which is why the hit and miss handlers test destroyed before anything else.
void PlayState::removeNote(const Ref<Note>& note) {
    if (!note) return;
    note->kill();
    if (notes) notes->remove(note, true);
    note->destroy();
}

bool PlayState::laneBlocked(int lane) const {
    switch (lane) {
    case 0:
        return tapeleft;
    case 1:
        return tapedown;
    case 2:
        return tapeup;
    case 3:
        return taperight;
    default:
        return false;
    }
}

void PlayState::setVocalsVolume(double volume) {
    if (vocals) vocals->setVolume(volume);
}

// Reached from onKeyPress for taps and from keyShit for held sustain pieces. A note that causes a
// miss is handed to noteMiss and ends there; any other raises health, animates the singer and
// receptor and is reported to scripts, and a tap is also judged through popUpScore.
void PlayState::goodNoteHit(const Ref<Note>& note) {
    // A note destroyed earlier in the same press (a duplicate taken out by a miss) is gone for good.
    if (!note || note->destroyed || note->wasGoodHit) return;
    const int lane = laneOf(note->noteData);

    playHitSound(*note);
    // Botplay leaves these notes alone: they are neither marked as hit nor removed here.
    if (cpuControlled && (note->ignoreNote || note->hitCausesMiss)) return;

    if (note->hitCausesMiss) {
        // Must come before removeNote, because noteMiss returns at once for a destroyed note and
        // looks up its index for scripts.
        noteMiss(note);
        if (!note->noteSplashDisabled && !note->isSustainNote) spawnNoteSplashOnNote(note);
        if (note->noteType() == "Hurt Note" && boyfriend && boyfriend->animOffsets.count("hurt")) {
            boyfriend->playAnim("hurt", true);
            boyfriend->specialAnim = true;
        }
        // Sustain pieces stay in the group after a hit, so this flag is what keeps keyShit from
        // hitting the same piece again on the next frame.
        note->wasGoodHit = true;
        if (!note->isSustainNote) removeNote(note);
        return;
    }

    if (!note->isSustainNote) {
        // Raised before popUpScore, which passes combo on to the pop-up: the first hit of a streak
        // shows 1, not 0.
        combo += 1;
        popUpScore(note);
        if (combo > 9999) combo = 9999;
    }
    health += note->hitHealth * healthGain;

    if (!note->noAnimation) {
        const std::string animToPlay =
            singAnimations[lane] + (note->noteType() == "Alt Animation" ? "-alt" : "");
        Character* singer = note->gfNote ? gf.get() : boyfriend.get();
        if (singer) {
            singer->playAnim(animToPlay, true);
            // Restarts the wait before keyShit sends boyfriend back to dancing. With a stepCrochet
            // of 150 and a singDuration of 4, holdTimer must pass 150 * 0.001 * 4 = 0.6.
            singer->holdTimer = 0;
        }
        // Played after the sing animation so that it replaces it; a character without the matching
        // animation just keeps singing.
        if (note->noteType() == "Hey!") {
            if (boyfriend && boyfriend->animOffsets.count("hey")) {
                boyfriend->playAnim("hey", true);
                boyfriend->specialAnim = true;
                boyfriend->heyTimer = 0.6;
            }
            if (gf && gf->animOffsets.count("cheer")) {
                gf->playAnim("cheer", true);
                gf->specialAnim = true;
                gf->heyTimer = 0.6;
            }
        }
    }

    if (cpuControlled) {
        // No key release follows a botplay hit, so the receptor is given a time to stay lit. A
        // player's receptor goes back to static in onKeyRelease.
        StrumPlayAnim(false, lane, confirmTime(*note));
    } else if (playerStrums) {
        const int id = std::abs(note->noteData);
        playerStrums->forEach([&](const Ref<StrumNote>& spr) {
            if (spr->ID == id) spr->playAnim("confirm", true);
        });
    }
    note->wasGoodHit = true;
    // Undoes the muting left by an earlier miss.
    setVocalsVolume(1);

    callOnLuas("goodNoteHit", {Dynamic(noteIndex(note)), Dynamic(note->noteData), Dynamic(note->noteType()),
                               Dynamic(note->isSustainNote)});
    if (!note->isSustainNote) removeNote(note);
}

// The opponent's hit touches no score, combo or health. "Hey!" replaces the sing animation only if
// dad has a "hey" animation; otherwise the note is sung as usual.
void PlayState::opponentNoteHit(const Ref<Note>& note) {
    if (!note || note->destroyed) return;
    const int lane = laneOf(note->noteData);
    if (Paths::formatToSongPath(SONG["song"].toString()) != "tutorial") camZooming = true;

    if (note->noteType() == "Hey!" && dad && dad->animOffsets.count("hey")) {
        dad->playAnim("hey", true);
        dad->specialAnim = true;
        dad->heyTimer = 0.6;
    } else if (!note->noAnimation) {
        // Without a section record the chart says nothing about the alternate set.
        std::string altAnim;
        if (const Dynamic* section = sectionAt(curStep)) {
            if ((*section)["altAnim"].toBool() || note->noteType() == "Alt Animation") altAnim = "-alt";
        }
        Character* singer = note->gfNote ? gf.get() : dad.get();
        if (singer) {
            singer->playAnim(singAnimations[lane] + altAnim, true);
            singer->holdTimer = 0;
        }
    }

    if (SONG["needsVoices"].toBool()) setVocalsVolume(1);

    if (opponentStrums && lane < opponentStrums->length()) {
        if (auto spr = opponentStrums->members[lane]) {
            spr->playAnim("confirm", true);
            spr->resetAnim = confirmTime(*note);
        }
    }
    note->hitByOpponent = true;

    callOnLuas("opponentNoteHit", {Dynamic(noteIndex(note)), Dynamic(double(std::abs(note->noteData))),
                                   Dynamic(note->noteType()), Dynamic(note->isSustainNote)});
    if (!note->isSustainNote) removeNote(note);
}

// Charges one miss for the note but leaves daNote itself in the group; removing it is up to the
// caller.
void PlayState::noteMiss(const Ref<Note>& daNote) {
    if (!daNote || daNote->destroyed) return;
    const int lane = laneOf(daNote->noteData);

    // Two stacked copies of a note would otherwise cost two misses.
    if (daNote->mustPress && notes) {
        // A copy shares the lane and the sustain flag and lies under 1 ms away: 1000.0 and 1000.6
        // match, 1000 and 1001 do not. Copies go straight to removeNote, so they cost nothing.
        notes->forEachAlive([&](const Ref<Note>& note) {
            if (note != daNote && note->noteData == daNote->noteData &&
                note->isSustainNote == daNote->isSustainNote &&
                std::abs(daNote->strumTime - note->strumTime) < 1)
                removeNote(note);
        });
    }
    combo = 0;

    double loss = daNote->missHealth * healthLoss;
    // With missHealth 0.05 and healthLoss 1, a miss costs 0.05 before step 336 of this song and
    // 0.2 from then on.
    if (curStep >= 336 && curSong == "Disco Devil") loss *= 4;
    health -= loss;
    if (instakillOnMiss) {
        setVocalsVolume(0);
        doDeathCheck(true);
    }

    songMisses += 1;
    setVocalsVolume(0);
    // Practice mode spares the score only; the miss count, health and rating still change.
    if (!practiceMode) songScore -= 10;
    totalPlayed += 1;
    RecalculateRating();

    Character* singer = daNote->gfNote ? gf.get() : boyfriend.get();
    if (singer && singer->hasMissAnimations) {
        singer->playAnim(
            singAnimations[lane] + "miss" + (daNote->noteType() == "Alt Animation" ? "-alt" : ""), true);
    }

    if (curSong == "Elastic Entertainer" && okband && curStep >= 485) mechanics::elasthicc(*this);

    callOnLuas("noteMiss", {Dynamic(noteIndex(daNote)), Dynamic(daNote->noteData),
                            Dynamic(daNote->noteType()), Dynamic(daNote->isSustainNote)});
}

// Handles a press with no hittable note in its lane. With ghost tapping on, onKeyPress calls this
// only while a note in another lane could be hit, and the press then costs health but no score,
// combo or miss.
void PlayState::noteMissPress(int direction) {
    if (boyfriend && boyfriend->stunned) return;
    const int lane = laneOf(direction);

    // The health bar runs from 0 to 2, so with healthLoss 1 this is 2.5% of it.
    health -= 0.05 * healthLoss;
    if (instakillOnMiss) {
        setVocalsVolume(0);
        doDeathCheck(true);
    }
    if (ClientPrefs::ghostTapping) return;

    // Reads combo before the reset below: a streak of 6 makes gf sad, one of 5 does not.
    if (combo > 5 && gf && gf->animOffsets.count("sad")) gf->playAnim("sad");
    combo = 0;
    if (!practiceMode) songScore -= 10;
    if (!endingSong) songMisses += 1;
    totalPlayed += 1;
    RecalculateRating();

    const int n = FlxG::random.int_(1, 3);
    const double volume = FlxG::random.float_(0.1, 0.2);
    if (auto sound = Paths::sound("missnote" + std::to_string(n))) FlxG::sound.play(sound, volume);

    if (boyfriend && boyfriend->hasMissAnimations) boyfriend->playAnim(singAnimations[lane] + "miss", true);
    setVocalsVolume(0);
}

void PlayState::spawnNoteSplashOnNote(const Ref<Note>& note) {
    if (!ClientPrefs::noteSplashes || !note || !playerStrums) return;
    const int lane = note->noteData;
    // The lane is not folded here as in laneOf, so a note outside the receptors gets no splash.
    if (lane < 0 || lane >= playerStrums->length()) return;
    if (auto strum = playerStrums->members[lane]) spawnNoteSplash(strum->x, strum->y, note->noteData, note);
}

void PlayState::spawnNoteSplash(double x, double y, int data, const Ref<Note>& note) {
    if (!grpNoteSplashes) return;
    const NoteSplash::Look look = NoteSplash::lookFor(size_t(laneOf(data)), note);
    // Reuses a finished splash when there is one and builds a new one only otherwise.
    auto splash = grpNoteSplashes->recycle<NoteSplash>([] { return make<NoteSplash>(); });
    if (!splash) return;
    splash->setupNoteSplash(x, y, data, look.skin, look.hue, look.saturation, look.brightness);
    grpNoteSplashes->add(splash);
}

void PlayState::popUpScore(const Ref<Note>& note) {
    if (!note) return;
    // The offset is added before the absolute value, so it shifts early and late hits differently.
    // For a note at 1000 with offset 10, a press at 1030 is judged as 20 and one at 970 as 40.
    const double noteDiff = std::abs(note->strumTime - Conductor::songPosition + ClientPrefs::ratingOffset);
    setVocalsVolume(1);

    const std::string daRating = Conductor::judgeNote(note, noteDiff);
    const Judgement& value = Judgement::of(daRating);
    totalNotesHit += value.accuracy;
    note->ratingMod = value.accuracy;
    // counter points at the tally of this judgement, so one line serves every rating.
    if (!note->ratingDisabled) ++*value.counter;
    note->rating = daRating;

    if (daRating == "sick" && !note->noteSplashDisabled) spawnNoteSplashOnNote(note);

    // Practice and botplay hits are still judged and shown, but earn no points.
    if (!practiceMode && !cpuControlled) {
        songScore += value.points;
        if (!note->ratingDisabled) {
            songHits += 1;
            totalPlayed += 1;
            RecalculateRating();
        }
        if (ClientPrefs::scoreZoom && scoreTxt) {
            // A quick second hit would otherwise leave two tweens driving the same scale.
            if (scoreTxtTween) scoreTxtTween->cancel();
            scoreTxt->scale.set(1.075, 1.075);
            TweenOptions options;
            // Held weakly so that the tween's callback does not keep the screen alive; if the
            // screen is gone by then, lock() yields null and nothing is touched.
            std::weak_ptr<FlxBasic> screen = weak_from_this();
            options.onComplete = [screen](FlxTween&) {
                if (auto self = std::dynamic_pointer_cast<PlayState>(screen.lock()))
                    self->scoreTxtTween = nullptr;
            };
            scoreTxtTween = FlxTween::tween(scoreTxt, {{"scale.x", 1}, {"scale.y", 1}}, 0.2, options);
        }
    }

    PopUpScore::show(*this, daRating, combo);
}

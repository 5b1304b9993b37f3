// The editor's frame: the song clock and strum line from the music, sections turning as it plays,
// the mouse and keys, the receptors, the selection's pulse, hit sounds and the metronome.
#include "content/Paths.h"
#include "content/StageData.h"
#include "editors/ChartingState.h"
#include "editors/EditorPlayState.h"
#include "editors/MasterEditorMenu.h"
#include "editors/TypingGuard.h"
#include "menus/LoadingState.h"
#include "play/Conductor.h"
#include "play/Note.h"
#include "play/PlayState.h"
#include "play/StrumNote.h"
#include "widgets/AttachedSprite.h"
#include "widgets/FlxUIDropDownMenuCustom.h"

#include "core/FlxG.h"
#include "core/FlxObject.h"
#include "display/FlxText.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "platform/FileReference.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxEase.h"
#include "tween/FlxTween.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"
#include "ui/FlxUITabMenu.h"
#include "util/FlxMath.h"
#include "util/Trace.h"

#include <cmath>
#include <utility>

namespace {

// Runs the editor's frame. update first takes the song position from the music, turns the section
// when the strum line leaves it, and handles the mouse; keys are read only when no text field has
// focus and no listed drop-down is open. It then takes the position again, since keys may have
// moved the music, and passes it to the note effects and the metronome. Both of those compare
// Conductor::songPosition with lastConductorPos, so that value is stored after them. Seeking
// pauses the music and lets resyncVocals bring the vocals to the same time.
bool checked(const Ref<FlxUICheckBox>& box) {
    return box && box->getChecked();
}

std::string decimal(double v) {
    return Dynamic(v).toString();
}

} // namespace

void ChartingState::undo() {
    if (!undos.empty()) undos.pop_back();
}

// Called twice a frame: at the start for the section and mouse work, and after the keys so that
// the strum line is drawn where they left the music. Without music the position is 0.
void ChartingState::followMusic() {
    FlxSound* music = FlxG::sound.music.get();
    if (music) {
        // Scrolling back can push the time below 0; the music is then held at the start instead of
        // giving a negative position.
        if (music->time() < 0) {
            music->pause();
            music->setTime(0);
        } else if (music->time() > music->length()) {
            music->pause();
            music->setTime(0);
            changeSection();
        }
    }
    Conductor::songPosition = music ? music->time() : 0;
    const double z = zoomFactor();
    // The grid's height already includes the zoom and getYfromStrum multiplies by it again, so the
    // time is divided by it first. At zoom 2 the line moves twice as fast as at zoom 1, not four
    // times.
    strumLine->y = getYfromStrum((Conductor::songPosition - sectionStartTime()) / z);
    for (const auto& receptor : *strumLineNotes) receptor->y = strumLine->y;
}

// Leaves the vocals paused at the music's time. The callers here have paused the music first, so
// both stand still together until Space starts them.
void ChartingState::resyncVocals() {
    if (!vocals || !FlxG::sound.music) return;
    vocals->pause();
    vocals->setTime(FlxG::sound.music->time());
}

void ChartingState::update(double elapsed) {
    if (saveFinished) {
        _file.reset();
        saveFinished = false;
    }
    FlxSound* music = FlxG::sound.music.get();
    curStep = recalculateSteps();
    followMusic();
    // Copied every frame, so a save or autosave takes the name as it is typed now.
    _song["song"] = UI_songTitle->getText();
    FlxG::mouse.visible = true;
    camPos->y = strumLine->y;

    const Dynamic sec = currentSection();
    if (!checked(disableAutoScrolling)) {
        // The grid is 32 steps tall, with the next section's preview in its lower half, so the
        // middle is where a 16-step section ends. A missing next section is added before turning
        // to it.
        if (std::ceil(strumLine->y) >= gridBG->height * 0.5) {
            if (section(curSection + 1).isNull()) addSection();
            changeSection(curSection + 1, false);
        } else if (strumLine->y < -10) {
            changeSection(curSection - 1, false);
        }
    }

    const double z = zoomFactor();
    const double mx = FlxG::mouse.x, my = FlxG::mouse.y;
    // Only the current section's steps accept clicks: 16 steps at zoom 2 reach 32 cells down. The
    // section is read anew because the lines above may have turned it.
    const bool insideGrid = mx > gridBG->x && mx < gridBG->x + gridBG->width && my > gridBG->y &&
                            my < gridBG->y + GRID_SIZE * currentSection()["lengthInSteps"].toInt() * z;
    if (FlxG::mouse.justPressed()) {
        // Hits are gathered before acting, because deleting a note or redrawing the grid changes
        // the group being walked. The references also keep the sprites alive until the loop ends.
        std::vector<Ref<Note>> hit;
        for (const auto& note : *curRenderedNotes)
            if (note && note->alive && FlxG::mouse.overlaps(*note)) hit.push_back(note);
        if (!hit.empty()) {
            for (const auto& note : hit) {
                if (FlxG::keys.pressed(FlxKey::CONTROL)) {
                    selectNote(*note);
                } else if (FlxG::keys.pressed(FlxKey::ALT)) {
                    selectNote(*note);
                    auto it = noteTypeIntMap.find(currentType);
                    // A type number missing from the map is stored as null, and the redraw below
                    // then drops that item from the note's entry.
                    if (curSelectedNote.isArray())
                        curSelectedNote[3] = it == noteTypeIntMap.end() ? Dynamic() : Dynamic(it->second);
                    updateGrid();
                } else {
                    deleteNote(*note);
                }
            }
        } else if (insideGrid) {
            addNote();
        }
    }
    if (insideGrid) {
        dummyArrow->visible = true;
        dummyArrow->x = std::floor(mx / GRID_SIZE) * GRID_SIZE;
        // Rounds down to the cell's top edge: with 40-pixel cells, 95 becomes 80. Shift leaves the
        // height free, while the column still snaps.
        dummyArrow->y = FlxG::keys.pressed(FlxKey::SHIFT) ? my : std::floor(my / GRID_SIZE) * GRID_SIZE;
    } else {
        dummyArrow->visible = false;
    }

    bool typing = false;
    for (const auto& input : blockPressWhileTypingOn)
        if (input->getHasFocus()) typing = true;
    for (const auto& stepper : blockPressWhileTypingOnStepper)
        if (stepper->text_field && stepper->text_field->getHasFocus()) typing = true;
    TypingGuard::setTyping(typing);
    bool blocked = typing;
    // An open list blocks the keys as typing does, but is not reported to TypingGuard as typing.
    if (!blocked)
        for (const auto& dropDown : blockPressWhileScrolling)
            if (dropDown->isOpen()) blocked = true;

    if (blocked) {
        // Enter only takes the focus away here. The keys are not handled in this frame, so the
        // same press does not also start the song.
        if (FlxG::keys.justPressed(FlxKey::ENTER))
            for (const auto& input : blockPressWhileTypingOn)
                if (input->getHasFocus()) input->setHasFocus(false);
    } else if (handleKeys(elapsed)) {
        // The editor has been left and the menu's music started, so the rest of the frame must not
        // run on them.
        return;
    }

    // tempBpm overwrites the chart's value each frame, so a tempo change has to go through tempBpm
    // to last. The section start times computed next read it from the chart.
    _song["bpm"] = tempBpm;
    quant->visible = vortex;
    strumLineNotes->visible = vortex;

    followMusic();
    camPos->y = strumLine->y;
    music = FlxG::sound.music.get();
    const bool playing = music && music->playing();
    for (const auto& receptor : *strumLineNotes) receptor->alpha = playing ? 1 : 0.35;

    bpmTxt->setText(decimal(FlxMath::roundDecimal(Conductor::songPosition / 1000, 2)) + " / " +
                    decimal(FlxMath::roundDecimal((music ? music->length() : 0) / 1000, 2)) +
                    "\nSection: " + std::to_string(curSection) + "\n\nBeat: " + std::to_string(curBeat) +
                    "\n\nStep: " + std::to_string(curStep));

    notePass(elapsed, playing);
    metronomeTick();
    // Must follow both calls above: stored earlier, the span between the last and the current
    // position would be empty, and no hit sound or tick would play.
    lastConductorPos = Conductor::songPosition;
    MusicBeatState::update(elapsed);
}

// Returns true only for Backspace, which leaves for the menu; the other keys fall through, so
// several can act in one frame.
bool ChartingState::handleKeys(double elapsed) {
    FlxKeyboard& keys = FlxG::keys;
    FlxSound* music = FlxG::sound.music.get();
    const bool shift = keys.pressed(FlxKey::SHIFT), control = keys.pressed(FlxKey::CONTROL);

    if (keys.justPressed(FlxKey::ESCAPE)) {
        // Test play from the start of the current section.
        autosaveSong();
        LoadingState::loadAndSwitchState(make<EditorPlayState>(sectionStartTime()), false);
    }
    if (keys.justPressed(FlxKey::ENTER)) {
        autosaveSong();
        FlxG::mouse.visible = false;
        PlayState::SONG = _song;
        if (music) music->stop();
        if (vocals) vocals->stop();
        StageData::loadDirectory(_song);
        LoadingState::loadAndSwitchState(make<PlayState>(), false);
    }
    if (curSelectedNote.isArray() && std::as_const(curSelectedNote)[1].toInt() > -1) {
        if (keys.justPressed(FlxKey::E)) changeNoteSustain(Conductor::stepCrochet);
        if (keys.justPressed(FlxKey::Q)) changeNoteSustain(-Conductor::stepCrochet);
    }
    if (keys.justPressed(FlxKey::BACKSPACE)) {
        MusicBeatState::switchState(make<MasterEditorMenu>());
        FlxG::sound.playMusic(Paths::music("freakyMenu"));
        FlxG::mouse.visible = false;
        return true;
    }
    if (keys.justPressed(FlxKey::Z) && control) undo();
    // Without the Control test, Ctrl+Z would also zoom out. The bounds here and below keep curZoom
    // inside zoomList, outside which zoomFactor gives 0 and followMusic would divide by it.
    if (keys.justPressed(FlxKey::Z) && curZoom > 0 && !control) {
        --curZoom;
        updateZoom();
    }
    if (keys.justPressed(FlxKey::X) && curZoom < int(zoomList.size()) - 1) {
        ++curZoom;
        updateZoom();
    }
    if (keys.justPressed(FlxKey::TAB)) {
        int tab = UI_box->getSelectedTab();
        if (shift) {
            // Wraps over tabs 0 to 2: back from 0 goes to 2, and forward from 2 goes to 0.
            if (--tab < 0) tab = 2;
        } else if (++tab >= 3) {
            tab = 0;
        }
        UI_box->setSelectedTab(tab);
    }
    if (keys.justPressed(FlxKey::SPACE) && music) {
        if (music->playing()) {
            music->pause();
            if (vocals) vocals->pause();
        } else {
            if (vocals) {
                vocals->play();
                vocals->pause();
                // The vocals are placed at the music's time before the music starts, so both run
                // from the same point.
                vocals->setTime(music->time());
                vocals->play();
            }
            music->play();
        }
    }
    if (keys.justPressed(FlxKey::R)) resetSection(shift);
    if (FlxG::mouse.wheel != 0 && music) {
        music->pause();
        // One notch moves 0.8 of a step, and a positive wheel value goes back: at 120 BPM a step
        // is 125 ms, so a notch is 100 ms.
        music->setTime(music->time() - FlxG::mouse.wheel * Conductor::stepCrochet * 0.8);
        resyncVocals();
    }
    if ((keys.pressed(FlxKey::W) || keys.pressed(FlxKey::S)) && music) {
        music->pause();
        // Holding the key moves 700 ms of song per second, 175 with Control and 2800 with Shift;
        // Control wins if both are held.
        const double d = 700 * elapsed * (control ? 0.25 : shift ? 4 : 1);
        music->setTime(music->time() + (keys.pressed(FlxKey::W) ? -d : d));
        resyncVocals();
    }
    if (vortex) vortexKeys(shift);

    const int k = shift ? 4 : 1;
    // In vortex mode Left and Right choose the quant, so only A and D turn sections there.
    if ((keys.justPressed(FlxKey::RIGHT) && !vortex) || keys.justPressed(FlxKey::D))
        changeSection(curSection + k);
    if ((keys.justPressed(FlxKey::LEFT) && !vortex) || keys.justPressed(FlxKey::A)) {
        if (curSection <= 0)
            changeSection(int(_song["notes"].size()) - 1);
        else
            changeSection(curSection - k);
    }
    return false;
}

// Charting from the keyboard: the number keys 1 to 8 act on lanes 0 to 7 at the song position,
// Left and Right pick the quant, and Up and Down jump along its lines.
void ChartingState::vortexKeys(bool shift) {
    FlxKeyboard& keys = FlxG::keys;
    const std::optional<int> style = shift ? 3 : currentType;
    const double conductorTime = Conductor::songPosition;
    bool pressed[8];
    // Relies on the key codes of the digits following one another.
    for (int i = 0; i < 8; i++) pressed[i] = keys.justPressed(FlxKey::ONE + i);
    for (int i = 0; i < 8; i++)
        if (pressed[i]) doANoteThing(conductorTime, i, style);

    const double q = quants[size_t(std::clamp(curQuant, 0, int(quants.size()) - 1))];
    const double snap = Conductor::stepCrochet * q;
    // The quant is a length in steps, and the lines cover 32 steps from the section's start: a
    // quant of 4 gives 8 lines, 0.5 gives 64. They are built before Left and Right are read, so a
    // new quant applies from the next frame.
    const int count = int(32 / q);
    std::vector<double> times;
    for (int i = 0; i < count; i++) times.push_back(sectionStartTime() + snap * i);

    if (keys.justPressed(FlxKey::LEFT)) curQuant = std::max(0, curQuant - 1);
    if (keys.justPressed(FlxKey::RIGHT)) curQuant = std::min(int(quants.size()) - 1, curQuant + 1);
    quant->animation.play("q", true, false, curQuant);

    FlxSound* music = FlxG::sound.music.get();
    if ((keys.justPressed(FlxKey::UP) || keys.justPressed(FlxKey::DOWN)) && music) {
        music->pause();
        updateCurStep();
        double target = music->time();
        if (keys.pressed(FlxKey::UP)) {
            // Searched from the end, to find the last line at or before the music, and the target
            // lies one line further back. With lines every 500 ms from 0 and the music at 1300, it
            // snaps to 1000 and heads for 500. Rounding up hides fractions of a millisecond.
            for (auto it = times.rbegin(); it != times.rend(); ++it)
                if (std::ceil(music->time()) >= std::ceil(*it)) {
                    music->setTime(*it);
                    break;
                }
            target = music->time() - snap;
        } else {
            // The mirror case: from 1300 it snaps to the first line at or after, 1500, and heads
            // for 2000.
            for (double s : times)
                if (std::floor(music->time()) <= std::floor(s)) {
                    music->setTime(s);
                    break;
                }
            target = music->time() + snap;
        }
        FlxTween::tween(FlxG::sound.music, {{"time", target}}, 0.1, {.ease = FlxEase::circOut});
        resyncVocals();

        // An event group has null here and no length to stretch.
        if (curSelectedNote.isArray() && !std::as_const(curSelectedNote)[2].isNull()) {
            bool anyHeld = false;
            for (int i = 0; i < 8; i++) {
                if (!keys.pressed(FlxKey::ONE + i)) continue;
                anyHeld = true;
                if (std::as_const(curSelectedNote)[1].toInt() == i)
                    curSelectedNote[2] = target - std::trunc(std::as_const(curSelectedNote)[0].toFloat()) -
                                         Conductor::stepCrochet;
            }
            if (anyHeld) {
                updateGrid();
                updateNoteUI();
            }
        }
    }
}

// Sets the look of the current section's notes for this frame and fires the receptors and hit
// sounds for those the music has just passed.
void ChartingState::notePass(double elapsed, bool playing) {
    // One flag per direction, so two notes of the same direction in one frame give a single sound.
    bool playedSound[4] = {false, false, false, false};
    const bool mustHit = currentSection()["mustHitSection"].toBool();
    const Dynamic& sel = curSelectedNote;
    std::vector<Ref<Note>> living;
    for (const auto& note : *curRenderedNotes)
        if (note && note->alive) living.push_back(note);
    for (const auto& note : living) {
        note->alpha = 1;
        if (!sel.isNull()) {
            int noteDataToCheck = note->noteData;
            // A drawn note keeps only its direction, 0 to 3, while the entry holds lanes 0 to 7.
            // The second four belong to the side the section does not focus on, so in a mustHit
            // section a note with direction 2 and mustPress false is lane 6.
            if (noteDataToCheck > -1 && note->mustPress != mustHit) noteDataToCheck += 4;
            const bool isEvent = sel[2].isNull();
            if (sel[0] == Dynamic(note->strumTime) &&
                ((isEvent && noteDataToCheck < 0) || (!isEvent && sel[1].toInt() == noteDataToCheck))) {
                colorSine += elapsed;
                // The brightness swings between 0.4 and 1 over two seconds; the same value goes in
                // all three channels, from 102 to 255, so the tint stays grey.
                const double v = 0.7 + std::sin(M_PI * colorSine) * 0.3;
                const uint32_t c = uint32_t(std::lround(v * 255));
                note->color = (c << 16) | (c << 8) | c;
            }
        }
        if (note->strumTime > Conductor::songPosition) continue;
        note->alpha = 0.4;
        // Fires once, in the frame whose span contains the note: with a last position of 990 and a
        // current one of 1007, a note at 1000 sounds now and is skipped next time. Events have
        // data -1 and stay silent.
        if (note->strumTime <= lastConductorPos || !playing || note->noteData <= -1) continue;
        const int data = note->noteData % 4;
        int receptor = note->noteData;
        if (note->mustPress != mustHit) receptor += 4;
        if (receptor >= 0 && receptor < strumLineNotes->length()) {
            strumLineNotes->members[size_t(receptor)]->playAnim("confirm", true);
            // The hold is in milliseconds and the timer in seconds: a 600 ms hold keeps the
            // receptor lit for 0.75 s.
            strumLineNotes->members[size_t(receptor)]->resetAnim = note->sustainLength / 1000 + 0.15;
        }
        if (!playedSound[data] &&
            ((checked(playSoundBf) && note->mustPress) || (checked(playSoundDad) && !note->mustPress))) {
            std::string soundToPlay = "hitsound";
            if (_song["player1"].toString() == "gf") soundToPlay = "GF_" + std::to_string(data + 1);
            if (auto sound = FlxG::sound.play(Paths::sound(soundToPlay))) sound->setPan(-0.3);
            playedSound[data] = true;
        }
    }
}

// Ticks when the beat number changes between two frames. At 120 BPM a beat lasts 0.5 s, so going
// from 990 to 1007 ms with no offset moves from beat 1 to 2 and ticks. A jump over several beats,
// forwards or back, gives one tick, and an unchanged position none.
void ChartingState::metronomeTick() {
    if (!checked(metronome) || lastConductorPos == Conductor::songPosition) return;
    const double metroInterval = 60 / metronomeStepper->getValue();
    const double offset = metronomeOffsetStepper->getValue();
    const double metroStep = std::floor(((Conductor::songPosition + offset) / metroInterval) / 1000);
    const double lastMetroStep = std::floor(((lastConductorPos + offset) / metroInterval) / 1000);
    if (metroStep != lastMetroStep) FlxG::sound.play(Paths::sound("Metronome_Tick"));
}

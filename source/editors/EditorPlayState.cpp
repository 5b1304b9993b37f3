/*
 * Plays the loaded chart from a chosen time so that it can be tried out from the editor. create
 * builds the receptors, turns the chart rows from startPos on into the time-sorted unspawnNotes,
 * and runs the note-type scripts. Each update advances Conductor::songPosition, moves notes that
 * are nearly due into notes, and lets notePass place, clip, hit or retire them. The clock runs on
 * frame time, and stepHit pulls it back to the instrumental when they drift apart. Escape and the
 * end of the song both go through leave, and destroy detaches what was registered globally.
 */
#include "editors/EditorPlayState.h"

#include "content/ClientPrefs.h"
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "editors/ChartingState.h"
#include "editors/EditorLua.h"
#include "menus/LoadingState.h"
#include "play/Conductor.h"
#include "play/Note.h"
#include "play/NoteSplash.h"
#include "play/PlayState.h"
#include "play/StrumNote.h"

#include "core/FlxG.h"
#include "core/FlxSort.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTimer.h"
#include "util/FlxColor.h"
#include "util/FlxRandom.h"
#include "util/Reflection.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <algorithm>
#include <cmath>

// Set in create and read by the script functions of EditorLua.
EditorPlayState* EditorPlayState::instance = nullptr;

namespace {

const Dynamic& chart() {
    return PlayState::SONG;
}

// The chart's speed rounded to two decimals, as the notes move by it.
double chartSpeed() {
    // A chart speed of 1.666 gives 167 / 100 = 1.67.
    return std::round(chart()["speed"].toFloat() * 100) / 100;
}

// The song's folder name, or "" (no tracks) when the chart's name is refused as a path.
std::string songFolder() {
    const std::string formatted = Paths::formatToSongPath(chart()["song"].toString());
    return NameChecker::check(formatted, "song name") ? formatted : std::string();
}

// A note type becomes a script path: only one plain name may.
bool plainNoteType(const std::string& type) {
    return NameChecker::isSafe(type) && type.find('/') == std::string::npos;
}

void hudText(FlxText& text, int size, FlxTextAlign align, double border) {
    text.setFormat(Paths::diskPath(Paths::font("vcr.ttf")), size, 0xFFFFFFFF, align);
    text.setBorderStyle(FlxTextBorderStyle::OUTLINE, 0xFF000000, border);
    text.scrollFactor.set(0, 0);
}

} // namespace

// The lead-in lasts one beat at the tempo Conductor holds at this moment. With startPos 10000 and
// a crochet of 500, a first update of 16 ms puts the clock at 10000 - 484 = 9516, and the tracks
// start once it passes 10000.
EditorPlayState::EditorPlayState(double startPos) : MusicBeatState(), startPos(startPos) {
    Conductor::songPosition = startPos;
    startOffset = Conductor::crochet;
    timerToStart = startOffset;
}

EditorPlayState::~EditorPlayState() {
    // Cleared only while it still points here, since a newer screen may already have registered
    // itself.
    if (instance == this) instance = nullptr;
}

void EditorPlayState::create() {
    instance = this;

    auto bg = make<FlxSprite>();
    bg->loadGraphic(Paths::image("menuDesat"));
    bg->scrollFactor.set(0, 0);
    const int hue = FlxG::random.int_(0, 359);
    const double saturation = FlxG::random.float_(0, 0.8);
    const double brightness = FlxG::random.float_(0.3, 1);
    bg->color = FlxColor::fromHSB(hue, saturation, brightness);
    add(bg);

    for (const char* action : {"note_left", "note_down", "note_up", "note_right"}) {
        auto found = ClientPrefs::keyBinds.find(action);
        // An unbound action still adds an empty list, so that the index in keysArray stays the
        // lane number, 0 to 3.
        keysArray.push_back(found != ClientPrefs::keyBinds.end() ? ClientPrefs::copyKey(found->second)
                                                                 : std::vector<int>());
    }

    strumLine =
        make<FlxSprite>(ClientPrefs::middleScroll ? PlayState::STRUM_X_MIDDLESCROLL : PlayState::STRUM_X,
                        ClientPrefs::downScroll ? FlxG::height - 150 : 50);
    strumLine->makeGraphic(FlxG::width, 10);
    strumLine->scrollFactor.set(0, 0);

    comboGroup = make<FlxTypedGroup<FlxSprite>>();
    add(comboGroup);

    strumLineNotes = make<FlxTypedGroup<StrumNote>>();
    opponentStrums = make<FlxTypedGroup<StrumNote>>();
    playerStrums = make<FlxTypedGroup<StrumNote>>();
    add(strumLineNotes);
    generateStaticArrows(0);
    generateStaticArrows(1);

    grpNoteSplashes = make<FlxTypedGroup<NoteSplash>>();
    add(grpNoteSplashes);
    auto splash = make<NoteSplash>(100, 100, 0);
    grpNoteSplashes->add(splash);
    splash->alpha = 0;

    // The sound is made even when the chart has no voices, so later steps can pause it, seek it or
    // set its volume without a null check.
    vocals = make<FlxSound>();
    const std::string folder = songFolder();
    if (chart()["needsVoices"].toBool() && !folder.empty()) vocals->loadEmbedded(Paths::voices(folder));
    FlxG::sound.list.add(vocals);

    // The order matters: generateSong collects the used types in noteTypeMap, which
    // loadNoteTypeScripts then walks. A script's onCreate therefore finds unspawnNotes filled, but
    // scoreTxt, beatTxt and stepTxt are only made further down.
    generateSong();
    loadNoteTypeScripts();
    noteTypeMap.clear();

    scoreTxt = make<FlxText>(0, FlxG::height - 50, FlxG::width, "Hits: 0 | Misses: 0", 20);
    hudText(*scoreTxt, 20, FlxTextAlign::CENTER, 1.25);
    scoreTxt->visible = !ClientPrefs::hideHud;
    add(scoreTxt);
    beatTxt = make<FlxText>(10, 610, FlxG::width, "Beat: 0", 20);
    hudText(*beatTxt, 20, FlxTextAlign::CENTER, 1.25);
    add(beatTxt);
    stepTxt = make<FlxText>(10, 640, FlxG::width, "Step: 0", 20);
    hudText(*stepTxt, 20, FlxTextAlign::CENTER, 1.25);
    add(stepTxt);
    auto hint = make<FlxText>(10, FlxG::height - 24, 0, "Press ESC to Go Back to Chart Editor", 16);
    hudText(*hint, 16, FlxTextAlign::LEFT, 2);
    add(hint);

    FlxG::mouse.visible = false;
    // The listeners capture this as a raw pointer, so they must not outlive the screen; destroy
    // removes them through the ids kept here.
    if (!ClientPrefs::controllerMode) {
        keyDownListenerId = FlxG::keys.addKeyDownListener([this](const FlxKeyEvent& e) { onKeyPress(e); });
        keyUpListenerId = FlxG::keys.addKeyUpListener([this](const FlxKeyEvent& e) { onKeyRelease(e); });
    }
    MusicBeatState::create();
}

void EditorPlayState::loadNoteTypeScripts() {
    for (const auto& [type, used] : noteTypeMap) {
        // The empty type is the plain note, which has no script.
        if (type.empty()) continue;
        if (!plainNoteType(type)) {
            trace("Note type skipped, not a plain name: " + type);
            continue;
        }
        // The mod folders first, then the bundled content, as the play screen finds them.
        const std::string file = "custom_notetypes/" + type + ".lua";
        std::string path = Paths::modFolders(file);
        if (!Paths::existsOnDisk(path)) path = "assets/" + file;
        if (!Paths::existsOnDisk(path)) continue;
        // Constructing the host already runs the script's onCreate, before it is entered in
        // scripts.
        auto script = std::make_shared<EditorLua>(path);
        scripts.push_back(script);
        // The timer owns the script but holds the screen only weakly: it can fire after the screen
        // is gone, and then it just stops the host.
        std::weak_ptr<FlxBasic> self = weak_from_this();
        make<FlxTimer>()->start(0.1, [self, script](FlxTimer&) {
            script->stop();
            if (auto screen = std::static_pointer_cast<EditorPlayState>(self.lock())) {
                auto& list = screen->scripts;
                list.erase(std::remove(list.begin(), list.end(), script), list.end());
            }
        });
    }
}

void EditorPlayState::stopScripts() {
    for (const auto& script : scripts) script->stop();
    scripts.clear();
}

// Adds the four receptors of one side; player 0 is the opponent, whose row is dimmed to 0.35 under
// middle scroll. It needs strumLine for the height and the three strum groups, so create makes
// those first. StrumPlayAnim reads the opponent's row as the first four of strumLineNotes, which
// relies on side 0 being generated before side 1.
void EditorPlayState::generateStaticArrows(int player) {
    for (int i = 0; i < 4; ++i) {
        const double targetAlpha = player < 1 && ClientPrefs::middleScroll ? 0.35 : 1;
        auto babyArrow =
            make<StrumNote>(ClientPrefs::middleScroll ? PlayState::STRUM_X_MIDDLESCROLL : PlayState::STRUM_X,
                            strumLine->y, i, player);
        babyArrow->downScroll = ClientPrefs::downScroll;
        babyArrow->alpha = targetAlpha;
        PlayState::placeStrum(babyArrow, i, player, *playerStrums, *opponentStrums, *strumLineNotes);
    }
}

void EditorPlayState::generateSong() {
    const std::string folder = songFolder();
    // Started at volume 0 without looping; startSong raises the volume. A refused song name passes
    // a null track, which hasInstrumental later detects.
    FlxG::sound.playMusic(folder.empty() ? nullptr : Paths::inst(folder), 0, false);
    if (auto music = FlxG::sound.music) {
        // Loaded and held at its start until the lead-in ends.
        music->stop();
        // FlxG::sound.music is global and can outlive this screen, so its callback holds the
        // screen weakly.
        std::weak_ptr<FlxBasic> self = weak_from_this();
        music->onComplete = [self] {
            if (auto screen = std::static_pointer_cast<EditorPlayState>(self.lock())) screen->endSong();
        };
    }
    vocals->stop();
    vocals->setVolume(0);

    // The tempo-change map stays as the chart editor left it.
    Conductor::changeBPM(chart()["bpm"].toFloat());

    notes = make<FlxTypedGroup<Note>>();
    add(notes);

    const double speed = chartSpeed();
    const double halfWidth = FlxG::width / 2.0;
    // Moves a note to its side's half. With a width of 1280 a player note goes 640 to the right.
    // An opponent note moves only under middle scroll: 310 for lanes 0 and 1, and 310 + 640 + 25 =
    // 975 for lanes 2 and 3, which leaves the middle to the player.
    auto shift = [&](Note& note) {
        if (note.mustPress) {
            note.x += halfWidth;
        } else if (ClientPrefs::middleScroll) {
            note.x += 310;
            if (note.noteData > 1) note.x += halfWidth + 25;
        }
    };
    const Dynamic& sections = chart()["notes"];
    Note::SkinBatchScope skins;
    for (size_t s = 0; s < sections.size(); ++s) {
        const Dynamic& section = sections[s];
        const Dynamic& rows = section["sectionNotes"];
        for (size_t r = 0; r < rows.size(); ++r) {
            const Dynamic& row = rows[r];
            const double data = row[1].toFloat();
            const double time = row[0].toFloat();
            // Rows with a lane of -1 or less are no notes. Written as a negated comparison, the
            // test refuses a NaN lane too. Notes before the starting point are dropped here, so
            // they can never count as misses.
            if (!(data > -1) || time < startPos) continue;
            const int lane = int(std::fmod(data, 4));
            // Lanes 0 to 3 belong to the side the section names, 4 to 7 to the other one. In a
            // section with mustHitSection set, 5 becomes lane 1 of the opponent.
            const bool mustPress =
                data > 3 ? !section["mustHitSection"].toBool() : section["mustHitSection"].toBool();
            Note* previous = unspawnNotes.empty() ? nullptr : unspawnNotes.back().get();
            auto head = make<Note>(time, lane, previous);
            head->mustPress = mustPress;
            head->sustainLength = row[2].toFloat();
            const Dynamic& type = row[3];
            std::optional<std::string> noteType;
            if (type.isString()) {
                noteType = type.asString();
            } else {
                // A numeric type is an index into the editor's type list, and a missing one counts
                // as index 0. An index outside the list leaves noteType unset, so the note keeps
                // its default and no script is looked up for it.
                const int index = type.isNull() ? 0 : Std::int_(type.toFloat());
                if (index >= 0 && size_t(index) < ChartingState::noteTypeList.size())
                    noteType = ChartingState::noteTypeList[size_t(index)];
            }
            if (noteType) head->setNoteType(*noteType);
            head->scrollFactor.set(0, 0);
            unspawnNotes.push_back(head);

            // A hold gets one piece more than the whole steps it covers: with steps of 125 ms, a
            // length of 500 gives 4 and the loop makes 5 pieces, while a length of 100 makes none.
            const int pieces = int(std::floor(head->sustainLength / Conductor::stepCrochet));
            if (pieces >= 1) {
                for (int k = 0; k <= pieces; ++k) {
                    // Taking the last list entry as the previous note chains the pieces: the first
                    // follows the head, each later one the piece before it. notePass relies on
                    // this link for clipping. The list must therefore not be sorted before all
                    // notes are made.
                    auto piece =
                        make<Note>(time + Conductor::stepCrochet * k + Conductor::stepCrochet / speed, lane,
                                   unspawnNotes.back().get(), true);
                    piece->mustPress = mustPress;
                    if (noteType) piece->setNoteType(*noteType);
                    piece->scrollFactor.set(0, 0);
                    unspawnNotes.push_back(piece);
                    shift(*piece);
                }
            }
            shift(*head);
            if (noteType) noteTypeMap.emplace(*noteType, true);
        }
    }
    // update looks only at the front of this list, so a note out of order would hold back the ones
    // behind it. The stable sort keeps chart order among notes that compare equal.
    std::stable_sort(unspawnNotes.begin(), unspawnNotes.end(),
                     [](const Ref<Note>& a, const Ref<Note>& b) { return PlayState::sortByShit(a, b) < 0; });
    generatedMusic = true;
}

void EditorPlayState::update(double elapsed) {
    // The rest of this frame still runs after leave.
    if (FlxG::keys.justPressed(FlxKey::ESCAPE)) leave();

    if (startingSong) {
        timerToStart -= elapsed * 1000;
        // During the lead-in the clock is derived from the countdown, not accumulated, so it
        // approaches startPos from below.
        Conductor::songPosition = startPos - timerToStart;
        if (timerToStart < 0) startSong();
    } else {
        Conductor::songPosition += elapsed * 1000;
    }

    const double speed = chartSpeed();
    // Notes enter 1500 ms early, which at speed 1 is 0.45 * 1500 = 675 pixels from the receptor.
    // Slower notes need longer for the same distance: at speed 0.5 the window is 3000 ms, again
    // 675 pixels. Faster charts keep the 1500.
    double window = 1500;
    if (speed < 1) window /= speed;
    while (!unspawnNotes.empty() && unspawnNotes.front()->strumTime - Conductor::songPosition < window) {
        // Inserting at the front puts later notes before earlier ones in the group, so the earlier
        // ones are drawn on top.
        notes->insert(0, unspawnNotes.front());
        unspawnNotes.erase(unspawnNotes.begin());
    }

    if (generatedMusic) {
        // Milliseconds per beat at the chart's own tempo, 500 at 120 BPM; tempo changes within the
        // song do not enter here.
        const double beatLength = 60 / chart()["bpm"].toFloat() * 1000;
        // A note's step may retire others: walk a copy and skip what is gone.
        const std::vector<Ref<Note>> onScreen = notes->members;
        for (const Ref<Note>& note : onScreen)
            if (note && note->alive && note->exists) notePass(note, speed, beatLength);
    }

    keyShit();

    scoreTxt->setText("Hits: " + std::to_string(songHits) + " | Misses: " + std::to_string(songMisses));
    beatTxt->setText("Beat: " + std::to_string(curBeat));
    stepTxt->setText("Step: " + std::to_string(curStep));
    MusicBeatState::update(elapsed);
}

void EditorPlayState::leave() {
    // Both tracks are paused on every call, but only the first call asks for the state switch,
    // since Escape and the end of the song can both arrive before the switch happens.
    if (auto music = FlxG::sound.music) music->pause();
    if (vocals) vocals->pause();
    if (leaving) return;
    leaving = true;
    MusicBeatState::switchState(LoadingState::getNextState(make<ChartingState>(), false));
}

// Handles one note for one frame, in this order: position and clipping, the opponent's automatic
// hit, then removal beyond the screen edge. The note may be destroyed on return, and so may others
// in its lane.
void EditorPlayState::notePass(const Ref<Note>& note, double speed, double beatLength) {
    const auto& row = note->mustPress ? playerStrums : opponentStrums;
    const int lane = note->noteData;
    if (lane < 0 || lane >= row->length() || !row->members[size_t(lane)]) return;
    const Ref<StrumNote> receptor = row->members[size_t(lane)];
    const double receptorX = receptor->x + note->offsetX;
    const double receptorY = receptor->y + note->offsetY;
    const double centre = receptorY + Note::swagWidth / 2;
    const double songPosition = Conductor::songPosition;

    if (note->copyX) note->x = receptorX;
    if (note->copyY) {
        // Opponent notes marked ignoreNote are never hit, so their holds pass the receptor whole.
        const bool clipped = note->mustPress || !note->ignoreNote;
        const Note* prev = note->prevNote;
        // A hold is cut at the receptor only where it counts as being played: the opponent's
        // always, the player's once the piece was hit, or once the piece before it was hit and
        // this one cannot be hit at the moment.
        const bool pastReceptor =
            !note->mustPress || note->wasGoodHit || (prev && prev->wasGoodHit && !note->canBeHit);
        if (ClientPrefs::downScroll) {
            // At speed 2, a note due in 100 ms sits at 0.45 * -100 * 2 = -90, that is 90 pixels
            // above the receptor; it comes down as the clock advances.
            note->y = receptorY + 0.45 * (songPosition - note->strumTime) * speed;
            if (note->isSustainNote) {
                if (StringTools::endsWith(note->animation.name(), "end")) {
                    // Lines the tail up with the piece before it. At speed 1 and 500 ms per beat
                    // these steps add 19.7, take off 7.7 and, outside pixel stages, another 19:
                    // about 7 pixels up in total.
                    note->y += 10.5 * (beatLength / 400) * 1.5 * speed + 46 * (speed - 1);
                    note->y -= 46 * (1 - beatLength / 600) * speed;
                    if (PlayState::isPixelStage)
                        note->y += 8;
                    else
                        note->y -= 19;
                }
                // At speed 1 the corrections here and on the next line vanish, leaving just half a
                // note width.
                note->y += Note::swagWidth / 2 - 60.5 * (speed - 1);
                note->y += 27.5 * (chart()["bpm"].toFloat() / 100 - 1) * (speed - 1);
                if (clipped && note->y - note->offset.y * note->scale.y + note->height >= centre &&
                    pastReceptor) {
                    // The clip rectangle is in unscaled frame pixels, hence the division. With the
                    // centre at 600, y at 560 and a scale of 2, h is 20, and only the last 20 rows
                    // of the frame stay visible.
                    const double h = (centre - note->y) / note->scale.y;
                    note->setClipRect(FlxRect(0, note->frameHeight - h, note->frameWidth, h));
                }
            }
        } else {
            // The mirror of the downscroll case: the same note due in 100 ms at speed 2 is 90
            // pixels below the receptor and rises.
            note->y = receptorY - 0.45 * (songPosition - note->strumTime) * speed;
            if (clipped && note->isSustainNote && note->y + note->offset.y * note->scale.y <= centre &&
                pastReceptor) {
                // t is how much has already passed the centre, in frame pixels. With the centre at
                // 100, y at 80, a scale of 2 and a height of 60, 10 rows are cut from the top and
                // 30 - 10 = 20 remain.
                const double t = (centre - note->y) / note->scale.y;
                note->setClipRect(
                    FlxRect(0, t, note->width / note->scale.x, note->height / note->scale.y - t));
            }
        }
    }

    // hitByOpponent makes this happen once per note. It matters for hold pieces, which stay on
    // screen to be clipped after their hit, while a head is retired at once.
    if (!note->mustPress && note->wasGoodHit && !note->hitByOpponent && !note->ignoreNote) {
        // A player miss silences the vocals; the opponent's next hit brings them back.
        if (chart()["needsVoices"].toBool()) vocals->setVolume(1);
        const bool longPiece = note->isSustainNote && !StringTools::endsWith(note->animation.name(), "end");
        StrumPlayAnim(true, std::abs(note->noteData) % 4, longPiece ? 0.3 : 0.15);
        note->hitByOpponent = true;
        if (!note->isSustainNote) {
            retire(note);
            // The note is destroyed by now, so the checks below must not touch it.
            return;
        }
    }

    // Gone means beyond the edge behind the receptors: below the bottom in downscroll, a full note
    // height above the top otherwise.
    const bool gone = ClientPrefs::downScroll ? note->y > FlxG::height : note->y < -note->height;
    if (!gone) return;
    if (note->mustPress && (note->tooLate || !note->wasGoodHit)) {
        const std::vector<Ref<Note>> onScreen = notes->members;
        for (const Ref<Note>& other : onScreen) {
            // Stacked copies of a missed note, of the same lane and kind and less than 10 ms
            // apart, go with it, so they cost one miss together. Notes at 1000 and 1005 count
            // once; one at 1010 is judged by itself.
            if (!other || other == note || !other->alive || other->noteData != note->noteData ||
                other->isSustainNote != note->isSustainNote ||
                std::abs(other->strumTime - note->strumTime) >= 10)
                continue;
            retire(other);
        }
        if (!note->ignoreNote) {
            ++songMisses;
            vocals->setVolume(0);
        }
    }
    note->active = false;
    note->visible = false;
    retire(note);
}

// Takes a note out of play for good. The reference must not be an element of notes->members
// itself, because the removal shifts that list while the reference is still in use; callers pass
// entries of a copied list, which also keeps the note alive until destroy has run.
void EditorPlayState::retire(const Ref<Note>& note) {
    note->kill();
    notes->remove(note, true);
    note->destroy();
}

void EditorPlayState::StrumPlayAnim(bool opponent, int lane, double time) {
    const auto& row = opponent ? strumLineNotes : playerStrums;
    if (lane < 0 || lane >= row->length()) return;
    if (const Ref<StrumNote>& receptor = row->members[size_t(lane)]) {
        receptor->playAnim("confirm", true);
        receptor->resetAnim = time;
    }
}

// The music object can exist without a loaded track, so both are checked.
bool EditorPlayState::hasInstrumental() const {
    return FlxG::sound.music && FlxG::sound.music->hasSound();
}

// Ends the lead-in: update now accumulates the clock, and stepHit may resync. Both tracks were
// left silent by generateSong, so their volume is raised here along with seeking them to the same
// startPos.
void EditorPlayState::startSong() {
    startingSong = false;
    if (auto music = FlxG::sound.music) {
        music->setTime(startPos);
        music->setVolume(1);
        music->play(false, startPos);
    }
    vocals->setVolume(1);
    vocals->setTime(startPos);
    vocals->play(false, startPos);
}

void EditorPlayState::stepHit() {
    MusicBeatState::stepHit();
    // Without an instrumental there is no track to pull the clock back to; during the lead-in
    // the track waits at its start, and following it would start it early and pull the clock there.
    if (!startingSong && hasInstrumental() &&
        std::abs(FlxG::sound.music->time() - Conductor::songPosition) > 20)
        resyncVocals();
}

// The instrumental leads: with the music at 10025 and the clock at 10000, both the clock and the
// vocals move to 10025. The vocals are paused first so that they do not run on while the time is
// read.
void EditorPlayState::resyncVocals() {
    vocals->pause();
    auto music = FlxG::sound.music;
    music->play();
    Conductor::songPosition = music->time();
    vocals->setTime(Conductor::songPosition);
    vocals->play();
}

void EditorPlayState::beatHit() {
    // Restores the draw order by height once per beat, as new notes are only put at the front
    // between beats.
    if (generatedMusic)
        notes->sort(FlxSort::byY<Note>, ClientPrefs::downScroll ? FlxSort::ASCENDING : FlxSort::DESCENDING);
}

void EditorPlayState::endSong() {
    leave();
}

void EditorPlayState::onFocus() {
    // Vocals not started yet (the lead-in) stay for startSong.
    if (vocals && vocals->paused()) vocals->play();
    MusicBeatState::onFocus();
}

void EditorPlayState::onFocusLost() {
    // The pause also marks the vocals as paused, which is what onFocus checks before resuming
    // them.
    if (vocals) vocals->pause();
    MusicBeatState::onFocusLost();
}

void EditorPlayState::destroy() {
    if (auto music = FlxG::sound.music) {
        // The callback is dropped before the music stops, so that stopping cannot lead back into
        // endSong while the screen is being torn down.
        music->onComplete = nullptr;
        music->stop();
    }
    if (vocals) {
        vocals->stop();
        vocals->destroy();
        FlxG::sound.list.remove(vocals, true);
    }
    // An id of 0 means no listener, as in controller mode; resetting both below keeps a repeated
    // destroy from removing them twice.
    if (keyDownListenerId) FlxG::keys.removeKeyDownListener(keyDownListenerId);
    if (keyUpListenerId) FlxG::keys.removeKeyUpListener(keyUpListenerId);
    keyDownListenerId = keyUpListenerId = 0;
    // Hosts whose tenth of a second has not run out yet (ESC came first) stop here.
    stopScripts();
    if (instance == this) instance = nullptr;
    MusicBeatState::destroy();
}

// The note-type scripts reach the screen's fields by name.
REFLECT_CLASS(EditorPlayState, "EditorPlayState", "flixel.FlxBasic") {
    // These strings are the names scripts pass to getProperty and setProperty, so renaming one
    // breaks the scripts that use it, even if the C++ member keeps its name.
    r.field("strumLine", &EditorPlayState::strumLine);
    r.field("comboGroup", &EditorPlayState::comboGroup);
    r.field("strumLineNotes", &EditorPlayState::strumLineNotes);
    r.field("opponentStrums", &EditorPlayState::opponentStrums);
    r.field("playerStrums", &EditorPlayState::playerStrums);
    r.field("grpNoteSplashes", &EditorPlayState::grpNoteSplashes);
    r.field("notes", &EditorPlayState::notes);
    // A plain list, unlike notes: removeFromGroup shortens a copy and writes the whole list back
    // through this entry.
    r.field("unspawnNotes", &EditorPlayState::unspawnNotes);
    r.field("generatedMusic", &EditorPlayState::generatedMusic);
    r.field("vocals", &EditorPlayState::vocals);
    r.field("startOffset", &EditorPlayState::startOffset);
    r.field("startPos", &EditorPlayState::startPos);
    r.field("scoreTxt", &EditorPlayState::scoreTxt);
    r.field("stepTxt", &EditorPlayState::stepTxt);
    r.field("beatTxt", &EditorPlayState::beatTxt);
    r.field("timerToStart", &EditorPlayState::timerToStart);
    // Still filled while a script's onCreate runs, since create clears it only after all scripts
    // are loaded.
    r.field("noteTypeMap", &EditorPlayState::noteTypeMap);
    r.field("keysArray", &EditorPlayState::keysArray);
    r.field("songHits", &EditorPlayState::songHits);
    r.field("songMisses", &EditorPlayState::songMisses);
    r.field("startingSong", &EditorPlayState::startingSong);
    r.field("combo", &EditorPlayState::combo);
    r.field("COMBO_X", &EditorPlayState::COMBO_X);
    r.field("COMBO_Y", &EditorPlayState::COMBO_Y);
}

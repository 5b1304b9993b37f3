/*
 * Loads a chart into the play screen's note and event lists, keeps the scroll speed and rating,
 * and gives the shared statics their start values and script names. buildNoteLists settles speed
 * and tempo first, lets a NoteListBuilder produce plain records from SONG, then makeNoteSprites
 * turns the note records into linked sprites sorted by time. set_songSpeed and clearNotesBefore
 * walk both unspawnNotes and the live notes group, while allNotes keeps the sprites alive.
 * scoreLine only prints what RecalculateRating last stored, so the rating has to be recalculated
 * first.
 */
#include "play/PlayState.h"

#include "content/ClientPrefs.h"
#include "content/Highscore.h"
#include "content/Paths.h"
#include "content/Song.h"
#include "editors/ChartingState.h"
#include "play/Conductor.h"
#include "play/Note.h"
#include "play/NoteListBuilder.h"
#include "play/SongClock.h"

#include "core/FlxG.h"
#include "core/FlxObject.h"
#include "core/FlxTypedGroup.h"
#include "util/Reflection.h"
#include "util/Trace.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

// The values are set by resetStatics below, which holds the one list of start values.
int PlayState::STRUM_X;
int PlayState::STRUM_X_MIDDLESCROLL;
std::vector<PlayState::RatingTier> PlayState::ratingStuff;
bool PlayState::isPixelStage;
double PlayState::daPixelZoom;
Dynamic PlayState::SONG;
std::string PlayState::curStage;
bool PlayState::isStoryMode;
int PlayState::storyWeek;
std::vector<std::string> PlayState::storyPlaylist;
int PlayState::storyDifficulty;
int PlayState::campaignScore;
int PlayState::campaignMisses;
bool PlayState::seenCutscene;
int PlayState::deathCounter;
bool PlayState::chartingMode;
bool PlayState::changedDifficulty;
double PlayState::startOnTime;
int PlayState::sicks;
int PlayState::goods;
int PlayState::bads;
int PlayState::shits;
int PlayState::songMisses;
double PlayState::ratingPercent;
bool PlayState::hasendingdialog;
bool PlayState::endingintro;
bool PlayState::textcontinue;
bool PlayState::continuetext;
PlayState* PlayState::instance = nullptr;
std::optional<FlxPoint> PlayState::prevCamFollow;
Ref<FlxObject> PlayState::prevCamFollowPos;

void PlayState::resetStatics() {
    STRUM_X = 42;
    STRUM_X_MIDDLESCROLL = -278;
    // Limits must not descend, because RecalculateRating takes the first row whose limit lies
    // above the accuracy. An accuracy of exactly 0.69 is not below Meh's limit and so becomes
    // Nice. The last row is reserved for full accuracy.
    ratingStuff = {
        {"You Suck!", 0.2}, {"Shit", 0.4}, {"Bad", 0.5},   {"Bruh", 0.6},  {"Meh", 0.69},
        {"Nice", 0.7},      {"Good", 0.8}, {"Great", 0.9}, {"Sick!", 1.0}, {"Perfect!!", 1.0},
    };
    isPixelStage = false;
    daPixelZoom = 6;
    SONG = Dynamic();
    curStage.clear();
    isStoryMode = false;
    storyWeek = 0;
    storyPlaylist.clear();
    storyDifficulty = 1;
    campaignScore = 0;
    campaignMisses = 0;
    seenCutscene = false;
    deathCounter = 0;
    chartingMode = false;
    changedDifficulty = false;
    startOnTime = 0;
    resetJudgementCounters();
    songMisses = 0;
    ratingPercent = 0;
    hasendingdialog = false;
    endingintro = false;
    textcontinue = false;
    continuetext = false;
    prevCamFollow = {};
    prevCamFollowPos = {};
}

namespace {
// Runs after every definition above (one file initialises in order), before main.
const bool staticsSet = (PlayState::resetStatics(), true);
} // namespace

void PlayState::resetJudgementCounters() {
    sicks = 0;
    goods = 0;
    bads = 0;
    shits = 0;
}

PlayState::PlayState(std::shared_ptr<TransitionData> transIn, std::shared_ptr<TransitionData> transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {}

void PlayState::RecalculateRating() {
    // The script variables and the onRecalculateRating event come with the script host; no script
    // is loaded yet, so every call would answer "continue".
    if (totalPlayed < 1) {
        // ratingPercent keeps its former value here; scoreLine leaves the percentage out as long
        // as the name is "?".
        ratingName = "?";
    } else {
        // totalNotesHit is a double, so the division keeps its fraction, and the branch guarantees
        // a divisor of at least 1.
        double quotient = totalNotesHit / totalPlayed;
        ratingPercent = std::clamp(quotient, 0.0, 1.0);
        if (ratingPercent >= 1 || quotient > 1) {
            ratingName = ratingStuff.back().first;
        } else {
            // The last row is left out because it was handled above. The row before it has the
            // limit 1.0, so an accuracy below 1 finds a name: 0.85 passes Good at 0.8 and stops at
            // Great.
            for (size_t i = 0; i + 1 < ratingStuff.size(); ++i) {
                if (ratingPercent < ratingStuff[i].second) {
                    ratingName = ratingStuff[i].first;
                    break;
                }
            }
        }
    }
    // Later tests overwrite earlier ones, so the worst result decides the label. With 50 sicks, 3
    // goods and 2 misses it goes from SFC to GFC and ends as SDCB; with 10 misses it ends as
    // Clear.
    ratingFC = "";
    if (sicks > 0) ratingFC = "SFC";
    if (goods > 0) ratingFC = "GFC";
    if (bads > 0 || shits > 0) ratingFC = "FC";
    if (songMisses > 0 && songMisses < 10)
        ratingFC = "SDCB";
    else if (songMisses >= 10)
        ratingFC = "Clear";
}

std::string PlayState::scoreLine() const {
    std::string line = "Score: " + std::to_string(songScore) + " | Misses: " + std::to_string(songMisses) +
                       " | Rating: " + ratingName;
    // The accuracy is stored as a fraction, so 0.875 is shown as 87.5, cut to two decimals.
    if (ratingName != "?")
        line += " (" + Dynamic(Highscore::floorDecimal(ratingPercent * 100, 2)).toString() + "%)" + " - " +
                ratingFC;
    return line;
}

double PlayState::set_songSpeed(double value) {
    // Without generated notes there is nothing to stretch, and a current speed of 0 would make the
    // ratio a division by zero.
    if (generatedMusic && songSpeed != 0) {
        // Pieces already made are stretched to the new speed; the ends keep their size.
        const double ratio = value / songSpeed;
        auto stretch = [ratio](const Ref<Note>& note) {
            if (!note || !note->isSustainNote) return;
            const std::string anim = note->animation.name();
            // The size test comes first because size() - 3 would wrap around for a shorter name.
            if (anim.size() >= 3 && anim.compare(anim.size() - 3, 3, "end") == 0) return;
            // The factor is applied to the current scale, so changes add up: going from 1 to 2 and
            // then to 3 multiplies by 2 and by 1.5, three times the first length. The hitbox has
            // to be refreshed after the scale.
            note->scale.y *= ratio;
            note->updateHitbox();
        };
        if (notes)
            for (const auto& note : notes->members) stretch(note);
        for (const auto& note : unspawnNotes) stretch(note);
    }
    // Stored only after the stretching, which needs the old speed for its ratio.
    songSpeed = value;
    // Faster notes cover the same distance in less time: speed 1 gives 350 ms, speed 2 gives 175
    // ms.
    noteKillOffset = 350 / value;
    return value;
}

// For a chart speed of 2.5 and a setting of 1.2, "multiplicative" gives 3 and "constant" gives
// 1.2. An unknown type ignores both numbers and gives 1.
double PlayState::scrollSpeedFor(const std::string& scrollType, double chartSpeed, double setting) {
    if (scrollType == "multiplicative") return chartSpeed * setting;
    if (scrollType == "constant") return setting;
    return 1;
}

void PlayState::buildNoteLists() {
    const Dynamic& song = SONG;
    songSpeedType = ClientPrefs::getGameplaySetting("scrolltype", "multiplicative").toString();
    const double setting = ClientPrefs::getGameplaySetting("scrollspeed", 1).toFloat();
    set_songSpeed(scrollSpeedFor(songSpeedType, song["speed"].toFloat(), setting));
    double bpm = song["bpm"].toFloat();
    // The finite test also catches NaN, which would slip through the comparison with 0.
    if (!std::isfinite(bpm) || bpm <= 0) {
        // A beat of no or endless length would leave the count-in waiting for ever.
        trace("chart " + song["song"].toString() +
              " has no usable tempo; playing it at 100 beats per minute");
        bpm = 100;
    }
    // Must come before the layout is filled, which copies stepCrochet from the Conductor.
    Conductor::changeBPM(bpm);
    curSong = song["song"].toString();

    NoteListBuilder::Layout layout;
    layout.stepCrochet = Conductor::stepCrochet;
    layout.songSpeed = songSpeed;
    layout.middleScroll = ClientPrefs::middleScroll;
    layout.screenWidth = FlxG::width;
    layout.noteOffset = ClientPrefs::noteOffset;
    layout.noteTypeList = ChartingState::noteTypeList;
    NoteListBuilder builder(std::move(layout));
    // The hooks capture this screen; the builder is local to this method and so cannot outlive it.
    builder.setEventHooks([this](const EventNote& e) { return eventNoteEarlyTrigger(e); },
                          [this](const EventNote& e) { eventPushed(e); });

    // The events file of the song comes first; after the sort only the times matter.
    const std::string formatted = Paths::formatToSongPath(curSong);
    // An empty song name would reduce the path to "/events", so it skips the lookup.
    if (!formatted.empty() && (Paths::existsOnDisk(Paths::modsJson(formatted + "/events")) ||
                               Paths::assetExists(Paths::json(formatted + "/events")))) {
        Dynamic eventsFile = Song::loadFromJson("events", formatted);
        if (!eventsFile.isNull()) builder.addEvents(eventsFile["events"]);
    }
    builder.addNotes(song);
    builder.addEvents(song["events"]);
    // The sprites are made from the records in chart order and sorted themselves; the builder
    // then only sorts the events.
    std::vector<NoteRecord> records = std::move(builder.notes);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before the
    // builder sorts.
    builder.notes.clear();
    builder.sort();

    unspawnNotes = makeNoteSprites(records, builder.noteTypes);
    eventNotes = std::move(builder.events);
    // emplace leaves a name that is already in the map unchanged.
    for (const auto& [name, used] : builder.noteTypeMap) noteTypeMap.emplace(name, used);
}

std::vector<Ref<Note>> PlayState::makeNoteSprites(const std::vector<NoteRecord>& records,
                                                  const std::vector<std::string>& noteTypes) {
    std::vector<Ref<Note>> made;
    made.reserve(records.size());
    Note::SkinBatchScope skins;
    for (const NoteRecord& record : records) {
        // prevNote is an index into the records in chart order, which matches made only until the
        // sort below. A negative index, or one not made yet, gives no previous note.
        Note* prev = record.prevNote >= 0 && size_t(record.prevNote) < made.size()
                         ? made[size_t(record.prevNote)].get()
                         : nullptr;
        auto note = make<Note>(record.strumTime, record.noteData, prev, record.isSustainNote);
        note->mustPress = record.mustPress;
        note->sustainLength = record.sustainLength;
        note->gfNote = record.gfNote;
        note->setNoteType(NoteListBuilder::typeName(record, noteTypes));
        note->scrollFactor.set(0, 0);
        note->x += record.xShift;
        made.push_back(note);
    }
    allNotes.insert(allNotes.end(), made.begin(), made.end());
    // The sort is stable, so notes with the same time stay in chart order. The links are pointers
    // to the notes themselves and survive the reordering.
    std::stable_sort(made.begin(), made.end(),
                     [](const Ref<Note>& a, const Ref<Note>& b) { return a->strumTime < b->strumTime; });
    return made;
}

void PlayState::clearNotesBefore(double time) {
    // Destroys the sprite's content but not the object: allNotes still holds a reference, so a
    // later piece's prevNote does not dangle.
    auto drop = [](const Ref<Note>& note) {
        note->active = false;
        note->visible = false;
        note->ignoreNote = true;
        note->kill();
        note->destroy();
    };
    // One pass: a jump deep into a long chart drops thousands of notes at once.
    std::erase_if(unspawnNotes, [&](const Ref<Note>& note) {
        if (!note || !SongClock::beforeStart(note->strumTime, time)) return false;
        drop(note);
        return true;
    });
    if (!notes) return;
    // Runs backwards because removing a note with splicing moves the following ones down a slot; a
    // forward loop would skip the next note.
    for (int i = notes->length() - 1; i >= 0; --i) {
        // Holds its own reference, since the group's slot is gone by the time the note is dropped.
        const Ref<Note> note = notes->members[size_t(i)];
        if (!note || !SongClock::beforeStart(note->strumTime, time)) continue;
        notes->remove(note, true);
        drop(note);
    }
}

// Scripts reach the statics by name.
REFLECT_STATICS(PlayStateStatics, "PlayState") {
    // The strings are the names scripts use, so they must stay the same even if a C++ member is
    // renamed.
    s.field("STRUM_X", &PlayState::STRUM_X);
    s.field("STRUM_X_MIDDLESCROLL", &PlayState::STRUM_X_MIDDLESCROLL);
    s.field("isPixelStage", &PlayState::isPixelStage);
    s.field("daPixelZoom", &PlayState::daPixelZoom);
    s.field("SONG", &PlayState::SONG);
    s.field("curStage", &PlayState::curStage);
    s.field("isStoryMode", &PlayState::isStoryMode);
    s.field("storyWeek", &PlayState::storyWeek);
    s.field("storyDifficulty", &PlayState::storyDifficulty);
    s.field("campaignScore", &PlayState::campaignScore);
    s.field("campaignMisses", &PlayState::campaignMisses);
    s.field("seenCutscene", &PlayState::seenCutscene);
    s.field("deathCounter", &PlayState::deathCounter);
    s.field("chartingMode", &PlayState::chartingMode);
    s.field("changedDifficulty", &PlayState::changedDifficulty);
    s.field("startOnTime", &PlayState::startOnTime);
    s.field("sicks", &PlayState::sicks);
    s.field("goods", &PlayState::goods);
    s.field("bads", &PlayState::bads);
    s.field("shits", &PlayState::shits);
    s.field("songMisses", &PlayState::songMisses);
    s.field("ratingPercent", &PlayState::ratingPercent);
    s.field("hasendingdialog", &PlayState::hasendingdialog);
    s.field("endingintro", &PlayState::endingintro);
    s.field("textcontinue", &PlayState::textcontinue);
    s.field("continuetext", &PlayState::continuetext);
    s.property(
        "storyPlaylist",
        [] {
            // Scripts get a newly built array, so pushing to it does not change the playlist; they
            // have to assign the whole list back.
            Dynamic list = Dynamic::array();
            for (const auto& song : PlayState::storyPlaylist) list.push(song);
            return list;
        },
        [](const Dynamic& v) {
            // The old list is cleared before the type is checked, so assigning anything but an
            // array leaves the playlist empty.
            PlayState::storyPlaylist.clear();
            for (size_t i = 0; v.isArray() && i < v.size(); ++i)
                PlayState::storyPlaylist.push_back(v[static_cast<int>(i)].toString());
        });
}

/*
 * Flattens a chart into one list of note records and one list of event records. addNotes and
 * addEvents append to what is already there, and sort then puts both lists in time order. Notes
 * refer to their predecessor by index into the list, not by pointer, so the links survive growth
 * but must be rewritten whenever records move. The event hooks have to be set before addEvents,
 * because they run while each event is being added.
 */
#include "NoteListBuilder.h"

#include "util/FlxMath.h"
#include "util/Trace.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Chart values become text as they stand; a null value becomes "" so nothing downstream reads "null".
std::string text(const Dynamic& value) {
    // Testing for null first matters because the result goes straight into the event's name and
    // value fields.
    return value.isNull() ? std::string() : value.toString();
}

} // namespace

NoteListBuilder::NoteListBuilder(Layout layout) : layout(std::move(layout)) {}

void NoteListBuilder::setEventHooks(EarlyTrigger earlyTrigger, Pushed onPushed) {
    early = std::move(earlyTrigger);
    pushed = std::move(onPushed);
}

// With a 1280 wide screen, player notes shift by 640. Opponent notes stay at 0, or under middle
// scroll go to 310 for lanes 0 and 1 and to 310 + 640 + 25 = 975 for lanes 2 and 3, which leaves
// the centre free.
double NoteListBuilder::shiftFor(bool mustPress, int lane) const {
    if (mustPress) return layout.screenWidth / 2.0;
    if (!layout.middleScroll) return 0;
    double shift = 310;
    if (lane > 1) shift += layout.screenWidth / 2.0 + 25;
    return shift;
}

// A chart may give the type as a name or as a number into layout.noteTypeList. Numbers outside the
// list, and values of other kinds, give the empty name.
std::string NoteListBuilder::typeName(const Dynamic& value) const {
    if (value.isString()) return value.toString();
    if (!value.isNumber()) return {};
    double index = value.toFloat();
    if (index < 0 || index >= static_cast<double>(layout.noteTypeList.size())) return {};
    return layout.noteTypeList[static_cast<size_t>(index)];
}

void NoteListBuilder::addNotes(const Dynamic& song) {
    const Dynamic& sections = song["notes"];
    if (!sections.isArray()) return;
    // Without a step length there are no pieces to measure; a zero would divide into infinity.
    const bool canSustain = layout.stepCrochet > 0 && std::isfinite(layout.stepCrochet);
    // The lead is one step divided by the scroll speed rounded to two decimals: a step of 150 ms
    // at speed 2 gives 75 ms.
    const double pieceLead = canSustain ? layout.stepCrochet / FlxMath::roundDecimal(layout.songSpeed, 2) : 0;
    size_t expected = notes.size();
    for (size_t s = 0; s < sections.size(); ++s)
        expected += sections[static_cast<int>(s)]["sectionNotes"].size();
    notes.reserve(expected + expected / 2); // room for some sustain pieces
    for (size_t s = 0; s < sections.size(); ++s) {
        const Dynamic& section = sections[static_cast<int>(s)];
        const Dynamic& list = section["sectionNotes"];
        if (!list.isArray()) continue;
        const bool mustHit = section["mustHitSection"].toBool();
        const bool gfSection = section["gfSection"].toBool();
        for (size_t i = 0; i < list.size(); ++i) {
            const Dynamic& chartNote = list[static_cast<int>(i)];
            // Time and lane must both be numbers; an entry without them is skipped and the rest of
            // the section is still read.
            if (!chartNote.isArray() || !chartNote[0].isNumber() || !chartNote[1].isNumber()) continue;
            const double time = chartNote[0].toFloat();
            const double rawLane = chartNote[1].toFloat();
            // A negative lane code names no receptor; such a note could only crash the lane lookup.
            if (!std::isfinite(time) || !std::isfinite(rawLane) || rawLane < 0) continue;
            NoteRecord note;
            note.strumTime = time;
            // Lane codes 0 to 3 belong to the side the section is for, 4 to 7 to the other side.
            // Code 5 in a mustHitSection becomes lane 1 for the opponent.
            note.noteData = static_cast<int>(std::fmod(rawLane, 4.0));
            note.mustPress = rawLane > 3 ? !mustHit : mustHit;
            // The link is taken before the push, so it names the last record made, which may be a
            // sustain piece. The very first note gets -1.
            note.prevNote = static_cast<int>(notes.size()) - 1;
            note.sustainLength = chartNote[2].toFloat();
            if (!std::isfinite(note.sustainLength)) note.sustainLength = 0;
            // Only the section's own side is handed over; codes from 4 up stay with the other
            // character.
            note.gfNote = gfSection && rawLane < 4;
            note.noteType = typeName(chartNote[3]);
            note.xShift = shiftFor(note.mustPress, note.noteData);
            notes.push_back(note);

            // Partial steps are dropped: with a 150 ms step, 449 ms counts as 2 steps and 100 ms
            // as none.
            double steps = canSustain ? std::floor(note.sustainLength / layout.stepCrochet) : 0;
            if (steps > MAX_SUSTAIN_STEPS) {
                // A broken or hostile length would make pieces without end; no song holds this many.
                trace("chart note at " + Dynamic(time).toString() + " ms: sustain of " +
                      Dynamic(note.sustainLength).toString() + " ms cut to " +
                      std::to_string(MAX_SUSTAIN_STEPS) + " steps");
                steps = MAX_SUSTAIN_STEPS;
            }
            // The loop includes its upper end, so n steps make n + 1 pieces. A 450 ms sustain with
            // 150 ms steps and a 75 ms lead gives four, at 75, 225, 375 and 525 ms after the head.
            for (int k = 0; steps >= 1 && k <= static_cast<int>(steps); ++k) {
                NoteRecord piece;
                piece.strumTime = time + layout.stepCrochet * k + pieceLead;
                piece.noteData = note.noteData;
                // The first piece links to its head note and each later one to the piece before
                // it.
                piece.prevNote = static_cast<int>(notes.size()) - 1;
                piece.isSustainNote = true;
                piece.mustPress = note.mustPress;
                piece.gfNote = note.gfNote;
                piece.noteType = note.noteType;
                piece.xShift = note.xShift;
                notes.push_back(std::move(piece));
            }
            // Records each type once, however many notes use it; untyped notes add the empty name.
            noteTypeMap.try_emplace(note.noteType, true);
        }
    }
}

void NoteListBuilder::addEvents(const Dynamic& groups) {
    if (!groups.isArray()) return;
    for (size_t g = 0; g < groups.size(); ++g) {
        const Dynamic& group = groups[static_cast<int>(g)];
        const double time = group[0].toFloat();
        const Dynamic& list = group[1];
        if (!list.isArray() || !std::isfinite(time)) continue;
        for (size_t i = 0; i < list.size(); ++i) {
            const Dynamic& entry = list[static_cast<int>(i)];
            if (!entry.isArray()) continue;
            EventNote eventNote{time + layout.noteOffset, text(entry[0]), text(entry[1]), text(entry[2])};
            // The hook sees the time with noteOffset already added; a positive result moves the
            // event earlier.
            if (early) eventNote.strumTime -= early(eventNote);
            events.push_back(eventNote);
            // Runs after the shift, on the stored record. Events arrive here in chart order, not
            // yet sorted.
            if (pushed) pushed(events.back());
        }
    }
}

int NoteListBuilder::sortByShit(const NoteRecord& a, const NoteRecord& b) {
    return a.strumTime < b.strumTime ? -1 : (b.strumTime < a.strumTime ? 1 : 0);
}

int NoteListBuilder::sortByTime(const EventNote& a, const EventNote& b) {
    return a.strumTime < b.strumTime ? -1 : (b.strumTime < a.strumTime ? 1 : 0);
}

void NoteListBuilder::sort() {
    auto earlier = [](const auto& a, const auto& b) { return a.strumTime < b.strumTime; };
    // When the notes are already in order nothing moves, so their links stay right and only the
    // events may need sorting.
    if (std::is_sorted(notes.begin(), notes.end(), earlier)) {
        if (events.size() > 1) std::stable_sort(events.begin(), events.end(), earlier);
        return;
    }
    // Sort (time, index) pairs so each note's link to the one made before it can follow the move;
    // the index breaks ties, which keeps chart order like a stable sort.
    std::vector<std::pair<double, int>> order(notes.size());
    for (size_t i = 0; i < notes.size(); ++i) order[i] = {notes[i].strumTime, static_cast<int>(i)};
    std::sort(order.begin(), order.end());
    std::vector<int> newIndex(notes.size());
    // Maps old positions to new ones. Times 300 and 100 at indexes 0 and 1 give newIndex[0] = 1
    // and newIndex[1] = 0, so a link to 0 becomes a link to 1.
    for (size_t i = 0; i < order.size(); ++i) newIndex[order[i].second] = static_cast<int>(i);
    std::vector<NoteRecord> sorted;
    sorted.reserve(notes.size());
    for (const auto& [time, old] : order) {
        // Each old index occurs once in order, so no record is moved from twice.
        NoteRecord note = std::move(notes[old]);
        if (note.prevNote >= 0) note.prevNote = newIndex[note.prevNote];
        sorted.push_back(std::move(note));
    }
    notes = std::move(sorted);
    if (events.size() > 1)
        std::stable_sort(events.begin(), events.end(),
                         [](const EventNote& a, const EventNote& b) { return sortByTime(a, b) < 0; });
}

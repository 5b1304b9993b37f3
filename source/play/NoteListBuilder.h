#pragma once
// Turns a chart record into the play screen's note and event lists: every note with its sustain
// pieces, lanes mapped to the side that hits them, and both lists sorted by time once, so the frame
// update only looks at their fronts.

#include "play/EventNote.h"
#include "play/NoteRecord.h"

#include "util/Dynamic.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class NoteListBuilder {
public:
    // What the notes depend on besides the chart.
    struct Layout {
        double stepCrochet = 0;
        double songSpeed = 1;
        bool middleScroll = false;
        int screenWidth = 1280;
        double noteOffset = 0;
        // Old charts name note types by index into this list.
        std::vector<std::string> noteTypeList;
    };
    // How far before its time an event fires, and what to prepare when it is loaded.
    using EarlyTrigger = std::function<double(const EventNote&)>;
    using Pushed = std::function<void(const EventNote&)>;

    // The most sustain pieces one note gets (over 16 minutes at 150 beats per minute).
    static constexpr int MAX_SUSTAIN_STEPS = 10000;

    explicit NoteListBuilder(Layout layout);

    void setEventHooks(EarlyTrigger early, Pushed pushed);

    // Appends the notes of every section of `song["notes"]`, in chart order.
    void addNotes(const Dynamic& song);
    // Appends the events of `events` (a list of [time, [[name, value1, value2], ...]] groups).
    void addEvents(const Dynamic& events);
    // Sorts both lists by time; equal times keep chart order.
    void sort();

    std::vector<NoteRecord> notes;
    // The names the records' noteType positions point at, in order of first use.
    std::vector<std::string> noteTypes;
    std::vector<EventNote> events;
    std::map<std::string, bool> noteTypeMap;

    // The name of a record's type in `types` ("" for the plain type or a position outside it).
    static const std::string& typeName(const NoteRecord& record, const std::vector<std::string>& types);
    const std::string& typeName(const NoteRecord& record) const { return typeName(record, noteTypes); }

    // -1, 1 or 0 by ascending strumTime.
    static int sortByShit(const NoteRecord& a, const NoteRecord& b);
    static int sortByTime(const EventNote& a, const EventNote& b);

private:
    double shiftFor(bool mustPress, int lane) const;
    // Position of the note type named by a chart value in noteTypes, added when new.
    int typeIndex(const Dynamic& value);

    Layout layout;
    EarlyTrigger early;
    Pushed pushed;
};

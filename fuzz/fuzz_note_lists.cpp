// Note and event lists from any chart text: no crash, no hang, and the lists always come out as a
// stable sort by time would give them, every note linked to the record made just before it.
#include "content/Song.h"
#include "play/ChartEvent.h"
#include "play/NoteListBuilder.h"

#include "util/Trace.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Keeps a copy of the notes in the order they were made, lets the builder sort its own list, then
// works out the expected order separately with std::stable_sort over indices and compares the two
// place by place.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Trace::setSink([](const std::string&) {}), true);
    (void)quiet;
    // Two bytes shape the layout and the rest is the chart text, which may be empty.
    if (size < 2) return 0;
    NoteListBuilder::Layout layout;
    // Ranges from 0 to 637.5. The second byte sets both speed and scroll: 65 gives a speed of
    // 1.515625 with middleScroll on.
    layout.stepCrochet = data[0] * 2.5; // 0 included: no tempo
    layout.songSpeed = 0.5 + data[1] / 64.0;
    layout.middleScroll = data[1] & 1;
    layout.noteTypeList = {"", "Alt Animation", "Hey!"};
    Dynamic song =
        Song::parseJSONshit(std::string(reinterpret_cast<const char*>(data + 2), size - 2), "fuzz");
    if (song.isNull()) return 0;
    NoteListBuilder builder(layout);
    builder.setEventHooks([](const EventNote& e) { return ChartEvent::earlyTriggerOf(e.event); },
                          [](const EventNote&) {});
    builder.addNotes(song);
    builder.addEvents(song["events"]);
    // Must be copied before the sort: prevNote in these records counts places in the order of
    // making.
    const std::vector<NoteRecord> made = builder.notes;
    builder.sort();
    std::vector<size_t> order(made.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return made[a].strumTime < made[b].strumTime; });
    // The inverse of order, needed to translate links. Times 30, 10, 20 give order {1, 2, 0} and
    // placeOf {2, 0, 1}, so a link to record 0 must read 2 after sorting.
    std::vector<int> placeOf(made.size());
    for (size_t i = 0; i < order.size(); ++i) placeOf[order[i]] = static_cast<int>(i);
    // Checked first, since the loop below indexes builder.notes by the size of the copy.
    if (builder.notes.size() != made.size()) std::abort();
    for (size_t i = 0; i < order.size(); ++i) {
        const NoteRecord& got = builder.notes[i];
        const NoteRecord& want = made[order[i]];
        const int link = want.prevNote < 0 ? -1 : placeOf[static_cast<size_t>(want.prevNote)];
        // Times are compared by their bytes, because == would take 0.0 and -0.0 for equal and a
        // NaN for different from itself.
        if (std::memcmp(&got.strumTime, &want.strumTime, sizeof(double)) != 0 ||
            got.noteData != want.noteData || got.isSustainNote != want.isSustainNote ||
            got.mustPress != want.mustPress || got.noteType != want.noteType || got.prevNote != link)
            std::abort();
    }
    // These rules hold without the reference order: times never fall, a link is -1 or a valid
    // index, and noteData stays within 0 to 3.
    for (size_t i = 0; i < builder.notes.size(); ++i) {
        const NoteRecord& n = builder.notes[i];
        if (i > 0 && n.strumTime < builder.notes[i - 1].strumTime) std::abort();
        if (n.prevNote < -1 || n.prevNote >= static_cast<int>(builder.notes.size())) std::abort();
        if (n.noteData < 0 || n.noteData > 3) std::abort();
    }
    // Starts at 1, so an empty or single-entry list passes; equal times are allowed.
    for (size_t i = 1; i < builder.events.size(); ++i)
        if (builder.events[i].strumTime < builder.events[i - 1].strumTime) std::abort();
    return 0;
}

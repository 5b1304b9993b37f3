#include "play/NoteListBuilder.h"

#include "util/FlxMath.h"
#include "util/Trace.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// Chart values become text as they stand; a null value becomes "" so nothing downstream reads "null".
std::string text(const Dynamic& value) {
    return value.isNull() ? std::string() : value.toString();
}

} // namespace

NoteListBuilder::NoteListBuilder(Layout layout) : layout(std::move(layout)) {}

void NoteListBuilder::setEventHooks(EarlyTrigger earlyTrigger, Pushed onPushed) {
    early = std::move(earlyTrigger);
    pushed = std::move(onPushed);
}

double NoteListBuilder::shiftFor(bool mustPress, int lane) const {
    if (mustPress) return layout.screenWidth / 2.0;
    if (!layout.middleScroll) return 0;
    double shift = 310;
    if (lane > 1) shift += layout.screenWidth / 2.0 + 25;
    return shift;
}

const std::string& NoteListBuilder::typeName(const NoteRecord& record,
                                             const std::vector<std::string>& types) {
    static const std::string plain;
    return record.noteType >= 0 && size_t(record.noteType) < types.size() ? types[size_t(record.noteType)]
                                                                          : plain;
}

int NoteListBuilder::typeIndex(const Dynamic& value) {
    std::vector<std::string>& types = noteTypes;
    std::string_view name;
    if (const std::string* text = value.stringPtr()) {
        name = *text;
    } else if (value.isNumber()) {
        double index = value.toFloat();
        if (index >= 0 && index < static_cast<double>(layout.noteTypeList.size()))
            name = layout.noteTypeList[static_cast<size_t>(index)];
    }
    // A chart uses a handful of types, mostly one after another: the last one matches most often.
    for (size_t i = types.size(); i-- > 0;)
        if (types[i] == name) return static_cast<int>(i);
    types.emplace_back(name);
    return static_cast<int>(types.size()) - 1;
}

void NoteListBuilder::addNotes(const Dynamic& song) {
    const Dynamic& sections = song["notes"];
    if (!sections.isArray()) return;
    // Without a step length there are no pieces to measure; a zero would divide into infinity.
    const bool canSustain = layout.stepCrochet > 0 && std::isfinite(layout.stepCrochet);
    const double pieceLead = canSustain ? layout.stepCrochet / FlxMath::roundDecimal(layout.songSpeed, 2) : 0;

    // First the chart is read once into compact main-note entries, so the records can then be
    // written into a list of exactly the right size: a 1 MB chart makes tens of thousands of
    // records, and regrowing (or re-walking the chart's values) costs more than making them.
    struct MainNote {
        double time;
        double sustainLength;
        int noteData;
        int steps;
        int type;
        bool mustPress;
        bool gfNote;
    };
    std::vector<MainNote> mains;
    size_t records = 0;
    const DynamicArray* sectionList = sections.arrayView();
    size_t estimate = 0;
    for (const Dynamic& section : *sectionList) estimate += section["sectionNotes"].size();
    mains.reserve(estimate);
    static const Dynamic absent;
    for (const Dynamic& section : *sectionList) {
        const DynamicArray* list = section["sectionNotes"].arrayView();
        if (!list) continue;
        const bool mustHit = section["mustHitSection"].toBool();
        const bool gfSection = section["gfSection"].toBool();
        const size_t count = list->size();
        for (size_t i = 0; i < count; ++i) {
            // Each note's fields sit in blocks of their own, two dependent loads away: fetch the
            // ones a few notes ahead while this one is read, or the walk waits on memory at every
            // note of a big chart.
            if (i + 16 < count) __builtin_prefetch((*list)[i + 16].arrayView());
            if (i + 8 < count)
                if (const DynamicArray* ahead = (*list)[i + 8].arrayView()) __builtin_prefetch(ahead->data());
            // The note's fields read straight from its list: tens of thousands of notes.
            const DynamicArray* fields = (*list)[i].arrayView();
            if (!fields || fields->size() < 2) continue;
            const Dynamic& timeField = (*fields)[0];
            const Dynamic& laneField = (*fields)[1];
            if (!timeField.isNumber() || !laneField.isNumber()) continue;
            const Dynamic& lengthField = fields->size() > 2 ? (*fields)[2] : absent;
            const Dynamic& typeField = fields->size() > 3 ? (*fields)[3] : absent;
            const double time = timeField.toFloat();
            const double rawLane = laneField.toFloat();
            // A negative lane code names no receptor; such a note could only crash the lane lookup.
            if (!std::isfinite(time) || !std::isfinite(rawLane) || rawLane < 0) continue;
            MainNote note;
            note.time = time;
            // Lanes are whole numbers in nearly every chart: no floating remainder for those.
            note.noteData =
                laneField.isInt() ? laneField.asInt() % 4 : static_cast<int>(std::fmod(rawLane, 4.0));
            note.mustPress = rawLane > 3 ? !mustHit : mustHit;
            note.sustainLength = lengthField.toFloat();
            if (!std::isfinite(note.sustainLength)) note.sustainLength = 0;
            note.gfNote = gfSection && rawLane < 4;
            note.type = typeIndex(typeField);

            double steps = canSustain ? std::floor(note.sustainLength / layout.stepCrochet) : 0;
            if (steps > MAX_SUSTAIN_STEPS) {
                // A broken or hostile length would make pieces without end; no song holds this many.
                trace("chart note at " + Dynamic(time).toString() + " ms: sustain of " +
                      Dynamic(note.sustainLength).toString() + " ms cut to " +
                      std::to_string(MAX_SUSTAIN_STEPS) + " steps");
                steps = MAX_SUSTAIN_STEPS;
            }
            note.steps = steps >= 1 ? static_cast<int>(steps) : -1;
            records += 1 + static_cast<size_t>(note.steps + 1);
            mains.push_back(note);
        }
    }

    notes.reserve(notes.size() + records);
    for (const MainNote& main : mains) {
        const int type = main.type;
        const double shift = shiftFor(main.mustPress, main.noteData);
        NoteRecord& note = notes.emplace_back();
        note.strumTime = main.time;
        note.noteData = main.noteData;
        note.mustPress = main.mustPress;
        note.prevNote = static_cast<int>(notes.size()) - 2;
        note.sustainLength = main.sustainLength;
        note.gfNote = main.gfNote;
        note.noteType = type;
        note.xShift = shift;
        for (int k = 0; k <= main.steps; ++k) {
            NoteRecord& piece = notes.emplace_back();
            piece.strumTime = main.time + layout.stepCrochet * k + pieceLead;
            piece.noteData = main.noteData;
            piece.prevNote = static_cast<int>(notes.size()) - 2;
            piece.isSustainNote = true;
            piece.mustPress = main.mustPress;
            piece.gfNote = main.gfNote;
            piece.noteType = type;
            piece.xShift = shift;
        }
    }
    for (const std::string& type : noteTypes) noteTypeMap.try_emplace(type, true);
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
            if (early) eventNote.strumTime -= early(eventNote);
            events.push_back(eventNote);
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

namespace {

// The positions of `times` in ascending order, equal times in their first order (a stable sort).
// A radix sort over the times' bits: a few passes over a long list where a comparison sort takes
// dozens. Used when the times spread too far for the buckets below.
std::vector<int> radixOrder(const std::vector<double>& times) {
    const size_t count = times.size();
    struct Key {
        uint64_t bits;
        int index;
    };
    std::vector<Key> keys(count), spare(count);
    for (size_t i = 0; i < count; ++i) {
        // Doubles as unsigned integers in the same order: flip every bit of negatives, the sign
        // bit of the rest. Zero and minus zero compare equal, so they get one key.
        uint64_t bits = std::bit_cast<uint64_t>(times[i] == 0 ? 0.0 : times[i]);
        bits = (bits >> 63) ? ~bits : bits | (uint64_t(1) << 63);
        keys[i] = {bits, static_cast<int>(i)};
    }
    std::vector<std::array<size_t, 256>> histogram(8);
    for (auto& h : histogram) h.fill(0);
    for (const Key& k : keys)
        for (int b = 0; b < 8; ++b) ++histogram[static_cast<size_t>(b)][(k.bits >> (8 * b)) & 0xFF];
    for (int b = 0; b < 8; ++b) {
        auto& h = histogram[static_cast<size_t>(b)];
        // A byte that is the same in every key orders nothing.
        if (std::find(h.begin(), h.end(), count) != h.end()) continue;
        size_t offset = 0;
        for (size_t& n : h) {
            const size_t here = n;
            n = offset;
            offset += here;
        }
        for (const Key& k : keys) spare[h[(k.bits >> (8 * b)) & 0xFF]++] = k;
        keys.swap(spare);
    }
    std::vector<int> order(count);
    for (size_t i = 0; i < count; ++i) order[i] = keys[i].index;
    return order;
}

// The same order for records whose times all lie in [low, high], a finite span: a note's time
// spreads evenly enough over a song that one bucket per record, by value, holds a couple of
// records, so one counting pass and short insertions finish the sort. The bucket grows with the
// time, so records end in the right bucket and equal times in the same one, in their first order.
std::vector<int> bucketOrder(const std::vector<NoteRecord>& notes, double low, double high) {
    const size_t count = notes.size();
    const double scale = static_cast<double>(count - 1) / (high - low);
    auto bucketOf = [&](double t) { return std::min(static_cast<size_t>((t - low) * scale), count - 1); };
    // ends[b] counts up to where bucket b ends; it starts where bucket b - 1 ends.
    std::vector<uint32_t> ends(count, 0);
    for (const NoteRecord& note : notes) ++ends[bucketOf(note.strumTime)];
    uint32_t start = 0;
    for (uint32_t& end : ends) {
        const uint32_t size = end;
        end = start;
        start += size;
    }
    std::vector<int> order(count);
    for (size_t i = 0; i < count; ++i) order[ends[bucketOf(notes[i].strumTime)]++] = static_cast<int>(i);
    auto timeOf = [&](int index) { return notes[static_cast<size_t>(index)].strumTime; };
    // A crowded bucket (times bunched in one spot of a long span) takes a merge sort, so a chart
    // cannot make the insertions quadratic.
    constexpr ptrdiff_t INSERTION_LIMIT = 32;
    for (size_t b = 0; b < count; ++b) {
        int* first = order.data() + (b == 0 ? 0 : ends[b - 1]);
        int* last = order.data() + ends[b];
        if (last - first < 2) continue;
        if (last - first > INSERTION_LIMIT) {
            std::stable_sort(first, last, [&](int x, int y) { return timeOf(x) < timeOf(y); });
            continue;
        }
        for (int* k = first + 1; k < last; ++k) {
            const int moving = *k;
            const double time = timeOf(moving);
            int* hole = k;
            for (; hole > first && time < timeOf(hole[-1]); --hole) *hole = hole[-1];
            *hole = moving;
        }
    }
    return order;
}

} // namespace

void NoteListBuilder::sort() {
    auto earlier = [](const auto& a, const auto& b) { return a.strumTime < b.strumTime; };
    if (events.size() > 1) std::stable_sort(events.begin(), events.end(), earlier);
    const size_t count = notes.size();
    bool inOrder = true;
    bool numbers = true; // no NaN, so the orders below are the < order
    double low = std::numeric_limits<double>::infinity(), high = -low, last = -low;
    for (const NoteRecord& note : notes) {
        const double t = note.strumTime;
        if (t < last) inOrder = false;
        if (std::isnan(t)) numbers = false;
        if (t < low) low = t;
        if (t > high) high = t;
        last = t;
    }
    if (inOrder && numbers) return;
    std::vector<int> order;
    const double span = high - low;
    if (numbers && span > 0 && std::isfinite(span) && std::isfinite(static_cast<double>(count) / span)) {
        order = bucketOrder(notes, low, high);
    } else {
        std::vector<double> times(count);
        for (size_t i = 0; i < count; ++i) times[i] = notes[i].strumTime;
        if (numbers) {
            order = radixOrder(times);
        } else {
            std::vector<std::pair<double, int>> pairs(count);
            for (size_t i = 0; i < count; ++i) pairs[i] = {times[i], static_cast<int>(i)};
            std::sort(pairs.begin(), pairs.end());
            order.resize(count);
            for (size_t i = 0; i < count; ++i) order[i] = pairs[i].second;
        }
    }
    // Each record copied once into its place in a new list: a sequential write, where moving the
    // records round the permutation's cycles jumps across the whole list at every step. Each
    // note's link to the one made before it follows the move.
    std::vector<int> newIndex(count);
    std::vector<NoteRecord> sorted;
    sorted.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t from = static_cast<size_t>(order[i]);
        newIndex[from] = static_cast<int>(i);
        sorted.push_back(notes[from]);
    }
    notes.swap(sorted);
    for (NoteRecord& note : notes)
        if (note.prevNote >= 0) note.prevNote = newIndex[static_cast<size_t>(note.prevNote)];
}

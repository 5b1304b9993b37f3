// The sorted note list against a plain stable sort of the same records, over charts that stress the
// ordering: sections out of order, negative times, minus zero, equal times and long sustains.
#include "play/NoteListBuilder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace {

struct Expected {
    double time;
    int lane;
    bool sustain;
    int prevNote; // position of the record made just before it, -1 for the first
};

std::vector<Expected> reference(const std::vector<NoteRecord>& chartOrder) {
    std::vector<size_t> order(chartOrder.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return chartOrder[a].strumTime < chartOrder[b].strumTime; });
    std::vector<int> position(order.size());
    for (size_t i = 0; i < order.size(); ++i) position[order[i]] = static_cast<int>(i);
    std::vector<Expected> out;
    for (size_t i : order) {
        const NoteRecord& n = chartOrder[i];
        out.push_back({n.strumTime, n.noteData, n.isSustainNote,
                       n.prevNote < 0 ? -1 : position[static_cast<size_t>(n.prevNote)]});
    }
    return out;
}

} // namespace

TEST(NoteListOrder, MatchesAStableSortOfTheChartOrder) {
    std::mt19937 rng(5);
    for (int round = 0; round < 20; ++round) {
        Dynamic sections = Dynamic::array();
        const int sectionCount = 1 + static_cast<int>(rng() % 12);
        for (int s = 0; s < sectionCount; ++s) {
            Dynamic notes = Dynamic::array();
            const double base = static_cast<double>(static_cast<int>(rng() % 4000) - 1000);
            for (int n = 0; n < static_cast<int>(rng() % 40); ++n) {
                // Coarse times give many ties; some are minus zero.
                double time = base + static_cast<double>(rng() % 20) * 25;
                if (rng() % 17 == 0) time = -0.0;
                const double sustain = rng() % 4 == 0 ? static_cast<double>(rng() % 900) : 0.0;
                notes.push(Dynamic::array({time, static_cast<int>(rng() % 8), sustain}));
            }
            sections.push(Dynamic::object({{"mustHitSection", s % 2 == 0}, {"sectionNotes", notes}}));
        }
        NoteListBuilder::Layout layout;
        layout.stepCrochet = 100;
        layout.songSpeed = 1.7;
        NoteListBuilder builder(layout);
        builder.addNotes(Dynamic::object({{"notes", sections}}));
        const std::vector<Expected> want = reference(builder.notes);
        builder.sort();
        ASSERT_EQ(builder.notes.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            const NoteRecord& got = builder.notes[i];
            ASSERT_EQ(got.strumTime, want[i].time) << "round " << round << " position " << i;
            ASSERT_EQ(got.noteData, want[i].lane) << "round " << round << " position " << i;
            ASSERT_EQ(got.isSustainNote, want[i].sustain) << "round " << round << " position " << i;
            ASSERT_EQ(got.prevNote, want[i].prevNote) << "round " << round << " position " << i;
        }
    }
}

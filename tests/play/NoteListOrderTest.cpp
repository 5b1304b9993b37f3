// The sorted note list against a plain stable sort of the same records, over charts that stress the
// ordering: sections out of order, negative times, minus zero, equal times and long sustains.
#include "play/NoteListBuilder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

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

// Sorts the builder's list and checks it against the stable sort of what it held.
void expectStableOrder(NoteListBuilder& builder, const std::string& what) {
    const std::vector<Expected> want = reference(builder.notes);
    builder.sort();
    ASSERT_EQ(builder.notes.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        const NoteRecord& got = builder.notes[i];
        ASSERT_EQ(std::bit_cast<uint64_t>(got.strumTime), std::bit_cast<uint64_t>(want[i].time))
            << what << " position " << i;
        ASSERT_EQ(got.noteData, want[i].lane) << what << " position " << i;
        ASSERT_EQ(got.isSustainNote, want[i].sustain) << what << " position " << i;
        ASSERT_EQ(got.prevNote, want[i].prevNote) << what << " position " << i;
    }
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
        expectStableOrder(builder, "round " + std::to_string(round));
    }
}

// Whatever way the sort takes for a spread of times (evenly, bunched beside one far time, past the
// double range, too narrow to scale), it gives what a stable sort gives, links included.
TEST(NoteListOrder, MatchesAStableSortForAnySpreadOfTimes) {
    auto spread = [](size_t n, auto timeOf) {
        std::vector<double> times;
        for (size_t i = 0; i < n; ++i) times.push_back(timeOf(i));
        return times;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<std::string, std::vector<double>>> cases = {
        {"ties and signed zeros", {5, -0.0, 5, 0.0, -3, 5, 0.0, -0.0, -3}},
        {"reversed", spread(300, [](size_t i) { return 300.0 - static_cast<double>(i); })},
        {"bunched beside one far time",
         spread(500, [](size_t i) { return i == 7 ? 1e9 : static_cast<double>((i * 37) % 101) / 1000; })},
        {"span past the double range", {1e308, -1e308, 0, 1e308, -1e308, 2}},
        {"infinite times", {inf, 3, -inf, 3, inf, 1}},
        {"span too small to scale", {5e-324, 0, 5e-324, 0}},
        {"in order", {1, 1, 2, 3}},
    };
    for (const auto& [name, times] : cases) {
        NoteListBuilder builder(NoteListBuilder::Layout{});
        for (size_t i = 0; i < times.size(); ++i) {
            NoteRecord& record = builder.notes.emplace_back();
            record.strumTime = times[i];
            record.noteData = static_cast<int>(i % 4);
            record.isSustainNote = (i / 4) % 2 == 1;
            record.prevNote = static_cast<int>(i) - 1; // follows each record wherever it goes
        }
        expectStableOrder(builder, name);
    }
}

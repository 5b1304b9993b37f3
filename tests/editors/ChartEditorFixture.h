#pragma once
// The chart editor tests: the demo pack as the content root, a fresh program's statics, small
// charts built in code (120 BPM: 125 ms steps, 2,000 ms sections), and the editor opened on one.

#include "editors/ChartingState.h"
#include "menus/MenuFixture.h"
#include "play/PlayState.h"

#include <memory>
#include <vector>

class ChartEditorFixture : public MenuFixture {
protected:
    // A section record as the editor appends them.
    static Dynamic sectionOf(std::vector<Dynamic> notes, bool mustHit = true, int length = 16,
                             bool changeBPM = false, double bpm = 120) {
        Dynamic list = Dynamic::array();
        for (auto& n : notes) list.push(n);
        return Dynamic::object({{"lengthInSteps", length},
                                {"bpm", bpm},
                                {"changeBPM", changeBPM},
                                {"mustHitSection", mustHit},
                                {"gfSection", false},
                                {"sectionNotes", list},
                                {"typeOfSection", 0},
                                {"altAnim", false}});
    }
    static Dynamic chartOf(std::vector<Dynamic> sections, std::vector<Dynamic> events = {},
                           const char* name = "Fixture") {
        Dynamic chart = ChartingState::defaultChart();
        chart["song"] = name;
        chart["bpm"] = 120.0;
        for (auto& s : sections) chart["notes"].push(s);
        for (auto& e : events) chart["events"].push(e);
        return chart;
    }
    // The editor on `chart` (none: the default chart), past its first frames.
    static std::unique_ptr<Harness> openEditor(Dynamic chart = Dynamic()) {
        PlayState::SONG = chart;
        auto h = std::make_unique<Harness>([] {
            saveBeforeStart({});
            return make<ChartingState>();
        });
        h->step(2);
        return h;
    }
    static ChartingState& editor(Harness& h) { return *h.stateAs<ChartingState>(); }
};

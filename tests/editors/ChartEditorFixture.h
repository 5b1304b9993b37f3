#pragma once
// The chart editor tests: the demo pack as the content root, a fresh program's statics, small
// charts built in code (120 BPM: 125 ms steps, 2,000 ms sections), and the editor opened on one.

#include "editors/ChartingState.h"
#include "menus/MenuFixture.h"
#include "play/PlayState.h"

#include "graphics/FlxBitmapFrontEnd.h"

#include <memory>
#include <vector>

class ChartEditorFixture : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Graphics freed with an earlier test's game must not be handed out again from the caches.
        Paths::currentTrackedAssets.clear();
        FlxG::bitmap.clearCache();
    }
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
    // The editor on `chart` (none: the default chart), past its incoming wipe. Without a track the
    // clock stays at 0, so auto-scroll is off unless asked for: it would always show section 0.
    static std::unique_ptr<Harness> openEditor(Dynamic chart = Dynamic(),
                                               std::vector<std::pair<std::string, Dynamic>> save = {
                                                   {"chart_noAutoScroll", true}}) {
        PlayState::SONG = chart;
        auto h = std::make_unique<Harness>([save] {
            saveBeforeStart(save);
            return make<ChartingState>();
        });
        h->step(50); // past the incoming wipe, during which the screen takes no input
        return h;
    }
    static ChartingState& editor(Harness& h) { return *h.stateAs<ChartingState>(); }
};

/*
 * Checks which object receives a UI event as substates open on top of a state. Both receivers
 * append to one shared list, tagged "screen:" or "sub:", so the single comparison at the end
 * checks the receivers and their order together.
 */
#include "core/FlxSubState.h"
#include "ui/FlxUIState.h"

#include "harness/Harness.h"

#include <gtest/gtest.h>

namespace {
std::vector<std::string> received;

struct Screen : FlxUIState {
    void getEvent(const std::string& name, FlxBasic*, const Dynamic&, const std::vector<Dynamic>&) override {
        received.push_back("screen:" + name);
    }
};
struct UiSub : FlxSubState, IFlxUIState {
    void getEvent(const std::string& name, FlxBasic*, const Dynamic&, const std::vector<Dynamic>&) override {
        received.push_back("sub:" + name);
    }
};
} // namespace

TEST(FlxUIState, EventsReachTheDeepestOpenUIState) {
    received.clear();
    Harness h([] { return make<Screen>(); });
    FlxUIState::event("click_check_box", nullptr);
    auto* screen = h.stateAs<Screen>();
    auto ui = make<UiSub>();
    screen->openSubState(ui);
    // This step lets the requested substate take its place before the next event is sent.
    h.step(1);
    FlxUIState::event("change_input_text", nullptr);
    // A plain substate above the UI one does not take events: the UI one still does.
    ui->openSubState(make<FlxSubState>());
    h.step(1);
    FlxUIState::event("change_numeric_stepper", nullptr);
    EXPECT_EQ(received, (std::vector<std::string>{"screen:click_check_box", "sub:change_input_text",
                                                  "sub:change_numeric_stepper"}));
}

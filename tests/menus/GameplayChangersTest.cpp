// The gameplay modifiers overlay: the speed row follows the scroll type, reset, the bounds of the
// health rows, and BACK that closes and saves.
#include "content/ClientPrefs.h"
#include "menus/GameplayChangersSubstate.h"
#include "widgets/CheckboxThingie.h"

#include "core/FlxG.h"
#include "core/FlxState.h"
#include "core/FlxTypedGroup.h"
#include "save/FlxSave.h"

#include "OptionsFixture.h"

#include <gtest/gtest.h>

namespace {

// Opens the modifiers overlay over an empty screen, changes rows by key, and checks that each row
// agrees with ClientPrefs::gameplaySettings. The scroll type rules the speed row: "multiplicative"
// shows "%vX" with a maximum of 3, "constant" shows "%v" with a maximum of 6. DOWN walks from
// scroll type to speed, health gain and health loss. The preferences must be loaded before the
// overlay is made, as its rows start from them.
class GameplayChangersTest : public OptionsFixture {
protected:
    // The overlay over a plain screen, past its accept gate; `saved` is what an earlier run stored.
    static std::unique_ptr<Harness> openModifiers(Dynamic saved = Dynamic()) {
        auto h = std::make_unique<Harness>([saved] {
            // A null `saved` stores no modifiers at all, so the test starts from the defaults, as
            // on a first run.
            saveBeforeStart(saved.isNull()
                                ? std::vector<std::pair<std::string, Dynamic>>{}
                                : std::vector<std::pair<std::string, Dynamic>>{{"gameplaySettings", saved}});
            // Has to follow the save set-up above: it takes the stored modifiers into ClientPrefs,
            // where the overlay finds them.
            ClientPrefs::loadPrefs();
            return make<FlxState>();
        });
        h->step(1);
        h->state()->openSubState(make<GameplayChangersSubstate>());
        h->step(6);
        return h;
    }
    static GameplayChangersSubstate* overlay(Harness& h) {
        // Gives null when no overlay is open or when it is of another type. The screen keeps
        // ownership, so the pointer is good only while the overlay stays open.
        return dynamic_cast<GameplayChangersSubstate*>(h.state()->subState.get());
    }
    static double setting(const char* key) { return ClientPrefs::gameplaySettings[key].toFloat(); }
};

} // namespace

TEST_F(GameplayChangersTest, TheSpeedRowFollowsTheScrollType) {
    auto h = openModifiers();
    auto* o = overlay(*h);
    ASSERT_NE(o, nullptr);
    auto speed = o->getOptionByName("Scroll Speed");
    EXPECT_EQ(speed->getText(), "1X");
    press(*h, FlxKey::RIGHT); // Scroll Type
    EXPECT_EQ(ClientPrefs::gameplaySettings["scrolltype"].toString(), "constant");
    EXPECT_EQ(speed->displayFormat, "%v");
    EXPECT_EQ(speed->maxValue, 6);
    press(*h, FlxKey::DOWN);
    // Held long enough to run from 1 into the maximum, where the value has to stop.
    hold(*h, FlxKey::RIGHT, 300);
    EXPECT_DOUBLE_EQ(setting("scrollspeed"), 6);
    EXPECT_EQ(speed->getText(), "6");
    // Written straight to the settings, past the row, to give a value that is valid for "constant"
    // but above the other type's maximum. Going back to "multiplicative" must then cut 4.5 down to
    // 3.
    ClientPrefs::gameplaySettings.set("scrollspeed", 4.5);
    press(*h, FlxKey::UP);
    press(*h, FlxKey::LEFT);
    EXPECT_EQ(ClientPrefs::gameplaySettings["scrolltype"].toString(), "multiplicative");
    EXPECT_DOUBLE_EQ(setting("scrollspeed"), 3);
    EXPECT_EQ(speed->getText(), "3X");
    EXPECT_EQ(speed->maxValue, 3);
}

TEST_F(GameplayChangersTest, ASavedConstantScrollOpensWithTheConstantSpeedRow) {
    auto h = openModifiers(Dynamic::object({{"scrolltype", "constant"}, {"scrollspeed", 5.5}}));
    auto speed = overlay(*h)->getOptionByName("Scroll Speed");
    EXPECT_EQ(speed->displayFormat, "%v");
    // Had the row opened with the default maximum of 3, the stored 5.5 would lie outside its
    // range.
    EXPECT_EQ(speed->maxValue, 6);
    EXPECT_EQ(speed->getText(), "5.5");
}

TEST_F(GameplayChangersTest, ResetRestoresEveryModifier) {
    // Every value starts away from its default, so a modifier that reset missed would show.
    auto h = openModifiers(Dynamic::object({{"scrolltype", "constant"},
                                            {"scrollspeed", 5},
                                            {"healthgain", 2},
                                            {"healthloss", 3},
                                            {"instakill", true},
                                            {"practice", true},
                                            {"botplay", true}}));
    auto* o = overlay(*h);
    press(*h, FlxKey::R);
    for (const char* key : {"scrollspeed", "healthgain", "healthloss"})
        EXPECT_DOUBLE_EQ(setting(key), 1) << key;
    EXPECT_EQ(ClientPrefs::gameplaySettings["scrolltype"].toString(), "multiplicative");
    for (const char* key : {"instakill", "practice", "botplay"})
        EXPECT_FALSE(ClientPrefs::gameplaySettings[key].toBool()) << key;
    auto speed = o->getOptionByName("Scroll Speed");
    // Reset also changes the scroll type, so the speed row must take back the format and maximum
    // that go with it.
    EXPECT_EQ(speed->displayFormat, "%vX");
    EXPECT_EQ(speed->maxValue, 3);
    EXPECT_EQ(speed->getText(), "1X");
    // The boxes keep a value of their own for display, which has to follow the settings.
    for (const auto& box : o->checkboxGroup->members) EXPECT_FALSE(box->daValue());
}

TEST_F(GameplayChangersTest, HealthRowsStopAtTheirBoundsAndBackSaves) {
    auto h = openModifiers();
    auto* o = overlay(*h);
    press(*h, FlxKey::DOWN);
    press(*h, FlxKey::DOWN); // Health Gain Multiplier
    hold(*h, FlxKey::LEFT, 120);
    EXPECT_DOUBLE_EQ(setting("healthgain"), 0);
    press(*h, FlxKey::DOWN);
    hold(*h, FlxKey::LEFT, 120);
    // Health loss stops at 0.5, while health gain may go down to 0.
    EXPECT_DOUBLE_EQ(setting("healthloss"), 0.5);
    EXPECT_EQ(o->curOption->getText(), "0.5X");
    press(*h, FlxKey::ESCAPE);
    EXPECT_EQ(h->state()->subState, nullptr);
    FlxSave stored;
    // Drops the stores held in memory, so that the bind below has to read the file. Without it,
    // the check could pass on data that was never written.
    FlxSave::forgetStores();
    ASSERT_TRUE(stored.bind("zardle", "dorrimew"));
    EXPECT_DOUBLE_EQ(stored.data["gameplaySettings"]["healthloss"].toFloat(), 0.5) << "flushed to disk";
}

/*
 * Checks how preferences and key bindings travel between the static fields of ClientPrefs, two
 * saved stores, and the engine's frame rates and volume keys. saveSettings writes the fields out;
 * loadPrefs reads them back, converts or refuses each value and applies the side effects. The
 * fields and the global save are shared by all the tests, so the fixture starts from erased stores
 * and restores a chosen set of fields, while the tests outside it put back by hand the bindings,
 * settings or frame rate they change. Key lists sit behind shared pointers, so replacing a list
 * and editing it in place have different reach.
 */
#include "content/ClientPrefs.h"
#include "controls/PlayerSettings.h"
#include "menus/TitleState.h"
#include "play/Conductor.h"

#include "core/FlxG.h"
#include "save/FlxSave.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/Reflection.h"
#include "util/Trace.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <set>

namespace {
// Binds the main store to a fresh test store and clears the controls store; restores the
// preferences it touches afterwards.
class ClientPrefsTest : public ::testing::Test {
protected:
    // Both stores are erased after binding, since a store left by an earlier run would otherwise
    // be loaded as the player's choices.
    void SetUp() override {
        FlxSave controls;
        controls.bind(ClientPrefs::CONTROLS_SAVE, ClientPrefs::SAVE_PATH);
        controls.erase();
        ASSERT_TRUE(FlxG::save.bind("prefs-test", ClientPrefs::SAVE_PATH));
        FlxG::save.erase();
        // This copies the map but not the lists it points to: it undoes a replaced list, not one
        // edited in place.
        savedKeys = ClientPrefs::keyBinds;
        // A clone is needed because a plain copy would share the object, and a setting changed by
        // a test would change the saved one too.
        savedSettings = ClientPrefs::gameplaySettings.clone();
        savedFramerate = ClientPrefs::framerate;
        savedDownScroll = ClientPrefs::downScroll;
        savedShowFPS = ClientPrefs::showFPS;
    }
    void TearDown() override {
        ClientPrefs::keyBinds = savedKeys;
        ClientPrefs::gameplaySettings = savedSettings;
        ClientPrefs::framerate = savedFramerate;
        ClientPrefs::downScroll = savedDownScroll;
        ClientPrefs::showFPS = savedShowFPS;
        // The callback refers to locals of the test that set it, so it must not outlive that test.
        ClientPrefs::setCounterVisible = nullptr;
        FlxG::setUpdateFramerate(60);
        FlxG::setDrawFramerate(60);
        FlxG::save.erase();
        FlxG::save.close();
    }
    // The stores as a new process would read them.
    static void reopen() {
        FlxG::save.close();
        FlxSave::forgetStores();
        // A failed ASSERT ends only this helper, not the test that called it.
        ASSERT_TRUE(FlxG::save.bind("prefs-test", ClientPrefs::SAVE_PATH));
    }
    ClientPrefs::KeyMap savedKeys;
    Dynamic savedSettings;
    int savedFramerate = 60;
    bool savedDownScroll = false, savedShowFPS = true;
};
} // namespace

TEST_F(ClientPrefsTest, SaveWritesExactlyThePreferenceKeysAndTheBindings) {
    FlxG::save.data.set("fullscreen", false); // written by another part without a flush
    ClientPrefs::downScroll = true;
    ClientPrefs::saveSettings();
    reopen();
    std::set<std::string> keys;
    for (const auto& key : FlxG::save.data.keys()) keys.insert(key);
    const std::set<std::string> expected = {
        "downScroll",    "middleScroll",     "showFPS",        "flashing",       "globalAntialiasing",
        "noteSplashes",  "lowQuality",       "framerate",      "camZooms",       "noteOffset",
        "hideHud",       "arrowHSV",         "imagesPersist",  "ghostTapping",   "timeBarType",
        "scoreZoom",     "noReset",          "healthBarAlpha", "comboOffset",    "achievementsMap",
        "henchmenDeath", "ratingOffset",     "sickWindow",     "goodWindow",     "badWindow",
        "safeFrames",    "gameplaySettings", "controllerMode", "hitsoundVolume", "pauseMusic",
        "fullscreen"};
    // Equality works both ways: a key missing from the store fails, and so does an extra one. A
    // preference newly saved has to be added to the list above.
    EXPECT_EQ(keys, expected);
    EXPECT_TRUE(FlxG::save.data["downScroll"].asBool());
    EXPECT_TRUE(FlxG::save.data["framerate"].isInt());
    // The value is a Float whose default is the whole number 10, so it may be read back as either
    // type.
    EXPECT_TRUE(FlxG::save.data["safeFrames"].isFloat() || FlxG::save.data["safeFrames"].isInt());
    EXPECT_EQ(FlxG::save.data["arrowHSV"].size(), 4u);

    FlxSave controls;
    ASSERT_TRUE(controls.bind(ClientPrefs::CONTROLS_SAVE, ClientPrefs::SAVE_PATH));
    const Dynamic& binds = controls.data["customControls"];
    // One entry for each action, each a list of key codes in which -1 marks an empty slot.
    EXPECT_EQ(binds.size(), 17u);
    EXPECT_EQ(binds["note_left"][0].toInt(), 65);
    EXPECT_EQ(binds["reset"][1].toInt(), -1);
}

TEST_F(ClientPrefsTest, FreshStoreChangesNothing) {
    // An empty store must not even call the counter's callback, since no showFPS value was stored
    // to apply.
    bool counterTouched = false;
    ClientPrefs::setCounterVisible = [&](bool) { counterTouched = true; };
    auto before = ClientPrefs::keyBinds;
    ClientPrefs::loadPrefs();
    EXPECT_EQ(ClientPrefs::framerate, 60);
    EXPECT_TRUE(ClientPrefs::showFPS);
    EXPECT_FALSE(counterTouched);
    EXPECT_EQ(FlxG::getDrawFramerate(), 60);
    EXPECT_EQ(ClientPrefs::keyBinds, before); // the very same lists: nothing was replaced
}

TEST_F(ClientPrefsTest, LoadConvertsTypesAndAppliesSideEffects) {
    // Starts as true, so that only a call with false can satisfy the check.
    bool counter = true;
    ClientPrefs::setCounterVisible = [&](bool visible) { counter = visible; };
    Dynamic& data = FlxG::save.data;
    data.set("framerate", 120.9); // a Float for an Int field is truncated
    data.set("showFPS", false);
    data.set("downScroll", nullptr); // a stored null keeps the field
    // One known setting and one unknown: both are merged in, and scrolltype, absent here, keeps
    // its default below.
    data.set("gameplaySettings", Dynamic::object({{"botplay", true}, {"newmodifier", 2}}));
    ClientPrefs::loadPrefs();
    EXPECT_EQ(ClientPrefs::framerate, 120);
    EXPECT_EQ(FlxG::getUpdateFramerate(), 120);
    EXPECT_EQ(FlxG::getDrawFramerate(), 120);
    EXPECT_FALSE(counter);
    EXPECT_FALSE(ClientPrefs::downScroll);
    EXPECT_TRUE(ClientPrefs::getGameplaySetting("botplay", false).asBool());
    EXPECT_EQ(ClientPrefs::getGameplaySetting("newmodifier", 0).toInt(), 2);
    EXPECT_EQ(ClientPrefs::getGameplaySetting("scrolltype", "").toString(), "multiplicative");

    // The second load lowers the rate from 120 to 30, and both engine rates have to follow
    // downwards too.
    data.set("framerate", 30);
    ClientPrefs::loadPrefs();
    EXPECT_EQ(FlxG::getUpdateFramerate(), 30);
    EXPECT_EQ(FlxG::getDrawFramerate(), 30);
}

TEST_F(ClientPrefsTest, StoredBindingsMergeByActionAndRebuildTheVolumeKeys) {
    FlxSave controls;
    ASSERT_TRUE(controls.bind(ClientPrefs::CONTROLS_SAVE, ClientPrefs::SAVE_PATH));
    // The mute key has its empty slot first, note_left replaces a default, and extra_action has no
    // default at all but is still taken.
    controls.data.set("customControls", Dynamic::object({{"volume_mute", Dynamic::array({-1, 96})},
                                                         {"note_left", Dynamic::array({74, -1})},
                                                         {"extra_action", Dynamic::array({1, 2})}}));
    controls.flush();
    // player1 has to exist before loadPrefs, because its controls are expected to receive the
    // loaded keys.
    PlayerSettings::reset();
    PlayerSettings::init();
    ClientPrefs::loadPrefs();
    EXPECT_EQ(*ClientPrefs::keyBinds.at("note_left"), (std::vector<int>{74, -1}));
    EXPECT_EQ(*ClientPrefs::keyBinds.at("debug_1"), (std::vector<int>{55, -1})); // absent: default kept
    EXPECT_EQ(*ClientPrefs::keyBinds.at("extra_action"), (std::vector<int>{1, 2}));
    // The -1 is dropped on the way: the stored {-1, 96} becomes {96}, both in the title's list and
    // in the sound front end.
    EXPECT_EQ(TitleState::muteKeys, std::vector<int>{96});
    EXPECT_EQ(FlxG::sound.muteKeys, std::vector<int>{96});
    EXPECT_EQ(PlayerSettings::player1->controls->getInputsFor(Control::NOTE_LEFT, Device::Keys),
              std::vector<int>{74});
    // Drops the player whose controls hold the test's keys, so that no later test meets them.
    PlayerSettings::reset();
}

TEST(ClientPrefs, CopyKeyAndGameplaySettings) {
    // copyKey leaves out every -1 wherever it stands, and two empty slots give an empty list.
    EXPECT_EQ(ClientPrefs::copyKey(std::vector<int>{-1, 65}), std::vector<int>{65});
    EXPECT_TRUE(ClientPrefs::copyKey(std::vector<int>{-1, -1}).empty());
    EXPECT_EQ(ClientPrefs::copyKey(std::vector<int>{48, -1}), std::vector<int>{48});
    // The second argument counts only when the key is absent: botplay is stored as false, so the
    // true passed here is ignored.
    EXPECT_FALSE(ClientPrefs::getGameplaySetting("botplay", true).asBool());
    EXPECT_EQ(ClientPrefs::getGameplaySetting("nothing", 3).toInt(), 3);
    // Cloned, because the set below would otherwise also change the saved object.
    Dynamic saved = ClientPrefs::gameplaySettings.clone();
    ClientPrefs::gameplaySettings.set("nullsetting", nullptr);
    EXPECT_TRUE(ClientPrefs::getGameplaySetting("nullsetting", 3).isNull()); // present, even as null
    ClientPrefs::gameplaySettings = saved;
    // The keys are compared as a vector, so their order is checked as well as their names.
    EXPECT_EQ(ClientPrefs::gameplaySettings.keys(),
              (std::vector<std::string>{"scrollspeed", "scrolltype", "songspeed", "healthgain", "healthloss",
                                        "instakill", "practice", "botplay", "opponentplay"}));
}

TEST(ClientPrefs, DefaultKeysShareListsUntilOneIsReplaced) {
    auto saved = ClientPrefs::keyBinds;
    ClientPrefs::keyBinds = ClientPrefs::defaultKeyBinds();
    // defaultKeys takes over the very lists that keyBinds holds at this moment.
    ClientPrefs::loadDefaultKeys();
    // This puts a new pointer into one map only, so the default list for accept keeps 32 and 13.
    ClientPrefs::keyBinds["accept"] = std::make_shared<std::vector<int>>(std::vector<int>{70, -1});
    EXPECT_EQ(*ClientPrefs::defaultKeys->at("accept"), (std::vector<int>{32, 13}));
    (*ClientPrefs::keyBinds["back"])[0] = 70; // edited in place: shared with defaultKeys
    EXPECT_EQ((*ClientPrefs::defaultKeys->at("back"))[0], 70);
    ClientPrefs::keyBinds = saved;
    // The list for back was changed to 70 through the shared pointer, so the whole default map is
    // dropped and not left for other tests.
    ClientPrefs::defaultKeys.reset();
}

#include "core/FlxState.h"
#include "util/Trace.h"

#include "harness/Harness.h"

TEST(ClientPrefs, FrameRateRaisesUpdateFirstAndLowersDrawFirst) {
    // A running game is needed here, since the rates are read back from the game itself.
    Harness harness([] { return make<FlxState>(); });
    harness.step(1);
    ASSERT_TRUE(FlxG::save.bind("framerate-test", ClientPrefs::SAVE_PATH));
    int saved = ClientPrefs::framerate;
    std::vector<std::string> lines;
    Trace::setSink([&](const std::string& line) { lines.push_back(line); });
    // The steps cover both directions. Going from 120 to 30, setting update first would leave 30
    // below a draw rate of 120; going from 30 to 60, setting draw first would leave update at 30
    // below 60.
    for (int rate : {120, 30, 60}) {
        FlxG::save.data.set("framerate", rate);
        ClientPrefs::loadPrefs();
        EXPECT_EQ(harness.game().getUpdateFramerate(), rate);
        EXPECT_EQ(harness.game().getDrawFramerate(), rate);
    }
    Trace::setSink({});
    // The engine warns whenever the update rate drops below the draw rate; the right order never does.
    for (const auto& line : lines) EXPECT_EQ(line.find("below the draw rate"), std::string::npos) << line;
    // imagesPersist is written by every save but never read back.
    FlxG::save.data.set("imagesPersist", true);
    ClientPrefs::loadPrefs();
    EXPECT_FALSE(ClientPrefs::imagesPersist);
    ClientPrefs::framerate = saved;
    // Erased before closing, because a closed save no longer has a store to erase and the last
    // rate would stay behind.
    FlxG::save.erase();
    FlxG::save.close();
}

TEST_F(ClientPrefsTest, StoredNumbersThatAreNoUsableNumberGiveTheDefault) {
    ClientPrefs::safeFrames = 5; // a value from before: a bad stored one gives the default, not this
    Dynamic& data = FlxG::save.data;
    data.set("safeFrames", "abc");
    data.set("sickWindow", "abc");
    // A readable number can still be refused for its range: 0 gives the default 60, and the note
    // offset of 9999 gives 0.
    data.set("framerate", 0);
    data.set("noteOffset", 9999);
    data.set("badWindow", -std::numeric_limits<double>::infinity());
    data.set("hitsoundVolume", std::nan(""));
    data.set("healthBarAlpha", "0.5"); // a number in a string still converts
    data.set("goodWindow", 60.7);      // a Float for an Int is truncated, then checked
    // A Bool is converted and not refused, so true becomes 1 and adds no line to the count.
    data.set("ratingOffset", true);
    // Lists are mended entry by entry: {500, 20, "x"} becomes {0, 20, 0}. The two stored rows stay
    // two and are not filled up to the usual four.
    data.set("arrowHSV", Dynamic::array({Dynamic::array({500, 20, "x"}), Dynamic::array({-90, 0, 0})}));
    data.set("comboOffset", Dynamic::array({10, "x", -20, 5}));
    // Settings are checked one by one as well: "fast" falls back to 1, while the 2 beside it is
    // kept.
    data.set("gameplaySettings", Dynamic::object({{"scrollspeed", "fast"}, {"healthloss", 2}}));
    std::vector<std::string> lines;
    Trace::setSink([&](const std::string& line) { lines.push_back(line); });
    ClientPrefs::loadPrefs();
    Trace::setSink({});

    EXPECT_DOUBLE_EQ(ClientPrefs::safeFrames, 10);
    EXPECT_EQ(ClientPrefs::sickWindow, 45);
    EXPECT_EQ(ClientPrefs::framerate, 60);
    EXPECT_EQ(ClientPrefs::noteOffset, 0);
    EXPECT_EQ(ClientPrefs::badWindow, 135);
    EXPECT_DOUBLE_EQ(ClientPrefs::hitsoundVolume, 0);
    EXPECT_DOUBLE_EQ(ClientPrefs::healthBarAlpha, 0.5);
    EXPECT_EQ(ClientPrefs::goodWindow, 60);
    EXPECT_EQ(ClientPrefs::ratingOffset, 1);
    EXPECT_EQ(ClientPrefs::arrowHSV, (std::vector<std::vector<int>>{{0, 20, 0}, {-90, 0, 0}}));
    EXPECT_EQ(ClientPrefs::comboOffset, (std::vector<int>{10, 0, -20, 5}));
    EXPECT_DOUBLE_EQ(ClientPrefs::getGameplaySetting("scrollspeed", 0).toFloat(), 1);
    EXPECT_DOUBLE_EQ(ClientPrefs::getGameplaySetting("healthloss", 0).toFloat(), 2);
    // The safe zone is worked out from safeFrames, so a bad value let through would spread into
    // the hit timing.
    Conductor::recalculateSafeZone();
    EXPECT_TRUE(std::isfinite(Conductor::safeZoneOffset));
    // One line for each refused value, naming the preference.
    size_t refused = 0;
    // The comparison adds 1 for a matching line and 0 for any other.
    for (const auto& line : lines) refused += line.find("Preference ") != std::string::npos;
    // Six single values, from safeFrames to hitsoundVolume, then two entries of arrowHSV, one of
    // comboOffset and the scroll speed: 6 + 2 + 1 + 1 = 10.
    EXPECT_EQ(refused, 10u);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("safeFrames") != std::string::npos; }));
}

TEST(ClientPrefs, EveryPreferenceIsReachableByName) {
    // Wider than the set of saved keys: coineffects, cursing, violence and idioma, as well as both
    // key maps, are reachable by name though saveSettings does not write them to the main store.
    const std::vector<std::string> names = {
        "downScroll",     "middleScroll",   "showFPS",        "flashing",     "globalAntialiasing",
        "noteSplashes",   "lowQuality",     "framerate",      "camZooms",     "noteOffset",
        "hideHud",        "arrowHSV",       "imagesPersist",  "ghostTapping", "timeBarType",
        "scoreZoom",      "noReset",        "healthBarAlpha", "comboOffset",  "ratingOffset",
        "sickWindow",     "goodWindow",     "badWindow",      "safeFrames",   "gameplaySettings",
        "controllerMode", "hitsoundVolume", "pauseMusic",     "coineffects",  "cursing",
        "violence",       "idioma",         "keyBinds",       "defaultKeys",
    };
    for (const auto& name : names) EXPECT_TRUE(Reflection::getStatic("ClientPrefs", name)) << name;

    auto savedKeys = ClientPrefs::keyBinds;
    ClientPrefs::keyBinds = ClientPrefs::defaultKeyBinds();
    ClientPrefs::defaultKeys.reset();
    // The name is found while its value is null, so an unloaded map differs from an unknown name.
    EXPECT_TRUE(Reflection::getStatic("ClientPrefs", "defaultKeys")->isNull()) << "null until loaded";
    ClientPrefs::loadDefaultKeys();
    // A path may go on into the map by action name and, as in the next line, into a list by index.
    EXPECT_EQ(Reflection::getStatic("ClientPrefs", "defaultKeys.accept")->size(), 2u);
    EXPECT_EQ(Reflection::getStatic("ClientPrefs", "keyBinds.note_left[0]")->toInt(), 65);

    // A write replaces the whole map; defaultKeys keeps its own lists.
    EXPECT_TRUE(Reflection::setStatic("ClientPrefs", "keyBinds",
                                      Dynamic::object({{"note_left", Dynamic::array({74, -1})}})));
    // The written object held one action, so all the others are gone: the write does not merge as
    // loading does.
    EXPECT_EQ(ClientPrefs::keyBinds.size(), 1u);
    EXPECT_EQ(*ClientPrefs::keyBinds.at("note_left"), (std::vector<int>{74, -1}));
    // The write made a new list for note_left; changing the shared one in place would have turned
    // the default into 74 as well.
    EXPECT_EQ(*ClientPrefs::defaultKeys->at("note_left"), (std::vector<int>{65, 37}));
    // A number is no map of keys, so the write reports failure. Null is accepted for defaultKeys
    // below, where it clears the pointer.
    EXPECT_FALSE(Reflection::setStatic("ClientPrefs", "keyBinds", 3));
    EXPECT_TRUE(Reflection::setStatic("ClientPrefs", "defaultKeys", Dynamic()));
    EXPECT_FALSE(ClientPrefs::defaultKeys);
    ClientPrefs::keyBinds = savedKeys;
}

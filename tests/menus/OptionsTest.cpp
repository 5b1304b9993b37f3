// The option rows, the four option pages and the options menu: type names, stepping and rounding,
// holding, the accept gate, reset, the page callbacks, the menu's selection and saving, and a save
// that brings every value back after a restart.
#include "app/FPS.h"
#include "app/Main.h"
#include "content/ClientPrefs.h"
#include "menus/ControlsSubState.h"
#include "menus/GameplayChangersSubstate.h"
#include "menus/GameplayOption.h"
#include "menus/GameplaySettingsSubState.h"
#include "menus/GraphicsSettingsSubState.h"
#include "menus/LanguageSubState.h"
#include "menus/MainMenuState.h"
#include "menus/Option.h"
#include "menus/VisualsUISubState.h"
#include "sprites/Character.h"
#include "widgets/Alphabet.h"
#include "widgets/AttachedText.h"
#include "widgets/CheckboxThingie.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxText.h"
#include "graphics/BitmapData.h"
#include "graphics/FlxBitmapFrontEnd.h"
#include "platform/Window.h"
#include "save/FlxSave.h"
#include "util/Reflection.h"
#include "util/Std.h"

#include "OptionsFixture.h"
#include "support/ImageDifference.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace {

// Each test opens the options menu or one of its pages through the fixture, drives it with
// simulated keys, and checks the ClientPrefs statics that the rows edit. A row knows its
// preference only by name, so the tests also look names up through Reflection. Leaving a page
// makes the menu write the preferences to FlxG::save, and restart then reads them back into reset
// statics. Pages ignore value input for their first five updates, which is why openPage steps six
// by default. ClientPrefs and the menu's curSelected are static and outlive a page or menu object.
class OptionsTest : public OptionsFixture {};

// What a restart does to the preferences: a fresh program's values, then the saved ones read back
// by the title screen's steps.
void restart() {
    // The old store is dropped before the new bind, and the preferences go back to their defaults
    // before loadPrefs. Without that reset, a value that was never saved would still sit in its
    // static and pass for a restored one.
    FlxG::save.close();
    FlxSave::forgetStores();
    ClientPrefs::resetToDefaults();
    FlxG::save.bind("zardle", "dorrimew");
    ClientPrefs::loadPrefs();
    LanguageSubState::loadSavedLanguage();
}

} // namespace

TEST_F(OptionsTest, TypeNamesNormaliseAndNumbersRoundAsTheRowKeepsThem) {
    // Short forms such as "str" turn into the full name and unknown or empty names become "bool".
    // A known name in other case or with spaces around it is accepted but handed back as it was
    // given, so " Int " stays " Int ".
    const std::pair<const char*, const char*> types[] = {
        {"integer", "int"}, {"str", "string"}, {"fl", "float"}, {"percent", "percent"},
        {" Int ", " Int "}, {"weird", "bool"}, {"", "bool"},    {"STRING", "STRING"}};
    for (const auto& [given, read] : types) {
        Option row("Row", "", "hitsoundVolume", "bool");
        row.setType(given);
        EXPECT_EQ(row.getType(), read) << given;
        // Reading the type a second time must not normalise it into something else.
        EXPECT_EQ(row.getType(), read) << given << " (read twice)";
    }

    struct Case {
        const char* type;
        int decimals;
        std::optional<double> min, max;
        double in;
        double out;
    };
    // Halves round upwards, so 59.5 gives 60 and -0.5 gives 0, not -1. Bounds hold after rounding
    // too: -30.6 would round to -31 but stays at -30. A bound left empty does not limit the value,
    // and decimals has no effect on an int row.
    const Case cases[] = {
        {"int", 1, std::nullopt, std::nullopt, 59.5, 60},
        {"int", 1, std::nullopt, std::nullopt, -0.5, 0},
        {"int", 1, -30, 30, -30.6, -30},
        {"float", 1, std::nullopt, std::nullopt, 1.25, 1.3},
        {"float", 1, 2, 10, 10.04, 10},
        {"percent", 2, 0, 1, 0.005, 0.01},
        {"percent", 1, 0, 1, 1.2, 1},
    };
    for (const Case& c : cases) {
        Option row("Row", "", "safeFrames", c.type);
        row.decimals = c.decimals;
        row.minValue = c.min;
        row.maxValue = c.max;
        EXPECT_DOUBLE_EQ(row.boundedNumber(c.in).toFloat(), c.out) << c.type << " " << c.in;
    }

    // Percent rows: shown in hundredths without float noise; one press is a hundredth.
    ClientPrefs::hitsoundVolume = 0.7;
    Option percent("Volume", "", "hitsoundVolume", "percent", 0);
    EXPECT_EQ(percent.valueText(), "70%");
    EXPECT_DOUBLE_EQ(percent.changeValue, 0.01);
    // In a format, %v is the value in hundredths and %d the default, here 0. The percent sign seen
    // before belongs to the format, so it is gone with this one.
    percent.displayFormat = "%v of %d";
    EXPECT_EQ(percent.valueText(), "70 of 0");
}

TEST_F(OptionsTest, ARowFillsAMissingValueWithItsDefaultAndFindsItsChoice) {
    // scrollspeed is left out on purpose: building its row has to write the float default into the
    // settings object itself, where the next line reads it.
    ClientPrefs::gameplaySettings = Dynamic::object({{"scrolltype", "constant"}});
    GameplayOption speed("Speed", "scrollspeed", "float");
    EXPECT_EQ(ClientPrefs::gameplaySettings["scrollspeed"].toFloat(), 0) << "the float default";
    // With an empty default the first choice becomes the default, while curOption is the index of
    // the stored "constant", which is 1.
    GameplayOption type("Type", "scrolltype", "string", Dynamic(), {"multiplicative", "constant"});
    EXPECT_EQ(type.defaultValue.toString(), "multiplicative");
    EXPECT_EQ(type.curOption, 1);
}

TEST_F(OptionsTest, EveryPageRowReachesAPreferenceByItsName) {
    auto h = openOptions();
    // A failed ASSERT inside a lambda leaves only the lambda, so a page that does not open ends
    // its own check and the following pages are still tried.
    auto check = [&](BaseOptionsMenu* page, size_t rows) {
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->optionsArray.size(), rows) << page->title;
        // The compiler cannot check these names, so a misspelt variable would otherwise show up
        // only when the row is used.
        for (const auto& row : page->optionsArray)
            EXPECT_NE(Reflection::findStatic("ClientPrefs", row->variable), nullptr)
                << page->title << ": " << row->name << " edits " << row->variable;
        // The page is closed before the next one opens over the same menu.
        press(*h, FlxKey::ESCAPE);
        h->step(1);
    };
    check(openPage<VisualsUISubState>(*h), 10);
    check(openPage<GraphicsSettingsSubState>(*h), 3);
    check(openPage<GameplaySettingsSubState>(*h), 11);
    check(openPage<LanguageSubState>(*h), 1);
}

TEST_F(OptionsTest, NumberRowsStepHoldAndStopAtTheirBounds) {
    auto h = openOptions();
    auto* page = openPage<GameplaySettingsSubState>(*h);
    // selectRow compares the whole name, so the text has to match the row exactly, including a
    // closing colon where a row has one.
    ASSERT_TRUE(selectRow(*h, *page, "Rating Offset"));
    press(*h, FlxKey::RIGHT);
    EXPECT_EQ(ClientPrefs::ratingOffset, 1);
    EXPECT_EQ(page->curOption->getText(), "1ms");
    // Half a second without a change, then 20 a second; the running sum is kept unrounded.
    hold(*h, FlxKey::RIGHT, 60);
    // The tap left 1, the new press makes it 2, and half a second at 20 a second adds 10, which
    // gives 12.
    EXPECT_NEAR(ClientPrefs::ratingOffset, 12, 1);
    // The fractions add up in holdValue and the preference gets the rounded sum. Adding to the
    // rounded preference instead would lose the part of a unit that each frame contributes.
    EXPECT_EQ(ClientPrefs::ratingOffset, Math::round(page->holdValue));
    // Four seconds less the first half is 3.5 at 20 a second, so 70 down, more than the 42 between
    // 12 and the bound of -30.
    hold(*h, FlxKey::LEFT, 240);
    EXPECT_EQ(ClientPrefs::ratingOffset, -30);
    EXPECT_EQ(page->holdTime, 0) << "released";

    ASSERT_TRUE(selectRow(*h, *page, "Hitsound Volume"));
    press(*h, FlxKey::RIGHT);
    EXPECT_DOUBLE_EQ(ClientPrefs::hitsoundVolume, 0.1);
    EXPECT_EQ(page->curOption->getText(), "10%");
}

TEST_F(OptionsTest, StringRowsWrapAndNeverRepeat) {
    auto h = openOptions();
    auto* page = openPage<VisualsUISubState>(*h);
    ASSERT_TRUE(selectRow(*h, *page, "Time Bar:"));
    // "Time Left" is the value the row starts with, and LEFT from it wraps round to "Disabled" at
    // the other end of the list.
    press(*h, FlxKey::LEFT);
    EXPECT_EQ(ClientPrefs::timeBarType, "Disabled");
    // Ninety frames is well past the half second after which a number row starts to slide, yet the
    // choice moves a single step, back to "Time Left".
    hold(*h, FlxKey::RIGHT, 90);
    EXPECT_EQ(ClientPrefs::timeBarType, "Time Left");
    EXPECT_EQ(page->curOption->getText(), "Time Left");
}

TEST_F(OptionsTest, ValueInputWaitsFiveUpdatesAfterThePageOpens) {
    // The accept lands on the page's update number `update`.
    for (const auto& [update, toggles] : std::map<int, bool>{{5, false}, {6, true}}) {
        auto h = openOptions();
        // Opening with one update fewer puts the key press on exactly the update under test: for 5
        // the page has had 4 updates, for 6 it has had 5.
        auto* page = openPage<VisualsUISubState>(*h, update - 1);
        ASSERT_NE(page, nullptr);
        HeadlessInput::keyDown(FlxKey::ENTER);
        h->step(1);
        HeadlessInput::keyUp(FlxKey::ENTER);
        h->step(1);
        // noteSplashes starts as true. The map runs 5 before 6, so the pass that flips it comes
        // last and cannot disturb the other.
        EXPECT_EQ(ClientPrefs::noteSplashes, !toggles) << "accept on update " << update;
        EXPECT_EQ(page->checkboxGroup->members[0]->daValue(), !toggles);
    }
}

TEST_F(OptionsTest, ResetRestoresEveryRowAndRunsEachCallbackOnce) {
    auto h = openOptions();
    auto* page = openPage<VisualsUISubState>(*h);
    ASSERT_NE(page, nullptr);
    std::map<std::string, int> calls;
    for (const auto& row : page->optionsArray) {
        // The callback is copied before it is replaced. A wrapper that called row->onChange would
        // call itself without end.
        auto original = row->onChange;
        row->onChange = [&calls, name = row->name, original] {
            ++calls[name];
            if (original) original();
        };
    }
    // These go straight into the statics, past the rows, so the texts on the page are out of date
    // until the reset refreshes them.
    ClientPrefs::hideHud = true;
    ClientPrefs::healthBarAlpha = 0.3;
    ClientPrefs::timeBarType = "Song Name";
    ClientPrefs::showFPS = false;
    press(*h, FlxKey::R);
    EXPECT_FALSE(ClientPrefs::hideHud);
    EXPECT_DOUBLE_EQ(ClientPrefs::healthBarAlpha, 1);
    EXPECT_EQ(ClientPrefs::timeBarType, "Time Left");
    EXPECT_TRUE(ClientPrefs::showFPS);
    // Rows that already held their default are counted as well, so the reset has to run a callback
    // whether or not the value changed.
    EXPECT_EQ(calls.size(), page->optionsArray.size());
    for (const auto& [name, count] : calls) EXPECT_EQ(count, 1) << name;
    EXPECT_TRUE(page->changedMusic) << "the pause-music callback ran";
    // A value text finds its row through its ID, not through its own place in the group.
    for (const auto& text : page->grpTexts->members)
        EXPECT_EQ(text->text, page->optionsArray[size_t(text->ID)]->valueText());
}

TEST_F(OptionsTest, PauseSongNoneSilencesAndOnlyAChangeRestartsTheMenuMusic) {
    auto h = openOptions();
    FlxG::sound.playMusic(Paths::music("freakyMenu"));
    // Keeping the sound object lets the check below tell the same music still playing from the
    // same song started again.
    const Ref<FlxSound> menuMusic = FlxG::sound.music;
    auto* page = openPage<VisualsUISubState>(*h);
    press(*h, FlxKey::ESCAPE);
    h->step(2);
    EXPECT_EQ(FlxG::sound.music, menuMusic) << "nothing changed, nothing restarted";
    EXPECT_EQ(FlxG::sound.music->sound(), Paths::music("freakyMenu"));

    page = openPage<VisualsUISubState>(*h);
    ASSERT_TRUE(selectRow(*h, *page, "Pause Screen Song:"));
    // The first LEFT plays the chosen song as a preview, and the second reaches "None", which
    // turns the volume to 0.
    press(*h, FlxKey::LEFT);
    EXPECT_EQ(FlxG::sound.music->sound(), Paths::music("breakfast"));
    press(*h, FlxKey::LEFT);
    EXPECT_EQ(ClientPrefs::pauseMusic, "None");
    EXPECT_EQ(FlxG::sound.music->volume(), 0);
    press(*h, FlxKey::ESCAPE);
    h->step(2);
    EXPECT_EQ(h->stateAs<OptionsState>()->subState, nullptr);
    EXPECT_EQ(FlxG::sound.music->sound(), Paths::music("freakyMenu"));
    // A restart that kept the volume of 0 from "None" would leave the menu silent even with the
    // right song loaded.
    EXPECT_GT(FlxG::sound.music->volume(), 0);
}

TEST_F(OptionsTest, GraphicsRowsSetTheFrameRatesInOrderAndAntiAliasOnlyThePagesOwnPictures) {
    auto h = openOptions();
    auto* page = openPage<GraphicsSettingsSubState>(*h);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->boyfriend, nullptr);
    EXPECT_FALSE(page->boyfriend->visible) << "shown only on the anti-aliasing row";
    press(*h, FlxKey::DOWN);
    EXPECT_TRUE(page->boyfriend->visible);
    EXPECT_EQ(page->members[1], page->boyfriend) << "just above the background";

    // Noted before the switch is flipped, so that the labels and checkboxes can be compared with
    // what they had, whatever that was.
    const bool labelBefore = page->grpOptions->members[0]->antialiasing;
    const bool boxBefore = page->checkboxGroup->members[0]->antialiasing;
    press(*h, FlxKey::ENTER);
    EXPECT_FALSE(ClientPrefs::globalAntialiasing);
    // Only direct members of the page are visited, and texts are passed over. Labels and
    // checkboxes sit inside groups and are checked on their own below.
    for (const auto& member : page->members) {
        auto sprite = std::dynamic_pointer_cast<FlxSprite>(member);
        if (sprite && !std::dynamic_pointer_cast<FlxText>(member)) {
            EXPECT_FALSE(sprite->antialiasing);
        }
    }
    EXPECT_FALSE(page->boyfriend->antialiasing);
    EXPECT_EQ(page->grpOptions->members[0]->antialiasing, labelBefore);
    EXPECT_EQ(page->checkboxGroup->members[0]->antialiasing, boxBefore);

    press(*h, FlxKey::DOWN);
    EXPECT_FALSE(page->boyfriend->visible);
    // Both rates start from a known 60, so the 61 read back can only come from the row's callback.
    FlxG::setDrawFramerate(60);
    FlxG::setUpdateFramerate(60);
    press(*h, FlxKey::RIGHT);
    EXPECT_EQ(ClientPrefs::framerate, 61);
    EXPECT_EQ(page->curOption->getText(), "61 FPS");
    EXPECT_EQ(FlxG::getUpdateFramerate(), 61);
    EXPECT_EQ(FlxG::getDrawFramerate(), 61);
    // From 61 the hold goes down and stops at 60, the lowest value the row allows.
    hold(*h, FlxKey::LEFT, 120);
    EXPECT_EQ(ClientPrefs::framerate, 60);
    EXPECT_EQ(FlxG::getDrawFramerate(), 60);
}

TEST_F(OptionsTest, TheMenuWrapsRemembersItsEntryAndSavesOnOpeningAndAfterEveryPage) {
    auto h = openOptions();
    auto* menu = h->stateAs<OptionsState>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(FlxG::save.data.has("downScroll")) << "saved when the menu opens";
    // The menu opens on entry 0, so UP wraps to the last entry, index 6, and DOWN wraps back to 0.
    press(*h, FlxKey::UP);
    EXPECT_EQ(OptionsState::curSelected, 6);
    EXPECT_EQ(menu->options[6], "Gameplay");
    press(*h, FlxKey::DOWN);
    EXPECT_EQ(OptionsState::curSelected, 0);
    press(*h, FlxKey::UP);

    press(*h, FlxKey::ENTER);
    auto* page = dynamic_cast<GameplaySettingsSubState*>(menu->subState.get());
    ASSERT_NE(page, nullptr);
    // The page was opened by a key press and not by openPage, so the updates of the accept gate
    // are stepped here.
    h->step(6);
    press(*h, FlxKey::DOWN);
    press(*h, FlxKey::ENTER); // Downscroll
    EXPECT_TRUE(ClientPrefs::downScroll);
    // Spoils the stored value while the preference stays true. Reading true again after ESCAPE
    // then proves a new save, not one left from before.
    FlxG::save.data.set("downScroll", false);
    press(*h, FlxKey::ESCAPE);
    EXPECT_TRUE(FlxG::save.data.get("downScroll").toBool()) << "saved as the page closed";

    press(*h, FlxKey::ESCAPE);
    ASSERT_TRUE(reach<MainMenuState>(*h, 120));
    MusicBeatState::switchState(make<OptionsState>());
    ASSERT_TRUE(reach<OptionsState>(*h, 60));
    // The menu here is a new object, so the entry has to come from the static curSelected.
    EXPECT_EQ(OptionsState::curSelected, 6) << "the entry used last";
}

TEST_F(OptionsTest, EverySavedValueComesBackAfterARestart) {
    auto h = openOptions();
    // Each row of each page gets a value other than its default, and leaving the page saves it.
    std::vector<std::pair<std::string, Dynamic>> expected;
    // Runs once per page: gives each row a new value, notes it for the comparison after the
    // restart, and closes the page so that the menu saves.
    auto changeEvery = [&](BaseOptionsMenu* page) {
        ASSERT_NE(page, nullptr);
        for (const auto& row : page->optionsArray) {
            const std::string type = row->getType();
            Dynamic value;
            // A bool is flipped, a string takes its last choice, or the first if the last is
            // already the default, and a number goes two steps above its minimum. The rating
            // offset, with a minimum of -30 and a step of 1, gets -28.
            if (type == "bool")
                value = !row->defaultValue.toBool();
            else if (type == "string")
                value = row->options.back() == row->defaultValue.toString() ? row->options.front()
                                                                            : row->options.back();
            else
                value = row->boundedNumber(row->minValue.value_or(0) + 2 * row->changeValue);
            row->setValue(value);
            expected.emplace_back(row->variable, value);
        }
        press(*h, FlxKey::ESCAPE);
        h->step(1);
    };
    changeEvery(openPage<VisualsUISubState>(*h));
    changeEvery(openPage<GraphicsSettingsSubState>(*h));
    changeEvery(openPage<GameplaySettingsSubState>(*h));
    changeEvery(openPage<LanguageSubState>(*h));
    // 10, 3, 11 and 1 rows make 25. This also stops the test if a page failed to open, since the
    // ASSERT in the lambda ends only that call.
    ASSERT_EQ(expected.size(), 25u);
    // The store keeps the language in lower case, while ClientPrefs holds it as "Portugues".
    EXPECT_EQ(FlxG::save.data.get("idioma").toString(), "portugues");

    // Two bindings on the controls page: the first key of note_left, the second of ui_up.
    auto* controls = openPage<ControlsSubState>(*h);
    ASSERT_NE(controls, nullptr);
    // ENTER starts waiting for a key and the next key pressed becomes the binding.
    press(*h, FlxKey::ENTER);
    press(*h, FlxKey::K);
    while (ControlsSubState::curSelected != 9) press(*h, FlxKey::DOWN);
    // Row 9 is ui_up, and RIGHT moves from its first key to its second, so W should still be there
    // afterwards.
    press(*h, FlxKey::RIGHT);
    press(*h, FlxKey::ENTER);
    press(*h, FlxKey::I);
    press(*h, FlxKey::ESCAPE);
    h->step(1);

    // The modifiers, saved by their own overlay.
    h->state()->openSubState(make<GameplayChangersSubstate>());
    h->step(1);
    auto* modifiers = dynamic_cast<GameplayChangersSubstate*>(h->state()->subState.get());
    ASSERT_NE(modifiers, nullptr);
    // The zero for healthgain shows that a stored 0 comes back as 0 and is not taken for a missing
    // value.
    const Dynamic chosen = Dynamic::object({{"scrolltype", "constant"},
                                            {"scrollspeed", 4.5},
                                            {"healthgain", 0.0},
                                            {"healthloss", 2.5},
                                            {"instakill", true},
                                            {"practice", true},
                                            {"botplay", true}});
    // Values are handed out by variable name, so the order of the rows does not matter, but each
    // row needs an entry in chosen.
    for (const auto& row : modifiers->optionsArray) row->setValue(chosen[row->variable]);
    press(*h, FlxKey::ESCAPE);
    h->step(1);

    restart();
    for (const auto& [variable, value] : expected) {
        // A name that is not found gives an empty value, which then fails its comparison under the
        // variable's name.
        const Dynamic now = Reflection::getStatic("ClientPrefs", variable).value_or(Dynamic());
        // coineffects is judged apart from the others: it has to read true after the restart,
        // whatever value its row was given above.
        if (variable == "coineffects")
            EXPECT_TRUE(now.toBool()) << "kept in memory only";
        else if (value.isNumber())
            EXPECT_DOUBLE_EQ(now.toFloat(), value.toFloat()) << variable;
        else
            EXPECT_EQ(now.toString(), value.toString()) << variable;
    }
    EXPECT_EQ(ClientPrefs::idioma, "Portugues");
    // The key of each pair that was not edited has to survive next to the new one.
    EXPECT_EQ(*ClientPrefs::keyBinds.at("note_left"), (std::vector<int>{FlxKey::K, FlxKey::LEFT}));
    EXPECT_EQ(*ClientPrefs::keyBinds.at("ui_up"), (std::vector<int>{FlxKey::W, FlxKey::I}));
    for (const auto& [key, value] : *chosen.objectPtr())
        EXPECT_EQ(ClientPrefs::gameplaySettings[key].toString(), value.toString()) << key;
}

TEST_F(OptionsTest, TheStoredLanguageReadsBackAndAnythingElseIsEnglish) {
    // Only the exact lower-case forms are recognised: "Espanol" with a capital reads as English,
    // and so do a number and an empty value.
    const std::pair<Dynamic, const char*> cases[] = {{"english", "English"},     {"espanol", "Espanol"},
                                                     {"portugues", "Portugues"}, {"Espanol", "English"},
                                                     {Dynamic(3), "English"},    {Dynamic(), "English"}};
    Harness h([] { return make<FlxState>(); });
    for (const auto& [stored, language] : cases) {
        saveBeforeStart({{"idioma", stored}});
        LanguageSubState::loadSavedLanguage();
        EXPECT_EQ(ClientPrefs::idioma, language) << stored.toString();
        // The store is emptied, closed and forgotten after each case, so that no language is
        // carried into the next one.
        FlxG::save.erase();
        FlxG::save.close();
        FlxSave::forgetStores();
    }
    // saveValue goes the other way, from the shown name to the stored one, with "english" for a
    // name it does not know.
    EXPECT_EQ(LanguageSubState::saveValue("Espanol"), "espanol");
    EXPECT_EQ(LanguageSubState::saveValue("Klingon"), "english");
}

TEST_F(OptionsTest, TheGameplayPageDrawsAsItsGoldenImage) {
    // Pictures cached by earlier screens in this process would be drawn from another game's state.
    Paths::currentTrackedAssets.clear();
    // The lists of tracked assets are emptied together with the bitmap cache, so the screen loads
    // its pictures afresh in this game.
    Paths::localTrackedAssets.clear();
    FlxG::bitmap.clearCache();
    Harness::Options options;
    // The test compares pixels, so it asks for a backend that really draws offscreen.
    options.backend = WindowMode::HEADLESS_GL;
    Harness h(
        [] {
            saveBeforeStart({});
            return make<OptionsState>();
        },
        options);
    // This can be asked only after the harness exists, since that is what starts the backend. A
    // machine without GL skips the test and does not fail it.
    if (!Window::instance().hasGL()) GTEST_SKIP() << "no offscreen GL on this machine";
    h.step(50);
    ASSERT_NE(openPage<GameplaySettingsSubState>(h), nullptr);
    press(h, FlxKey::DOWN);
    press(h, FlxKey::DOWN); // the third row, mid-list
    h.step(90);             // the rows glide into place
    // Any change to the look of this page needs a new golden picture, and the number of steps
    // before this line is part of what the picture shows.
    expectScreenGolden(h, "menus/golden_gameplay_page.png", 2);
}

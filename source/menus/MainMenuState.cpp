/*
 * Builds the hub menu: create lays two background layers, a checkerboard, the entry sprites and
 * the version line, and update turns key presses into a selection or a change of screen. The
 * selected index ties everything together: it picks the highlighted sprite, the background
 * animation and, once the entries have slid off, the screen that goToState opens. Moving the
 * selection raises a flag that the next update turns into a background fade. Two static flags
 * outlive the state, so the slide-in belongs to the first visit only.
 */
#include "menus/MainMenuState.h"

#include "app/Settings.h"
#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "controls/Controls.h"
#include "editors/MasterEditorMenu.h"
#include "menus/CreditsState.h"
#include "menus/FreeplayState.h"
#include "menus/LoadingState.h"
#include "menus/OptionsState.h"
#include "menus/StoryMenuState.h"
#include "menus/TitleState.h"
#include "online/DiscordClient.h"
#include "online/GameJoltLogin.h"
#include "rewards/ShopState.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "graphics/FlxAtlasFrames.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "save/FlxSave.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTween.h"
#include "util/Reflection.h"
#include "util/Trace.h"

bool MainMenuState::firstStart = true;
bool MainMenuState::finishedFunnyMove = false;
// The author handle is a build setting (AUTHOR_HANDLE), empty by default.
std::string MainMenuState::brindleEngineVersion =
    "v 0.65 - Modified Brindle Engine by " + Settings::get("AUTHOR_HANDLE");
std::string MainMenuState::gameVer = "";
std::string MainMenuState::nightly = "";
// Static objects of one source file are initialised in the order they are written, so nightly must
// stay defined above this line to be ready for the concatenation.
std::string MainMenuState::morvaEngineVer = "1.5.2" + MainMenuState::nightly;

// Matches optionShit by position, and each name must be one of the animations that backgroundArt
// registers. A new menu entry needs a row here and in Y_OFFSETS, as both are indexed without a
// range check.
const std::vector<std::string> MainMenuState::BACKGROUNDS = {"story", "freeplay", "shop", "settings",
                                                             "credits"};
const std::vector<double> MainMenuState::Y_OFFSETS = {0, 0, -90, -120, -190};

namespace {

// Both background layers come from here with the same position, frames and animations, so swapping
// one for the other changes the art without shifting the picture.
Ref<FlxSprite> backgroundArt(double alpha) {
    auto art = make<FlxSprite>(-13.5, -10.8);
    art->setFrames(Paths::getSparrowAtlas("fadestuff"));
    for (const char* name : {"story", "freeplay", "credits", "shop", "settings"})
        art->animation.addByPrefix(name, name, 24, true);
    art->alpha = alpha;
    art->animation.play("story");
    art->updateHitbox();
    return art;
}

} // namespace

MainMenuState::MainMenuState() : MusicBeatState() {}

void MainMenuState::create() {
    DiscordClient::changePresence("In the Menus", std::nullopt);
    // The keys are copied once per visit; without a "debug_1" binding the list stays as it was,
    // empty in a new state.
    auto found = ClientPrefs::keyBinds.find("debug_1");
    if (found != ClientPrefs::keyBinds.end()) debugKeys = ClientPrefs::copyKey(found->second);
    FlxG::mouse.visible = false;
    // Music that is already playing goes on, so coming back from a submenu does not restart the
    // song.
    if (!FlxG::sound.music || !FlxG::sound.music->playing())
        FlxG::sound.playMusic(Paths::music("freakyMenu"), 1);
    // Only a save without the key gets a zero; an existing coin count is left alone.
    if (FlxG::save.data.isObject() && FlxG::save.data.get("coins").isNull()) FlxG::save.data.set("coins", 0);

    persistentUpdate = persistentDraw = true;

    // Objects draw in the order they are added: the resting art, the fade layer over it, the
    // checkerboard, the entries and last the version line.
    Image = backgroundArt(1);
    add(Image);
    FadeStuff = backgroundArt(0);
    add(FadeStuff);
    Checkerboard = make<FlxSprite>();
    Checkerboard->loadGraphic(Paths::image("Pp"));
    Checkerboard->updateHitbox();
    Checkerboard->screenCenter();
    Checkerboard->antialiasing = true;
    add(Checkerboard);

    menuItems = make<FlxTypedGroup<FlxSprite>>();
    add(menuItems);
    const auto atlas = Paths::getSparrowAtlas("VLM_main_menu_assets");
    for (int i = 0; i < int(optionShit.size()); ++i) {
        // Rows are 185 apart from 30, then shifted by Y_OFFSETS, which gives 30, 215, 310, 465 and
        // 580 for the five entries.
        const double rowY = i * 185 + 30;
        auto item = make<FlxSprite>(-1000, rowY);
        item->setFrames(atlas);
        // The entry's own text is the prefix of its atlas frames, so renaming an entry breaks its
        // animations as well as the match in goToState.
        item->animation.addByPrefix("idle", optionShit[size_t(i)] + " basic", 24, true);
        item->animation.addByPrefix("selected", optionShit[size_t(i)] + " white", 24, true);
        item->animation.play("idle");
        const double frameWidth = item->width;
        item->setGraphicSize(int(frameWidth * 0.23));
        // changeItem finds the selected sprite by comparing this ID with curSelected.
        item->ID = i;
        item->y += Y_OFFSETS[size_t(i)];
        // The shop entry is drawn slightly smaller than the rest: 20% of its frame width in place
        // of 23%.
        if (i == 2) item->setGraphicSize(int(frameWidth * 0.2));
        menuItems->add(item);
        item->scrollFactor.set(0, 0);
        item->antialiasing = true;
        // The slide moves x alone, since y is already final. The entries take 1, 1.25, 1.5, 1.75
        // and 2 seconds, and the first to arrive unlocks the selection and highlights the current
        // entry.
        if (firstStart) {
            FlxTween::tween(item, {{"x", 70}}, 1 + 0.25 * i,
                            {.ease = FlxEase::expoInOut, .onComplete = [this](FlxTween&) {
                                 finishedFunnyMove = true;
                                 changeItem();
                             }});
        } else {
            item->setPosition(70, rowY + Y_OFFSETS[size_t(i)]);
        }
    }
    // Cleared after the loop rather than inside it, so that every entry of the first visit slides
    // in.
    firstStart = false;

    auto version = make<FlxText>(5, FlxG::height - 18, 0, gameVer + brindleEngineVersion, 12);
    version->scrollFactor.set(0, 0);
    version->setFormat(Paths::diskPath(Paths::font("vcr.ttf")), 16, 0xFFFFFFFF, FlxTextAlign::LEFT,
                       FlxTextBorderStyle::OUTLINE, 0xFF000000);
    add(version);

    // Highlights the current entry at once on later visits; during the first slide-in it leaves
    // them all idle.
    changeItem();
    MusicBeatState::create();
}

// Moves the selection by huh and refreshes each entry's animation; zero only refreshes. The index
// wraps at both ends: with five entries, 4 + 1 becomes 0 and 0 - 1 becomes 4.
void MainMenuState::changeItem(int huh) {
    if (finishedFunnyMove) {
        curSelected += huh;
        if (curSelected >= int(optionShit.size())) curSelected = 0;
        if (curSelected < 0) curSelected = int(optionShit.size()) - 1;
    }
    for (const Ref<FlxSprite>& item : *menuItems) {
        item->animation.play("idle");
        if (item->ID == curSelected && finishedFunnyMove) item->animation.play("selected");
        // The idle and selected frames can differ in size, so the box is fitted again after the
        // animation changes.
        item->updateHitbox();
    }
}

void MainMenuState::update(double elapsed) {
    // Quiet music is raised by 0.5 per second until it reaches 0.8; from silence that takes 1.6
    // seconds.
    if (FlxG::sound.music && FlxG::sound.music->volume() < 0.8)
        FlxG::sound.music->setVolume(FlxG::sound.music->volume() + 0.5 * elapsed);

    // The flag starts true, so the first update already brings in the art of the current entry.
    if (canfade) {
        canfade = false;
        const std::string art = BACKGROUNDS[size_t(curSelected)];
        FadeStuff->animation.play(art);
        const Ref<FlxSprite> image = Image, fade = FadeStuff;
        // The top layer fades in over the old art within 0.15 seconds; then the lower layer takes
        // the same art and the top one turns transparent, ready for the next change. The callback
        // holds the two sprites themselves, not the state.
        FlxTween::tween(FadeStuff, {{"alpha", 1}}, 0.15, {.onComplete = [image, fade, art](FlxTween&) {
                            image->animation.play(art);
                            fade->alpha = 0;
                        }});
    }

    Controls* input = controls();
    // Once something has been chosen, no more input is read, so a second press cannot start
    // another switch during the slide-out.
    if (!selectedSomethin && input) {
        if (input->UI_UP_P()) {
            FlxG::sound.play(Paths::sound("scrollMenu"));
            changeItem(-1);
            canfade = true;
        }
        if (input->UI_DOWN_P()) {
            FlxG::sound.play(Paths::sound("scrollMenu"));
            changeItem(1);
            canfade = true;
        }
        if (input->BACK()) {
            // The engine's own switch: no wipe, and the title then skips its credits.
            FlxG::switchState(make<TitleState>());
        } else {
            const bool accepted = input->ACCEPT();
            if (accepted) {
                selectedSomethin = true;
                FlxG::sound.play(Paths::sound("confirmMenu"));
                bool first = true;
                for (const Ref<FlxSprite>& item : *menuItems) {
                    TweenOptions options{.ease = FlxEase::expoInOut};
                    // All the slides last 1.3 seconds, but only the first carries the callback, so
                    // goToState runs once.
                    if (first) options.onComplete = [this](FlxTween&) { goToState(); };
                    first = false;
                    FlxTween::tween(item, {{"x", -1000}}, 1.3, options);
                }
            }
            // Accept takes precedence over the debug keys, and those over G, so one frame starts
            // at most one of these three.
            const bool debug = !accepted && FlxG::keys.anyJustPressed(debugKeys);
            if (debug) {
                selectedSomethin = true;
                MusicBeatState::switchState(make<MasterEditorMenu>());
            }
            // G opens the Game Jolt login, the one way to sign in.
            if (!accepted && !debug && FlxG::keys.justPressed(FlxKey::G)) {
                selectedSomethin = true;
                FlxG::switchState(make<GameJoltLogin>());
            }
        }
    }

    MusicBeatState::update(elapsed);
}

// Runs when the slide-out ends and picks the screen by the entry's text, so reordering optionShit
// does not change what an entry opens. A text without a branch here opens nothing.
void MainMenuState::goToState() {
    const std::string& entry = optionShit[size_t(curSelected)];
    if (entry == "story mode") {
        MusicBeatState::switchState(make<StoryMenuState>());
        trace("Story Menu Selected");
    } else if (entry == "freeplay") {
        MusicBeatState::switchState(make<FreeplayState>());
        trace("Freeplay Menu Selected");
    } else if (entry == "shop") {
        MusicBeatState::switchState(make<ShopState>());
    } else if (entry == "settings") {
        // Passing through getNextState settles the asset library for the options screen; false
        // leaves the menu music playing.
        MusicBeatState::switchState(LoadingState::getNextState(make<OptionsState>(), false));
    } else if (entry == "credits") {
        MusicBeatState::switchState(make<CreditsState>());
    }
}

// Publishes the statics under text names; a lookup uses the quoted name, so renaming a member must
// not change its string.
REFLECT_STATICS(MainMenuStateStatics, "MainMenuState") {
    s.field("brindleEngineVersion", &MainMenuState::brindleEngineVersion);
    s.field("gameVer", &MainMenuState::gameVer);
    s.field("nightly", &MainMenuState::nightly);
    s.field("morvaEngineVer", &MainMenuState::morvaEngineVer);
    s.field("firstStart", &MainMenuState::firstStart);
    s.field("finishedFunnyMove", &MainMenuState::finishedFunnyMove);
}

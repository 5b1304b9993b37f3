/*
 * Prepares the saved data and services the program needs, then plays the title screen. create()
 * ends by starting a one second timer, after which startIntro() builds the stage under a black
 * credits layer. update() passes the music's time to Conductor, beatHit() shows credit lines by
 * counting beats, and skipIntro() removes the layer on beat 20 or on a key press. The static flag
 * initialized makes later visits skip the credits. Delayed callbacks that need the screen hold it
 * weakly, because it may be gone when they fire.
 */
#include "menus/TitleState.h"

#include "content/ClientPrefs.h"
#include "content/Highscore.h"
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "content/WeekData.h"
#include "controls/Controls.h"
#include "controls/PlayerSettings.h"
#include "menus/FlashingState.h"
#include "menus/LanguageSubState.h"
#include "menus/MainMenuState.h"
#include "menus/StoryMenuState.h"
#include "online/DiscordClient.h"
#include "online/GameJoltAPI.h"
#include "play/Conductor.h"
#include "sprites/ColorSwap.h"
#include "widgets/Alphabet.h"
#include "widgets/SaveNotice.h"

#include "core/FlxAxes.h"
#include "core/FlxG.h"
#include "core/FlxGame.h"
#include "core/FlxGroup.h"
#include "core/FlxTransitionableState.h"
#include "display/FlxSprite.h"
#include "graphics/FlxAtlasFrames.h"
#include "graphics/FlxCamera.h"
#include "input/FlxGamepad.h"
#include "input/FlxGamepadInputID.h"
#include "input/FlxGamepadManager.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "platform/SystemInfo.h"
#include "save/FlxSave.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"
#include "util/Json.h"
#include "util/Reflection.h"
#include "util/Trace.h"

// ZERO; NUMPADMINUS, MINUS; NUMPADPLUS, PLUS.
static const std::vector<int> DEFAULT_MUTE_KEYS = {48};
static const std::vector<int> DEFAULT_VOLUME_DOWN_KEYS = {109, 189};
static const std::vector<int> DEFAULT_VOLUME_UP_KEYS = {107, 187};
// Statics in one source file are initialised from top to bottom, so the default lists have to stay
// above these copies.
std::vector<int> TitleState::muteKeys = DEFAULT_MUTE_KEYS;
std::vector<int> TitleState::volumeDownKeys = DEFAULT_VOLUME_DOWN_KEYS;
std::vector<int> TitleState::volumeUpKeys = DEFAULT_VOLUME_UP_KEYS;

// Resets these lists only. create() copies them into FlxG::sound, so after that point the caller
// has to pass them on again.
void TitleState::resetVolumeKeys() {
    muteKeys = DEFAULT_MUTE_KEYS;
    volumeDownKeys = DEFAULT_VOLUME_DOWN_KEYS;
    volumeUpKeys = DEFAULT_VOLUME_UP_KEYS;
}
bool TitleState::initialized = false;
// Set on leaving for the main menu; from then on beatHit counts no more credit beats.
bool TitleState::closedState = false;

const std::vector<std::string> TitleState::MAKERS = {"Lantern Crew", "Reed Ensemble", "Tallow Works",
                                                     "Brass Ferns"};
const std::vector<std::string> TitleState::WORKING_TITLE = {"Lanes", "Of", "Velmora"};
const char* const TitleState::EDITION = "Demo Edition";

namespace {

constexpr const char* LAYOUT_FILE = "images/gfDanceTitle.json";

Ref<FlxSprite> image(double x, double y, const std::string& key) {
    auto sprite = make<FlxSprite>(x, y);
    sprite->loadGraphic(Paths::image(key));
    return sprite;
}

} // namespace

// The result is an object in every case, so callers can ask for keys without testing for a missing
// file, bad JSON or a top-level array.
Dynamic TitleState::readLayout() {
    const std::string text = Paths::getTextFromFile(LAYOUT_FILE);
    Json::ParseResult parsed = Json::parse(text);
    if (text.empty() || !parsed.ok() || !parsed.value.isObject()) {
        // Read as a record without keys: a black title at the default places, with no beats.
        trace(std::string("Title layout ") + LAYOUT_FILE + " is missing or broken" +
              (parsed.ok() ? std::string() : ": " + parsed.error));
        return Dynamic::object();
    }
    return parsed.value;
}

// Returns 0 for "no tempo": a missing key, text, zero, a negative number, NaN or infinity. The
// number 102 comes back as it is, while the string "102" gives 0.
double TitleState::layoutBpm(const Dynamic& layout) {
    const Dynamic bpm = layout.get("bpm");
    const double value = bpm.isNumber() ? bpm.toFloat() : 0;
    return value > 0 && std::isfinite(value) ? value : 0;
}

void TitleState::create() {
    Paths::clearStoredMemory();
    Paths::clearUnusedMemory();
    // First, so a mod can replace the menu music and the title art from the start.
    WeekData::loadTheFirstEnabledMod();
    GameJoltAPI::connect();
    if (FlxG::game) FlxG::game->focusLostFramerate = 60;
    FlxG::sound.muteKeys = muteKeys;
    FlxG::sound.volumeDownKeys = volumeDownKeys;
    FlxG::sound.volumeUpKeys = volumeUpKeys;
    FlxG::keys.preventDefaultKeys = {FlxKey::TAB};
    PlayerSettings::init();
    swagShader = std::make_shared<ColorSwap>();

    MusicBeatState::create();

    // The save has to be bound before the reads of FlxG::save.data that follow.
    FlxG::save.bind("zardle", "dorrimew");
    GameJoltAPI::authDaUser(FlxG::save.data.get("gjUser").asString(),
                            FlxG::save.data.get("gjToken").asString());
    ClientPrefs::loadPrefs();
    // The preferences leave the language out; the options pages keep it under its own key.
    LanguageSubState::loadSavedLanguage();
    // A store that was damaged and set aside is told before anything else shows.
    SaveNotice::show({FlxG::save.lastLoadProblem, ClientPrefs::controlsLoadProblem});
    Highscore::load();

    titleJSON = readLayout();

    // Applied on the first visit only, so returning to the title does not undo a later change of
    // window mode.
    if (!initialized && FlxG::save.data.isObject() && FlxG::save.data.get("fullscreen").isBool() &&
        FlxG::save.data.get("fullscreen").asBool())
        FlxG::fullscreen = true;

    if (const Dynamic* saved = FlxG::save.data.find("weekCompleted")) {
        // Only a map of week names to Bools is taken; anything else leaves no week completed.
        StoryMenuState::weekCompleted.clear();
        // The whole map is checked before anything is copied. A map with one true and one number
        // therefore leaves the list empty, not half filled.
        bool allBools = saved->isObject();
        if (allBools)
            for (const auto& [week, done] : *saved->objectPtr()) allBools = allBools && done.isBool();
        if (allBools)
            for (const auto& [week, done] : *saved->objectPtr())
                StoryMenuState::weekCompleted[week] = done.asBool();
        else
            trace("Saved weekCompleted is not a map of weeks to Bools; no week counts as completed");
    }

    FlxG::mouse.visible = false;

    // A missing "flashing" key means the choice was never saved. leftState keeps a player who has
    // already passed that screen from being sent there again. The return also puts off the Discord
    // start and the intro until a later create().
    if (FlxG::save.data.get("flashing").isNull() && !FlashingState::leftState) {
        FlxTransitionableState::skipNextTransIn = true;
        FlxTransitionableState::skipNextTransOut = true;
        MusicBeatState::switchState(make<FlashingState>());
        return;
    }

    if (!DiscordClient::isInitialized) {
        DiscordClient::initialize();
        // Once per process, however often the title screen is entered.
        static bool exitHandlerAdded = false;
        if (!exitHandlerAdded) {
            exitHandlerAdded = true;
            SystemInfo::addExitHandler([](int) { DiscordClient::shutdown(); });
        }
    }

    // The timer can outlive this screen, so it holds a weak pointer and does nothing once the
    // screen is gone.
    std::weak_ptr<FlxBasic> self = weak_from_this();
    make<FlxTimer>()->start(1, [self](FlxTimer&) {
        if (auto alive = std::dynamic_pointer_cast<TitleState>(self.lock())) alive->startIntro();
    });
}

void TitleState::startIntro() {
    // Music that is already playing carries on untouched. Otherwise it starts silent and rises to
    // 0.7 over four seconds.
    if (!initialized && (!FlxG::sound.music || !FlxG::sound.music->playing())) {
        FlxG::sound.playMusic(Paths::music("freakyMenu"), 0);
        if (FlxG::sound.music) FlxG::sound.music->fadeIn(4, 0, 0.7);
    }
    // Without a valid tempo the Conductor keeps the one it has.
    if (const double bpm = layoutBpm(titleJSON); bpm > 0) Conductor::changeBPM(bpm);
    persistentUpdate = true;

    const Dynamic background = titleJSON.get("backgroundSprite");
    const std::string backgroundName = background.isString() ? background.asString() : "";
    Ref<FlxSprite> bg;
    // A missing name, "none" or a name refused by the check leads to the plain black background.
    if (!backgroundName.empty() && backgroundName != "none" &&
        NameChecker::check(backgroundName, "title background"))
        bg = image(0, 0, backgroundName);
    else {
        bg = make<FlxSprite>();
        bg->makeGraphic(FlxG::width, FlxG::height, 0xFF000000);
    }
    add(bg);

    logoBl = make<FlxSprite>(400, -100);
    logoBl->setFrames(Paths::getSparrowAtlas("paperlogoBumpin"));
    logoBl->antialiasing = true;
    logoBl->animation.addByPrefix("bump", "logo bumpin", 12, true);
    logoBl->animation.play("bump");
    logoBl->updateHitbox();

    titlescroll = image(scrollset, -100, "titlescroll");
    clonescroll = image(1400, -100, "secondscroll");
    for (const Ref<FlxSprite>& strip : {titlescroll, clonescroll}) {
        strip->updateHitbox();
        strip->antialiasing = true;
    }

    swagShader = std::make_shared<ColorSwap>();
    gfDance = make<FlxSprite>(FlxG::width * 0.4, FlxG::height * 0.07);
    gfDance->setFrames(Paths::getSparrowAtlas("gfDanceTitle"));
    gfDance->animation.addByPrefix("run", "gfDance", 12, true);
    gfDance->animation.play("run");
    gfDance->antialiasing = ClientPrefs::globalAntialiasing;

    add(titlescroll);
    add(clonescroll);
    backgroundscroll();
    waitpls();
    // The dancer and the logo share one shader, so the hue keys in update() recolour both
    // together.
    gfDance->shader = swagShader->shader;
    add(gfDance);
    logoBl->shader = swagShader->shader;
    add(logoBl);

    titleText = make<FlxSprite>(titleJSON.get("startx").toFloat(), titleJSON.get("starty").toFloat());
    // These two lines settle the position at 0 for a coordinate that is missing or not a number.
    if (!titleJSON.get("startx").isNumber()) titleText->x = 0;
    if (!titleJSON.get("starty").isNumber()) titleText->y = 0;
    // Read straight from disk, mods first; the stock path is taken without checking it.
    std::string prompt = "assets/images/titleEnter.png";
    std::vector<std::string> modPrompts;
    // The active mod's folder is tried before the shared mods folder, and the first file found
    // wins.
    if (!Paths::currentModDirectory.empty())
        modPrompts.push_back(Paths::mods(Paths::currentModDirectory + "/images/titleEnter.png"));
    modPrompts.push_back(Paths::mods("images/titleEnter.png"));
    for (const std::string& candidate : modPrompts)
        if (Paths::existsOnDisk(candidate)) {
            prompt = candidate;
            break;
        }
    // The atlas description sits beside the picture: the last four characters are cut off, so
    // titleEnter.png leads to titleEnter.xml.
    titleText->setFrames(FlxAtlasFrames::fromSparrow(prompt, prompt.substr(0, prompt.size() - 4) + ".xml"));
    titleText->animation.addByPrefix("idle", "Press Enter to Begin", 24);
    titleText->animation.addByPrefix("press", "ENTER PRESSED", 24);
    titleText->antialiasing = ClientPrefs::globalAntialiasing;
    titleText->animation.play("idle");
    titleText->updateHitbox();
    add(titleText);

    credGroup = make<FlxGroup>();
    // Added after the stage, so its black sprite hides the stage while the credits run.
    add(credGroup);
    // Not added to the screen. It records which members of credGroup are text, so deleteCoolText
    // can clear the lines and leave the black sprite.
    textGroup = make<FlxGroup>();
    blackScreen = make<FlxSprite>();
    blackScreen->makeGraphic(FlxG::width, FlxG::height, 0xFF000000);
    credGroup->add(blackScreen);

    harrowfieldSpr = image(0, FlxG::height * 0.52, "harrowfield_logo");
    // Added after credGroup, so that it shows in front of the black.
    add(harrowfieldSpr);
    harrowfieldSpr->visible = false;
    harrowfieldSpr->setGraphicSize(int(harrowfieldSpr->width * 0.8));
    harrowfieldSpr->updateHitbox();
    harrowfieldSpr->screenCenter(FlxAxes::X);
    harrowfieldSpr->antialiasing = ClientPrefs::globalAntialiasing;

    // On a later visit the credits are dropped at once and the entrance plays directly.
    if (initialized)
        skipIntro();
    else
        initialized = true;
}

void TitleState::backgroundscroll() {
    if (!titlescroll) return;
    FlxTween::tween(titlescroll, {{"x", -2400}}, 24);
    std::weak_ptr<FlxBasic> self = weak_from_this();
    // Lasts exactly as long as the tween, so the strip jumps back once it has arrived and the next
    // lap begins. The two durations have to be changed together.
    make<FlxTimer>()->start(24, [self](FlxTimer&) {
        if (auto title = std::dynamic_pointer_cast<TitleState>(self.lock())) {
            title->titlescroll->x = title->scrollset;
            title->backgroundscroll();
        }
    });
}

void TitleState::clonebgscroll() {
    if (!clonescroll) return;
    FlxTween::tween(clonescroll, {{"x", -2400}}, 24);
    std::weak_ptr<FlxBasic> self = weak_from_this();
    // The second strip covers 3800 pixels per lap, from 1400 to -2400, with the same matching pair
    // of durations.
    make<FlxTimer>()->start(24, [self](FlxTimer&) {
        if (auto title = std::dynamic_pointer_cast<TitleState>(self.lock())) {
            title->clonescroll->x = 1400;
            title->clonebgscroll();
        }
    });
}

void TitleState::waitpls() {
    std::weak_ptr<FlxBasic> self = weak_from_this();
    // Starts the second strip 14.4 seconds after the first. Both laps last 24 seconds, so this
    // stagger is kept from lap to lap.
    make<FlxTimer>()->start(14.4, [self](FlxTimer&) {
        if (auto title = std::dynamic_pointer_cast<TitleState>(self.lock())) title->clonebgscroll();
    });
}

// Places its lines from the top, 60 pixels apart, whatever is already shown: two lines go to 200
// and 260. Earlier lines should be cleared beforehand.
void TitleState::createCoolText(const std::vector<std::string>& textArray, double offset) {
    if (!credGroup || !textGroup) return;
    for (size_t i = 0; i < textArray.size(); ++i) {
        auto text = make<Alphabet>(0, 0, textArray[i], true);
        text->screenCenter(FlxAxes::X);
        text->y += 200 + 60.0 * double(i) + offset;
        credGroup->add(text);
        textGroup->add(text);
    }
}

void TitleState::addMoreText(const std::string& text, double offset) {
    if (!credGroup || !textGroup) return;
    auto line = make<Alphabet>(0, 0, text, true);
    line->screenCenter(FlxAxes::X);
    // Continues below the lines already shown. After one line, the next goes to 260 and the one
    // after to 320.
    line->y += 200 + 60.0 * textGroup->length() + offset;
    credGroup->add(line);
    textGroup->add(line);
}

void TitleState::deleteCoolText() {
    if (!credGroup || !textGroup) return;
    while (textGroup->length() > 0) {
        Ref<FlxBasic> first = textGroup->members[0];
        // The true argument closes the gap in the member list. Without it the length would not
        // shrink and the loop would not end.
        credGroup->remove(first, true);
        textGroup->remove(first, true);
    }
}

void TitleState::beatHit() {
    MusicBeatState::beatHit();
    if (logoBl) logoBl->animation.play("bump", true);
    // Without a tempo the layout has no beats to count.
    if (closedState || layoutBpm(titleJSON) <= 0) return;
    // Raised before the test, so the first counted beat is 1. After an early skip the count goes
    // on, but its lines land in a group that is no longer on screen.
    switch (++sickBeats) {
    case 4:
        createCoolText({"Original Game by"}, 15);
        break;
    case 6:
        for (const std::string& maker : MAKERS) addMoreText(maker);
        break;
    case 7:
        deleteCoolText();
        break;
    case 8:
        createCoolText({"Not Possible Without"});
        break;
    case 10:
        addMoreText("Harrowfield");
        if (harrowfieldSpr) harrowfieldSpr->visible = true;
        break;
    case 11:
        deleteCoolText();
        if (harrowfieldSpr) harrowfieldSpr->visible = false;
        break;
    case 12:
        createCoolText({"Mod", "by"});
        break;
    case 14:
        addMoreText("Team Corvenna");
        addMoreText("Check the creditz for more");
        break;
    case 15:
        deleteCoolText();
        break;
    case 16:
    case 17:
    case 18:
        // Beats 16 to 18 take entries 0 to 2, one word per beat, so the list needs at least three
        // entries.
        addMoreText(WORKING_TITLE[size_t(sickBeats - 16)]);
        break;
    case 19:
        addMoreText(EDITION);
        break;
    case 20:
        // Returns at once if a key press has already ended the credits.
        skipIntro();
        break;
    default:
        break;
    }
}

void TitleState::skipIntro() {
    if (skippedIntro) return;
    remove(harrowfieldSpr);
    remove(credGroup);
    FlxG::camera->flash(0xFFFFFFFF, 4);
    // Both are parked off the left edge for the entrance below.
    if (gfDance) gfDance->x = -1200;
    if (logoBl) logoBl->x = -800;

    // The nested timers keep these sprites alive through their own references, while the screen
    // itself is held weakly.
    const Ref<FlxSprite> dancer = gfDance, logo = logoBl, prompt = titleText;
    std::weak_ptr<FlxBasic> self = weak_from_this();
    // The dancer enters at 1.5 seconds, runs past its place to 60 and settles at 0 by 2.7. At 3.1
    // seconds input is accepted and the logo slides to 320, then back to 300.
    make<FlxTimer>()->start(1.5, [=](FlxTimer&) {
        FlxTween::tween(dancer, {{"x", 60}}, 0.6, {.ease = FlxEase::quadInOut});
        make<FlxTimer>()->start(0.6, [=](FlxTimer&) {
            FlxTween::tween(dancer, {{"x", 0}}, 0.6, {.ease = FlxEase::quadInOut});
            make<FlxTimer>()->start(1.0, [=](FlxTimer&) {
                if (auto title = std::dynamic_pointer_cast<TitleState>(self.lock())) title->canselect = true;
                FlxTween::tween(prompt, {{"alpha", 1}}, 1.0, {.ease = FlxEase::circOut});
                FlxTween::tween(logo, {{"x", 320}}, 0.3, {.ease = FlxEase::quadInOut});
                make<FlxTimer>()->start(0.3, [=](FlxTimer&) {
                    FlxTween::tween(logo, {{"x", 300}}, 0.4, {.ease = FlxEase::quadInOut});
                });
            });
        });
    });
    // Set right away and not in a timer, so a second call during the entrance does nothing.
    skippedIntro = true;
}

void TitleState::update(double elapsed) {
    if (FlxG::sound.music) Conductor::songPosition = FlxG::sound.music->time();

    bool confirm = FlxG::keys.justPressed(FlxKey::ENTER) || (controls() && controls()->ACCEPT());
    // There may be no gamepad, in which case lastActive gives null.
    if (Ref<FlxGamepad> pad = FlxG::gamepads.lastActive())
        confirm = confirm || pad->justPressed(FlxGamepadInputID::START);

    // A press during the credits only ends them. Leaving takes another one after canselect is set,
    // about three seconds later.
    if (initialized && !transitioning && skippedIntro && canselect && confirm) {
        if (titleText) titleText->animation.play("press");
        const Ref<FlxSprite> dancer = gfDance;
        FlxTween::tween(dancer, {{"x", -60}}, 0.6, {.ease = FlxEase::quadInOut});
        make<FlxTimer>()->start(0.6, [dancer](FlxTimer&) {
            FlxTween::tween(dancer, {{"x", 2000}}, 1.4, {.ease = FlxEase::quadInOut});
        });
        FlxG::camera->flash(0xFFFFFFFF, 1);
        FlxG::sound.play(Paths::sound("confirmMenu"), 0.7);
        // Blocks further presses during the second before the switch, which would otherwise start
        // more timers.
        transitioning = true;
        make<FlxTimer>()->start(1.0, [](FlxTimer&) {
            MusicBeatState::switchState(make<MainMenuState>());
            closedState = true;
        });
    }
    if (initialized && confirm && !skippedIntro) skipIntro();

    if (swagShader) {
        // Multiplying by elapsed makes the hue move 0.1 per second at any frame rate; holding both
        // keys cancels out.
        if (controls() && controls()->UI_LEFT()) swagShader->setHue(swagShader->hue() - 0.1 * elapsed);
        if (controls() && controls()->UI_RIGHT()) swagShader->setHue(swagShader->hue() + 0.1 * elapsed);
    }

    MusicBeatState::update(elapsed);
}

REFLECT_STATICS(TitleStateStatics, "TitleState") {
    s.field("initialized", &TitleState::initialized);
    s.field("closedState", &TitleState::closedState);
}

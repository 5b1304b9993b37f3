/*
 * Builds the login screen once in create, choosing the form or the signed-in view from
 * GameJoltAPI::getStatus at that moment, and passes the buttons' wishes on to GameJoltAPI. update
 * takes Conductor's clock from the menu music, which is what lets beatHit restart charBop's dance
 * in time. Leaving by the cancel button goes through leave, which waits for a sound before it
 * switches state. Starting a new copy and ending this one go through two static hooks, so restart
 * can be exercised without ending the process.
 */
#include "online/GameJoltLogin.h"

#include "app/Settings.h"
#include "content/Paths.h"
#include "menus/MainMenuState.h"
#include "menus/TitleState.h"
#include "online/FlxGameJolt.h"
#include "online/GameJoltAPI.h"
#include "play/Conductor.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "graphics/FlxAtlasFrames.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "platform/FatalError.h"
#include "platform/OpenUrl.h"
#include "platform/Process.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "ui/FlxButton.h"
#include "ui/FlxUIInputText.h"
#include "util/FlxRandom.h"
#include "util/Trace.h"

#include <cstdlib>

// Static, so it outlives a single screen: create replaces it, and until the first create it is
// null.
Ref<FlxSprite> GameJoltLogin::charBop;
std::function<int(const std::vector<std::string>&, const std::string&)> GameJoltLogin::startProcess;
std::function<void(int)> GameJoltLogin::exitProcess;

// Puts the real process calls back after a replacement.
void GameJoltLogin::resetHooks() {
    startProcess = [](const std::vector<std::string>& argv, const std::string& dir) {
        return Process::start(argv, dir);
    };
    exitProcess = [](int code) { std::exit(code); };
}

namespace {
// The defaults are in place before anything runs.
const bool HOOKS_READY = [] {
    // HOOKS_READY must stay below the two hooks: statics of one source file are initialised in the
    // order of their definitions, so both std::function objects exist before they are assigned
    // here.
    GameJoltLogin::resetHooks();
    return true;
}();
} // namespace

void GameJoltLogin::create() {
    trace(std::string("init? ") + (quillkit::api::FlxGameJolt::initialized() ? "true" : "false"));
    FlxG::mouse.visible = true;

    bg = make<FlxSprite>();
    // Only a draw below 1 picks coffeeshop2, so nearly every visit shows coffeeshop1.
    bg->loadGraphic(Paths::image(FlxG::random.int_(0, 100) < 1 ? "coffeeshop2" : "coffeeshop1", "preload"));
    bg->setGraphicSize(FlxG::width);
    bg->antialiasing = true;
    // The hitbox has to take the new size before screenCenter, which centres by the hitbox and not
    // by the scaled picture.
    bg->updateHitbox();
    bg->screenCenter();
    bg->scrollFactor.set(0, 0);
    bg->alpha = 0.8;
    add(bg);

    charBop = make<FlxSprite>(400, -200);
    charBop->setFrames(Paths::getSparrowAtlas("characters/vespingf", "shared"));
    // The final false turns looping off: the dance runs through once and waits for beatHit to
    // start it again.
    charBop->animation.addByPrefix("idle", "GF Dancing Beat", 24, false);
    charBop->setGraphicSize(static_cast<int>(charBop->width * 0.7));
    charBop->antialiasing = true;
    charBop->flipX = false;
    add(charBop);

    auto logo = make<FlxSprite>(-50, 40);
    logo->loadGraphic(Paths::image("gamejolt", "preload"));
    logo->antialiasing = true;
    logo->setGraphicSize(static_cast<int>(logo->width * 0.5));
    add(logo);
    add(make<FlxText>(450, 100, 0, "x", 60));

    achivementtxt = make<FlxText>(150, 230, 0, "Sign in to unlock achivements!", 20);
    achivementtxt->visible = false;
    add(achivementtxt);

    auto gameLogo = make<FlxSprite>(200, -250);
    gameLogo->loadGraphic(Paths::image("TessalineLogo"));
    gameLogo->antialiasing = true;
    gameLogo->setGraphicSize(static_cast<int>(gameLogo->width * 0.45));
    add(gameLogo);

    loginTexts = make<FlxTypedGroup<FlxText>>(2);
    add(loginTexts);
    usernameText = make<FlxText>(0, 325, 300, "Username:", 30);
    tokenText = make<FlxText>(0, 425, 300, "Token:", 30);
    for (const Ref<FlxText>& t : {usernameText, tokenText}) {
        loginTexts->add(t);
        t->screenCenter(FlxAxes::X);
        // Added after centring, so baseX is an offset from the middle. On a 1280-wide screen a
        // 300-wide text is centred at 490 and ends up at 170.
        t->x += baseX;
    }

    loginBoxes = make<FlxTypedGroup<FlxUIInputText>>(2);
    add(loginBoxes);
    usernameBox = make<FlxUIInputText>(0, 375, 300, "", 32, 0xFF000000, 0xFF808080);
    tokenBox = make<FlxUIInputText>(0, 475, 300, "", 32, 0xFF000000, 0xFF808080);
    tokenBox->setPasswordMode(true);
    for (const Ref<FlxUIInputText>& box : {usernameBox, tokenBox}) {
        loginBoxes->add(box);
        box->screenCenter(FlxAxes::X);
        box->x += baseX;
    }

    // Read once, so that the form, the buttons and the name line below all follow the same answer.
    const bool signedIn = GameJoltAPI::getStatus();
    if (signedIn) {
        // The groups only leave the screen; the members still hold them and their boxes.
        remove(loginTexts);
        remove(loginBoxes);
    }

    loginButtons = make<FlxTypedGroup<FlxButton>>(3);
    add(loginButtons);
    // All four buttons are built whatever the status, and only those added to loginButtons below
    // appear. Login and Log Out can share the place 250, 550 because they are never added
    // together.
    signInBox = make<FlxButton>(250, 550, "Login", [this] {
        trace("username: " + usernameBox->getText());
        GameJoltAPI::authDaUser(usernameBox->getText(), tokenBox->getText(), true);
    });
    helpBox =
        make<FlxButton>(580, 485, "Find Your Token", [] { openLink(Settings::get("GAMEJOLT_HELP_URL")); });
    helpBox->color = 0xBA55D3;
    logOutBox = make<FlxButton>(250, 550, "Log Out & Restart", [] { GameJoltAPI::deAuthDaUser(); });
    logOutBox->color = 0xFF0000;
    cancelBox = make<FlxButton>(500, 550, "Not Right Now", [this] { leave(); });

    achivementtxt->visible = !signedIn;
    if (signedIn) {
        cancelBox->setText("Continue");
        loginButtons->add(logOutBox);
        loginButtons->add(cancelBox);
    } else {
        loginButtons->add(signInBox);
        loginButtons->add(helpBox);
        loginButtons->add(cancelBox);
    }
    for (const Ref<FlxButton>& button : *loginButtons)
        button->setGraphicSize(static_cast<int>(static_cast<int>(button->width) * 3));

    if (signedIn) {
        username = make<FlxText>(0, 300, 0, "Signed in as:\n" + GameJoltAPI::getUserInfo(), 40);
        username->setAlignment(FlxTextAlign::CENTER);
        username->screenCenter(FlxAxes::X);
        username->x += baseX;
        add(username);
    }
}

// The flag makes further presses do nothing while the sound plays. The trophy and the state switch
// wait for the sound's completion callback, which captures nothing and so does not depend on this
// object.
void GameJoltLogin::leave() {
    if (leaving) return;
    leaving = true;
    FlxG::sound.play(Paths::sound("confirmMenu"), 0.7, false, nullptr, true, [] {
        GameJoltAPI::getTrophyFromSetting(trophyLoginLeave);
        FlxG::switchState(make<MainMenuState>());
    });
}

void GameJoltLogin::update(double elapsed) {
    // The position comes from the music itself, so the beats follow what is heard. Without music
    // the last position stays.
    if (FlxG::sound.music) Conductor::songPosition = FlxG::sound.music->time();
    if (!FlxG::sound.music || !FlxG::sound.music->playing())
        FlxG::sound.playMusic(Paths::music("freakyMenu"), 1, true);
    // Returns before the base update, so this screen does no more work in the frame that asked for
    // the title. The pointer that create made visible is hidden again first.
    if (FlxG::keys.justPressed(FlxKey::ESCAPE)) {
        FlxG::mouse.visible = false;
        FlxG::switchState(make<TitleState>());
        return;
    }
    MusicBeatSubstate::update(elapsed);
}

void GameJoltLogin::beatHit() {
    MusicBeatSubstate::beatHit();
    if (charBop) charBop->animation.play("idle");
}

void GameJoltLogin::openLink(const std::string& link) {
    // An empty setting ends here with a trace, so the browser is never asked to open an empty
    // address.
    if (link.empty()) {
        trace("No help link is set (GAMEJOLT_HELP_URL)");
        return;
    }
    OpenUrl::openURL(OpenUrl::withWebScheme(link), "_blank");
}

void GameJoltLogin::restart() {
    // The new copy has to be started first, because the default exitProcess does not return. A
    // negative id skips the exit and leaves this copy running.
    const int pid = startProcess({Process::selfExecutable(), RESTART_ARGUMENT}, "");
    if (pid < 0) {
        trace("Failed to restart");
        FatalError::show("Error", "Failed to restart");
        return;
    }
    exitProcess(RESTART_EXIT_CODE);
}

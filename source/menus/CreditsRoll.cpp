/*
 * Plays the credits as a chain of timed steps, each started by the end of the one before. create
 * builds the logo, the text and the hint, then begincredits starts the music and the chain: the
 * logo rises for 1.5 seconds, sways for 8 and leaves in 4, then the text scrolls for 57 and the
 * main menu opens, about 70 seconds in all. lolspin is the switch between the chain and spin,
 * which restarts itself for as long as it is set. Pressing accept leaves at any point.
 */
#include "menus/CreditsRoll.h"

#include "content/Paths.h"
#include "controls/Controls.h"
#include "menus/MainMenuState.h"
#include "online/DiscordClient.h"

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"

// Line by line: the team as the credits list names it, the tools that tried every build, what the
// game is built with, and a word for the player.
const char* const CreditsRoll::CREDITS_TEXT =
    "DEV TEAM\n"
    "\n\n"
    "Play Screen - Notes and Judgement\n\n"
    "Menus - Title and Free Play\n\n"
    "Options - Option Pages\n\n"
    "Rewards - Coins and the Shop\n\n"
    "Online - Trophies and Presence\n\n"
    "Scripting - The Lua Bridge\n\n"
    "Dialogue - Cutscenes\n\n"
    "Chart Editor - Charts and Events\n\n"
    "Asset Editors - Characters and Weeks\n\n"
    "Sprites - Characters and Effects\n\n"
    "Audio - Mixer and Music Sync\n\n"
    "Video - Cutscene Playback\n\n"
    "Engine - States and Sprites\n\n"
    "Tests - Screen Tests\n\n"
    "Demo Content - The Demo Pack\n\n"
    "Tooling - Replay and Benchmarks\n\n"
    "\n\n"
    "BETA TESTERS\n"
    "\n\n"
    "The Screen Tests\n\n"
    "The Replay Tool\n\n"
    "The Fuzz Targets\n\n"
    "The Benchmarks\n\n"
    "The Shuffled Runs\n\n"
    "The Sanitizers\n\n"
    "The Headless Session\n\n"
    "\n\n"
    "Window, input and sound by SDL 2\n"
    "\n\n\n"
    "Scripts run by LuaJIT, videos by libvlc\n"
    "\n\n\n"
    "Engine layer by the Velmora team\n"
    "\n\n\n\n\n"
    "Thanks for playing! We really appreciate it :)\n"
    "\n\n\n"
    "'MONOPIBBLE' has been unlocked in Freeplay!\n"
    "Psst... the shop listens to those who type the game's name, and then some.";

namespace {

// A font in the mod folder takes precedence over the game's own copy.
std::string rollFont() {
    const std::string mod = Paths::modFolders("fonts/brisco.ttf");
    return Paths::existsOnDisk(mod) ? Paths::diskPath(mod) : Paths::diskPath("assets/fonts/brisco.ttf");
}

} // namespace

CreditsRoll::CreditsRoll() : MusicBeatState() {}

void CreditsRoll::create() {
    MusicBeatState::create();
    DiscordClient::changePresence("Watching The Credits", std::nullopt);

    vespinLogo = make<FlxSprite>(-1100, 1000);
    vespinLogo->loadGraphic(Paths::image("TessalineLogo"));
    // Replaces the x given above; the y of 1000 stays and is where the rise starts.
    vespinLogo->screenCenter(FlxAxes::X);
    add(vespinLogo);

    const std::string font = rollFont();
    credtxt = make<FlxText>(0, 800, FlxG::width, CREDITS_TEXT, 64);
    // The size of 50 set here replaces the 64 passed to the constructor.
    credtxt->setFormat(font, 50, 0xFFFFFFFF, FlxTextAlign::CENTER);
    credtxt->setBorderStyle(FlxTextBorderStyle::OUTLINE, 0xFF000000, 3);
    add(credtxt);

    // The field is a full screen wide but starts at x 450, so the centred hint sits 450 pixels
    // right of the middle.
    auto hint = make<FlxText>(450, 650, FlxG::width, "Press Enter To Skip! ", 32);
    hint->setFormat(font, 32, 0xFFFFFFFF, FlxTextAlign::CENTER);
    hint->setBorderStyle(FlxTextBorderStyle::OUTLINE, 0xFF000000, 3);
    add(hint);

    // Comes last because the tweens need the logo and the text to exist.
    begincredits();
}

void CreditsRoll::begincredits() {
    FlxG::sound.playMusic(Paths::music("freakyMenu"), 1, true);
    // Tweens and timers can still fire after the player has skipped the credits. They hold only a
    // weak reference, which neither keeps the screen alive nor lets a callback touch it once it is
    // gone.
    std::weak_ptr<FlxBasic> weak = self();
    // Wraps a step so that it runs only while the screen exists and is not destroyed. The auto&
    // parameter lets one wrapper serve both tween and timer callbacks. The nested steps capture it
    // by value, since begincredits has long returned when they run.
    auto on = [weak](auto fn) {
        return [weak, fn](auto&) {
            if (auto alive = weak.lock(); alive && !alive->destroyed) fn(static_cast<CreditsRoll&>(*alive));
        };
    };
    FlxTween::tween(vespinLogo, {{"y", 0}}, 1.5,
                    {.ease = FlxEase::quadInOut,
                     .onComplete = on([on](CreditsRoll& roll) {
                         // Has to be set before the sway finishes its first round, or spin would
                         // stop there.
                         roll.lolspin = true;
                         roll.spin();
                         make<FlxTimer>()->start(
                             8, on([on](CreditsRoll& roll) {
                                 roll.lolspin = false;
                                 roll.vespinLogo->angle = 0;
                                 FlxTween::tween(roll.vespinLogo, {{"y", -600}}, 4,
                                                 {.onComplete = on([on](CreditsRoll& r) {
                                                      // Moves the text from 800 to -4400, which is 5200
                                                      // pixels in 57 seconds or about 91 a second. The end
                                                      // point is fixed, so a change in the length of
                                                      // CREDITS_TEXT or in the font size calls for a new
                                                      // one, and a new duration to keep the pace.
                                                      FlxTween::tween(r.credtxt, {{"y", -4400}}, 57,
                                                                      {.onComplete = on([](CreditsRoll&) {
                                                                           FlxG::switchState(
                                                                               make<MainMenuState>());
                                                                       })});
                                                  })});
                             }));
                     })});
}

// One round tilts to 3 degrees and then to -3, 1.5 seconds each way, and starts the next round
// from its own end callback.
void CreditsRoll::spin() {
    std::weak_ptr<FlxBasic> weak = self();
    FlxTween::tween(vespinLogo, {{"angle", 3}}, 1.5, {.onComplete = [weak](FlxTween&) {
                        auto alive = weak.lock();
                        if (!alive || alive->destroyed) return;
                        auto& roll = static_cast<CreditsRoll&>(*alive);
                        FlxTween::tween(roll.vespinLogo, {{"angle", -3}}, 1.5,
                                        {.onComplete = [weak](FlxTween&) {
                                            auto again = weak.lock();
                                            if (!again || again->destroyed) return;
                                            auto& r = static_cast<CreditsRoll&>(*again);
                                            // The flag is read only here, at the end of a round.
                                            // The timer clears it at 8 seconds, in the middle of
                                            // the swing that runs from 7.5 to 9 and goes on
                                            // writing the angle, so the reset below is what
                                            // finally sets the logo upright.
                                            if (r.lolspin)
                                                r.spin();
                                            else
                                                r.vespinLogo->angle = 0;
                                        }});
                    }});
}

void CreditsRoll::update(double elapsed) {
    Controls* input = controls();
    if (input && input->ACCEPT()) {
        FlxG::switchState(make<MainMenuState>());
        // The switch has been requested, so the rest of this frame's update is skipped.
        return;
    }
    MusicBeatState::update(elapsed);
}

/*
 * Shows a warning, takes a single answer and then moves on to the title screen. create() lays the
 * text over a black background. update() waits for BACK or ACCEPT, and each answer starts its own
 * closing effect, whose callback makes the switch. The static leftState marks the answer as given
 * and blocks further input while that effect runs.
 */
#include "menus/FlashingState.h"

#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "controls/Controls.h"
#include "menus/TitleState.h"

#include "core/FlxG.h"
#include "core/FlxTransitionableState.h"
#include "display/FlxFlicker.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"
#include "util/Reflection.h"

bool FlashingState::leftState = false;

const char* const FlashingState::WARNING =
    "IMPORTANT!\n\n"
    "\t\t\t'Velmora Tessaline' uses effects which may lag some computers.\n\n"
    "\t\t\tIt is recommended if you have trouble with other mods to press ENTER to remove these effects.\n\n"
    "\t\t\tPress ESCAPE to ignore this message.\n\n"
    "\t\t\tWe also have a language option! English, Spanish, and Portuguese.\n\n"
    "\t\t\tCheck it out in the options menu!";

void FlashingState::create() {
    MusicBeatState::create();
    auto bg = make<FlxSprite>();
    bg->makeGraphic(FlxG::width, FlxG::height, 0xFF000000);
    add(bg);
    warnText = make<FlxText>(0, 0, FlxG::width, WARNING);
    warnText->setFormat(Paths::diskPath(Paths::font("vcr.ttf")), 32, 0xFFFFFFFF, FlxTextAlign::CENTER);
    warnText->screenCenter(FlxAxes::Y);
    add(warnText);
}

void FlashingState::update(double elapsed) {
    Controls* input = controls();
    if (!leftState && input) {
        // Both keys are read up front, and BACK wins if they arrive in the same frame.
        const bool back = input->BACK();
        const bool accept = input->ACCEPT();
        if (back || accept) {
            // Set before the effect starts, because update() keeps running during it. Without this
            // a second press would start another effect and another switch.
            leftState = true;
            FlxTransitionableState::skipNextTransIn = true;
            FlxTransitionableState::skipNextTransOut = true;
            if (back) {
                // Nothing is saved, so the warning comes back on the next start.
                FlxG::sound.play(Paths::sound("cancelMenu"));
                // The text fades out for one second, and the title is created only when the fade
                // ends.
                FlxTween::tween(warnText, {{"alpha", 0}}, 1, {.onComplete = [](FlxTween&) {
                                    MusicBeatState::switchState(make<TitleState>());
                                }});
            } else {
                // For this run only: the preference itself is never saved.
                ClientPrefs::coineffects = false;
                ClientPrefs::saveSettings();
                FlxG::sound.play(Paths::sound("confirmMenu"));
                // One second of flicker followed by a half-second timer, so the title comes about
                // 1.5 seconds after the key.
                FlxFlicker::flicker(warnText, 1, 0.1, false, true, [](FlxFlicker&) {
                    make<FlxTimer>()->start(
                        0.5, [](FlxTimer&) { MusicBeatState::switchState(make<TitleState>()); });
                });
            }
        }
    }
    MusicBeatState::update(elapsed);
}

// Makes the flag reachable by its name through reflection, so renaming it means changing the
// string too.
REFLECT_STATICS(FlashingStateStatics, "FlashingState") {
    s.field("leftState", &FlashingState::leftState);
}

/*
 * Owns the static player slots and binds gamepads to them. init creates a missing slot, then gives
 * pad 0 to the first player and pad 1 to the second; reset empties both slots so that init can
 * build them anew.
 */
#include "controls/PlayerSettings.h"

#include "core/FlxG.h"
#include "input/FlxGamepadManager.h"
#include "util/Trace.h"

std::shared_ptr<PlayerSettings> PlayerSettings::player1;
std::shared_ptr<PlayerSettings> PlayerSettings::player2;
int PlayerSettings::numPlayers = 0;
int PlayerSettings::numAvatars = 0;
FlxTypedSignal<PlayerSettings*> PlayerSettings::onAvatarAdd;
FlxTypedSignal<PlayerSettings*> PlayerSettings::onAvatarRemove;

PlayerSettings::PlayerSettings(int id, KeyboardScheme scheme)
    : id(id), controls(make<Controls>("player" + std::to_string(id), scheme)) {}

void PlayerSettings::setKeyboardScheme(KeyboardScheme scheme) {
    controls->setKeyboardScheme(scheme);
}

void PlayerSettings::init() {
    // An existing player is kept, so numPlayers counts creations and not calls.
    if (!player1) {
        player1 = std::make_shared<PlayerSettings>(0, KeyboardScheme::Solo);
        ++numPlayers;
    }
    const int numGamepads = FlxG::gamepads.numActiveGamepads();
    auto attach = [](PlayerSettings& player, int padId) {
        if (FlxG::gamepads.getByID(padId))
            player.controls->addDefaultGamepad(padId);
        else
            trace("Unexpected null gamepad. id:" + std::to_string(padId) + " (skipped)");
    };
    if (numGamepads > 0) attach(*player1, 0);
    if (numGamepads > 1) {
        if (!player2) {
            // The second player gets no keyboard inputs: with two pads connected, the keys stay
            // with the first player alone.
            player2 = std::make_shared<PlayerSettings>(1, KeyboardScheme::None);
            ++numPlayers;
        }
        attach(*player2, 1);
    }
}

void PlayerSettings::reset() {
    player1.reset();
    player2.reset();
    numPlayers = 0;
}

/*
 * Ties the Game Jolt client to the game's save data, sounds and screens. connect has to run before
 * authDaUser, because the client refuses a sign-in until it holds an id and key. A successful
 * sign-in saves the name and the protected token, raises userLogin and opens a session, which a
 * timer then keeps pinging. userLogin is this layer's own flag beside the client's, and it decides
 * whether trophies are sent.
 */
#include "online/GameJoltAPI.h"

#include "app/Settings.h"
#include "content/Paths.h"
#include "online/FlxGameJolt.h"
#include "online/GJKeys.h"
#include "online/GameJoltLogin.h"

#include "core/FlxG.h"
#include "platform/ProtectedText.h"
#include "save/FlxSave.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTimer.h"
#include "util/Std.h"
#include "util/Trace.h"

using quillkit::api::FlxGameJolt;

bool GameJoltAPI::userLogin = false;

namespace {

ProtectedText tokenBox() {
    // Beside the save store, in the player's data folder.
    return ProtectedText(FlxSave::dataRoot() / "gamejolt-token.key");
}

} // namespace

std::optional<std::string> GameJoltAPI::protectToken(const std::string& token) {
    return tokenBox().protect(token);
}

std::optional<std::string> GameJoltAPI::unprotectToken(const std::string& stored) {
    return tokenBox().unprotect(stored);
}

void GameJoltAPI::connect() {
    trace("Grabbing API keys...");
    FlxGameJolt::init(GJKeys::id(), GJKeys::key());
}

void GameJoltAPI::authDaUser(std::optional<std::string> userName, std::optional<std::string> token,
                             bool loginArg) {
    if (userLogin) return;
    // Accepts a plain token as well as a protected one. One that cannot be read becomes none, so
    // authUser turns to the command-line pair instead.
    if (token && ProtectedText::isProtected(*token)) {
        token = unprotectToken(*token);
        if (!token) trace("The saved Game Jolt token could not be read; it counts as none");
    }
    const std::string name = userName.value_or("");
    const std::optional<std::string> plain = token;
    FlxGameJolt::authUser(userName, token, [name, plain, loginArg](bool success) {
        trace("user: " + (name.empty() ? std::string("n/a") : name));
        if (!success) {
            // With loginArg set, a new login screen is shown after failure and success alike.
            if (loginArg) FlxG::switchState(make<GameJoltLogin>());
            trace("User login failure!");
            return;
        }
        trace("User authenticated!");
        if (FlxG::save.data.isObject()) {
            // The name and token the client verified (the quick-play ones when none were given).
            FlxG::save.data.set("gjUser", FlxGameJolt::username());
            const std::string verifiedToken = plain.value_or(FlxGameJolt::usertoken());
            // Only the protected form is written to the save; the plain token never goes there.
            if (auto stored = protectToken(verifiedToken))
                FlxG::save.data.set("gjToken", *stored);
            else
                trace("The Game Jolt token could not be protected; it is not saved");
            FlxG::save.flush();
        }
        userLogin = true;
        startSession();
        if (auto confirm = Paths::sound("confirmMenu")) FlxG::sound.play(confirm);
        if (loginArg) FlxG::switchState(make<GameJoltLogin>());
    });
}

void GameJoltAPI::deAuthDaUser() {
    // Sent first, while the client still holds the name and token that the request carries.
    closeSession();
    userLogin = false;
    trace(FlxG::save.data.isObject() ? FlxG::save.data.get("gjUser").toString() : std::string());
    if (FlxG::save.data.isObject()) {
        FlxG::save.data.set("gjUser", "");
        FlxG::save.data.set("gjToken", "");
        FlxG::save.flush();
    }
    trace("Logged out!");
    GameJoltLogin::restart();
}

void GameJoltAPI::startSession() {
    FlxGameJolt::openSession([](const FlxGameJolt::Answer&) {
        trace("Session started!");
        // Started only when the open call is answered. It fires every 20 seconds, and a loop count
        // of 0 repeats without end.
        make<FlxTimer>()->start(
            20, [](FlxTimer&) { pingSession(); }, 0);
    });
}

void GameJoltAPI::pingSession() {
    FlxGameJolt::pingSession(true, [](const FlxGameJolt::Answer&) { trace("Ping!"); });
}

void GameJoltAPI::closeSession() {
    FlxGameJolt::closeSession([](const FlxGameJolt::Answer&) { trace("Closed out the session"); });
}

void GameJoltAPI::getTrophy(int trophyID) {
    // Which awards a run earns shows in the log even while signed out (the id is no secret).
    trace("Game Jolt trophy " + std::to_string(trophyID) + (userLogin ? " sent" : " not sent: signed out"));
    if (!userLogin) return;
    FlxGameJolt::addTrophy(trophyID, [trophyID](const FlxGameJolt::Answer&) {
        trace("Unlocked a trophy with an ID of " + std::to_string(trophyID));
    });
}

// An empty setting, or one that is not a number, sends and logs nothing.
void GameJoltAPI::getTrophyFromSetting(const char* settingName) {
    std::string value = Settings::get(settingName);
    if (value.empty()) return;
    if (auto id = Std::parseInt(value)) getTrophy(*id);
}

bool GameJoltAPI::getStatus() {
    return userLogin;
}

// With false this returns the plain token, or "No token" before a sign-in, so the result must stay
// out of the log.
std::string GameJoltAPI::getUserInfo(bool username) {
    return username ? FlxGameJolt::username() : FlxGameJolt::usertoken();
}

// Unlike deAuthDaUser, leaves the saved name and token in place and closes no session.
void GameJoltAPI::reset() {
    userLogin = false;
    FlxGameJolt::reset();
}

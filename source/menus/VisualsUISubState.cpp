#include "menus/VisualsUISubState.h"

#include "app/FPS.h"
#include "app/Main.h"
#include "content/ClientPrefs.h"
#include "content/Paths.h"

#include "core/FlxG.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/Std.h"

VisualsUISubState::VisualsUISubState() {
    title = "Visuals and UI";
    rpcTitle = "Visuals & UI Settings Menu";
    auto row = [this](const char* name, const char* description, const char* variable, const char* type,
                      const Dynamic& value, const std::vector<std::string>& options = {}) {
        return addOption(std::make_shared<Option>(name, description, variable, type, value, options));
    };
    row("Note Splashes", "If unchecked, hitting \"Sick!\" notes won't show particles.", "noteSplashes",
        "bool", true);
    row("Hide HUD", "If checked, hides most HUD elements.", "hideHud", "bool", false);
    row("Time Bar:", "What should the Time Bar display?", "timeBarType", "string", "Time Left",
        {"Time Left", "Time Elapsed", "Song Name", "Disabled"});
    row("Flashing Lights", "Uncheck this if you're sensitive to flashing lights!", "flashing", "bool", true);
    row("Coin Effects", "Uncheck this if you have a lower end PC to save on graphics!", "coineffects", "bool",
        true);
    row("Camera Zooms", "If unchecked, the camera won't zoom in on a beat hit.", "camZooms", "bool", true);
    row("Score Text Zoom on Hit", "If unchecked, disables the Score text zooming\neverytime you hit a note.",
        "scoreZoom", "bool", true);
    auto alpha = row("Health Bar Transparency", "How much transparent should the health bar and icons be.",
                     "healthBarAlpha", "percent", 1);
    alpha->scrollSpeed = 1.6;
    alpha->minValue = 0;
    alpha->maxValue = 1;
    alpha->changeValue = 0.1;
    alpha->decimals = 1;
    row("FPS Counter", "If unchecked, hides FPS Counter.", "showFPS", "bool", true)->onChange = [this] {
        onChangeFPSCounter();
    };
    row("Pause Screen Song:", "What song do you prefer for the Pause Screen?", "pauseMusic", "string",
        "Tea Time", {"None", "Breakfast", "Tea Time"})
        ->onChange = [this] { onChangePauseMusic(); };
    buildPage();
}

void VisualsUISubState::onChangeFPSCounter() {
    if (Main::fpsVar) Main::fpsVar->visible = ClientPrefs::showFPS;
}

void VisualsUISubState::onChangePauseMusic() {
    if (ClientPrefs::pauseMusic == "None") {
        if (FlxG::sound.music) FlxG::sound.music->setVolume(0);
    } else {
        const std::string track =
            StringTools::replace(StringTools::toLowerCase(ClientPrefs::pauseMusic), " ", "-");
        FlxG::sound.playMusic(Paths::music(track));
    }
    changedMusic = true;
}

void VisualsUISubState::destroy() {
    if (destroyed) return;
    if (changedMusic) FlxG::sound.playMusic(Paths::music("freakyMenu"));
    BaseOptionsMenu::destroy();
}

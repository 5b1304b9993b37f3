/*
 * Fills an options page with rows, each tying a label and help text to a setting name, a value
 * type and a default, and then builds the page. Two rows act at once when changed: one shows or
 * hides the frame counter, the other plays the chosen pause song. The second leaves changedMusic
 * set, which tells destroy to bring the menu music back.
 */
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
    addRow("Note Splashes", "If unchecked, hitting \"Sick!\" notes won't show particles.", "noteSplashes",
           "bool", true);
    addRow("Hide HUD", "If checked, hides most HUD elements.", "hideHud", "bool", false);
    addRow("Time Bar:", "What should the Time Bar display?", "timeBarType", "string", "Time Left",
           {"Time Left", "Time Elapsed", "Song Name", "Disabled"});
    addRow("Flashing Lights", "Uncheck this if you're sensitive to flashing lights!", "flashing", "bool",
           true);
    addRow("Coin Effects", "Uncheck this if you have a lower end PC to save on graphics!", "coineffects",
           "bool", true);
    addRow("Camera Zooms", "If unchecked, the camera won't zoom in on a beat hit.", "camZooms", "bool", true);
    addRow("Score Text Zoom on Hit",
           "If unchecked, disables the Score text zooming\neverytime you hit a note.", "scoreZoom", "bool",
           true);
    setSteps(*addRow("Health Bar Transparency", "How much transparent should the health bar and icons be.",
                     "healthBarAlpha", "percent", 1),
             1.6, 0, 1, 0.1, 1);
    // This handler and the pause song's capture this, so neither may run once the page is gone.
    addRow("FPS Counter", "If unchecked, hides FPS Counter.", "showFPS", "bool", true)->onChange = [this] {
        onChangeFPSCounter();
    };
    addRow("Pause Screen Song:", "What song do you prefer for the Pause Screen?", "pauseMusic", "string",
           "Tea Time", {"None", "Breakfast", "Tea Time"})
        ->onChange = [this] { onChangePauseMusic(); };
    buildPage();
}

void VisualsUISubState::onChangeFPSCounter() {
    if (Main::fpsVar) Main::fpsVar->visible = ClientPrefs::showFPS;
}

void VisualsUISubState::onChangePauseMusic() {
    if (ClientPrefs::pauseMusic == "None") {
        // The track is muted, not stopped.
        if (FlxG::sound.music) FlxG::sound.music->setVolume(0);
    } else {
        // The choice doubles as the track name: "Tea Time" becomes "tea time", then "tea-time".
        const std::string track =
            StringTools::replace(StringTools::toLowerCase(ClientPrefs::pauseMusic), " ", "-");
        FlxG::sound.playMusic(Paths::music(track));
    }
    // Set for "None" too, since that also silenced the menu music.
    changedMusic = true;
}

void VisualsUISubState::destroy() {
    // changedMusic stays set, so a second call without this check would restart the menu music.
    if (destroyed) return;
    if (changedMusic) FlxG::sound.playMusic(Paths::music("freakyMenu"));
    BaseOptionsMenu::destroy();
}

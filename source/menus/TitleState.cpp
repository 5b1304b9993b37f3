#include "menus/TitleState.h"

#include "content/ClientPrefs.h"
#include "online/DiscordClient.h"
#include "menus/FreeplayState.h"
#include "content/Highscore.h"
#include "content/Paths.h"
#include "controls/PlayerSettings.h"
#include "controls/Controls.h"
#include "content/WeekData.h"
#include "core/FlxAxes.h"
#include "core/FlxG.h"
#include "display/FlxText.h"
#include "platform/SystemInfo.h"
#include "save/FlxSave.h"
#include "sound/FlxSoundFrontEnd.h"

// ZERO; NUMPADMINUS, MINUS; NUMPADPLUS, PLUS.
std::vector<int> TitleState::muteKeys = {48};
std::vector<int> TitleState::volumeDownKeys = {109, 189};
std::vector<int> TitleState::volumeUpKeys = {107, 187};

void TitleState::create() {
    Paths::clearStoredMemory();
    Paths::clearUnusedMemory();
    WeekData::loadTheFirstEnabledMod();
    PlayerSettings::init();

    MusicBeatState::create();

    FlxG::save.bind("zardle", "dorrimew");
    ClientPrefs::loadPrefs();
    Highscore::load();

    FlxG::sound.muteKeys = muteKeys;
    FlxG::sound.volumeDownKeys = volumeDownKeys;
    FlxG::sound.volumeUpKeys = volumeUpKeys;

    if (!DiscordClient::isInitialized) DiscordClient::initialize();
    // Once per process, however often the title screen is entered.
    static bool exitHandlerAdded = false;
    if (!exitHandlerAdded) {
        exitHandlerAdded = true;
        SystemInfo::addExitHandler([](int) { DiscordClient::shutdown(); });
    }

    titleText = make<FlxText>(0, 0, 0, "Velmora: Tessaline", 32);
    titleText->screenCenter();
    add(titleText);
    promptText = make<FlxText>(0, 0, 0, "Press ENTER to play", 20);
    promptText->screenCenter();
    promptText->y += 60;
    add(promptText);
}

void TitleState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    if (!leaving && controls() && controls()->ACCEPT()) leaving = playFirstSong();
}

bool TitleState::playFirstSong() {
    WeekData::reloadWeekFiles(false);
    for (const auto& weekName : WeekData::weeksList) {
        auto found = WeekData::weeksLoaded.find(weekName);
        if (found == WeekData::weeksLoaded.end() || !found->second) continue;
        const Dynamic& songs = found->second->songs;
        if (!songs.isArray() || songs.size() == 0 || !songs[0].isArray()) continue;
        WeekData::setDirectoryFromWeek(found->second.get());
        if (!FreeplayState::playSong(songs[0][0].toString(), 1).empty()) continue;
        return true;
    }
    trace("No week lists a song with a chart to play.");
    return false;
}

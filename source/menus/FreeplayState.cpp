#include "menus/FreeplayState.h"

#include "app/MusicBeatState.h"
#include "content/CoolUtil.h"
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "play/PlayState.h"
#include "content/Song.h"
#include "menus/LoadingState.h"
#include "util/Reflection.h"

int FreeplayState::bfType = 0;

std::string FreeplayState::requestSong(const std::string& songName, int difficulty) {
    if (difficulty < 0 || difficulty >= int(CoolUtil::defaultDifficulties.size()))
        return "no difficulty " + std::to_string(difficulty);
    CoolUtil::difficulties = CoolUtil::defaultDifficulties;
    PlayState::isStoryMode = false;
    PlayState::storyDifficulty = difficulty;
    const std::string folder = Paths::formatToSongPath(songName);
    if (!NameChecker::check(folder, "song name")) return "refused song name \"" + songName + "\"";
    PlayState::SONG = Song::loadFromJson(folder + CoolUtil::getDifficultyFilePath(), folder);
    if (PlayState::SONG.isNull())
        return "no chart for \"" + songName + "\" at difficulty " +
               CoolUtil::defaultDifficulties[size_t(difficulty)];
    return "";
}

std::string FreeplayState::playSong(const std::string& songName, int difficulty) {
    std::string problem = requestSong(songName, difficulty);
    if (problem.empty()) MusicBeatState::switchState(LoadingState::getNextState(make<PlayState>(), true));
    return problem;
}

REFLECT_STATICS(FreeplayStateStatics, "FreeplayState") {
    s.field("bfType", &FreeplayState::bfType);
}

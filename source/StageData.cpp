/*
 * Finds a song's stage in a text table of "song|stage" rows. The table is rebuilt for each lookup.
 */
#include "StageData.h"

#include "CoolUtil.h"
#include "Paths.h"

std::optional<std::string> StageData::forceNextDirectory;

std::map<std::string, std::string> StageData::songStageTable() {
    std::map<std::string, std::string> table;
    for (const std::string& line : CoolUtil::coolTextFile("assets/data/stageSongs.txt")) {
        auto bar = line.find('|');
        // Both sides of the bar must have text: "abc|ship" is kept, "|ship" and "abc|" are
        // skipped.
        if (bar == std::string::npos || bar == 0 || bar + 1 >= line.size()) continue;
        // For a repeated song id the first row wins.
        table.emplace(line.substr(0, bar), line.substr(bar + 1));
    }
    return table;
}

std::string StageData::stockStageOf(const std::string& songName) {
    auto table = songStageTable();
    auto row = table.find(Paths::formatToSongPath(songName));
    return row == table.end() ? "stage" : row->second;
}

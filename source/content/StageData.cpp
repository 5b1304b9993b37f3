/*
 * Finds the stage a chart uses, reads its file and records the asset directory to load next.
 * loadDirectory drives this: it takes the chart's own stage, else the table row for its song, else
 * "stage". The result is left in the static forceNextDirectory, which every call overwrites.
 */
#include "content/StageData.h"

#include "content/ContentRecord.h"
#include "content/CoolUtil.h"
#include "content/NameChecker.h"
#include "content/Paths.h"

std::optional<std::string> StageData::forceNextDirectory;

std::map<std::string, std::string> StageData::songStageTable() {
    std::map<std::string, std::string> table;
    for (const std::string& line : CoolUtil::coolTextFile("assets/data/stageSongs.txt")) {
        auto bar = line.find('|');
        // Skips rows lacking a name on either side of the first bar: in "ab|" the bar is at 2 and
        // the size is 3, so the row is dropped.
        if (bar == std::string::npos || bar == 0 || bar + 1 >= line.size()) continue;
        // emplace keeps the first row when a song is listed twice.
        table.emplace(line.substr(0, bar), line.substr(bar + 1));
    }
    return table;
}

std::string StageData::stockStageOf(const std::string& songName) {
    auto table = songStageTable();
    // The lookup uses the formatted name, so table rows must be written in that form to match.
    auto row = table.find(Paths::formatToSongPath(songName));
    return row == table.end() ? "stage" : row->second;
}

Dynamic StageData::getStageFile(const std::string& stage) {
    if (!NameChecker::check(stage, "stage id")) return Dynamic();
    std::string path = "stages/" + stage + ".json";
    std::optional<std::string> text = Paths::readTextOnDisk(Paths::modFolders(path));
    if (!text) text = Paths::readTextOnDisk("assets/" + path);
    if (!text) return Dynamic();
    return ContentRecord::parse(*text, path, "stage");
}

Dynamic StageData::builtInStage() {
    auto pair = [](int x, int y) { return Dynamic::array({x, y}); };
    return Dynamic::object({{"directory", ""},
                            {"defaultZoom", 0.9},
                            {"isPixelStage", false},
                            {"boyfriend", pair(770, 100)},
                            {"girlfriend", pair(400, 130)},
                            {"opponent", pair(100, 100)},
                            {"hide_girlfriend", false},
                            {"camera_boyfriend", pair(0, 0)},
                            {"camera_opponent", pair(0, 0)},
                            {"camera_girlfriend", pair(0, 0)},
                            {"camera_speed", 1}});
}

void StageData::loadDirectory(const Dynamic& song) {
    std::string stage;
    if (!song["stage"].isNull())
        stage = song["stage"].toString();
    else if (!song["song"].isNull())
        stage = stockStageOf(song["song"].toString());
    else
        stage = "stage";

    Dynamic stageFile = getStageFile(stage);
    if (stageFile.isNull()) {
        // An empty string means no stage file was read, while an unset value means the file names
        // no directory; readers can tell the two apart.
        forceNextDirectory = "";
        return;
    }
    const Dynamic& directory = stageFile["directory"];
    if (directory.isNull())
        forceNextDirectory.reset();
    else
        forceNextDirectory = directory.toString();
}

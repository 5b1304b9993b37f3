// Week files, stage files and the mod list on arbitrary contents: the first byte picks which file
// the rest becomes. Loading must never crash, hang or throw; a broken file simply gives no record.
#include "content/StageData.h"
#include "content/WeekData.h"
#include "play/PlayState.h"

#include "FuzzContent.h"

#include <fstream>
#include <string>

namespace {
void write(const std::string& relative, const uint8_t* data, size_t size) {
    std::ofstream out(Paths::root + "/" + relative, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Paths::root =
        fuzz::contentRoot("fuzz-week", {"/assets/weeks", "/assets/stages", "/mods/M/weeks", "/mods/M/stages"},
                          {{"/assets/weeks/weekList.txt", "fuzzed\n"}});
    const uint8_t mode = data[0] % 3;
    ++data;
    --size;
    if (mode == 0) {
        write("assets/weeks/fuzzed.json", data, size);
        Dynamic week = WeekData::getWeekFile("assets/weeks/fuzzed.json");
        if (!week.isNull()) WeekData copy(week, "fuzzed");
        PlayState::isStoryMode = (size % 2) == 0;
        WeekData::reloadWeekFiles(PlayState::isStoryMode);
    } else if (mode == 1) {
        write("mods/M/stages/fuzzed.json", data, size);
        Paths::currentModDirectory = "M";
        StageData::getStageFile("fuzzed");
        StageData::loadDirectory(Dynamic::object({{"stage", "fuzzed"}}));
        Paths::currentModDirectory = "";
    } else {
        write("modsList.txt", data, size);
        WeekData::loadTheFirstEnabledMod();
        WeekData::reloadWeekFiles(false);
        Paths::currentModDirectory = "";
    }
    return 0;
}

#pragma once
// Stage files ("stages/<id>.json", mods first) and the asset library the next song's stage needs.

#include <map>
#include <optional>
#include <string>

class StageData {
public:
    // Library the next song's stage asks for; null when none is pending. Consumed by
    // LoadingState.getNextState.
    static std::optional<std::string> forceNextDirectory;

    // The stock stage of a song id (formatted as a song path) from the stock song-to-stage table,
    // "stage" when the table has no row for it.
    static std::string stockStageOf(const std::string& songName);
    // The stock table, read from the stock assets (assets/data/stageSongs.txt: "song-id|stage" per
    // line); empty when the file is missing.
    static std::map<std::string, std::string> songStageTable();
};

#pragma once
// Stage files ("stages/<id>.json", mods first) and the asset library the next song's stage needs.

#include "util/Dynamic.h"

#include <map>
#include <optional>
#include <string>

class StageData {
public:
    // Library the next song's stage asks for; null when none is pending. Consumed by
    // LoadingState.getNextState.
    static std::optional<std::string> forceNextDirectory;

    // The stage file's record (no defaults filled in), or null when the stage has no file. An empty,
    // invalid or non-object file, or a stage id the name checker refuses, also gives null (traced).
    static Dynamic getStageFile(const std::string& stage);
    // The play screen's built-in stage record, for a stage without a file.
    static Dynamic builtInStage();
    // Sets forceNextDirectory for a chart about to be played: the stage file's "directory" (null
    // when the key is absent), or the empty text when the stage has no file.
    static void loadDirectory(const Dynamic& song);

    // The stock stage of a song (formatted as a song path) from the stock song-to-stage table,
    // "stage" when the table has no row for it.
    static std::string stockStageOf(const std::string& songName);
    // The stock table, supplied with the stock assets (assets/data/stageSongs.txt, one
    // "song-id|stage" per line); empty when the file is missing.
    static std::map<std::string, std::string> songStageTable();
};

// The chart in and out of the editor: the save dialogs, the autosave and the reload by difficulty.
#include "content/CoolUtil.h"
#include "content/Song.h"
#include "editors/ChartingState.h"
#include "editors/FileNotice.h"
#include "play/PlayState.h"

#include "core/FlxG.h"
#include "platform/FileReference.h"
#include "save/FlxSave.h"
#include "util/Json.h"
#include "util/Std.h"

#include <algorithm>

namespace {

// The events file: a chart record with the chart's settings and its events, and no notes.
Dynamic eventsRecord(const Dynamic& song) {
    return Dynamic::object({{"song", song.get("song")},
                            {"needsVoices", song.get("needsVoices")},
                            {"arrowSkin", song.get("arrowSkin")},
                            {"bpm", song.get("bpm")},
                            {"gfVersion", song.get("gfVersion")},
                            {"validScore", false},
                            {"splashSkin", song.get("splashSkin")},
                            {"notes", Dynamic::array()},
                            {"events", song.get("events")},
                            {"player3", nullptr},
                            {"player2", song.get("player2")},
                            {"player1", song.get("player1")},
                            {"stage", song.get("stage")},
                            {"speed", song.get("speed")}});
}

void sortEvents(Dynamic& song) {
    auto events = song.get("events").arrayPtr();
    if (!events) return;
    std::stable_sort(events->begin(), events->end(),
                     [](const Dynamic& a, const Dynamic& b) { return ChartingState::sortByTime(a, b) < 0; });
}

} // namespace

int ChartingState::sortByTime(const Dynamic& a, const Dynamic& b) {
    const double ta = a[0].isNumber() ? a[0].toFloat() : 0, tb = b[0].isNumber() ? b[0].toFloat() : 0;
    if (ta < tb) return -1;
    if (tb < ta) return 1;
    return 0;
}

std::string ChartingState::chartText() {
    sortEvents(_song);
    return StringTools::trim(Json::stringify(Dynamic::object({{"song", _song}}), true));
}

std::string ChartingState::eventsText() {
    sortEvents(_song);
    return StringTools::trim(Json::stringify(Dynamic::object({{"song", eventsRecord(_song)}}), true));
}

void ChartingState::saveLevel() {
    const std::string data = chartText();
    if (data.empty()) return;
    offerSave(data, StringTools::replace(StringTools::toLowerCase(_song.get("song").toString()), " ", "-") +
                        ".json");
}

void ChartingState::saveEvents() {
    const std::string data = eventsText();
    if (data.empty()) return;
    offerSave(data, "events.json");
}

void ChartingState::offerSave(const std::string& data, const std::string& name) {
    _file = std::make_unique<FileReference>();
    _file->addEventListener(FileReference::COMPLETE, [this](FileReference&) { onSaveComplete(); });
    _file->addEventListener(FileReference::CANCEL, [this](FileReference&) { onSaveCancel(); });
    _file->addEventListener(FileReference::IO_ERROR, [this](FileReference&) { onSaveError(); });
    _file->save(data, name);
}

void ChartingState::onSaveComplete() {
    finishSave();
}

void ChartingState::onSaveCancel() {
    finishSave();
}

void ChartingState::onSaveError() {
    // A failed write must not pass for a saved chart: the chart stays as it is, and the notice says so.
    const std::string why = _file ? _file->errorText : std::string();
    FileNotice::show("Could not save the file" + (why.empty() ? std::string() : ": " + why));
    finishSave();
}

void ChartingState::finishSave() {
    if (!_file) return;
    _file->removeEventListener(FileReference::COMPLETE);
    _file->removeEventListener(FileReference::CANCEL);
    _file->removeEventListener(FileReference::IO_ERROR);
    // The listener runs inside the reference's own dispatch: it is dropped by the next frame.
    saveFinished = true;
}

void ChartingState::autosaveSong() {
    if (!FlxG::save.data.isObject()) return;
    FlxG::save.data.set("autosave", Json::stringify(Dynamic::object({{"song", _song}})));
    FlxG::save.flush();
}

void ChartingState::loadJson(const std::string& song) {
    const std::string lower = StringTools::toLowerCase(song);
    const int index = PlayState::storyDifficulty;
    const bool known = index >= 0 && index < int(CoolUtil::difficulties.size());
    const std::string difficulty = known ? CoolUtil::difficulties[size_t(index)] : "null";
    const std::string chart = known && difficulty == "Normal" ? lower : lower + "-" + difficulty;
    const Dynamic loaded = Song::loadFromJson(chart, lower);
    // No record (no file, a refused name, a broken file): the chart being edited stays.
    if (loaded.isNull()) {
        FileNotice::show("Could not load the chart \"" + chart + "\"");
        return;
    }
    PlayState::SONG = loaded;
    MusicBeatState::resetState();
}

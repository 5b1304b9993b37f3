/*
 * Loads a chart, mods first, and brings it to the current record shape. loadFromJson checks the
 * names, reads and trims the text, and has parseJSONshit pick out and check the inner record. It
 * then passes the record to StageData and last to onLoadJson, which converts old keys in place. A
 * failure at any earlier step returns null before StageData's shared state is touched.
 */
#include "content/Song.h"

#include "content/NameChecker.h"
#include "content/Paths.h"
#include "content/StageData.h"

#include "util/Json.h"
#include "util/Trace.h"

Song::Song(std::string song, Dynamic notes, double bpm)
    : song(std::move(song)), notes(std::move(notes)), bpm(bpm) {}

Dynamic Song::toRecord() const {
    return Dynamic::object({{"song", song},
                            {"notes", notes},
                            {"events", events},
                            {"bpm", bpm},
                            {"needsVoices", needsVoices},
                            {"speed", speed},
                            {"player1", player1},
                            {"player2", player2},
                            {"gfVersion", gfVersion},
                            {"player3", player3},
                            {"stage", stage},
                            {"arrowSkin", arrowSkin},
                            {"splashSkin", splashSkin}});
}

Dynamic Song::loadFromJson(const std::string& jsonInput, const std::string& folder) {
    std::string formattedFolder = Paths::formatToSongPath(folder);
    std::string formattedSong = Paths::formatToSongPath(jsonInput);
    // The checks run on the formatted names because those are what goes into the path.
    if (!NameChecker::check(formattedFolder, "song name") ||
        !NameChecker::check(formattedSong, "chart name")) {
        return Dynamic();
    }
    std::string path = "data/" + formattedFolder + "/" + formattedSong + ".json";

    std::optional<std::string> text = Paths::readTextOnDisk(Paths::modFolders(path));
    if (!text) text = Paths::readTextOnDisk(Paths::assetFilePath(Paths::getPath(path, "TEXT")));
    if (!text) {
        trace("Chart " + path + " not found");
        return Dynamic();
    }
    // Text after the last "}" (stray characters, garbage after the object) is ignored; a text
    // without any "}" holds no chart.
    size_t close = text->rfind('}');
    if (close == std::string::npos) {
        trace("Chart " + path + " holds no JSON object");
        return Dynamic();
    }
    // Keeps everything up to and including the last brace: for {"song":{}}xyz, close is 10 and 11
    // characters remain.
    text->resize(close + 1);

    Dynamic songJson = parseJSONshit(*text, path);
    if (songJson.isNull()) return songJson;
    // A separate events file must not replace the directory that the song's own chart selected.
    if (jsonInput != "events") StageData::loadDirectory(songJson);
    onLoadJson(songJson);
    return songJson;
}

Dynamic Song::parseJSONshit(const std::string& rawJson, const std::string& source) {
    Json::ParseResult parsed = Json::parse(rawJson);
    if (!parsed.ok()) {
        trace(source + ": " + parsed.error);
        return Dynamic();
    }
    const Dynamic* song = parsed.value.isObject() ? parsed.value.find("song") : nullptr;
    if (!song || !song->isObject()) {
        trace(source + ": no \"song\" record");
        return Dynamic();
    }
    // The converter and the play screen walk the sections; a chart without them is unusable.
    const Dynamic* notes = song->find("notes");
    if (!notes || !notes->isArray()) {
        trace(source + ": the \"song\" record has no \"notes\" list");
        return Dynamic();
    }
    Dynamic record = *song;
    record.set("validScore", true);
    return record;
}

void Song::onLoadJson(Dynamic& songJson) {
    // Older charts name this character in player3. Its value moves over only when gfVersion is
    // null, so a newer chart keeps both keys.
    if (songJson.get("gfVersion").isNull()) {
        songJson.set("gfVersion", songJson.get("player3"));
        songJson.set("player3", nullptr);
    }
    // Even an empty list counts as present, so a converted chart is not converted again.
    if (!songJson.get("events").isNull()) return;

    // An old chart: its event notes (negative lane codes) move to the events list.
    Dynamic events = Dynamic::array();
    // The list is stored before it is filled, which relies on Dynamic arrays being shared: later
    // pushes, and the erasures below, must show up in songJson.
    songJson.set("events", events);
    const Dynamic sections = songJson.get("notes");
    const int sectionCount = static_cast<int>(sections.isArray() ? sections.size() : 0);
    for (int sec = 0; sec < sectionCount; ++sec) {
        const Dynamic* notes = sections[sec].isObject() ? sections[sec].find("sectionNotes") : nullptr;
        auto list = notes ? notes->arrayPtr() : nullptr;
        if (!list) continue;
        size_t i = 0;
        while (i < list->size()) {
            const Dynamic& note = (*list)[i];
            const Dynamic& lane = note[1];
            if (note.isArray() && lane.isNumber() && lane.asFloat() < 0) {
                // The note [1200, -1, "Hey", "a", "b"] becomes the event [1200, [["Hey", "a",
                // "b"]]]. This must come before the erase, since note refers into the list.
                events.push(
                    Dynamic::array({note[0], Dynamic::array({Dynamic::array({note[2], note[3], note[4]})})}));
                // i stays put because the next note slides into this slot; advancing would skip
                // it.
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
}

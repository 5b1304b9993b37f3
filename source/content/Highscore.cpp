/*
 * Keeps best results in three in-memory maps and mirrors each to the main save store. Saves,
 * resets and first reads go through the set functions, which change one entry and then write the
 * whole map. load therefore has to run before any of them, or a nearly empty map would replace the
 * saved one. Keys contain the difficulty's name, not its index, so they depend on what
 * CoolUtil::difficulties holds at the time of the call.
 */
#include "content/Highscore.h"

#include "content/CoolUtil.h"
#include "content/Paths.h"

#include "core/FlxG.h"
#include "save/FlxSave.h"

#include <cmath>

std::map<std::string, int> Highscore::songScores;
std::map<std::string, double> Highscore::songRating;
std::map<std::string, int> Highscore::weekScores;

namespace {
// Writes one whole map into the main save store under its key and flushes it.
template <typename Map>
void store(const char* key, const Map& map) {
    Dynamic object = Dynamic::object();
    for (const auto& [name, value] : map) object.set(name, value);
    FlxG::save.data.set(key, object);
    FlxG::save.flush();
}

template <typename Map, typename Read>
void restore(const char* key, Map& map, Read read) {
    const Dynamic* saved = FlxG::save.data.find(key);
    // A missing or null key leaves the map untouched, while a value that is not an object empties
    // it, because the clear comes before that test.
    if (!saved || saved->isNull()) return;
    map.clear();
    if (!saved->isObject()) return;
    for (const auto& [name, value] : *saved->objectPtr()) map[name] = read(value);
}
} // namespace

std::string Highscore::formatSong(const std::string& song, int diff) {
    // With "Hard" at index 2 and the stock default, "Tea Time" and 2 give "tea-time-hard"; the
    // default difficulty gives just "tea-time".
    return Paths::formatToSongPath(song) + CoolUtil::getDifficultyFilePath(diff);
}

void Highscore::saveScore(const std::string& song, int score, int diff, double rating) {
    std::string key = formatSong(song, diff);
    auto stored = songScores.find(key);
    // An equal score stops here too, so the stored rating stays that of the run that first reached
    // the best score.
    if (stored != songScores.end() && stored->second >= score) return;
    setScore(key, score);
    // The default rating of -1 means none was given and keeps the stored one.
    if (rating >= 0) setRating(key, rating);
}

void Highscore::saveWeekScore(const std::string& week, int score, int diff) {
    std::string key = formatSong(week, diff);
    auto stored = weekScores.find(key);
    if (stored != weekScores.end() && stored->second >= score) return;
    setWeekScore(key, score);
}

int Highscore::getScore(const std::string& song, int diff) {
    std::string key = formatSong(song, diff);
    if (!songScores.count(key)) setScore(key, 0);
    return songScores[key];
}

double Highscore::getRating(const std::string& song, int diff) {
    std::string key = formatSong(song, diff);
    if (!songRating.count(key)) setRating(key, 0);
    return songRating[key];
}

int Highscore::getWeekScore(const std::string& week, int diff) {
    std::string key = formatSong(week, diff);
    if (!weekScores.count(key)) setWeekScore(key, 0);
    return weekScores[key];
}

void Highscore::resetSong(const std::string& song, int diff) {
    std::string key = formatSong(song, diff);
    setScore(key, 0);
    setRating(key, 0);
}

void Highscore::resetWeek(const std::string& week, int diff) {
    setWeekScore(formatSong(week, diff), 0);
}

double Highscore::floorDecimal(double value, int decimals) {
    if (decimals < 1) return std::floor(value);
    double m = std::pow(10.0, decimals);
    // Cuts downwards instead of rounding to nearest: 98.768 with 2 decimals becomes 9876.8, then
    // 9876, then 98.76.
    return std::floor(value * m) / m;
}

void Highscore::setScore(const std::string& key, int score) {
    songScores[key] = score;
    store("songScores", songScores);
}

void Highscore::setWeekScore(const std::string& key, int score) {
    weekScores[key] = score;
    store("weekScores", weekScores);
}

void Highscore::setRating(const std::string& key, double rating) {
    songRating[key] = rating;
    store("songRating", songRating);
}

void Highscore::load() {
    restore("songScores", songScores, [](const Dynamic& v) { return v.toInt(); });
    restore("weekScores", weekScores, [](const Dynamic& v) { return v.toInt(); });
    restore("songRating", songRating, [](const Dynamic& v) { return v.toFloat(); });
}

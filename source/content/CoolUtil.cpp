/*
 * Turns difficulty indexes into names and chart suffixes by way of the shared `difficulties` list,
 * splits text into trimmed lines, and finds a sprite's main colour. An index outside that list is
 * read as the name "null" rather than treated as an error. The precache functions rely on what the
 * Paths lookups store and drop the sound they return. `defaultDifficulty` and `difficulties` are
 * also exposed to reflection under the name "CoolUtil".
 */
#include "content/CoolUtil.h"

#include "content/Paths.h"
#include "play/PlayState.h"

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "graphics/BitmapData.h"
#include "platform/OpenUrl.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "util/Reflection.h"
#include "util/Trace.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

std::vector<std::string> CoolUtil::defaultDifficulties = {"Easy", "Normal", "Hard"};
std::string CoolUtil::defaultDifficulty = "Normal";
std::vector<std::string> CoolUtil::difficulties;

namespace {
bool isSpace(char c) {
    // The range from '\t' to '\r' is codes 9 to 13, so the carriage return of a Windows line
    // ending is trimmed as well.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string trim(const std::string& text) {
    size_t start = 0, end = text.size();
    while (start < end && isSpace(text[start])) ++start;
    while (end > start && isSpace(text[end - 1])) --end;
    return text.substr(start, end - start);
}
} // namespace

std::string CoolUtil::getDifficultyFilePath(std::optional<int> index) {
    int i = index.value_or(PlayState::storyDifficulty);
    std::string name = (i >= 0 && i < static_cast<int>(difficulties.size())) ? difficulties[i] : "null";
    // The comparison is exact. With the stock default, "Normal" gives "" while "Hard" gives
    // "-Hard", which formatToSongPath lowers to "-hard".
    std::string suffix = (name == defaultDifficulty) ? "" : "-" + name;
    return Paths::formatToSongPath(suffix);
}

std::string CoolUtil::difficultyString() {
    int i = PlayState::storyDifficulty;
    std::string name = (i >= 0 && i < static_cast<int>(difficulties.size())) ? difficulties[i] : "null";
    // The unsigned char parameter keeps bytes above 127 from reaching toupper as negative values,
    // for which its behaviour is undefined.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    return name;
}

int CoolUtil::difficultyToOpen(const std::string& lastName) {
    auto placeIn = [](const std::vector<std::string>& list, const std::string& name) {
        auto found = std::find(list.begin(), list.end(), name);
        return found == list.end() ? -1 : int(found - list.begin());
    };
    if (const int last = placeIn(difficulties, lastName); last >= 0) return last;
    if (placeIn(difficulties, defaultDifficulty) < 0) return 0;
    return std::max(0, placeIn(defaultDifficulties, defaultDifficulty));
}

std::vector<std::string> CoolUtil::coolTextFile(const std::string& path) {
    auto text = Paths::readTextOnDisk(path);
    if (!text) return {};
    return listFromString(*text);
}

std::vector<std::string> CoolUtil::listFromString(const std::string& text) {
    std::vector<std::string> lines;
    // Trimming the whole text first drops a final newline, which would otherwise add an empty last
    // line. Blank lines in the middle stay: "a\n\nb\n" gives "a", "", "b". An empty text gives one
    // empty string, not an empty list.
    std::string body = trim(text);
    size_t start = 0;
    while (true) {
        size_t end = body.find('\n', start);
        lines.push_back(trim(body.substr(start, end == std::string::npos ? std::string::npos : end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

double CoolUtil::boundTo(double value, double min, double max) {
    // The lower limit is applied last, so it wins when the limits are crossed: value 5 with min 10
    // and max 3 gives 10.
    return std::max(min, std::min(max, value));
}

std::vector<int> CoolUtil::numberArray(int max, int min) {
    std::vector<int> list;
    // `max` itself is left out: numberArray(3) gives 0, 1, 2, and a `max` not above `min` gives an
    // empty list.
    for (int i = min; i < max; ++i) list.push_back(i);
    return list;
}

uint32_t CoolUtil::dominantColor(const Ref<FlxSprite>& sprite) {
    // Counts in first-seen order, so "the colour met last" is well defined.
    std::vector<std::pair<uint32_t, int>> counts;
    std::unordered_map<uint32_t, size_t> slot;
    auto pixels = sprite ? sprite->getPixels() : nullptr;
    if (pixels) {
        for (int col = 0; col < sprite->frameWidth; ++col) {
            for (int row = 0; row < sprite->frameHeight; ++row) {
                uint32_t color = pixels->getPixel32(col, row);
                if (color == 0) continue;
                // emplace leaves a known colour's entry alone and returns it; a new colour gets
                // the next free index in `counts`, which the following line then fills.
                auto [it, added] = slot.emplace(color, counts.size());
                if (added) counts.emplace_back(color, 0);
                ++counts[it->second].second;
            }
        }
    }
    constexpr uint32_t BLACK = 0xFF000000u;
    // Black ends up in `counts` with 0 either way, so the loop below has at least one entry even
    // when the sprite is null or fully blank.
    if (auto it = slot.find(BLACK); it != slot.end())
        counts[it->second].second = 0;
    else
        counts.emplace_back(BLACK, 0);
    int maxCount = 0;
    uint32_t maxKey = 0;
    for (const auto& [color, count] : counts) {
        // The >= lets a later colour win a tie: red 5, blue 5, black 0 gives blue. It also lets
        // black's 0 pass against the starting 0 when nothing else was counted.
        if (count >= maxCount) {
            maxCount = count;
            maxKey = color;
        }
    }
    return maxKey;
}

void CoolUtil::precacheSound(const std::string& sound, const std::optional<std::string>& library) {
    Paths::sound(sound, library);
}

void CoolUtil::precacheMusic(const std::string& sound, const std::optional<std::string>& library) {
    Paths::music(sound, library);
}

void CoolUtil::precacheSoundFile(const std::string& file) {
    std::string path = Paths::assetFilePath(file);
    // The cache key is the path without its library prefix, the same form returnSound uses, so a
    // sound loaded by either is found here.
    if (!Paths::assetExists(file) || FlxG::sound.cache.has(path)) return;
    if (auto sound = Sound::fromFile(Paths::diskPath(path))) FlxG::sound.cache.set(path, sound);
}

void CoolUtil::browserLoad(const std::string& site) {
    // The engine adds a web scheme to an address without one and opens only http and https links.
    OpenUrl::open(OpenUrl::withWebScheme(site));
}

REFLECT_STATICS(CoolUtilStatics, "CoolUtil") {
    s.field("defaultDifficulty", &CoolUtil::defaultDifficulty);
    s.property(
        "difficulties",
        [] {
            // Builds a new array on each read, so a change made to that array reaches
            // `difficulties` only when it is assigned back.
            Dynamic list = Dynamic::array();
            for (const auto& name : CoolUtil::difficulties) list.push(name);
            return list;
        },
        [](const Dynamic& v) {
            // The list is cleared before the type is looked at, so assigning something other than
            // an array leaves it empty.
            CoolUtil::difficulties.clear();
            for (size_t i = 0; v.isArray() && i < v.size(); ++i)
                CoolUtil::difficulties.push_back(v[static_cast<int>(i)].toString());
        });
}

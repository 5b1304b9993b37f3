/*
 * Keeps sounds in a sorted map under exact keys, with load() filling an entry through
 * Sound::fromFile on a miss.
 */
#include "sound/SoundCache.h"

#include "sound/Sound.h"

Ref<Sound> SoundCache::get(const std::string& key) const {
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : it->second;
}

bool SoundCache::has(const std::string& key) const {
    return entries.count(key) != 0;
}

void SoundCache::set(const std::string& key, Ref<Sound> sound) {
    // Null is never stored, so a null from get() means the key is absent.
    if (sound)
        entries[key] = std::move(sound);
    else
        entries.erase(key);
}

Ref<Sound> SoundCache::load(const std::string& path, int sampleRate) {
    // A hit ignores sampleRate and returns the sound at the rate it already has.
    if (auto s = get(path)) return s;
    auto s = Sound::fromFile(path, sampleRate);
    if (s) entries[path] = s;
    return s;
}

bool SoundCache::remove(const std::string& key) {
    return entries.erase(key) != 0;
}

int SoundCache::removeByPrefix(const std::string& prefix) {
    int n = 0;
    // Sorting puts keys sharing a prefix side by side, so the first mismatch ends the loop.
    for (auto it = entries.lower_bound(prefix); it != entries.end() && it->first.starts_with(prefix);) {
        it = entries.erase(it);
        ++n;
    }
    return n;
}

std::vector<std::string> SoundCache::keys() const {
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (auto& [k, v] : entries) out.push_back(k);
    return out;
}

#pragma once
// Decoded sounds by key (normally the file path). The game tracks what each screen loaded and
// frees the rest through remove().

#include "core/Ref.h"

#include <map>
#include <string>
#include <vector>

class Sound;

class SoundCache {
public:
    Ref<Sound> get(const std::string& key) const;
    bool has(const std::string& key) const;
    void set(const std::string& key, Ref<Sound> sound);
    // Decodes the file at `path` under its own key unless cached; null (and nothing cached) when the
    // file is missing or broken.
    Ref<Sound> load(const std::string& path, int sampleRate);
    // True when the key was there.
    bool remove(const std::string& key);
    // Removes every key that begins with prefix; returns how many went.
    int removeByPrefix(const std::string& prefix);
    std::vector<std::string> keys() const;
    int size() const { return static_cast<int>(entries.size()); }
    void clear() { entries.clear(); }

private:
    std::map<std::string, Ref<Sound>> entries;
};

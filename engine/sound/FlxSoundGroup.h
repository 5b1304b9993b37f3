#pragma once
// Sounds that share a volume (the game's music and sound groups). The group does not own them.

#include <vector>

class FlxSound;

class FlxSoundGroup {
public:
    explicit FlxSoundGroup(double volume = 1);
    ~FlxSoundGroup();
    FlxSoundGroup(const FlxSoundGroup&) = delete;
    FlxSoundGroup& operator=(const FlxSoundGroup&) = delete;

    std::vector<FlxSound*> sounds;

    // Moves the sound here from any group it was in. False when already a member.
    bool add(FlxSound* sound);
    bool remove(FlxSound* sound);
    void pause();
    void resume();

    double volume() const { return volumeValue; }
    // Clamped to 0..1; the members' gains follow at once.
    void setVolume(double v);

private:
    double volumeValue = 1;
};

#pragma once
// FlxG::sound: the audio device and mixer, the music, the list of sounds, the global volume and its
// hot-keys, the sound cache and the volume tray.

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "core/Ref.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundGroup.h"
#include "sound/SoundCache.h"

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AudioDevice;
class FlxSoundTray;
class Sound;
class SoundMixer;

class FlxSoundFrontEnd : public FlxUpdatable {
public:
    FlxSoundFrontEnd();
    ~FlxSoundFrontEnd() override;

    // Opens the audio device. headless (or SDL_AUDIODRIVER=dummy, or no usable device) gives the
    // null device, whose playhead follows the time source (the engine clock). Safe to call again:
    // the old device is closed first.
    void init(bool headless = false);
    // Uses the given device (tests). The mixer takes the device's rate while no sound exists; later a
    // device of another rate is refused (traced) and the null device runs instead.
    void init(std::unique_ptr<AudioDevice> device);
    // Closes the device; sounds keep their state but stop sounding.
    void shutdown();
    // Seconds, for the null device. Default (or null): the engine clock, real or manual.
    void setTimeSource(std::function<double()> now);
    bool isHeadless() const;

    // The one music sound (null until playMusic). Persistent.
    Ref<FlxSound> music;
    // Sounds updated each step; play() recycles its dead members.
    FlxTypedGroup<FlxSound> list;
    // The default group of sounds and of music.
    FlxSoundGroup defaultSoundGroup;
    FlxSoundGroup defaultMusicGroup;
    // Decoded sounds by path.
    SoundCache cache;

    // Key codes acting on just-released (settable; the editors empty them while typing).
    std::vector<int> muteKeys = DEFAULT_MUTE_KEYS;
    std::vector<int> volumeDownKeys = DEFAULT_VOLUME_DOWN_KEYS;
    std::vector<int> volumeUpKeys = DEFAULT_VOLUME_UP_KEYS;
    // ZERO, NUMPADZERO; MINUS, NUMPADMINUS; PLUS, NUMPADPLUS.
    static inline const std::vector<int> DEFAULT_MUTE_KEYS{48, 96};
    static inline const std::vector<int> DEFAULT_VOLUME_DOWN_KEYS{189, 109};
    static inline const std::vector<int> DEFAULT_VOLUME_UP_KEYS{187, 107};
    bool soundTrayEnabled = true;

    double volume() const { return volumeValue; }
    // Clamped to 0..1; updates every sound's gain.
    void setVolume(double v);
    bool muted() const { return mutedValue; }
    void setMuted(bool m);
    void toggleMuted();
    // Unmutes, adds amount (clamped 0..1) and shows the tray.
    void changeVolume(double amount);
    // Shows the tray (with a beep) if enabled.
    void showSoundTray(bool up = false);

    // Plays a sound of the list (recycling a dead member). autoDestroy makes it recyclable when done.
    Ref<FlxSound> play(const std::string& path, double volume = 1, bool looped = false,
                       FlxSoundGroup* group = nullptr, bool autoDestroy = true,
                       std::function<void()> onComplete = {});
    Ref<FlxSound> play(Ref<Sound> sound, double volume = 1, bool looped = false,
                       FlxSoundGroup* group = nullptr, bool autoDestroy = true,
                       std::function<void()> onComplete = {});
    // Stops and reloads the music object and plays it.
    void playMusic(const std::string& path, double volume = 1, bool looped = true,
                   FlxSoundGroup* group = nullptr);
    void playMusic(Ref<Sound> sound, double volume = 1, bool looped = true, FlxSoundGroup* group = nullptr);
    // A sound of the list, loaded but not playing unless autoPlay.
    Ref<FlxSound> load(const std::string& path, double volume = 1, bool looped = false,
                       FlxSoundGroup* group = nullptr, bool autoDestroy = false, bool autoPlay = false,
                       std::function<void()> onComplete = {});
    Ref<FlxSound> load(Ref<Sound> sound, double volume = 1, bool looped = false,
                       FlxSoundGroup* group = nullptr, bool autoDestroy = false, bool autoPlay = false,
                       std::function<void()> onComplete = {});
    // Decodes (or takes from the cache) the sound of a path; null when missing or broken.
    Ref<Sound> loadSound(const std::string& path);
    // Decodes on a worker thread; at a later update() the result is cached under the path and
    // handed to onDone on the main thread (null when missing or broken).
    void loadSoundAsync(const std::string& path, std::function<void(Ref<Sound>)> onDone);
    // Asynchronous loads not yet delivered.
    int pendingLoads() const { return int(pending.size()); }

    void pause();
    void resume();

    // Each step: completions, fades, music and list updates, volume hot-keys, the tray.
    void update(double elapsed) override;
    // Destroys the sounds that do not persist and drops every fade.
    void onStateSwitch() override;
    // Pauses all sounds, remembering the ones already paused; gaining focus resumes only the others.
    void onFocusLost();
    void onFocusGained();
    // Destroys every sound (game reset); forceDestroy also takes the persistent ones and the music.
    void destroy(bool forceDestroy = false);

    // The tray (null until the first show).
    FlxSoundTray* soundTray() const { return tray.get(); }
    // Called for the hot-keys: true when any of the codes was just released. Default: FlxG::keys.
    std::function<bool(const std::vector<int>&)> keysJustReleased;

    // False once the front end is torn down at exit (sounds outliving it skip their clean-up).
    static bool alive();

    // Internals used by FlxSound, tests and benchmarks.
    SoundMixer& mixer() { return *mixerPtr; }
    AudioDevice* device() { return devicePtr.get(); }
    // Brings the null device up to the time source (renders what is due); no-op for a real device.
    void pumpDevice();
    // Mix rate in Hz (44100 until a device is opened).
    int sampleRate() const;
    // Every sound made, weakly: gains, focus, completions and resets reach them all.
    void registerSound(FlxSound* sound);
    void unregisterSound(FlxSound* sound);
    // Delivers completions that the mixer reported (on the main thread).
    void dispatchVoiceEvents();

private:
    void applyVolumeToAll();
    Ref<FlxSound> recycleListMember();
    void handleHotKeys();
    void deliverLoads();

    struct PendingLoad {
        std::string path;
        std::future<Ref<Sound>> result;
        std::function<void(Ref<Sound>)> onDone;
    };
    std::vector<PendingLoad> pending;

    std::unique_ptr<SoundMixer> mixerPtr;
    std::unique_ptr<AudioDevice> devicePtr;
    Ref<FlxSoundTray> tray;
    std::function<double()> timeSource;
    std::vector<FlxSound*> allSounds;
    double volumeValue = 1;
    bool mutedValue = false;
};

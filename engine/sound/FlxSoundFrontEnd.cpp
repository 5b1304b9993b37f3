/*
 * Joins one SoundMixer to one output device at a time and steers the game's sounds through it. The
 * device's render callback and the mixer's clock hold bare pointers to each other's side, so
 * changing the device goes through shutdown() first. Sounds are reached two ways: music and list
 * own what the play and load calls make, while allSounds holds bare pointers to registered sounds,
 * for gains, focus and fades. Each update() sends settings to the mixer, lets a silent device
 * render, hands out ended voices and finished loads, and only then advances the music, the list,
 * the hot-keys and the tray.
 */
#include "sound/FlxSoundFrontEnd.h"

#include "graphics/WindowOverlay.h"
#include "input/FlxKeyboard.h"
#include "platform/AudioNullDevice.h"
#include "platform/AudioSdlDevice.h"
#include "platform/Clock.h"
#include "save/FlxSave.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundTray.h"
#include "sound/Sound.h"
#include "sound/SoundMixer.h"
#include "util/Trace.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {
constexpr int MIX_RATE = 44100;
// At 44100 Hz one period of 512 frames lasts about 11.6 ms.
constexpr int PERIOD_FRAMES = 512;
// Kept outside the object so that alive() can still be asked after the front end is destroyed.
bool frontEndAlive = false;

// Counts seconds from the moment of this call, so each new clock starts at zero. steady_clock
// never runs backwards, whatever happens to the system time.
std::function<double()> engineClock() {
    auto epoch = std::chrono::steady_clock::now();
    return
        [epoch] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - epoch).count(); };
}

// The silent device; init(device) hands it the front end's time source.
std::unique_ptr<AudioDevice> nullDevice(int sampleRate = MIX_RATE) {
    return std::make_unique<AudioNullDevice>(sampleRate, PERIOD_FRAMES);
}
} // namespace

// Constructed during static initialisation and destroyed at exit, so the constructor must leave a
// front end that works before init() is called.
static FlxSoundFrontEnd soundInstance;
FlxSoundFrontEnd& FlxG::sound = soundInstance;

FlxSoundFrontEnd::FlxSoundFrontEnd() : mixerPtr(std::make_unique<SoundMixer>(MIX_RATE)) {
    frontEndAlive = true;
    // Must be set before init() below, which passes it on to the silent device.
    timeSource = engineClock();
    keysJustReleased = [](const std::vector<int>& codes) { return FlxG::keys.anyJustReleased(codes); };
    // Until init() runs, a silent device keeps sounds moving with the engine clock.
    init(nullDevice());
}

FlxSoundFrontEnd::~FlxSoundFrontEnd() {
    // The device goes first, so nothing renders from the mixer while the sounds are released. The
    // alive flag drops last: sounds freed by these lines still find the front end alive.
    shutdown();
    music.reset();
    list.clear();
    frontEndAlive = false;
}

bool FlxSoundFrontEnd::alive() {
    return frontEndAlive;
}

void FlxSoundFrontEnd::init(bool headless) {
    std::unique_ptr<AudioDevice> dev;
    if (!headless) {
        std::string error;
        if (auto sdl = AudioSdlDevice::open(MIX_RATE, PERIOD_FRAMES, error))
            dev = std::move(sdl);
        else
            trace("No audio device (" + error + "): sound runs silent");
    }
    // dev is still null when headless was asked for or opening failed; both cases end on the
    // silent device.
    init(dev ? std::move(dev) : nullDevice());
}

void FlxSoundFrontEnd::init(std::unique_ptr<AudioDevice> device) {
    // The old device's callback holds a bare pointer to the mixer, which may be replaced below, so
    // that device has to be closed by now.
    shutdown();
    // A null device just leaves the front end closed: isHeadless() is then true and pumpDevice()
    // does nothing.
    if (!device) return;
    if (device->sampleRate() != mixerPtr->sampleRate()) {
        if (allSounds.empty()) {
            // With no sounds registered nothing refers to the old mixer's voices, so it can be
            // replaced. For example, a 48000 Hz device turns a 44100 Hz mixer into a 48000 Hz one,
            // and the cache is emptied because its entries were loaded for the old rate.
            mixerPtr = std::make_unique<SoundMixer>(device->sampleRate());
            cache.clear();
        } else {
            trace("Audio device rate " + std::to_string(device->sampleRate()) +
                  " Hz differs from the mix rate " + std::to_string(mixerPtr->sampleRate()) +
                  " Hz: sound runs silent");
            // Registered sounds are tied to the present mixer, so its rate wins and the offered
            // device is dropped for a silent one that matches.
            device = nullDevice(mixerPtr->sampleRate());
        }
    }
    // Read only now, once the choice above has settled which mixer stays.
    Sound::setDefaultSampleRate(mixerPtr->sampleRate());
    // The cast relies on isNull() being true for AudioNullDevice alone. The time source is set
    // before start(), so the device never runs on another clock.
    if (device->isNull()) static_cast<AudioNullDevice*>(device.get())->setTimeSource(timeSource);
    devicePtr = std::move(device);
    AudioDevice* dev = devicePtr.get();
    // The clock lambda keeps a bare device pointer, valid until shutdown() clears it. It is in
    // place before start(), because render() may be called from then on.
    mixerPtr->setClock([dev] { return dev->now(); }, dev->latency(), !dev->isNull());
    SoundMixer* m = mixerPtr.get();
    devicePtr->start([m](float* out, int frames, double at) { m->render(out, frames, at); });
}

void FlxSoundFrontEnd::shutdown() {
    // close() comes before the device is freed, and the mixer's clock is cleared because it points
    // into that device. Calling this twice is harmless: the pointers are tested.
    if (devicePtr) devicePtr->close();
    devicePtr.reset();
    if (mixerPtr) mixerPtr->setClock(nullptr, 0);
}

void FlxSoundFrontEnd::setTimeSource(std::function<double()> now) {
    // The source is remembered even while a real device runs, so a later fall-back to the silent
    // device picks it up.
    timeSource = now ? std::move(now) : engineClock();
    if (devicePtr && devicePtr->isNull())
        static_cast<AudioNullDevice*>(devicePtr.get())->setTimeSource(timeSource);
}

bool FlxSoundFrontEnd::isHeadless() const {
    return !devicePtr || devicePtr->isNull();
}

void FlxSoundFrontEnd::pumpDevice() {
    if (devicePtr) devicePtr->pump();
}

int FlxSoundFrontEnd::sampleRate() const {
    return mixerPtr->sampleRate();
}

// Only the bare pointer is stored, so a sound has to unregister before its memory goes.
// Registering the same sound twice would store it twice, and one unregister removes one entry.
void FlxSoundFrontEnd::registerSound(FlxSound* sound) {
    allSounds.push_back(sound);
}

void FlxSoundFrontEnd::unregisterSound(FlxSound* sound) {
    auto it = std::find(allSounds.begin(), allSounds.end(), sound);
    if (it != allSounds.end()) allSounds.erase(it);
}

void FlxSoundFrontEnd::applyVolumeToAll() {
    for (FlxSound* s : allSounds) s->updateTransform();
}

void FlxSoundFrontEnd::setVolume(double v) {
    // NaN is turned into 0 first, because std::clamp would let it through: every comparison with
    // NaN is false.
    volumeValue = std::clamp(std::isnan(v) ? 0.0 : v, 0.0, 1.0);
    applyVolumeToAll();
}

void FlxSoundFrontEnd::setMuted(bool m) {
    mutedValue = m;
    applyVolumeToAll();
}

void FlxSoundFrontEnd::toggleMuted() {
    setMuted(!mutedValue);
    showSoundTray(true);
}

void FlxSoundFrontEnd::changeVolume(double amount) {
    // Cleared before setVolume(), whose single pass over the sounds then applies both the unmute
    // and the new volume. At 0.95, a change of 0.1 gives 1.05, which is clamped to 1.
    mutedValue = false;
    setVolume(volumeValue + amount);
    showSoundTray(amount > 0);
}

void FlxSoundFrontEnd::showSoundTray(bool up) {
    if (!soundTrayEnabled) return;
    if (!tray) {
        // Made on first use. The save is written when the tray has hidden, so a run of key presses
        // costs one flush rather than one each.
        tray = make<FlxSoundTray>();
        tray->onHidden = [](double volume, bool muted) {
            FlxG::save.data["volume"] = Dynamic(volume);
            FlxG::save.data["mute"] = Dynamic(muted);
            FlxG::save.flush();
        };
    }
    // Drawn after every camera, in window pixels; added again if a reset emptied the overlay.
    WindowOverlay::instance().add(tray);
    tray->show(up);
}

Ref<Sound> FlxSoundFrontEnd::loadSound(const std::string& path) {
    return cache.load(path, sampleRate());
}

void FlxSoundFrontEnd::loadSoundAsync(const std::string& path, std::function<void(Ref<Sound>)> onDone) {
    PendingLoad load{path, {}, std::move(onDone)};
    // A cached sound is wrapped in a future that is already ready, so onDone runs from
    // deliverLoads() and never inside this call.
    if (auto cached = cache.get(path)) {
        std::promise<Ref<Sound>> ready;
        ready.set_value(cached);
        load.result = ready.get_future();
    } else {
        // Read here on the main thread, so the worker touches neither the mixer nor the cache.
        int rate = sampleRate();
        // A future from std::async waits in its destructor, so destroying a pending load blocks
        // until its decoding ends.
        load.result = std::async(std::launch::async, [path, rate] { return Sound::fromFile(path, rate); });
    }
    pending.push_back(std::move(load));
}

void FlxSoundFrontEnd::deliverLoads() {
    // Taken out first: a callback may start further loads.
    std::vector<PendingLoad> done;
    for (auto it = pending.begin(); it != pending.end();) {
        // A zero wait only asks whether the result is there; unfinished loads stay queued for a
        // later step.
        if (it->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            done.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& load : done) {
        Ref<Sound> sound = load.result.get();
        // When one path was loaded twice, the first entry in the cache wins and both callbacks get
        // that same sound. A failed load is not cached, so it can be tried again.
        if (sound && !cache.has(load.path)) cache.set(load.path, sound);
        if (load.onDone) load.onDone(cache.has(load.path) ? cache.get(load.path) : sound);
    }
}

Ref<FlxSound> FlxSoundFrontEnd::recycleListMember() {
    // A member destroyed by its owner cannot be reused: drop it first.
    std::erase_if(list.members, [](const Ref<FlxSound>& m) { return m && m->destroyed; });
    return list.recycle<FlxSound>();
}

Ref<FlxSound> FlxSoundFrontEnd::load(Ref<Sound> sound, double volume, bool looped, FlxSoundGroup* group,
                                     bool autoDestroy, bool autoPlay, std::function<void()> onComplete) {
    auto s = recycleListMember();
    s->loadEmbedded(std::move(sound), looped, autoDestroy, std::move(onComplete));
    s->setVolume(volume);
    (group ? group : &defaultSoundGroup)->add(s.get());
    // Playback starts only after the volume and group are set.
    if (autoPlay) s->play();
    // Nothing to play: let the slot be recycled at once rather than hold it forever.
    if (!s->hasSound() && autoDestroy) s->exists = false;
    return s;
}

Ref<FlxSound> FlxSoundFrontEnd::load(const std::string& path, double volume, bool looped,
                                     FlxSoundGroup* group, bool autoDestroy, bool autoPlay,
                                     std::function<void()> onComplete) {
    return load(loadSound(path), volume, looped, group, autoDestroy, autoPlay, std::move(onComplete));
}

Ref<FlxSound> FlxSoundFrontEnd::play(Ref<Sound> sound, double volume, bool looped, FlxSoundGroup* group,
                                     bool autoDestroy, std::function<void()> onComplete) {
    return load(std::move(sound), volume, looped, group, autoDestroy, true, std::move(onComplete));
}

Ref<FlxSound> FlxSoundFrontEnd::play(const std::string& path, double volume, bool looped,
                                     FlxSoundGroup* group, bool autoDestroy,
                                     std::function<void()> onComplete) {
    return play(loadSound(path), volume, looped, group, autoDestroy, std::move(onComplete));
}

void FlxSoundFrontEnd::playMusic(Ref<Sound> sound, double volume, bool looped, FlxSoundGroup* group) {
    // The music object is reused while it is usable, so references held elsewhere keep pointing at
    // the current music.
    if (!music || music->destroyed)
        music = make<FlxSound>();
    else
        music->stop();
    music->loadEmbedded(std::move(sound), looped);
    music->setVolume(volume);
    // Lets the music survive destroy(false), and so a state switch.
    music->persist = true;
    (group ? group : &defaultMusicGroup)->add(music.get());
    music->play();
}

void FlxSoundFrontEnd::playMusic(const std::string& path, double volume, bool looped, FlxSoundGroup* group) {
    playMusic(loadSound(path), volume, looped, group);
}

// Reaches the music and the list only; a sound made elsewhere keeps playing, unlike on focus loss.
void FlxSoundFrontEnd::pause() {
    if (music) music->pause();
    for (auto& m : list.members)
        if (m && m->exists) m->pause();
}

void FlxSoundFrontEnd::resume() {
    if (music) music->resume();
    for (auto& m : list.members)
        if (m && m->exists) m->resume();
}

void FlxSoundFrontEnd::dispatchVoiceEvents() {
    std::vector<SoundMixer::Event> events;
    mixerPtr->pollEvents(events);
    for (auto& e : events) {
        // Searched afresh for each event, since an earlier callback may have unregistered sounds.
        // An event whose voice no longer belongs to a registered sound is dropped.
        auto it = std::find_if(allSounds.begin(), allSounds.end(),
                               [&](FlxSound* s) { return s->voiceId() == e.voice; });
        if (it == allSounds.end()) continue;
        // Hold the sound while its callback runs: the callback may drop the last reference.
        auto keep = (*it)->weak_from_this().lock();
        (*it)->onVoiceEnded(e.looped, e.run);
    }
}

void FlxSoundFrontEnd::update(double elapsed) {
    if (devicePtr && devicePtr->lost()) {
        // Keep the game's clock and its sounds going without the device.
        trace("Audio device lost: sound runs silent");
        init(true);
    }
    // Loop and end settings changed since the last step reach the mixer, list member or not.
    for (FlxSound* s : allSounds) s->syncVoice();
    // Rendering comes before dispatch, so voices that end in this step are reported in this step.
    pumpDevice();
    dispatchVoiceEvents();
    deliverLoads();
    if (music && music->exists && music->active) music->update(elapsed);
    list.update(elapsed);
    handleHotKeys();
    if (tray) tray->update(elapsed);
}

void FlxSoundFrontEnd::handleHotKeys() {
    if (!keysJustReleased) return;
    // One action per step at most: mute wins over volume down, which wins over volume up.
    if (keysJustReleased(muteKeys))
        toggleMuted();
    else if (keysJustReleased(volumeDownKeys))
        changeVolume(-0.1);
    else if (keysJustReleased(volumeUpKeys))
        changeVolume(0.1);
}

void FlxSoundFrontEnd::onStateSwitch() {
    // Covers persistent sounds too, which destroy(false) leaves alive.
    for (FlxSound* s : allSounds) s->cancelFade();
    destroy(false);
}

void FlxSoundFrontEnd::destroy(bool forceDestroy) {
    auto kill = [&](const Ref<FlxSound>& s) {
        // Left before destroy(), so neither default group keeps a pointer to a dead sound.
        // Removing a non-member does nothing.
        defaultMusicGroup.remove(s.get());
        defaultSoundGroup.remove(s.get());
        s->destroy();
    };
    if (music && (forceDestroy || !music->persist)) {
        kill(music);
        music = nullptr;
    }
    std::vector<Ref<FlxSound>> keep;
    for (auto& m : list.members) {
        if (!m) continue;
        if (forceDestroy || !m->persist)
            kill(m);
        else
            keep.push_back(m);
    }
    // The list comes out compact: with A persistent and B not, the slots A, null, B become just A.
    list.members = std::move(keep);
}

void FlxSoundFrontEnd::onFocusLost() {
    for (FlxSound* s : allSounds) {
        // Noted before pause(), which would make playing() false.
        s->pausedByFocus = s->playing();
        if (s->pausedByFocus) s->pause();
    }
}

void FlxSoundFrontEnd::onFocusGained() {
    // Walked by index, which stays valid should resume() lead to a new registration that
    // reallocates the vector.
    for (size_t i = 0; i < allSounds.size(); ++i) {
        FlxSound* s = allSounds[i];
        if (s->pausedByFocus) {
            s->pausedByFocus = false;
            s->resume();
        }
    }
}

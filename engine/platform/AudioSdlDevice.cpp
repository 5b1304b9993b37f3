/*
 * Opens an SDL output device and feeds it from a render function. open() leaves the device paused;
 * start() installs the function and unpauses, after which SDL's audio thread calls callback() for
 * each chunk until close().
 */
#include "platform/AudioSdlDevice.h"

#include <SDL.h>
#include <cstring>

std::unique_ptr<AudioSdlDevice> AudioSdlDevice::open(int sampleRate, int periodFrames, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        error = "no audio driver";
        return nullptr;
    }
    std::unique_ptr<AudioSdlDevice> dev(new AudioSdlDevice());
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = Uint16(periodFrames);
    want.callback = [](void* self, Uint8* stream, int len) { callback(self, stream, len); };
    // SDL keeps this raw pointer; the object is on the heap, so its address holds when the
    // unique_ptr moves to the caller.
    want.userdata = dev.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes, we always mix one format.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = SDL_GetError();
        // deviceId is still 0, so the destructor's close() returns early and the subsystem must be
        // released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    dev->deviceId = id;
    dev->rate = want.freq;
    dev->period = have.samples ? have.samples : periodFrames;
    return dev;
}

AudioSdlDevice::~AudioSdlDevice() {
    close();
}

double AudioSdlDevice::latency() const {
    // The chunk handed over waits behind one queued period before it sounds.
    return double(period) / rate;
}

double AudioSdlDevice::now() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - epoch).count();
}

void AudioSdlDevice::start(RenderFn render) {
    if (!deviceId) return;
    // Keeps the callback from running while renderFn is being replaced.
    SDL_LockAudioDevice(deviceId);
    renderFn = std::move(render);
    SDL_UnlockAudioDevice(deviceId);
    SDL_PauseAudioDevice(deviceId, 0);
}

void AudioSdlDevice::close() {
    if (!deviceId) return;
    // Closing comes first: it ends the callbacks, so renderFn can then be cleared without a lock.
    // The zeroed id makes a second close(), such as the destructor's, do nothing.
    SDL_CloseAudioDevice(deviceId);
    deviceId = 0;
    renderFn = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioSdlDevice::lost() const {
    // SDL stops a device that was removed; ours is never paused once started.
    return deviceId != 0 && renderFn && SDL_GetAudioDeviceStatus(deviceId) == SDL_AUDIO_STOPPED;
}

void AudioSdlDevice::callback(void* self, uint8_t* stream, int len) {
    auto* dev = static_cast<AudioSdlDevice*>(self);
    // len is in bytes and a stereo float frame takes 8, so 4096 bytes are 512 frames.
    int frames = len / int(sizeof(float) * 2);
    if (dev->renderFn)
        dev->renderFn(reinterpret_cast<float*>(stream), frames, dev->now());
    else
        std::memset(stream, 0, size_t(len));
}

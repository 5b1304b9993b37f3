#pragma once
// The libvlc side of one video: the instance, media and player, two frame buffers that libvlc's
// video thread fills under a mutex, and integer status slots that its event thread sets. Nothing
// here runs game code on libvlc's threads, and nothing calls libvlc from them: the main thread
// polls the slots and copies the newest complete frame.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct libvlc_instance_t;
struct libvlc_media_t;
struct libvlc_media_player_t;
struct libvlc_event_manager_t;
struct libvlc_event_t;
class BitmapData;

class VlcNativePlayer {
public:
    // One slot per reported event; flags hold 1 when the event arrived and -1 once handled.
    enum Slot {
        OPENING,
        BUFFERING,
        PLAYING,
        PAUSED,
        STOPPED,
        END_REACHED,
        ENCOUNTERED_ERROR,
        SEEKABLE,
        FORWARD,
        BACKWARD,
        TIME_CHANGED,
        POSITION_CHANGED,
        LENGTH_CHANGED,
        SLOT_COUNT
    };

    // Makes the libvlc instance (no audio output when the game has no sound device). When libvlc
    // cannot start, the player exists without an instance and every later call is harmless.
    VlcNativePlayer();
    ~VlcNativePlayer();
    VlcNativePlayer(const VlcNativePlayer&) = delete;
    VlcNativePlayer& operator=(const VlcNativePlayer&) = delete;

    // Builds the media and the player for a location ("file:///…", "http…"); the path part of a
    // file location is percent-encoded first. False (and the error slot set) when it fails.
    bool openMedia(const std::string& location);
    // Decoded pictures go into the two buffers instead of a window.
    void useMemoryOutput();
    void attachEvents();
    void play();
    // Explicit pause state, so that repeated focus changes are harmless.
    void setPause(bool paused);
    void stop();
    void setPosition(float position);
    void setFullscreen(bool fullscreen);
    // v on the 0..100 scale: clamped to at most 100 and truncated; returns the clamped value.
    double setVolume(double v);
    int getVolume() const;
    // Playback time in ms; 0 without a player.
    std::int64_t getTime() const;
    double getFps() const;
    // The visible picture size (0 until the video output is up).
    int videoWidth() const;
    int videoHeight() const;
    // Media duration and player length in ms.
    std::int64_t mediaDuration() const;
    std::int64_t playerLength() const;

    // Stops playback and releases the player, media and instance. Safe to call twice.
    void release();
    bool hasPlayer() const { return player != nullptr; }
    bool hasInstance() const { return instance != nullptr; }

    std::int32_t slot(Slot s) const { return slots[s].load(std::memory_order_acquire); }
    void setSlot(Slot s, std::int32_t v) { slots[s].store(v, std::memory_order_release); }

    // Copies the newest complete picture (B,G,R,X bytes) into the top-left width×height of `target`
    // as opaque pixels, never reading past the buffer libvlc was given. False when there is none.
    bool copyNewestFrame(BitmapData& target, int width, int height);

    // The callbacks libvlc's threads call (public so tests can drive them without a decoder).
    static unsigned formatSetup(void** opaque, char* chroma, unsigned* width, unsigned* height,
                                unsigned* pitches, unsigned* lines);
    static void formatCleanup(void* opaque);
    static void* lockFrame(void* opaque, void** planes);
    static void unlockFrame(void* opaque, void* picture, void* const* planes);
    static void display(void* opaque, void* picture);
    static void handleEvent(const libvlc_event_t* event, void* opaque);

    // Copied from the bitmap at each play; becomes the media's "input-repeat" option.
    int repeat = 0;

    // Largest picture side accepted from the format callback.
    static constexpr unsigned MAX_SIDE = 8192;

private:
    // Detaches the events, stops and releases the player (the media and instance stay).
    void releasePlayer();

    std::atomic<std::int32_t> slots[SLOT_COUNT];
    std::mutex mutex;
    std::vector<std::uint8_t> bufferA, bufferB;
    unsigned bufferWidth = 0, bufferHeight = 0;
    bool flipFlag = false;
    // Pictures locked so far; the newest buffer is only complete after the first unlock.
    std::uint64_t framesDone = 0;

    libvlc_instance_t* instance = nullptr;
    libvlc_media_t* media = nullptr;
    libvlc_media_player_t* player = nullptr;
    libvlc_event_manager_t* events = nullptr;
    bool eventsAttached = false;
    bool volumeErrorShown = false;
};

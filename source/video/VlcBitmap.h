#pragma once
// The video's picture in the window-pixel overlay: drives a VlcNativePlayer and, once a frame on
// the main thread, handles the player's status slots and copies its newest decoded frame into the
// bitmap (at most every 8.3 ms). Disposal releases the libvlc objects; every call on a disposed
// bitmap is harmless.

#include "display/FlxSprite.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class BitmapData;
class VlcNativePlayer;

class VlcBitmap : public FlxSprite {
public:
    using Hook = std::function<void()>;

    VlcBitmap();
    ~VlcBitmap() override;

    int videoWidth = 0;
    int videoHeight = 0;
    // Extra repetitions ("input-repeat").
    int repeat = 0;
    double duration = 0;
    double length = 0;
    // Play in libvlc's own window instead of this bitmap.
    bool inWindow = false;
    bool initComplete = false;
    bool fullscreen = false;
    bool isDisposed = false;
    bool isPlaying = false;
    bool disposeOnStop = false;
    int time = 0;
    Hook onVideoReady, onPlay, onStop, onPause, onResume, onSeek, onBuffer, onProgress, onOpening, onComplete,
        onError;
    std::unique_ptr<VlcNativePlayer> libvlc;
    int frameSize = 0;
    std::optional<double> _width, _height;
    // Engine clock (ms) when the frame throttle last let a copy through.
    std::int64_t oldTime = 0;
    FlxRect frameRect;

    // Creates the native player and follows the window: per-frame polling and resizes. Called once
    // by whoever puts the bitmap into the overlay.
    void onAddedToStage();
    // Opens `source` (a location) and starts playback; an empty source restarts the current media.
    void play(const std::string& source = "");
    void pause();
    void resume();
    void stop();
    void seek(double position);
    int getTime() const;
    double getFPS() const;
    double getVolume() const;
    // Volume on a 0..1 scale; reaches libvlc once playback has started.
    double setVolume(double v);
    double get_volume() const { return volumeValue; }
    double set_volume(double v) { return setVolume(v); }

    // Display size asked for by the owner; reading gives 0 while unset.
    double get_width() const { return _width.value_or(0); }
    double get_height() const { return _height.value_or(0); }
    double set_width(double v);
    double set_height(double v);

    // One frame of the main loop: checkFlags, then render.
    void vLoop();
    void checkFlags();
    void render();
    void videoInitComplete();
    void onResize(int windowWidth, int windowHeight);
    void dispose();

    void statusOnOpening();
    void statusOnBuffering();
    void statusOnPlaying();
    void statusOnPaused();
    void statusOnStopped();
    void statusOnEndReached();
    void statusOnTimeChanged(int newTime);
    void statusOnSeekableChanged(int newValue);
    void statusOnError();

    void draw() override;
    void destroy() override;
    std::string_view className() const override { return "vlc.VlcBitmap"; }

    // The bitmap the frames are copied into (null before the video starts).
    const Ref<BitmapData>& frameBitmap() const { return bitmapData; }
    // Frames copied so far.
    int framesCopied() const { return copies; }

    // The throttle: a copy only when more than this many ms passed since the last.
    static constexpr double FRAME_INTERVAL_MS = 8.3;

private:
    static void call(const Hook& hook);
    // Makes the frame bitmap once the picture size is known (it can come after the first Playing).
    void setUpFrameBitmap();
    void applyDisplaySize();
    void stopListening();

    double volumeValue = 1.0;
    // Set by pause(), cleared by resume().
    bool pauseRequested = false;
    Ref<BitmapData> bitmapData;
    int frameListener = 0;
    int resizeListener = 0;
    int copies = 0;
};

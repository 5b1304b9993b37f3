/*
 * Shows a libvlc video as a sprite, driven by callbacks of the window overlay. Once onAddedToStage
 * has made the player and registered the listeners, each overlay frame runs vLoop: checkFlags
 * turns the player's slots into state changes and hooks, then render copies the newest picture
 * into bitmapData. Without onAddedToStage, play() does nothing. The first Playing slot leads to
 * videoInitComplete, which reads size and length and applies the stored volume; initComplete then
 * opens the way for the volume and time calls. A hook may dispose the bitmap, so code that runs
 * after one has to allow for a released player.
 */
#include "video/VlcBitmap.h"

#include "video/VlcNativePlayer.h"

#include "graphics/BitmapData.h"
#include "graphics/WindowOverlay.h"
#include "platform/Clock.h"
#include "util/Reflection.h"
#include "util/Trace.h"

#include <cmath>

VlcBitmap::VlcBitmap() {
    antialiasing = true;
    // Nothing to show until the first picture.
    visible = false;
}

// The overlay's listeners only hold weak references: left behind, they do nothing. (The overlay may
// already be gone when the last bitmap goes at exit, so it is not touched here.)
VlcBitmap::~VlcBitmap() = default;

void VlcBitmap::call(const Hook& hook) {
    // A copy: the hook may dispose this bitmap, which clears the field it lives in.
    if (Hook copy = hook) copy();
}

// Registration cannot move into the constructor: weak_from_this() gives an empty pointer until a
// shared pointer owns the bitmap. A second call finds libvlc set and returns, so no listener is
// registered twice.
void VlcBitmap::onAddedToStage() {
    if (libvlc || isDisposed) return;
    libvlc = std::make_unique<VlcNativePlayer>();
    std::weak_ptr<FlxBasic> weak = weak_from_this();
    auto self = [weak]() { return std::static_pointer_cast<VlcBitmap>(weak.lock()); };
    resizeListener = WindowOverlay::instance().onResize([self](int w, int h) {
        if (auto b = self()) b->onResize(w, h);
    });
    frameListener = WindowOverlay::instance().onFrame([self] {
        // The locked pointer b keeps the bitmap alive through vLoop, even when a hook drops the
        // last other reference to it.
        if (auto b = self()) b->vLoop();
    });
}

void VlcBitmap::play(const std::string& source) {
    if (!libvlc || isDisposed) return;
    libvlc->repeat = repeat;
    if (inWindow) {
        // A failed open returns before onPlay. openMedia has set the error slot by then, so
        // onError follows from the next checkFlags.
        if (!source.empty() && !libvlc->openMedia(source)) return;
        libvlc->attachEvents();
        libvlc->play();
        libvlc->setFullscreen(fullscreen);
    } else if (!source.empty()) {
        if (!libvlc->openMedia(source)) return;
        // Has to stand between openMedia, which makes the player, and play(), which starts the
        // output that uses the callbacks.
        libvlc->useMemoryOutput();
        libvlc->attachEvents();
        libvlc->play();
        // Silent until the first Playing is handled; videoInitComplete then applies volumeValue.
        libvlc->setVolume(0);
    } else {
        libvlc->play();
    }
    call(onPlay);
}

// Calls onPause at once, and the Paused event can call it again through statusOnPaused, so the
// hook has to bear two calls for one pause.
void VlcBitmap::pause() {
    isPlaying = false;
    pauseRequested = true;
    if (libvlc) libvlc->setPause(true);
    call(onPause);
}

void VlcBitmap::resume() {
    // Set here because statusOnPlaying ignores a Playing event once initComplete is set; without
    // this line render would copy nothing after a pause.
    isPlaying = true;
    pauseRequested = false;
    if (libvlc) libvlc->setPause(false);
    call(onResume);
}

void VlcBitmap::stop() {
    isPlaying = false;
    if (libvlc) libvlc->stop();
    call(onStop);
}

void VlcBitmap::seek(double position) {
    if (libvlc) libvlc->setPosition(float(position));
    call(onSeek);
}

int VlcBitmap::getTime() const {
    return libvlc && initComplete ? int(libvlc->getTime()) : 0;
}

double VlcBitmap::getFPS() const {
    return libvlc && initComplete ? libvlc->getFps() : 0;
}

// Gives libvlc's own 0..100 value, unlike get_volume, which returns the stored 0..1 value: after
// setVolume(0.5) they stand for 50 and 0.5.
double VlcBitmap::getVolume() const {
    return libvlc && initComplete ? libvlc->getVolume() : 0;
}

double VlcBitmap::setVolume(double v) {
    volumeValue = v;
    // Before initComplete the value is only stored, and videoInitComplete sends it later.
    if (libvlc && initComplete) libvlc->setVolume(v * 100);
    return v;
}

double VlcBitmap::set_width(double v) {
    _width = v;
    applyDisplaySize();
    return v;
}

double VlcBitmap::set_height(double v) {
    _height = v;
    applyDisplaySize();
    return v;
}

// An unset side falls back to the video's own size. A 1920x1080 video shown at 1280x720 gets a
// scale of about 0.667 on both axes. With the video size still 0 the scale is left alone, which
// avoids a division by zero; setUpFrameBitmap calls this again once the size is known.
void VlcBitmap::applyDisplaySize() {
    origin.set(0, 0);
    offset.set(0, 0);
    width = _width.value_or(videoWidth);
    height = _height.value_or(videoHeight);
    if (videoWidth > 0 && videoHeight > 0) scale.set(width / videoWidth, height / videoHeight);
}

void VlcBitmap::vLoop() {
    checkFlags();
    render();
}

// Handles the slots in this fixed order, not in order of arrival. When Playing and EndReached both
// arrive between two polls, Playing is handled first, so isPlaying correctly ends up false.
void VlcBitmap::checkFlags() {
    if (isDisposed || !libvlc) return;
    using P = VlcNativePlayer;
    // Each handler may end in a hook that disposes this bitmap: stop there.
    auto take = [this](P::Slot s) {
        if (isDisposed || !libvlc || libvlc->slot(s) != 1) return false;
        // Marked as handled before the handler runs, so an event that arrives during the handler
        // stays for the next poll.
        libvlc->setSlot(s, -1);
        return true;
    };
    if (take(P::PLAYING)) statusOnPlaying();
    if (take(P::PAUSED)) statusOnPaused();
    if (take(P::STOPPED)) statusOnStopped();
    if (take(P::END_REACHED)) statusOnEndReached();
    // This slot holds a time, not a flag, and is not reset here: onProgress runs on each poll,
    // with time 0 before the first event.
    if (!isDisposed && libvlc && libvlc->slot(P::TIME_CHANGED) != -1)
        statusOnTimeChanged(libvlc->slot(P::TIME_CHANGED));
    if (take(P::ENCOUNTERED_ERROR)) statusOnError();
    if (take(P::SEEKABLE)) statusOnSeekableChanged(1);
    if (take(P::OPENING)) statusOnOpening();
    if (take(P::BUFFERING)) statusOnBuffering();
    take(P::FORWARD);
    take(P::BACKWARD);
}

void VlcBitmap::render() {
    std::int64_t now = Clock::global().ticks();
    // Ticks are whole numbers, so 8 ms is too soon and 9 ms passes.
    if (!(double(now - oldTime) > FRAME_INTERVAL_MS)) return;
    oldTime = now;
    if (!isPlaying || isDisposed || !libvlc) return;
    setUpFrameBitmap();
    if (!bitmapData) return;
    if (libvlc->copyNewestFrame(*bitmapData, videoWidth, videoHeight)) {
        // Counts copies, not distinct pictures: a picture that libvlc has not replaced yet is
        // copied again.
        ++copies;
        visible = true;
    }
}

void VlcBitmap::videoInitComplete() {
    if (!libvlc) return;
    videoWidth = libvlc->videoWidth();
    videoHeight = libvlc->videoHeight();
    duration = double(libvlc->mediaDuration());
    length = double(libvlc->playerLength());
    setUpFrameBitmap();
    libvlc->setVolume(volumeValue * 100);
    initComplete = true;
    call(onVideoReady);
}

void VlcBitmap::setUpFrameBitmap() {
    if (!libvlc) return;
    // libvlc may report the picture size only once its video output is up, after Playing.
    if (videoWidth <= 0 || videoHeight <= 0) {
        videoWidth = libvlc->videoWidth();
        videoHeight = libvlc->videoHeight();
        if (videoWidth <= 0 || videoHeight <= 0) return;
    }
    // The same size keeps the existing bitmap, so this can run before every copy without
    // allocating.
    if (bitmapData && bitmapData->width == videoWidth && bitmapData->height == videoHeight) return;
    if (bitmapData) bitmapData->dispose();
    bitmapData = make<BitmapData>(videoWidth, videoHeight, true, 0);
    frameRect = FlxRect(0, 0, videoWidth, videoHeight);
    frameSize = videoWidth * videoHeight * 4;
    setPixels(bitmapData);
    antialiasing = true;
    applyDisplaySize();
}

// The width follows from the height alone: a window height of 720 gives 1280x720, whatever the
// window's width or the video's shape.
void VlcBitmap::onResize(int, int windowHeight) {
    set_height(windowHeight);
    set_width(windowHeight * (16.0 / 9.0));
}

void VlcBitmap::stopListening() {
    if (frameListener) WindowOverlay::instance().removeCallback(frameListener);
    if (resizeListener) WindowOverlay::instance().removeCallback(resizeListener);
    frameListener = resizeListener = 0;
}

// The hooks are cleared before the player is released, so nothing from here on reaches the owner,
// and whatever the hooks captured is let go. The libvlc pointer itself stays set, which is why
// other methods test isDisposed as well.
void VlcBitmap::dispose() {
    if (isDisposed) return;
    isPlaying = false;
    stopListening();
    onVideoReady = onComplete = onPause = onPlay = onResume = onSeek = onStop = onBuffer = onProgress =
        onError = onOpening = nullptr;
    isDisposed = true;
    // Stops playback and frees the libvlc objects; the empty player keeps later calls harmless.
    if (libvlc) libvlc->release();
    visible = false;
}

void VlcBitmap::draw() {
    if (isDisposed || !bitmapData || copies == 0) return;
    FlxSprite::draw();
}

void VlcBitmap::destroy() {
    dispose();
    FlxSprite::destroy();
}

void VlcBitmap::statusOnOpening() {
    call(onOpening);
}

void VlcBitmap::statusOnBuffering() {
    trace("buffering");
    call(onBuffer);
}

void VlcBitmap::statusOnPlaying() {
    if (initComplete) return;
    isPlaying = true;
    initComplete = true;
    videoInitComplete();
    // Paused (focus lost) while still opening: libvlc may not have taken the pause then.
    if (pauseRequested && libvlc) {
        // Takes back the true set above, or render would go on copying pictures for a paused
        // video.
        isPlaying = false;
        libvlc->setPause(true);
    }
}

void VlcBitmap::statusOnPaused() {
    isPlaying = false;
    call(onPause);
}

void VlcBitmap::statusOnStopped() {
    isPlaying = false;
    call(onStop);
}

void VlcBitmap::statusOnEndReached() {
    isPlaying = false;
    call(onComplete);
}

void VlcBitmap::statusOnTimeChanged(int newTime) {
    time = newTime;
    call(onProgress);
}

void VlcBitmap::statusOnSeekableChanged(int) {
    call(onSeek);
}

void VlcBitmap::statusOnError() {
    trace("VLC ERROR - File not found?");
    call(onError);
}

REFLECT_CLASS(VlcBitmap, "vlc.VlcBitmap", "flixel.FlxSprite") {
    r.field("videoWidth", &VlcBitmap::videoWidth);
    r.field("videoHeight", &VlcBitmap::videoHeight);
    r.field("repeat", &VlcBitmap::repeat);
    r.field("duration", &VlcBitmap::duration);
    r.field("length", &VlcBitmap::length);
    r.field("inWindow", &VlcBitmap::inWindow);
    r.field("initComplete", &VlcBitmap::initComplete);
    r.field("fullscreen", &VlcBitmap::fullscreen);
    r.field("isDisposed", &VlcBitmap::isDisposed);
    r.field("isPlaying", &VlcBitmap::isPlaying);
    r.field("disposeOnStop", &VlcBitmap::disposeOnStop);
    r.field("time", &VlcBitmap::time);
    r.field("frameSize", &VlcBitmap::frameSize);
    r.field("oldTime", &VlcBitmap::oldTime);
    // These three go through accessors, not raw members, so that a write also reaches libvlc or
    // recomputes the scale.
    r.property(
        "volume", [](VlcBitmap& b) { return Dynamic(b.get_volume()); },
        [](VlcBitmap& b, const Dynamic& v) { b.set_volume(v.toFloat()); });
    // The owner's display size, not the hit box.
    r.property(
        "width", [](VlcBitmap& b) { return Dynamic(b.get_width()); },
        [](VlcBitmap& b, const Dynamic& v) { b.set_width(v.toFloat()); });
    r.property(
        "height", [](VlcBitmap& b) { return Dynamic(b.get_height()); },
        [](VlcBitmap& b, const Dynamic& v) { b.set_height(v.toFloat()); });
}

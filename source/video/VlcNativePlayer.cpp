/*
 * Plays one video through libvlc and hands its pictures and events over to the main thread. The
 * calls build on each other: openMedia makes the player, useMemoryOutput (if wanted) and
 * attachEvents prepare it, and play starts it. From then on libvlc calls formatSetup for the
 * buffers and lockFrame and unlockFrame around each picture, while handleEvent stores events in
 * atomic slots. The mutex guards the buffers, their size, flipFlag and framesDone; the libvlc
 * pointers have no lock and belong to the main thread.
 */
#include "video/VlcNativePlayer.h"

#include "video/FlxVideo.h"

#include "core/FlxG.h"
#include "graphics/BitmapData.h"
#include "platform/AudioDevice.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/Trace.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vlc/vlc.h>

namespace {
// The events the bitmap reacts to, in the order they are attached.
const libvlc_event_type_t ATTACHED_EVENTS[] = {
    libvlc_MediaPlayerPlaying,         libvlc_MediaPlayerSnapshotTaken,   libvlc_MediaPlayerTimeChanged,
    libvlc_MediaPlayerPaused,          libvlc_MediaPlayerStopped,         libvlc_MediaPlayerEndReached,
    libvlc_MediaPlayerPositionChanged, libvlc_MediaPlayerLengthChanged,   libvlc_MediaPlayerEncounteredError,
    libvlc_MediaPlayerPausableChanged, libvlc_MediaPlayerSeekableChanged,
};

// A null device counts as no device, so both cases lead to the dummy audio output.
bool gameHasSoundDevice() {
    AudioDevice* device = FlxG::sound.device();
    return device && !device->isNull();
}
} // namespace

VlcNativePlayer::VlcNativePlayer() {
    // 0 means that no event has arrived yet, as opposed to 1 (arrived) and -1 (handled). The time
    // slot is read as a number, so it starts at time 0.
    for (auto& s : slots) s.store(0);
    // No Lua extensions: libvlc's Lua plugin would meet the game's own LuaJIT symbols in this process.
    std::vector<const char*> args{"--no-xlib", "--quiet", "--no-video-title-show", "--no-stats", "--no-lua"};
    // Without a sound card libvlc would search for one on every video and complain.
    if (!gameHasSoundDevice()) args.push_back("--aout=dummy");
    instance = libvlc_new(int(args.size()), args.data());
    if (!instance) trace("libvlc could not start: videos are skipped");
}

VlcNativePlayer::~VlcNativePlayer() {
    release();
}

// Failures are reported twice: by the return value for the caller, and by the error slot for the
// code that polls.
bool VlcNativePlayer::openMedia(const std::string& location) {
    std::printf("settin' path: %s\n", location.c_str());
    std::fflush(stdout);
    if (!instance) {
        setSlot(ENCOUNTERED_ERROR, 1);
        return false;
    }
    // A new media replaces the old one with its player.
    releasePlayer();
    // The pointer is overwritten on the next line, so a failed open leaves media null and not
    // pointing at a released object.
    if (media) libvlc_media_release(media);
    media = libvlc_media_new_location(instance, FlxVideo::encodeLocation(location).c_str());
    if (!media) {
        setSlot(ENCOUNTERED_ERROR, 1);
        return false;
    }
    player = libvlc_media_player_new_from_media(media);
    if (!player) {
        setSlot(ENCOUNTERED_ERROR, 1);
        return false;
    }
    // Parsing goes on in the background, so duration and tracks may still be unknown when
    // openMedia returns; their getters give 0 until then.
    libvlc_media_parse_with_options(media, libvlc_media_parse_local, -1);
    for (const char* option : {":hwdec=vaapi", ":ffmpeg-hw", ":avcodec-hw=dxva2.lo", ":avcodec-hw=any",
                               ":avcodec-hw=dxva2", "--avcodec-hw=dxva2", ":avcodec-hw=vaapi"})
        libvlc_media_add_option(media, option);
    // The value is fixed here, so a later change of repeat waits for the next openMedia. A repeat
    // of 2 gives "input-repeat=2", two passes after the first.
    libvlc_media_add_option(media, ("input-repeat=" + std::to_string(repeat)).c_str());
    // The event manager belongs to the player and must not be used after the player is released.
    events = libvlc_media_player_event_manager(player);
    return true;
}

// Resets the picture state under the mutex. Passing this to libvlc ties the object's address to
// the player, so it must stay in place until releasePlayer has stopped the callbacks.
void VlcNativePlayer::useMemoryOutput() {
    if (!player) return;
    {
        std::lock_guard<std::mutex> hold(mutex);
        bufferA.clear();
        bufferB.clear();
        bufferWidth = bufferHeight = 0;
        framesDone = 0;
    }
    libvlc_video_set_format_callbacks(player, formatSetup, formatCleanup);
    libvlc_video_set_callbacks(player, lockFrame, unlockFrame, display, this);
}

void VlcNativePlayer::attachEvents() {
    // Restarting the current media in window mode comes here again with the same player. Without
    // the flag each event would be attached a second time and handled twice.
    if (!events || eventsAttached) return;
    for (libvlc_event_type_t type : ATTACHED_EVENTS) libvlc_event_attach(events, type, handleEvent, this);
    eventsAttached = true;
}

void VlcNativePlayer::play() {
    if (!player) {
        setSlot(ENCOUNTERED_ERROR, 1);
        return;
    }
    // Success only means that the start was accepted; the Playing event tells when playback really
    // begins.
    if (libvlc_media_player_play(player) != 0) setSlot(ENCOUNTERED_ERROR, 1);
}

void VlcNativePlayer::setPause(bool paused) {
    if (player) libvlc_media_player_set_pause(player, paused ? 1 : 0);
}

void VlcNativePlayer::stop() {
    // Waits for libvlc's threads, so it must not be called with the mutex held: a thread waiting
    // in lockFrame could then never finish.
    if (player) libvlc_media_player_stop(player);
}

void VlcNativePlayer::setPosition(float position) {
    if (player) libvlc_media_player_set_position(player, position);
}

void VlcNativePlayer::setFullscreen(bool fullscreen) {
    if (player) libvlc_set_fullscreen(player, fullscreen ? 1 : 0);
}

// The cut to a whole number affects only what libvlc gets: 75.5 sends 75 and returns 75.5, while
// 150 sends and returns 100.
double VlcNativePlayer::setVolume(double v) {
    v = std::min(v, 100.0);
    if (player) {
        int result = libvlc_audio_set_volume(player, int(v));
        // Shown once per video: the volume is applied every frame.
        if (result != 0 && !volumeErrorShown) {
            volumeErrorShown = true;
            std::printf("there was an error with volume: %d\n", result);
            std::fflush(stdout);
        }
    }
    return v;
}

int VlcNativePlayer::getVolume() const {
    // A negative answer from libvlc means that no volume is available and counts as 0.
    return player ? std::max(0, libvlc_audio_get_volume(player)) : 0;
}

std::int64_t VlcNativePlayer::getTime() const {
    if (!player) return 0;
    libvlc_time_t t = libvlc_media_player_get_time(player);
    return t < 0 ? 0 : t;
}

double VlcNativePlayer::getFps() const {
    if (!player || !media) return 0;
    // The frame rate of the first video track, from the media's track list.
    libvlc_media_track_t** tracks = nullptr;
    unsigned count = libvlc_media_tracks_get(media, &tracks);
    double fps = 0;
    // Takes the first video track with a usable rate and skips a zero denominator, which would
    // otherwise be divided by. 30000/1001 gives about 29.97; with no tracks known the result stays
    // 0.
    for (unsigned i = 0; i < count && fps == 0; ++i)
        if (tracks[i]->i_type == libvlc_track_video && tracks[i]->video && tracks[i]->video->i_frame_rate_den)
            fps = double(tracks[i]->video->i_frame_rate_num) / tracks[i]->video->i_frame_rate_den;
    if (tracks) libvlc_media_tracks_release(tracks, count);
    return fps;
}

int VlcNativePlayer::videoWidth() const {
    unsigned w = 0, h = 0;
    if (!player || libvlc_video_get_size(player, 0, &w, &h) != 0) return 0;
    // The limit also keeps the caller's byte count within an int: 8192 x 8192 x 4 is 268435456.
    return int(std::min(w, MAX_SIDE));
}

int VlcNativePlayer::videoHeight() const {
    unsigned w = 0, h = 0;
    if (!player || libvlc_video_get_size(player, 0, &w, &h) != 0) return 0;
    return int(std::min(h, MAX_SIDE));
}

std::int64_t VlcNativePlayer::mediaDuration() const {
    return media ? std::max<std::int64_t>(0, libvlc_media_get_duration(media)) : 0;
}

std::int64_t VlcNativePlayer::playerLength() const {
    return player ? std::max<std::int64_t>(0, libvlc_media_player_get_length(player)) : 0;
}

void VlcNativePlayer::releasePlayer() {
    if (!player) return;
    // Detached before the stop, so that stopping the old player does not set the Stopped slot,
    // which the next poll would take for an event of the new media.
    if (events && eventsAttached)
        for (libvlc_event_type_t type : ATTACHED_EVENTS) libvlc_event_detach(events, type, handleEvent, this);
    eventsAttached = false;
    // stop() joins libvlc's threads: no callback runs after it.
    libvlc_media_player_stop(player);
    libvlc_media_player_release(player);
    player = nullptr;
    events = nullptr;
}

// Releases in reverse order of creation: player, media, instance. Each pointer is set to null
// afterwards, which makes a second call skip it.
void VlcNativePlayer::release() {
    releasePlayer();
    if (media) {
        libvlc_media_release(media);
        media = nullptr;
    }
    if (instance) {
        libvlc_release(instance);
        instance = nullptr;
    }
    // Locked only now, because releasePlayer waits for libvlc's threads and one of them may need
    // this mutex to finish its picture.
    std::lock_guard<std::mutex> hold(mutex);
    bufferA = {};
    bufferB = {};
    bufferWidth = bufferHeight = 0;
    framesDone = 0;
}

// Holds the mutex for the whole copy, so libvlc's video thread waits in lockFrame meanwhile. It
// does not check whether the picture is new since the last call.
bool VlcNativePlayer::copyNewestFrame(BitmapData& target, int width, int height) {
    std::lock_guard<std::mutex> hold(mutex);
    if (framesDone == 0) return false;
    // lockFrame flips the flag when it picks a buffer, so true means that B was written last and
    // false means A.
    const std::vector<std::uint8_t>& newest = flipFlag ? bufferB : bufferA;
    if (newest.empty()) return false;
    try {
        // The picture may be smaller than the size libvlc reports, or the bitmap smaller than the
        // picture: copy only what all three hold.
        int w = std::min({width, target.width, int(bufferWidth)});
        int h = std::min({height, target.height, int(bufferHeight)});
        if (w <= 0 || h <= 0) return false;
        // Source and target rows can differ in length: a 1920 pixel picture has 7680 bytes a row,
        // a 1280 pixel bitmap 5120. Each side therefore steps by its own width.
        size_t pitch = size_t(bufferWidth) * 4;
        if (size_t(h) * pitch > newest.size() || size_t(target.width) * size_t(h) * 4 > target.byteSize())
            return false;
        std::uint8_t* out = target.data();
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* src = newest.data() + size_t(y) * pitch;
            std::uint8_t* dst = out + size_t(y) * size_t(target.width) * 4;
            for (int x = 0; x < w; ++x, src += 4, dst += 4) {
                // Swaps blue and red and replaces the unused fourth byte with full alpha: 10, 20,
                // 30, 0 becomes 30, 20, 10, 255.
                dst[0] = src[2];
                dst[1] = src[1];
                dst[2] = src[0];
                dst[3] = 255;
            }
        }
        target.markDirty();
        return true;
    } catch (const std::exception& e) {
        trace("error: " + std::string(e.what()) + " (video frame dropped)");
        return false;
    }
}

// Runs on a libvlc thread before the first picture. It returns the number of picture buffers, and
// 0 tells libvlc that the setup failed.
unsigned VlcNativePlayer::formatSetup(void** opaque, char* chroma, unsigned* width, unsigned* height,
                                      unsigned* pitches, unsigned* lines) {
    auto* self = static_cast<VlcNativePlayer*>(*opaque);
    if (*width == 0 || *height == 0 || *width > MAX_SIDE || *height > MAX_SIDE) return 0;
    // The format code is exactly four characters without a terminator, so a string copy would
    // write one byte too many.
    std::memcpy(chroma, "RV32", 4);
    pitches[0] = *width * 4;
    lines[0] = *height;
    std::lock_guard<std::mutex> hold(self->mutex);
    // An exception must not leave this function, since the caller is C code.
    try {
        size_t bytes = size_t(*width) * size_t(*height) * 4;
        self->bufferA.assign(bytes, 0);
        self->bufferB.assign(bytes, 0);
    } catch (const std::exception&) {
        // Out of memory on libvlc's thread: no picture buffers, so no video output.
        self->bufferA = {};
        self->bufferB = {};
        self->bufferWidth = self->bufferHeight = 0;
        return 0;
    }
    self->bufferWidth = *width;
    self->bufferHeight = *height;
    // The new buffers hold only zeros; the count of 0 keeps copyNewestFrame from showing them as a
    // picture.
    self->framesDone = 0;
    return 1;
}

// Leaves the buffers alone, so the last picture can still be copied after the video output closes.
void VlcNativePlayer::formatCleanup(void*) {}

// Picks the buffer that was not written last. With the flag false the picture goes to B and the
// flag becomes true; the next one goes to A and sets it back.
void* VlcNativePlayer::lockFrame(void* opaque, void** planes) {
    auto* self = static_cast<VlcNativePlayer*>(opaque);
    // Held until unlockFrame: the main thread never reads a picture being written.
    self->mutex.lock();
    std::vector<std::uint8_t>& next = self->flipFlag ? self->bufferA : self->bufferB;
    self->flipFlag = !self->flipFlag;
    planes[0] = next.data();
    // No picture identifier is needed, as unlockFrame and display ignore it.
    return nullptr;
}

// Counts the picture while the mutex is still held. A std::mutex must be unlocked by the thread
// that locked it, so this has to run on the same thread as lockFrame.
void VlcNativePlayer::unlockFrame(void* opaque, void*, void* const*) {
    auto* self = static_cast<VlcNativePlayer*>(opaque);
    ++self->framesDone;
    self->mutex.unlock();
}

// Nothing to do at libvlc's display time: the picture appears when the main thread copies it.
void VlcNativePlayer::display(void*, void*) {}

// Only stores into atomics, so it needs no lock. Several events of one type between two polls
// merge into one.
void VlcNativePlayer::handleEvent(const libvlc_event_t* event, void* opaque) {
    auto* self = static_cast<VlcNativePlayer*>(opaque);
    switch (event->type) {
    case libvlc_MediaPlayerPlaying:
        // The volume is applied by the main thread when it handles this slot: no libvlc call here.
        self->setSlot(PLAYING, 1);
        break;
    case libvlc_MediaPlayerTimeChanged:
        self->setSlot(TIME_CHANGED, std::int32_t(event->u.media_player_time_changed.new_time));
        break;
    case libvlc_MediaPlayerPaused:
        self->setSlot(PAUSED, 1);
        break;
    case libvlc_MediaPlayerStopped:
        self->setSlot(STOPPED, 1);
        break;
    case libvlc_MediaPlayerEndReached:
        self->setSlot(END_REACHED, 1);
        break;
    case libvlc_MediaPlayerPositionChanged:
        self->setSlot(POSITION_CHANGED, std::int32_t(event->u.media_player_position_changed.new_position));
        break;
    case libvlc_MediaPlayerLengthChanged:
        self->setSlot(LENGTH_CHANGED, std::int32_t(event->u.media_player_length_changed.new_length));
        break;
    case libvlc_MediaPlayerEncounteredError:
        self->setSlot(ENCOUNTERED_ERROR, 1);
        break;
    case libvlc_MediaPlayerSeekableChanged:
        // Says only that the event came, not whether the media can be seeked.
        self->setSlot(SEEKABLE, 1);
        break;
    // The snapshot and pausable events are attached but have no slot, so they end here.
    default:
        break;
    }
}

/*
 * Plays a video in a bitmap laid over the game and calls back once when it ends or fails. The
 * constructor does the whole start: it builds the bitmap, wires its events, registers a per-frame
 * listener that follows the game's volume, and begins playback. Both outcomes lead to
 * Playback::finish, which undoes that set-up and then runs the callback. A static handle to the
 * newest bitmap serves the focus handlers and the scripts.
 */
#include "video/FlxVideo.h"

#include "video/VlcBitmap.h"

#include "core/FlxG.h"
#include "graphics/Renderer.h"
#include "graphics/WindowOverlay.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/Reflection.h"
#include "util/Trace.h"

#include <filesystem>

// Each constructor replaces this, so pausing and resuming on focus act on the video started last.
Ref<VlcBitmap> FlxVideo::vlcBitmap;

// What one video needs until it finishes. The per-frame listener holds it, so the playback goes on
// (and calls back) even when nobody keeps the FlxVideo.
struct FlxVideo::Playback {
    Ref<VlcBitmap> bitmap;
    std::function<void()> finishCallback;
    // 0 means that no listener is registered.
    int volumeListener = 0;
    bool finished = false;

    void fixVolume() {
        if (bitmap) bitmap->setVolume(gameVolume());
    }
    void finish(bool failed) {
        if (finished) return;
        // Set before the teardown, so a second end or error event, even one raised during the
        // teardown or the callback, returns at once.
        finished = true;
        if (failed)
            trace("An error has occured while trying to load the video.\nPlease, check if the file you're "
                  "loading exists.");
        // The listener owns this playback: keep it until the callback has run.
        std::shared_ptr<Playback> hold;
        // Removing the listener destroys its strong reference, which may be the last one; without
        // hold, the members used below could vanish in the middle of this function.
        if (volumeListener) {
            hold = self.lock();
            WindowOverlay::instance().removeCallback(volumeListener);
            volumeListener = 0;
        }
        if (bitmap) {
            bitmap->stop();
            bitmap->dispose();
            FlxG::removeChild(bitmap);
        }
        // Runs after a failure too, so whoever waits for the video can go on. Calling a copy lets
        // the callback replace finishCallback while it runs.
        if (auto callback = finishCallback) callback();
    }
    // Weak, because a strong reference to itself would keep the playback from ever being freed.
    std::weak_ptr<Playback> self;
};

FlxVideo::FlxVideo(const std::string& name)
    : playback(std::make_shared<Playback>()), finishCallback(playback->finishCallback) {
    playback->self = playback;
    auto bitmap = make<VlcBitmap>();
    playback->bitmap = bitmap;
    vlcBitmap = bitmap;
    double stageHeight = Renderer::instance().windowHeight();
    bitmap->set_height(stageHeight);
    // The width follows from the height at 16:9: a window 720 high gives 1280.
    bitmap->set_width(stageHeight * 1.7777777777777777);
    // The playback owns the bitmap, so the bitmap's handlers hold it weakly; strong references
    // would form a cycle.
    std::weak_ptr<Playback> weak = playback;
    bitmap->onComplete = [weak] {
        if (auto p = weak.lock()) p->finish(false);
    };
    bitmap->onError = [weak] {
        if (auto p = weak.lock()) p->finish(true);
    };
    std::shared_ptr<Playback> strong = playback;
    playback->volumeListener = WindowOverlay::instance().onFrame([strong] { strong->fixVolume(); });
    bitmap->repeat = 0;
    bitmap->inWindow = false;
    bitmap->fullscreen = false;
    fixVolume();
    FlxG::addChildBelowMouse(bitmap);
    bitmap->onAddedToStage();
    // Playing comes last, so the handlers, the listener and the volume are in place before the
    // first event can arrive.
    bitmap->play(checkFile(name));
}

FlxVideo::~FlxVideo() = default;

void FlxVideo::fixVolume() {
    playback->fixVolume();
}

void FlxVideo::onVLCComplete() {
    playback->finish(false);
}

void FlxVideo::onVLCError() {
    playback->finish(true);
}

std::string FlxVideo::checkFile(const std::string& name) {
    if (name.find(':') == std::string::npos) {
        std::error_code ec;
        std::string dir = std::filesystem::current_path(ec).string();
        return "file:///" + dir + "/" + name;
    }
    if (name.find("file://") != std::string::npos || name.find("http") != std::string::npos) return name;
    return "file:///" + name;
}

// Percent-encodes the path of a file URL byte by byte and leaves other locations alone. A space
// (0x20) becomes "%20". A percent sign is encoded too, so running this twice would change the
// result again.
std::string FlxVideo::encodeLocation(const std::string& location) {
    static const std::string SCHEME = "file:///";
    if (location.compare(0, SCHEME.size(), SCHEME) != 0) return location;
    std::string out = SCHEME;
    static const char* HEX = "0123456789ABCDEF";
    for (size_t i = SCHEME.size(); i < location.size(); i++) {
        // Unsigned, so that bytes above 127 give a valid index into HEX.
        unsigned char c = (unsigned char)location[i];
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                     c == '-' || c == '_' || c == '.' || c == '~' || c == ':';
        if (plain) {
            out += char(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

double FlxVideo::volumeFor(bool muted, double gameVolume) {
    // Written as a negated test so that NaN also gives silence.
    if (muted || !(gameVolume > 0.01)) return 0;
    // Maps audible volumes to the upper half of the range: 0.02 gives 0.51, 0.5 gives 0.75 and 1
    // gives 1.
    return gameVolume * 0.5 + 0.5;
}

double FlxVideo::gameVolume() {
    return volumeFor(FlxG::sound.muted(), FlxG::sound.volume());
}

void FlxVideo::onFocus() {
    if (vlcBitmap) vlcBitmap->resume();
}

void FlxVideo::onFocusLost() {
    if (vlcBitmap) vlcBitmap->pause();
}

REFLECT_STATICS(FlxVideoStatics, "FlxVideo") {
    // Read anew on each access, so scripts see the current bitmap, or an empty value before the
    // first video.
    s.getter("vlcBitmap", [] { return FlxVideo::vlcBitmap ? Dynamic(FlxVideo::vlcBitmap) : Dynamic(); });
}

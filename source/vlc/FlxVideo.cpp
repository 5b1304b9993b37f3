/*
 * Plays a video in a player bitmap added below the mouse, sized from the window height, and runs
 * finishCallback when playback ends or fails. The constructor starts playback at once; completion
 * and error both lead to finish, which tears the bitmap down. A per-frame listener keeps the
 * volume in step with the game's sound and makes the object hold itself alive until finish. The
 * static vlcBitmap refers to the latest video, which is the one the focus handlers pause and
 * resume.
 */
#include "vlc/FlxVideo.h"

#include "core/FlxG.h"
#include "graphics/Renderer.h"
#include "graphics/WindowOverlay.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/Reflection.h"
#include "util/Trace.h"
#include "vlc/VlcBitmap.h"

#include <filesystem>

Ref<VlcBitmap> FlxVideo::vlcBitmap;

FlxVideo::FlxVideo(const std::string& name) : token(std::make_shared<FlxVideo*>(this)) {
    bitmap = make<VlcBitmap>();
    vlcBitmap = bitmap;
    double stageHeight = Renderer::instance().windowHeight();
    bitmap->set_height(stageHeight);
    // The width follows from a 16:9 ratio: a height of 720 gives 1280.
    bitmap->set_width(stageHeight * 1.7777777777777777);
    // The callbacks hold a weak token, because the static vlcBitmap can keep the bitmap alive
    // after this object is gone; a failed lock then makes them do nothing.
    std::weak_ptr<FlxVideo*> weak = token;
    bitmap->onComplete = [weak] {
        if (auto t = weak.lock()) (*t)->onVLCComplete();
    };
    bitmap->onError = [weak] {
        if (auto t = weak.lock()) (*t)->onVLCError();
    };
    volumeListener = WindowOverlay::instance().onFrame([weak] {
        auto t = weak.lock();
        if (!t) return;
        FlxVideo* self = *t;
        // weak_from_this cannot be locked inside the constructor, so the self-reference is taken
        // in the first frame callback.
        if (!self->keepAlive && !self->finished) self->keepAlive = self->weak_from_this().lock();
        self->fixVolume();
    });
    bitmap->repeat = 0;
    bitmap->inWindow = false;
    bitmap->fullscreen = false;
    fixVolume();
    FlxG::addChildBelowMouse(bitmap);
    bitmap->onAddedToStage();
    bitmap->play(checkFile(name));
}

FlxVideo::~FlxVideo() {
    *token = nullptr;
    token.reset();
    stopListening();
    // Dropped before it finished: the playback goes with it.
    if (!finished && bitmap) {
        bitmap->dispose();
        FlxG::removeChild(bitmap);
    }
}

void FlxVideo::stopListening() {
    if (volumeListener) WindowOverlay::instance().removeCallback(volumeListener);
    volumeListener = 0;
}

void FlxVideo::fixVolume() {
    if (bitmap) bitmap->setVolume(gameVolume());
}

void FlxVideo::finish() {
    if (finished) return;
    // Set before stop and dispose, so a completion or error raised during the teardown returns
    // early instead of running the callback twice.
    finished = true;
    stopListening();
    if (bitmap) {
        bitmap->stop();
        bitmap->dispose();
        FlxG::removeChild(bitmap);
    }
    // Released when this call returns, after the callback ran.
    Ref<FlxBasic> self = std::move(keepAlive);
    if (auto callback = finishCallback) callback();
}

void FlxVideo::onVLCComplete() {
    finish();
}

void FlxVideo::onVLCError() {
    if (finished) return;
    trace("An error has occured while trying to load the video.\nPlease, check if the file you're loading "
          "exists.");
    finish();
}

std::string FlxVideo::checkFile(const std::string& name) {
    if (name.find(':') == std::string::npos) {
        // With the error code overload, a failed lookup gives an empty directory instead of an
        // exception.
        std::error_code ec;
        std::string dir = std::filesystem::current_path(ec).string();
        return "file:///" + dir + "/" + name;
    }
    if (name.find("file://") != std::string::npos || name.find("http") != std::string::npos) return name;
    return "file:///" + name;
}

std::string FlxVideo::encodeLocation(const std::string& location) {
    static const std::string SCHEME = "file:///";
    if (location.compare(0, SCHEME.size(), SCHEME) != 0) return location;
    std::string out = SCHEME;
    static const char* HEX = "0123456789ABCDEF";
    for (size_t i = SCHEME.size(); i < location.size(); i++) {
        // Unsigned, so bytes above 127 give valid indexes into HEX. A space (0x20) becomes %20,
        // and a literal percent sign becomes %25.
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
    // The negated comparison also sends NaN to silence. Above the threshold, 0.5 gives 0.75 and 1
    // gives 1.
    if (muted || !(gameVolume > 0.01)) return 0;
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
    s.getter("vlcBitmap", [] { return FlxVideo::vlcBitmap ? Dynamic(FlxVideo::vlcBitmap) : Dynamic(); });
}

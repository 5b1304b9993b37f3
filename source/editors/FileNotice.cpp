/*
 * Shows one message at a time in the window overlay, with its text, remaining seconds and frame
 * callback kept in a single static record. show drops the old notice before it adds the new one,
 * and its callback counts the time down and places the text anew on each frame. When the time is
 * up, the callback calls clear, which takes out text and callback together.
 */
#include "editors/FileNotice.h"

#include "core/FlxG.h"
#include "display/FlxText.h"
#include "graphics/FlxCamera.h"
#include "graphics/WindowOverlay.h"
#include "util/Trace.h"

namespace {
struct Notice {
    Ref<FlxText> text;
    double left = 0;
    int frameCallback = 0;
};
Notice& notice() {
    static Notice n;
    return n;
}

// Centred near the bottom of the window.
void place(FlxText& text) {
    auto camera = WindowOverlay::instance().camera();
    double w = camera && camera->width > 1 ? camera->width : FlxG::width;
    double h = camera && camera->height > 1 ? camera->height : FlxG::height;
    text.x = (w - text.width) / 2;
    text.y = h - text.height - 24;
}
} // namespace

void FileNotice::show(const std::string& message) {
    trace(message);
    clear();
    auto& overlay = WindowOverlay::instance();
    auto text = make<FlxText>(0, 0, 0, message, 16);
    text->setBorderStyle(FlxTextBorderStyle::OUTLINE, 0xFF000000, 2);
    text->setCamera(overlay.camera());
    place(*text);
    overlay.add(text);
    auto& n = notice();
    n.text = text;
    n.left = SECONDS;
    n.frameCallback = overlay.onFrame([] {
        auto& current = notice();
        current.left -= FlxG::elapsed;
        if (current.left <= 0)
            FileNotice::clear();
        else if (current.text)
            place(*current.text); // the window may have been resized
    });
}

std::string FileNotice::showing() {
    return notice().text ? notice().text->getText() : std::string();
}

void FileNotice::clear() {
    auto& n = notice();
    auto& overlay = WindowOverlay::instance();
    // A frameCallback of 0 means none is registered, so clear may be called with nothing showing.
    if (n.frameCallback) overlay.removeCallback(n.frameCallback);
    n.frameCallback = 0;
    if (n.text) {
        overlay.remove(n.text);
        n.text->destroy();
    }
    n.text = nullptr;
}

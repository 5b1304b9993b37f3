/*
 * Keeps at most one notice alive in state shared by the static methods: the text, its update
 * listener and the time shown. show() takes down the previous notice before adding a new one, and
 * the listener calls hide() once the time is up.
 */
#include "widgets/SaveNotice.h"

#include "core/FlxG.h"
#include "display/FlxText.h"
#include "graphics/Renderer.h"
#include "graphics/WindowOverlay.h"
#include "util/Std.h"
#include "util/Trace.h"

namespace {
Ref<FlxText> notice;
// Zero means that no listener is registered.
int updateListener = 0;
double shownFor = 0;
} // namespace

void SaveNotice::show(const std::vector<std::string>& problems) {
    std::vector<std::string> lines;
    for (const auto& problem : problems)
        if (!problem.empty()) lines.push_back(problem);
    // Returning before hide() lets a call with nothing to say leave an earlier notice up.
    if (lines.empty()) return;
    hide();
    const std::string text = StringTools::join(lines, "\n");
    trace("Told the player: " + text);
    // The overlay draws in window pixels.
    const int windowWidth = Renderer::instance().windowWidth(),
              windowHeight = Renderer::instance().windowHeight();
    // Falls back to the game's size while the renderer reports no window size.
    const double width = windowWidth > 0 ? windowWidth : FlxG::width;
    const double height = windowHeight > 0 ? windowHeight : FlxG::height;
    // Placed at y 0 for now, because the height is known only once the text has wrapped.
    notice = make<FlxText>(10, 0, width - 20, text, 16);
    notice->setColor(0xFFFFCC33);
    notice->setBorderStyle(FlxTextBorderStyle::OUTLINE, 0xFF000000, 2);
    // At the foot of the window, clear of the frame-rate counter at the top.
    notice->y = height - notice->height - 10;
    WindowOverlay::instance().add(notice);
    shownFor = 0;
    // Counted in game time, drawn or not.
    updateListener = FlxG::signals.postUpdate.add([] {
        // The hide() call below removes this same listener while the signal is still running it.
        shownFor += FlxG::elapsed;
        if (shownFor >= SHOW_SECONDS) hide();
    });
}

Ref<FlxText> SaveNotice::current() {
    return notice;
}

void SaveNotice::hide() {
    if (updateListener) FlxG::signals.postUpdate.remove(updateListener);
    updateListener = 0;
    if (!notice) return;
    // Out of the overlay before it is destroyed, so the overlay holds no destroyed text.
    WindowOverlay::instance().remove(notice);
    notice->destroy();
    notice = nullptr;
}

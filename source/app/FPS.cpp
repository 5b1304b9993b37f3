/*
 * Counts drawn frames over a sliding second and rewrites the overlay text when that count changes.
 * listenFrames() registers a callback that turns clock ticks into a delta for __enterFrame, where
 * the rate, the memory figure and the colour are worked out. The callback captures the raw object,
 * so both destroy() and the destructor unregister it.
 */
#include "app/FPS.h"

#include "content/ClientPrefs.h"

#include "display/Font.h"
#include "graphics/WindowOverlay.h"
#include "platform/Clock.h"
#include "platform/SystemInfo.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

std::function<std::int64_t()> FPS::memorySource = [] { return SystemInfo::memoryInUse(); };

namespace {

void registerSansFont() {
    if (Font::isRegistered(FPS::SANS_FONT)) return;
    // The system's sans-serif face; the engine default is one too, so either path works.
    std::error_code ec;
    if (std::filesystem::exists(Font::DEFAULT_FONT_PATH, ec))
        Font::registerFont(FPS::SANS_FONT, Font::DEFAULT_FONT_PATH);
    else
        Font::registerFont(FPS::SANS_FONT, Font::defaultFont());
}

} // namespace

FPS::FPS(double x, double y, std::uint32_t color) : FlxText(x, y, 0, "", 14) {
    registerSansFont();
    setFormat(SANS_FONT, 14, color, FlxTextAlign::LEFT);
    setAutoSize(true);
    setText("FPS: ");
}

FPS::~FPS() {
    stopListening();
}

std::string FPS::formatMegabytes(double megabytes) {
    // Rounds to tenths, halves up: 12.34 becomes 123 tenths and prints "12.3", while 12.04 becomes
    // 120, a multiple of ten, and prints "12".
    double tenths = std::floor(megabytes * 10 + 0.5);
    char buffer[48];
    if (std::fmod(tenths, 10.0) == 0)
        std::snprintf(buffer, sizeof buffer, "%.0f", tenths / 10);
    else
        std::snprintf(buffer, sizeof buffer, "%.1f", tenths / 10);
    return buffer;
}

void FPS::__enterFrame(int deltaTime) {
    currentTime += deltaTime;
    // Added before the trimming, so the loop always meets an entry it keeps and front() never sees
    // an empty deque.
    times.push_back(currentTime);
    while (times.front() < currentTime - 1000) times.pop_front();

    int currentCount = static_cast<int>(times.size());
    // Averages this count with the previous frame's, halves up: 59 then 60 gives 59.5 and shows
    // 60.
    currentFPS = static_cast<int>(std::floor((currentCount + cacheCount) / 2.0 + 0.5));
    if (currentFPS > ClientPrefs::framerate) currentFPS = ClientPrefs::framerate;

    if (currentCount != cacheCount) {
        std::string text = "FPS: " + std::to_string(currentFPS);
        double bytes = memorySource ? static_cast<double>(memorySource()) : 0.0;
        double memory = std::fabs(std::floor(bytes / 1000000.0 * 10 + 0.5) / 10);
        text += "\nMemory: " + formatMegabytes(memory) + " MB";
        std::uint32_t textColor = 0xFFFFFF;
        // With a preferred rate of 60, the text turns red at 30 or below.
        if (memory > 3000 || ClientPrefs::framerate * 0.5 >= currentFPS) textColor = 0xFF0000;
        setColor(textColor);
        text += "\n";
        setText(text);
    }
    cacheCount = currentCount;
}

void FPS::listenFrames() {
    if (frameListener) return;
    // Starting from the present keeps the time before listening out of the first delta.
    lastTicks = Clock::global().ticks();
    std::weak_ptr<FlxBasic> weak = weak_from_this();
    frameListener = WindowOverlay::instance().onFrame([this, weak] {
        if (weak.expired()) return;
        std::int64_t now = Clock::global().ticks();
        int delta = static_cast<int>(now - lastTicks);
        lastTicks = now;
        __enterFrame(delta);
    });
}

void FPS::stopListening() {
    if (!frameListener) return;
    WindowOverlay::instance().removeCallback(frameListener);
    frameListener = 0;
}

void FPS::destroy() {
    stopListening();
    FlxText::destroy();
}

#pragma once
// The frame-rate and memory counter in the window's top-left corner: frames drawn in the last
// second (capped at the preferred rate) and the memory in use, red when the game runs at half its
// target rate or below or uses more than 3000 MB. It lives in the window-pixel overlay layer and
// keeps counting while hidden.

#include "display/FlxText.h"

#include <cstdint>
#include <deque>
#include <functional>

class FPS : public FlxText {
public:
    FPS(double x = 10, double y = 10, std::uint32_t color = 0x000000);
    ~FPS() override;

    int currentFPS = 0;
    int cacheCount = 0;
    // Sum of all frame times since the counter was made, ms.
    double currentTime = 0;
    // currentTime of each frame of the last second, oldest first.
    std::deque<double> times;

    // Once per drawn frame, with the time since the previous one in ms.
    void __enterFrame(int deltaTime);

    // Starts calling __enterFrame on every frame the window overlay draws, timed by the engine clock.
    void listenFrames();
    void stopListening();

    // Where the memory figure comes from (bytes in use); the process's own by default.
    static std::function<std::int64_t()> memorySource;
    // "1234.5" or "12": one decimal, none for a whole number.
    static std::string formatMegabytes(double megabytes);

    void destroy() override;
    std::string_view className() const override { return "openfl.display.FPS"; }

    // The system sans-serif family the counter asks for.
    static constexpr const char* SANS_FONT = "_sans";

private:
    int frameListener = 0;
    std::int64_t lastTicks = 0;
};

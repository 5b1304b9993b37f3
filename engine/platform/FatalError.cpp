#include "platform/FatalError.h"

#include "platform/Window.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Before any window exists a box can still be shown when a desktop is there and nobody asked for
// a headless run.
bool desktopWithoutWindow() {
    if (Window::instance().isOpen() || Window::requestedMode() != WindowMode::AUTO) return false;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return false;
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

} // namespace

void FatalError::show(const std::string& title, const std::string& text) {
    // Standard error always carries it, so logs keep the reason even when a box was shown.
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
    Window& window = Window::instance();
    if (window.mode() == WindowMode::WINDOWED || desktopWithoutWindow())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(),
                                 SDL_GL_GetCurrentWindow());
}

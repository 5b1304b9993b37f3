/*
 * Owns the one active window backend and forwards calls to it. A mode request walks a fixed list
 * from real window to null device, building a fresh device for each try until one opens. While no
 * device is held, forwarded calls do nothing, though setTitle still records the title.
 */
#include "platform/Window.h"

#include "platform/CommandLine.h"
#include "platform/WindowNullDevice.h"
#include "platform/WindowSdlDevice.h"
#include "util/Trace.h"

#include <cstdlib>
#include <cstring>

namespace {

const char* modeName(WindowMode mode) {
    switch (mode) {
    case WindowMode::WINDOWED:
        return "window";
    case WindowMode::HEADLESS_GL:
        return "headless (offscreen GL)";
    case WindowMode::HEADLESS_NO_GL:
        return "headless (no GL)";
    default:
        return "none";
    }
}

std::unique_ptr<WindowDevice> makeDevice(WindowMode mode) {
    if (mode == WindowMode::HEADLESS_NO_GL) return std::make_unique<WindowNullDevice>();
    return std::make_unique<WindowSdlDevice>(mode == WindowMode::HEADLESS_GL);
}

} // namespace

WindowMode Window::requestedMode() {
    // The command line is checked before the environment, and the GL flag wins if both flags are
    // given.
    if (CommandLine::has("--headless-gl")) return WindowMode::HEADLESS_GL;
    if (CommandLine::has("--headless")) return WindowMode::HEADLESS_NO_GL;
    if (const char* env = std::getenv("VELMORA_HEADLESS")) {
        if (std::strcmp(env, "gl") == 0) return WindowMode::HEADLESS_GL;
        // An empty value or 0 counts as unset; other values except gl select the mode without GL.
        if (*env && std::strcmp(env, "0") != 0) return WindowMode::HEADLESS_NO_GL;
    }
    return WindowMode::AUTO;
}

Window& Window::instance() {
    static Window window;
    return window;
}

bool Window::open(WindowMode wanted, int width, int height, const std::string& title) {
    WindowAttributes attributes;
    attributes.width = width;
    attributes.height = height;
    attributes.title = title;
    return open(wanted, attributes);
}

bool Window::open(WindowMode wanted, const WindowAttributes& attributes) {
    const WindowMode order[3] = {WindowMode::WINDOWED, WindowMode::HEADLESS_GL, WindowMode::HEADLESS_NO_GL};
    // AUTO and WINDOWED both start at index 0. HEADLESS_GL starts at 1, so a failed headless
    // request never ends in a visible window.
    int first = wanted == WindowMode::HEADLESS_GL ? 1 : wanted == WindowMode::HEADLESS_NO_GL ? 2 : 0;
    for (int i = first; i < 3; ++i) {
        if (!open(makeDevice(order[i]), attributes)) continue;
        // AUTO accepts whichever backend starts, so a fallback is reported only for an explicit
        // mode.
        if (wanted != WindowMode::AUTO && order[i] != wanted)
            trace("Window: could not start the " + std::string(modeName(wanted)) + " backend, running " +
                  modeName(order[i]));
        return true;
    }
    return false;
}

bool Window::open(std::unique_ptr<WindowDevice> next, const WindowAttributes& attributes) {
    // The old device goes before the new one is tried, so a failed open leaves nothing open and
    // the previous window is not restored.
    close();
    if (!next) return false;
    WindowAttributes fixed = attributes;
    if (fixed.width <= 0) fixed.width = DEFAULT_WIDTH;
    if (fixed.height <= 0) fixed.height = DEFAULT_HEIGHT;
    if (!next->open(fixed)) {
        next->close();
        return false;
    }
    // Ownership is taken only after a successful open, so isOpen() implies a started device.
    device = std::move(next);
    title_ = fixed.title;
    return true;
}

void Window::close() {
    if (device) device->close();
    device.reset();
}

void Window::setTitle(const std::string& title) {
    title_ = title;
    if (device) device->setTitle(title);
}

void Window::setFullscreen(bool on) {
    if (device) device->setFullscreen(on);
}

void Window::pumpEvents() {
    if (device) device->pumpEvents(*this);
}

void Window::setViewport(double offsetX, double offsetY, double scaleX, double scaleY) {
    if (device) device->setViewport(offsetX, offsetY, scaleX, scaleY);
}

void Window::swapBuffers() {
    if (device) device->swapBuffers();
}

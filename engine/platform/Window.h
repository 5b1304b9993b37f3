#pragma once
// The program's one window, whatever backend shows it: the SDL device (a real window, or a hidden
// one with offscreen GL) or the null device (no window, no GL). Opening falls back from the mode
// asked for toward the null device, which always opens. Only the platform and renderer files see
// SDL and GL; the rest of the engine goes through this.

#include "platform/WindowDevice.h"

#include <memory>
#include <string>

class Window : public WindowEvents {
public:
    static Window& instance();

    // The mode the user asked for: "--headless" (no GL) or "--headless-gl" on the command line, or
    // VELMORA_HEADLESS=1 / "gl" in the environment; Auto otherwise.
    static WindowMode requestedMode();

    static constexpr int DEFAULT_WIDTH = WindowAttributes::DEFAULT_WIDTH;
    static constexpr int DEFAULT_HEIGHT = WindowAttributes::DEFAULT_HEIGHT;

    // Opens the mode asked for, falling back toward HEADLESS_NO_GL when it cannot; true unless nothing
    // at all could start. Calling it again closes the previous backend first. A width or height
    // that is not positive takes the default.
    bool open(WindowMode wanted, const WindowAttributes& attributes);
    bool open(WindowMode wanted, int width = DEFAULT_WIDTH, int height = DEFAULT_HEIGHT,
              const std::string& title = "");
    // Opens this device (tests and other backends); false, and nothing open, when it cannot start.
    bool open(std::unique_ptr<WindowDevice> device, const WindowAttributes& attributes);
    void close();
    bool isOpen() const { return device != nullptr; }

    // The mode actually running (AUTO when closed).
    WindowMode mode() const { return device ? device->mode() : WindowMode::AUTO; }
    bool hasGL() const { return device && device->hasGL(); }
    bool isHeadless() const { return mode() != WindowMode::WINDOWED; }

    int width() const { return device ? device->width() : 0; }
    int height() const { return device ? device->height() : 0; }
    void setTitle(const std::string& title);
    const std::string& title() const { return title_; }
    void setFullscreen(bool on);

    // OS events since the last call: close → onQuit, focus → onFocusLost/onFocusGained, size →
    // onResize; keyboard, mouse and controller events go to the input layer.
    void pumpEvents();

    // Where the game's picture sits in the window, for pointer input: game pixel = (window pixel −
    // offset) / scale.
    void setViewport(double offsetX, double offsetY, double scaleX, double scaleY);

    // Presents the drawn frame (windowed only).
    void swapBuffers();

private:
    Window() = default;
    std::unique_ptr<WindowDevice> device;
    std::string title_;
};

#pragma once
// What a window backend does for the engine: open with the attributes asked for, hand OS events on,
// present frames, and say its size and whether it draws with GL. The SDL device and the null
// device implement it; platform/Window.h picks one and falls back from one to the next.

#include <functional>
#include <optional>
#include <string>

// How the program shows itself.
enum class WindowMode {
    // Windowed if a display works, else headless GL, else headless without GL.
    AUTO,
    WINDOWED,
    // A hidden window with an offscreen GL context: everything is drawn, nothing is shown.
    HEADLESS_GL,
    // No window and no GL: nothing is rasterised.
    HEADLESS_NO_GL,
};

// The window attributes of the start-up, with the values a fresh window gets.
struct WindowAttributes {
    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 720;

    int width = DEFAULT_WIDTH;
    int height = DEFAULT_HEIGHT;
    // Unset: the system places the window.
    std::optional<int> x;
    std::optional<int> y;
    std::string title;
    bool fullscreen = false;
    bool borderless = false;
    bool resizable = true;
    bool maximized = false;
    bool minimized = false;
    bool hidden = false;
    bool alwaysOnTop = false;
    bool allowHighDPI = false;
    bool vsync = false;
    // Depth and stencil planes of the default framebuffer (the sprite renderer uses neither).
    bool depthBuffer = true;
    bool stencilBuffer = true;
};

// Where a device reports OS events; a missing handler ignores the event.
struct WindowEvents {
    std::function<void()> onQuit;
    std::function<void()> onFocusLost;
    std::function<void()> onFocusGained;
    std::function<void(int width, int height)> onResize;
};

class WindowDevice {
public:
    virtual ~WindowDevice() = default;
    // False when this backend cannot start here; the device is then closed.
    virtual bool open(const WindowAttributes& attributes) = 0;
    virtual void close() = 0;
    virtual WindowMode mode() const = 0;
    virtual bool hasGL() const = 0;
    // The drawable size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void setTitle(const std::string& title) = 0;
    virtual void setFullscreen(bool on) = 0;
    // OS events since the last call; keyboard, mouse and controller events go to the input layer.
    virtual void pumpEvents(const WindowEvents& events) = 0;
    virtual void swapBuffers() = 0;
    // Where the game's picture sits in the window, for pointer input: game pixel = (window pixel −
    // offset) / scale.
    virtual void setViewport(double offsetX, double offsetY, double scaleX, double scaleY) = 0;
};

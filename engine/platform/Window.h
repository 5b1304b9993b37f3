#pragma once
// The platform window and its backend: a real SDL window with an OpenGL 3.3 core context, an
// offscreen GL context (SDL offscreen driver, EGL on Mesa), or no GL at all (nothing rasterised).
// Also the OS event pump. This and the renderer are the only places that see SDL windows and GL.

#include <functional>
#include <string>

enum class Backend {
    // Windowed if a display works, else headless GL, else headless without GL.
    Auto,
    Windowed,
    HeadlessGL,
    HeadlessNoGL,
};

class Window {
public:
    static Window& instance();

    // The backend the user asked for: "--headless" (no GL) or "--headless-gl" on the command line,
    // or VELMORA_HEADLESS=1 / "gl" in the environment; Auto otherwise.
    static Backend requestedBackend();

    static constexpr int DEFAULT_WIDTH = 1280;
    static constexpr int DEFAULT_HEIGHT = 720;

    // Opens the backend asked for, falling back toward HeadlessNoGL when it cannot; true unless
    // nothing at all could start. Calling it again closes the previous backend first.
    bool open(Backend wanted, int width = DEFAULT_WIDTH, int height = DEFAULT_HEIGHT,
              const std::string& title = "");
    void close();
    bool isOpen() const { return backend_ != Backend::Auto; }

    // The backend actually running (Auto when closed).
    Backend backend() const { return backend_; }
    bool hasGL() const { return backend_ == Backend::Windowed || backend_ == Backend::HeadlessGL; }
    bool isHeadless() const { return backend_ != Backend::Windowed; }

    int width() const { return width_; }
    int height() const { return height_; }
    void setTitle(const std::string& title);
    const std::string& title() const { return title_; }
    void setFullscreen(bool on);

    // OS events since the last call: close → onQuit, focus → onFocusLost/onFocusGained, size →
    // onResize; keyboard, mouse and controller events go to the input layer.
    void pumpEvents();
    std::function<void()> onQuit;
    std::function<void()> onFocusLost;
    std::function<void()> onFocusGained;
    std::function<void(int, int)> onResize;

    // Where the game's picture sits in the window, for pointer input: game pixel = (window pixel −
    // offset) / scale.
    void setViewport(double offsetX, double offsetY, double scaleX, double scaleY);

    // Presents the drawn frame (windowed only).
    void swapBuffers();

private:
    Window() = default;
    Backend backend_ = Backend::Auto;
    int width_ = 0;
    int height_ = 0;
    std::string title_;
    void* sdlWindow = nullptr;
    void* glContext = nullptr;
    bool videoInited = false;
    bool tryOpen(Backend kind);
};

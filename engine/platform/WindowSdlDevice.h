#pragma once
// The SDL backend: a window with an OpenGL 3.3 core context, shown (WINDOWED) or hidden on SDL's
// offscreen driver (HEADLESS_GL, EGL on Mesa). Also the OS event pump; input events go to SdlInput.

#include "platform/WindowDevice.h"

class WindowSdlDevice : public WindowDevice {
public:
    // `offscreen` makes the HEADLESS_GL backend, else the WINDOWED one.
    explicit WindowSdlDevice(bool offscreen) : offscreen(offscreen) {}
    ~WindowSdlDevice() override;

    bool open(const WindowAttributes& attributes) override;
    void close() override;
    WindowMode mode() const override { return offscreen ? WindowMode::HEADLESS_GL : WindowMode::WINDOWED; }
    bool hasGL() const override { return glContext != nullptr; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void setTitle(const std::string& title) override;
    void setFullscreen(bool on) override;
    void pumpEvents(const WindowEvents& events) override;
    void swapBuffers() override;
    void setViewport(double offsetX, double offsetY, double scaleX, double scaleY) override;

private:
    bool offscreen;
    int width_ = 0;
    int height_ = 0;
    void* sdlWindow = nullptr;
    void* glContext = nullptr;
    bool videoInited = false;
    bool controllersInited = false;
};

#pragma once
// The backend without a window or GL: it opens everywhere, has no OS events and presents nothing,
// so a run is decided by the engine's clock and the scripted input alone.

#include "platform/WindowDevice.h"

class WindowNullDevice : public WindowDevice {
public:
    bool open(const WindowAttributes& attributes) override;
    void close() override {}
    WindowMode mode() const override { return WindowMode::HEADLESS_NO_GL; }
    bool hasGL() const override { return false; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void setTitle(const std::string&) override {}
    void setFullscreen(bool) override {}
    void pumpEvents(const WindowEvents&) override {}
    void swapBuffers() override {}
    void setViewport(double, double, double, double) override {}

private:
    int width_ = WindowAttributes::DEFAULT_WIDTH;
    int height_ = WindowAttributes::DEFAULT_HEIGHT;
};

/*
 * Exercises the window front end, the fatal error message and the stored command line. Window is
 * one shared instance, so each test closes what it opened and removes callbacks before the locals
 * they capture go away. A scripted device takes the backend's place in one test, which shows both
 * directions: calls passed down to the device and events passed up to the window's callbacks.
 */
#include "platform/CommandLine.h"
#include "platform/FatalError.h"
#include "platform/Window.h"

#include <cstdlib>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

TEST(Window, HeadlessNoGLAlwaysOpens) {
    Window& w = Window::instance();
    ASSERT_TRUE(w.open(WindowMode::HEADLESS_NO_GL, 640, 360, "t"));
    EXPECT_EQ(w.mode(), WindowMode::HEADLESS_NO_GL);
    EXPECT_FALSE(w.hasGL());
    EXPECT_TRUE(w.isHeadless());
    EXPECT_EQ(w.width(), 640);
    w.pumpEvents();
    w.swapBuffers();
    w.close();
    EXPECT_FALSE(w.isOpen());
}

TEST(Window, OffscreenGLGivesACoreContextOrFallsBack) {
    Window& w = Window::instance();
    ASSERT_TRUE(w.open(WindowMode::HEADLESS_GL, 320, 180));
    // open() can succeed in another mode, so the mode tells whether GL was really obtained. The
    // shared window is closed before skipping, or it would stay open for the next test.
    if (w.mode() != WindowMode::HEADLESS_GL) {
        w.close();
        GTEST_SKIP() << "no offscreen GL on this machine";
    }
    EXPECT_TRUE(w.hasGL());
    // epoxy reports the version as ten times the major number plus the minor one, so 33 means
    // OpenGL 3.3.
    EXPECT_GE(epoxy_gl_version(), 33);
    // Opening again replaces the backend cleanly.
    ASSERT_TRUE(w.open(WindowMode::HEADLESS_NO_GL));
    EXPECT_FALSE(w.hasGL());
    w.close();
}

namespace {

// A backend of the test's own: what Window does with any device it is given.
class ScriptedDevice : public WindowDevice {
public:
    explicit ScriptedDevice(bool opens) : opens(opens) {}
    bool open(const WindowAttributes& a) override {
        w = a.width, h = a.height;
        return opens;
    }
    void close() override {}
    WindowMode mode() const override { return WindowMode::HEADLESS_NO_GL; }
    bool hasGL() const override { return false; }
    int width() const override { return w; }
    int height() const override { return h; }
    void setTitle(const std::string&) override {}
    void setFullscreen(bool) override {}
    void pumpEvents(const WindowEvents& events) override {
        // The new size is stored before the callbacks run, so the window's width already reads 800
        // by then. Resize comes before quit, and the test relies on that order.
        w = 800, h = 600;
        if (events.onResize) events.onResize(w, h);
        if (events.onQuit) events.onQuit();
    }
    void swapBuffers() override { ++swaps; }
    void setViewport(double ox, double, double sx, double) override { offsetX = ox, scaleX = sx; }
    bool opens;
    int w = 0, h = 0, swaps = 0;
    double offsetX = 0, scaleX = 0;
};

} // namespace

TEST(Window, AnyDeviceCanBeTheBackend) {
    Window& w = Window::instance();
    // A device that refuses to open must leave the window as if nothing had been tried: closed,
    // with its mode back at AUTO.
    EXPECT_FALSE(w.open(std::make_unique<ScriptedDevice>(false), WindowAttributes{}));
    EXPECT_FALSE(w.isOpen());
    EXPECT_EQ(w.mode(), WindowMode::AUTO);

    auto owned = std::make_unique<ScriptedDevice>(true);
    // Ownership moves into the window below, so this plain pointer is read only while the window
    // is still open.
    ScriptedDevice* device = owned.get();
    WindowAttributes attributes;
    attributes.width = 0; // not positive: the default size
    attributes.title = "scripted";
    ASSERT_TRUE(w.open(std::move(owned), attributes));
    EXPECT_EQ(w.width(), Window::DEFAULT_WIDTH);
    EXPECT_EQ(w.title(), "scripted");
    std::vector<std::string> seen;
    w.onResize = [&](int width, int height) {
        seen.push_back(std::to_string(width) + "x" + std::to_string(height));
    };
    w.onQuit = [&] { seen.push_back("quit"); };
    w.pumpEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"800x600", "quit"}));
    EXPECT_EQ(w.width(), 800);
    w.setViewport(10, 0, 2, 2);
    w.swapBuffers();
    EXPECT_EQ(device->offsetX, 10);
    EXPECT_EQ(device->scaleX, 2);
    EXPECT_EQ(device->swaps, 1);
    // Both callbacks hold a reference to `seen`, which ends with this test while the window lives
    // on.
    w.onResize = nullptr;
    w.onQuit = nullptr;
    w.close();
}

TEST(FatalError, HeadlessGoesToStandardError) {
    // Asked to run headless, so no box may block the test even on a desktop.
    setenv("VELMORA_HEADLESS", "1", 1);
    testing::internal::CaptureStderr();
    FatalError::show("Error", "something broke");
    unsetenv("VELMORA_HEADLESS");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: something broke\n");
}

TEST(CommandLine, StoresArgumentsAfterTheProgramName) {
    char prog[] = "velmora", a[] = "--headless", b[] = "x";
    char* argv[] = {prog, a, b, nullptr};
    // The count includes the program name, which is dropped: three entries in, two arguments
    // stored.
    CommandLine::set(3, argv);
    EXPECT_EQ(CommandLine::args(), (std::vector<std::string>{"--headless", "x"}));
    EXPECT_TRUE(CommandLine::has("--headless"));
    EXPECT_FALSE(CommandLine::has("velmora"));
    CommandLine::set(0, nullptr);
}

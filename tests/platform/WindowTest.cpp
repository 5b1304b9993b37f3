#include "platform/CommandLine.h"
#include "platform/FatalError.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <cstdlib>

TEST(Window, HeadlessNoGLAlwaysOpens) {
    Window& w = Window::instance();
    ASSERT_TRUE(w.open(Backend::HeadlessNoGL, 640, 360, "t"));
    EXPECT_EQ(w.backend(), Backend::HeadlessNoGL);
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
    ASSERT_TRUE(w.open(Backend::HeadlessGL, 320, 180));
    if (w.backend() != Backend::HeadlessGL) {
        w.close();
        GTEST_SKIP() << "no offscreen GL on this machine";
    }
    EXPECT_TRUE(w.hasGL());
    EXPECT_GE(epoxy_gl_version(), 33);
    // Opening again replaces the backend cleanly.
    ASSERT_TRUE(w.open(Backend::HeadlessNoGL));
    EXPECT_FALSE(w.hasGL());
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
    CommandLine::set(3, argv);
    EXPECT_EQ(CommandLine::args(), (std::vector<std::string>{"--headless", "x"}));
    EXPECT_TRUE(CommandLine::has("--headless"));
    EXPECT_FALSE(CommandLine::has("velmora"));
    CommandLine::set(0, nullptr);
}

/*
 * Exercises video playback at two levels. Two tests push hand-made pictures through
 * VlcNativePlayer's libvlc callbacks, so they need no decoder, and check the copying and its
 * pacing. The others play files through FlxVideo in a headless game, where VideoRig steps frames
 * in real time and counts the finish callbacks; they are skipped when libvlc cannot start.
 * FlxVideo::vlcBitmap, the overlay, the clock and the game's sound settings are global, so start()
 * has to come before a test reads the bitmap.
 */
#include "video/FlxVideo.h"
#include "video/VlcBitmap.h"
#include "video/VlcNativePlayer.h"

#include "core/FlxG.h"
#include "graphics/BitmapData.h"
#include "graphics/DrawList.h"
#include "graphics/FlxCamera.h"
#include "graphics/WindowOverlay.h"
#include "platform/Clock.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/Reflection.h"

#include "../harness/Harness.h"
#include "support/TraceCapture.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

namespace {
// The committed clip: 12 frames of 64x36 test pattern, 0.5 s, no sound.
std::string clipName() {
    std::filesystem::path clip = std::filesystem::path(VELMORA_FIXTURES) / "media" / "clip.mp4";
    // Relative, as the play screen passes its asset paths.
    return std::filesystem::relative(clip).generic_string();
}

// Plays a video in a headless game. libvlc decodes in real time on its own threads, so frames are
// stepped with short real pauses until `done` holds or a generous deadline passes.
struct VideoRig {
    // Declared first, so the game is built before the video and destroyed after it.
    Harness harness{[] { return make<FlxState>(); }};
    int finishes = 0;
    Ref<FlxVideo> video;

    bool start(const std::string& name) {
        // A throwaway player tells whether libvlc can start at all. On false no video has been
        // made, so a skipped test leaves no playback behind.
        if (!VlcNativePlayer().hasInstance()) return false;
        video = make<FlxVideo>(name);
        // The callback holds the rig's address, so a started rig must not be copied or moved.
        video->finishCallback = [this] { finishes++; };
        return true;
    }
    bool runUntil(const std::function<bool()>& done, double seconds = 20) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the deadline and before any step: one that already holds
        // returns true at once, without advancing the game.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            harness.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        return true;
    }
    void runFor(double seconds) {
        // The condition never holds, so only the deadline ends the run; the false that comes back
        // is expected and dropped.
        runUntil([] { return false; }, seconds);
    }
    bool inOverlay(const Ref<VlcBitmap>& b) const {
        const auto& list = WindowOverlay::instance().children();
        return std::find(list.begin(), list.end(), b) != list.end();
    }
};

// A macro because GTEST_SKIP returns from the function it is written in; inside a helper it would
// leave only the helper and the test would go on.
#define SKIP_WITHOUT_LIBVLC(rig, name)                                                                       \
    if (!(rig).start(name)) GTEST_SKIP() << "libvlc cannot start on this machine (no plugins?)"

// Stands in for libvlc's video thread: one picture of width×height B,G,R,X bytes.
void decode(VlcNativePlayer& p, unsigned width, unsigned height, std::uint8_t blue, std::uint8_t green,
            std::uint8_t red) {
    // libvlc hands the format callback the address of its opaque pointer, but the lock and unlock
    // callbacks the pointer itself, which is why both forms appear here.
    void* opaque = &p;
    char chroma[5] = "I420";
    unsigned w = width, h = height, pitch = 0, lines = 0;
    // The result is the number of picture buffers, with 0 meaning refusal. A failed ASSERT leaves
    // only this helper, not the calling test.
    ASSERT_EQ(VlcNativePlayer::formatSetup(&opaque, chroma, &w, &h, &pitch, &lines), 1u);
    EXPECT_EQ(std::string(chroma, 4), "RV32");
    EXPECT_EQ(pitch, width * 4);
    EXPECT_EQ(lines, height);
    void* planes[1] = {nullptr};
    // The order is lock, write, unlock: locking supplies the buffer address in planes[0], and the
    // picture is handed over by the unlock.
    VlcNativePlayer::lockFrame(&p, planes);
    auto* bytes = static_cast<std::uint8_t*>(planes[0]);
    for (unsigned i = 0; i < width * height; ++i) {
        bytes[i * 4] = blue;
        bytes[i * 4 + 1] = green;
        bytes[i * 4 + 2] = red;
        // The unused fourth byte is 0 on purpose: the opaque alpha the tests expect must then come
        // from the copy, not from the source.
        bytes[i * 4 + 3] = 0;
    }
    VlcNativePlayer::unlockFrame(&p, nullptr, planes);
}
} // namespace

TEST(VideoPlaybackTest, FrameCopyStaysInsideTheBufferLibvlcWasGiven) {
    VlcNativePlayer player;
    // Starts as all zero, so a pixel the copy did not touch still reads 0.
    BitmapData target(8, 8, true, 0);
    EXPECT_FALSE(player.copyNewestFrame(target, 8, 8)) << "no picture yet";

    // The player reports a bigger picture (8x8) than the buffers libvlc was given (4x2): only the
    // 4x2 that exist are copied, opaque, with B,G,R turned into the bitmap's colours.
    decode(player, 4, 2, 0x10, 0x20, 0x30);
    ASSERT_TRUE(player.copyNewestFrame(target, 8, 8));
    // Bytes 10 20 30 in B,G,R order read as 0xFF302010. Pixel (3,1) is the last one inside the 4x2
    // picture; (4,0) and (0,2) are the first beyond its right and lower edges.
    EXPECT_EQ(target.getPixel32(0, 0), 0xFF302010u);
    EXPECT_EQ(target.getPixel32(3, 1), 0xFF302010u);
    EXPECT_EQ(target.getPixel32(4, 0), 0u);
    EXPECT_EQ(target.getPixel32(0, 2), 0u);

    // The newest of the two alternating buffers wins; a larger picture is cut to the bitmap.
    decode(player, 16, 16, 0, 0, 0xFF);
    decode(player, 16, 16, 0xFF, 0, 0);
    ASSERT_TRUE(player.copyNewestFrame(target, 16, 16));
    // The red picture came first and the blue one second, so a stale buffer would give 0xFFFF0000.
    // (7,7) is the bitmap's last pixel.
    EXPECT_EQ(target.getPixel32(7, 7), 0xFF0000FFu);

    // Sizes libvlc must not be given buffers for.
    void* opaque = &player;
    char chroma[5] = "I420";
    unsigned pitch = 0, lines = 0;
    for (auto [w, h] : {std::pair{0u, 10u}, {10u, 0u}, {VlcNativePlayer::MAX_SIDE + 1, 10u}}) {
        // Fresh copies for each case, because the callback takes the sizes by pointer.
        unsigned cw = w, ch = h;
        EXPECT_EQ(VlcNativePlayer::formatSetup(&opaque, chroma, &cw, &ch, &pitch, &lines), 0u)
            << w << "x" << h;
    }
    // Releasing drops the stored picture too, so copying fails again as it did before the first
    // one.
    player.release();
    EXPECT_FALSE(player.copyNewestFrame(target, 8, 8));
}

TEST(VideoPlaybackTest, FramesAreCopiedAtMostEvery8Point3Milliseconds) {
    Clock& clock = Clock::global();
    // The clock is global. An ASSERT added to this test body could return before the mode is put
    // back at the end.
    bool wasManual = clock.isManual();
    clock.setManual(true);
    auto bitmap = make<VlcBitmap>();
    // Player, size and playing flag are set by hand in place of a real start, so render() runs
    // with no libvlc playback.
    bitmap->libvlc = std::make_unique<VlcNativePlayer>();
    decode(*bitmap->libvlc, 4, 4, 1, 2, 3);
    bitmap->videoWidth = bitmap->videoHeight = 4;
    bitmap->isPlaying = true;
    // Time counts from the last copy and any surplus is dropped. At 5 ms the steps reach 5, then
    // 10, so every second one copies: 4 of 8. At 8 ms it is 8, then 16: 2 of 4, where carrying the
    // surplus over would give 3.
    struct Case {
        double stepMs;
        int frames, copies;
    } cases[] = {{5, 8, 4}, {1000.0 / 60, 6, 6}, {9, 4, 4}, {8, 4, 2}};
    for (const Case& c : cases) {
        // Starts the case with no time elapsed, so nothing left from the previous step size counts
        // towards its first copy.
        bitmap->oldTime = clock.ticks();
        int before = bitmap->framesCopied();
        for (int i = 0; i < c.frames; ++i) {
            clock.advance(c.stepMs);
            // The one decoded picture serves all the cases: copying does not use it up, and
            // framesCopied() counts copies, not distinct pictures.
            bitmap->render();
        }
        EXPECT_EQ(bitmap->framesCopied() - before, c.copies) << c.stepMs << " ms apart";
    }
    EXPECT_EQ(bitmap->frameBitmap()->getPixel32(0, 0), 0xFF030201u);
    bitmap->dispose();
    clock.setManual(wasManual);
}

TEST(VideoPlaybackTest, PlaysOverTheGameAtItsVolumeAndEndsOnce) {
    VideoRig rig;
    FlxG::sound.setVolume(0.5);
    SKIP_WITHOUT_LIBVLC(rig, clipName());
    // An own reference, since the test goes on inspecting the bitmap after the video has ended.
    Ref<VlcBitmap> bitmap = FlxVideo::vlcBitmap;
    ASSERT_TRUE(bitmap);
    EXPECT_TRUE(rig.inOverlay(bitmap));
    // Stage height with a 16/9 width, whatever the video's own size.
    EXPECT_DOUBLE_EQ(bitmap->get_height(), 720);
    EXPECT_DOUBLE_EQ(bitmap->get_width(), 1280);
    // Scripts reach the bitmap's fields by name, the display size among them.
    auto byName = Reflection::getStatic("FlxVideo", "vlcBitmap.width");
    ASSERT_TRUE(byName);
    EXPECT_DOUBLE_EQ(byName->toFloat(), 1280);

    // Also stops on a finish, so a machine without the decoder is skipped quickly and does not sit
    // out the whole deadline.
    bool sawFrame = rig.runUntil([&] { return bitmap->framesCopied() > 0 || rig.finishes > 0; });
    if (rig.finishes > 0 && bitmap->framesCopied() == 0)
        GTEST_SKIP() << "libvlc cannot decode the H.264 clip on this machine";
    ASSERT_TRUE(sawFrame);
    EXPECT_EQ(bitmap->videoWidth, 64);
    EXPECT_EQ(bitmap->videoHeight, 36);
    EXPECT_DOUBLE_EQ(bitmap->get_height(), 720) << "the asked size survives the start";
    // 1280 / 64 = 20: the display size is reached by scaling the small picture, whose own size
    // stays 64x36.
    EXPECT_DOUBLE_EQ(bitmap->scale.x, 1280.0 / 64);
    EXPECT_EQ(bitmap->frameBitmap()->getPixel32(1, 1) >> 24, 0xFFu);
    EXPECT_NE(bitmap->frameBitmap()->getPixel32(1, 1), 0xFF000000u) << "a test pattern, not black";
    // Game volume 0.5 maps to 0.75 on the player, the same curve that gives 75 of 100 in the
    // volume table.
    EXPECT_DOUBLE_EQ(bitmap->get_volume(), 0.75);
    // Drawn in window pixels at the asked size, from the top-left corner.
    rig.harness.step();
    const DrawList& drawn = WindowOverlay::instance().camera()->drawList;
    bool fullHeight = false;
    for (size_t q = 0; q < drawn.quadCount(); ++q) {
        // Each quad has four vertices. Taking the minimum and maximum gives its bounds whatever
        // order the corners come in.
        const QuadVertex* v = drawn.vertexData() + q * 4;
        float x0 = std::min({v[0].x, v[1].x, v[2].x, v[3].x}),
              x1 = std::max({v[0].x, v[1].x, v[2].x, v[3].x});
        float y0 = std::min({v[0].y, v[1].y, v[2].y, v[3].y}),
              y1 = std::max({v[0].y, v[1].y, v[2].y, v[3].y});
        fullHeight = fullHeight || (x0 == 0 && y0 == 0 && x1 == 1280 && y1 == 720);
    }
    EXPECT_TRUE(fullHeight);
    FlxG::sound.setMuted(true);
    // The mute reaches the player only by way of a game frame, so one is stepped before the volume
    // is read.
    rig.harness.step();
    EXPECT_DOUBLE_EQ(bitmap->get_volume(), 0);
    FlxG::sound.setMuted(false);

    WindowOverlay::instance().windowResized(800, 600);
    EXPECT_DOUBLE_EQ(bitmap->get_height(), 600);
    // The width follows the height, not the window: 600 * 16 / 9 is about 1066.7, wider than the
    // 800 pixels available.
    EXPECT_NEAR(bitmap->get_width(), 600 * 16.0 / 9, 1e-9);

    ASSERT_TRUE(rig.runUntil([&] { return rig.finishes > 0; }));
    EXPECT_EQ(rig.finishes, 1);
    EXPECT_TRUE(bitmap->isDisposed);
    EXPECT_FALSE(bitmap->libvlc->hasPlayer()) << "libvlc objects released at the end";
    EXPECT_FALSE(rig.inOverlay(bitmap));
    EXPECT_EQ(FlxVideo::vlcBitmap, bitmap) << "stays set after the end";

    // Later calls on the finished bitmap change nothing and never call back.
    FlxVideo::onFocusLost();
    FlxVideo::onFocus();
    bitmap->setVolume(1);
    bitmap->seek(0.5);
    bitmap->play();
    bitmap->stop();
    rig.runFor(0.2);
    EXPECT_EQ(rig.finishes, 1);
    // The game volume is still 0.5, so a live listener would have pulled this back to 0.75 during
    // the steps above.
    EXPECT_DOUBLE_EQ(bitmap->get_volume(), 1) << "the volume listener went with the video";
    FlxG::sound.setVolume(1);
}

TEST(VideoPlaybackTest, MissingFileTracesBothMessagesAndContinuesOnce) {
    VideoRig rig;
    // Set up before the start, so messages traced while the file is being opened are caught too.
    TraceCapture traces;
    SKIP_WITHOUT_LIBVLC(rig, "assets/videos/no such video.mp4");
    rig.video.reset(); // the playback does not depend on the caller keeping the video
    ASSERT_TRUE(rig.runUntil([&] { return rig.finishes > 0; }));
    // Keeps stepping after the finish, to give a wrongly repeated callback time to show up.
    rig.runFor(0.2);
    EXPECT_EQ(rig.finishes, 1);
    EXPECT_TRUE(traces.saw("VLC ERROR - File not found?"));
    EXPECT_TRUE(traces.saw("An error has occured while trying to load the video.\nPlease, check if the file "
                           "you're loading exists."));
    EXPECT_FALSE(rig.inOverlay(FlxVideo::vlcBitmap));
    EXPECT_FALSE(FlxVideo::vlcBitmap->libvlc->hasPlayer());
}

TEST(VideoPlaybackTest, UndecodableFileEndsAtOnceWithoutAPicture) {
    VideoRig rig;
    std::string broken =
        std::filesystem::relative(std::filesystem::path(VELMORA_FIXTURES) / "media" / "broken.mp4")
            .generic_string();
    SKIP_WITHOUT_LIBVLC(rig, broken);
    ASSERT_TRUE(rig.runUntil([&] { return rig.finishes > 0; }));
    rig.runFor(0.2);
    EXPECT_EQ(rig.finishes, 1);
    EXPECT_EQ(FlxVideo::vlcBitmap->framesCopied(), 0);
    EXPECT_FALSE(rig.inOverlay(FlxVideo::vlcBitmap));
}

TEST(VideoPlaybackTest, FocusLossPausesAndFocusReturnResumes) {
    // Focus lost while libvlc is still opening the file, and while frames are coming.
    for (bool afterFirstFrame : {false, true}) {
        SCOPED_TRACE(afterFirstFrame ? "paused while playing" : "paused while opening");
        // A new rig per pass, so the finish count and the video start afresh.
        VideoRig rig;
        SKIP_WITHOUT_LIBVLC(rig, clipName());
        Ref<VlcBitmap> bitmap = FlxVideo::vlcBitmap;
        if (afterFirstFrame) {
            rig.runUntil([&] { return bitmap->framesCopied() > 0 || rig.finishes > 0; });
            if (bitmap->framesCopied() == 0)
                GTEST_SKIP() << "libvlc cannot decode the H.264 clip on this machine";
            // The clip lasts only half a second, so it could be over before the pause below.
            ASSERT_EQ(rig.finishes, 0) << "the clip ended before it could be paused";
        }

        // Twice each: focus changes are idempotent.
        FlxVideo::onFocusLost();
        FlxVideo::onFocusLost();
        EXPECT_FALSE(bitmap->isPlaying);
        int copies = bitmap->framesCopied();
        int time = bitmap->getTime();
        rig.runFor(1.0); // twice the clip's length
        EXPECT_EQ(rig.finishes, 0) << "a paused video does not end";
        EXPECT_FALSE(bitmap->isPlaying);
        EXPECT_EQ(bitmap->framesCopied(), copies);
        // The position may run on slightly after the pause request. Had the video kept playing, it
        // would have reached the end of its 500 ms.
        EXPECT_LE(bitmap->getTime() - time, 100);

        FlxVideo::onFocus();
        FlxVideo::onFocus();
        EXPECT_TRUE(bitmap->isPlaying);
        ASSERT_TRUE(rig.runUntil([&] { return rig.finishes > 0; }));
        EXPECT_EQ(rig.finishes, 1);
        // Comparing with the count at the pause shows that pictures came again after the resume,
        // not merely that the video ended.
        EXPECT_GT(bitmap->framesCopied(), copies);
    }
}

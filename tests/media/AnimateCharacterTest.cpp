// The demo singer drawn as an Animate atlas: built through the character file's texture-atlas path
// and dancing on the beat on a headless screen.

#include "app/MusicBeatState.h"
#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "play/Conductor.h"
#include "sprites/Character.h"

#include "graphics/BitmapData.h"

#include "../harness/Harness.h"
#include "support/DemoPack.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {
// A bare state around one dancer. It logs the animation name on each beat, so the test can check
// the whole sequence afterwards without having to catch beats between steps.
struct DanceFloor : MusicBeatState {
    Ref<Character> dancer;
    std::vector<std::string> beatAnims;
    void create() override {
        MusicBeatState::create();
        dancer = make<Character>(100, 50, "tessel");
        add(dancer);
    }
    void beatHit() override {
        dancer->dance();
        // Read after dance(), so the entry names the animation this beat started and not the one
        // it replaced.
        beatAnims.push_back(dancer->animation.name());
    }
};

// A pixel of the frame's own picture (frames may share one sheet).
uint32_t pixelOf(const Ref<FlxFrame>& frame, int x, int y) {
    // A missing frame or a point outside it reads as 0, so a failed lookup shows up as a colour
    // mismatch and not a crash. The bounds are the frame's own, because in a shared sheet the next
    // pixel belongs to another picture.
    if (!frame || !frame->parent || !frame->parent->bitmap) return 0;
    if (x < 0 || y < 0 || x >= frame->frame.width || y >= frame->frame.height) return 0;
    return frame->parent->bitmap->getPixel32(int(frame->frame.x) + x, int(frame->frame.y) + y);
}

// Compares the four 8-bit channels one by one, alpha included, and allows a difference of 3 in
// each. Red 0x6B against 0x6E passes, against 0x6F it fails.
bool near(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)) > 3) return false;
    return true;
}

class AnimateCharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(DemoPack::root().empty()) << DemoPack::error();
        // Filled by position, so the order here must match the fields of `saved`. songPosition and
        // bpm are both doubles; swapping them would compile and restore the wrong values.
        saved = {Paths::root,    Paths::currentModDirectory, Conductor::songPosition,
                 Conductor::bpm, Conductor::bpmChangeMap,    ClientPrefs::noteOffset};
        Paths::root = DemoPack::root();
        Paths::currentModDirectory = "";
        Conductor::bpmChangeMap.clear();
        // 120 bpm makes a beat 60000 / 120 = 500 ms, which the beat count in the test rests on.
        Conductor::changeBPM(120);
        Conductor::songPosition = 0;
        ClientPrefs::noteOffset = 0;
        FlxTransitionableState::skipNextTransIn = true;
        FlxTransitionableState::skipNextTransOut = true;
    }
    void TearDown() override {
        Paths::root = saved.root;
        Paths::currentModDirectory = saved.mod;
        Conductor::bpmChangeMap = saved.map;
        Conductor::changeBPM(saved.bpm);
        Conductor::songPosition = saved.position;
        ClientPrefs::noteOffset = saved.noteOffset;
        // These flags are not part of `saved`; they go to false whatever they held before.
        FlxTransitionableState::skipNextTransIn = false;
        FlxTransitionableState::skipNextTransOut = false;
    }
    struct {
        std::string root, mod;
        double position, bpm;
        std::vector<TempoChange> map;
        int noteOffset;
    } saved;
};
} // namespace

TEST_F(AnimateCharacterTest, AtlasCharacterDancesOnTheBeat) {
    Harness h([] { return make<DanceFloor>(); });
    h.step();
    auto* floor = h.stateAs<DanceFloor>();
    ASSERT_TRUE(floor && floor->dancer);
    Character& dancer = *floor->dancer;
    EXPECT_EQ(dancer.atlasKind, "texture");
    // Six labels of the main timeline, every frame rendered at load.
    EXPECT_EQ(dancer.numFrames(), 24);
    for (const char* anim : {"danceLeft", "danceRight", "singLEFT", "singDOWN", "singUP", "singRIGHT"})
        EXPECT_TRUE(dancer.animation.exists(anim)) << anim;
    EXPECT_TRUE(dancer.danceIdle);

    // Two seconds at 120 bpm: four beats, each starting the other half of the dance.
    std::set<std::string> framesSeen;
    // The loop must carry the song past 2000 ms, where the fourth beat falls, but stop before 2500
    // ms, where a fifth would break the count.
    for (int i = 0; i < 130; ++i) {
        // No music runs here, so the test moves the song time itself, and does so before the step
        // that is to see it.
        Conductor::songPosition += Harness::FRAME_MS;
        h.step();
        if (dancer.getFrame()) framesSeen.insert(dancer.getFrame()->name);
    }
    ASSERT_EQ(floor->beatAnims.size(), 4u);
    // Either half may come first; what matters is that neighbours differ. A dance stuck on one
    // side fails at the second entry.
    for (size_t i = 0; i < floor->beatAnims.size(); ++i) {
        EXPECT_TRUE(floor->beatAnims[i] == "danceLeft" || floor->beatAnims[i] == "danceRight")
            << floor->beatAnims[i];
        if (i > 0) {
            EXPECT_NE(floor->beatAnims[i], floor->beatAnims[i - 1]);
        }
    }
    // Seeing number 5 as well as 0 of both halves shows that each one plays on through its frames
    // between beats.
    for (const char* name : {"danceLeft0", "danceLeft5", "danceRight0", "danceRight5"})
        EXPECT_TRUE(framesSeen.count(name)) << name;

    // The frames are different pictures, composed from the layers: the head's hair (a sprite stored
    // turned in the sheet) sits on top of the head, the singing mouth over the face.
    const auto& frames = dancer.getFrames();
    Ref<FlxFrame> rest = frames->getByName("danceLeft0"), swayed = frames->getByName("danceLeft3"),
                  sing = frames->getByName("singUP0");
    ASSERT_TRUE(rest && swayed && sing);
    EXPECT_TRUE(near(pixelOf(rest, 125, 44), 0xFF6B3FA0)) << std::hex << pixelOf(rest, 125, 44);
    EXPECT_TRUE(near(pixelOf(rest, 125, 99), 0xFFF3D2B5))
        << "shut mouth: skin " << std::hex << pixelOf(rest, 125, 99);
    EXPECT_TRUE(near(pixelOf(sing, 125, 95), 0xFFC04050))
        << "open mouth " << std::hex << pixelOf(sing, 125, 95);
    bool differs = false;
    // Samples every third pixel, up to 80 by 100 points, and stops at the first difference. A
    // point outside a frame counts as 0.
    for (int y = 0; y < 300 && !differs; y += 3)
        for (int x = 0; x < 240 && !differs; x += 3) differs = pixelOf(rest, x, y) != pixelOf(swayed, x, y);
    EXPECT_TRUE(differs);

    dancer.playAnim("singUP", true);
    h.step(2);
    EXPECT_EQ(dancer.animation.name(), "singUP");
    ASSERT_TRUE(dancer.getFrame());
    // rfind with position 0 is a starts-with test. The frame number is left open because the
    // animation may have advanced during the two steps.
    EXPECT_EQ(dancer.getFrame()->name.rfind("singUP", 0), 0u) << dancer.getFrame()->name;
}

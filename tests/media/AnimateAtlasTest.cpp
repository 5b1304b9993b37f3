/*
 * Checks the path from an exported animation to sprite frames: JSON becomes a library, the library
 * creates a clip, and AtlasFrameMaker draws the clip's labelled frames into pictures. The fixture
 * tests load atlases from disk with Paths pointed at the test data, while the symbol tests build
 * small JSON texts with the helpers below. Several tests also read the trace output, because
 * broken input is reported there and by a null result.
 */
#include "animate/AtlasFrameMaker.h"
#include "animate/SpriteAnimationLibrary.h"
#include "animate/SpriteMovieClip.h"
#include "animate/SpriteSymbol.h"
#include "content/Paths.h"
#include "play/PlayState.h"
#include "scripting/DebugLuaText.h"

#include "display/FlxSprite.h"
#include "graphics/FlxGraphic.h"
#include "util/Json.h"
#include "util/Trace.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// Traces captured for the life of the fixture.
class TraceCapture {
public:
    // The sink holds this object's address, so the capture must stay in place while it is
    // installed. The destructor clears the sink and does not bring back an earlier one, so
    // captures should not be nested.
    TraceCapture() {
        Trace::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~TraceCapture() { Trace::setSink(nullptr); }
    // Searches the lines kept since construction. Nothing empties the list, so text traced earlier
    // in a test matches too.
    bool contains(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// Paths keeps its root and mod directory in static variables, so both are saved and put back for
// the tests that follow.
class AnimateAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot = Paths::root;
        savedMod = Paths::currentModDirectory;
        Paths::root = std::string(VELMORA_FIXTURES) + "/media";
        Paths::currentModDirectory = "";
    }
    void TearDown() override {
        Paths::root = savedRoot;
        Paths::currentModDirectory = savedMod;
    }
    std::string savedRoot, savedMod;
};

std::vector<std::string> names(const Ref<FlxFramesCollection>& frames) {
    std::vector<std::string> out;
    for (const auto& f : frames->frames) out.push_back(f->name);
    return out;
}

// A stored frame's pixel at (x, y) of its own picture.
uint32_t pixelOf(const Ref<FlxFramesCollection>& frames, const std::string& name, int x, int y) {
    auto f = frames->getByName(name);
    // The frame's corner is its place in the shared sheet; adding it turns picture coordinates
    // into sheet coordinates.
    return frames->parent()->bitmap->getPixel32(int(f->frame.x) + x, int(f->frame.y) + y);
}

// A library over a symbol dictionary given as JSON text, with a tiny sprite list.
Ref<SpriteAnimationLibrary> library(const std::string& animation, const std::string& sprites = "{}") {
    // Only the animation text is checked for parse errors. The texture is plain white, as these
    // tests look at structure and not at pixels.
    auto a = Json::parse(animation), s = Json::parse(sprites);
    EXPECT_TRUE(a.ok()) << a.error;
    return make<SpriteAnimationLibrary>(a.value, s.value, make<BitmapData>(64, 64, true, 0xFFFFFFFF));
}

// layers is the inside of a JSON array: layer objects separated by commas, or nothing for a symbol
// without layers.
std::string symbol(const std::string& name, const std::string& layers) {
    return R"({"SYMBOL_name":")" + name + R"(","TIMELINE":{"LAYERS":[)" + layers + "]}}";
}
std::string main(const std::string& layers, const std::string& symbols = "") {
    return R"({"ANIMATION":)" + symbol("Main", layers) + R"(,"SYMBOL_DICTIONARY":{"Symbols":[)" + symbols +
           "]}}";
}
} // namespace

TEST_F(AnimateAtlasTest, LabelsBecomeNumberedFramesCutAtTheOrigin) {
    // The fixture's spritemap.json starts with a byte-order mark.
    auto frames = AtlasFrameMaker::construct("dancer");
    // Stops here on null, since the lines below use the frames.
    ASSERT_TRUE(frames);
    EXPECT_EQ(names(frames), (std::vector<std::string>{"idle0", "idle1", "idle2", "idle3", "idle4", "idle5",
                                                       "idle6", "idle7", "idle8", "idle9", "sing0", "sing1",
                                                       "sing2", "sing3", "sing4", "sing5"}));
    // idle0: the body (red 4×4) and the blinking eye (blue, stored turned) placed 4 px right.
    auto idle0 = frames->getByName("idle0");
    // The eye starts at x 4 and is 3 wide, so the picture is 4 + 3 = 7 wide.
    EXPECT_EQ(idle0->frame.width, 7);
    EXPECT_EQ(idle0->frame.height, 4);
    EXPECT_EQ(pixelOf(frames, "idle0", 1, 1), 0xFFFF0000u);
    EXPECT_EQ(pixelOf(frames, "idle0", 5, 1), 0xFF0000FFu);
    // The top byte is alpha, so 0 means transparent: the eye does not reach down to row 3.
    EXPECT_EQ(pixelOf(frames, "idle0", 5, 3) >> 24, 0u);
    // idle3: the eye is closed, so the picture shrinks; the label keeps its first frame's size.
    auto idle3 = frames->getByName("idle3");
    EXPECT_EQ(idle3->frame.width, 4);
    EXPECT_EQ(idle3->sourceSize.x, 7);
    EXPECT_EQ(idle3->sourceSize.y, 4);
    // sing0: the body moved to (-2, -2); only its part right of and below the origin shows.
    auto sing0 = frames->getByName("sing0");
    EXPECT_EQ(sing0->frame.width, 7);
    // Two of the body's four rows lie above the origin and are cut, leaving 4 - 2 = 2. Two of its
    // columns go the same way, so (1, 1) is still red and (3, 1) is empty.
    EXPECT_EQ(sing0->frame.height, 2);
    EXPECT_EQ(pixelOf(frames, "sing0", 1, 1), 0xFFFF0000u);
    EXPECT_EQ(pixelOf(frames, "sing0", 3, 1) >> 24, 0u);

    // The frames play as ordinary prefix animations.
    FlxSprite sprite;
    sprite.setFrames(frames);
    // The prefix picks sing0 to sing5 out of the shared collection, which makes six frames.
    sprite.animation.addByPrefix("sing", "sing", 24, false);
    sprite.animation.play("sing");
    ASSERT_TRUE(sprite.animation.curAnim);
    EXPECT_EQ(sprite.animation.curAnim->numFrames(), 6);
}

TEST_F(AnimateAtlasTest, ChosenLabelsInOrderUnknownOnesAddNothing) {
    auto frames = AtlasFrameMaker::construct("dancer", std::vector<std::string>{"sing", "nope", "idle"});
    ASSERT_TRUE(frames);
    auto n = names(frames);
    // Six frames of sing and ten of idle. The result follows the order asked for, so idle0 comes
    // right after sing5.
    ASSERT_EQ(n.size(), 16u);
    EXPECT_EQ(n.front(), "sing0");
    EXPECT_EQ(n[6], "idle0");
}

TEST_F(AnimateAtlasTest, SplitMissingAndBrokenAtlasesGiveNoFrames) {
    TraceCapture traces;
    EXPECT_FALSE(AtlasFrameMaker::construct("split"));
    EXPECT_TRUE(traces.contains("Only Spritemaps made with Adobe Animate 2018 are supported"));
    EXPECT_FALSE(AtlasFrameMaker::construct("nothing"));
    {
        // With a play screen the refusal is one of its debug lines too.
        auto play = make<PlayState>();
        play->luaDebugGroup = make<FlxTypedGroup<DebugLuaText>>();
        PlayState::instance = play.get();
        EXPECT_FALSE(AtlasFrameMaker::construct("split"));
        // Cleared before the checks, since a failing ASSERT leaves the block and destroys play
        // while the static pointer would still refer to it.
        PlayState::instance = nullptr;
        ASSERT_EQ(play->luaDebugGroup->length(), 1);
        EXPECT_EQ(play->luaDebugGroup->members[0]->getText(),
                  "Only Spritemaps made with Adobe Animate 2018 are supported");
    }

    auto texture = make<BitmapData>(4, 4, true, 0);
    // In each case one input is broken: cut-off animation text, a required key left out, or
    // cut-off spritemap text. The trace has to name the culprit.
    struct Case {
        const char* animation;
        const char* spritemap;
        const char* traced;
    } cases[] = {
        {"{", "{}", "Animation.json"},
        {"{\"ANIMATION\":{}}", "{}", "SYMBOL_DICTIONARY"},
        {"{\"SYMBOL_DICTIONARY\":{}}", "{}", "ANIMATION"},
        {"{\"SYMBOL_DICTIONARY\":{},\"ANIMATION\":{}}", "[1,", "spritemap.json"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(AtlasFrameMaker::fromData(c.animation, c.spritemap, texture, std::nullopt, false, "t"))
            << c.animation;
        EXPECT_TRUE(traces.contains(c.traced)) << c.traced;
    }
    // Mistyped keys load as less content.
    auto frames = AtlasFrameMaker::fromData(
        R"({"SYMBOL_DICTIONARY":{"Symbols":7},"ANIMATION":{"SYMBOL_name":3,"TIMELINE":{"LAYERS":{"x":1}}}})",
        R"({"ATLAS":{"SPRITES":[1,{"SPRITE":"x"}]}})", texture, std::nullopt, false, "t");
    // Unlike the broken input above, this gives a collection that exists but holds no frames.
    ASSERT_TRUE(frames);
    EXPECT_EQ(frames->numFrames(), 0u);
}

TEST(AnimateSymbolTest, KeyframesLayersAndLoopModes) {
    auto lib =
        library(main(R"({"Layer_name":"top","Frames":[{"index":0,"duration":3},{"index":3,"duration":2}]},
                               {"Layer_name":"bottom","Frames":[]})"));
    auto clip = lib->createAnimation();
    auto& sym = *clip->symbol;
    // The top layer ends at 3 + 2 = 5 and the empty bottom layer adds nothing to the length.
    EXPECT_EQ(sym.numFrames(), 5);
    // Exported top first, held bottom first, one container each.
    ASSERT_FALSE(sym.layersAreSelf());
    EXPECT_EQ(sym.layers()[0].name, "bottom");
    EXPECT_EQ(sym.layers()[1].name, "top");
    // Layer 1 is "top" after the reversal.
    for (int f : {0, 1, 2}) EXPECT_EQ(sym.getFrameData(1, f)->index, 0) << f;
    for (int f : {3, 4}) EXPECT_EQ(sym.getFrameData(1, f)->index, 3) << f;
    // The frames run from 0 to 4. A frame past the end and a layer that does not exist both give
    // null.
    EXPECT_EQ(sym.getFrameData(1, 5), nullptr);
    EXPECT_EQ(sym.getFrameData(7, 0), nullptr);

    // The symbol has 5 frames. playonce shows the last one, 4, for a frame past the end and for -1
    // alike. loop wraps in both directions: 7 - 5 = 2, -1 + 5 = 4 and -11 + 15 = 4.
    struct Case {
        const char* mode;
        int asked, shown;
    } cases[] = {{"playonce", 7, 4}, {"playonce", -1, 4}, {"loop", 7, 2}, {"loop", -1, 4}, {"loop", -11, 4}};
    for (const auto& c : cases) {
        sym.setLoopModeChecked(c.mode);
        sym.setCurrentFrame(c.asked);
        EXPECT_EQ(sym.currentFrame(), c.shown) << c.mode << " " << c.asked;
    }
    // The inner catch checks the message and throws again, so that the outer check still sees the
    // exception and its type.
    EXPECT_THROW(
        {
            try {
                sym.setLoopModeChecked("bounce");
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "Invalid loop mode: bounce");
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_THROW(sym.setTypeChecked("sprite"), std::invalid_argument);
    // Asking for a symbol by an unknown name is an error, unlike an instance inside a timeline
    // that refers to one.
    EXPECT_THROW(lib->createAnimation(false, "Ghost"), std::invalid_argument);
}

TEST(AnimateSymbolTest, GraphicChildFollowsItsKeyframeAge) {
    // Child "Five" has 5 frames; the parent's keyframe starts at 2 with firstFrame 2, loop "loop".
    std::string five = symbol("Five", R"({"Layer_name":"l","Frames":[{"index":0,"duration":5}]})");
    auto lib = library(main(R"({"Layer_name":"l","Frames":[{"index":0,"duration":2},{"index":2,"duration":8,
        "elements":[{"SYMBOL_Instance":{"SYMBOL_name":"Five","symbolType":"graphic","firstFrame":2,"loop":"loop"}}]}]})",
                            five));
    auto clip = lib->createAnimation();
    clip->setCurrentFrame(6);
    // One layer: the instance sits straight in the symbol.
    ASSERT_TRUE(clip->symbol->layersAreSelf());
    ASSERT_EQ(clip->symbol->layers()[0].children.size(), 1u);
    auto child = clip->symbol->layers()[0].children[0];
    EXPECT_EQ(child->symbolName(), "Five");
    EXPECT_EQ(child->currentFrame(), 1); // (2 + 4) mod 5
    // Leaving the keyframe hands the instance back to the pool, and the next use takes it again.
    clip->setCurrentFrame(0);
    // The keyframe at 0 has no elements, so the layer empties.
    EXPECT_TRUE(clip->symbol->layers()[0].children.empty());
    clip->setCurrentFrame(3);
    EXPECT_EQ(clip->symbol->layers()[0].children[0], child);
    // One frame into the keyframe: firstFrame 2 plus 1 is 3, so the reused instance carries
    // nothing over from its earlier frame.
    EXPECT_EQ(child->currentFrame(), 3);
}

TEST(AnimateSymbolTest, RotatedSpritePlacementAndUnknownNames) {
    auto lib =
        library(main(R"({"Layer_name":"l","Frames":[{"index":0,"duration":1,"elements":[
            {"ATLAS_SPRITE_instance":{"name":"r","Position":{"x":10,"y":20}}},
            {"SYMBOL_Instance":{"SYMBOL_name":"Missing","bitmap":{"name":"gone","Position":{"x":0,"y":0}}}},
            {"neither":{}}]}]})"),
                R"({"ATLAS":{"SPRITES":[{"SPRITE":{"name":"r","x":0,"y":0,"w":30,"h":5,"rotated":true}}]}})");
    auto clip = lib->createAnimation();
    clip->setCurrentFrame(0);
    const auto& children = clip->symbol->layers()[0].children;
    // The element with neither known key is skipped, so three entries give two children.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_TRUE(children[0]->bitmapShown());
    // The sprite is stored turned, 30 wide and 5 high. Turning it by -90 degrees swings it upwards
    // from its anchor, so the anchor is moved down by the stored width: 20 + 30 = 50.
    EXPECT_EQ(children[0]->bitmapRotation(), -90);
    EXPECT_EQ(children[0]->bitmapX(), 10);
    EXPECT_EQ(children[0]->bitmapY(), 50);
    // A symbol the atlas lacks shows the sprite symbol; a sprite it lacks shows nothing.
    EXPECT_EQ(children[1]->symbolName(), "___atlas_sprite___");
    EXPECT_FALSE(children[1]->bitmapShown());
    FlxRect b = clip->getBounds();
    EXPECT_EQ(b.x, 10);
    EXPECT_EQ(b.y, 20);
    // Shown upright, the sprite is 5 wide and 30 high and covers y 20 to 50. The child that shows
    // nothing does not widen the bounds.
    EXPECT_EQ(b.width, 5);
    EXPECT_EQ(b.height, 30);
}

TEST(AnimateSymbolTest, NamesLabelsAndStepping) {
    auto lib = library(main(R"({"Layer_name":"l","Frames":[{"index":0,"duration":4,"name":"b"},
                                {"index":4,"duration":4,"name":"a"}]})",
                            symbol("zeta", "") + "," + symbol("Alpha", "") + "," + symbol("beta", "")));
    // Sorted without regard to case; by character code Main would come before beta. The main
    // symbol is listed with the others.
    EXPECT_EQ(lib->getAnimationNames(), (std::vector<std::string>{"Alpha", "beta", "Main", "zeta"}));
    EXPECT_EQ(lib->getAnimationNames("b"), (std::vector<std::string>{"beta"}));
    auto clip = lib->createAnimation();
    // Labels keep their timeline order and are not sorted.
    EXPECT_EQ(clip->getFrameLabels(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(clip->symbol->getNextLabel(), "a");
    // After the last label the search wraps round to the first.
    EXPECT_EQ(clip->symbol->getNextLabel("a"), "b");
    // 24 fps: a frame every 41.7 ms; negative time steps back.
    clip->update(100);
    EXPECT_EQ(clip->currentFrame(), 2);
    // Unused time carries over. The first 100 ms give two frames and leave 16.7 ms; with 100 more
    // that makes 116.7, two further frames, and 33.3 ms remain.
    clip->update(100);
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_EQ(clip->currentLabel(), "a");
    // 33.3 - 150 = -116.7 ms, which is two whole frames back: 4 - 2 = 2. The part of a frame left
    // over does not cause another step.
    clip->update(-150);
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST(AnimateSymbolTest, SelfHoldingSymbolIsCutOff) {
    TraceCapture traces;
    // Loop's single frame holds another Loop, so without a depth limit placing it would go on for
    // ever. The limit ends the nesting and leaves a trace.
    std::string loop = symbol("Loop", R"({"Layer_name":"l","Frames":[{"index":0,"duration":1,
        "elements":[{"SYMBOL_Instance":{"SYMBOL_name":"Loop"}}]}]})");
    auto lib = library(main(R"({"Layer_name":"l","Frames":[{"index":0,"duration":1,
        "elements":[{"SYMBOL_Instance":{"SYMBOL_name":"Loop"}}]}]})",
                            loop));
    auto clip = lib->createAnimation();
    clip->setCurrentFrame(0);
    EXPECT_TRUE(traces.contains("nested too deep"));
}

TEST(AnimateSymbolTest, LabelRenderingStopsAtItsBudgets) {
    auto lib = library(main(R"({"Layer_name":"l","Frames":[{"index":0,"duration":10,"name":"run","elements":[
            {"ATLAS_SPRITE_instance":{"name":"s","Position":{"x":0,"y":0}}}]}]})"),
                       R"({"ATLAS":{"SPRITES":[{"SPRITE":{"name":"s","x":0,"y":0,"w":4,"h":4}}]}})");
    auto clip = lib->createAnimation();
    EXPECT_EQ(AtlasFrameMaker::getFramesArray(*clip, "run").size(), 10u);
    // The third argument caps the number of frames taken from the label, here 3 of its 10.
    EXPECT_EQ(AtlasFrameMaker::getFramesArray(*clip, "run", 3).size(), 3u);
    size_t pixels = 40; // room for two 4×4 pictures
    // Each picture costs 4 × 4 = 16 pixels. Two use 32 of the 40, and the remaining 8 cannot hold
    // a third, so drawing stops.
    EXPECT_EQ(AtlasFrameMaker::getFramesArray(*clip, "run", 10, &pixels).size(), 2u);
    // The counter ends at 0 and not at the 8 left over, so a caller passing it on has no room for
    // further pictures.
    EXPECT_EQ(pixels, 0u);
    // A label the clip does not have gives an empty list.
    EXPECT_TRUE(AtlasFrameMaker::getFramesArray(*clip, "walk").empty());
}

// The JSON speech-bubble box and its portraits: line defaults, which bubble animation each line
// gets, the callbacks, the typing speed's frame rate, the close, and the portrait file lookup.
#include "dialogue/DialogueFixture.h"
#include "widgets/Alphabet.h"

using SpeechBubbleBox = DialogueFixture;

namespace {
// Loops stand at even places and their openings at odd ones. SetUp takes the frame count from that
// parity, so a new bubble has to be added as a loop followed by its opening.
const char* const BUBBLES[] = {"speech bubble normal",     "Speech Bubble Normal Open",
                               "AHH speech bubble",        "speech bubble loud open",
                               "speech bubble middle",     "Speech Bubble Middle Open",
                               "AHH Speech Bubble middle", "speech bubble Middle loud open"};
} // namespace

// Adds the files a working box needs: the bubble atlas and one portrait for each side, so a test
// picks a left, right or centre speaker by naming bf, dad or gf.
class SpeechBubbleContent : public SpeechBubbleBox {
protected:
    // The base part runs first because it empties the asset caches. The files have to be in place
    // before a test makes its box, since the portraits are loaded while the box is built.
    void SetUp() override {
        SpeechBubbleBox::SetUp();
        std::vector<std::pair<std::string, int>> bubble;
        // Four loops of 2 frames and four openings of 4 make 24 frames, a sheet 1440 pixels wide.
        for (size_t i = 0; i < std::size(BUBBLES); ++i) bubble.push_back({BUBBLES[i], i % 2 ? 4 : 2});
        atlas("assets/shared/images/speech_bubble", bubble, 60, 30);
        portrait("bf", "left");
        portrait("dad", "right");
        portrait("gf", "center");
    }
    // Writes a portrait's atlas and the JSON that points at it. The side becomes dialogue_pos,
    // which decides where the box places the portrait and from where it slides in.
    void portrait(const std::string& name, const std::string& side) {
        atlas("assets/images/dialogue/" + name + "_art", {{name + " talk", 2}, {name + " idle", 1}}, 100,
              120);
        // All four offset pairs differ, so an offset check tells which variant was played. The
        // talk expression has separate loop and idle prefixes, while still uses the idle prefix
        // for both, which makes it the idle-only case.
        tree.write("assets/images/dialogue/" + name + ".json",
                   R"({"image":")" + name + R"(_art","dialogue_pos":")" + side +
                       R"(","scale":1,"position":[10,5],"animations":[)"
                       R"({"anim":"talk","loop_name":")" +
                       name + R"( talk","loop_offsets":[3,4],"idle_name":")" + name +
                       R"( idle","idle_offsets":[1,2]},)"
                       R"({"anim":"still","loop_name":")" +
                       name + R"( idle","loop_offsets":[0,0],"idle_name":")" + name +
                       R"( idle","idle_offsets":[7,8]}]})");
    }
};

// The lines are ordered so that each step changes something else: bf normal, bf angry, bf angry
// again, gf in the centre, dad on the right.
TEST_F(SpeechBubbleContent, EachLineGetsItsBubbleAndDefaults) {
    auto box = bubble(R"({"dialogue":[
        {"portrait":"bf","boxState":"happy","text":"hello"},
        {"portrait":"bf","boxState":"angry","text":"grr","speed":0,"expression":"talk"},
        {"portrait":"bf","boxState":"angry","text":"grr again","speed":0},
        {"portrait":"gf","expression":"talk"},
        {"portrait":"dad","text":"","speed":0.2}]})");
    EXPECT_EQ(linesReported, 0) << "the first line is shown before the owner listens";
    // This refers to the box's own record, so defaults the box writes back show up here: the first
    // line gives no speed and still reads 0.05.
    const Dynamic& lines = box->dialogueList["dialogue"];
    EXPECT_EQ(lines[0]["boxState"].asString(), "happy") << "kept, shown as normal";
    EXPECT_DOUBLE_EQ(lines[0]["speed"].asFloat(), 0.05);
    EXPECT_EQ(box->box->animation.name(), "normalOpen") << "a new speaker opens the bubble";
    EXPECT_TRUE(box->box->flipX) << "flipped for a left speaker";
    // The talking rate falls as the speed value grows: 24 at the default 0.05, 28.8 at 0 and 12 at
    // 0.2. A straight line through the first two would give 24 - 96 × 0.15 = 9.6 at 0.2, so the
    // last value is not on it.
    EXPECT_DOUBLE_EQ(box->arrayCharacters[box->lastCharacter]->animation.curAnim->getFrameRate(), 24);

    frames(1); // the first update does nothing
    accept();  // finishes the typing
    EXPECT_EQ(skips, 1);
    EXPECT_TRUE(box->daText->finishedText);
    accept();
    EXPECT_EQ(linesReported, 1);
    EXPECT_EQ(box->box->animation.name(), "angry") << "the same speaker, a new type: the loop, no opening";
    auto& speaker = *box->arrayCharacters[box->lastCharacter];
    EXPECT_DOUBLE_EQ(speaker.animation.curAnim->getFrameRate(), 28.8) << "speed 0";
    EXPECT_TRUE(box->daText->finishedText) << "speed 0 shows the whole text";
    EXPECT_EQ(speaker.animation.name(), "talk-IDLE") << "a complete text plays the idle variant";
    // Moves the loop off its first frame and starts that frame's time afresh. A restart would then
    // show as frame 0, and the two frames that accept runs are too short to move it on.
    box->box->animation.curAnim->setCurFrame(1);
    box->box->animation.curAnim->frameTimer = 0;
    // One accept is enough here because a speed 0 line is already complete; a line still being
    // typed takes one to finish it and another to go on.
    accept();
    EXPECT_EQ(box->box->animation.name(), "angry") << "same speaker, same type: untouched";
    EXPECT_EQ(box->box->animation.curAnim->getCurFrame(), 1) << "not restarted";
    accept();
    EXPECT_EQ(box->box->animation.name(), "center-normalOpen");
    EXPECT_FALSE(box->box->flipX);
    EXPECT_EQ(box->textToType, " ") << "no text shows one blank";
    accept();
    accept();
    EXPECT_EQ(box->box->animation.name(), "normalOpen") << "a right speaker";
    EXPECT_FALSE(box->box->flipX);
    EXPECT_DOUBLE_EQ(box->arrayCharacters[box->lastCharacter]->animation.curAnim->getFrameRate(), 12);
    EXPECT_EQ(lines[4]["text"].asString(), " ") << "an empty text is written back as one blank";
    // Four reports for five lines, because the first was shown in the constructor, before bubble()
    // had set the callback.
    EXPECT_EQ(linesReported, 4);
}

// Positions are checked twice: right after construction, when all portraits wait outside, and
// after the slide. The 10 and 5 in the sums are the position pair from the portrait files.
TEST_F(SpeechBubbleContent, PortraitsSlideToTheirRestingPlaces) {
    auto box = bubble(R"({"dialogue":[{"portrait":"bf","text":"a"},{"portrait":"dad","text":"b"},
                                      {"portrait":"gf","text":"c"}]})");
    // Looks portraits up by name, so the test does not depend on their order in the array. An
    // unknown name gives a null reference, which the assertion below catches before it is used.
    auto find = [&](const std::string& name) {
        for (const auto& p : box->arrayCharacters)
            if (p->curCharacter == name) return p;
        return Ref<DialogueCharacter>();
    };
    auto bf = find("bf"), dad = find("dad"), gf = find("gf");
    ASSERT_TRUE(bf && dad && gf);
    EXPECT_DOUBLE_EQ(bf->startingPos, DialogueBoxBrindle::LEFT_CHAR_X + 10);
    EXPECT_DOUBLE_EQ(bf->x, DialogueBoxBrindle::LEFT_CHAR_X + box->offsetPos + 10);
    // A right portrait is placed from the right edge, so its own width enters the sum, and the
    // offset is subtracted where the left side adds it.
    EXPECT_DOUBLE_EQ(dad->startingPos, FlxG::width - dad->width + DialogueBoxBrindle::RIGHT_CHAR_X + 10);
    EXPECT_DOUBLE_EQ(dad->x, dad->startingPos - box->offsetPos);
    // For a centre portrait startingPos holds a y, not an x, because it rises from below the
    // screen.
    EXPECT_DOUBLE_EQ(gf->startingPos, DialogueBoxBrindle::DEFAULT_CHAR_Y + 5);
    EXPECT_DOUBLE_EQ(gf->y, FlxG::height + 50 + 5);
    // The 100 pixel frame × the file's scale 1 × a default of 0.7 gives 70.
    EXPECT_DOUBLE_EQ(bf->width, 70) << "the default scale on the file's scale";
    frames(30);
    EXPECT_DOUBLE_EQ(bf->x, bf->startingPos) << "the speaker slides in";
    EXPECT_DOUBLE_EQ(bf->alpha, 1);
    EXPECT_DOUBLE_EQ(dad->x, dad->startingPos - box->offsetPos) << "the others wait outside";
}

TEST_F(SpeechBubbleContent, TheBoxClosesOnceItsBubbleAndBackdropAreGone) {
    // Speed 0 completes the text at once, so the single accept below closes the box instead of
    // finishing the typing.
    auto box = bubble(R"({"dialogue":[{"portrait":"bf","text":"bye","speed":0}]})");
    frames(70);
    EXPECT_DOUBLE_EQ(box->bgFade->alpha, 0.5) << "the backdrop fades in to half";
    accept();
    EXPECT_TRUE(box->dialogueEnded);
    EXPECT_EQ(box->box->animation.name(), "normalOpen");
    EXPECT_TRUE(box->box->animation.curAnim->reversed);
    EXPECT_EQ(box->daText, nullptr);
    // Together with the two frames of accept, the checks fall about 52 and 67 frames after the key
    // press, on either side of the one second fade.
    frames(50);
    EXPECT_EQ(finishes, 0) << "the backdrop takes a second to fade from 0.5";
    frames(15);
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(box->alive);
    EXPECT_TRUE(box->arrayCharacters.empty());
    // A finished box must not react to the key again, or its owner would be told twice.
    accept();
    frames(10);
    EXPECT_EQ(finishes, 1);
}

TEST_F(SpeechBubbleContent, PortraitExpressionsAndFileLookup) {
    // An unknown expression plays one of the portrait's with its offsets; an idle-only one plays idle.
    DialogueCharacter bf(0, 0, "bf");
    bf.playAnim("shout");
    // Both names are allowed because the test does not fix which of the two expressions stands in.
    EXPECT_TRUE(bf.animation.name() == "talk" || bf.animation.name() == "still-IDLE") << bf.animation.name();
    bf.playAnim("still");
    EXPECT_EQ(bf.animation.name(), "still-IDLE");
    // These are the idle offsets; the loop pair of this expression is 0, 0.
    EXPECT_EQ(std::make_pair(bf.offset.x, bf.offset.y), std::make_pair(7.0, 8.0));
    EXPECT_FALSE(bf.animationIsLoop());
    bf.playAnim("talk");
    EXPECT_TRUE(bf.animationIsLoop());
    EXPECT_EQ(std::make_pair(bf.offset.x, bf.offset.y), std::make_pair(3.0, 4.0));

    // A missing file stands in with the default portrait but keeps the requested name.
    DialogueCharacter nobody(0, 0, "nobody");
    EXPECT_EQ(nobody.curCharacter, "nobody");
    EXPECT_EQ(nobody.jsonFile["image"].asString(), "bf_art");

    // The mod file wins; without one the assets file is used although a mod folder is active.
    tree.write("mods/pack/images/dialogue/dad.json", R"({"image":"mod_art","dialogue_pos":"right"})");
    Paths::currentModDirectory = "pack";
    EXPECT_EQ(DialogueCharacter(0, 0, "dad").jsonFile["image"].asString(), "mod_art");
    EXPECT_EQ(DialogueCharacter(0, 0, "gf").jsonFile["image"].asString(), "gf_art");
    // The mod folder is a static that TearDown does not reset, so it is put back here, or later
    // tests would look for files in it.
    Paths::currentModDirectory = "";
}

// Runs on the plain fixture without the portrait files above, so the default portrait is missing
// as well.
TEST_F(SpeechBubbleBox, BrokenDialogueAndPortraitFilesAreTracedAndTheBoxRuns) {
    tree.write("assets/images/dialogue/broken.json", "{\"image\":");
    // This one parses, but its side and scale have the wrong types, unlike the cut-off file above.
    tree.write("assets/images/dialogue/plain.json", R"({"dialogue_pos":7,"scale":"big"})");
    const char* const cases[] = {
        R"({"dialogue":[null,{"portrait":"broken","text":5,"speed":"fast","sound":3,"boxState":[]}]})",
        R"({"dialogue":[{"text":"no portrait"},{"portrait":"plain","expression":"none"}]})",
        R"({"dialogue":[{"portrait":"../../escape","text":"refused name"}]})",
        R"({"dialogue":[{}, null]})",
    };
    for (const char* json : cases) {
        traces.clear();
        finishes = 0;
        auto box = bubble(json);
        ASSERT_FALSE(box->arrayCharacters.empty()) << json;
        EXPECT_TRUE(traced("Dialogue portrait file")) << json << ": the missing default portrait is traced";
        // Keeps pressing until the box reports its end, with 30 frames each time for typing and
        // fading. The limit of 8 makes a box that never closes fail the check below instead of
        // hanging the run.
        for (int i = 0; i < 8 && finishes == 0; ++i) {
            accept();
            frames(30);
        }
        EXPECT_EQ(finishes, 1) << json;
    }
    auto box = bubble(R"({"dialogue":[null,{"portrait":"x","text":5,"speed":"fast"}]})");
    EXPECT_EQ(box->textToType, " ") << "a number is no text";
    // The value is the index of the next line: 0 was null, 1 is on screen, so 2 follows.
    EXPECT_EQ(box->currentText, 2) << "the null line is passed over";
    EXPECT_DOUBLE_EQ(box->dialogueList["dialogue"][1]["speed"].asFloat(), 0.05);
}

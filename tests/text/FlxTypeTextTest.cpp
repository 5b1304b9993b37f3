/*
 * Drives typed-out text by calling update() with chosen time steps and checking the visible text,
 * the callbacks and the sounds afterwards. start() begins a run, update() adds up the time and
 * types one character for every full delay, and the completion callback fires from inside update()
 * once the whole text is there. Erasing runs on the same clock with its own delay and callback. No
 * test waits for real time, so the expected texts follow from the steps alone.
 */
#include "core/FlxG.h"
#include "display/FlxTypeText.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "sound/FlxSound.h"
#include "sound/Sound.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string MONO = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Hands out a callback that counts its calls. The callback keeps a pointer to this object, so a
// Counter must stay in place for as long as a text may call it.
struct Counter {
    int calls = 0;
    std::function<void()> fn() {
        return [this] { ++calls; };
    }
};

} // namespace

TEST(FlxTypeText, TypesSeveralCharactersPerStepAndCompletesOnce) {
    FlxTypeText t(0, 0, 0, "abcdef", 16);
    EXPECT_EQ(t.getText(), "") << "nothing shows before start";
    Counter done;
    t.start(0.25, false, false, std::nullopt, done.fn());
    // Binary-exact steps: 0.5 s types two characters, 0.375 s one more with 0.125 s left over.
    struct Step {
        double elapsed;
        const char* shown;
        int calls;
    };
    // With a delay of 0.25 s, 0.125 types nothing; 0.5 more makes 0.625, which is two characters
    // with 0.125 left; 0.375 makes 0.5, two more with nothing left; 0.125 is again too short; 2.0
    // finishes the last two. The final step shows that the callback does not fire again.
    const Step steps[] = {{0.125, "", 0},     {0.5, "ab", 0},     {0.375, "abcd", 0},
                          {0.125, "abcd", 0}, {2.0, "abcdef", 1}, {1.0, "abcdef", 1}};
    for (const auto& s : steps) {
        t.update(s.elapsed);
        EXPECT_EQ(t.getText(), s.shown) << "after " << s.elapsed;
        EXPECT_EQ(done.calls, s.calls) << "after " << s.elapsed;
    }
    EXPECT_FALSE(t.isTyping());
}

TEST(FlxTypeText, EmptyTextCompletesOnTheFirstStep) {
    FlxTypeText t(0, 0, 0, "", 16);
    Counter done;
    t.start(0.05, true, false, std::nullopt, done.fn());
    // 0.01 s is less than one delay, but with no character to wait for the run completes anyway.
    t.update(0.01);
    EXPECT_EQ(done.calls, 1);
    t.update(0.5);
    EXPECT_EQ(done.calls, 1);

    // Restarting from inside the callback starts a new run that completes in its own step.
    Counter again;
    // The inner start() replaces the callback while the outer one is still running. The new run
    // has to wait for the next update(), or an empty text that restarts itself would never leave
    // the step.
    t.start(0.05, true, false, std::nullopt, [&] { t.start(0.05, true, false, std::nullopt, again.fn()); });
    t.update(0.01);
    EXPECT_EQ(again.calls, 0);
    t.update(0.01);
    EXPECT_EQ(again.calls, 1);
}

TEST(FlxTypeText, StartReplacesTheCallbackAndResetTextStopsWithoutOne) {
    FlxTypeText t(0, 0, 0, "hi", 16);
    Counter first;
    t.completeCallback = first.fn();
    t.start(0.1); // no callback given: the old one is dropped
    t.update(1);
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(t.getText(), "hi");

    Counter second;
    t.resetText("another line");
    t.start(0.1, true, false, std::nullopt, second.fn());
    t.update(0.25);
    EXPECT_EQ(t.getText(), "an");
    t.resetText("stopped");
    // Five seconds would be enough to type the whole word, so an empty text proves that
    // resetText() ended the run.
    t.update(5);
    EXPECT_EQ(t.getText(), "");
    EXPECT_EQ(second.calls, 0);
}

TEST(FlxTypeText, SkipShowsEverythingAndCompletesInThatStep) {
    FlxTypeText t(0, 0, 0, "a long line", 16);
    Counter done;
    t.start(1.0, true, false, std::vector<int>{FlxKey::SPACE}, done.fn());
    t.update(1.0);
    EXPECT_EQ(t.getText(), "a");
    FlxG::keys.onKeyDown(FlxKey::SPACE, false);
    t.update(0.01);
    // The keyboard is global, so the pressed key is cleared here before it can reach a later test.
    FlxG::keys.reset();
    FlxG::keys.update(0);
    FlxG::keys.update(0);
    EXPECT_EQ(t.getText(), "a long line");
    EXPECT_EQ(done.calls, 1);

    FlxTypeText manual(0, 0, 0, "xyz", 16);
    manual.start(1.0);
    manual.skip();
    // An update() of zero seconds is enough to carry out the skip.
    manual.update(0);
    EXPECT_EQ(manual.getText(), "xyz");
}

TEST(FlxTypeText, ShowsPrefixAndBlinkingCursorExceptBeforeALineBreak) {
    FlxTypeText t(0, 0, 0, "ab\ncd", 16);
    t.prefix = "> ";
    t.showCursor = true;
    t.cursorBlinkSpeed = 1.0;
    t.start(0.25, true);
    struct Step {
        double elapsed;
        const char* shown;
    };
    // The blink clock reads 0.25, 0.5, 0.75, 1.25 and 1.75 s after these steps. With a period of 1
    // s the cursor belongs to the second half of each period, so 1.25 hides it and 1.75 shows it.
    const Step steps[] = {
        {0.25, "> a"},      // 0.25 s into the blink: first half, no cursor
        {0.25, "> ab"},     // second half, but the next character is a line break
        {0.25, "> ab\n|"},  // second half
        {0.5, "> ab\ncd"},  // first half again; all typed
        {0.5, "> ab\ncd|"}, // the cursor keeps blinking after typing
    };
    for (const auto& s : steps) {
        t.update(s.elapsed);
        EXPECT_EQ(t.getText(), s.shown);
    }
}

TEST(FlxTypeText, PreWrapsAtTheLinesItWillEndUpOn) {
    // Eight mono characters of size 16 fit in a field 84 px wide.
    FlxTypeText t(0, 0, 84, "aaa bbb ccc dd", 16);
    t.setFont(MONO);
    t.start(0.01);
    // The space after "bbb" becomes a line break before typing begins, so a word that will not fit
    // starts on its own line instead of jumping there half typed.
    EXPECT_EQ(t.finalText(), "aaa bbb\nccc dd");
    t.update(1);
    EXPECT_EQ(t.numLines(), 2);
}

TEST(FlxTypeText, ErasesLikeItTypesAndAutoErasesAfterTheWait) {
    FlxTypeText t(0, 0, 0, "abcd", 16);
    Counter typed, erased;
    t.start(0.25, true, true, std::nullopt, typed.fn());
    t.waitTime = 0.5;
    t.eraseDelay = 0.125;
    t.eraseCallback = erased.fn();
    t.update(1.0);
    EXPECT_EQ(t.getText(), "abcd");
    EXPECT_EQ(typed.calls, 1);
    t.update(0.25);
    EXPECT_EQ(t.getText(), "abcd") << "waiting";
    t.update(0.25); // the wait ends: erasing begins
    // 0.25 s at 0.125 s per character removes two, from the end.
    t.update(0.25);
    EXPECT_EQ(t.getText(), "ab");
    EXPECT_EQ(erased.calls, 0);
    t.update(1.0);
    EXPECT_EQ(t.getText(), "");
    EXPECT_EQ(erased.calls, 1);

    // erase() on its own, forced to start from the full text.
    Counter gone;
    t.erase(0.5, true, std::nullopt, gone.fn());
    // The text was empty by now; forcing puts all four characters back before erasing starts.
    EXPECT_EQ(t.getText(), "abcd");
    t.update(1.0);
    EXPECT_EQ(t.getText(), "ab");
    t.update(1.0);
    EXPECT_EQ(gone.calls, 1);
}

TEST(FlxTypeText, PlaysOneTypingSoundPerStepThatTypes) {
    FlxTypeText t(0, 0, 0, "abcdefgh", 16);
    for (int i = 0; i < 2; ++i) {
        auto s = make<FlxSound>();
        // One second of stereo sound, long enough for a started sound to be still playing when it
        // is counted.
        s->loadEmbedded(Sound::fromSamples(std::vector<float>(44100 * 2, 0.1f), 2, 44100));
        t.sounds.push_back(s);
    }
    auto playingCount = [&] {
        int n = 0;
        for (const auto& s : t.sounds) n += s->playing() ? 1 : 0;
        return n;
    };
    t.start(0.25, true);
    t.update(0.125);
    EXPECT_EQ(playingCount(), 0) << "no character typed, no sound";
    for (int step = 0; step < 3; ++step) {
        t.update(0.75); // three characters (two in the last step), still one sound
        EXPECT_EQ(playingCount(), 1) << "step " << step;
        // Stopped after each count, so the next one sees only what its own step started.
        for (const auto& s : t.sounds) s->stop();
    }
    t.update(0.1);
    EXPECT_EQ(playingCount(), 0) << "all typed";
}

TEST(FlxTypeText, CallbackMayDropTheLastReferenceToIt) {
    auto t = make<FlxTypeText>(0, 0, 0, "ok", 16);
    Ref<FlxTypeText>* holder = &t;
    t->start(0.01, true, false, std::nullopt, [holder] {
        (*holder)->destroy();
        holder->reset();
    });
    // Taken while t still holds the object. The callback empties t in the middle of update(), so
    // raw must not be used after that call.
    FlxTypeText* raw = t.get();
    raw->update(1);
    EXPECT_FALSE(t);
}

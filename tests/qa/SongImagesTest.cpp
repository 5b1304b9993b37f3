// What a song holds of its pictures, on the player's road (title, free play or story, the song) drawn
// through offscreen GL: an image nobody draws is never decoded, and one that is drawn lives on as
// its texture, not as a second decoded copy.
#include "dialogue/DialogueBox.h"
#include "play/PlayState.h"

#include "graphics/BitmapData.h"
#include "platform/TempFolder.h"
#include "platform/Window.h"

#include "replay/DemoReplayFixture.h"

#include <algorithm>

namespace {

struct SongImages : DemoReplayFixture {
    // Plays `song` with botplay for `seconds` (GL: a screenshot is asked for), calling `check` on
    // every frame of the play screen.
    ReplayRunner::Result play(const std::string& song, bool story, double seconds,
                              const std::function<void(PlayState&)>& check) {
        ReplayRunner::Options options;
        options.song = song;
        options.botplay = true;
        options.story = story;
        options.maxSeconds = seconds;
        options.dataFolder = HeadlessSession::DataFolder::FRESH;
        options.screenshots.push_back({1000, (shots.path() / "frame.png").string()});
        options.afterFrame = [&](long long) {
            hadGL = hadGL || Window::instance().hasGL();
            if (PlayState::instance) check(*PlayState::instance);
        };
        return ReplayRunner::run(options);
    }

    static Ref<BitmapData> boxAtlas(PlayState& play) {
        if (!play.doof || !play.doof->box || !play.doof->box->getGraphic()) return nullptr;
        return play.doof->box->getGraphic()->bitmap;
    }

    static bool drawn(const Ref<BitmapData>& bitmap) { return bitmap && bitmap->textureId != 0; }

    bool hadGL = false;
    TempFolder shots{"velmora-song-images"};
};

} // namespace

TEST_F(SongImages, AFreePlaySongWithoutDialogueNeverDecodesTheBoxAtlasAndDropsDrawnCopies) {
    bool sawBox = false, boxDecoded = false, stageDrawnAndReleased = false;
    double boxWidth = 0;
    const auto result = play("tutorial", false, 4, [&](PlayState& play) {
        if (auto atlas = boxAtlas(play)) {
            sawBox = true;
            boxDecoded = boxDecoded || atlas->pixelsDecoded() || drawn(atlas);
            boxWidth = play.doof->box->width;
        }
        for (const auto& piece : play.members) {
            auto* sprite = dynamic_cast<FlxSprite*>(piece.get());
            if (!sprite || !sprite->getGraphic() ||
                sprite->getGraphic()->assetsKey.find("stageback") == std::string::npos)
                continue;
            const auto& bitmap = sprite->getGraphic()->bitmap;
            stageDrawnAndReleased = stageDrawnAndReleased || (drawn(bitmap) && !bitmap->pixelsDecoded());
        }
    });
    if (!hadGL) GTEST_SKIP() << "no offscreen GL on this machine";
    ASSERT_TRUE(result.error.empty()) << result.error;
    // The box is there for scripts, sized from its atlas as before, but its pixels were never needed.
    EXPECT_TRUE(sawBox);
    EXPECT_GT(boxWidth, 0);
    EXPECT_FALSE(boxDecoded);
    EXPECT_TRUE(stageDrawnAndReleased) << "the stage wall is drawn from its texture alone";
}

TEST_F(SongImages, AStorySongWithDialogueStillDrawsTheBox) {
    bool opened = false, boxDrawn = false;
    const auto result = play("tamblewick-battle", true, 4, [&](PlayState& play) {
        const auto& members = play.members;
        if (play.doof && std::find(members.begin(), members.end(), play.doof) != members.end()) opened = true;
        if (opened) boxDrawn = boxDrawn || drawn(boxAtlas(play));
    });
    if (!hadGL) GTEST_SKIP() << "no offscreen GL on this machine";
    ASSERT_TRUE(result.error.empty()) << result.error;
    EXPECT_TRUE(opened);
    EXPECT_TRUE(boxDrawn);
}

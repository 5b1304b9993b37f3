// Local achievements: the table's lookups, unlocking and loading (the older list merged, a counter in
// memory kept), the toast's timeline and its callback, and the icon that follows a menu row.
#include "content/ClientPrefs.h"
#include "menus/MenuFixture.h"
#include "rewards/AchievementObject.h"
#include "rewards/Achievements.h"
#include "rewards/AttachedAchievement.h"

#include "core/FlxG.h"
#include "core/FlxState.h"
#include "display/FlxText.h"
#include "graphics/BitmapData.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "graphics/FlxGraphic.h"
#include "save/FlxSave.h"

#include <gtest/gtest.h>

namespace {

// A screen showing one toast; the toast is dropped in its callback, as an owner would.
struct ToastScreen : FlxState {
    explicit ToastScreen(std::string tag, bool ownCamera = false)
        : tag(std::move(tag)), ownCamera(ownCamera) {}
    // The camera has to exist before the toast, which takes it in its constructor; without
    // ownCamera it stays null. The callback is set before the toast is added, so it is in place
    // before the first update.
    void create() override {
        if (ownCamera) camera = FlxG::cameras.add(make<FlxCamera>(), false);
        toast = make<AchievementObject>(tag, camera);
        toast->onFinish = [this] {
            ++finished;
            // This takes the toast off the screen only. The toast field still holds a reference,
            // so the object outlives its own callback and tests can go on looking at it.
            remove(toast);
        };
        add(toast);
    }
    std::string tag;
    bool ownCamera;
    Ref<FlxCamera> camera;
    Ref<AchievementObject> toast;
    int finished = 0;
};

using AchievementsTest = MenuFixture;

} // namespace

TEST_F(AchievementsTest, LookupsAndUnlocking) {
    EXPECT_EQ(Achievements::achievementsStuff.size(), 16u);
    // Indices count from zero, so the last of the 16 entries is 15, and -1 means the tag is not in
    // the table.
    EXPECT_EQ(Achievements::getAchievementIndex("debugger"), 15);
    EXPECT_EQ(Achievements::getAchievementIndex("week1_nomiss"), 1);
    EXPECT_EQ(Achievements::getAchievementIndex("nope"), -1);
    EXPECT_FALSE(Achievements::isAchievementUnlocked("ur_good")) << "in the table, never unlocked";
    Achievements::unlockAchievement("ur_good");
    // Unlocking does not consult the table: a tag it lacks is stored and reported like the others.
    Achievements::unlockAchievement("not_in_table");
    EXPECT_TRUE(Achievements::isAchievementUnlocked("ur_good"));
    EXPECT_TRUE(Achievements::isAchievementUnlocked("not_in_table"));
}

TEST_F(AchievementsTest, LoadingMergesTheOlderListAndKeepsACounterInMemory) {
    // Two sources are merged here: the map, where a tag needs the value true (hype is present but
    // false, so it stays locked), and the older list, where being named is enough.
    saveBeforeStart({{"achievementsMap", Dynamic::object({{"ur_good", true}, {"hype", false}})},
                     {"achievementsUnlocked", Dynamic::array({"week1_nomiss"})},
                     {"henchmenDeath", 7}});
    Achievements::loadAchievements();
    EXPECT_TRUE(Achievements::isAchievementUnlocked("ur_good"));
    EXPECT_TRUE(Achievements::isAchievementUnlocked("week1_nomiss"));
    EXPECT_FALSE(Achievements::isAchievementUnlocked("hype"));
    EXPECT_EQ(Achievements::henchmenDeath, 7);
    // Memory holds 7 from the first load while the save now says 9, so the second load shows which
    // of them wins.
    FlxG::save.data.set("henchmenDeath", 9);
    Achievements::loadAchievements();
    EXPECT_EQ(Achievements::henchmenDeath, 7) << "a non-zero counter is not replaced";
    FlxG::save.erase();
}

TEST_F(AchievementsTest, TheToastShowsItsRowFadesAndCallsBackOnce) {
    Harness h([] {
        saveBeforeStart({});
        // The unlock is set in memory only. The test never saves it itself, so finding it on disk
        // further down shows that it was written during the run.
        Achievements::achievementsMap["week3_nomiss"] = true;
        return make<ToastScreen>("week3_nomiss");
    });
    auto* screen = h.stateAs<ToastScreen>();
    Ref<AchievementObject> toast = screen->toast;
    // Fatal because members 1 (the title text) and 3 (the icon) are read by index below.
    ASSERT_EQ(toast->length(), 4);
    auto icon = toast->members()[3];
    EXPECT_EQ(icon->animation.getFrameIndex(), 3);
    EXPECT_EQ(icon->width, 100);
    EXPECT_EQ(std::dynamic_pointer_cast<FlxText>(toast->members()[1])->getText(), "Call Me The Hitman");
    EXPECT_EQ(toast->members()[1]->x, 190);
    // The unlock map reached the disk with the settings.
    FlxSave::forgetStores();
    FlxSave disk;
    ASSERT_TRUE(disk.bind("zardle", "dorrimew"));
    EXPECT_EQ(disk.data.get("achievementsMap").get("week3_nomiss"), Dynamic(true));
    disk.close();

    // The steps add up at 60 a second: 36 is 0.6 s, when the toast is fully visible, 176 is about
    // 2.9 s, 216 is 3.6 s and 276 is 4.6 s. The last check therefore gives a second callback
    // another full second to appear.
    h.step(36);
    EXPECT_DOUBLE_EQ(toast->alpha, 1);
    h.step(140); // about 2.9 s
    EXPECT_DOUBLE_EQ(toast->alpha, 1);
    EXPECT_EQ(screen->finished, 0);
    h.step(40); // past 3.5 s
    EXPECT_EQ(screen->finished, 1);
    h.step(60);
    EXPECT_EQ(screen->finished, 1);
    FlxG::save.erase();
}

// The first toast is destroyed after one second and then given four more, well past the 3.5 s at
// which it would have finished. The unknown tag builds a toast with no members that still calls
// back once, so an owner waiting to drop it is not left hanging.
TEST_F(AchievementsTest, AToastDestroyedEarlyNeverCallsBackAndAnUnknownTagIsEmpty) {
    struct Case {
        const char* tag;
        bool destroyEarly;
        int members, calls;
    };
    for (const Case c : {Case{"hype", true, 4, 0}, Case{"no_such_tag", false, 0, 1}}) {
        SCOPED_TRACE(c.tag);
        Harness h([&] { return make<ToastScreen>(c.tag, true); });
        auto* screen = h.stateAs<ToastScreen>();
        EXPECT_EQ(screen->toast->length(), c.members);
        // For the unknown tag this loop has nothing to check.
        for (const auto& m : screen->toast->members())
            EXPECT_EQ(m->getCameras(), std::vector<Ref<FlxCamera>>{screen->camera})
                << "on the given camera only";
        h.step(60);
        if (c.destroyEarly) screen->toast->destroy();
        h.step(4 * 60);
        EXPECT_EQ(screen->finished, c.calls);
    }
}

TEST_F(AchievementsTest, TheAttachedIconFollowsItsRowAndShowsTheLockState) {
    Achievements::achievementsMap["hype"] = true;
    AttachedAchievement unlocked(5, 6, "hype");
    EXPECT_EQ(unlocked.width, 105);
    EXPECT_EQ(unlocked.animation.getFrameIndex(), 12);
    unlocked.update(0.1);
    EXPECT_EQ(unlocked.x, 5) << "no tracker: it stays where it was put";
    // The icon gets only the address of the row, so the row must live as long as the icon is
    // updated with it.
    FlxSprite row(400, 300);
    unlocked.sprTracker = &row;
    unlocked.update(0.1);
    // The icon sits 130 to the left of its row and 25 below its top: 400 - 130 = 270 and 300 + 25
    // = 325.
    EXPECT_EQ(unlocked.x, 270);
    EXPECT_EQ(unlocked.y, 325);

    AttachedAchievement locked(0, 0, "two_keys");
    auto picture = Paths::image("lockedachievement");
    ASSERT_TRUE(picture);
    // A locked icon uses a picture of its own at 0.7 scale, so its width is worked out from that
    // picture.
    EXPECT_DOUBLE_EQ(locked.width, 0.7 * picture->width());
    Achievements::achievementsMap["two_keys"] = true;
    EXPECT_DOUBLE_EQ(locked.width, 0.7 * picture->width()) << "kept until reloaded";
    // The lock state is read when the icon is loaded, so a later unlock shows only after this
    // call.
    locked.changeAchievement("two_keys");
    EXPECT_EQ(locked.width, 105);
}

/*
 * Lays out the toast and drives its fade with two chained tweens. The constructor saves the
 * settings, builds the panel from the achievement's table row and starts the fade-in; its
 * completion calls fadeOut, whose completion calls finish and so onFinish. The tweens reach the
 * toast only through the shared cell self, which the destructor and destroy set to null. An unlock
 * must be in the map before the toast is built for this save to include it.
 */
#include "rewards/AchievementObject.h"

#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "rewards/Achievements.h"

#include "core/FlxG.h"
#include "display/FlxText.h"
#include "tween/FlxTween.h"

AchievementObject::AchievementObject(const std::string& name, Ref<FlxCamera> camera)
    : FlxSpriteGroup(0, 0), self(std::make_shared<AchievementObject*>(this)) {
    // The unlock map is saved with the settings as the toast appears.
    ClientPrefs::saveSettings();
    const int id = Achievements::getAchievementIndex(name);
    if (id >= 0) {
        const Achievements::Entry& row = Achievements::achievementsStuff[size_t(id)];
        auto background = make<FlxSprite>(60, 50);
        background->makeGraphic(420, 120, 0xFF000000);
        background->scrollFactor.set(0, 0);

        auto icon = make<FlxSprite>(background->x + 10, background->y + 10);
        icon->loadGraphic(Paths::image("achievementgrid"), true, 150, 150);
        icon->animation.add("icon", {id}, 0, false, false);
        icon->animation.play("icon");
        icon->scrollFactor.set(0, 0);
        // 150 * 2/3 makes the icon 100 wide, and updateHitbox brings width in line before the
        // title is placed from it: title at x 70 + 100 + 20 = 190, y 76, description at y 108.
        icon->setGraphicSize(static_cast<int>(icon->width * (2.0 / 3)));
        icon->updateHitbox();
        icon->antialiasing = ClientPrefs::globalAntialiasing;

        const std::string font = Paths::diskPath(Paths::font("vcr.ttf"));
        auto title = make<FlxText>(icon->x + icon->width + 20, icon->y + 16, 280, row.name, 16);
        title->setFormat(font, 16, 0xFFFFFFFF, FlxTextAlign::LEFT);
        title->scrollFactor.set(0, 0);
        auto description = make<FlxText>(title->x, title->y + 32, 280, row.description, 16);
        description->setFormat(font, 16, 0xFFFFFFFF, FlxTextAlign::LEFT);
        description->scrollFactor.set(0, 0);

        std::vector<Ref<FlxCamera>> list;
        if (camera)
            list.push_back(camera);
        else
            list = FlxBasic::defaultCameras();
        // Members draw in the order they are added, so the panel goes first and the rest lies over
        // it.
        for (const Ref<FlxSprite>& member :
             std::vector<Ref<FlxSprite>>{background, title, description, icon}) {
            add(member);
            member->setCameras(list);
        }
    }
    setAlpha(0);
    // Weak, so the tween callbacks don't keep the cell alive. They check twice: lock fails once
    // the toast is freed, and a null in the cell means it was destroyed while the object still
    // exists.
    std::weak_ptr<AchievementObject*> guard = self;
    alphaTween = FlxTween::num(0, 1, 0.5,
                               {.onComplete =
                                    [guard](FlxTween&) {
                                        if (auto held = guard.lock(); held && *held) (*held)->fadeOut();
                                    }},
                               [guard](double a) {
                                   if (auto held = guard.lock(); held && *held) (*held)->setAlpha(a);
                               });
}

AchievementObject::~AchievementObject() {
    *self = nullptr;
}

void AchievementObject::fadeOut() {
    std::weak_ptr<AchievementObject*> guard = self;
    // Takes the place of the finished fade-in in alphaTween, so destroy cancels whichever fade is
    // current.
    alphaTween = FlxTween::num(1, 0, 0.5,
                               {.onComplete =
                                    [guard](FlxTween&) {
                                        if (auto held = guard.lock(); held && *held) (*held)->finish();
                                    },
                                .startDelay = 2.5},
                               [guard](double a) {
                                   if (auto held = guard.lock(); held && *held) (*held)->setAlpha(a);
                               });
}

void AchievementObject::finish() {
    // Dropped before the callback, so a destroy called from onFinish finds no tween to cancel.
    alphaTween = nullptr;
    if (onFinish) onFinish();
}

void AchievementObject::destroy() {
    if (alphaTween) {
        alphaTween->cancel();
        alphaTween = nullptr;
    }
    *self = nullptr;
    FlxSpriteGroup::destroy();
}

#pragma once
// The toast of one achievement: its icon, name and description on a black panel, fading in over
// 0.5 s, shown until 3.0 s, faded out by 3.5 s, then `onFinish` is called once. The owner takes the
// toast off its screen in that callback; destroying the toast earlier cancels the fade, and with it
// the callback. A tag outside the table gives an empty toast that still keeps that timeline.

#include "display/FlxSpriteGroup.h"

#include <functional>
#include <memory>
#include <string>

class FlxCamera;
class FlxTween;

class AchievementObject : public FlxSpriteGroup {
public:
    // `camera` null: the default cameras.
    explicit AchievementObject(const std::string& name, Ref<FlxCamera> camera = nullptr);
    ~AchievementObject() override;

    std::function<void()> onFinish;
    Ref<FlxTween> alphaTween;

    void destroy() override;
    std::string_view className() const override { return "AchievementObject"; }

private:
    void fadeOut();
    void finish();

    // Cleared when the toast goes, so a fade step still due does nothing.
    std::shared_ptr<AchievementObject*> self;
};

#pragma once
// Moves numeric fields of one target from their values at the first update after the start delay
// to given ends. Loops reuse the values captured then.

#include "tween/FlxTween.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class VarTween : public FlxTween {
public:
    // Fields named by path on `object`, looked up when the values are captured.
    VarTween(const Ref<FlxBasic>& object, std::vector<std::pair<std::string, double>> values, double duration,
             const TweenOptions& options, FlxTweenManager* manager = nullptr);
    // Fields reached through accessors; an empty `owner` means they need no keeper.
    VarTween(std::weak_ptr<void> owner, std::vector<TweenField> fields, double duration,
             const TweenOptions& options, FlxTweenManager* manager = nullptr);

    bool isTweenOf(const std::shared_ptr<const void>& object, const std::string& field) const override;
    void destroy() override;

protected:
    void update(double elapsed) override;

private:
    struct Property {
        TweenField field;
        double start = 0;
        double range = 0;
    };
    // The target, when it still exists and is not destroyed (an empty holder when none is needed).
    bool targetAlive(std::shared_ptr<void>& holder) const;
    void capture();

    std::weak_ptr<void> target;
    bool hasTarget = false;
    FlxBasic* basic = nullptr;
    std::vector<std::pair<std::string, double>> named;
    std::vector<Property> properties;
    bool captured = false;
};

#pragma once
// Runs every active tween once per step. A game plugin, updated after the timer manager and before
// the state; a state switch drops every tween.

#include "core/FlxG.h"
#include "tween/FlxTween.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FlxTweenManager : public FlxUpdatable {
public:
    FlxTweenManager() = default;
    ~FlxTweenManager() override;
    FlxTweenManager(const FlxTweenManager&) = delete;
    FlxTweenManager& operator=(const FlxTweenManager&) = delete;

    void update(double elapsed) override;
    void onStateSwitch() override { clear(); }

    // Factories that register with this manager (FlxTween's statics use the global one).
    Ref<VarTween> tween(const Ref<FlxBasic>& object, std::vector<std::pair<std::string, double>> values,
                        double duration = 1, const TweenOptions& options = {});
    Ref<VarTween> tweenFields(std::weak_ptr<void> owner, std::vector<TweenField> fields, double duration = 1,
                              const TweenOptions& options = {});
    Ref<NumTween> num(double from, double to, double duration = 1, const TweenOptions& options = {},
                      std::function<void(double)> fn = {});
    Ref<ColorTween> color(const Ref<FlxBasic>& sprite, double duration, FlxColor fromColor, FlxColor toColor,
                          const TweenOptions& options = {});
    Ref<AngleTween> angle(const Ref<FlxObject>& sprite, double from, double to, double duration = 1,
                          const TweenOptions& options = {});

    // Registers (a no-op when already in); with start, also restarts its clock.
    Ref<FlxTween> add(const Ref<FlxTween>& tween, bool start = false);
    // Takes the tween out, moving the last one into its place; destroys it when asked.
    void remove(FlxTween& tween, bool destroy = true);
    // Drops (and destroys) every tween.
    void clear();
    void cancelTweensOf(const std::shared_ptr<const void>& object,
                        const std::vector<std::string>& fields = {});
    void completeTweensOf(const std::shared_ptr<const void>& object,
                          const std::vector<std::string>& fields = {});
    // Runs every active non-looping tween to its end at once.
    void completeAll();
    void forEach(const std::function<void(FlxTween&)>& fn) const;
    size_t size() const { return tweens.size(); }

private:
    friend class FlxTween;
    std::vector<Ref<FlxTween>> tweens;
    void completeNow(const std::vector<Ref<FlxTween>>& list);
};

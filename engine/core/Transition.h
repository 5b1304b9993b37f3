#pragma once
// The substate that plays a screen transition: a sprite over the whole region that covers the
// screen (IN) or reveals it (OUT), then calls finishCallback one step after its tween ends.

#include "core/FlxSubState.h"
#include "core/TransitionData.h"

#include <functional>

class FlxSprite;
class FlxTween;
class FlxTimer;

class Transition : public FlxSubState {
public:
    enum class Status { IN, OUT, EMPTY, FULL, NONE };

    explicit Transition(const TransitionData& data);
    ~Transition() override;

    // IN covers the screen, OUT uncovers it.
    void start(Status status);
    // Shows the fully covered (FULL) or uncovered (EMPTY) picture at once.
    void setStatus(Status status);
    Status status() const { return current; }

    std::function<void()> finishCallback;

    void destroy() override;
    std::string_view className() const override { return "flixel.addons.transition.Transition"; }

private:
    void finish();
    TransitionData data;
    Ref<FlxSprite> back;
    Ref<FlxTween> tween;
    Ref<FlxTimer> delay;
    Status current = Status::NONE;
};

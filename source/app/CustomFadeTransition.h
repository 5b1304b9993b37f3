#pragma once
// The wipe every screen change plays: a black band with a soft gradient edge sweeping down. The
// incoming wipe uncovers a new screen and closes itself; the outgoing one covers the old screen and
// then calls finishCallback, which asks for the switch.

#include "app/MusicBeatSubstate.h"

#include "core/Ref.h"

#include <functional>

class FlxCamera;
class FlxSprite;
class FlxTween;

class CustomFadeTransition : public MusicBeatSubstate {
public:
    // What the outgoing wipe calls once it has covered the screen.
    static std::function<void()> finishCallback;
    // The camera the next wipe draws on; every wipe consumes it.
    static Ref<FlxCamera> nextCamera;

    CustomFadeTransition(double duration, bool isTransIn);
    ~CustomFadeTransition() override;

    bool isTransIn = false;
    // The movement of an outgoing wipe; null for an incoming one.
    Ref<FlxTween> leTween;
    Ref<FlxSprite> transGradient;
    Ref<FlxSprite> transBlack;

    void update(double elapsed) override;
    void destroy() override;
    std::string_view className() const override { return "CustomFadeTransition"; }

private:
    void attachBlack();
    static void runFinishCallback();
    // The incoming wipe's movement, kept only so that it can be stopped with the wipe.
    Ref<FlxTween> inTween;
    // The outgoing wipe already called back: destroy does not ask for the switch a second time.
    bool calledBack = false;
};

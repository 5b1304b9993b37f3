#pragma once
// The base of every screen: turns the song clock into a current step and beat each frame and calls
// stepHit/beatHit, writes the full-screen state into the save store, and changes screens through
// the fade wipe.

#include "core/Ref.h"
#include "ui/FlxUIState.h"

#include <type_traits>
#include <typeinfo>

class Controls;

class MusicBeatState : public FlxUIState {
public:
    MusicBeatState(std::shared_ptr<TransitionData> transIn = nullptr,
                   std::shared_ptr<TransitionData> transOut = nullptr);

    int curStep = 0;
    int curBeat = 0;
    // Left for subclasses; the base never changes them.
    double lastStep = 0;
    double lastBeat = 0;

    // Player 1's action set, read each time (null before the players exist).
    Controls* controls() const;

    void create() override;
    void update(double elapsed) override;
    void onFocusLost() override;
    void onFocus() override;
    // Calls beatHit() on every multiple of 4; an override keeps that only by calling this one.
    virtual void stepHit();
    virtual void beatHit() {}

    std::string_view className() const override { return "MusicBeatState"; }

    // Changes screen through the outgoing wipe (at once when skipNextTransIn is set). Switching to
    // the current screen object itself restarts it as a fresh instance.
    static void switchState(Ref<FlxState> nextState);
    template <typename T>
    static void switchState(Ref<T> nextState) {
        if constexpr (std::is_default_constructible_v<T>) {
            if (nextState && !nextState->factory && typeid(*nextState) == typeid(T))
                nextState->factory = [] { return make<T>(); };
        }
        switchState(Ref<FlxState>(std::move(nextState)));
    }
    static void resetState();
    // The engine's current state when it is a MusicBeatState, else null.
    static MusicBeatState* getState();

    // The step of the song clock for a screen: the last tempo change at or before the position,
    // with the note offset subtracted.
    static int stepAtSongPosition();

protected:
    void updateCurStep();
    void updateBeat();
};

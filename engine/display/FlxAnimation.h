#pragma once
// One named frame sequence of a sprite's animation controller.

#include <string>
#include <vector>

class FlxAnimationController;

class FlxAnimation {
public:
    FlxAnimation(FlxAnimationController* parent, std::string name, std::vector<int> frames,
                 double frameRate = 30, bool looped = true, bool flipX = false, bool flipY = false);

    // Indices into the sprite's frames.
    std::vector<int> frames;
    bool looped = true;
    bool flipX = false;
    bool flipY = false;
    bool paused = true;
    bool finished = true;
    bool reversed = false;
    // Seconds since the current frame began.
    double frameTimer = 0;

    double getFrameRate() const { return frameRate; }
    void setFrameRate(double fps);
    // 1 / frameRate, 0 when frameRate ≤ 0.
    double delay() const { return delay_; }
    int numFrames() const { return int(frames.size()); }

    // Index within `frames`. Setting it moves the sprite's frame and fires the callbacks.
    int getCurFrame() const { return curFrame; }
    void setCurFrame(int frame);

    void play(bool force = false, bool reversed = false, int frame = 0);
    void restart() { play(true, reversed); }
    void stop();
    void pause() { paused = true; }
    void resume() { paused = false; }
    void finish();
    void reset();
    void update(double elapsed);

private:
    // What every update reads comes first, within one cache line.
    double delay_ = 1.0 / 30;
    int curFrame = 0;

public:
    // Cut by the controller when it is destroyed.
    FlxAnimationController* parent = nullptr;

private:
    double frameRate = 30;

public:
    std::string name;
};

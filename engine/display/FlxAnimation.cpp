/*
 * Steps through a list of frame indices over time and reports to the parent controller. update()
 * gathers time in frameTimer, and frame changes go through setCurFrame(), which also reports the
 * end if finished is already set.
 */
#include "display/FlxAnimation.h"

#include "core/FlxG.h"
#include "display/FlxAnimationController.h"
#include "util/FlxRandom.h"

FlxAnimation::FlxAnimation(FlxAnimationController* parent, std::string name, std::vector<int> frames,
                           double frameRate, bool looped, bool flipX, bool flipY)
    : frames(std::move(frames)), looped(looped), flipX(flipX), flipY(flipY), parent(parent),
      name(std::move(name)) {
    setFrameRate(frameRate);
}

void FlxAnimation::setFrameRate(double fps) {
    frameRate = fps;
    // A delay of 0 marks a still animation: play() finishes it at once and update() skips it.
    delay_ = fps > 0 ? 1.0 / fps : 0;
}

void FlxAnimation::setCurFrame(int frame) {
    if (frames.empty()) return;
    int last = numFrames() - 1;
    curFrame = frame < 0 ? 0 : (frame > last ? last : frame);
    if (parent) parent->onAnimationFrame(this);
    if (finished && parent) parent->onAnimationFinished(this);
}

void FlxAnimation::play(bool force, bool reverse, int frame) {
    // Replaying a running animation in the same direction only unpauses it, keeping its frame and
    // timer.
    if (!force && !finished && reverse == reversed) {
        paused = false;
        return;
    }
    reversed = reverse;
    paused = false;
    frameTimer = 0;
    finished = delay_ == 0;
    int last = numFrames() - 1;
    if (last < 0) return;
    if (frame < 0)
        frame = FlxG::random.int_(0, last);
    else if (frame > last)
        frame = last;
    // frame counts in playback order: with 5 frames in reverse, frame 1 starts at index 3.
    setCurFrame(reversed ? last - frame : frame);
}

void FlxAnimation::stop() {
    finished = true;
    paused = true;
}

void FlxAnimation::finish() {
    stop();
    setCurFrame(reversed ? 0 : numFrames() - 1);
}

void FlxAnimation::reset() {
    stop();
    setCurFrame(reversed ? numFrames() - 1 : 0);
}

void FlxAnimation::update(double elapsed) {
    if (delay_ == 0 || finished || paused || frames.empty()) return;
    frameTimer += elapsed;
    int last = numFrames() - 1;
    // One update may take several steps: with a delay of 0.1, an elapsed 0.25 advances two frames
    // and keeps about 0.05.
    while (frameTimer > delay_ && !finished) {
        frameTimer -= delay_;
        if (reversed) {
            if (curFrame == 0) {
                if (looped) {
                    setCurFrame(last);
                } else {
                    // Stops on its first frame instead of running on past it.
                    finished = true;
                    setCurFrame(0);
                }
            } else {
                setCurFrame(curFrame - 1);
            }
        } else {
            if (curFrame == last) {
                if (looped) {
                    setCurFrame(0);
                } else {
                    // The last frame has had its full delay by now. Set first so that
                    // setCurFrame() reports the end.
                    finished = true;
                    setCurFrame(last);
                }
            } else {
                setCurFrame(curFrame + 1);
            }
        }
    }
}

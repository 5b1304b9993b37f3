#pragma once
// A sprite's named animations over its frames, the current one, and the frame callbacks.

#include "core/Ref.h"
#include "display/FlxAnimation.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FlxSprite;

// What makes an animation, without its playing state: sprites of one atlas that add the same
// animations (a song's thousands of notes) share one list of these.
struct FlxAnimationDefinition {
    std::string name;
    std::vector<int> frames;
    double frameRate = 30;
    bool looped = true;
    bool flipX = false;
    bool flipY = false;
};
using FlxAnimationSet = std::vector<FlxAnimationDefinition>;

class FlxAnimationController {
public:
    explicit FlxAnimationController(FlxSprite* sprite);
    ~FlxAnimationController();

    FlxSprite* sprite = nullptr;
    // The current animation, or null.
    FlxAnimation* curAnim = nullptr;

private:
    int frameIndex = 0;
    bool updating = false;

public:
    // (name, frameNumber within the animation, frameIndex in the sprite) on every frame assignment.
    std::function<void(const std::string&, int, int)> callback;
    // (name) when an animation finishes.
    std::function<void(const std::string&)> finishCallback;

    // Out-of-range indices are dropped; nothing left means no animation. Same name replaces.
    void add(const std::string& name, const std::vector<int>& frames, double frameRate = 30,
             bool looped = true, bool flipX = false, bool flipY = false);
    // Frames whose names start with `prefix`, ordered by the number in their names.
    void addByPrefix(const std::string& name, const std::string& prefix, double frameRate = 30,
                     bool looped = true, bool flipX = false, bool flipY = false);
    // Per index: the frame named prefix + number + postfix (number read as in its name: "0003" is 3).
    void addByIndices(const std::string& name, const std::string& prefix, const std::vector<int>& indices,
                      const std::string& postfix, double frameRate = 30, bool looped = true,
                      bool flipX = false, bool flipY = false);
    void addByStringIndices(const std::string& name, const std::string& prefix,
                            const std::vector<std::string>& indices, const std::string& postfix,
                            double frameRate = 30, bool looped = true, bool flipX = false,
                            bool flipY = false);
    void addByNames(const std::string& name, const std::vector<std::string>& frameNames,
                    double frameRate = 30, bool looped = true, bool flipX = false, bool flipY = false);

    // name empty = stop and clear the current animation. Unknown names are traced; the current
    // animation keeps playing.
    void play(const std::string& name, bool force = false, bool reversed = false, int frame = 0);
    void reset();
    void finish();
    void stop();
    void pause();
    void resume();
    void update(double elapsed);

    // The animations as definitions, to hand to other sprites of the same frames.
    std::shared_ptr<const FlxAnimationSet> definitions() const;
    // Replaces every animation with the shared ones. An animation is made from its definition when
    // first asked for; any change to the list (add, remove, rename) first gives this sprite its own
    // copy of all of them.
    void useDefinitions(std::shared_ptr<const FlxAnimationSet> set);

    FlxAnimation* getByName(const std::string& name) const;
    bool exists(const std::string& name) const { return getByName(name) != nullptr; }
    void remove(const std::string& name);
    void rename(const std::string& oldName, const std::string& newName);
    std::vector<std::string> getNameList() const;
    // Empty when nothing plays.
    std::string name() const { return curAnim ? curAnim->name : std::string(); }
    // True with no current animation.
    bool finished() const { return curAnim == nullptr || curAnim->finished; }
    bool paused() const { return curAnim == nullptr || curAnim->paused; }

    int getFrameIndex() const { return frameIndex; }
    // Mod the frame count; keeps the current animation running.
    void setFrameIndex(int index);
    std::string getFrameName() const;
    // Stops the current animation.
    void setFrameName(const std::string& name);
    int numFrames() const;

    // Frames reassigned: back to frame 0 without callbacks.
    void resetFrameIndex() { frameIndex = 0; }
    // Drops every animation (frames reassigned).
    void destroyAnimations();
    void destroy();

    // Called by the animation when its frame changes / when it finishes.
    void onAnimationFrame(FlxAnimation* anim);
    void onAnimationFinished(FlxAnimation* anim);

private:
    // Made from `shared` on demand, hence mutable.
    mutable std::map<std::string, std::unique_ptr<FlxAnimation>> animations;
    std::shared_ptr<const FlxAnimationSet> shared;
    const FlxAnimationDefinition* sharedDefinition(const std::string& name) const;
    // Makes every shared animation this sprite's own and drops the share.
    void ownDefinitions();
    // Animations dropped while one of them may still be running (a callback reloading the sprite);
    // freed at the next update.
    std::vector<std::unique_ptr<FlxAnimation>> retired;
    void retire(std::unique_ptr<FlxAnimation> anim);
    void attach(std::unique_ptr<FlxAnimation> anim);
};

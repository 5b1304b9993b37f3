/*
 * Resolves animation names to frame sequences for one sprite and turns the running sequence's
 * position into the frame the sprite shows. The add functions reduce their input to a list of
 * frame indices and hand it to attach. From there play picks an animation, update advances it, and
 * it reports back through onAnimationFrame, which leads to setFrameIndex and the frame callback.
 * Definitions may also come from a set shared between sprites; they become real animations on
 * lookup, or all at once before the list changes. Callbacks can drop animations in the middle of
 * an update, so dropped ones pass through retire.
 */
#include "display/FlxAnimationController.h"

#include "display/FlxSprite.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace {

// The number in a frame name's middle part: "0003" is 3, "12a" is 12, none gives no number.
std::optional<long long> leadingInt(const std::string& s) {
    auto v = Std::parseInt(s);
    if (!v) return std::nullopt;
    return *v;
}

} // namespace

FlxAnimationController::FlxAnimationController(FlxSprite* sprite) : sprite(sprite) {}

FlxAnimationController::~FlxAnimationController() {
    destroy();
}

// Linear search, so the first of two definitions with one name wins. The result points into the
// shared set and is valid only while that set is held.
const FlxAnimationDefinition* FlxAnimationController::sharedDefinition(const std::string& name) const {
    if (!shared) return nullptr;
    for (const auto& d : *shared)
        if (d.name == name) return &d;
    return nullptr;
}

// Must run before the list changes: while the set is still shared, getByName would find a removed
// name there and build it again. Animations already made are left alone and keep their playing
// state.
void FlxAnimationController::ownDefinitions() {
    if (!shared) return;
    // The local keeps the set alive through the loop although the member is already null.
    auto set = std::move(shared);
    shared = nullptr;
    for (const auto& d : *set)
        if (!animations.count(d.name))
            animations.emplace(
                d.name, std::make_unique<FlxAnimation>(const_cast<FlxAnimationController*>(this), d.name,
                                                       d.frames, d.frameRate, d.looped, d.flipX, d.flipY));
}

// Hands out the shared set itself only while no animation has been made from it, since a made one
// has public fields that may have changed. Otherwise it takes a snapshot, and looking up each name
// makes the animations that were still mere definitions.
std::shared_ptr<const FlxAnimationSet> FlxAnimationController::definitions() const {
    if (shared && animations.empty()) return shared;
    auto set = std::make_shared<FlxAnimationSet>();
    for (const std::string& name : getNameList()) {
        const FlxAnimation* a = getByName(name);
        set->push_back({a->name, a->frames, a->getFrameRate(), a->looped, a->flipX, a->flipY});
    }
    return set;
}

void FlxAnimationController::useDefinitions(std::shared_ptr<const FlxAnimationSet> set) {
    // Comes first because it also clears the shared set; after the assignment it would throw the
    // new one away.
    destroyAnimations();
    shared = std::move(set);
}

// Common end of the add functions and of rename. Replacing the current animation leaves none
// current until the next play, even though the name stays the same.
void FlxAnimationController::attach(std::unique_ptr<FlxAnimation> anim) {
    ownDefinitions();
    auto it = animations.find(anim->name);
    if (it != animations.end()) {
        if (curAnim == it->second.get()) curAnim = nullptr;
        retire(std::move(it->second));
        // The slot was emptied by the move into retire, so it is filled again in place.
        it->second = std::move(anim);
    } else {
        animations.emplace(anim->name, std::move(anim));
    }
}

// Order and repeats are kept: {0, 5, 9, 0} on a sprite of 6 frames becomes {0, 5, 0}. Without a
// sprite the count is 0, so nothing is added and an animation already under that name stays.
void FlxAnimationController::add(const std::string& name, const std::vector<int>& frames, double frameRate,
                                 bool looped, bool flipX, bool flipY) {
    int count = numFrames();
    std::vector<int> kept;
    kept.reserve(frames.size());
    for (int f : frames)
        if (f >= 0 && f < count) kept.push_back(f);
    if (kept.empty()) return;
    attach(std::make_unique<FlxAnimation>(this, name, std::move(kept), frameRate, looped, flipX, flipY));
}

void FlxAnimationController::addByPrefix(const std::string& name, const std::string& prefix, double frameRate,
                                         bool looped, bool flipX, bool flipY) {
    if (!sprite || !sprite->getFrames()) return;
    const auto& all = sprite->getFrames()->frames;
    std::vector<int> found;
    for (size_t i = 0; i < all.size(); i++)
        if (StringTools::startsWith(all[i]->name, prefix)) found.push_back(int(i));
    if (found.empty()) return;
    // Postfix: from the first "." after the prefix in the first match ("idle0001.png" -> ".png").
    const std::string& firstName = all[size_t(found[0])]->name;
    size_t dot = firstName.find('.', prefix.size());
    std::string postfix = dot == std::string::npos ? std::string() : firstName.substr(dot);
    // Cuts the postfix off by length without comparing it, then reads what follows the prefix.
    // With prefix "idle" and postfix ".png", "idle0001.png" has 12 characters, so end is 8 and
    // "0001" gives 1. A name without a number counts as 0.
    auto number = [&](int index) -> long long {
        const std::string& n = all[size_t(index)]->name;
        size_t end = n.size() >= postfix.size() ? n.size() - postfix.size() : n.size();
        // Keeps the unsigned subtraction below from wrapping. For a frame named just "idle" with
        // postfix ".png", end would be 0; raised to 4 it gives an empty middle part.
        if (end < prefix.size()) end = prefix.size();
        return leadingInt(n.substr(prefix.size(), end - prefix.size())).value_or(0);
    };
    std::vector<std::pair<long long, int>> keyed;
    keyed.reserve(found.size());
    for (int f : found) keyed.emplace_back(number(f), f);
    // Stable, so frames with equal numbers, including those without one, stay in the sprite's
    // frame order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<int> ordered;
    ordered.reserve(keyed.size());
    for (const auto& k : keyed) ordered.push_back(k.second);
    attach(std::make_unique<FlxAnimation>(this, name, std::move(ordered), frameRate, looped, flipX, flipY));
}

void FlxAnimationController::addByIndices(const std::string& name, const std::string& prefix,
                                          const std::vector<int>& indices, const std::string& postfix,
                                          double frameRate, bool looped, bool flipX, bool flipY) {
    if (!sprite || !sprite->getFrames()) return;
    const auto& all = sprite->getFrames()->frames;
    // Frame number to index in the sprite; the first frame with a number keeps it.
    std::unordered_map<long long, int> byNumber;
    for (size_t i = 0; i < all.size(); i++) {
        const std::string& n = all[i]->name;
        // The length test rejects names where prefix and postfix would overlap, such as "abc" for
        // "ab" and "bc", and so keeps the length computed below from wrapping.
        if (n.size() < prefix.size() + postfix.size() || !StringTools::startsWith(n, prefix) ||
            n.compare(n.size() - postfix.size(), postfix.size(), postfix) != 0)
            continue;
        auto v = leadingInt(n.substr(prefix.size(), n.size() - prefix.size() - postfix.size()));
        if (v && !byNumber.count(*v)) byNumber[*v] = int(i);
    }
    std::vector<int> frames;
    // Follows the caller's order: {3, 9, 3} without a frame 9 gives the frame of 3 twice.
    for (int idx : indices) {
        auto it = byNumber.find(idx);
        if (it != byNumber.end()) frames.push_back(it->second);
    }
    if (frames.empty()) return;
    attach(std::make_unique<FlxAnimation>(this, name, std::move(frames), frameRate, looped, flipX, flipY));
}

// The strings are pasted in unchanged, so "3" and "0003" ask for different frames, unlike the
// numbers of addByIndices.
void FlxAnimationController::addByStringIndices(const std::string& name, const std::string& prefix,
                                                const std::vector<std::string>& indices,
                                                const std::string& postfix, double frameRate, bool looped,
                                                bool flipX, bool flipY) {
    std::vector<std::string> names;
    names.reserve(indices.size());
    for (const auto& s : indices) names.push_back(prefix + s + postfix);
    addByNames(name, names, frameRate, looped, flipX, flipY);
}

void FlxAnimationController::addByNames(const std::string& name, const std::vector<std::string>& frameNames,
                                        double frameRate, bool looped, bool flipX, bool flipY) {
    if (!sprite || !sprite->getFrames()) return;
    std::vector<int> frames;
    // Names the sprite's frames do not have are skipped; the rest keep their order.
    for (const auto& n : frameNames) {
        int i = sprite->getFrames()->getIndexByName(n);
        if (i >= 0) frames.push_back(i);
    }
    if (frames.empty()) return;
    attach(std::make_unique<FlxAnimation>(this, name, std::move(frames), frameRate, looped, flipX, flipY));
}

void FlxAnimationController::play(const std::string& name, bool force, bool reversed, int frame) {
    if (name.empty()) {
        if (curAnim) curAnim->stop();
        curAnim = nullptr;
        trace("Animation name is empty: nothing plays");
        return;
    }
    FlxAnimation* anim = getByName(name);
    if (!anim) {
        trace("No animation called \"" + name + "\"");
        return;
    }
    // Only a different animation is stopped. The same one gets the play call in whatever state it
    // is in, together with the force flag.
    if (curAnim && curAnim != anim) curAnim->stop();
    // Set before playing, because onAnimationFrame ignores reports from an animation that is not
    // current and the first frame would be lost.
    curAnim = anim;
    curAnim->play(force, reversed, frame);
}

void FlxAnimationController::reset() {
    if (curAnim) curAnim->reset();
}

void FlxAnimationController::finish() {
    if (curAnim) curAnim->finish();
}

void FlxAnimationController::stop() {
    if (curAnim) curAnim->stop();
}

void FlxAnimationController::pause() {
    if (curAnim) curAnim->pause();
}

void FlxAnimationController::resume() {
    if (curAnim) curAnim->resume();
}

// Takes ownership. Outside an update the animation is freed on return; during one it is parked,
// because its own update may still be on the call stack.
void FlxAnimationController::retire(std::unique_ptr<FlxAnimation> anim) {
    anim->parent = nullptr;
    if (updating) retired.push_back(std::move(anim));
}

void FlxAnimationController::update(double elapsed) {
    if (!curAnim) return;
    updating = true;
    curAnim->update(elapsed);
    // Cleared only after the animation's update has returned; from then on nothing parked is still
    // running and the list can be freed.
    updating = false;
    retired.clear();
}

// Const, yet it may add to the map: a name known only from the shared set gets its animation here.
// The map keeps ownership, and the pointer holds until that animation is replaced or removed; a
// rename keeps the object.
FlxAnimation* FlxAnimationController::getByName(const std::string& name) const {
    auto it = animations.find(name);
    if (it != animations.end()) return it->second.get();
    const FlxAnimationDefinition* d = sharedDefinition(name);
    if (!d) return nullptr;
    auto made = std::make_unique<FlxAnimation>(const_cast<FlxAnimationController*>(this), d->name, d->frames,
                                               d->frameRate, d->looped, d->flipX, d->flipY);
    return animations.emplace(name, std::move(made)).first->second.get();
}

void FlxAnimationController::remove(const std::string& name) {
    ownDefinitions();
    auto it = animations.find(name);
    if (it == animations.end()) return;
    // The sprite goes on showing its last frame, as nothing here sets another.
    if (curAnim == it->second.get()) curAnim = nullptr;
    retire(std::move(it->second));
    animations.erase(it);
}

// Moves the object instead of rebuilding it, so a current animation stays current under its new
// name. An animation already called newName is replaced by attach.
void FlxAnimationController::rename(const std::string& oldName, const std::string& newName) {
    ownDefinitions();
    auto it = animations.find(oldName);
    if (it == animations.end() || oldName == newName) return;
    auto anim = std::move(it->second);
    animations.erase(it);
    anim->name = newName;
    attach(std::move(anim));
}

// Sorted either way: the map iterates in name order, and only shared names not made yet need the
// extra sort.
std::vector<std::string> FlxAnimationController::getNameList() const {
    std::vector<std::string> names;
    for (const auto& [n, a] : animations) names.push_back(n);
    if (shared) {
        for (const auto& d : *shared)
            if (!animations.count(d.name)) names.push_back(d.name);
        std::sort(names.begin(), names.end());
    }
    return names;
}

void FlxAnimationController::setFrameIndex(int index) {
    int count = numFrames();
    if (count <= 0) return;
    // The remainder keeps the sign of the index, hence the correction: with 4 frames, 9 becomes 1
    // and -1 becomes 3.
    index %= count;
    if (index < 0) index += count;
    frameIndex = index;
    if (sprite) sprite->showFrameIndex(index);
    // Without a current animation the callback gets an empty name and the sprite index for both
    // numbers.
    if (callback)
        callback(curAnim ? curAnim->name : std::string(), curAnim ? curAnim->getCurFrame() : index, index);
}

std::string FlxAnimationController::getFrameName() const {
    if (!sprite || !sprite->getFrame()) return "";
    return sprite->getFrame()->name;
}

// An unknown name changes neither the frame nor the current animation. After a stop curAnim is not
// cleared here, so the callback still gets its name.
void FlxAnimationController::setFrameName(const std::string& name) {
    if (!sprite || !sprite->getFrames()) return;
    int i = sprite->getFrames()->getIndexByName(name);
    if (i < 0) {
        trace("No frame called \"" + name + "\"");
        return;
    }
    if (curAnim) curAnim->stop();
    setFrameIndex(i);
}

int FlxAnimationController::numFrames() const {
    return sprite ? sprite->numFrames() : 0;
}

// The callbacks stay and serve the animations added later; destroy clears them too.
void FlxAnimationController::destroyAnimations() {
    curAnim = nullptr;
    shared = nullptr;
    for (auto& [n, a] : animations) retire(std::move(a));
    animations.clear();
}

void FlxAnimationController::destroy() {
    destroyAnimations();
    callback = nullptr;
    finishCallback = nullptr;
}

// Translates the position in the animation to a sprite frame: frames {4, 5, 6} at position 1 show
// frame 5. Reports from an animation that is not current are ignored.
void FlxAnimationController::onAnimationFrame(FlxAnimation* anim) {
    if (anim != curAnim || anim->frames.empty()) return;
    setFrameIndex(anim->frames[size_t(anim->getCurFrame())]);
}

// Unlike frame changes, this is not checked against curAnim.
void FlxAnimationController::onAnimationFinished(FlxAnimation* anim) {
    if (finishCallback) finishCallback(anim->name);
}

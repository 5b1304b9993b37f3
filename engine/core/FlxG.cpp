/*
 * Holds the engine-wide state and forwards requests to the running game, with fallbacks for when
 * there is none. State switches and game resets are only recorded on the game object here, not
 * carried out. The signal, plugin and input lists are plain registries, and overlap() flattens
 * groups into objects and compares their swept boxes. resetGlobals() puts the shared state back to
 * its starting values between runs.
 */
#include "core/FlxG.h"

#include "core/FlxGame.h"
#include "core/FlxGroupBase.h"
#include "core/FlxObject.h"
#include "display/Font.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "graphics/WindowOverlay.h"
#include "input/FlxGamepadManager.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "platform/OpenUrl.h"
#include "save/FlxSave.h"
#include "sound/AudioBuffer.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "util/Trace.h"

#include <algorithm>

int FlxG::width = 1280;
int FlxG::height = 720;
double FlxG::elapsed = 0;
double FlxG::timeScale = 1;
double FlxG::maxElapsed = 0.1;
bool FlxG::fixedTimestep = true;
bool FlxG::autoPause = true;
bool FlxG::fullscreen = false;
FlxRect FlxG::worldBounds{-10, -10, 1280 + 20, 720 + 20};
FlxGame* FlxG::game = nullptr;
FlxPluginFrontEnd FlxG::plugins;
FlxInputFrontEnd FlxG::inputs;
FlxSignalFrontEnd FlxG::signals;

namespace {

// Flattens a tree of groups into raw object pointers, skipping whatever does not exist. A group
// adds its members but never itself, so its own box plays no part in overlap tests. The pointers
// are borrowed: they last only while the groups keep their members.
void collectObjects(const Ref<FlxBasic>& basic, std::vector<FlxObject*>& out, int depth = 0) {
    // Deep enough for any real nesting; a group that contains itself stops here.
    if (!basic || !basic->exists || depth > 64) return;
    if (auto* group = basic->memberGroup()) {
        for (int i = 0; i < group->length(); ++i) collectObjects(group->memberAt(i), out, depth + 1);
        return;
    }
    if (auto* object = dynamic_cast<FlxObject*>(basic.get())) out.push_back(object);
}

// The box an object swept through since its last position.
FlxRect hull(const FlxObject& o) {
    // An object 10 wide that moved from x 0 to x 50 gets left 0 and right 60, so a fast mover
    // still hits something it passed over within one step.
    double left = std::min(o.x, o.last.x), top = std::min(o.y, o.last.y);
    double right = std::max(o.x, o.last.x) + o.width, bottom = std::max(o.y, o.last.y) + o.height;
    return {left, top, right - left, bottom - top};
}

// Rates asked for while no game runs; a game takes them over.
int looseUpdateFramerate = 60;
int looseDrawFramerate = 60;
} // namespace

// Ids are never reused within a signal, so removing with an old id cannot take away a newer
// handler.
int FlxSignal::add(std::function<void()> fn) {
    int id = nextId++;
    handlers.emplace_back(id, std::move(fn));
    return id;
}

void FlxSignal::remove(int id) {
    auto it = std::find_if(handlers.begin(), handlers.end(), [id](const auto& h) { return h.first == id; });
    if (it != handlers.end()) handlers.erase(it);
}

void FlxSignal::dispatch() {
    // A copy: handlers may add or remove handlers while running.
    auto copy = handlers;
    // A handler removed by an earlier one still runs in this round, and one added now waits for
    // the next dispatch.
    for (auto& h : copy)
        if (h.second) h.second();
}

void FlxSignal::removeAll() {
    handlers.clear();
}

void FlxPluginFrontEnd::add(FlxUpdatable* plugin) {
    // Null and repeated entries are ignored, so a plugin is listed at most once. The list does not
    // own it: remove it before it is deleted.
    if (plugin && std::find(list.begin(), list.end(), plugin) == list.end()) list.push_back(plugin);
}

void FlxPluginFrontEnd::remove(FlxUpdatable* plugin) {
    list.erase(std::remove(list.begin(), list.end(), plugin), list.end());
}

void FlxInputFrontEnd::add(FlxUpdatable* input) {
    if (input && std::find(list.begin(), list.end(), input) == list.end()) list.push_back(input);
}

void FlxInputFrontEnd::remove(FlxUpdatable* input) {
    list.erase(std::remove(list.begin(), list.end(), input), list.end());
}

void FlxInputFrontEnd::reset() {
    // Iterates a copy, so an input may add or remove entries while it is being reset.
    auto copy = list;
    for (auto* input : copy) input->reset();
}

int FlxG::getUpdateFramerate() {
    return game ? game->getUpdateFramerate() : looseUpdateFramerate;
}

void FlxG::setUpdateFramerate(int fps) {
    // Zero and negative rates are ignored and the earlier rate stays.
    if (fps <= 0) return;
    if (game)
        game->setUpdateFramerate(fps);
    else
        looseUpdateFramerate = fps;
}

int FlxG::getDrawFramerate() {
    return game ? game->getDrawFramerate() : looseDrawFramerate;
}

void FlxG::setDrawFramerate(int fps) {
    if (fps <= 0) return;
    if (game)
        game->setDrawFramerate(fps);
    else
        looseDrawFramerate = fps;
}

FlxState* FlxG::state() {
    return game ? game->state.get() : nullptr;
}

void FlxG::switchState(Ref<FlxState> next) {
    if (!game || !next) return;
    // The current state may refuse the switch by returning false, and then an earlier request is
    // left as it was. Otherwise a later call replaces the pending one.
    if (game->state && !game->state->switchTo(next)) return;
    game->requestedState = std::move(next);
}

void FlxG::resetState() {
    if (!game || !game->state) return;
    Ref<FlxState> fresh = game->state->recreate();
    if (!fresh) {
        trace("resetState: the current state cannot make a fresh instance of itself");
        return;
    }
    // Hands the factory on, so that the fresh state can be recreated in its turn.
    if (!fresh->factory) fresh->factory = game->state->factory;
    // Goes through the normal switch, so the current state can refuse a reset too.
    switchState(std::move(fresh));
}

void FlxG::resetGame() {
    if (game) game->resetRequested = true;
}

void FlxG::resetTiming() {
    elapsed = 0;
    timeScale = 1;
    maxElapsed = 0.1;
    fixedTimestep = true;
    autoPause = true;
    FlxCamera::defaultZoom = 1;
}

void FlxG::resetGlobals() {
    resetTiming();
    width = 1280;
    height = 720;
    fullscreen = false;
    // Uses the width and height set just above, so it must come after them: a 10 pixel margin on
    // each side gives 1300 by 740.
    worldBounds.set(-10, -10, width + 20, height + 20);
    looseUpdateFramerate = 60;
    looseDrawFramerate = 60;
    cameras.clear();
    keys.enabled = true;
    keys.reset();
    mouse.reset();
    mouse.forgetPosition();
    // No save store is bound yet: the game binds its own at start, and a store an earlier run bound
    // under another name must not take its writes.
    save.close();
    // Close the save first, then drop the stores it was using.
    FlxSave::forgetStores();
    mouse.visible = true;
    mouse.useSystemCursor = false;
    gamepads.clear();
    sound.setMuted(false);
    sound.setVolume(1);
    // A fresh run tells each failure it meets again, however often earlier runs met it.
    Sound::forgetTracedFailures();
    AudioBuffer::forgetTracedFailures();
    Font::forgetFailedLoads();
}

// Returns true at the first touching pair and changes neither object. The cost grows with the
// product of the two object counts, which matters for large groups.
bool FlxG::overlap(const Ref<FlxBasic>& a, const Ref<FlxBasic>& b) {
    std::vector<FlxObject*> first, second;
    collectObjects(a, first);
    // With no second argument, a is tested against itself.
    collectObjects(b ? b : a, second);
    for (FlxObject* p : first) {
        FlxRect hp = hull(*p);
        // Objects from the first list whose swept box lies outside worldBounds are skipped, so a
        // level larger than the screen must widen the bounds first.
        if (!hp.overlaps(worldBounds)) continue;
        for (FlxObject* q : second) {
            // The same object can be in both lists and would otherwise always overlap itself.
            if (p == q) continue;
            if (hp.overlaps(hull(*q))) return true;
        }
    }
    return false;
}

bool FlxG::openURL(const std::string& url, const std::string& target) {
    return OpenUrl::open(OpenUrl::withWebScheme(url));
}

void FlxG::addChildBelowMouse(const Ref<FlxBasic>& child) {
    if (child) WindowOverlay::instance().add(child);
}

void FlxG::removeChild(const Ref<FlxBasic>& child) {
    if (child) WindowOverlay::instance().remove(child);
}

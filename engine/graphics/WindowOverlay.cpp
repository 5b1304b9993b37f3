/*
 * Keeps a list of objects, a cursor and two callback lists, and draws the objects through one
 * camera of its own sized to the window. render() runs the frame callbacks first, then resizes the
 * camera, draws the children and the cursor, and renders the camera last.
 */
#include "graphics/WindowOverlay.h"

#include "core/FlxBasic.h"
#include "graphics/FlxCamera.h"
#include "graphics/Renderer.h"

#include <algorithm>

WindowOverlay& WindowOverlay::instance() {
    static WindowOverlay overlay;
    return overlay;
}

Ref<FlxCamera> WindowOverlay::camera() {
    // Created on first use; render() refreshes the size on each frame, so the one read here need
    // not stay current.
    if (!cam) {
        cam = make<FlxCamera>(0, 0, std::max(1, Renderer::instance().windowWidth()),
                              std::max(1, Renderer::instance().windowHeight()), 1);
        cam->windowSpace = true;
        cam->bgColor = 0;
    }
    return cam;
}

void WindowOverlay::add(const Ref<FlxBasic>& child) {
    if (!child || std::find(list.begin(), list.end(), child) != list.end()) return;
    child->setCamera(camera());
    list.push_back(child);
}

void WindowOverlay::remove(const Ref<FlxBasic>& child) {
    list.erase(std::remove(list.begin(), list.end(), child), list.end());
}

int WindowOverlay::onFrame(std::function<void()> fn) {
    // Both callback lists draw ids from one counter, so an id names a single callback and
    // removeCallback() can search both.
    frameCallbacks.emplace_back(nextId, std::move(fn));
    return nextId++;
}

int WindowOverlay::onResize(std::function<void(int, int)> fn) {
    resizeCallbacks.emplace_back(nextId, std::move(fn));
    return nextId++;
}

void WindowOverlay::removeCallback(int id) {
    frameCallbacks.erase(std::remove_if(frameCallbacks.begin(), frameCallbacks.end(),
                                        [id](const auto& p) { return p.first == id; }),
                         frameCallbacks.end());
    resizeCallbacks.erase(std::remove_if(resizeCallbacks.begin(), resizeCallbacks.end(),
                                         [id](const auto& p) { return p.first == id; }),
                          resizeCallbacks.end());
}

void WindowOverlay::render() {
    // Walks a copy, so a callback may add or remove callbacks; one removed during the pass still
    // runs in it.
    for (auto& [id, fn] : std::vector(frameCallbacks))
        if (fn) fn();
    auto c = camera();
    c->width = std::max(1, Renderer::instance().windowWidth());
    c->height = std::max(1, Renderer::instance().windowHeight());
    c->lock();
    for (auto& child : std::vector(list))
        if (child && child->exists && child->visible) child->draw();
    if (cursor && cursor->exists && cursor->visible) {
        // The cursor is a public field set without add(), so it gets its camera here.
        cursor->setCamera(c);
        cursor->draw();
    }
    c->render();
}

void WindowOverlay::windowResized(int width, int height) {
    for (auto& [id, fn] : std::vector(resizeCallbacks))
        if (fn) fn(width, height);
}

// The camera and nextId stay, so an id handed out earlier cannot match a later callback.
void WindowOverlay::clear() {
    list.clear();
    cursor.reset();
    frameCallbacks.clear();
    resizeCallbacks.clear();
}

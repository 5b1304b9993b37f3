#pragma once
// The road a modder takes to an editor (the program as started, the first-start warning, the title,
// the main menu's editor key, then a row of the editor menu), and the key presses and file reading
// the editor tests share.

#include "content/Paths.h"
#include "editors/MasterEditorMenu.h"
#include "menus/MainMenuState.h"
#include "menus/TitleState.h"

#include "core/FlxG.h"
#include "core/FlxObject.h"
#include "input/FlxKey.h"
#include "input/HeadlessInput.h"

#include "harness/Harness.h"
#include "support/DemoPack.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace EditorRoad {

// The demo pack as the content root while it lives; the root before comes back after, also when a
// test stops early.
class DemoRoot {
public:
    DemoRoot() : saved(Paths::root) { Paths::root = DemoPack::root(); }
    ~DemoRoot() { Paths::root = saved; }
    DemoRoot(const DemoRoot&) = delete;
    DemoRoot& operator=(const DemoRoot&) = delete;

private:
    std::string saved;
};

// A key pressed for one frame and released the next, with `held` kept down around it.
inline void press(Harness& s, int key, const std::vector<int>& held = {}) {
    for (int h : held) HeadlessInput::keyDown(h);
    HeadlessInput::keyDown(key);
    s.step(1);
    HeadlessInput::keyUp(key);
    for (int h : held) HeadlessInput::keyUp(h);
    s.step(1);
}

// A key held down for `frames` frames.
inline void hold(Harness& s, int key, int frames, const std::vector<int>& held = {}) {
    for (int h : held) HeadlessInput::keyDown(h);
    HeadlessInput::keyDown(key);
    s.step(frames);
    HeadlessInput::keyUp(key);
    for (int h : held) HeadlessInput::keyUp(h);
}

// A left click at the middle of an object as a camera zoomed about the screen centre draws it.
inline void click(Harness& s, const FlxObject& target, double zoom = 1) {
    auto screen = [&](double world, double size) { return (world - size / 2) * zoom + size / 2; };
    HeadlessInput::mouseMove(screen(target.x + target.width / 2, FlxG::width),
                             screen(target.y + target.height / 2, FlxG::height));
    s.step(1);
    HeadlessInput::mouseDown();
    s.step(1);
    HeadlessInput::mouseUp();
    s.step(1);
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <typename T>
T* reach(Harness& s, int frames) {
    s.stepUntil([&] { return s.stateAs<T>() != nullptr; }, frames);
    return s.stateAs<T>();
}

// From the program's start to the main menu, its entries in place; false when a screen is not reached.
inline bool mainMenu(Harness& s) {
    s.step(60);
    press(s, FlxKey::ENTER); // the first-start warning
    if (!reach<TitleState>(s, 600)) return false;
    s.step(90);
    press(s, FlxKey::ENTER); // skips the credits
    s.step(int(3.2 * 60));
    press(s, FlxKey::ENTER);
    if (!reach<MainMenuState>(s, 600)) return false;
    return s.stepUntil([] { return MainMenuState::finishedFunnyMove; }, 240);
}

// Opens the editor of the menu row labelled `row` and waits until its screen runs, past its wipe.
template <typename Editor>
Editor* open(Harness& s, const std::string& row) {
    if (!mainMenu(s)) return nullptr;
    press(s, 55); // "7", the editor key
    auto* menu = reach<MasterEditorMenu>(s, 120);
    if (!menu) return nullptr;
    s.step(50);
    while (menu->options[size_t(menu->curSelected)] != row) press(s, FlxKey::DOWN);
    press(s, FlxKey::ENTER);
    Editor* editor = reach<Editor>(s, 120);
    s.step(60); // the wipe in
    return editor;
}

} // namespace EditorRoad

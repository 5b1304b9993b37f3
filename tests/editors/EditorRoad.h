#pragma once
// The road a modder takes to an editor: the program as started, the first-start warning, the title,
// the main menu's editor key, then a row of the editor menu.

#include "editors/MasterEditorMenu.h"
#include "menus/MainMenuState.h"
#include "menus/TitleState.h"

#include "input/FlxKey.h"
#include "input/HeadlessInput.h"

#include "harness/Harness.h"

#include <gtest/gtest.h>
#include <string>

namespace EditorRoad {

inline void press(Harness& s, int key) {
    HeadlessInput::keyDown(key);
    s.step(1);
    HeadlessInput::keyUp(key);
    s.step(1);
}

template <typename T>
T* reach(Harness& s, int frames) {
    s.stepUntil([&] { return s.stateAs<T>() != nullptr; }, frames);
    return s.stateAs<T>();
}

// Opens the editor of the menu row labelled `row` and waits until its screen runs, past its wipe.
template <typename Editor>
Editor* open(Harness& s, const std::string& row) {
    s.step(60);
    press(s, FlxKey::ENTER); // the first-start warning
    if (!reach<TitleState>(s, 600)) return nullptr;
    s.step(90);
    press(s, FlxKey::ENTER); // skips the credits
    s.step(int(3.2 * 60));
    press(s, FlxKey::ENTER);
    if (!reach<MainMenuState>(s, 600)) return nullptr;
    s.stepUntil([] { return MainMenuState::finishedFunnyMove; }, 240);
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

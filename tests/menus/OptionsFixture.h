#pragma once
// The options tests' fixture: the options menu in a game of its own over the demo pack, a page
// opened over it past its accept gate, and keys held for a number of frames.

#include "menus/BaseOptionsMenu.h"
#include "menus/OptionsState.h"

#include "input/FlxKey.h"
#include "input/HeadlessInput.h"

#include "MenuFixture.h"

#include <memory>
#include <string>

class OptionsFixture : public MenuFixture {
protected:
    static std::unique_ptr<Harness> openOptions() {
        auto h = std::make_unique<Harness>([] {
            saveBeforeStart({});
            return make<OptionsState>();
        });
        h->step(50); // past the incoming wipe
        return h;
    }
    // The page as the menu opens it, after `updates` of its own updates (6 clears the accept gate).
    template <typename Page>
    static Page* openPage(Harness& h, int updates = 6) {
        auto* menu = h.stateAs<OptionsState>();
        if (!menu) return nullptr;
        menu->openSubState(make<Page>());
        h.step(updates);
        return dynamic_cast<Page*>(menu->subState.get());
    }
    static void hold(Harness& h, int key, int frames) {
        HeadlessInput::keyDown(key);
        h.step(frames);
        HeadlessInput::keyUp(key);
        h.step(1);
    }
    // Moves the page's selection down to the row of that name.
    static bool selectRow(Harness& h, BaseOptionsMenu& page, const std::string& name) {
        for (size_t i = 0; i <= page.optionsArray.size(); ++i) {
            if (page.curOption && page.curOption->name == name) return true;
            press(h, FlxKey::DOWN);
        }
        return false;
    }
};

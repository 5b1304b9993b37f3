/*
 * Answers a script's questions about the running game and keeps its saved data. Objects are looked
 * up by name through the host at the time of the call, and the mouse is measured against a named
 * camera. Save stores sit in the play screen's map under their name alone, so scripts on one
 * screen share them, and initSaveData has to bind a name before the other save functions can find
 * it. Some functions hold a plain pointer to the host and must not outlive it.
 */
#include "scripting/QueryCallbacks.h"

#include "content/NameChecker.h"
#include "content/Paths.h"
#include "play/PlayState.h"
#include "scripting/ScriptNumbers.h"
#include "scripting/ZardleLua.h"

#include "core/FlxG.h"
#include "display/FlxSprite.h"
#include "input/FlxMouse.h"
#include "save/FlxSave.h"
#include "util/FlxRandom.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <cmath>

namespace {

using A = LuaCallbacks;

// A number of a positioned object (or sprite) found by name; 0 when there is none.
template <typename T, typename Read>
LuaCallback objectQuery(ZardleLua* self, Read read) {
    // The object is looked up anew on each call, so a name given to another object later is
    // answered for that one. The reader runs only on an object that was found.
    return [self, read](const LuaArgs& a) {
        auto object = self->getObjectDirectly(A::textArg(a, 0)).asRef<T>();
        return Dynamic(object ? read(*object) : 0.0);
    };
}

std::vector<std::string> exclusionItems(const std::string& text) {
    std::vector<std::string> items;
    // "1, 2,3" gives "1", "2" and "3". An empty text gives one empty item, which the callers drop
    // because it does not parse as a number.
    for (const std::string& item : StringTools::split(text, ",")) items.push_back(StringTools::trim(item));
    return items;
}

// A store name is one plain file name; a folder is plain relative components.
bool acceptedStore(const std::string& name, const std::string& folder) {
    // The slash is ruled out for the name separately because isSafe also has to accept folders of
    // several components. The folder is checked with SAVE_ROOT in front, as that is the path bind
    // gets later.
    return !name.empty() && name.find('/') == std::string::npos && NameChecker::isSafe(name) &&
           FlxSave::validName(name) && NameChecker::isSafe(folder) &&
           FlxSave::validPath(QueryCallbacks::SAVE_ROOT + folder);
}

// Null stands both for a missing play screen and for a name that was not bound; callers treat the
// two alike.
Ref<FlxSave> store(const std::string& name) {
    PlayState* play = PlayState::instance;
    if (!play) return nullptr;
    auto it = play->modchartSaves.find(name);
    return it == play->modchartSaves.end() ? nullptr : it->second;
}

} // namespace

std::map<std::string, LuaCallback> QueryCallbacks::make(ZardleLua& host) {
    ZardleLua* self = &host;
    std::map<std::string, LuaCallback> f;
    f["getMidpointX"] = objectQuery<FlxObject>(self, [](FlxObject& o) { return o.getMidpoint().x; });
    f["getMidpointY"] = objectQuery<FlxObject>(self, [](FlxObject& o) { return o.getMidpoint().y; });
    f["getGraphicMidpointX"] =
        objectQuery<FlxSprite>(self, [](FlxSprite& o) { return o.getGraphicMidpoint().x; });
    f["getGraphicMidpointY"] =
        objectQuery<FlxSprite>(self, [](FlxSprite& o) { return o.getGraphicMidpoint().y; });
    f["getScreenPositionX"] =
        objectQuery<FlxObject>(self, [](FlxObject& o) { return o.getScreenPosition().x; });
    f["getScreenPositionY"] =
        objectQuery<FlxObject>(self, [](FlxObject& o) { return o.getScreenPosition().y; });
    f["getMouseX"] = [](const LuaArgs& a) {
        return Dynamic(FlxG::mouse.getScreenPosition(ZardleLua::cameraFromString(A::textArg(a, 0))).x);
    };
    f["getMouseY"] = [](const LuaArgs& a) {
        return Dynamic(FlxG::mouse.getScreenPosition(ZardleLua::cameraFromString(A::textArg(a, 0))).y);
    };

    f["getRandomInt"] = [](const LuaArgs& a) {
        // An item that does not read as an integer excludes nothing (the empty default among them).
        std::vector<int> excluded;
        for (const std::string& item : exclusionItems(A::textArg(a, 2)))
            if (auto value = ScriptNumbers::readInteger(item)) excluded.push_back(*value);
        // With the exclusions "2, x,5" only 2 and 5 are left out. A missing upper bound becomes
        // INT32_MAX.
        return Dynamic(FlxG::random.int_(A::intArg(a, 0), A::intArg(a, 1, INT32_MAX), excluded));
    };
    f["getRandomFloat"] = [](const LuaArgs& a) {
        std::vector<double> excluded;
        // NaN equals no number, so it could never exclude a result and is dropped here.
        for (const std::string& item : exclusionItems(A::textArg(a, 2)))
            if (const double value = Std::parseFloat(item); !std::isnan(value)) excluded.push_back(value);
        return Dynamic(FlxG::random.float_(A::numberArg(a, 0), A::numberArg(a, 1, 1), &excluded));
    };
    // The chance is in percent, so a script that gives none gets an even one.
    f["getRandomBool"] = [](const LuaArgs& a) { return Dynamic(FlxG::random.bool_(A::numberArg(a, 0, 50))); };

    f["initSaveData"] = [self](const LuaArgs& a) {
        PlayState* play = PlayState::instance;
        if (!play) return Dynamic();
        const std::string name = A::textArg(a, 0);
        const std::string folder = A::textArg(a, 1, DEFAULT_SAVE_FOLDER);
        // This looks at the name alone and comes before the name check: a second call with the
        // same name but another folder keeps the first store.
        if (store(name)) {
            self->luaTrace("Save file already initialized: " + name);
            return Dynamic();
        }
        if (!acceptedStore(name, folder)) {
            trace("A script save store was refused (name or folder not a plain name): " + name + " in " +
                  folder + " (" + self->scriptName + ")");
            return Dynamic();
        }
        auto save = std::make_shared<FlxSave>();
        // A failed bind leaves no entry, so later calls for this name report it as not
        // initialized.
        if (save->bind(name, SAVE_ROOT + folder)) play->modchartSaves[name] = save;
        return Dynamic();
    };
    auto notBound = [self](const std::string& name) { self->luaTrace("Save file not initialized: " + name); };
    f["flushSaveData"] = [notBound](const LuaArgs& a) {
        const std::string name = A::textArg(a, 0);
        if (auto save = store(name))
            save->flush();
        else
            notBound(name);
        return Dynamic();
    };
    f["getDataFromSave"] = [notBound](const LuaArgs& a) {
        const std::string name = A::textArg(a, 0);
        auto save = store(name);
        if (!save) {
            notBound(name);
            return Dynamic();
        }
        return Dynamic(save->data[A::textArg(a, 1)]);
    };
    f["setDataFromSave"] = [notBound](const LuaArgs& a) {
        const std::string name = A::textArg(a, 0);
        auto save = store(name);
        if (!save) {
            notBound(name);
            return Dynamic();
        }
        // This changes the bound data without flushing it; a script calls flushSaveData to have it
        // written out.
        save->data.set(A::textArg(a, 1), A::arg(a, 2));
        return Dynamic();
    };

    f["getTextFromFile"] = [](const LuaArgs& a) {
        const std::string path = A::textArg(a, 0);
        const bool skipMods = A::boolArg(a, 1);
        std::string text = Paths::getTextFromFile(path, skipMods);
        // Text that is not empty proves that the file was found, so the disk look-ups below run
        // only for an empty result.
        if (!text.empty()) return Dynamic(text);
        // The empty text of a file that is there, nil for one that is not.
        const bool there = (!skipMods && Paths::existsOnDisk(Paths::modFolders(path))) ||
                           Paths::existsOnDisk(Paths::getPreloadPath(path)) ||
                           Paths::existsOnDisk(Paths::assetFilePath(Paths::getPath(path, "TEXT")));
        return there ? Dynamic(text) : Dynamic();
    };
    return f;
}

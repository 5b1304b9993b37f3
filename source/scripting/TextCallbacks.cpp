/*
 * Gives scripts functions that make captions, restyle them, read them back and put them on or take
 * them off the screen. A new text is stored by tag in the play screen's modchartTexts map and is
 * not shown until addLuaText adds it. Setters and getters go through ZardleLua::getTextObject,
 * while adding and removing work on the map itself.
 */
#include "scripting/TextCallbacks.h"

#include "content/NameChecker.h"
#include "content/Paths.h"
#include "play/PlayState.h"
#include "scripting/ModchartText.h"
#include "scripting/ScriptNumbers.h"
#include "scripting/ScriptObjectRemoval.h"
#include "scripting/ZardleLua.h"

#include "core/FlxState.h"
#include "display/FlxText.h"
#include "util/Std.h"

namespace {

using A = LuaCallbacks;

// Gives the ModchartText type, which addLuaText needs for wasAdded; null means no play screen or
// no such tag.
Ref<ModchartText> scriptText(const std::string& tag) {
    PlayState* play = PlayState::instance;
    if (!play) return nullptr;
    auto it = play->modchartTexts.find(tag);
    return it == play->modchartTexts.end() ? nullptr : it->second;
}

// Runs `change` on the text of the tag (a script text or a text field of the play screen).
template <typename Change>
LuaCallback setter(Change change) {
    // Wraps a change into a callback that looks the text up anew on each call, so a replaced text
    // is found and no stale reference is kept. An unknown tag does nothing.
    return [change](const LuaArgs& a) {
        if (auto text = ZardleLua::getTextObject(A::textArg(a, 0))) change(*text, a);
        return Dynamic();
    };
}

} // namespace

std::map<std::string, LuaCallback> TextCallbacks::make(ZardleLua&) {
    std::map<std::string, LuaCallback> f;
    f["makeLuaText"] = [](const LuaArgs& a) {
        PlayState* play = PlayState::instance;
        if (!play) return Dynamic();
        // Dots are taken out before the reset and the store, so "a.b" is kept, and later found, as
        // "ab".
        const std::string tag = StringTools::replace(A::textArg(a, 0), ".", "");
        ZardleLua::resetTextTag(tag);
        // The leading :: is needed: inside TextCallbacks::make a plain make would find that
        // function itself. Script order is tag, text, width, x, y, while the constructor takes the
        // position first.
        play->modchartTexts[tag] =
            ::make<ModchartText>(A::numberArg(a, 3), A::numberArg(a, 4), A::textArg(a, 1), A::intArg(a, 2));
        return Dynamic();
    };
    f["setTextString"] = setter([](FlxText& t, const LuaArgs& a) { t.setText(A::textArg(a, 1)); });
    f["setTextSize"] = setter([](FlxText& t, const LuaArgs& a) { t.setSize(A::intArg(a, 1)); });
    f["setTextWidth"] = setter([](FlxText& t, const LuaArgs& a) { t.setFieldWidth(A::numberArg(a, 1)); });
    f["setTextBorder"] = setter([](FlxText& t, const LuaArgs& a) {
        const uint32_t color = ScriptNumbers::readColor(A::arg(a, 2));
        t.setBorderSize(A::intArg(a, 1));
        t.setBorderColor(color);
    });
    f["setTextColor"] =
        setter([](FlxText& t, const LuaArgs& a) { t.setColor(ScriptNumbers::readColor(A::arg(a, 1))); });
    // The font file opens by its path, so the name passes the checker first; a refused one leaves
    // the font as it was.
    f["setTextFont"] = setter([](FlxText& t, const LuaArgs& a) {
        const std::string font = A::textArg(a, 1);
        // The check comes before Paths::font, so a refused name is not turned into a path at all.
        if (NameChecker::check(font, "font name")) t.setFont(Paths::font(font));
    });
    f["setTextItalic"] = setter([](FlxText& t, const LuaArgs& a) { t.setItalic(A::boolArg(a, 1)); });
    f["setTextAlignment"] = setter([](FlxText& t, const LuaArgs& a) {
        // Left is set first as the fallback: " Center " is trimmed and lowered to "center", while
        // an unknown word such as "middle" leaves the text at the left.
        t.setAlignment(FlxTextAlign::LEFT);
        const std::string alignment = StringTools::toLowerCase(StringTools::trim(A::textArg(a, 1, "left")));
        if (alignment == "center") t.setAlignment(FlxTextAlign::CENTER);
        if (alignment == "right") t.setAlignment(FlxTextAlign::RIGHT);
    });
    f["getTextString"] = [](const LuaArgs& a) {
        auto text = ZardleLua::getTextObject(A::textArg(a, 0));
        return text ? Dynamic(text->getText()) : Dynamic();
    };
    f["getTextSize"] = [](const LuaArgs& a) {
        auto text = ZardleLua::getTextObject(A::textArg(a, 0));
        // -1 marks a missing text, as no real size is negative; getTextWidth answers 0 and the
        // text and font getters answer null.
        return Dynamic(text ? text->getSize() : -1);
    };
    f["getTextFont"] = [](const LuaArgs& a) {
        auto text = ZardleLua::getTextObject(A::textArg(a, 0));
        return text ? Dynamic(text->getFont()) : Dynamic();
    };
    f["getTextWidth"] = [](const LuaArgs& a) {
        auto text = ZardleLua::getTextObject(A::textArg(a, 0));
        return text ? Dynamic(text->getFieldWidth()) : Dynamic(0);
    };
    f["addLuaText"] = [](const LuaArgs& a) {
        auto text = scriptText(A::textArg(a, 0));
        FlxState* screen = ZardleLua::getInstance();
        // Nothing changes if any of the three tests fails, so a call made without a screen leaves
        // wasAdded unset and can be repeated.
        if (!text || text->wasAdded || !screen) return Dynamic();
        screen->add(text);
        text->wasAdded = true;
        return Dynamic();
    };
    f["removeLuaText"] = [](const LuaArgs& a) {
        // Removal needs the map, not just the text, so it asks for the play screen instead of
        // calling scriptText.
        if (PlayState* play = PlayState::instance)
            ScriptObjectRemoval::remove(play->modchartTexts, A::textArg(a, 0), A::boolArg(a, 1, true));
        return Dynamic();
    };
    return f;
}

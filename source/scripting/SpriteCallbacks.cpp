/*
 * Fills a table of named lambdas through which a script makes, animates and places sprites. A
 * lambda reads its arguments by position, finds its target and changes it during the call. Targets
 * come either from the play screen's modchartSprites map, by tag, or from the script host's wider
 * look-up, which also reaches fields of the screen. A sprite made here waits in that map until
 * addLuaSprite puts it on a screen and sets wasAdded, so a script makes first and adds second.
 */
#include "scripting/SpriteCallbacks.h"

#include "content/ClientPrefs.h"
#include "content/Paths.h"
#include "play/GameOverSubstate.h"
#include "play/PlayState.h"
#include "scripting/ModchartSprite.h"
#include "scripting/ScriptNumbers.h"
#include "scripting/ScriptObjectRemoval.h"
#include "scripting/ZardleLua.h"
#include "sprites/Character.h"

#include "core/FlxG.h"
#include "core/FlxGroupBase.h"
#include "core/FlxState.h"
#include "display/FlxSprite.h"
#include "display/FlxSpriteGroup.h"
#include "graphics/FlxCamera.h"
#include "util/Reflection.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <functional>
#include <memory>
#include <set>

namespace {

using A = LuaCallbacks;

// Null stands both for no play screen and for an unknown tag, so callers need one test. The tag is
// used as given: a sprite made as "my.box" is stored as "mybox" and is found here by "mybox".
Ref<ModchartSprite> scriptSprite(const std::string& tag) {
    PlayState* play = PlayState::instance;
    if (!play) return nullptr;
    // find, not operator[], which would leave an empty entry in the map for each unknown tag.
    auto it = play->modchartSprites.find(tag);
    return it == play->modchartSprites.end() ? nullptr : it->second;
}

// The tag without its dots: dotted names are property paths elsewhere.
std::string plainTag(const std::string& tag) {
    return StringTools::replace(tag, ".", "");
}

// A new script sprite under the tag of argument 0, at arguments 2 and 3, its picture put on by
// `look`; it takes the place of any sprite of that tag. Nothing without a play screen.
void makeTaggedSprite(const LuaArgs& a, const std::function<void(ModchartSprite&)>& look) {
    PlayState* play = PlayState::instance;
    if (!play) return;
    // The dots go before the reset and the store, so both work on the same key.
    const std::string tag = plainTag(A::textArg(a, 0));
    ZardleLua::resetSpriteTag(tag);
    auto sprite = ::make<ModchartSprite>(A::numberArg(a, 2), A::numberArg(a, 3));
    // The picture is put on before the preference is written, so the player's antialiasing setting
    // has the last word over anything the loading set. The sprite enters the map last, when it is
    // complete.
    look(*sprite);
    sprite->antialiasing = ClientPrefs::globalAntialiasing;
    play->modchartSprites[tag] = sprite;
}

// Whether the renderer draws the mode itself; the others are drawn as NORMAL.
bool drawnBlend(BlendMode mode) {
    // Decides nothing about the drawing; setBlendMode asks it whether the script should be told
    // that its mode has no effect of its own.
    switch (mode) {
    case BlendMode::NORMAL:
    case BlendMode::ADD:
    case BlendMode::MULTIPLY:
    case BlendMode::SCREEN:
    case BlendMode::SUBTRACT:
    case BlendMode::DARKEN:
    case BlendMode::LIGHTEN:
        return true;
    default:
        return false;
    }
}

// Puts a solid rectangle on the sprite within the limits of the header. 8192x4096 is exactly
// MAX_PIXELS and passes; 8192x8192 keeps to the side limit but has twice the pixels and becomes
// 1x1.
void makeGraphicChecked(FlxSprite& sprite, int width, int height, uint32_t color) {
    using SpriteCallbacks::MAX_PIXELS;
    using SpriteCallbacks::MAX_SIDE;
    // The cast comes before the multiplication, so two large ints cannot overflow. Negative sides
    // count as 0 here, or two of them would multiply to a positive area.
    if (width > MAX_SIDE || height > MAX_SIDE ||
        static_cast<long long>(std::max(width, 0)) * std::max(height, 0) > MAX_PIXELS) {
        trace("A script graphic of " + std::to_string(width) + "x" + std::to_string(height) +
              " is larger than a script may make; 1x1 in its place");
        width = height = 1;
    }
    // A negative side reaches makeGraphic as 0: -5x100 passes the limits with an area of 0 and is
    // asked for as 0x100.
    sprite.makeGraphic(std::max(width, 0), std::max(height, 0), color);
}

// Shared by addAnimationByPrefix and its older name, which differ in how they find the sprite.
void addByPrefix(FlxSprite& sprite, const std::string& name, const std::string& prefix, int framerate,
                 bool loop) {
    sprite.animation.addByPrefix(name, prefix, framerate, loop);
    // The first animation starts at once, so the sprite has a current one without a separate play
    // call. Later additions find curAnim set and do not interrupt it.
    if (!sprite.animation.curAnim) sprite.animation.play(name, true);
}

// Takes the frame numbers as one comma-separated text, "0,3,5" becoming the frames 0, 3 and 5.
// There is no loop argument: these animations are added with looping off.
void addByIndices(FlxSprite& sprite, const std::string& name, const std::string& prefix,
                  const std::string& indices, int framerate) {
    std::vector<int> frames;
    // An item that does not read as an integer becomes frame 0 instead of being dropped, so the
    // animation keeps its length and timing.
    for (const std::string& item : StringTools::split(StringTools::trim(indices), ","))
        frames.push_back(ScriptNumbers::readInteger(item).value_or(0));
    sprite.animation.addByIndices(name, prefix, frames, "", framerate, false);
    if (!sprite.animation.curAnim) sprite.animation.play(name, true);
}

// Behind the characters: on the game-over overlay behind its player, else behind the lowest of the
// character groups (the player's group is preferred when it lies below the third character's).
void insertBehindCharacters(const Ref<ModchartSprite>& sprite) {
    // Used without a null test: addLuaSprite calls this with a sprite that scriptSprite found, and
    // that needs a play screen.
    PlayState* play = PlayState::instance;
    if (play->isDead && GameOverSubstate::instance) {
        GameOverSubstate* over = GameOverSubstate::instance;
        // Members are drawn in list order, so taking the index of the player pushes the player one
        // place up and leaves the sprite behind.
        over->insert(over->indexOf(over->boyfriend), sprite);
        return;
    }
    const int gf = play->indexOf(play->gfGroup), bf = play->indexOf(play->boyfriendGroup),
              dad = play->indexOf(play->dadGroup);
    // With gf at 5, bf at 7 and dad at 4 the sprite goes in at 4. With gf at 5, bf at 3 and dad at
    // 2 it goes in at 3, as dad is not compared once bf has been chosen.
    int position = gf;
    if (bf < position)
        position = bf;
    else if (dad < position)
        position = dad;
    play->insert(position, sprite);
}

// A property of a script sprite by a dotted path (the older sprite names).
Dynamic spriteProperty(const Ref<ModchartSprite>& sprite, const std::string& path) {
    return ZardleLua::getGroupStuff(Dynamic(sprite), path);
}

// The look-ups and messages the callbacks share, bound to one script host.
struct Host {
    // Not owned. The lambdas hold copies of Host, and each copy points at this same script host,
    // which must outlive the table.
    ZardleLua* self;
    // Lookup A: a script sprite, else a sprite field of the script screen.
    Ref<FlxSprite> spriteA(const std::string& name) const {
        // The typed asRef gives null for a found object that is no sprite, so callers treat a
        // wrong kind like a missing name.
        return self->getObjectDirectly(name, false).asRef<FlxSprite>();
    }
    // Lookup B: a script sprite or text, else a field of the script screen.
    Dynamic objectB(const std::string& name) const { return self->getObjectDirectly(name, true); }
    void notFound(const std::string& name) const { self->luaTrace("Couldnt find object: " + name); }
    void missing(const std::string& name) const { self->luaTrace("Object " + name + " doesn't exist!"); }
    void deprecated(const std::string& line) const { self->luaTrace(line, false, true); }
};

// Making script sprites (plain and animated, solid graphics) and animating them.
void addMaking(std::map<std::string, LuaCallback>& f, Host h) {
    // Arguments: tag, image name, x, y. With an empty name or an image that does not load, the
    // sprite is still made and stored, and can get its picture later from makeGraphic.
    f["makeLuaSprite"] = [](const LuaArgs& a) {
        // Capturing the arguments by reference is sound here because makeTaggedSprite runs the
        // lambda before it returns and does not keep it.
        makeTaggedSprite(a, [&](ModchartSprite& sprite) {
            const std::string image = A::textArg(a, 1);
            if (!image.empty())
                if (auto graphic = Paths::image(image)) sprite.loadGraphic(graphic);
        });
        return Dynamic();
    };
    // Takes the same first four arguments as makeLuaSprite; the fifth names the kind of frame
    // sheet and falls back to "sparrow".
    f["makeAnimatedLuaSprite"] = [](const LuaArgs& a) {
        makeTaggedSprite(a, [&](ModchartSprite& sprite) {
            ZardleLua::loadFrames(sprite, A::textArg(a, 1), A::textArg(a, 4, "sparrow"));
        });
        return Dynamic();
    };
    // An unknown name is passed over without a message, as in the animation functions below.
    f["makeGraphic"] = [h](const LuaArgs& a) {
        if (auto sprite = h.spriteA(A::textArg(a, 0)))
            makeGraphicChecked(*sprite, A::intArg(a, 1), A::intArg(a, 2),
                               ScriptNumbers::readColor(A::arg(a, 3)));
        return Dynamic();
    };
    f["addAnimationByPrefix"] = [h](const LuaArgs& a) {
        if (auto sprite = h.spriteA(A::textArg(a, 0)))
            addByPrefix(*sprite, A::textArg(a, 1), A::textArg(a, 2), A::intArg(a, 3, 24),
                        A::boolArg(a, 4, true));
        return Dynamic();
    };
    f["addAnimationByIndices"] = [h](const LuaArgs& a) {
        if (auto sprite = h.spriteA(A::textArg(a, 0)))
            addByIndices(*sprite, A::textArg(a, 1), A::textArg(a, 2), A::textArg(a, 3), A::intArg(a, 4, 24));
        return Dynamic();
    };
    // The third argument forces a restart, the fourth is the frame to start from; reversed playing
    // is fixed to off.
    f["objectPlayAnimation"] = [h](const LuaArgs& a) {
        if (auto sprite = h.spriteA(A::textArg(a, 0)))
            sprite->animation.play(A::textArg(a, 1), A::boolArg(a, 2), false, A::intArg(a, 3));
        return Dynamic();
    };
}

// Placing sprites on the screen, sizing them, their cameras and blending, centring, and the
// overlap and pixel queries.
void addPlacing(std::map<std::string, LuaCallback>& f, Host h) {
    // Remembers which undrawn modes were already reported. It is shared because the lambda is
    // copied into the table, and the copies must see one set; each call of addPlacing starts a new
    // one.
    auto blendsTold = std::make_shared<std::set<BlendMode>>();
    f["setScrollFactor"] = [h](const LuaArgs& a) {
        // Asks for a FlxObject, not a sprite, as the scroll factor already exists at that level.
        if (auto object = h.self->getObjectDirectly(A::textArg(a, 0), false).asRef<FlxObject>())
            object->scrollFactor.set(A::numberArg(a, 1), A::numberArg(a, 2));
        return Dynamic();
    };
    f["addLuaSprite"] = [](const LuaArgs& a) {
        auto sprite = scriptSprite(A::textArg(a, 0));
        // wasAdded keeps a repeated call from putting the same sprite into the screen's list
        // twice.
        if (!sprite || sprite->wasAdded) return Dynamic();
        // With true the sprite goes to the end of the screen's list, in front of what is there
        // now; otherwise it goes behind the characters.
        if (A::boolArg(a, 1)) {
            if (FlxState* screen = ZardleLua::getInstance()) screen->add(sprite);
        } else {
            insertBehindCharacters(sprite);
        }
        sprite->wasAdded = true;
        return Dynamic();
    };
    // A change to a sprite found by lookup A; "Couldnt find object" when there is none.
    auto onSprite = [h](std::function<void(FlxSprite&, const LuaArgs&)> change) -> LuaCallback {
        // The callback keeps its own copies of the host and the change, since onSprite and its
        // arguments are gone by the time a script calls.
        return [h, change](const LuaArgs& a) {
            const std::string name = A::textArg(a, 0);
            if (auto sprite = h.spriteA(name))
                change(*sprite, a);
            else
                h.notFound(name);
            return Dynamic();
        };
    };
    f["setGraphicSize"] = onSprite([](FlxSprite& sprite, const LuaArgs& a) {
        sprite.setGraphicSize(A::intArg(a, 1), A::intArg(a, 2));
        // The hitbox is worked out from the scale, so it has to be renewed after the resize;
        // scaleObject keeps the same order.
        sprite.updateHitbox();
    });
    f["scaleObject"] = onSprite([](FlxSprite& sprite, const LuaArgs& a) {
        sprite.scale.set(A::numberArg(a, 1), A::numberArg(a, 2));
        sprite.updateHitbox();
    });
    f["updateHitbox"] = onSprite([](FlxSprite& sprite, const LuaArgs&) { sprite.updateHitbox(); });
    f["updateHitboxFromGroup"] = [](const LuaArgs& a) {
        FlxState* screen = ZardleLua::getInstance();
        if (!screen) return Dynamic();
        const std::string name = A::textArg(a, 0);
        // Accepts a direct field of the screen and no dotted path: "strumLineNotes" goes on, "a.b"
        // ends here.
        if (name.empty() || name.find('.') != std::string::npos) return Dynamic();
        const int index = A::intArg(a, 1);
        // A missing property becomes a null Dynamic, which fails both tests below and leaves
        // member null.
        const Dynamic group = Reflection::getProperty(*screen, name).value_or(Dynamic());
        Ref<FlxSprite> member;
        // A sprite group is a sprite, not an object group: it takes the array road and finds nothing.
        if (auto object = group.asRef(); object && object->memberGroup() && !group.asRef<FlxSprite>())
            member = std::dynamic_pointer_cast<FlxSprite>(object->memberGroup()->memberAt(index));
        else if (group.isArray())
            member = group[index].asRef<FlxSprite>();
        if (member) member->updateHitbox();
        return Dynamic();
    };
    f["removeLuaSprite"] = [](const LuaArgs& a) {
        // The map itself is handed over with the tag; removeLuaText uses the same helper on the
        // texts' map. The last argument counts as true when the script leaves it out.
        if (PlayState* play = PlayState::instance)
            ScriptObjectRemoval::remove(play->modchartSprites, A::textArg(a, 0), A::boolArg(a, 1, true));
        return Dynamic();
    };
    f["setObjectCamera"] = [h](const LuaArgs& a) {
        const std::string name = A::textArg(a, 0);
        // Look-up B, so script texts can be moved to another camera too.
        auto object = h.objectB(name).asRef<FlxObject>();
        if (!object) {
            h.missing(name);
            return Dynamic(false);
        }
        // A new one-camera list replaces the old one. Writing into the existing list could also
        // change other objects that share it.
        object->cameras =
            std::make_shared<std::vector<Ref<FlxCamera>>>(1, ZardleLua::cameraFromString(A::textArg(a, 1)));
        return Dynamic(true);
    };
    f["setBlendMode"] = [h, blendsTold](const LuaArgs& a) {
        const std::string name = A::textArg(a, 0);
        auto sprite = h.spriteA(name);
        if (!sprite) {
            h.missing(name);
            return Dynamic(false);
        }
        const std::string blend = A::textArg(a, 1);
        sprite->blend = ZardleLua::blendModeFromString(blend);
        // insert gives true just the first time a mode goes in, so a script that sets the mode
        // every frame gets one line in the log. Drawn modes stop at the first test and never enter
        // the set.
        if (!drawnBlend(sprite->blend) && blendsTold->insert(sprite->blend).second)
            trace("Blend mode " + StringTools::trim(blend) + " is drawn as NORMAL (" + h.self->scriptName +
                  ")");
        return Dynamic(true);
    };
    f["screenCenter"] = [h](const LuaArgs& a) {
        const std::string name = A::textArg(a, 0);
        auto sprite = h.objectB(name).asRef<FlxSprite>();
        if (!sprite) {
            h.missing(name);
            return Dynamic();
        }
        const std::string axes = StringTools::toLowerCase(StringTools::trim(A::textArg(a, 1, "xy")));
        // " X " is read as "x" and centres across, "y" centres down, and any other text, "yx" for
        // example, centres both ways.
        sprite->screenCenter(axes == "x" ? FlxAxes::X : axes == "y" ? FlxAxes::Y : FlxAxes::XY);
        return Dynamic();
    };
    f["objectsOverlap"] = [h](const LuaArgs& a) {
        // The untyped asRef keeps groups as well as single objects. If either name finds nothing,
        // the answer is false, without a message.
        auto first = h.objectB(A::textArg(a, 0)).asRef();
        auto second = h.objectB(A::textArg(a, 1)).asRef();
        if (!first || !second) return Dynamic(false);
        return Dynamic(FlxG::overlap(first, second));
    };
    f["getPixelColor"] = [h](const LuaArgs& a) {
        auto sprite = h.objectB(A::textArg(a, 0)).asRef<FlxSprite>();
        // A missing sprite answers 0, which a script cannot tell from a pixel whose four channels
        // are 0.
        if (!sprite) return Dynamic(0);
        // The unsigned colour is turned into a signed 32-bit number: opaque white, 0xFFFFFFFF,
        // reaches the script as -1 and opaque black, 0xFF000000, as -16777216.
        return Dynamic(
            static_cast<int>(static_cast<int32_t>(sprite->getPixelAt(A::intArg(a, 1), A::intArg(a, 2)))));
    };
}

// The older names: a deprecation line, then script sprites only.
void addOlderNames(std::map<std::string, LuaCallback>& f, Host h) {
    // As in the functions below, the deprecation line is sent before the look-up, so it appears
    // even when the tag is unknown.
    f["luaSpriteMakeGraphic"] = [h](const LuaArgs& a) {
        h.deprecated("luaSpriteMakeGraphic is deprecated! Use makeGraphic instead");
        if (auto sprite = scriptSprite(A::textArg(a, 0)))
            makeGraphicChecked(*sprite, A::intArg(a, 1), A::intArg(a, 2),
                               ScriptNumbers::readColor(A::arg(a, 3)));
        return Dynamic();
    };
    f["luaSpriteAddAnimationByPrefix"] = [h](const LuaArgs& a) {
        h.deprecated("luaSpriteAddAnimationByPrefix is deprecated! Use addAnimationByPrefix instead");
        if (auto sprite = scriptSprite(A::textArg(a, 0)))
            addByPrefix(*sprite, A::textArg(a, 1), A::textArg(a, 2), A::intArg(a, 3, 24),
                        A::boolArg(a, 4, true));
        return Dynamic();
    };
    f["luaSpriteAddAnimationByIndices"] = [h](const LuaArgs& a) {
        h.deprecated("luaSpriteAddAnimationByIndices is deprecated! Use addAnimationByIndices instead");
        if (auto sprite = scriptSprite(A::textArg(a, 0)))
            addByIndices(*sprite, A::textArg(a, 1), A::textArg(a, 2), A::textArg(a, 3), A::intArg(a, 4, 24));
        return Dynamic();
    };
    f["luaSpritePlayAnimation"] = [h](const LuaArgs& a) {
        h.deprecated("luaSpritePlayAnimation is deprecated! Use objectPlayAnimation instead");
        if (auto sprite = scriptSprite(A::textArg(a, 0)))
            sprite->animation.play(A::textArg(a, 1), A::boolArg(a, 2));
        return Dynamic();
    };
    f["setLuaSpriteCamera"] = [h](const LuaArgs& a) {
        h.deprecated("setLuaSpriteCamera is deprecated! Use setObjectCamera instead");
        const std::string tag = A::textArg(a, 0);
        // scriptSprite does not reach fields of the screen, unlike setObjectCamera; the message
        // therefore speaks of a tag.
        auto sprite = scriptSprite(tag);
        if (!sprite) {
            h.self->luaTrace("Lua sprite with tag: " + tag + " doesn't exist!");
            return Dynamic(false);
        }
        sprite->cameras =
            std::make_shared<std::vector<Ref<FlxCamera>>>(1, ZardleLua::cameraFromString(A::textArg(a, 1)));
        return Dynamic(true);
    };
    f["setLuaSpriteScrollFactor"] = [h](const LuaArgs& a) {
        h.deprecated("setLuaSpriteScrollFactor is deprecated! Use setScrollFactor instead");
        if (auto sprite = scriptSprite(A::textArg(a, 0)))
            sprite->scrollFactor.set(A::numberArg(a, 1), A::numberArg(a, 2));
        return Dynamic();
    };
    f["scaleLuaSprite"] = [h](const LuaArgs& a) {
        h.deprecated("scaleLuaSprite is deprecated! Use scaleObject instead");
        if (auto sprite = scriptSprite(A::textArg(a, 0))) {
            sprite->scale.set(A::numberArg(a, 1), A::numberArg(a, 2));
            sprite->updateHitbox();
        }
        return Dynamic();
    };
    f["getPropertyLuaSprite"] = [h](const LuaArgs& a) {
        h.deprecated("getPropertyLuaSprite is deprecated! Use getProperty instead");
        // An unknown tag gives null without a message, while the setter below reports it.
        auto sprite = scriptSprite(A::textArg(a, 0));
        return sprite ? spriteProperty(sprite, A::textArg(a, 1)) : Dynamic();
    };
    f["setPropertyLuaSprite"] = [h](const LuaArgs& a) {
        h.deprecated("setPropertyLuaSprite is deprecated! Use setProperty instead");
        const std::string tag = A::textArg(a, 0);
        auto sprite = scriptSprite(tag);
        if (!sprite) {
            h.self->luaTrace("Lua sprite with tag: " + tag + " doesn't exist!");
            return Dynamic();
        }
        // The Dynamic wraps the shared reference, so the write reaches the sprite in the map and
        // not a copy.
        ZardleLua::setGroupStuff(Dynamic(sprite), A::textArg(a, 1), A::arg(a, 2));
        return Dynamic();
    };
}

} // namespace

// The three groups fill one map, so a name used twice would silently replace the earlier function.
// h may be a local because the lambdas copy it.
std::map<std::string, LuaCallback> SpriteCallbacks::make(ZardleLua& host) {
    std::map<std::string, LuaCallback> f;
    const Host h{&host};
    addMaking(f, h);
    addPlacing(f, h);
    addOlderNames(f, h);
    return f;
}

// The look-ups that every callable function uses to turn names into objects and values.
#include "animate/AtlasFrameMaker.h"
#include "content/Paths.h"
#include "play/PlayState.h"
#include "scripting/ModchartSprite.h"
#include "scripting/ModchartText.h"
#include "scripting/ZardleLua.h"

#include "core/FlxGroupBase.h"
#include "core/FlxState.h"
#include "display/FlxText.h"
#include "graphics/FlxAtlasFrames.h"
#include "graphics/FlxCamera.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"
#include "util/Reflection.h"
#include "util/Std.h"

namespace {

// The field of an object by name (null when there is none or the object is null).
Dynamic fieldOf(FlxBasic* object, const std::string& name) {
    if (!object) return Dynamic();
    // A missing field and a field that holds null look the same to the caller.
    return Reflection::getProperty(*object, name).value_or(Dynamic());
}

// Unlike Reflection's paths, a segment here never holds an index: "a[0]" names a field of that name.
bool plainSegment(const std::string& segment) {
    return !segment.empty() && segment.find('[') == std::string::npos &&
           segment.find(']') == std::string::npos;
}

} // namespace

// A tag hides a field of the same name, since the maps are searched first. Tags are matched as
// they stand, brackets included; only the field look-up needs a plain name. The maps belong to the
// play screen, but the field is read from getInstance, which can be the game-over overlay.
Dynamic ZardleLua::getObjectDirectly(const std::string& name, bool includeTexts) {
    if (PlayState* play = PlayState::instance) {
        auto sprite = play->modchartSprites.find(name);
        if (sprite != play->modchartSprites.end() && sprite->second) return Dynamic(sprite->second);
        if (includeTexts) {
            auto text = play->modchartTexts.find(name);
            if (text != play->modchartTexts.end() && text->second) return Dynamic(text->second);
        }
    }
    if (!plainSegment(name)) return Dynamic();
    return fieldOf(getInstance(), name);
}

Dynamic ZardleLua::getPropertyLoopThingWhatever(const std::vector<std::string>& segments, bool includeTexts) {
    if (segments.empty()) return Dynamic();
    Dynamic holder = getObjectDirectly(segments[0], includeTexts);
    // Stops one short of the end, leaving the last segment to the caller. For the segments
    // boyfriend, scale, x the loop runs once and the result is what boyfriend.scale holds; with a
    // single segment it does not run. A step that finds nothing passes null along, as
    // getGroupStuff answers null for null.
    for (size_t i = 1; i + 1 < segments.size(); ++i) holder = getGroupStuff(holder, segments[i]);
    return holder;
}

Dynamic ZardleLua::getGroupStuff(const Dynamic& target, const std::string& path) {
    if (target.isNull()) return Dynamic();
    // Checked in full before anything is read. One empty or bracketed segment spoils the whole
    // path: "scale..x" splits into three parts with an empty middle and gives null.
    for (const std::string& segment : StringTools::split(path, "."))
        if (!plainSegment(segment)) return Dynamic();
    return Reflection::getPath(target, path).value_or(Dynamic());
}

bool ZardleLua::setGroupStuff(const Dynamic& target, const std::string& path, const Dynamic& value) {
    if (target.isNull()) return false;
    // Checking every segment first means that a path refused here leaves the target unchanged.
    for (const std::string& segment : StringTools::split(path, "."))
        if (!plainSegment(segment)) return false;
    return Reflection::setPath(target, path, value);
}

bool ZardleLua::removeGroupMember(const Dynamic& target, int index, bool keep) {
    auto object = target.asRef();
    if (!object || !object->memberGroup()) return false;
    FlxGroupBase* group = object->memberGroup();
    Ref<FlxBasic> member = group->memberAt(index);
    // An empty slot counts as handled; false is kept for a target that is no group, so the caller
    // can tell the two apart.
    if (!member) return true;
    if (!keep) member->kill();
    // The member leaves the group between kill and destroy, so the group is not left holding a
    // destroyed object. With `keep` it only leaves.
    group->removeMember(member, true);
    if (!keep) member->destroy();
    return true;
}

Ref<FlxText> ZardleLua::getTextObject(const std::string& name) {
    PlayState* play = PlayState::instance;
    if (!play) return nullptr;
    auto text = play->modchartTexts.find(name);
    // An entry found here is the answer even when it is null, with no fall back to the field as in
    // getObjectDirectly. The field below is read from the play screen even while the overlay is
    // up.
    if (text != play->modchartTexts.end()) return text->second;
    if (!plainSegment(name)) return nullptr;
    return fieldOf(play, name).asRef<FlxText>();
}

Ref<FlxCamera> ZardleLua::cameraFromString(const std::string& name) {
    PlayState* play = PlayState::instance;
    if (!play) return nullptr;
    const std::string key = StringTools::toLowerCase(name);
    if (key == "camhud" || key == "hud") return play->camHUD;
    if (key == "camother" || key == "other") return play->camOther;
    return play->camGame;
}

BlendMode ZardleLua::blendModeFromString(const std::string& name) {
    static const std::pair<const char*, BlendMode> modes[] = {
        {"add", BlendMode::ADD},         {"alpha", BlendMode::ALPHA},
        {"darken", BlendMode::DARKEN},   {"difference", BlendMode::DIFFERENCE},
        {"erase", BlendMode::ERASE},     {"hardlight", BlendMode::HARDLIGHT},
        {"invert", BlendMode::INVERT},   {"layer", BlendMode::LAYER},
        {"lighten", BlendMode::LIGHTEN}, {"multiply", BlendMode::MULTIPLY},
        {"overlay", BlendMode::OVERLAY}, {"screen", BlendMode::SCREEN},
        {"shader", BlendMode::SHADER},   {"subtract", BlendMode::SUBTRACT},
    };
    // Case and outer spaces do not matter: " Add " becomes "add" and matches. An unknown name ends
    // as NORMAL without any report.
    const std::string key = StringTools::toLowerCase(StringTools::trim(name));
    for (const auto& [text, mode] : modes)
        if (key == text) return mode;
    return BlendMode::NORMAL;
}

EaseFunction ZardleLua::getFlxEaseByString(const std::string& name) {
    const std::string key = StringTools::toLowerCase(StringTools::trim(name));
    // The curve names are lower-cased as well, since the key already is; quadInOut and QUADINOUT
    // both meet as quadinout.
    for (const auto& [curve, function] : FlxEase::all())
        if (StringTools::toLowerCase(curve) == key) return function;
    return FlxEase::byName("linear");
}

void ZardleLua::loadFrames(FlxSprite& sprite, const std::string& image, const std::string& kind) {
    const std::string key = StringTools::toLowerCase(StringTools::trim(kind));
    if (key == "packer" || key == "packeratlas" || key == "pac")
        sprite.setFrames(Paths::getPackerAtlas(image));
    else if (key == "texture" || key == "textureatlas" || key == "tex")
        sprite.setFrames(AtlasFrameMaker::construct(image));
    else if (key == "tex_noaa" || key == "texture_noaa" || key == "textureatlas_noaa")
        sprite.setFrames(AtlasFrameMaker::construct(image, std::nullopt, true));
    else
        sprite.setFrames(Paths::getSparrowAtlas(image));
}

namespace {

// Takes a script object of a tag off the play screen and out of its map.
template <typename Map>
void resetTag(Map& map, const std::string& tag) {
    // Not tested for null: both callers have already found the play screen, and the map is one of
    // its members.
    PlayState* play = PlayState::instance;
    auto it = map.find(tag);
    if (it == map.end()) return;
    auto object = it->second;
    // The entry goes before the object is killed and destroyed, while the local keeps hold of it,
    // so a look-up made meanwhile does not find a half-dismantled object.
    map.erase(it);
    if (!object) return;
    object->kill();
    if (object->wasAdded) play->remove(object, true);
    object->destroy();
}

} // namespace

void ZardleLua::resetSpriteTag(const std::string& tag) {
    if (PlayState* play = PlayState::instance) resetTag(play->modchartSprites, tag);
}

void ZardleLua::resetTextTag(const std::string& tag) {
    if (PlayState* play = PlayState::instance) resetTag(play->modchartTexts, tag);
}

Dynamic ZardleLua::tweenShit(const std::string& tag, const std::string& path) {
    // Runs before the path is looked at, so a path that leads nowhere still ends the old tween of
    // the tag.
    cancelTween(tag);
    const std::vector<std::string> segments = StringTools::split(StringTools::replace(path, " ", ""), ".");
    PlayState* play = PlayState::instance;
    if (segments.empty() || !play) return Dynamic();
    Dynamic target = plainSegment(segments[0]) ? fieldOf(getInstance(), segments[0]) : Dynamic();
    // The text wins over a sprite of the same tag here.
    if (auto it = play->modchartSprites.find(segments[0]); it != play->modchartSprites.end())
        target = Dynamic(it->second);
    if (auto it = play->modchartTexts.find(segments[0]); it != play->modchartTexts.end())
        target = Dynamic(it->second);
    // Reads through the last segment, unlike getPropertyLoopThingWhatever: "boyfriend.scale" gives
    // what scale itself holds. The loop ends early once a step gives null.
    for (size_t i = 1; i < segments.size() && !target.isNull(); ++i)
        target = getGroupStuff(target, segments[i]);
    return target;
}

namespace {

// Cancels and destroys the tween or timer of a tag and takes the tag out of its map.
template <typename Map>
void cancelTag(Map& map, const std::string& tag) {
    auto it = map.find(tag);
    if (it == map.end()) return;
    auto running = it->second;
    // Taken out of the map before cancel and destroy, so code reached from those calls finds the
    // tag free.
    map.erase(it);
    if (!running) return;
    running->cancel();
    running->destroy();
}

} // namespace

void ZardleLua::cancelTween(const std::string& tag) {
    if (PlayState* play = PlayState::instance) cancelTag(play->modchartTweens, tag);
}

void ZardleLua::cancelTimer(const std::string& tag) {
    if (PlayState* play = PlayState::instance) cancelTag(play->modchartTimers, tag);
}

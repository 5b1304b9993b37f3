/*
 * Turns a character name into a configured sprite. changeCharacter resets what the previous
 * character left behind, finds and checks the JSON file, then applies its atlas, animations, flip,
 * scale and offset in that order. readFile answers null for each kind of unusable file, so a
 * single null test leads to the default character or to a hidden sprite.
 */
#include "menus/MenuCharacter.h"

#include "content/ClientPrefs.h"
#include "content/NameChecker.h"
#include "content/Paths.h"

#include "graphics/FlxAtlasFrames.h"
#include "util/Json.h"
#include "util/Trace.h"

namespace {

constexpr const char* FOLDER = "images/menucharacters/";

} // namespace

MenuCharacter::MenuCharacter(double x, const std::optional<std::string>& name) : FlxSprite(x, 0) {
    changeCharacter(name);
}

Dynamic MenuCharacter::readFile(const std::string& path) {
    const auto text = Paths::readTextOnDisk(path);
    if (!text) return Dynamic();
    Json::ParseResult parsed = Json::parse(*text);
    if (!parsed.ok()) {
        trace("Menu character " + path + " is not valid JSON: " + parsed.error);
        return Dynamic();
    }
    const Dynamic& file = parsed.value;
    // The type is tested before each access, and the size before the two indexes, so a file of
    // another shape ends in the traced null.
    const Dynamic position = file.isObject() ? file.get("position") : Dynamic();
    const bool usable = file.isObject() && file.get("image").isString() && file.get("idle_anim").isString() &&
                        position.isArray() && position.size() >= 2 && position[0].isNumber() &&
                        position[1].isNumber();
    if (!usable) {
        trace("Menu character " + path + " lacks image, idle_anim or position");
        return Dynamic();
    }
    return file;
}

void MenuCharacter::changeCharacter(const std::optional<std::string>& name) {
    const std::string wanted = name.value_or(DEFAULT_CHARACTER);
    // Asking again for the current name costs nothing. The name is recorded before loading, so a
    // name that failed is not read from disk again on every call.
    if (character && *character == wanted) return;
    character = wanted;
    antialiasing = ClientPrefs::globalAntialiasing;
    visible = true;
    // Without this reset, a character whose file has no scale would inherit that of the one
    // before.
    scale.set(1, 1);
    updateHitbox();
    hasConfirmAnimation = false;
    if (wanted.empty()) {
        visible = false;
        return;
    }

    // The named file (mods first, then assets), else the default character's; a name that would
    // leave the content folders counts as missing.
    Dynamic file;
    if (NameChecker::check(wanted, "menu character")) {
        const std::string key = FOLDER + wanted + ".json";
        std::string path = Paths::modFolders(key);
        if (!Paths::existsOnDisk(path)) path = "assets/" + key;
        if (Paths::existsOnDisk(path)) file = readFile(path);
    }
    // The default is read from assets directly, so a mod's copy is not consulted for the fallback.
    if (file.isNull()) file = readFile(std::string("assets/") + FOLDER + DEFAULT_CHARACTER + ".json");
    if (file.isNull()) {
        trace("No usable menu character file for \"" + wanted + "\"");
        visible = false;
        return;
    }

    const std::string image = file.get("image").asString();
    setFrames(NameChecker::check(image, "menu character image")
                  ? Paths::getSparrowAtlas("menucharacters/" + image)
                  : nullptr);
    const std::string idle = file.get("idle_anim").asString();
    animation.addByPrefix("idle", idle, 24);
    const Dynamic confirm = file.get("confirm_anim");
    // A confirm animation equal to the idle one counts as none. The flag also needs the animation
    // to exist, since a prefix that matches no frames adds nothing.
    if (confirm.isString() && confirm.asString() != idle) {
        animation.addByPrefix("confirm", confirm.asString(), 24, false);
        hasConfirmAnimation = animation.exists("confirm");
    }
    const Dynamic flip = file.get("flipX");
    flipX = flip.isBool() && flip.asBool();
    // A file without a scale keeps the atlas size.
    const Dynamic fileScale = file.get("scale");
    if (fileScale.isNumber() && fileScale.toFloat() != 1) {
        scale.set(fileScale.toFloat(), fileScale.toFloat());
        updateHitbox();
    }
    const Dynamic position = file.get("position");
    // Must come after the updateHitbox calls, which overwrite the offset.
    offset.set(position[0].toFloat(), position[1].toFloat());
    animation.play("idle");
}

/*
 * Turns a portrait record into a sprite whose expressions can be played by name. The constructor
 * reads the record into jsonFile, loads the atlas it names and then registers two animations per
 * expression, one under the plain name and one with IDLE_SUFFIX. playAnim later picks between the
 * two and takes the drawing offset from the same record. A record that can't be read leaves
 * jsonFile null, and the lookups then yield empty names, zeros and no expressions.
 */
#include "dialogue/DialogueCharacter.h"

#include "content/ClientPrefs.h"
#include "content/Paths.h"

#include "core/FlxG.h"
#include "graphics/FlxAtlasFrames.h"
#include "util/FlxRandom.h"
#include "util/Json.h"
#include "util/Reflection.h"
#include "util/Std.h"
#include "util/Trace.h"

const std::string DialogueCharacter::DEFAULT_CHARACTER = "bf";
const std::string DialogueCharacter::IDLE_SUFFIX = "-IDLE";

namespace {
// Gives 0 for a value that is not a list or is too short, so [12] reads as 12 at index 0 and 0 at
// index 1.
double pairAt(const Dynamic& value, int index) {
    if (!value.isArray() || static_cast<int>(value.size()) <= index) return 0;
    return value[index].asFloat(0);
}
} // namespace

DialogueCharacter::DialogueCharacter(double x, double y, const std::string& character) : FlxSprite(x, y) {
    curCharacter = character.empty() ? DEFAULT_CHARACTER : character;
    reloadCharacterJson(curCharacter);
    // Read through a const view: reading a missing key of a record must not add it (the editors save
    // the record as it stands).
    const Dynamic& file = jsonFile;
    const std::string image = file["image"].asString();
    if (!image.empty())
        if (auto frames = Paths::getSparrowAtlas("dialogue/" + image)) setFrames(frames);
    // The frames have to be set first, because addByPrefix looks up its frames by name in the
    // atlas.
    reloadAnimations();
    antialiasing = ClientPrefs::globalAntialiasing && !file["no_antialiasing"].asBool(false);
}

void DialogueCharacter::reloadCharacterJson(const std::string& character) {
    std::string path = Paths::modFolders("images/dialogue/" + character + ".json");
    if (!Paths::existsOnDisk(path)) {
        path = "assets/images/dialogue/" + character + ".json";
        // The default portrait's file is the last stand-in, read without a further test.
        if (!Paths::existsOnDisk(path)) path = "assets/images/dialogue/" + DEFAULT_CHARACTER + ".json";
    }
    // Cleared before reading, so a failed read leaves a null record and not the previous
    // portrait's.
    jsonFile = Dynamic();
    std::optional<std::string> text = Paths::readTextOnDisk(path);
    if (!text) {
        trace("Dialogue portrait file not found: " + path);
        return;
    }
    Json::ParseResult parsed = Json::parse(*text);
    if (!parsed.ok() || !parsed.value.isObject()) {
        trace("Dialogue portrait file " + path + " is not a portrait record" +
              (parsed.ok() ? std::string() : ": " + parsed.error));
        return;
    }
    jsonFile = parsed.value;
}

void DialogueCharacter::reloadAnimations() {
    dialogueAnimations.clear();
    const Dynamic& file = jsonFile;
    const Dynamic& list = file["animations"];
    if (!list.isArray()) return;
    for (size_t i = 0; i < list.size(); ++i) {
        const Dynamic& anim = list[static_cast<int>(i)];
        if (!anim.isObject()) continue;
        const std::string name = anim["anim"].asString();
        // isGhost is read here, at registration: changing it later takes effect after another
        // reloadAnimations.
        animation.addByPrefix(name, anim["loop_name"].asString(), 24, isGhost);
        animation.addByPrefix(name + IDLE_SUFFIX, anim["idle_name"].asString(), 24, true);
        dialogueAnimations[name] = anim;
    }
}

void DialogueCharacter::playAnim(const std::string& animName, bool playIdle) {
    std::string chosen = animName;
    if (dialogueAnimations.count(chosen) == 0 && !dialogueAnimations.empty()) {
        auto it = dialogueAnimations.begin();
        // The bounds are inclusive, hence the -1: three expressions give a draw from 0 to 2.
        std::advance(it, FlxG::random.int_(0, static_cast<int>(dialogueAnimations.size()) - 1));
        chosen = it->first;
    }
    auto found = dialogueAnimations.find(chosen);
    if (found != dialogueAnimations.end()) {
        const Dynamic& entry = found->second;
        const std::string loopName = entry["loop_name"].asString();
        // An expression with no loop animation of its own uses the idle variant, and with it
        // idle_offsets below.
        if (loopName.empty() || loopName == entry["idle_name"].asString()) playIdle = true;
    }
    const std::string name = playIdle ? chosen + IDLE_SUFFIX : chosen;
    if (animation.exists(name)) animation.play(name, false);
    if (found != dialogueAnimations.end()) {
        const Dynamic& entry = found->second;
        const Dynamic& offsets = entry[playIdle ? "idle_offsets" : "loop_offsets"];
        offset.set(pairAt(offsets, 0), pairAt(offsets, 1));
    } else {
        // Reached when the portrait has no expressions at all, since an unknown name was otherwise
        // replaced above.
        offset.set(0, 0);
        trace("Offsets not found! Dialogue character is badly formatted, anim: " + chosen + ", " +
              (playIdle ? "idle anim" : "loop anim"));
    }
}

// Tells the variants apart by the name suffix alone: "talk" is a loop, "talk-IDLE" is not, and
// nothing playing counts as not a loop.
bool DialogueCharacter::animationIsLoop() const {
    if (!animation.curAnim) return false;
    return !StringTools::endsWith(animation.curAnim->name, IDLE_SUFFIX);
}

double DialogueCharacter::positionAt(int index) const {
    return pairAt(jsonFile["position"], index);
}

REFLECT_CLASS(DialogueCharacter, "DialogueCharacter", "flixel.FlxSprite") {
    r.field("startingPos", &DialogueCharacter::startingPos);
    r.field("isGhost", &DialogueCharacter::isGhost);
    r.field("curCharacter", &DialogueCharacter::curCharacter);
}

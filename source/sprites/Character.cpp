#include "sprites/Character.h"

#include "animate/AtlasFrameMaker.h"
#include "content/CharacterFile.h"
#include "content/ClientPrefs.h"
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "menus/FreeplayState.h"
#include "play/Conductor.h"
#include "play/PlayState.h"

#include "graphics/FlxAtlasFrames.h"
#include "util/Reflection.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <cmath>

const std::string Character::DEFAULT_CHARACTER = "bf";

namespace {
// The library lookup may name a library ("shared:assets/shared/..."): the existence test takes the
// plain path after its prefix, so good content asks the name checker nothing it would refuse.
bool existsAnyWay(const std::string& key) {
    return Paths::existsOnDisk(Paths::modFolders(key)) || Paths::assetExists(Paths::getPath(key, "TEXT"));
}
} // namespace

std::string Character::outfitName(const std::string& name, int bfType, const std::string& song) {
    static const char* SUFFIX[] = {"", "-brisco", "-cordavel", "-disco", "-mafia"};
    bool inRange = bfType >= 0 && bfType <= 4;
    if (name == "bf") {
        if (!inRange) return "bf";
        bool mirrored = song == "oskerra" || song == "purple-streamer-battle";
        return std::string("bf") + SUFFIX[bfType] + (mirrored ? "-flipped" : "");
    }
    if (name == "bf-hole") return inRange ? std::string("bf-hole") + SUFFIX[bfType] : name;
    if (name == "bf-graphics") return "bf";
    return name;
}

std::string Character::atlasKindOf(const std::string& image) {
    if (existsAnyWay("images/" + image + "/Animation.json")) return "texture";
    if (existsAnyWay("images/" + image + ".txt")) return "packer";
    return "sparrow";
}

Character::Character(double px, double py, const std::string& character, bool player, bool outfitRule)
    : FlxSprite(px, py) {
    curCharacter = character.empty() ? DEFAULT_CHARACTER : character;
    isPlayer = player;
    antialiasing = ClientPrefs::globalAntialiasing;

    if (outfitRule) {
        // A chart's song may be missing (menus, editors): then no song is mirrored.
        const Dynamic& songName = PlayState::SONG["song"];
        std::string song = songName.isString() ? Paths::formatToSongPath(songName.asString()) : std::string();
        if (curCharacter == "bf" && FreeplayState::bfType == 0) trace(song);
        curCharacter = outfitName(curCharacter, FreeplayState::bfType, song);
    }

    std::string name = NameChecker::check(curCharacter, "character name") ? curCharacter : DEFAULT_CHARACTER;
    std::string relative = "characters/" + name + ".json";
    std::string path = Paths::modFolders(relative);
    if (!Paths::existsOnDisk(path)) path = Paths::getPreloadPath(relative);
    if (!Paths::existsOnDisk(path)) path = Paths::getPreloadPath("characters/" + DEFAULT_CHARACTER + ".json");

    apply(CharacterFile::load(path, curCharacter));
    originalFlipX = flipX;

    for (const char* miss : {"singLEFTmiss", "singDOWNmiss", "singUPmiss", "singRIGHTmiss"})
        if (animOffsets.count(miss)) hasMissAnimations = true;

    recalculateDanceIdle();
    dance();

    if (isPlayer) flipX = !flipX;
}

void Character::apply(const CharacterFile& file) {
    atlasKind = file.image.empty() ? "sparrow" : atlasKindOf(file.image);
    if (!file.image.empty()) {
        if (atlasKind == "packer")
            setFrames(Paths::getPackerAtlas(file.image));
        else if (atlasKind == "texture")
            setFrames(AtlasFrameMaker::construct(file.image));
        else
            setFrames(Paths::getSparrowAtlas(file.image));
    }
    imageFile = file.image;

    jsonScale = file.scale.value_or(0);
    if (file.scale && jsonScale != 1) {
        setGraphicSize(double(int(width * jsonScale)));
        updateHitbox();
    }
    if (file.position) positionArray = *file.position;
    if (file.cameraPosition) cameraPosition = *file.cameraPosition;
    if (file.healthIcon) healthIcon = *file.healthIcon;
    singDuration = file.singDuration;
    flipX = file.flipX;
    if (file.noAntialiasing) {
        antialiasing = false;
        noAntialiasing = true;
    }
    if (file.healthbarColors) healthColorArray = *file.healthbarColors;
    antialiasing = !noAntialiasing;
    if (!ClientPrefs::globalAntialiasing) antialiasing = false;

    for (const CharacterAnimation& entry : file.animations) {
        if (!entry.indices.empty())
            animation.addByIndices(entry.anim, entry.name, entry.indices, "", entry.fps, entry.loop);
        else
            animation.addByPrefix(entry.anim, entry.name, entry.fps, entry.loop);
        if (entry.offsets.size() >= 2) addOffset(entry.anim, entry.offsets[0], entry.offsets[1]);
        animationsArray.push_back(entry);
    }
    if (file.animations.empty()) quickAnimAdd("idle", "BF idle dance");
}

void Character::update(double elapsed) {
    if (!debugMode && animation.curAnim) {
        if (heyTimer > 0) {
            heyTimer -= elapsed;
            if (heyTimer <= 0) {
                std::string cur = animation.curAnim->name;
                if ((specialAnim && cur == "hey") || cur == "cheer") {
                    specialAnim = false;
                    dance();
                }
                heyTimer = 0;
            }
        } else if (specialAnim && animation.curAnim->finished) {
            specialAnim = false;
            dance();
        }

        if (!isPlayer && animation.curAnim) {
            if (StringTools::startsWith(animation.curAnim->name, "sing")) holdTimer += elapsed;
            if (holdTimer >= Conductor::stepCrochet * 0.001 * singDuration) {
                dance();
                holdTimer = 0;
            }
        }

        if (animation.curAnim && animation.curAnim->finished &&
            animation.exists(animation.curAnim->name + "-loop"))
            playAnim(animation.curAnim->name + "-loop");
    }
    FlxSprite::update(elapsed);
}

void Character::dance() {
    if (debugMode || specialAnim) return;
    if (danceIdle) {
        danced = !danced;
        playAnim((danced ? "danceRight" : "danceLeft") + idleSuffix);
    } else if (animation.exists("idle" + idleSuffix)) {
        playAnim("idle" + idleSuffix);
    }
}

void Character::playAnim(const std::string& name, bool force, bool reversed, int frame) {
    specialAnim = false;
    animation.play(name, force, reversed, frame);
    auto it = animOffsets.find(name);
    if (it != animOffsets.end())
        offset.set(it->second[0], it->second[1]);
    else
        offset.set(0, 0);
    if (StringTools::startsWith(curCharacter, "gf")) {
        if (name == "singLEFT")
            danced = true;
        else if (name == "singRIGHT")
            danced = false;
        else if (name == "singUP" || name == "singDOWN")
            danced = !danced;
    }
}

void Character::addOffset(const std::string& name, double ox, double oy) {
    animOffsets[name] = {ox, oy};
}

void Character::quickAnimAdd(const std::string& name, const std::string& prefix) {
    animation.addByPrefix(name, prefix, 24, false);
}

void Character::recalculateDanceIdle() {
    bool lastDanceIdle = danceIdle;
    danceIdle = animation.exists("danceLeft" + idleSuffix) && animation.exists("danceRight" + idleSuffix);
    if (settingCharacterUp) {
        danceEveryNumBeats = danceIdle ? 1 : 2;
    } else if (lastDanceIdle != danceIdle) {
        double n = danceEveryNumBeats;
        n = danceIdle ? n / 2 : n * 2;
        danceEveryNumBeats = std::max(1, int(std::floor(n + 0.5)));
    }
    settingCharacterUp = false;
}

Boyfriend::Boyfriend(double px, double py, const std::string& character)
    : Character(px, py, character, true) {}

void Boyfriend::update(double elapsed) {
    if (!debugMode && animation.curAnim) {
        if (StringTools::startsWith(animation.curAnim->name, "sing"))
            holdTimer += elapsed;
        else
            holdTimer = 0;
        if (StringTools::endsWith(animation.curAnim->name, "miss") && animation.curAnim->finished)
            playAnim("idle", true, false, 10);
        if (animation.curAnim && animation.curAnim->name == "firstDeath" && animation.curAnim->finished &&
            startedDeath)
            playAnim("deathLoop");
    }
    Character::update(elapsed);
}

// Scripts read and write a character's own fields by name ("dad.curCharacter", "boyfriend.stunned").
REFLECT_CLASS(Character, "Character", "flixel.FlxSprite") {
    r.getter("animOffsets", [](Character& c) {
        Dynamic offsets = Dynamic::object();
        for (const auto& [name, xy] : c.animOffsets) offsets.set(name, Dynamic::array({xy[0], xy[1]}));
        return offsets;
    });
    r.field("debugMode", &Character::debugMode);
    r.field("isPlayer", &Character::isPlayer);
    r.field("curCharacter", &Character::curCharacter);
    r.field("holdTimer", &Character::holdTimer);
    r.field("heyTimer", &Character::heyTimer);
    r.field("specialAnim", &Character::specialAnim);
    r.field("stunned", &Character::stunned);
    r.field("singDuration", &Character::singDuration);
    r.field("idleSuffix", &Character::idleSuffix);
    r.field("danceIdle", &Character::danceIdle);
    r.field("healthIcon", &Character::healthIcon);
    r.getter("animationsArray", [](Character& c) {
        Dynamic list = Dynamic::array();
        for (const auto& a : c.animationsArray) {
            Dynamic indices = Dynamic::array(), offsets = Dynamic::array();
            for (int i : a.indices) indices.push(i);
            for (double o : a.offsets) offsets.push(o);
            list.push(Dynamic::object({{"anim", a.anim},
                                       {"name", a.name},
                                       {"fps", a.fps},
                                       {"loop", a.loop},
                                       {"indices", indices},
                                       {"offsets", offsets}}));
        }
        return list;
    });
    r.field("positionArray", &Character::positionArray);
    r.field("cameraPosition", &Character::cameraPosition);
    r.field("hasMissAnimations", &Character::hasMissAnimations);
    r.field("imageFile", &Character::imageFile);
    r.field("jsonScale", &Character::jsonScale);
    r.field("noAntialiasing", &Character::noAntialiasing);
    r.field("originalFlipX", &Character::originalFlipX);
    r.field("healthColorArray", &Character::healthColorArray);
    r.field("danced", &Character::danced);
    r.field("danceEveryNumBeats", &Character::danceEveryNumBeats);
    r.field("settingCharacterUp", &Character::settingCharacterUp);
}

REFLECT_CLASS(Boyfriend, "Boyfriend", "Character") {
    r.field("startedDeath", &Boyfriend::startedDeath);
}

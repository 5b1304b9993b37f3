// The pixel school with its dancing girls, and the evil school with its ghouls and the opponent's
// trail. Both use the pixel game-over.
#include "content/ClientPrefs.h"
#include "content/CoolUtil.h"
#include "content/Paths.h"
#include "play/PlayState.h"
#include "sprites/BGSprite.h"
#include "sprites/Character.h"
#include "stages/StageHooks.h"
#include "stages/StagePieces.h"

#include "display/FlxSpriteGroup.h"
#include "display/FlxTrail.h"
#include "graphics/FlxAtlasFrames.h"
#include "util/Std.h"

#include <vector>

namespace stages {

// Layers are added back to front, and their sizes are set only at the end, because each size but
// the girls' derives from one width taken from the sky.
void buildSchool(PlayState& play) {
    setPixelGameOver();
    const bool low = ClientPrefs::lowQuality;
    auto sky = piece("weeb/weebSky", 0, 0, 0.1, 0.1);
    play.add(sky);
    sky->antialiasing = false;
    // Read before the sky itself is resized below, so it is six times the picture's own width: a
    // sky 300 wide gives 1800.
    const int common = Std::int_(sky->width * 6);
    auto school = piece("weeb/weebSchool", -200, 0, 0.6, 0.9);
    play.add(school);
    school->antialiasing = false;
    auto street = piece("weeb/weebStreet", -200, 0, 0.95, 0.95);
    play.add(street);
    street->antialiasing = false;
    Ref<BGSprite> treesBack;
    if (!low) {
        treesBack = piece("weeb/weebTreesBack", -30, 130, 0.9, 0.9);
        play.add(treesBack);
        treesBack->antialiasing = false;
    }
    auto schoolTrees = make<FlxSprite>(-580, -800);
    if (auto frames = Paths::getPackerAtlas("weeb/weebTrees")) schoolTrees->setFrames(frames);
    schoolTrees->animation.add("treeLoop", CoolUtil::numberArray(18), 12);
    schoolTrees->animation.play("treeLoop");
    schoolTrees->scrollFactor.set(0.85, 0.85);
    play.add(schoolTrees);
    Ref<BGSprite> petals;
    if (!low) {
        petals = piece("weeb/petals", -200, -40, 0.85, 0.85, {"PETALS ALL"}, true);
        petals->antialiasing = false;
        play.add(petals);
        // Stored on the play screen because schoolBeat makes the girls dance; on low quality
        // nothing is stored here.
        play.bgGirls = make<BackgroundGirls>(-100, 190);
        play.bgGirls->scrollFactor.set(0.9, 0.9);
        // The girls scale from their own width by the pixel zoom, not from the common width.
        play.bgGirls->setGraphicSize(Std::int_(play.bgGirls->width * PlayState::daPixelZoom));
        play.bgGirls->updateHitbox();
        play.add(play.bgGirls);
    }
    // On low quality petals was never made, so its null entry must be skipped.
    for (const Ref<FlxSprite>& s : std::vector<Ref<FlxSprite>>{sky, school, street, petals}) {
        if (!s) continue;
        s->setGraphicSize(common);
        s->updateHitbox();
    }
    // The outer tree layers use fractions of the common width: with 1800, the back trees become
    // 1440 wide and the front trees 2520.
    if (treesBack) {
        treesBack->setGraphicSize(Std::int_(common * 0.8));
        treesBack->updateHitbox();
    }
    schoolTrees->setGraphicSize(Std::int_(common * 1.4));
    schoolTrees->updateHitbox();
}

void schoolBeat(PlayState& play) {
    if (!ClientPrefs::lowQuality && play.bgGirls) play.bgGirls->dance();
}

void buildSchoolEvil(PlayState& play) {
    setPixelGameOver();
    const bool low = ClientPrefs::lowQuality;
    auto bg = low ? piece("weeb/animatedEvilSchool_low", 400, 200, 0.8, 0.9)
                  : piece("weeb/animatedEvilSchool", 400, 200, 0.8, 0.9, {"background 2"}, true);
    // The scale is set directly with no updateHitbox, so the picture grows about its origin and
    // the position given above is that of the unscaled box.
    bg->scale.set(6, 6);
    bg->antialiasing = false;
    play.add(bg);
    if (!low) {
        // A reference to the play screen's field: the assignment below is what lets the update and
        // event hooks find the ghouls.
        auto& ghouls = play.bgGhouls;
        ghouls = piece("weeb/bgGhouls", -100, 190, 0.9, 0.9, {"BG freaks glitch instance"}, false);
        ghouls->setGraphicSize(Std::int_(ghouls->width * PlayState::daPixelZoom));
        ghouls->updateHitbox();
        ghouls->visible = false;
        ghouls->antialiasing = false;
        play.add(ghouls);
    }
}

// The opponent leaves a trail, drawn behind its layer.
void schoolEvilWithCharacters(PlayState& play) {
    // Four copies, one recorded every 24 frames. The first has alpha 0.3 and each next one 0.069
    // less: 0.3, 0.231, 0.162, 0.093.
    auto trail = make<FlxTrail>(play.dad, "", 4, 24, 0.3, 0.069);
    play.evilTrail = trail;
    // The opponent's group must already be on the screen. With the group at index 5 the trail
    // enters at 4, so it also lies behind the object that was directly behind the group.
    play.insert(play.indexOf(play.dadGroup) - 1, trail);
}

// The ghouls hide again once their glitch has played.
void schoolEvilUpdate(PlayState& play, double) {
    auto& ghouls = play.bgGhouls;
    // curAnim is tested first because it is null while no animation has been played.
    if (!ClientPrefs::lowQuality && ghouls && ghouls->animation.curAnim && ghouls->animation.finished())
        ghouls->visible = false;
}

// "Trigger BG Ghouls": the ghouls show and play their glitch once.
void schoolEvilEvent(PlayState& play, const StageEvent& event) {
    if (event.name != "Trigger BG Ghouls" || ClientPrefs::lowQuality || !play.bgGhouls) return;
    // The restart matters: a glitch left in its finished state would be hidden again by the next
    // schoolEvilUpdate.
    play.bgGhouls->dance(true);
    play.bgGhouls->visible = true;
}

} // namespace stages

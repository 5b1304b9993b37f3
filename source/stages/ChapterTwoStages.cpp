// The second chapter's stages: the mountain, the river ride and the rubber band's studio.
#include "play/PlayState.h"
#include "sprites/BGSprite.h"
#include "sprites/Character.h"
#include "stages/StageHooks.h"
#include "stages/StagePieces.h"

#include "core/FlxG.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"
#include "util/FlxRandom.h"
#include "util/Trace.h"

#include <memory>

namespace stages {

// Builds the backdrops of three stages and runs the river ride. buildRiver places the sprites and
// sets the boat's lane, then riverRide moves them frame by frame, with counters and flags on the
// play state telling what is scrolling, which lane counts and whether an obstacle is under way.
// Timers and tweens change some of those flags in later frames.
void buildMountain(PlayState& play) {
    play.add(piece(in(CH2, "mountain/background"), -1000, -500, 1, 1, {}, false,
                   {.aa = true, .scale = 0.7, .hitbox = true}));
    play.add(piece(in(CH2, "mountain/ground"), -1000, -500, 1, 1, {}, false,
                   {.aa = true, .scale = 0.7, .hitbox = true}));
}

// Added from back to front: the boat covers the obstacles and the tree rows cover the boat.
// riverRide reuses the start x of the walls, trees and rock when a pass ends.
void buildRiver(PlayState& play) {
    play.water = atlasSprite(in(CH2, "riverway/wo_a"), -1350, 250, {{"rushing", "water_"}},
                             {.aa = true, .scale = 3.9, .hitbox = true});
    play.add(play.water);
    play.mountainwall = piece(in(CH2, "riverway/MountainWall"), -941, -570, 1, 1, {}, false,
                              {.aa = true, .scale = 2, .hitbox = true});
    play.add(play.mountainwall);
    play.mountainwallclone = piece(in(CH2, "riverway/MountainWall"), -13097, -570, 1, 1, {}, false,
                                   {.aa = true, .scale = 2, .hitbox = true});
    play.add(play.mountainwallclone);
    play.rock = atlasSprite(in(CH2, "riverway/rock"), -1900, 470, {{"rockanimate", "animate2"}},
                            {.aa = true, .scale = 0.7, .hitbox = true});
    play.add(play.rock);
    play.log = atlasSprite(in(CH2, "riverway/log"), -2100, 970, {{"loganimate", "animate"}},
                           {.aa = true, .scale = 0.7, .hitbox = true});
    play.add(play.log);
    play.boat = atlasSprite(in(CH2, "riverway/boat"), 300, 500, {{"water", "boat"}},
                            {.aa = true, .scale = 0.8, .hitbox = true});
    play.add(play.boat);
    play.boatY = 500;
    play.uppath = true;
    play.trees = piece(in(CH2, "riverway/tree"), -4000, 1100, 1, 1, {}, false,
                       {.aa = true, .scale = 2, .hitbox = true});
    play.add(play.trees);
    play.trees2 = piece(in(CH2, "riverway/tree2"), -4000, 1100, 1, 1, {}, false,
                        {.aa = true, .scale = 2, .hitbox = true});
    play.add(play.trees2);
}

// The ride after the frame's chart events: the mountain strips and a tree row scroll past, Space
// moves the boat to the other lane, and an obstacle that a script sends comes down the river. The
// amounts are per frame at 60 updates a second and scale with the update rate. The tree row and the
// obstacle reset once they reach or pass their end, since an exact match never comes at rates whose
// step does not divide it.
void riverRide(PlayState& play) {
    // At 60 updates a second r is 2, q is 4 and s is 16; at 120 they halve. The counters grow by r
    // while walls and obstacles move 2r and trees 8r, so a counter is not a pixel distance.
    const double r = 2.0 * 60 / FlxG::getUpdateFramerate();
    const double q = 2 * r, s = 8 * r;
    std::weak_ptr<PlayState> weak = std::static_pointer_cast<PlayState>(play.shared_from_this());
    auto move = [](const Ref<FlxSprite>& sprite, double by) {
        if (sprite) sprite->x += by;
    };

    // At 60 updates a second the counter passes 6017 after 3009 frames, with both strips moved
    // 12036 pixels and the clone near where the first strip began. They then trade places; both
    // show the same image, so either can lead.
    if (play.mountainwallposition < 6017) {
        move(play.mountainwall, q);
        move(play.mountainwallclone, q);
        play.mountainwallposition += r;
    } else {
        if (play.mountainwallclone) play.mountainwallclone->x = -941;
        if (play.mountainwall) play.mountainwall->x = -13097;
        play.mountainwallposition = 0;
    }

    // The flag stays true until the timer below clears it, so a row is chosen once per pass and
    // not in each frame.
    if (!play.treesnotdone) {
        play.treesnotdone = true;
        for (const auto& row : {play.trees, play.trees2})
            if (row) row->visible = false;
        const Ref<FlxSprite>& shown = FlxG::random.float_(0, 100) >= 50 ? play.trees2 : play.trees;
        if (shown) shown->visible = true;
        play.treesgo = true;
    }
    // Both rows move though one is hidden, so one counter serves the two. At 60 updates a second a
    // pass takes 380 frames, from -4000 to 2080.
    if (play.treesgo) {
        move(play.trees, s);
        move(play.trees2, s);
        play.treeposition += r;
    }
    if (play.treeposition >= 760) {
        play.treeposition = 0;
        for (const auto& row : {play.trees, play.trees2})
            if (row) row->x = -4000;
        play.treesgo = false;
        // The weak pointer lets the timer fire harmlessly after the screen is gone, without
        // keeping it alive.
        make<FlxTimer>()->start(FlxG::random.int_(2, 5), [weak](FlxTimer&) {
            if (auto screen = weak.lock()) screen->treesnotdone = false;
        });
    }

    // spaceriver locks the lane change: it drops here and returns when the boat's one-second tween
    // completes, so presses in between are ignored.
    if (FlxG::keys.justPressed(FlxKey::SPACE) && play.spaceriver) {
        play.spaceriver = false;
        // The lane the obstacles test changes a little after the boat sets off.
        const bool goingDown = play.uppath;
        play.boatY = goingDown ? 900 : 500;
        make<FlxTimer>()->start(0.6, [weak, goingDown](FlxTimer&) {
            if (auto screen = weak.lock()) screen->uppath = !goingDown;
        });
        const double y = play.boatY;
        // The offsets keep the riders in place on the boat: a move down to 900 sends them to 630,
        // 70 and 80.
        if (play.boyfriend) FlxTween::tween(play.boyfriend, {{"y", y - 270}}, 1);
        if (play.gf) FlxTween::tween(play.gf, {{"y", y - 830}}, 1);
        if (play.dad) FlxTween::tween(play.dad, {{"y", y - 820}}, 1);
        if (play.boat) {
            TweenOptions done;
            done.onComplete = [weak](FlxTween&) {
                if (auto screen = weak.lock()) screen->spaceriver = true;
            };
            FlxTween::tween(play.boat, {{"y", y}}, 1, done);
        }
    }

    if (play.riverobject) {
        // The request is used up even if an obstacle is already moving; it is then dropped, not
        // queued.
        play.riverobject = false;
        play.shouldsendanother = false;
        bool sent = false;
        if (FlxG::random.float_(0, 100) < 50) {
            if (!play.objectmoving && !play.objectrock) sent = play.objectmoving = play.objectrock = true;
        } else if (!play.objectmoving && !play.objectlog) {
            sent = play.objectlog = play.objectmoving = true;
        }
        if (sent) {
            // On difficulty 2 the obstacle takes the boat's current lane, so the player has to
            // move; otherwise a coin toss decides.
            const bool upper =
                PlayState::storyDifficulty == 2 ? play.uppath : FlxG::random.float_(0, 100) < 50;
            const Ref<FlxSprite>& obstacle = play.objectrock ? play.rock : play.log;
            if (obstacle) obstacle->y = upper ? 470 : 900;
            play.objectpath = upper;
        }
    }

    if (play.objectposition < 2300) {
        if (play.objectrock) {
            move(play.rock, q);
            play.objectposition += r;
        }
        if (play.objectlog) {
            move(play.log, q);
            play.objectposition += r;
        }
        // A rock moves two pixels per count from -1900, so its window of 840 to 1650 spans x from
        // -220 to 1400. The lanes are compared in each frame of the window, so a late move into
        // the obstacle's lane still counts.
        const double at = play.objectposition;
        const bool inWindow =
            (play.objectrock && at > 840 && at < 1650) || (play.objectlog && at > 910 && at < 1650);
        if (inWindow && play.objectmoving && play.objectpath == play.uppath) {
            trace("COLLIDED");
            play.health = 0;
        }
    }
    if (play.objectposition >= 2300) {
        play.objectrock = false;
        play.objectlog = false;
        play.objectposition = 0;
        play.shouldsendanother = true;
        play.objectmoving = false;
        trace("should be good");
        if (play.rock) play.rock->x = -1900;
        if (play.log) play.log->x = -2300;
    }
}

// The ride stops for the victory pose.
void riverVictory(PlayState& play) {
    play.spaceriver = false;
}

void buildStudio(PlayState& play) {
    const Treat aa{.aa = true};
    play.add(piece(in(CH2, "std/sky"), -400, -550, 0.9, 0.9, {}, false, aa));
    play.add(piece(in(CH2, "std/backgroun"), -400, -550, 1, 1, {}, false, aa));
    play.add(piece(in(CH2, "std/stage"), -400, -550, 1, 1, {}, false, aa));
    play.canoebopper = piece(in(CH2, "std/canoeshittin"), 3000, 800, 1, 1, {"canoeshittin idle"}, false, aa);
    const std::string song = PlayState::SONG["song"].toString();
    // For these two songs the sprite is still made and added, only invisible, so studioBeat needs
    // no special case.
    if (song == "Cordavel" || song == "Blue Streamer Battle") play.canoebopper->visible = false;
    play.add(play.canoebopper);
    captionPair(play, in(CH2, "std/icon-rubber"));
}

void studioBeat(PlayState& play) {
    danceStageSprite(play.canoebopper);
}

} // namespace stages

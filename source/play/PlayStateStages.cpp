// Stages built by the play screen and the stock stages' routines.
#include "play/PlayState.h"

#include "sprites/BGSprite.h"
#include "content/ClientPrefs.h"
#include "content/CoolUtil.h"
#include "play/GameOverSubstate.h"
#include "content/Paths.h"
#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxText.h"
#include "graphics/FlxAtlasFrames.h"
#include "graphics/FlxCamera.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/FlxRandom.h"
#include "util/Std.h"

#include <string>
#include <vector>

namespace {

// How a piece is treated after creation.
struct Treat {
    bool aa = false;     // antialiasing on
    double scale = 0;    // setGraphicSize(Std.int(width * scale)) when not 0
    bool hitbox = false; // updateHitbox after the scaling
    bool still = false;  // no animation updates
    bool hidden = false; // invisible at creation
};

// Flags left at their defaults change nothing, so a false aa does not switch antialiasing off. The
// scaling reads the current width, and the hitbox must follow it because updateHitbox works from
// the scaled size.
void applyTreat(FlxSprite& sprite, const Treat& t) {
    if (t.aa) sprite.antialiasing = true;
    if (t.scale != 0) sprite.setGraphicSize(Std::int_(sprite.width * t.scale));
    if (t.hitbox) sprite.updateHitbox();
    if (t.still) sprite.active = false;
    if (t.hidden) sprite.visible = false;
}

// Creates a sprite but does not add it, leaving the layer to the caller. The idle list is passed
// as a pointer to this call's own copy, so it is valid until the function returns; an empty list
// becomes a null pointer.
Ref<BGSprite> piece(const std::string& image, double x, double y, double sx = 1, double sy = 1,
                    std::vector<std::string> idle = {}, bool loop = false, const Treat& t = {}) {
    auto sprite = make<BGSprite>(image, x, y, sx, sy, idle.empty() ? nullptr : &idle, loop);
    applyTreat(*sprite, t);
    return sprite;
}

// A plain sprite on a Sparrow atlas with animations added by prefix.
Ref<FlxSprite> atlasSprite(const std::string& image, double x, double y,
                           const std::vector<std::pair<std::string, std::string>>& anims,
                           const Treat& t = {}) {
    auto sprite = make<FlxSprite>(x, y);
    // Frames have to be set before the animations, because addByPrefix searches them by name.
    // Without an atlas the sprite keeps its default graphic.
    if (auto frames = Paths::getSparrowAtlas(image)) sprite->setFrames(frames);
    for (const auto& [name, prefix] : anims) sprite->animation.addByPrefix(name, prefix);
    // The first entry of the list starts playing at once, so the order of the list matters to
    // callers.
    if (!anims.empty()) sprite->animation.play(anims.front().first);
    applyTreat(*sprite, t);
    return sprite;
}

// Makes a new list on each call, so changing the cameras of one sprite does not affect another.
std::shared_ptr<std::vector<Ref<FlxCamera>>> onCamera(const Ref<FlxCamera>& camera) {
    return std::make_shared<std::vector<Ref<FlxCamera>>>(std::vector<Ref<FlxCamera>>{camera});
}

// These are static values of the game over screen, so they outlast this stage until other code
// sets them again.
void setPixelGameOver() {
    GameOverSubstate::deathSoundName = "vlm_loss_sfx-pixel";
    GameOverSubstate::loopSoundName = "gameOver-pixel";
    GameOverSubstate::endSoundName = "gameOverEnd-pixel";
    GameOverSubstate::characterName = "bf-pixel-dead";
}

// These prefixes end in a slash because the joining function adds none. The one for chapter 4
// stops at the chapter folder, unlike the other three.
constexpr const char* CH1 = "chapters/chapter1/images/background/";
constexpr const char* CH2 = "chapters/chapter2/images/background/";
constexpr const char* CH3 = "chapters/chapter3/images/background/";
constexpr const char* CH4 = "chapters/chapter4/";

// For example, CH1 with "tele/sky" gives "chapters/chapter1/images/background/tele/sky".
std::string in(const char* folder, const std::string& name) {
    return std::string(folder) + name;
}

} // namespace

// One branch runs, chosen by curStage, and an unknown name builds nothing. The order of the add
// calls is the drawing order from back to front, so moving a line changes what covers what.
// Sprites stored in fields can be reached later by other methods, while the rest belong to the
// screen's list alone.
void PlayState::buildStage() {
    const Treat aa{.aa = true};
    const bool low = ClientPrefs::lowQuality;
    const std::string& stage = curStage;

    // The caption text and icon of a song's lyric track, on the HUD and hidden until used.
    auto captionPair = [this](const std::string& icon) {
        // The text box spans the full screen width, so its centred lines stay in the middle
        // whatever their length. Text and icon are hidden through alpha, so showing them means
        // raising alpha and not visible.
        eecaption = make<FlxText>(0, 550, FlxG::width, "Test", 32);
        eecaption->setFormat(Paths::diskPath(Paths::font("vcr.ttf")), 32, 0xFFFFFFFF, FlxTextAlign::CENTER);
        eecaption->cameras = onCamera(camHUD);
        eecaption->screenCenter(FlxAxes::X);
        eecaption->setBorderStyle(FlxTextBorderStyle::OUTLINE, 0xFF000000, 2);
        eecaption->alpha = 0;
        add(eecaption);
        // A second call would replace both fields while the first pair stayed in the screen's
        // list; each stage branch that uses this helper calls it once.
        captionicon = make<BGSprite>(icon, 0, 0);
        captionicon->cameras = onCamera(camHUD);
        captionicon->y = 430;
        captionicon->screenCenter(FlxAxes::X);
        captionicon->alpha = 0;
        add(captionicon);
    };

    if (stage == "altpicnicstage") {
        // A scroll factor of 0.9 makes the background follow the camera more slowly than the
        // ground at 1, which gives depth.
        add(piece(in(CH1, "red/Background"), -390, -490, 0.9, 0.9, {}, false, aa));
        add(piece(in(CH1, "red/Ground"), -400, -400, 1, 1, {}, false, aa));
    } else if (stage == "bbq") {
        // The mountains and the ground have no animation, so they can be inactive. The two crowds
        // below must stay active for theirs to run.
        add(piece("chapters/extras/bbq/mountains", -400, -150, 0.9, 0.9, {}, false,
                  {.aa = true, .hitbox = true, .still = true}));
        add(piece("chapters/extras/bbq/ground", -400, -150, 1, 1, {}, false,
                  {.aa = true, .hitbox = true, .still = true}));
        bbqboppers = piece("chapters/extras/bbq/bbqboppers", -400, -150, 1, 1, {"bbqbop"}, false,
                           {.aa = true, .hitbox = true});
        add(bbqboppers);
        bbqboppers2 = piece("chapters/extras/bbq/bbqboppers2", -400, -200, 1, 1, {"bbqbop2"}, false,
                            {.aa = true, .hitbox = true});
        add(bbqboppers2);
    } else if (stage == "desert") {
        // Far scenery: at a scroll factor of 0.2, moving the camera by 100 pixels shifts the dunes
        // by 20.
        add(piece(in(CH3, "desert/dunes"), -1000, -500, 0.2, 0.2, {}, false,
                  {.aa = true, .scale = 0.8, .hitbox = true}));
        cranes = piece(in(CH3, "desert/whatevertfthesearelol"), -300, 440, 0.9, 0.9, {"Crane Boppers"}, false,
                       {.aa = true, .hitbox = true});
        add(cranes);
        add(piece(in(CH3, "desert/ground"), -600, 1000, 1, 1, {}, false, aa));
    } else if (stage == "disco" || stage == "discodevilalt") {
        add(piece(in(CH3, "disco/DiscoStage"), -400, 1100, 1, 1, {}, false, aa));
    } else if (stage == "icecavern") {
        // Scaled without a hitbox update, so the picture grows around its centre while x and y
        // still refer to the original size. An image 1000 wide reaches 375 pixels further on both
        // sides; adding the update would visibly move it.
        add(piece(in(CH4, "cavern/Bg"), -400, 200, 1, 1, {}, false, {.scale = 1.75}));
        add(piece(in(CH4, "cavern/Ground"), -400, 900, 1, 1, {}, false, {.scale = 1.75}));
    } else if (stage == "limo") {
        add(piece("limo/limoSunset", -120, -50, 0.1, 0.1));
        // With low quality this branch leaves the pole, background car, dancers, corpses, light
        // and particles unset, so code using those fields must test them first.
        if (!low) {
            // Created first because the corpses and the light take their positions from it.
            limoMetalPole = piece("gore/metalPole", -500, 220, 0.4, 0.4);
            add(limoMetalPole);
            bgLimo = piece("limo/bgLimo", -150, 480, 0.4, 0.4, {"background limo pink"}, true);
            add(bgLimo);
            grpLimoDancers = make<FlxTypedGroup<BackgroundDancer>>();
            add(grpLimoDancers);
            for (int i = 0; i < 5; ++i) {
                // Five dancers 370 pixels apart, at x 130, 500, 870, 1240 and 1610. Their height
                // follows the car behind them: 480 - 400 = 80.
                auto dancer = make<BackgroundDancer>(370 * i + 130, bgLimo->y - 400);
                dancer->scrollFactor.set(0.4, 0.4);
                grpLimoDancers->add(dancer);
            }
            limoCorpse =
                piece("gore/noooooo", -500, limoMetalPole->y - 130, 0.4, 0.4, {"Henchmen on rail"}, true);
            add(limoCorpse);
            limoCorpseTwo = piece("gore/noooooo", -500, limoMetalPole->y, 0.4, 0.4, {"henchmen death"}, true);
            add(limoCorpseTwo);
            limoLight =
                piece("gore/coldHeartKiller", limoMetalPole->x - 180, limoMetalPole->y - 80, 0.4, 0.4);
            add(limoLight);
            grpLimoParticles = make<FlxTypedGroup<BGSprite>>();
            add(grpLimoParticles);
            // One particle made at once so the first real one does not stall.
            auto particle = piece("gore/stupidBlood", -400, -400, 0.4, 0.4, {"blood"}, false);
            // Nearly invisible but not 0, because Flixel skips drawing a sprite whose alpha is 0
            // and its graphic would then not be prepared by a draw.
            particle->alpha = 0.01;
            grpLimoParticles->add(particle);
            CoolUtil::precacheSound("dancerdeath");
        }
        // The car and the fast car are stored without being added to the screen, so their place
        // among the characters is decided elsewhere. Both exist in low quality too.
        limo = piece("limo/limoDrive", -120, 550, 1, 1, {"Limo stage"}, true);
        fastCar = piece("limo/fastCarLol", -300, 160);
        limoKillingState = 0;
    } else if (stage == "mall") {
        add(piece("christmas/bgWalls", -1000, -500, 0.2, 0.2, {}, false, {.scale = 0.8, .hitbox = true}));
        if (!low) {
            // Exists in normal quality alone, whereas the bottom crowd further down is built in
            // both settings.
            upperBoppers = piece("christmas/upperBop", -240, -90, 0.33, 0.33, {"Upper Crowd Bob"}, false,
                                 {.scale = 0.85, .hitbox = true});
            add(upperBoppers);
            add(piece("christmas/bgEscalator", -1100, -600, 0.3, 0.3, {}, false,
                      {.scale = 0.9, .hitbox = true}));
        }
        add(piece("christmas/christmasTree", 370, -250, 0.4, 0.4));
        bottomBoppers = piece("christmas/bottomBop", -300, 140, 0.9, 0.9, {"Bottom Level Boppers Idle"});
        // A second animation beside the idle one, at 24 frames a second and without looping.
        bottomBoppers->animation.addByPrefix("hey", "Bottom Level Boppers HEY", 24, false);
        bottomBoppers->updateHitbox();
        add(bottomBoppers);
        add(piece("christmas/fgSnow", -600, 700));
        santa = piece("christmas/santa", -840, 150, 1, 1, {"santa idle in fear"});
        add(santa);
        // Loading the sound now avoids a delay when it is first played during the song.
        CoolUtil::precacheSound("Lights_Shut_off");
    } else if (stage == "mallEvil") {
        add(piece("christmas/evilBG", -400, -500, 0.2, 0.2, {}, false, {.scale = 0.8, .hitbox = true}));
        add(piece("christmas/evilTree", 300, -300, 0.2, 0.2));
        add(piece("christmas/evilSnow", -200, 700));
    } else if (stage == "monopibble") {
        // Its scenery comes from the stage script.
    } else if (stage == "mountain") {
        add(piece(in(CH2, "mountain/background"), -1000, -500, 1, 1, {}, false,
                  {.aa = true, .scale = 0.7, .hitbox = true}));
        add(piece(in(CH2, "mountain/ground"), -1000, -500, 1, 1, {}, false,
                  {.aa = true, .scale = 0.7, .hitbox = true}));
    } else if (stage == "philly") {
        if (!low) add(piece("philly/sky", -100, 0, 0.1, 0.1));
        // Kept in a local variable because the windows copy its position.
        auto city = piece("philly/city", -10, 0, 0.3, 0.3, {}, false, {.scale = 0.85, .hitbox = true});
        add(city);
        phillyCityLights = make<FlxTypedGroup<BGSprite>>();
        add(phillyCityLights);
        // The five window pictures share the city's position, scroll factor and scale so that they
        // line up with its buildings. They begin hidden, and changes to the city must be repeated
        // for them.
        for (int i = 0; i < 5; ++i)
            phillyCityLights->add(piece("philly/win" + std::to_string(i), city->x, city->y, 0.3, 0.3, {},
                                        false, {.scale = 0.85, .hitbox = true, .hidden = true}));
        if (!low) add(piece("philly/behindTrain", -40, 50));
        // Added before the street, so the street is drawn over the train. It starts at x 2000.
        phillyTrain = piece("philly/train", 2000, 360);
        add(phillyTrain);
        trainSound = make<FlxSound>();
        trainSound->loadEmbedded(Paths::sound("train_passes"));
        // Registered with the sound front end so that it is handled together with the game's other
        // sounds.
        FlxG::sound.list.add(trainSound);
        add(piece("philly/street", -40, 50));
    } else if (stage == "picnicstage") {
        add(piece(in(CH1, "pr/Background"), -390, -650, 0.9, 0.9, {}, false, aa));
        add(piece(in(CH1, "pr/Ground"), -400, -650, 1, 1, {}, false, aa));
    } else if (stage == "river") {
        // The animation named in the list starts at once, so water, rock, log and boat are already
        // moving when the stage appears.
        water = atlasSprite(in(CH2, "riverway/wo_a"), -1350, 250, {{"rushing", "water_"}},
                            {.aa = true, .scale = 3.9, .hitbox = true});
        add(water);
        mountainwall = piece(in(CH2, "riverway/MountainWall"), -941, -570, 1, 1, {}, false,
                             {.aa = true, .scale = 2, .hitbox = true});
        add(mountainwall);
        // The same wall once more, 12156 pixels further left at the same height and scale.
        mountainwallclone = piece(in(CH2, "riverway/MountainWall"), -13097, -570, 1, 1, {}, false,
                                  {.aa = true, .scale = 2, .hitbox = true});
        add(mountainwallclone);
        rock = atlasSprite(in(CH2, "riverway/rock"), -1900, 470, {{"rockanimate", "animate2"}},
                           {.aa = true, .scale = 0.7, .hitbox = true});
        add(rock);
        log = atlasSprite(in(CH2, "riverway/log"), -2100, 970, {{"loganimate", "animate"}},
                          {.aa = true, .scale = 0.7, .hitbox = true});
        add(log);
        boat = atlasSprite(in(CH2, "riverway/boat"), 300, 500, {{"water", "boat"}},
                           {.aa = true, .scale = 0.8, .hitbox = true});
        add(boat);
        // Repeats the y given to the boat above, so the two numbers have to be changed together.
        boatY = 500;
        uppath = true;
        // Both tree rows share one starting position and are added after the boat, which puts them
        // in front of it.
        trees = piece(in(CH2, "riverway/tree"), -4000, 1100, 1, 1, {}, false,
                      {.aa = true, .scale = 2, .hitbox = true});
        add(trees);
        trees2 = piece(in(CH2, "riverway/tree2"), -4000, 1100, 1, 1, {}, false,
                       {.aa = true, .scale = 2, .hitbox = true});
        add(trees2);
    } else if (stage == "school" || stage == "schoolEvil") {
        setPixelGameOver();
        if (stage == "school") {
            auto sky = piece("weeb/weebSky", 0, 0, 0.1, 0.1);
            add(sky);
            sky->antialiasing = false;
            // Taken from the sky before it is scaled, as the other sizes derive from it. A sky 300
            // wide gives 1800 for the main layers, 1440 for the rear trees and 2520 for the front
            // trees.
            const int common = Std::int_(sky->width * 6);
            auto school = piece("weeb/weebSchool", -200, 0, 0.6, 0.9);
            add(school);
            school->antialiasing = false;
            auto street = piece("weeb/weebStreet", -200, 0, 0.95, 0.95);
            add(street);
            street->antialiasing = false;
            // Declared outside the quality test because the sizing step further down needs it. In
            // low quality it stays null and is skipped there.
            Ref<BGSprite> treesBack;
            if (!low) {
                treesBack = piece("weeb/weebTreesBack", -30, 130, 0.9, 0.9);
                add(treesBack);
                treesBack->antialiasing = false;
            }
            auto schoolTrees = make<FlxSprite>(-580, -800);
            if (auto frames = Paths::getPackerAtlas("weeb/weebTrees")) schoolTrees->setFrames(frames);
            // The frames must already be set, since this animation is defined by frame numbers. It
            // runs at 12 frames a second.
            schoolTrees->animation.add("treeLoop", CoolUtil::numberArray(18), 12);
            schoolTrees->animation.play("treeLoop");
            schoolTrees->scrollFactor.set(0.85, 0.85);
            add(schoolTrees);
            Ref<BGSprite> petals;
            if (!low) {
                petals = piece("weeb/petals", -200, -40, 0.85, 0.85, {"PETALS ALL"}, true);
                petals->antialiasing = false;
                add(petals);
                bgGirls = make<BackgroundGirls>(-100, 190);
                bgGirls->scrollFactor.set(0.9, 0.9);
                // Sized from its own width and the pixel zoom, so it is left out of the list that
                // receives the common width.
                bgGirls->setGraphicSize(Std::int_(bgGirls->width * daPixelZoom));
                bgGirls->updateHitbox();
                add(bgGirls);
            }
            // These layers get the same width whatever their own image size, with the height
            // following in proportion. The petals are null in low quality.
            for (const Ref<FlxSprite>& s : std::vector<Ref<FlxSprite>>{sky, school, street, petals}) {
                if (!s) continue;
                s->setGraphicSize(common);
                s->updateHitbox();
            }
            if (treesBack) {
                treesBack->setGraphicSize(Std::int_(common * 0.8));
                treesBack->updateHitbox();
            }
            schoolTrees->setGraphicSize(Std::int_(common * 1.4));
            schoolTrees->updateHitbox();
        } else {
            // The low quality version is a still picture, while the normal one loops its
            // animation.
            auto bg = low ? piece("weeb/animatedEvilSchool_low", 400, 200, 0.8, 0.9)
                          : piece("weeb/animatedEvilSchool", 400, 200, 0.8, 0.9, {"background 2"}, true);
            // Scale is set directly and no hitbox update follows, so the picture grows around its
            // centre and the position refers to the unscaled image.
            bg->scale.set(6, 6);
            bg->antialiasing = false;
            add(bg);
            if (!low) {
                bgGhouls = piece("weeb/bgGhouls", -100, 190, 0.9, 0.9, {"BG freaks glitch instance"}, false);
                bgGhouls->setGraphicSize(Std::int_(bgGhouls->width * daPixelZoom));
                bgGhouls->updateHitbox();
                // The ghouls are built in advance and stay out of sight until something makes them
                // visible.
                bgGhouls->visible = false;
                bgGhouls->antialiasing = false;
                add(bgGhouls);
            }
        }
    } else if (stage == "fennimot") {
        add(piece(in(CH4, "fennimot/sky"), -520, -150, 1, 1, {}, false, {.scale = 1.5, .hitbox = true}));
        add(piece(in(CH4, "fennimot/back"), -400, -150, 1, 1, {}, false, {.scale = 1.5, .hitbox = true}));
        tapeboppers = atlasSprite(in(CH4, "fennimot/brisco"), 2400, 800,
                                  {{"attack", "attack"}, {"preattack", "preattack"}, {"ded", "ded"}},
                                  {.aa = true, .scale = 1.5});
        // atlasSprite has already started "attack", the first name in its list, so the waiting
        // pose must be chosen explicitly.
        tapeboppers->animation.play("preattack");
        add(tapeboppers);
        // Its spin is already running while it is hidden, so making it visible is enough to show
        // it turning.
        spinnyhammer = atlasSprite(in(CH4, "fennimot/spinnyhammer"), 2350, 900, {{"spin", "spinnyhammer"}},
                                   {.scale = 0.8, .hitbox = true, .hidden = true});
        add(spinnyhammer);
        captionPair(in(CH4, "fennimot/icon-Tape"));
    } else if (stage == "ship") {
        add(piece(in(CH4, "port/bg"), -520, -150, 0.8, 0.8));
        add(piece(in(CH4, "port/port"), -400, -150));
        shipboppers = piece(in(CH4, "port/shipboppers"), -400, -150, 1, 1, {"shipboppers"}, false, aa);
        add(shipboppers);
        // Stored but not added. Its scroll factor of 1.1 makes it move faster than the camera, as
        // something close to the viewer would.
        shipForeground = piece(in(CH4, "port/fore"), -400, -150, 1.1, 1.1);
    } else if (stage == "spooky") {
        if (!low) {
            // The first name is the resting picture and the second the lightning flash. The low
            // quality image has neither animation, so code that plays them has to allow for that.
            halloweenBG =
                piece("halloween_bg", -200, -100, 1, 1, {"halloweem bg0", "halloweem bg lightning strike"});
        } else {
            halloweenBG = piece("halloween_bg_low", -200, -100);
        }
        add(halloweenBG);
        // Starts one screen up and to the left and is three screens wide and high, so a 1280 wide
        // screen is covered from -1280 to 2560. That leaves a margin when the camera zooms out.
        auto white = make<BGSprite>("", -FlxG::width, -FlxG::height, 0, 0);
        white->makeGraphic(FlxG::width * 3, FlxG::height * 3, 0xFFFFFFFF);
        white->alpha = 0;
        // Additive blending brightens what lies beneath instead of painting over it. At alpha 0 it
        // has no effect yet.
        white->blend = BlendMode::ADD;
        halloweenWhite = white;
        CoolUtil::precacheSound("thunder_1");
        CoolUtil::precacheSound("thunder_2");
    } else if (stage == "stage") {
        add(piece("stageback", -600, -200, 0.9, 0.9));
        add(piece("stagefront", -650, 600, 0.9, 0.9, {}, false, {.scale = 1.1, .hitbox = true}));
        if (!low) {
            // The same light image is used twice, 1350 pixels apart. Lights and curtains are left
            // out in low quality.
            add(piece("stage_light", -125, -100, 0.9, 0.9, {}, false, {.scale = 1.1, .hitbox = true}));
            add(piece("stage_light", 1225, -100, 0.9, 0.9, {}, false, {.scale = 1.1, .hitbox = true}));
            add(piece("stagecurtains", -500, -300, 1.3, 1.3, {}, false, {.scale = 0.9, .hitbox = true}));
        }
    } else if (stage == "studio") {
        add(piece(in(CH2, "std/sky"), -400, -550, 0.9, 0.9, {}, false, aa));
        add(piece(in(CH2, "std/backgroun"), -400, -550, 1, 1, {}, false, aa));
        add(piece(in(CH2, "std/stage"), -400, -550, 1, 1, {}, false, aa));
        canoebopper = piece(in(CH2, "std/canoeshittin"), 3000, 800, 1, 1, {"canoeshittin idle"}, false, aa);
        const std::string song = SONG["song"].toString();
        // Compares the title as written in the chart, not the folder form, so capitals and spaces
        // count. The sprite is still created, which keeps the field usable for these songs.
        if (song == "Cordavel" || song == "Blue Streamer Battle") canoebopper->visible = false;
        add(canoebopper);
        captionPair(in(CH2, "std/icon-rubber"));
    } else if (stage == "teleferic") {
        add(piece(in(CH1, "tele/sky"), -400, -300, 0.9, 0.9, {}, false, aa));
        // The table holds pointers to the screen's own fields, so the loop can fill a field and
        // add its sprite in one step. Its order is the drawing order: balloon3 lies at the back
        // and balloon2 in front, all before the ground is added.
        const std::vector<std::pair<Ref<FlxSprite>*, std::string>> balloons = {
            {&balloon3, "balloon3"},
            {&balloon4, "balloon4"},
            {&balloon5, "balloon5"},
            {&balloon1, "balloon1"},
            {&balloon2, "OHGODTHEVOICESINMYHEADTURNTHEMOFF"},
        };
        for (const auto& [field, image] : balloons) {
            *field = piece(in(CH1, "tele/" + image), 3000, 550, 1, 1, {}, false, aa);
            add(*field);
        }
        add(piece(in(CH1, "tele/ground"), -400, 100, 1, 1, {}, false, aa));
    } else if (stage == "yapestage") {
        add(piece("yapebg", -1017, 0, 1, 1, {}, false, aa));
        yapeboppers = piece("yapeboppers", 985, 400, 1, 1, {"wtf"}, false, aa);
        add(yapeboppers);
        captionPair("icon-Yape");
    }
}

// Builds a separate set of hidden windows that does not need the philly stage. The position -10, 0
// and the scale repeat the city's values from that stage, so they have to stay equal to it. The
// group is stored without being added to the screen.
void PlayState::buildPhillyLightsEvent() {
    phillyCityLightsEvent = make<FlxTypedGroup<BGSprite>>();
    for (int i = 0; i < 5; ++i)
        phillyCityLightsEvent->add(piece("philly/win" + std::to_string(i), -10, 0, 0.3, 0.3, {}, false,
                                         {.scale = 0.85, .hitbox = true, .hidden = true}));
}

void PlayState::resetFastCar() {
    if (fastCar) {
        // Parks the car far to the left at a random height from 140 to 250 and stops it. Clearing
        // the speed matters, because Flixel would otherwise keep moving it away from this
        // position.
        fastCar->x = -12600;
        fastCar->y = FlxG::random.int_(140, 250);
        fastCar->velocity.x = 0;
    }
    // Set even when the stage has no car, so the flag alone does not prove that one exists.
    fastCarCanDrive = true;
}

// The stock stages' car, train and lightning come with their stages' scenery; until then a beat
// that would start one does nothing.
void PlayState::fastCarDrive() {}

void PlayState::trainStart() {}

void PlayState::lightningStrikeShit() {}

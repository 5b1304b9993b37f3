/*
 * Plays a song's dialogue from a list of ":word:argument:text" lines, shown in a box with a
 * portrait, typed text and typing sounds above optional illustrations. The constructor builds the
 * box and the song's hidden pictures, and update drives the rest. startDialogue takes the front
 * line, runs it when its word is a command, and otherwise sets up the speaker and types the text;
 * a key press drops that line and calls it again. The sequence methods raise flags that motions
 * turns into repeated movement. When the lines run out or SPACE is pressed, endDialogue fades the
 * scene and handOver calls the owner's callback once.
 */
#include "dialogue/DialogueBox.h"

#include "app/Settings.h"
#include "content/Paths.h"
#include "play/PlayState.h"
#include "sprites/HealthIcon.h"
#include "sprites/SolidFill.h"
#include "widgets/Alphabet.h"

#include "core/FlxG.h"
#include "display/FlxText.h"
#include "display/FlxTypeText.h"
#include "graphics/BitmapData.h"
#include "graphics/FlxAtlasFrames.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxGraphic.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "save/FlxSave.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "sound/Sound.h"
#include "tween/FlxEase.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"
#include "util/FlxRandom.h"
#include "util/Std.h"
#include "util/Trace.h"

namespace {
// The folders the commands' pictures, music and sounds are read from, under the content root.
const std::string PICTURES = "assets/shared/images/cutscenes/dialogue/images/bg/";
const std::string MUSIC = "assets/shared/images/cutscenes/dialogue/music/";
const std::string SOUNDS = "assets/shared/images/cutscenes/dialogue/sounds/";
// The typed texts' face: the embedded dialogue font (fonts live under the content root).
const std::string PAPER_FONT = "assets/fonts/paperfont.otf";

// What a chapter's last song leaves behind: song is compared with songId, so it is lower case with
// hyphens; key is the flag set in the save data; card is the text shown on the black screen.
struct ChapterEnd {
    const char* song;
    const char* key;
    const char* card;
};
const ChapterEnd CHAPTER_ENDS[] = {
    {"missile-maestro", "shop", "To be continued in chapter 2..."},
    {"elastic-entertainer", "beatchapter2", "To be continued in chapter 3..."},
    {"disco-devil", "beatchapter3", "To be continued in chapter 4..."},
    {"shifty-sticker", "beatchapter4", "To be continued in the final update..."},
};

// Reads the loaded chart, so PlayState::SONG has to be filled before a box is constructed.
std::string chartSong() {
    return PlayState::SONG["song"].asString();
}

// Puts a sprite at a random whole-number position within the two ranges. A null sprite is skipped,
// because a picture exists only when buildSet made it for the current song.
void randomPlace(const Ref<FlxSprite>& sprite, int x0, int x1, int y0, int y1) {
    if (!sprite) return;
    sprite->x = FlxG::random.int_(x0, x1);
    sprite->y = FlxG::random.int_(y0, y1);
}

// Switches a group of pictures on or off and passes over the null ones.
void show(std::initializer_list<Ref<FlxSprite>> sprites, bool visible = true) {
    for (const Ref<FlxSprite>& sprite : sprites)
        if (sprite) sprite->visible = visible;
}

// A picture read straight from a file under the content root; false when it is missing or broken.
bool loadPictureFile(FlxSprite& sprite, const std::string& relative) {
    if (!Paths::existsOnDisk(relative)) {
        trace("Cutscene picture not found: " + relative);
        return false;
    }
    auto graphic =
        FlxGraphic::fromBitmapData(BitmapData::fromFile(Paths::diskPath(relative)), false, relative);
    if (!graphic) {
        trace("Cutscene picture could not be read: " + relative);
        return false;
    }
    sprite.loadGraphic(graphic);
    return true;
}

// Returns null with a trace when the file is missing, so callers test the result before playing
// it.
Ref<Sound> soundFile(const std::string& relative) {
    if (!Paths::existsOnDisk(relative)) {
        trace("Cutscene sound not found: " + relative);
        return nullptr;
    }
    return Sound::fromFile(Paths::diskPath(relative));
}
} // namespace

DialogueBox::DialogueBox(bool, std::vector<std::string> lines) {
    const std::string song = chartSong();
    // "Disco Devil" becomes "disco-devil", the form that buildSet, motions and the ending compare
    // against.
    songId = StringTools::replace(StringTools::toLowerCase(song), " ", "-");

    // The chapter's music goes by the chart's name in lower case, blanks kept.
    const std::string lower = StringTools::toLowerCase(song);
    const std::string lunchbox = Settings::dialogueLunchboxSong();
    std::string musicName;
    if (!lunchbox.empty() && lower == lunchbox)
        musicName = "Lunchbox";
    else if (lower == "thorns")
        musicName = "LunchboxScary";
    if (!musicName.empty())
        if (auto music = Paths::music(musicName)) {
            // Starts silent and rises to 0.8 within one second.
            FlxG::sound.playMusic(music, 0);
            if (FlxG::sound.music) FlxG::sound.music->fadeIn(1, 0, 0.8);
        }

    const double zoom = FlxG::camera ? FlxG::camera->getZoom() : 1;
    // At zoom 1 the fill begins one screen to the left and above and spans three screens, so the
    // view lies in its middle third. Added first, it is drawn beneath everything else in the
    // group.
    blackShit = make<FlxSprite>(-FlxG::width * zoom, -FlxG::height * zoom);
    SolidFill::make(*blackShit, FlxG::width * 3, FlxG::height * 3, 0xFF000000);
    blackShit->scrollFactor.set(0, 0);
    add(blackShit);

    // Both full-screen pictures exist from the start but stay hidden; the "bg" and "fade" commands
    // load files into them later.
    cutsceneImage = make<FlxSprite>(0, 0);
    cutsceneImage->visible = false;
    add(cutsceneImage);
    fadeImage = make<FlxSprite>(0, 0);
    fadeImage->visible = false;
    add(fadeImage);

    box = make<FlxSprite>(-20, 45);
    if (auto frames = Paths::getSparrowAtlas("cutscenes/dialoguebox-paper", "shared")) box->setFrames(frames);
    box->animation.addByPrefix("normalOpen", "dialoguebox-paper", 24, false);
    // A single frame, number 6, serves as the resting look once the opening animation has
    // finished.
    box->animation.addByIndices("normal", "dialoguebox-paper", {6}, "", 24, true);
    box->setGraphicSize(static_cast<int>(box->width * 0.67));
    box->y += 230;

    dialogueList = std::move(lines);
    // Has to run before the box is added: members are drawn in the order they were added, so the
    // illustrations end up under the box and the texts.
    buildSet();

    if (box->animation.exists("normalOpen"))
        box->animation.play("normalOpen");
    else
        trace("The dialogue box atlas has no opening animation: the dialogue starts at once");
    // Takes the scaled size into the hit box, which screenCenter needs to centre the box as it is
    // seen.
    box->updateHitbox();
    box->screenCenter(FlxAxes::X);
    box->alpha = 0.8;
    add(box);

    // A hidden stand-by portrait, so that icons is never null when the first speaker replaces it.
    icons = make<HealthIcon>("bf", false);
    add(icons);
    icons->visible = false;

    skipText = make<FlxText>(5, 695, 640, "Press SPACE to skip.\n", 40);
    skipText->scrollFactor.set(0, 0);
    skipText->setFormat(Paths::diskPath(Paths::font("vcr.ttf")), 20, 0xFFFFFFFF, FlxTextAlign::LEFT,
                        FlxTextBorderStyle::OUTLINE, 0xFF000000);
    skipText->setBorderSize(2);
    skipText->setBorderQuality(1);
    add(skipText);

    const int textWidth = static_cast<int>(FlxG::width * 0.6);
    // A white copy of the typed text, 2 pixels right of and below it. It is added first so that
    // the black text is drawn over it.
    dropText = make<FlxText>(282, 502, textWidth, "", 32);
    dropText->setFont(Paths::diskPath(PAPER_FONT));
    dropText->setColor(0xFFFFFFFF);
    add(dropText);
    swagDialogue = make<FlxTypeText>(280, 500, textWidth, "", 32);
    swagDialogue->setFont(Paths::diskPath(PAPER_FONT));
    swagDialogue->setColor(0xFF000000);
    add(swagDialogue);

    dialogue = make<Alphabet>(0, 80, "", false, true);
}

// Adds one hidden illustration to the group. A factor of 0 keeps the picture's own size; otherwise
// its width is multiplied by the factor, or divided by it when divide is set: a picture 300 wide
// becomes 201 with 0.67, and 200 with 1.5 and divide.
Ref<FlxSprite> DialogueBox::picture(const std::string& key, double x, double y, double factor, bool divide) {
    auto sprite = make<FlxSprite>(x, y);
    sprite->loadGraphic(Paths::image("cutscenes/" + key));
    if (factor > 0)
        sprite->setGraphicSize(static_cast<int>(divide ? sprite->width / factor : sprite->width * factor));
    add(sprite);
    sprite->visible = false;
    return sprite;
}

// Loads the illustrations of the current song only; the members belonging to other songs are not
// touched. The order of the calls is the drawing order, back to front. The positions are starting
// points that the sequences and motions build on, so a change here usually needs its counterpart
// there.
void DialogueBox::buildSet() {
    if (songId == "disco-devil") {
        bg16 = picture("cutscene16parts/16_BG", -320, -180, 0.68);
        people16 = picture("cutscene16parts/16_people", -300, 500, 0.67);
        holepuncher = picture("cutscene16parts/16_holepunch", 100, -550, 0.27);
        smoke16 = picture("cutscene16parts/16_smoke", -320, 200, 0.67);
        smoke16->alpha = 0;
        // The smoke is hidden by its alpha instead of its visible flag, because sequence16 only
        // fades it in and never shows it.
        smoke16->visible = true;
        bf16happy = picture("cutscene16parts/16_BF_HAPPY", -70, -10, 0.67);
        bf16scared = picture("cutscene16parts/16_BF_SCARED", -70, 50, 0.67);
        microphone16 = picture("cutscene16parts/16_mic", 300, 400, 0.67);
        shocked16 = picture("cutscene16parts/16_WA", 150, 300, 0.67);
        vorpo102 = picture("cutscene10parts/vorpo102", 1000, 390, 0.67);
        vorpo102->angle = 10;
        vorpo10 = picture("cutscene10parts/vorpo10", -25, 100, 0.34);
        vorpo10->angle = -10;
        vorpo16 = picture("cutscene6parts/vorpo1", 1060, 210, 0.5);
        vorpo16->angle = 15;
    } else if (songId == "missile-maestro") {
        bg10 = picture("cutscene10parts/bg10", -320, -180, 0.67);
        light10 = picture("cutscene10parts/light", -320, -180, 0.67);
        light10->alpha = 0.37;
        pencils10 = picture("cutscene10parts/pencils", -320, -150, 0.67);
        // sequence10 fades the pencils in to 0.8.
        pencils10->alpha = 0;
        gf10 = picture("cutscene10parts/GF", 700, 800, 0.67);
        ohduck10 = picture("cutscene10parts/OhDuck10", 525, 870, 0.67);
        bf10 = picture("cutscene10parts/BF", 270, 700, 0.67);
        lines10 = picture("cutscene10parts/lines", -350, -210, 0.67);
        vorpo102 = picture("cutscene10parts/vorpo102", 1020, 430, 0.67);
        vorpo10 = picture("cutscene10parts/vorpo10", -10, 0, 0.67);
    } else if (songId == "red-streamer-battle") {
        // A black fill added before the song's other pictures, so it lies behind them.
        pausanpiker = make<FlxSprite>(-150, 0);
        SolidFill::make(*pausanpiker, FlxG::width * 4, FlxG::height * 4, 0xFF000000);
        add(pausanpiker);
        pausanpiker->visible = false;
        bg6 = picture("cutscene6parts/bg", -320, -180, 0.67);
        bf6 = picture("cutscene6parts/bf1", -770, -177, 0.33);
        enemies6 = picture("cutscene6parts/enemies", 780, -110, 0.65);
        ohduck6 = picture("cutscene6parts/ohDuck", 20, -30, 0.67);
        gf6 = picture("cutscene6parts/gf", -450, 800, 0.67);
        black6 = picture("cutscene6parts/black", -320, -180, 0.67);
        flash6 = picture("cutscene6parts/flash", 340, -179, 0.67);
        vorpo16 = picture("cutscene6parts/vorpo1", 1150, 570, 0.67);
        vorpo26 = picture("cutscene6parts/vorpo2", -50, -50, 0.67);
    } else if (songId == "shifty-sticker") {
        const std::string at = "cutscene31parts/";
        bg31pt1 = picture(at + "31_part1/bg_31_1", 0, 0, 0);
        risingtape31 = picture(at + "31_part1/tape_31_1", 230, 450, 0);
        fg31pt1 = picture(at + "31_part1/bg_31_1_2", 0, 0, 0);
        bg31pt2 = picture(at + "31_part2/bg_31_2", 0, 0, 0);
        risingtape31pt2 = picture(at + "31_part2/tape_31_2", 0, -200, 1.5, true);
        vorpo311 = picture(at + "31_part2/vorpo_31_1", -25, 370, 1.5, true);
        vorpo312 = picture(at + "31_part2/vorpo_31_2", 100, 420, 1.5, true);
        vorpo313 = picture(at + "31_part2/vorpo_31_3", 1000, 40, 1.5, true);
        vorpo314 = picture(at + "31_part2/vorpo_31_4", 990, 0, 1.5, true);
        lines31 = picture(at + "31_part2/bg_LINES_31", 0, 0, 0);
    } else if (songId == "gristlon-battle") {
        const std::string at = "cutscene13parts/";
        sky13 = picture(at + "sky_13", -50, 0, 0);
        // The start values -7500 here, -800 for the islands and -2150 for the sea are also the end
        // points of their drifts in motions. Standing exactly there means "ready for the next
        // run", so the first run starts as soon as c13 is set.
        cloudsback13 = picture(at + "clouds/allclouds", -7500, -300, 0);
        circle_island13 = picture(at + "islands/circle_island", -800, 190, 0.7);
        clover_island13 = picture(at + "islands/clover_island", -800, 165, 0.7);
        heart_island13 = picture(at + "islands/heart_island", -800, 60, 0.7);
        pica_island13 = picture(at + "islands/pica_island", -800, 190, 0.7);
        rocks_113 = picture(at + "islands/rocks_1", -800, 245, 0.7);
        rocks_213 = picture(at + "islands/rocks_2", -800, 289, 0.7);
        skull_island13 = picture(at + "islands/skull_island", -800, 10, 0.7);
        // Builds a looping sprite at 12 frames a second. When the atlas or the animation is
        // missing, the sprite is still added but nothing is played on it.
        auto animated = [this](const std::string& key, double x, const char* name, const char* prefix) {
            auto sprite = make<FlxSprite>(x, -190);
            if (auto frames = Paths::getSparrowAtlas("cutscenes/cutscene13parts/" + key))
                sprite->setFrames(frames);
            sprite->animation.addByPrefix(name, prefix, 12, true);
            if (sprite->animation.exists(name)) sprite->animation.play(name);
            sprite->setGraphicSize(static_cast<int>(sprite->width * 0.8));
            add(sprite);
            sprite->visible = false;
            return sprite;
        };
        boat13 = animated("boat", -200, "steam", "boat idle");
        sea13 = animated("sea", -2150, "waves", "sea idle");
    }
}

// ------------------------------------------------------------------ timers and tweens

std::function<void()> DialogueBox::guarded(std::function<void()> fn) {
    // Wraps a callback so that it does nothing once the box is gone or destroyed; without this,
    // the raw this captured by the lambdas could dangle when a timer or tween fires late. It needs
    // the box to be owned by a shared pointer already, which is not yet the case inside the
    // constructor.
    std::weak_ptr<FlxBasic> weak = weak_from_this();
    return [weak, fn = std::move(fn)] {
        auto self = weak.lock();
        if (self && !self->destroyed) fn();
    };
}

// Runs fn once after the given seconds, unless the box has ended by then.
void DialogueBox::later(double seconds, std::function<void()> fn) {
    auto run = guarded(std::move(fn));
    make<FlxTimer>()->start(seconds, [run](FlxTimer&) { run(); });
}

void DialogueBox::tweenTo(const Ref<FlxBasic>& object, std::vector<std::pair<std::string, double>> values,
                          double duration, double (*ease)(double), std::function<void()> done, double delay) {
    // With a null object nothing starts and done is not called either, so whatever hangs on done
    // does not happen.
    if (!object) return;
    TweenOptions options;
    options.ease = ease;
    options.startDelay = delay;
    if (done) {
        auto run = guarded(std::move(done));
        // The completion goes through the same guard as the timers, as the tween may outlast the
        // box.
        options.onComplete = [run](FlxTween&) { run(); };
    }
    FlxTween::tween(object, std::move(values), duration, options);
}

// Returns a white sheet that ignores scrolling. It is not yet in the group: the caller adds it,
// and so decides what it covers.
Ref<FlxSprite> DialogueBox::fullWhite(double alpha) {
    auto sprite = make<FlxSprite>(0, 0);
    SolidFill::make(*sprite, FlxG::width * 3, FlxG::height * 3, 0xFFFFFFFF);
    sprite->scrollFactor.set(0, 0);
    sprite->alpha = alpha;
    return sprite;
}

// ------------------------------------------------------------------ lines

void DialogueBox::cleanDialog() {
    while (!dialogueList.empty() && dialogueList.front().empty()) dialogueList.erase(dialogueList.begin());
    if (dialogueList.empty()) return;
    // For ":bf:happy:Hello" the parts are "", "bf", "happy" and "Hello". The first one is ignored,
    // so a line is expected to begin with a colon.
    const std::vector<std::string> parts = StringTools::split(dialogueList.front(), ":");
    curCharacter = parts.size() > 1 ? parts[1] : std::string();
    curAnim = parts.size() > 2 ? parts[2] : std::string();
    // A missing part counts as no letters: the cut falls where three colons would have been.
    const size_t cut = curCharacter.size() + curAnim.size() + 3;
    // The text is cut by length and not taken from the parts, so colons inside it survive. In
    // ":bf:happy:Hello" the cut is 2 + 5 + 3 = 10, the index of the "H". The front line is
    // overwritten with the bare text, so a line may pass through here only once.
    const std::string& line = dialogueList.front();
    dialogueList.front() =
        cut < line.size() ? StringTools::trim(std::string_view(line).substr(cut)) : std::string();
}

// Replaces both text objects with fresh, empty ones at the place that suits the speaker. Pointers
// to the old swagDialogue are out of date afterwards, so sounds and text have to be set after this
// call.
void DialogueBox::changeposition() {
    remove(swagDialogue, true);
    remove(dropText, true);
    const bool narrator = curCharacter == "narrator";
    if (!narrator && icons) icons->setPosition(130, 480);
    // The narrator has no portrait, so the text moves 80 pixels to the left; the 2-pixel shadow
    // offset stays.
    const double shadowX = narrator ? 202 : 282;
    const double typedX = narrator ? 200 : 280;
    const int textWidth = static_cast<int>(FlxG::width * 0.6);
    dropText = make<FlxText>(shadowX, 502, textWidth, "", 32);
    dropText->setFont(Paths::diskPath(PAPER_FONT));
    dropText->setColor(0xFFFFFFFF);
    add(dropText);
    swagDialogue = make<FlxTypeText>(typedX, 500, textWidth, "", 32);
    swagDialogue->setFont(Paths::diskPath(PAPER_FONT));
    swagDialogue->setColor(0xFF000000);
    // For these two voices a typing sound may play to its end instead of being restarted by the
    // next letter.
    swagDialogue->finishSounds = curCharacter == "tolbert" || curCharacter == "wrenna";
    add(swagDialogue);
}

// Gives the current swagDialogue its one typing sound. Call it after changeposition, which would
// otherwise throw the sound away together with the old text object.
void DialogueBox::changeSound(const std::string& name, double volume) {
    auto sound = Paths::sound("cutscenes/dialogue/sounds/" + name, "shared");
    swagDialogue->sounds.clear();
    // A missing typing sound leaves the typing silent.
    if (sound) swagDialogue->sounds.push_back(FlxG::sound.load(sound, volume));
}

// Swaps in the portrait and new text objects for a speaker. The new icon must exist before
// changeposition, which also places it. An empty soundName leaves the new text without a typing
// sound.
void DialogueBox::speaker(const std::string& portrait, const std::string& soundName, double volume,
                          bool silhouette) {
    remove(icons, true);
    icons = make<HealthIcon>(portrait, false);
    // A black tint leaves only the outline of the portrait.
    if (silhouette) icons->color = 0x000000;
    changeposition();
    add(icons);
    if (!soundName.empty()) changeSound(soundName, volume);
}

// Like speaker, but when an illustration sequence was just started, the box, portrait and text
// stay away for holdtime seconds so that the pictures can be seen alone.
void DialogueBox::holdSpeaker(const std::string& portrait, const std::string& soundName) {
    if (!animatedCutscene) {
        speaker(portrait, soundName, 0.6, false);
        return;
    }
    // Cleared at once, so only the first such speaker after the command waits.
    animatedCutscene = false;
    remove(icons, true);
    icons = make<HealthIcon>(portrait, false);
    changeposition();
    remove(box, true);
    // Out of the group the text is not updated, so the typing that startDialogue starts on it
    // waits until it is added again.
    remove(swagDialogue, true);
    remove(dropText, true);
    // Adding the parts in this order rebuilds the layers: box, portrait, shadow, typed text. Only
    // then do key presses count again, since the cutscene command may have cleared canpress.
    later(holdtime, [this, soundName] {
        box->animation.play("normalOpen");
        add(box);
        add(icons);
        add(dropText);
        add(swagDialogue);
        changeSound(soundName, 0.6);
        canpress = true;
    });
}

// Handles the front line of dialogueList. A command takes effect, is erased, and the method calls
// itself for the next line, so a run of commands is worked off in one call. A spoken line stays at
// the front while it is shown; update erases it on the key press.
void DialogueBox::startDialogue() {
    cleanDialog();
    // Nothing left to show (a command was the last line, or only blank lines remain): the end.
    if (dialogueList.empty()) {
        // isEnding is shared with the key handling in update, so the ending starts once whichever
        // way it is reached.
        if (!isEnding) {
            isEnding = true;
            endDialogue();
        }
        return;
    }
    swagDialogue->resetText(dialogueList.front());
    swagDialogue->start(0.04, true);

    const std::string& word = curCharacter;
    bool command = true;
    if (word == "bg") {
        backgroundCommand();
    } else if (word == "fade") {
        // The picture appears at full strength and fades away within a second. Afterwards its
        // alpha goes back to 1, ready for the next "fade".
        fadeImage->visible = true;
        loadPictureFile(*fadeImage, PICTURES + curAnim + ".png");
        tweenTo(fadeImage, {{"alpha", 0}}, 1, nullptr, [this] {
            fadeImage->visible = false;
            fadeImage->alpha = 1;
        });
    } else if (word == "music") {
        musicCommand();
    } else if (word == "sound") {
        soundCommand();
    } else if (word == "removecutscenethirteen") {
        show({sky13, cloudsback13, circle_island13, clover_island13, heart_island13, pica_island13, rocks_113,
              rocks_213, skull_island13, boat13, sea13},
             false);
        // Stops motions from sending out new runs; drifts already under way finish unseen.
        c13 = false;
    } else if (word == "cutscenesix" || word == "cutscenesixteen" || word == "cutsceneten" ||
               word == "cutscenethirtyone") {
        // Gives 2 seconds for "cutscenesix" and "cutscenesixteen", 1 for "cutsceneten" and 3 for
        // "cutscenethirtyone". holdSpeaker reads it when the next such speaker comes.
        holdtime = word == "cutscenesix" || word == "cutscenesixteen" ? 2 : word == "cutsceneten" ? 1 : 3;
        animatedCutscene = true;
        // Keys are ignored until a speaker sets this again, so the sequence cannot be clicked
        // away.
        canpress = false;
        // A repeated command only sets the flags again.
        if (word == "cutscenesix" && bg6 && !bg6->visible) sequence6();
        if (word == "cutscenesixteen" && bg16 && !bg16->visible) sequence16();
        if (word == "cutsceneten" && bg10 && !bg10->visible) sequence10();
        if (word == "cutscenethirtyone" && bg31pt1 && !bg31pt1->visible) sequence31();
    } else if (word == "cutscenethirteen") {
        // This scene has no sequence method: showing the sprites and setting c13 is enough for
        // motions to keep them drifting. holdtime and canpress are left as they are.
        animatedCutscene = true;
        if (sky13 && !sky13->visible) {
            show({sky13, cloudsback13, circle_island13, clover_island13, heart_island13, pica_island13,
                  rocks_113, rocks_213, skull_island13, boat13, sea13});
            c13 = true;
        }
    } else {
        command = false;
    }
    if (command) {
        // The return after the recursive call matters: word refers to curCharacter, which that
        // call has already overwritten with a later line's word.
        dialogueList.erase(dialogueList.begin());
        startDialogue();
        return;
    }

    // The line's second field; only "devil" and "rubber" look at it, to show a silhouette.
    const bool blackened = curAnim == "blackened";
    if (word == "autumn")
        speaker("autumn", "FoldedText", 0.6, false);
    else if (word == "bf")
        speaker("bf", "bftext", 0.5, false);
    else if (word == "captain")
        speaker("Captain", "pibbletext", 0.6, false);
    else if (word == "colors")
        holdSpeaker("colors", "colorsText");
    else if (word == "devil" && blackened)
        speaker("holepunch", "devilText", 0.6, true);
    else if (word == "devil")
        holdSpeaker("holepunch", "devilText");
    else if (word == "dj")
        speaker("dj", "pibbletext", 0.6, false);
    else if (word == "gf")
        speaker("gf", "", 0, false);
    else if (word == "gondol")
        speaker("gondol", "pibbletext", 0.6, false);
    else if (word == "tolbert")
        speaker("tolbert", "tolbertsup", 0.8, false);
    else if (word == "narrator") {
        // The portrait is only taken out of the group; the next speaker replaces it.
        remove(icons, true);
        changeposition();
        changeSound("pixelText", 0.6);
    } else if (word == "nerdpibble")
        speaker("nerdemoji", "pibbletext", 0.6, false);
    else if (word == "wrenna")
        speaker("wrenna", "wrennatext", 0.8, false);
    else if (word == "picnic")
        holdSpeaker("picnic", "FoldedText");
    else if (word == "prof")
        speaker("prof", "pibbletext", 0.6, false);
    else if (word == "rubber") {
        speaker("rubber", "rubberText", 0.6, blackened);
        // "rubber" does not go through holdSpeaker, so it gives the keys back itself.
        if (!blackened) canpress = true;
    } else if (word == "tape")
        holdSpeaker("Tape", "FoldedText");
    else if (word == "pibble")
        speaker("pibble", "pibbletext", 0.6, false);
    else if (word == "murbe")
        speaker("murbe", "pibbletext", 0.6, false);
    else if (word == "yellowpibble")
        speaker("yellowpibble", "pibbletext", 0.6, false);
    // The speaker branches have put a new, empty swagDialogue in place, so the text must be set
    // and started on that one.
    swagDialogue->resetText(dialogueList.front());
    swagDialogue->start(0.04, true);
}

// Carries out "bg" with curAnim as its argument: four reserved words for effects, and otherwise
// the name of a picture to show.
void DialogueBox::backgroundCommand() {
    if (whitehere) {
        whitehere = false;
        // Keeps its own reference, because the branches below may put another sheet into white
        // while this one is still fading. A sheet left by "white" is faded out by whichever "bg"
        // command follows it.
        Ref<FlxSprite> fading = white;
        tweenTo(fading, {{"alpha", 0}}, 1, nullptr, [this, fading] { remove(fading, true); });
    }
    if (curAnim == "flash") {
        Ref<FlxSprite> flash = white = fullWhite();
        add(flash);
        tweenTo(flash, {{"alpha", 0}}, 0.5, nullptr, [this, flash] { remove(flash, true); });
    } else if (curAnim == "hide") {
        cutsceneImage->visible = false;
        // With the alpha at 0, the next picture fades in instead of appearing at once.
        cutsceneImage->alpha = 0;
    } else if (curAnim == "tear") {
        // As the chapters have it: the hit box widens while the picture shakes.
        cutsceneImage->width = 1.2;
        // While this is set, motions moves the picture in each update; the timer ends that after a
        // quarter of a second and puts the picture back at the origin.
        zoosh = true;
        later(0.25, [this] {
            zoosh = false;
            cutsceneImage->width = 1.0;
            cutsceneImage->setPosition(0, 0);
        });
    } else if (curAnim == "white") {
        // The box and texts are taken out and added again after the sheet, so the white covers the
        // pictures but not the dialogue.
        white = fullWhite(0);
        remove(box, true);
        remove(swagDialogue, true);
        remove(dropText, true);
        add(white);
        add(box);
        add(dropText);
        add(swagDialogue);
        whitehere = true;
        tweenTo(white, {{"alpha", 1}}, 1);
    } else {
        cutsceneImage->visible = true;
        // Only the first picture is forced to fade in from nothing. Later ones replace it at its
        // current alpha, normally 1, so the tween below changes nothing visible unless "hide" came
        // before.
        if (firstimage) {
            firstimage = false;
            cutsceneImage->alpha = 0;
        }
        loadPictureFile(*cutsceneImage, PICTURES + curAnim + ".png");
        tweenTo(cutsceneImage, {{"alpha", 1}}, 1, FlxEase::circOut);
    }
}

// Carries out "music" with curAnim as either one of three control words or the name of a track.
void DialogueBox::musicCommand() {
    auto fadeIn = [] {
        if (!FlxG::sound.music) return;
        if (!FlxG::sound.music->playing()) FlxG::sound.music->play();
        // A fade still running would go on changing the volume against the new one.
        FlxG::sound.music->cancelFade();
        FlxG::sound.music->fadeIn(1, 0, 0.8);
    };
    if (curAnim == "fadeIn") {
        fadeIn();
    } else if (curAnim == "stop") {
        // Only mutes: the track runs on, and a later "fadeIn" makes it audible again.
        if (FlxG::sound.music) FlxG::sound.music->setVolume(0);
    } else if (curAnim == "tapefadeIn") {
        later(2.5, fadeIn);
    } else if (auto music = soundFile(MUSIC + curAnim + ".ogg")) {
        // A new track starts muted and waits for a "fadeIn" command. If the file is missing, the
        // current music goes on.
        FlxG::sound.playMusic(music);
        if (FlxG::sound.music) FlxG::sound.music->setVolume(0);
    }
}

void DialogueBox::soundCommand() {
    // One effect at a time: the previous sound is cut off even when the new file cannot be found.
    if (sound) sound->stop();
    sound = nullptr;
    if (auto file = soundFile(SOUNDS + curAnim + ".ogg")) {
        sound = FlxG::sound.load(file);
        if (sound) sound->play();
    }
}

// ------------------------------------------------------------------ illustration sequences

void DialogueBox::sequence6() {
    // Background first; after a quarter of a second a white flash covers the moment the figures
    // appear and slide in.
    show({pausanpiker, bg6, flash6});
    later(0.25, [this] {
        auto flash = fullWhite();
        add(flash);
        tweenTo(flash, {{"alpha", 0}}, 0.5, nullptr, [this, flash] { remove(flash, true); });
        show({black6, bf6, enemies6, ohduck6, gf6, vorpo16, vorpo26});
        vorpoanimate = true;
        tweenTo(bf6, {{"x", -40}}, 0.25);
        tweenTo(enemies6, {{"x", 340}}, 0.25);
        tweenTo(ohduck6, {{"x", 520}}, 0.2);
        // These slides overlap. The one started last, at 0.25 s, also ends last, at 0.45 s, so bf6
        // comes to rest at -100 and enemies6 at 410 after overshooting.
        later(0.25, [this] {
            tweenTo(bf6, {{"x", -100}}, 0.2);
            tweenTo(enemies6, {{"x", 410}}, 0.2);
        });
        later(0.2, [this] {
            tweenTo(bf6, {{"x", -70}}, 0.2);
            tweenTo(enemies6, {{"x", 380}}, 0.2);
        });
        later(1, [this] {
            tweenTo(gf6, {{"x", -100}, {"y", 350}}, 0.5);
            // The slide takes 0.5 s and the shaking starts at 0.6 s: motions sets gf6 to about
            // (-100, 350) outright and would fight with a slide still running.
            later(0.6, [this] { gfshake = true; });
        });
    });
}

void DialogueBox::sequence10() {
    show({bg10, light10, pencils10, gf10, ohduck10, bf10, lines10, vorpo102, vorpo10});
    // Starts the up and down movement in motions, which renews the flag itself after each round.
    pencilrepeat = true;
    tweenTo(pencils10, {{"alpha", 0.8}}, 1);
    vorpoanimate = true;
    auto flash = fullWhite();
    add(flash);
    // The flash ends together with bf10's slide to y 370, so motions starts shaking the figure
    // just where it has arrived.
    tweenTo(flash, {{"alpha", 0}}, 0.5, nullptr, [this] { gfshake = true; });
    tweenTo(bf10, {{"y", 370}}, 0.5);
    tweenTo(ohduck10, {{"x", 500}}, 0.5);
    later(0.25, [this] { tweenTo(gf10, {{"y", 470}}, 0.5); });
}

void DialogueBox::sequence16() {
    // A calm picture for one second, then the hole puncher grows from about 0.27 to 0.67 of its
    // size as it flies in. The end of its x tween is the impact that sets off the rest.
    show({bg16, bf16happy});
    later(1, [this] {
        show({holepuncher});
        tweenTo(holepuncher, {{"scale.x", 0.67}, {"scale.y", 0.67}}, 0.5);
        tweenTo(holepuncher, {{"y", -100}}, 0.5, FlxEase::quadOut);
        tweenTo(holepuncher, {{"x", 80}}, 0.5, nullptr, [this] {
            shake = true;
            vorpoanimate = true;
            show({vorpo16, vorpo102, vorpo10, people16, shocked16, microphone16});
            tweenTo(smoke16, {{"alpha", 1}}, 0.5);
            tweenTo(smoke16, {{"y", 100}}, 0.5);
            tweenTo(people16, {{"y", -50}}, 0.7, FlxEase::quadOut);
            tweenTo(microphone16, {{"angle", -3}}, 0.5);
            tweenTo(microphone16, {{"x", 180}}, 0.5);
            tweenTo(shocked16, {{"x", 100}}, 0.5);
            tweenTo(microphone16, {{"y", 450}}, 0.5);
            show({bf16happy}, false);
            show({bf16scared});
            auto flash = fullWhite();
            add(flash);
            tweenTo(flash, {{"alpha", 0}}, 0.5, nullptr, [this, flash] {
                remove(flash, true);
                // Tells motions not to renew the shake; the background and the scared figure are
                // then put back at their buildSet positions.
                okflippinstopdashake = true;
                if (bf16scared) bf16scared->setPosition(-70, 50);
                if (bg16) {
                    bg16->setPosition(-320, -180);
                    // As the chapter has it: the hit box, not the picture, takes the size factor.
                    bg16->width = 0.67;
                }
            });
        });
    });
}

void DialogueBox::sequence31() {
    show({bg31pt1, risingtape31, fg31pt1});
    // The tape rises for 1.8 s, bounces down and up for 0.1 s each and rests for 0.5 s, so the
    // scene changes after 2.5 s, the same delay that "tapefadeIn" uses. The flash then takes 0.5
    // s, which fills the 3 s of holdtime.
    tweenTo(risingtape31, {{"y", 120}}, 1.8, nullptr, [this] {
        tweenTo(risingtape31, {{"y", 130}}, 0.1, nullptr, [this] {
            tweenTo(risingtape31, {{"y", 120}}, 0.1, nullptr, [this] {
                later(0.5, [this] {
                    auto flash = fullWhite();
                    add(flash);
                    show({bg31pt1, risingtape31, fg31pt1}, false);
                    show({bg31pt2, lines31, vorpo311, vorpo312, vorpo313, vorpo314, risingtape31pt2});
                    tweenTo(flash, {{"alpha", 0}}, 0.5, nullptr, [this] { vorpoanimate = true; });
                });
            });
        });
    });
}

// ------------------------------------------------------------------ running

void DialogueBox::motions() {
    // Called in each update. The flags act as one-shot triggers: a step lowers its flag, acts, and
    // lets a timer or a finished tween raise it again, so the rhythm does not depend on the frame
    // rate.
    if (c13) {
        struct Drift {
            Ref<FlxSprite> island;
            double from, to;
        };
        for (const Drift& d : {Drift{circle_island13, 1, 2}, Drift{pica_island13, 3, 4},
                               Drift{rocks_113, 5, 6}, Drift{skull_island13, 7, 8}, Drift{rocks_213, 9, 10},
                               Drift{clover_island13, 11, 12}, Drift{heart_island13, 13, 14}}) {
            // Only an island standing exactly at its end point is sent off again; once moved to
            // 1200 it fails this test until its tween has finished, so two runs never overlap.
            if (!d.island || d.island->x != -800) continue;
            d.island->x = 1200;
            Ref<FlxSprite> island = d.island;
            // The waiting ranges do not overlap, so in the first round the islands come one after
            // another: the first after 1 to 2 seconds, the last after 13 to 14.
            later(FlxG::random.float_(d.from, d.to), [this, island] {
                tweenTo(island, {{"x", -800}}, FlxG::random.int_(4, 5));
            });
        }
        if (cloudsback13 && cloudsback13->x == -7500) {
            // Clouds and sea use the same end point test but start again without a pause.
            cloudsback13->x = 500;
            tweenTo(cloudsback13, {{"x", -7500}}, FlxG::random.int_(10, 15));
        }
        if (sea13 && sea13->x == -2150) {
            sea13->x = -400;
            tweenTo(sea13, {{"x", -2150}}, 5);
        }
    }
    if (pencilrepeat) {
        // Lowered for the two seconds of one round, up to -180 and back to -150, so that no second
        // pair of tweens starts meanwhile.
        pencilrepeat = false;
        tweenTo(pencils10, {{"y", -180}}, 1, FlxEase::quadInOut, [this] {
            tweenTo(pencils10, {{"y", -150}}, 1, FlxEase::quadInOut, [this] { pencilrepeat = true; });
        });
    }
    if (vorpoanimate) {
        vorpoanimate = false;
        bool rearm = true;
        if (songId == "disco-devil") {
            // The ranges lie closely around the rest positions from buildSet: vorpo10 stands at
            // (-25, 100) and jumps within -26 to -24 and 99 to 101.
            randomPlace(vorpo102, 1000, 1002, 389, 391);
            randomPlace(vorpo10, -26, -24, 99, 101);
            randomPlace(vorpo16, 1059, 1061, 209, 211);
        } else if (songId == "missile-maestro") {
            randomPlace(vorpo102, 1019, 1021, 429, 431);
            randomPlace(vorpo10, -11, -9, -1, 1);
        } else if (songId == "red-streamer-battle") {
            randomPlace(vorpo16, 1149, 1151, 569, 571);
            randomPlace(vorpo26, -51, -49, -51, -49);
        } else if (songId == "shifty-sticker") {
            randomPlace(vorpo311, -26, -24, 369, 371);
            randomPlace(vorpo312, 99, 101, 419, 421);
            randomPlace(vorpo313, 999, 1001, 39, 41);
            randomPlace(vorpo314, 989, 991, -1, 1);
            randomPlace(risingtape31pt2, -1, 1, -201, -199);
            randomPlace(lines31, -1, 1, -1, 1);
        } else {
            // Other songs have nothing to shake, so the flag stays down and no timer is started.
            rearm = false;
        }
        // At most about twenty jumps a second.
        if (rearm) later(0.05, [this] { vorpoanimate = true; });
    }
    if (gfshake) {
        gfshake = false;
        bool rearm = true;
        if (songId == "missile-maestro")
            randomPlace(bf10, 269, 271, 369, 371);
        else if (songId == "red-streamer-battle")
            randomPlace(gf6, -101, -99, 349, 351);
        else
            rearm = false;
        if (rearm) later(0.05, [this] { gfshake = true; });
    }
    if (zoosh) {
        cutsceneImage->x = FlxG::random.int_(-20, 20);
        cutsceneImage->y = FlxG::random.int_(-20, 20);
    }
    if (shake) {
        shake = false;
        if (songId == "disco-devil") {
            randomPlace(bg16, -326, -314, -186, -173);
            randomPlace(bf16happy, -76, -64, -16, -4);
            randomPlace(bf16scared, -76, -64, 44, 56);
            randomPlace(holepuncher, 74, 85, -106, -94);
            // The delay is shorter than a usual frame, so the scene jumps in nearly every update
            // until sequence16 raises the stop flag.
            later(0.005, [this] {
                if (!okflippinstopdashake) shake = true;
            });
        }
    }
}

// Tilts the portrait to -5 and then to 10 degrees, a second apart, and calls itself to go on for
// the life of the box. It looks up icons at each step, so it follows a change of speaker.
void DialogueBox::resetangle() {
    later(1, [this] {
        if (icons) icons->angle = -5;
        later(1, [this] {
            if (icons) icons->angle = 10;
            resetangle();
        });
    });
}

void DialogueBox::update(double elapsed) {
    // The hand-over may drop the owner's reference: the box lives until this update returns.
    auto self = weak_from_this().lock();
    motions();
    // The tilting renews itself, so a second start would add a second, competing cycle.
    if (onetime) {
        resetangle();
        onetime = false;
    }
    // The shadow copies the letters typed so far. The typing itself advances in the group update
    // at the end, so the shadow follows one update behind.
    dropText->setText(swagDialogue->getText());
    // A box without its opening animation counts as opened.
    if (!dialogueOpened && (!box->animation.exists("normalOpen") ||
                            (box->animation.name() == "normalOpen" && box->animation.finished()))) {
        if (box->animation.exists("normal")) box->animation.play("normal");
        dialogueOpened = true;
    }
    if (dialogueOpened && !dialogueStarted) {
        startDialogue();
        dialogueStarted = true;
    }
    // SPACE ends the dialogue at any time, even while the box is still opening.
    if (FlxG::keys.justPressed(FlxKey::SPACE) && !isEnding) {
        isEnding = true;
        endDialogue();
    }
    // A press of SPACE is also a press of ANY, but endDialogue has cleared canpress by now, so it
    // does not advance a line as well.
    if (FlxG::keys.justPressed(FlxKey::ANY) && dialogueStarted && canpress) {
        FlxG::sound.play(Paths::sound("clickText"), 0.8);
        // The line on screen is still at the front of the list, so a size of 1 means that it was
        // the last one.
        if (dialogueList.size() > 1) {
            dialogueList.erase(dialogueList.begin());
            startDialogue();
        } else if (!dialogueList.empty() && !isEnding) {
            isEnding = true;
            endDialogue();
        }
    }
    if (!destroyed) FlxSpriteGroup::update(elapsed);
}

// ------------------------------------------------------------------ the end

void DialogueBox::endDialogue() {
    if (sound) sound->stop();
    if (FlxG::sound.music) {
        FlxG::sound.music->cancelFade();
        // Two seconds, like the fades of the pictures below.
        FlxG::sound.music->fadeOut(2, 0);
    }
    canpress = false;
    // Read before chapterEnd clears the flag, as the choices below depend on it.
    const bool chapter = PlayState::textcontinue;
    // At the end of a chapter the black stays, because the closing card is shown on it.
    if (!chapter) tweenTo(blackShit, {{"alpha", 0}}, 2, FlxEase::circOut);

    std::vector<Ref<FlxSprite>> set;
    if (songId == "disco-devil")
        set = {bg16,         bf16scared, holepuncher, bf16happy, smoke16, people16,
               microphone16, shocked16,  vorpo102,    vorpo16,   vorpo10};
    else if (songId == "missile-maestro")
        set = {bg10, light10, pencils10, gf10, ohduck10, bf10, lines10, vorpo102, vorpo10};
    else if (songId == "red-streamer-battle")
        set = {bg6, pausanpiker, flash6, black6, bf6, enemies6, ohduck6, gf6, vorpo16, vorpo26};
    else if (songId == "shifty-sticker")
        set = {bg31pt1,  risingtape31, fg31pt1,  bg31pt2,  lines31,
               vorpo311, vorpo312,     vorpo313, vorpo314, risingtape31pt2};
    for (const Ref<FlxSprite>& sprite : set) tweenTo(sprite, {{"alpha", 0}}, 2, FlxEase::circOut);

    later(0.2, [this] {
        for (const Ref<FlxBasic>& part : std::initializer_list<Ref<FlxBasic>>{
                 box, cutsceneImage, swagDialogue, icons, dropText, skipText})
            tweenTo(part, {{"alpha", 0}}, 2, FlxEase::circOut);
    });
    trace(chapter ? "true" : "false");
    if (!chapter) {
        // Waits until the black has faded, so the owner takes over a clear screen.
        later(2, [this] { handOver(false); });
        return;
    }
    chapterEnd();
}

void DialogueBox::chapterEnd() {
    // Static state that outlives the box: left set, it would make the next dialogue end as a
    // chapter too.
    PlayState::textcontinue = false;
    const bool last = songId == "shifty-sticker";
    FlxG::sound.play(Paths::sound(last ? "4-tbc" : "tbc"));
    const ChapterEnd* end = nullptr;
    for (const ChapterEnd& e : CHAPTER_ENDS)
        if (songId == e.song) end = &e;
    if (!end) {
        // A closing dialogue that raised the chapter end outside the chapters' last songs: no card
        // and no key, and no 19 s of black before the way back.
        later(2, [this] { handOver(true); });
        return;
    }
    // The flag can only be stored when the save data is an object; otherwise the card is shown
    // without saving.
    if (FlxG::save.data.isObject()) {
        FlxG::save.data.set(end->key, true);
        // Written through at once: the chapter is not lost to a crash before the exit flush.
        FlxG::save.flush();
    }

    // Makes a centred, outlined text with alpha 0; the caller adds it and fades it in.
    auto card = [](const std::string& text, int size) {
        auto t = make<FlxText>(0, 0, FlxG::width, text, 64);
        t->setFormat(Paths::diskPath(Paths::font("brisco.ttf")), size, 0xFFFFFFFF, FlxTextAlign::CENTER);
        t->setBorderStyle(FlxTextBorderStyle::OUTLINE, 0xFF000000, 3);
        t->screenCenter();
        t->alpha = 0;
        return t;
    };
    tbctxt = card(end->card, 64);
    add(tbctxt);
    tweenTo(tbctxt, {{"alpha", 1}}, 10, FlxEase::circOut);
    if (last) {
        auto promise = card("We promise it won't take as long...", 32);
        promise->y += 200;
        promise->x += 200;
        add(promise);
        // Both delays count from now: the text fades in from 4 to 10 s and out from 9 to 13 s.
        tweenTo(promise, {{"alpha", 1}}, 6, FlxEase::circOut, {}, 4);
        tweenTo(promise, {{"alpha", 0}}, 4, FlxEase::circOut, {}, 9);
    }
    // The card needs 10 s to appear and 4 s to vanish. The notice comes up at 15 s, begins to fade
    // at 17 s and is gone at 18 s, and the hand-over follows at 19 s.
    later(10, [this] {
        tweenTo(tbctxt, {{"alpha", 0}}, 4, nullptr, [this] {
            later(1, [this] {
                auto notice = make<FlxSprite>(0, 0);
                notice->loadGraphic(Paths::image("newstuff", "shared"));
                notice->setGraphicSize(static_cast<int>(notice->width / 10));
                notice->alpha = 0;
                notice->screenCenter();
                add(notice);
                FlxG::sound.play(Paths::sound("tolbert"));
                tweenTo(notice, {{"alpha", 1}}, 1, FlxEase::circOut);
                later(2, [this, notice] {
                    tweenTo(notice, {{"alpha", 0}}, 1, nullptr,
                            [this] { later(1, [this] { handOver(true); }); });
                });
            });
        });
    });
}

void DialogueBox::handOver(bool menuMusic) {
    // Makes sure that the owner's callback runs at most once.
    if (handedOver) return;
    handedOver = true;
    // The callback may end the screen that holds this box: keep it alive through the call.
    auto self = weak_from_this().lock();
    // Called through a copy: the callback may destroy the box, and destroy clears finishThing,
    // which would otherwise delete the function while it is running.
    if (auto finish = finishThing) finish();
    kill();
    if (FlxG::sound.music) FlxG::sound.music->stop();
    // Comes after the stop above, which would silence the menu track if it were already playing.
    if (menuMusic)
        if (auto music = Paths::music("freakyMenu")) FlxG::sound.playMusic(music);
}

void DialogueBox::destroy() {
    // Releases whatever the callback has captured, so the box does not keep its owner alive.
    finishThing = nullptr;
    // The sound was not added to the group, so the base class does not stop it.
    if (sound) sound->stop();
    FlxSpriteGroup::destroy();
}

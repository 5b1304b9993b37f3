/*
 * Plays a parsed dialogue record as a bubble, typed text and sliding portraits. Construction adds
 * the layers from back to front (backdrop, portraits, bubble, then the first line's text), so the
 * order of the add calls is the drawing order. From then on update drives everything:
 * updateRunning until the last line is dismissed and dialogueEnded is set, then updateClosing
 * until bubble and backdrop are gone and the owner is told. startNextDialog and the per-frame code
 * share currentText, the index of the next line to show, and lastCharacter, the index in
 * arrayCharacters of the portrait now speaking.
 */
#include "dialogue/DialogueBoxBrindle.h"

#include "content/ClientPrefs.h"
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "controls/PlayerSettings.h"
#include "sprites/SolidFill.h"
#include "widgets/Alphabet.h"

#include "core/FlxG.h"
#include "graphics/FlxAtlasFrames.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "util/Json.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {
struct BubbleAnim {
    const char* name;
    const char* prefix;
    bool loops;
};
// Names are put together elsewhere as an optional "center-", a type from textBoxTypes and an
// optional "Open", so a new type needs four rows here. The Open rows must not loop: updateRunning
// waits for them to finish before it switches to the looping bubble.
const BubbleAnim BUBBLE_ANIMS[] = {
    {"normal", "speech bubble normal", true},
    {"normalOpen", "Speech Bubble Normal Open", false},
    {"angry", "AHH speech bubble", true},
    {"angryOpen", "speech bubble loud open", false},
    {"center-normal", "speech bubble middle", true},
    {"center-normalOpen", "Speech Bubble Middle Open", false},
    {"center-angry", "AHH Speech Bubble middle", true},
    {"center-angryOpen", "speech bubble Middle loud open", false},
};

// A line's string field; a missing or mistyped value, and an empty one, give the fallback.
std::string textOr(const Dynamic& line, const char* key, const std::string& fallback) {
    const std::string* value = line[key].stringPtr();
    return value && !value->empty() ? *value : fallback;
}
} // namespace

DialogueBoxBrindle::DialogueBoxBrindle(Dynamic list, std::string song) {
    if (!song.empty()) {
        if (auto music = Paths::music(song)) {
            // Starts silent and rises to full volume over two seconds.
            FlxG::sound.playMusic(music, 0);
            if (FlxG::sound.music) FlxG::sound.music->fadeIn(2, 0, 1);
        }
    }
    bgFade = make<FlxSprite>(-500, -500);
    // Twice the screen size from (-500, -500): on a 1280x720 screen it reaches from -500 to 2060
    // across and to 940 down, so it covers the view with a margin on each side.
    SolidFill::make(*bgFade, FlxG::width * 2, FlxG::height * 2, 0xFFFFFFFF);
    bgFade->scrollFactor.set(0, 0);
    bgFade->visible = true;
    bgFade->alpha = 0;
    add(bgFade);

    dialogueList = std::move(list);
    spawnCharacters();

    box = make<FlxSprite>(70, 370);
    if (auto frames = Paths::getSparrowAtlas("speech_bubble")) box->setFrames(frames);
    box->scrollFactor.set(0, 0);
    box->antialiasing = ClientPrefs::globalAntialiasing;
    for (const BubbleAnim& anim : BUBBLE_ANIMS)
        box->animation.addByPrefix(anim.name, anim.prefix, 24, anim.loops);
    if (box->animation.exists("normal")) box->animation.play("normal", true);
    box->visible = false;
    box->setGraphicSize(static_cast<int>(box->width * 0.9));
    box->updateHitbox();
    add(box);

    // The owner cannot have set its callbacks yet, so nextDialogueThing is not called for the
    // first line.
    startNextDialog();
}

Dynamic DialogueBoxBrindle::parseDialogue(const std::string& path) {
    const std::string file = Paths::assetFilePath(path);
    if (!NameChecker::check(file, "dialogue file")) return Dynamic();
    std::optional<std::string> text = Paths::readTextOnDisk(file);
    if (!text) {
        trace("Dialogue file not found: " + path);
        return Dynamic();
    }
    Json::ParseResult parsed = Json::parse(*text);
    if (!parsed.ok()) {
        trace("Dialogue file " + path + " is not valid JSON: " + parsed.error);
        return Dynamic();
    }
    // Valid JSON with another root, such as a bare list of lines, is refused here too, so callers
    // get either an object or null.
    if (!parsed.value.isObject()) {
        trace("Dialogue file " + path + " does not hold a dialogue record");
        return Dynamic();
    }
    return parsed.value;
}

// Depends on the name of the animation being played, so call it after each change of animation.
// The prefix tests give a looping bubble and its Open form the same offset: "angryOpen" gets (50,
// 65), or (50, 75) when the box is not flipped. The fixed offset has to be set last, because
// updateHitbox writes the offset as well.
void DialogueBoxBrindle::updateBoxOffsets(FlxSprite& box) {
    box.centerOffsets();
    box.updateHitbox();
    const std::string name = box.animation.name();
    if (StringTools::startsWith(name, "angry"))
        box.offset.set(50, 65);
    else if (StringTools::startsWith(name, "center-angry"))
        box.offset.set(50, 30);
    else
        box.offset.set(10, 0);
    if (!box.flipX) box.offset.y += 10;
}

void DialogueBoxBrindle::spawnCharacters() {
    const Dynamic& lines = dialogueList["dialogue"];
    // The set gives one portrait per name however many lines share it, and sorts them, so an index
    // into arrayCharacters follows the alphabet and not the order of speaking.
    std::set<std::string> names;
    for (size_t i = 0; i < lineCount(); ++i) {
        const Dynamic& line = lines[static_cast<int>(i)];
        if (!line.isObject()) continue;
        names.insert(textOr(line, "portrait", DialogueCharacter::DEFAULT_CHARACTER));
    }
    for (const std::string& name : names) {
        auto portrait = make<DialogueCharacter>(LEFT_CHAR_X + offsetPos, DEFAULT_CHAR_Y, name);
        const int width =
            static_cast<int>(portrait->width * DialogueCharacter::DEFAULT_SCALE * portrait->fileScale());
        // A width that truncates to zero is not applied, and the portrait keeps its own size.
        if (width >= 1) portrait->setGraphicSize(width);
        portrait->updateHitbox();
        portrait->scrollFactor.set(0, 0);
        portrait->alpha = 0.00001;
        add(portrait);

        const std::string pos = portrait->dialoguePos();
        double restingX = LEFT_CHAR_X;
        double restingY = portrait->y;
        // Each portrait starts away from its resting place: left ones 600 pixels further left,
        // centre ones below the screen, right ones 600 further right. For a 400 pixel portrait on
        // a 1280 wide screen, a right one rests at 1280 - 400 - 100 = 780 and starts at 1380,
        // before the file's own position is added.
        if (pos == "center") {
            portrait->x = FlxG::width / 2.0 - portrait->width / 2;
            restingX = portrait->x;
            portrait->y = FlxG::height + 50;
        } else if (pos == "right") {
            restingX = FlxG::width - portrait->width + RIGHT_CHAR_X;
            portrait->x = restingX - offsetPos;
        }
        restingX += portrait->positionAt(0);
        portrait->x += portrait->positionAt(0);
        restingY += portrait->positionAt(1);
        portrait->y += portrait->positionAt(1);
        // Holds a y for centre portraits and an x for the others; updateRunning slides along that
        // same axis.
        portrait->startingPos = pos == "center" ? restingY : restingX;
        arrayCharacters.push_back(portrait);
    }
}

// Does nothing when there is no text, so callers need not check. It leaves daText null, which
// updateRunning tests before reading it.
void DialogueBoxBrindle::removeText() {
    if (!daText) return;
    daText->killTheTimer();
    daText->kill();
    remove(daText, true);
    daText->destroy();
    daText = nullptr;
}

// Reads textToType, so set that first. Call removeText first as well: the assignment only replaces
// the reference, and the old text would stay in the group.
void DialogueBoxBrindle::typeText(double speed) {
    daText = make<Alphabet>(DEFAULT_TEXT_X, DEFAULT_TEXT_Y, textToType, false, true, speed, 0.7);
    add(daText);
}

// Changes nothing when no line is left or there are no portraits. Otherwise it shows the line at
// currentText and moves the index on.
void DialogueBoxBrindle::startNextDialog() {
    const Dynamic& lines = dialogueList["dialogue"];
    // A null element stands for no line: the next record is shown in its place.
    while (currentText < static_cast<int>(lineCount()) && !lines[currentText].isObject()) ++currentText;
    if (currentText >= static_cast<int>(lineCount()) || arrayCharacters.empty()) return;
    Dynamic line = lines[currentText];

    std::string text = textOr(line, "text", " ");
    std::string boxState = textOr(line, "boxState", "normal");
    double speed = line["speed"].asFloat(0.05);
    // The clamp on the frame rate below would let a NaN through.
    if (std::isnan(speed)) speed = 0.05;
    line.set("text", text);
    line.set("boxState", boxState);
    line.set("speed", speed);
    std::string sound = textOr(line, "sound", "dialogue");
    // textOr only catches an empty name; this also catches one made of blanks.
    if (StringTools::trim(sound).empty()) sound = "dialogue";

    // An unknown state such as "shout" becomes the first type, "normal", so textBoxTypes must not
    // be empty.
    const std::string type =
        std::find(textBoxTypes.begin(), textBoxTypes.end(), boxState) != textBoxTypes.end()
            ? boxState
            : textBoxTypes.front();
    box->visible = true;

    const std::string portraitName = textOr(line, "portrait", DialogueCharacter::DEFAULT_CHARACTER);
    // If no portrait carries the name, the first one speaks; the early return above guarantees
    // that it exists.
    int character = 0;
    for (size_t i = 0; i < arrayCharacters.size(); ++i)
        if (arrayCharacters[i]->curCharacter == portraitName) {
            character = static_cast<int>(i);
            break;
        }
    const Ref<DialogueCharacter>& speaker = arrayCharacters[character];
    const std::string prefix = speaker->dialoguePos() == "center" ? "center-" : "";
    // A new speaker gets the opening animation even if the type is unchanged. The same speaker
    // with a new type goes straight to the looping bubble, and with the same type the bubble is
    // left alone. lastCharacter starts at -1, so the first line opens the bubble.
    if (character != lastCharacter) {
        box->animation.play(prefix + type + "Open", true);
        updateBoxOffsets(*box);
        box->flipX = speaker->dialoguePos() == "left";
    } else if (type != lastBoxType) {
        box->animation.play(prefix + type, true);
        updateBoxOffsets(*box);
    }
    lastCharacter = character;
    lastBoxType = type;

    removeText();
    textToType = text;
    Alphabet::setDialogueSound(sound);
    typeText(speed);

    speaker->playAnim(line["expression"].asString(), daText->finishedText);
    if (speaker->animation.curAnim) {
        // Slower typing gives slower mouth movement: a speed of 0.05 gives 24 frames per second,
        // 0.1 gives 24 - 4.8 = 19.2, and anything from 0.175 up stays at 12.
        const double rate = std::clamp(24 - (speed - 0.05) / 5 * 480, 12.0, 48.0);
        speaker->animation.curAnim->setFrameRate(rate);
    }
    ++currentText;
    // Called through a copy, so the callback may clear or replace the member, as destroy does,
    // while it runs. currentText already points past the line just shown.
    if (auto next = nextDialogueThing) next();
}

// Compares whole names under both prefixes: "center-angryOpen" gives "center-angry" when open is
// false. The result is empty when the box is gone or plays no known bubble, and callers must check
// for that.
std::string DialogueBoxBrindle::bubbleFor(bool open) const {
    const std::string name = box ? box->animation.name() : std::string();
    for (const char* prefix : {"", "center-"})
        for (const std::string& type : textBoxTypes) {
            const std::string base = prefix + type;
            if (name == base || name == base + "Open") return open ? base + "Open" : base;
        }
    return {};
}

void DialogueBoxBrindle::update(double elapsed) {
    // The first update reads no input, so the key press that opened the box does not also finish
    // its first line.
    if (ignoreThisFrame) {
        ignoreThisFrame = false;
        FlxSpriteGroup::update(elapsed);
        return;
    }
    // The callbacks may drop the owner's reference: the box lives until this update returns.
    auto self = weak_from_this().lock();
    if (!dialogueEnded)
        updateRunning(elapsed);
    else
        updateClosing(elapsed);
    // A callback run above may have destroyed the box.
    if (!destroyed) FlxSpriteGroup::update(elapsed);
}

void DialogueBoxBrindle::updateRunning(double elapsed) {
    // Reaches half opacity after one second.
    bgFade->alpha = std::min(bgFade->alpha + 0.5 * elapsed, 0.5);
    auto* controls = PlayerSettings::player1 ? PlayerSettings::player1->controls.get() : nullptr;
    if (controls && controls->ACCEPT()) {
        if (daText && !daText->finishedText) {
            // The position is read before removeText clears daText, so the finished text appears
            // where the typed one stood.
            const double x = daText->x, y = daText->y;
            removeText();
            daText = make<Alphabet>(x, y, textToType, false, true, 0.0, 0.7);
            add(daText);
            if (auto skip = skipDialogueThing) skip();
        } else if (currentText < static_cast<int>(lineCount())) {
            startNextDialog();
        } else {
            dialogueEnded = true;
            const std::string open = bubbleFor(true);
            // Plays the opening animation backwards from its last frame; updateClosing waits for
            // it to get back to frame 0.
            if (!open.empty() && box->animation.exists(open)) box->animation.play(open, true, true, 0);
            removeText();
            updateBoxOffsets(*box);
            if (FlxG::sound.music) FlxG::sound.music->fadeOut(1, 0);
        }
        FlxG::sound.play(Paths::sound("dialogueClose"));
        return;
    }
    if (lastCharacter >= 0 && lastCharacter < static_cast<int>(arrayCharacters.size())) {
        DialogueCharacter& speaker = *arrayCharacters[lastCharacter];
        // While the text is still typing, the finished talking animation starts over. Once the
        // text is complete, only a looping expression is played again, now with the finished flag
        // set.
        if (speaker.animation.curAnim && speaker.animation.curAnim->finished) {
            if (daText && daText->finishedText) {
                if (speaker.animationIsLoop()) speaker.playAnim(speaker.animation.curAnim->name, true);
            } else {
                speaker.animation.curAnim->restart();
            }
        }
    }
    // Only the Open animations finish, so this is the step from the opening to the looping bubble.
    if (box->animation.curAnim && box->animation.curAnim->finished) {
        const std::string loop = bubbleFor(false);
        if (!loop.empty()) {
            box->animation.play(loop, true);
            updateBoxOffsets(*box);
        }
    }
    if (lastCharacter != -1 && !arrayCharacters.empty()) {
        const double s = scrollSpeed * elapsed;
        for (size_t i = 0; i < arrayCharacters.size(); ++i) {
            DialogueCharacter& portrait = *arrayCharacters[i];
            const bool speaking = static_cast<int>(i) == lastCharacter;
            const std::string pos = portrait.dialoguePos();
            // The speaker moves to startingPos and the others move out, by 600 pixels at the sides
            // or a screen height in the centre. min and max stop each at its goal whatever the
            // frame time; at 4500 pixels a second, 600 pixels take about 0.13 seconds.
            if (pos == "left")
                portrait.x = speaking ? std::min(portrait.x + s, portrait.startingPos)
                                      : std::max(portrait.x - s, portrait.startingPos + offsetPos);
            else if (pos == "center")
                portrait.y = speaking ? std::max(portrait.y - s, portrait.startingPos)
                                      : std::min(portrait.y + s, portrait.startingPos + FlxG::height);
            else if (pos == "right")
                portrait.x = speaking ? std::max(portrait.x - s, portrait.startingPos)
                                      : std::min(portrait.x + s, portrait.startingPos - offsetPos);
            // A full fade takes a third of a second and stops at the same tiny alpha the portraits
            // were created with.
            portrait.alpha = speaking ? std::min(portrait.alpha + 3 * elapsed, 1.0)
                                      : std::max(portrait.alpha - 3 * elapsed, 0.00001);
        }
    }
}

void DialogueBoxBrindle::updateClosing(double elapsed) {
    if (box) {
        // A bubble without its atlas has no animation to wait for.
        if (!box->animation.curAnim || box->animation.curAnim->getCurFrame() <= 0) {
            box->kill();
            remove(box, true);
            box->destroy();
            box = nullptr;
        }
    }
    if (bgFade) {
        bgFade->alpha -= 0.5 * elapsed;
        if (bgFade->alpha <= 0) {
            bgFade->kill();
            remove(bgFade, true);
            bgFade->destroy();
            bgFade = nullptr;
        }
    }
    // No limits here: the portraits keep sliding out until they are removed below.
    const double s = scrollSpeed * elapsed;
    for (const Ref<DialogueCharacter>& portrait : arrayCharacters) {
        const std::string pos = portrait->dialoguePos();
        if (pos == "left")
            portrait->x -= s;
        else if (pos == "center")
            portrait->y += s;
        else if (pos == "right")
            portrait->x += s;
        portrait->alpha -= 10 * elapsed;
    }
    // Waits for both the bubble and the backdrop, whichever goes last. The flag keeps later
    // updates from calling finishThing again.
    if (!box && !bgFade && !finished) {
        finished = true;
        for (const Ref<DialogueCharacter>& portrait : arrayCharacters) {
            portrait->kill();
            remove(portrait, true);
            portrait->destroy();
        }
        arrayCharacters.clear();
        if (auto finish = finishThing) finish();
        kill();
    }
}

void DialogueBoxBrindle::destroy() {
    // Dropping the callbacks releases whatever they captured. One that is running right now goes
    // on, because it was called through a local copy.
    finishThing = nullptr;
    nextDialogueThing = nullptr;
    skipDialogueThing = nullptr;
    FlxSpriteGroup::destroy();
}

/*
 * Builds a screen that previews one character with a translucent ghost copy and edits its record
 * in place. create makes the cameras, layers, both characters and the panels; from then on widget
 * callbacks and getEvent write into char_, whose fields serve both as the preview and as the data
 * to save. reloadGhost, genBoyOffsets and updatePointerPos redraw what depends on those fields, so
 * a change to char_ needs the matching one after it. update handles the shortcuts unless a text
 * field has focus. characterText turns char_ back into file text, and saveCharacter hands that to
 * a FileReference kept until one of its events or destroy ends it.
 */
#include "editors/CharacterEditorState.h"

#include "animate/AtlasFrameMaker.h"
#include "content/CharacterFile.h"
#include "content/ClientPrefs.h"
#include "content/CoolUtil.h"
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "editors/ClipboardAdd.h"
#include "editors/FileNotice.h"
#include "editors/MasterEditorMenu.h"
#include "editors/TypingGuard.h"
#include "online/DiscordClient.h"
#include "play/PlayState.h"
#include "sprites/BGSprite.h"
#include "sprites/Character.h"
#include "sprites/HealthIcon.h"
#include "widgets/FlxUIDropDownMenuCustom.h"

#include "core/FlxG.h"
#include "core/FlxObject.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "graphics/FlxAtlasFrames.h"
#include "graphics/FlxCamera.h"
#include "graphics/FlxCameraFrontEnd.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "input/FlxMouse.h"
#include "platform/Clipboard.h"
#include "platform/FileReference.h"
#include "sound/FlxSoundFrontEnd.h"
#include "ui/FlxButton.h"
#include "ui/FlxUI.h"
#include "ui/FlxUICheckBox.h"
#include "ui/FlxUIInputText.h"
#include "ui/FlxUINumericStepper.h"
#include "ui/FlxUITabMenu.h"
#include "ui/GraphicCursorCross.h"
#include "util/FlxColor.h"
#include "util/Json.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace editors {

namespace {

// The first record of the template keeps the key order it was first written with; readers do not
// depend on it.
const char* const TEMPLATE_TEXT = R"({
	"animations": [
		{
			"loop": false,
			"offsets": [
				0,
				0
			],
			"fps": 24,
			"anim": "idle",
			"indices": [],
			"name": "Dad idle dance"
		},
		{
			"offsets": [
				0,
				0
			],
			"indices": [],
			"fps": 24,
			"anim": "singLEFT",
			"loop": false,
			"name": "Dad Sing Note LEFT"
		},
		{
			"offsets": [
				0,
				0
			],
			"indices": [],
			"fps": 24,
			"anim": "singDOWN",
			"loop": false,
			"name": "Dad Sing Note DOWN"
		},
		{
			"offsets": [
				0,
				0
			],
			"indices": [],
			"fps": 24,
			"anim": "singUP",
			"loop": false,
			"name": "Dad Sing Note UP"
		},
		{
			"offsets": [
				0,
				0
			],
			"indices": [],
			"fps": 24,
			"anim": "singRIGHT",
			"loop": false,
			"name": "Dad Sing Note RIGHT"
		}
	],
	"no_antialiasing": false,
	"image": "characters/GRUNDLEWICK",
	"position": [
		0,
		0
	],
	"healthicon": "face",
	"flip_x": false,
	"healthbar_colors": [
		161,
		161,
		161
	],
	"camera_position": [
		0,
		0
	],
	"sing_duration": 6.1,
	"scale": 1
})";

// Two TAB lines between the visible ones give each of them a row of its own.
const char* const HELP_TEXT = "E/Q - Camera Zoom In/Out\n"
                              "\t\t\n"
                              "R - Reset Camera Zoom\n"
                              "\t\t\n"
                              "JKLI - Move Camera\n"
                              "\t\t\n"
                              "W/S - Previous/Next Animation\n"
                              "\t\t\n"
                              "Space - Play Animation\n"
                              "\t\t\n"
                              "Arrow Keys - Move Character Offset\n"
                              "\t\t\n"
                              "T - Reset Current Offset\n"
                              "\t\t\n"
                              "Hold Shift to Move 10x faster\n";

// Walks backwards because remove with true closes the gap and shifts the later members down, which
// would make a forward walk skip some. The local Ref keeps the member alive between its removal
// from the layer and destroy. Empty slots are passed over, and the final clear drops them.
template <typename T>
void emptyLayer(FlxTypedGroup<T>& layer) {
    for (int i = int(layer.members.size()) - 1; i >= 0; --i) {
        Ref<T> member = layer.members[size_t(i)];
        if (!member) continue;
        member->kill();
        layer.remove(member, true);
        member->destroy();
    }
    layer.clear();
}

// Lists read from a character file may be short or empty, and a missing entry counts as 0: for
// [5], index 1 gives 0.
double entry(const std::vector<double>& list, size_t i) {
    return i < list.size() ? list[i] : 0;
}

// Pads with zeros up to the index, so setting index 1 of an empty list to 30 gives [0, 30].
void setEntry(std::vector<double>& list, size_t i, double value) {
    if (list.size() <= i) list.resize(i + 1, 0);
    list[i] = value;
}

// An empty index list means all frames whose names start with record.name; otherwise just the
// listed ones of them are used. The character and its ghost both go through here, so the two can't
// differ in how a record is read.
void addAnimationTo(Character& target, const CharacterAnimation& record) {
    if (!record.indices.empty())
        target.animation.addByIndices(record.anim, record.name, record.indices, "", record.fps, record.loop);
    else
        target.animation.addByPrefix(record.anim, record.name, record.fps, record.loop);
}

// An animation can be registered and still have no frames, when its prefix matches nothing in the
// atlas, so both conditions are tested.
bool playable(const Character& c, const std::string& name) {
    FlxAnimation* a = c.animation.getByName(name);
    return a && a->numFrames() > 0;
}

// Whether the constructor will find the file it is asked for, or fall back to the default character.
bool characterFileExists(const std::string& name) {
    // A name the checker refuses counts as missing, and no path is built from it.
    if (!NameChecker::check(name, "character name")) return false;
    std::string relative = "characters/" + name + ".json";
    return Paths::existsOnDisk(Paths::modFolders(relative)) ||
           Paths::existsOnDisk(Paths::getPreloadPath(relative));
}

std::string listText(double x, double y) {
    return "[" + Std::string(x) + "," + Std::string(y) + "]";
}

// The text between the brackets of a list as the engine writes it: [1,2,3] shows 1,2,3.
std::string indicesText(const std::vector<int>& indices) {
    std::string out;
    for (size_t i = 0; i < indices.size(); ++i) out += (i ? "," : "") + std::to_string(indices[i]);
    return out;
}

} // namespace

// An empty name opens the editor on "spooky". toPlayState decides where Escape leads: back to the
// song or to the editor menu.
CharacterEditorState::CharacterEditorState(std::string name, bool toPlayState)
    : TemplateCharacter(TEMPLATE_TEXT), daAnim(name.empty() ? "spooky" : std::move(name)),
      goToPlayState(toPlayState) {}

CharacterEditorState::~CharacterEditorState() = default;

void CharacterEditorState::create() {
    const double W = FlxG::width, H = FlxG::height;

    // The first camera shows the character and the stage, the second the texts, the health bar and
    // the icon, the third the panels. Later cameras are drawn over earlier ones, so the panels
    // stay on top.
    camEditor = make<FlxCamera>();
    camHUD = make<FlxCamera>();
    camMenu = make<FlxCamera>();
    FlxG::cameras.resetLayers({camEditor, camHUD, camMenu});

    // Groups draw in the order they were added, which puts the background behind the characters
    // and the cross in front of both.
    bgLayer = make<FlxTypedGroup<FlxSprite>>();
    add(bgLayer);
    charLayer = make<FlxTypedGroup<Character>>();
    add(charLayer);

    cameraFollowPointer = make<FlxSprite>();
    cameraFollowPointer->loadGraphic(GraphicCursorCross::graphic());
    cameraFollowPointer->setGraphicSize(40, 40);
    cameraFollowPointer->updateHitbox();
    cameraFollowPointer->color = 0xFFFFFFFF;
    add(cameraFollowPointer);

    // Made before loadChar although it is added to the screen much later, because loadChar calls
    // reloadBGs, and that sets this button's text.
    changeBGbutton = make<FlxButton>(W - 360, 25, "", [this] {
        onPixelBG = !onPixelBG;
        reloadBGs();
    });
    changeBGbutton->setCamera(camMenu);

    // Names starting with "bf" load as the player's side, so "bf-pixel" passes false for
    // asOpponent. The second false skips genBoyOffsets, which would use dumbTexts before it
    // exists. reloadCharacterOptions inside loadChar returns early here, as there is no panel yet.
    loadChar(!StringTools::startsWith(daAnim, "bf"), false);

    healthBarBG = make<FlxSprite>(30, H - 75);
    healthBarBG->loadGraphic(Paths::image("healthBar"));
    healthBarBG->scrollFactor.set(0, 0);
    add(healthBarBG);
    healthBarBG->setCamera(camHUD);

    // Has to follow loadChar, since the icon's name comes from the loaded character.
    leHealthIcon = make<HealthIcon>(char_->healthIcon, false);
    leHealthIcon->y = H - 150;
    add(leHealthIcon);
    leHealthIcon->setCamera(camHUD);

    dumbTexts = make<FlxTypedGroup<FlxText>>();
    add(dumbTexts);
    dumbTexts->setCamera(camHUD);

    textAnim = make<FlxText>(300, 16);
    textAnim->setFormat(Paths::font("vcr.ttf"), 16, 0xFFFFFFFF, FlxTextAlign::RIGHT,
                        FlxTextBorderStyle::OUTLINE, 0xFF000000);
    textAnim->setBorderSize(1);
    textAnim->setSize(32);
    textAnim->scrollFactor.set(0, 0);
    textAnim->setCamera(camHUD);
    add(textAnim);

    genBoyOffsets();

    camFollow = make<FlxObject>(0, 0, 2, 2);
    camFollow->screenCenter();
    add(camFollow);

    std::vector<std::string> tipText = StringTools::split(HELP_TEXT, "\n");
    // HELP_TEXT ends with a line break, so the last piece of the split is empty and the loop stops
    // before it. The 15 lines give 16 pieces: the first line lands at H - 15 - 16 * 16 = H - 271
    // and the last at H - 47, one row every 16 pixels.
    for (size_t i = 0; i + 1 < tipText.size(); ++i) {
        auto tip =
            make<FlxText>(W - 320, H - 15 - 16 * (double(tipText.size()) - double(i)), 300, tipText[i], 12);
        tip->setCamera(camHUD);
        tip->setFormat("", 12, 0xFFFFFFFF, FlxTextAlign::RIGHT, FlxTextBorderStyle::OUTLINE_FAST, 0xFF000000);
        tip->scrollFactor.set(0, 0);
        tip->setBorderSize(1);
        add(tip);
    }

    FlxG::camera->follow(camFollow);

    UI_box = make<FlxUITabMenu>(nullptr, std::vector<FlxUITabMenu::Tab>{{"Settings", "Settings"}}, true);
    UI_box->setCamera(camMenu);
    UI_box->resize(250, 120);
    UI_box->setPosition(W - 275, 25);
    UI_box->scrollFactor.set(0, 0);

    // reloadCharacterOptions takes a non-null UI_characterbox as the sign that the widgets exist.
    // Nothing may call it between this line and the end of addAnimationsUI, or it would use
    // widgets that are still null.
    UI_characterbox = make<FlxUITabMenu>(
        nullptr, std::vector<FlxUITabMenu::Tab>{{"Character", "Character"}, {"Animations", "Animations"}},
        true);
    UI_characterbox->setCamera(camMenu);
    UI_characterbox->resize(350, 250);
    UI_characterbox->setPosition(UI_box->x - 100, UI_box->y + UI_box->height);
    UI_characterbox->scrollFactor.set(0, 0);

    add(UI_characterbox);
    add(UI_box);
    add(changeBGbutton);

    // The order counts: addAnimationsUI puts its first field at the front of the focus list that
    // addCharacterUI has begun to fill.
    addSettingsUI();
    addCharacterUI();
    addAnimationsUI();
    UI_characterbox->setSelectedTabId("Character");

    FlxG::mouse.visible = true;
    // Replaces the starting values the widgets were built with, such as the image name
    // "characters/BOYFRIEND", by those of the loaded character.
    reloadCharacterOptions();

    MusicBeatState::create();
}

void CharacterEditorState::destroy() {
    // The listeners of a pending save hold this screen's pointer, so the reference goes before the
    // screen is torn down.
    _file.reset();
    MusicBeatState::destroy();
}

// ---------------------------------------------------------------------------------------------
// Preview

void CharacterEditorState::loadChar(bool asOpponent, bool rebuildOffsets) {
    emptyLayer(*charLayer);

    // Built for exactly the file named: the outfit rule would show (and save over) another file.
    ghostChar = make<Character>(0, 0, daAnim, !asOpponent, false);
    ghostChar->debugMode = true;
    ghostChar->alpha = 0.6;

    char_ = make<Character>(0, 0, daAnim, !asOpponent, false);
    if (!char_->animationsArray.empty()) char_->playAnim(char_->animationsArray[0].anim, true);
    char_->debugMode = true;

    // The ghost is added first and so is drawn behind the character being edited.
    charLayer->add(ghostChar);
    charLayer->add(char_);

    // The stored position is relative to a fixed spot at x = OFFSET_X + 100. getEvent and
    // applyTemplateTo repeat this sum, and the three must agree or the character jumps when its
    // position is edited. The ghost needs no placing, because update copies the position to it.
    char_->setPosition(entry(char_->positionArray, 0) + OFFSET_X + 100, entry(char_->positionArray, 1));

    if (!characterFileExists(daAnim))
        FileNotice::show("characters/" + daAnim +
                         ".json was not found: the default character is shown, and a "
                         "save writes its values under this name");

    if (rebuildOffsets) genBoyOffsets();
    reloadCharacterOptions();
    reloadBGs();
    updatePointerPos();
}

// Loads the atlas named by imageFile and registers the animations of animationsArray again on the
// new frames. The scale is not applied here: the scale stepper's handler calls this and then
// resizes.
void CharacterEditorState::reloadCharacterImage() {
    // Copied as a string before the frames change, because setting frames discards the animations
    // and curAnim with them.
    std::string previousAnim = char_->animation.curAnim ? char_->animation.curAnim->name : std::string();

    const std::string& image = char_->imageFile;
    std::string kind = Character::atlasKindOf(image);
    if (kind == "texture")
        char_->setFrames(AtlasFrameMaker::construct(image));
    else if (kind == "packer")
        char_->setFrames(Paths::getPackerAtlas(image));
    else
        char_->setFrames(Paths::getSparrowAtlas(image));
    // Kept in step with the frames just loaded, so the character's own record of its atlas type
    // matches the new image.
    char_->atlasKind = kind;

    if (!char_->animationsArray.empty()) {
        for (const CharacterAnimation& record : char_->animationsArray) addAnimationTo(*char_, record);
    } else {
        // With no records at all, one idle animation is tried so that dance below may have
        // something to show.
        char_->quickAnimAdd("idle", "BF idle dance");
    }

    if (!previousAnim.empty())
        char_->playAnim(previousAnim, true);
    else
        char_->dance();

    // A blank label makes reloadGhost hide the ghost. The label is tested for null because the
    // panels are built after the first character.
    if (ghostDropDown) ghostDropDown->setSelectedLabel("");
    reloadGhost();
}

// Gives the ghost the character's current frames, animations, offsets, antialiasing and scale. It
// must run after a change to the frames or to animationsArray, or the ghost would go on showing
// the old ones.
void CharacterEditorState::reloadGhost() {
    ghostChar->setFrames(char_->getFrames());
    for (const CharacterAnimation& record : char_->animationsArray) {
        addAnimationTo(*ghostChar, record);
        // A record with fewer than two offsets is skipped, since both numbers are read.
        if (record.offsets.size() > 1)
            ghostChar->addOffset(record.anim, record.offsets[0], record.offsets[1]);
    }

    char_->alpha = 0.85;
    ghostChar->visible = true;
    // The blank entry stands for no ghost, and the character is then drawn fully opaque instead of
    // at 0.85.
    if (!ghostDropDown || ghostDropDown->getSelectedLabel().empty()) {
        ghostChar->visible = false;
        char_->alpha = 1;
    }
    ghostChar->color = 0xFF666688;
    ghostChar->antialiasing = char_->antialiasing;

    // Setting the frames above brought width back to the unscaled frame size, so multiplying by
    // jsonScale doesn't add up over repeated calls. Std::int_ drops the fraction: 301 * 0.5 =
    // 150.5 becomes 150.
    ghostChar->setGraphicSize(double(Std::int_(ghostChar->width * char_->jsonScale)));
    ghostChar->updateHitbox();
}

// Rebuilds the backdrop for the chosen style and for the character's side, so it has to run again
// whenever isPlayer or onPixelBG changes. A player's backdrop is shifted left: stageback sits at
// OFFSET_X - 600 for an opponent and at OFFSET_X - 1270 for a player.
void CharacterEditorState::reloadBGs() {
    emptyLayer(*bgLayer);
    double shiftX = char_->isPlayer ? 670 : 0;
    if (!onPixelBG) {
        auto back = make<BGSprite>("stageback", OFFSET_X - 600 - shiftX, -300, 0.9, 0.9);
        bgLayer->add(back);
        auto front = make<BGSprite>("stagefront", OFFSET_X - 650 - shiftX, 500, 0.9, 0.9);
        front->setGraphicSize(double(Std::int_(front->width * 1.1)));
        front->updateHitbox();
        bgLayer->add(front);
        changeBGbutton->setText("Pixel BG");
        return;
    }

    // The pixel backdrop has shifts of its own, which replace the 670 set above. For an opponent
    // both remain 0.
    double shiftY = 0;
    if (char_->isPlayer) {
        shiftX = 870;
        shiftY = 220;
    }
    // The sky takes half of the horizontal shift: for a player its x is OFFSET_X - 435 - 300 =
    // OFFSET_X - 735, while the school and street start at OFFSET_X - 1070.
    auto sky = make<BGSprite>("weeb/weebSky", OFFSET_X - shiftX * 0.5 - 300, -shiftY, 0.1, 0.1);
    bgLayer->add(sky);
    sky->antialiasing = false;

    double baseX = -200 + OFFSET_X - shiftX;
    auto school = make<BGSprite>("weeb/weebSchool", baseX, 6 - shiftY, 0.6, 0.9);
    bgLayer->add(school);
    school->antialiasing = false;

    auto street = make<BGSprite>("weeb/weebStreet", baseX, -shiftY, 0.95, 0.95);
    bgLayer->add(street);
    street->antialiasing = false;

    // Measured before anything is enlarged, as the later sizes are all taken from it. A sky 300
    // wide gives 1800 for sky, school and street, and 2520 for the trees.
    double skyWidth = double(Std::int_(sky->width * 6));
    auto trees = make<FlxSprite>(baseX - 380, -800 - shiftY);
    trees->setFrames(Paths::getPackerAtlas("weeb/weebTrees"));
    std::vector<int> treeFrames;
    for (int i = 0; i <= 18; ++i) treeFrames.push_back(i);
    trees->animation.add("treeLoop", treeFrames, 12);
    trees->animation.play("treeLoop");
    trees->scrollFactor.set(0.85, 0.85);
    bgLayer->add(trees);
    trees->antialiasing = false;

    sky->setGraphicSize(skyWidth);
    school->setGraphicSize(skyWidth);
    street->setGraphicSize(skyWidth);
    trees->setGraphicSize(double(Std::int_(skyWidth * 1.4)));
    // setGraphicSize changes the scale alone; updateHitbox then fits width, height and offset to
    // it, so the sprites sit at the positions given above.
    sky->updateHitbox();
    school->updateHitbox();
    street->updateHitbox();
    trees->updateHitbox();
    changeBGbutton->setText("Regular BG");
}

// Rebuilds the whole offset list from animOffsets, one row per animation at y = 20, 38, 56 and so
// on. It is called after edits to the offsets, as the rows are plain texts that don't follow the
// data. dumbTexts must exist; textAnim may still be null.
void CharacterEditorState::genBoyOffsets() {
    emptyLayer(*dumbTexts);
    int n = 0;
    for (const auto& [name, xy] : char_->animOffsets) {
        auto text = make<FlxText>(10, 20 + 18 * n, 0, name + ": " + listText(xy[0], xy[1]), 15);
        text->setFormat("", 16, 0xFFFFFFFF, FlxTextAlign::CENTER, FlxTextBorderStyle::OUTLINE, 0xFF000000);
        text->scrollFactor.set(0, 0);
        text->setBorderSize(1);
        dumbTexts->add(text);
        ++n;
    }
    if (textAnim) textAnim->visible = true;
    // An empty list gets an error row instead, and the label of the selected animation is hidden
    // until a later rebuild finds offsets again.
    if (dumbTexts->members.empty()) {
        auto text = make<FlxText>(10, 38, 0, "ERROR! No animations found.", 15);
        text->scrollFactor.set(0, 0);
        text->setBorderSize(1);
        dumbTexts->add(text);
        if (textAnim) textAnim->visible = false;
    }
}

// Puts the centre of the cross at the point derived from the character's midpoint and its camera
// offsets. With a midpoint of (400, 300) and cameraPosition [20, -10], an opponent gives (400 +
// 150 + 20, 300 - 100 - 10) = (570, 190), and a player (400 - 100 - 20, 190) = (280, 190): the x
// offset is mirrored for players. As it depends on the midpoint, it must run again after the
// character moves or is resized.
void CharacterEditorState::updatePointerPos() {
    FlxPoint mid = char_->getMidpoint();
    double x = char_->isPlayer ? mid.x - 100 - entry(char_->cameraPosition, 0)
                               : mid.x + 150 + entry(char_->cameraPosition, 0);
    double y = mid.y - 100 + entry(char_->cameraPosition, 1);
    // setPosition places the top left corner, so half the cross's size is taken off.
    cameraFollowPointer->setPosition(x - cameraFollowPointer->width / 2, y - cameraFollowPointer->height / 2);
}

void CharacterEditorState::updatePresence() {
    DiscordClient::changePresence("Character Editor", "Character: " + daAnim,
                                  leHealthIcon ? std::optional<std::string>(leHealthIcon->getCharacter())
                                               : std::nullopt);
}

// Returns the first record of that name, or null. The pointer goes into animationsArray, so adding
// or removing records makes it invalid.
CharacterAnimation* CharacterEditorState::findAnimationByName(const std::string& name) {
    for (CharacterAnimation& record : char_->animationsArray)
        if (record.anim == name) return &record;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Screen

void CharacterEditorState::update(double elapsed) {
    // curAnim can point past the end after a removal or after loading a character with fewer
    // animations, so it is checked before use. "(ERROR!)" marks an animation that is missing or
    // has no frames.
    if (curAnim >= 0 && size_t(curAnim) < char_->animationsArray.size()) {
        const std::string& anim = char_->animationsArray[size_t(curAnim)].anim;
        textAnim->setText(anim + (playable(*char_, anim) ? "" : " (ERROR!)"));
    } else {
        textAnim->setText("");
    }

    // A focused field takes the whole frame: the early return keeps typed letters from acting as
    // shortcuts, since W, S, T or R in a name would otherwise step, reset or zoom. The base update
    // still runs, because the fields get their input through it.
    for (const Ref<FlxUIInputText>& input : blockPressWhileTypingOn) {
        if (!input->getHasFocus()) continue;
        if (FlxG::keys.pressed(FlxKey::CONTROL) && FlxG::keys.justPressed(FlxKey::V) &&
            Clipboard::getText()) {
            // The text is replaced first, then the caret goes to its new end. The change event is
            // sent by hand last, so that getEvent reads the pasted text and updates the icon or
            // image name as it does for typed text.
            input->setText(ClipboardAdd(input->getText()));
            input->setCaretIndex(int(input->getText().size()));
            getEvent(FlxUIInputText::CHANGE_EVENT, input.get(), Dynamic(), {});
        }
        // Enter gives up the focus, but this frame still counts as typing; the shortcuts come back
        // on the next one.
        if (FlxG::keys.justPressed(FlxKey::ENTER)) input->setHasFocus(false);
        TypingGuard::setTyping(true);
        MusicBeatState::update(elapsed);
        return;
    }
    TypingGuard::setTyping(false);

    // Shortcuts rest while the character list is open. The ghost's position and the base update
    // below are handled either way.
    if (!charDropDown->isOpen()) {
        if (FlxG::keys.justPressed(FlxKey::ESCAPE)) {
            // The menu music is started just for the way to the editor menu. The return skips the
            // rest of the frame once a switch has been requested.
            if (goToPlayState) {
                MusicBeatState::switchState(make<PlayState>());
            } else {
                MusicBeatState::switchState(make<MasterEditorMenu>());
                FlxG::sound.playMusic(Paths::music("freakyMenu"));
            }
            FlxG::mouse.visible = false;
            return;
        }

        FlxCamera& camera = *FlxG::camera;
        if (FlxG::keys.justPressed(FlxKey::R)) camera.setZoom(1);
        // The step is a share of the current zoom, so zooming feels even at any size: at zoom 2
        // and elapsed 0.01 it is 0.02. The min and max hold the keys' result within 0.1 to 3,
        // however long a frame takes.
        if (FlxG::keys.pressed(FlxKey::E) && camera.getZoom() < 3)
            camera.setZoom(std::min(3.0, camera.getZoom() + elapsed * camera.getZoom()));
        if (FlxG::keys.pressed(FlxKey::Q) && camera.getZoom() > 0.1)
            camera.setZoom(std::max(0.1, camera.getZoom() - elapsed * camera.getZoom()));

        if (FlxG::keys.pressed(FlxKey::I) || FlxG::keys.pressed(FlxKey::J) || FlxG::keys.pressed(FlxKey::K) ||
            FlxG::keys.pressed(FlxKey::L)) {
            double speed = 500 * elapsed * (FlxG::keys.pressed(FlxKey::SHIFT) ? 4 : 1);
            if (FlxG::keys.pressed(FlxKey::I))
                camFollow->y -= speed;
            else if (FlxG::keys.pressed(FlxKey::K))
                camFollow->y += speed;
            if (FlxG::keys.pressed(FlxKey::J))
                camFollow->x -= speed;
            else if (FlxG::keys.pressed(FlxKey::L))
                camFollow->x += speed;
        }

        std::vector<CharacterAnimation>& records = char_->animationsArray;
        // The wrap and the record reference below need at least one record.
        if (!records.empty()) {
            if (FlxG::keys.justPressed(FlxKey::W)) --curAnim;
            if (FlxG::keys.justPressed(FlxKey::S)) ++curAnim;
            // Stepping wraps around: with five records, W at 0 gives -1 and then 4, and S at 4
            // gives 5 and then 0. The same two lines bring back an index left past the end by a
            // removal.
            if (curAnim < 0) curAnim = int(records.size()) - 1;
            if (size_t(curAnim) >= records.size()) curAnim = 0;

            CharacterAnimation& record = records[size_t(curAnim)];
            if (FlxG::keys.justPressed(FlxKey::S) || FlxG::keys.justPressed(FlxKey::W) ||
                FlxG::keys.justPressed(FlxKey::SPACE)) {
                char_->playAnim(record.anim, true);
                genBoyOffsets();
            }
            if (FlxG::keys.justPressed(FlxKey::T)) {
                // An offset is kept in three places: the record, which is what gets saved, and the
                // offset tables of the character and the ghost, which are what gets shown. They
                // have to be changed together, here and for the arrow keys.
                record.offsets = {0, 0};
                char_->addOffset(record.anim, 0, 0);
                ghostChar->addOffset(record.anim, 0, 0);
                genBoyOffsets();
            }

            const int arrows[4] = {FlxKey::LEFT, FlxKey::RIGHT, FlxKey::UP, FlxKey::DOWN};
            for (int i = 0; i < 4; ++i) {
                if (!FlxG::keys.justPressed(arrows[i])) continue;
                // Records from a file may have fewer than two offsets, and both are written or
                // read below.
                if (record.offsets.size() < 2) record.offsets.resize(2, 0);
                double step = FlxG::keys.pressed(FlxKey::SHIFT) ? 10 : 1;
                // The key's index gives axis and sign: i / 2 is 0 for left and right and 1 for up
                // and down, and odd indices subtract. Shift and Right with offsets (5, 0) is i =
                // 1, so x becomes 5 - 10 = -5. Left adds because a sprite is drawn at its position
                // minus its offset, so a larger x moves the picture left.
                double negate = (i % 2 == 1) ? -1 : 1;
                record.offsets[size_t(i / 2)] += step * negate;
                char_->addOffset(record.anim, record.offsets[0], record.offsets[1]);
                ghostChar->addOffset(record.anim, record.offsets[0], record.offsets[1]);
                char_->playAnim(record.anim, false);
                // The ghost is played again just when it shows the same animation; otherwise the
                // call would switch it away from the one chosen in the list.
                if (char_->animation.curAnim && ghostChar->animation.curAnim &&
                    char_->animation.curAnim->name == ghostChar->animation.curAnim->name)
                    ghostChar->playAnim(char_->animation.curAnim->name, false);
                genBoyOffsets();
            }
        }
    }

    // The ghost has no position handling of its own, so this copy carries over moves made by the
    // position steppers or by a template.
    ghostChar->setPosition(char_->x, char_->y);
    MusicBeatState::update(elapsed);
}

// ---------------------------------------------------------------------------------------------
// Panels

void CharacterEditorState::addSettingsUI() {
    auto tab = make<FlxUI>();
    tab->name = "Settings";

    playableCheckBox = make<FlxUICheckBox>(10, 60, "", "", "Playable Character", 100);
    playableCheckBox->setChecked(StringTools::startsWith(daAnim, "bf"));
    // isPlayer and flipX change together, as switching sides mirrors the picture. The cross and
    // the backdrop also depend on the side and are redone; the ghost just needs the new flip.
    playableCheckBox->callback = [this] {
        char_->isPlayer = !char_->isPlayer;
        char_->flipX = !char_->flipX;
        updatePointerPos();
        reloadBGs();
        ghostChar->flipX = char_->flipX;
    };

    charDropDown = make<FlxUIDropDownMenuCustom>(
        10, 30, FlxUIDropDownMenuCustom::makeStrIdLabelArray({""}, true), [this](const std::string& id) {
            // The list is built with indices as ids, so "2" means characterList[2]. An id that is
            // no number becomes -1 and is ignored like one out of range.
            int index = Std::parseInt(id).value_or(-1);
            if (index < 0 || size_t(index) >= characterList.size()) return;
            daAnim = characterList[size_t(index)];
            // Set before loadChar, which takes the side from the box on the next line.
            playableCheckBox->setChecked(StringTools::startsWith(daAnim, "bf"));
            loadChar(!playableCheckBox->getChecked());
            updatePresence();
            reloadCharacterDropDown();
        });
    charDropDown->setSelectedLabel(daAnim);
    reloadCharacterDropDown();

    // Reads the file of daAnim again and keeps the side chosen in the check box, whatever the name
    // starts with. Unsaved edits are dropped.
    auto reloadCharacter = make<FlxButton>(140, 20, "Reload Char", [this] {
        loadChar(!playableCheckBox->getChecked());
        reloadCharacterDropDown();
    });

    auto templateCharacter = make<FlxButton>(140, 50, "Load Template", [this] { loadTemplate(); });
    templateCharacter->color = 0xFFFF0000;
    templateCharacter->label->setColor(0xFFFFFFFF);

    tab->add(make<FlxText>(charDropDown->x, charDropDown->y - 18, 0, "Character:"));
    tab->add(playableCheckBox);
    tab->add(reloadCharacter);
    // Added after the check box below it, so the opened list is drawn over that box.
    tab->add(charDropDown);
    tab->add(templateCharacter);
    UI_box->addGroup(tab);
}

void CharacterEditorState::addCharacterUI() {
    auto tab = make<FlxUI>();
    tab->name = "Character";

    imageInputText = make<FlxUIInputText>(15, 30, 200, "characters/BOYFRIEND", 8);
    auto reloadImage =
        make<FlxButton>(imageInputText->x + 210, imageInputText->y - 3, "Reload Image", [this] {
            char_->imageFile = imageInputText->getText();
            reloadCharacterImage();
            if (char_->animation.curAnim) char_->playAnim(char_->animation.curAnim->name, true);
        });
    auto decideIconColor = make<FlxButton>(reloadImage->x, reloadImage->y + 30, "Get Icon Color", [this] {
        // Setting a stepper from code doesn't by itself store the colour in the character, so the
        // three change events are sent by hand; getEvent then writes healthColorArray and tints
        // the bar.
        FlxColor colour(CoolUtil::dominantColor(leHealthIcon));
        healthColorStepperR->setValue(colour.red());
        healthColorStepperG->setValue(colour.green());
        healthColorStepperB->setValue(colour.blue());
        getEvent(FlxUINumericStepper::CHANGE_EVENT, healthColorStepperR.get(), Dynamic(), {});
        getEvent(FlxUINumericStepper::CHANGE_EVENT, healthColorStepperG.get(), Dynamic(), {});
        getEvent(FlxUINumericStepper::CHANGE_EVENT, healthColorStepperB.get(), Dynamic(), {});
    });

    healthIconInputText =
        make<FlxUIInputText>(15, imageInputText->y + 35, 75, leHealthIcon->getCharacter(), 8);
    singDurationStepper = make<FlxUINumericStepper>(15, healthIconInputText->y + 45, 0.1, 4, 0, 999, 1);
    // The lower limit of 0.05 keeps the stepper from giving a scale of 0, which would leave no
    // picture.
    scaleStepper = make<FlxUINumericStepper>(15, singDurationStepper->y + 40, 0.1, 1, 0.05, 10, 1);

    flipXCheckBox =
        make<FlxUICheckBox>(singDurationStepper->x + 80, singDurationStepper->y, "", "", "Flip X", 50);
    // A player is shown mirrored, so the flag is turned back to get the value belonging to the
    // file.
    flipXCheckBox->setChecked(char_->isPlayer ? !char_->flipX : char_->flipX);
    flipXCheckBox->callback = [this] {
        // originalFlipX is what gets saved and flipX is what gets drawn. For a player the two are
        // opposites: ticking the box makes originalFlipX true and flipX false.
        char_->originalFlipX = !char_->originalFlipX;
        char_->flipX = char_->isPlayer ? !char_->originalFlipX : char_->originalFlipX;
        ghostChar->flipX = char_->flipX;
    };

    noAntialiasingCheckBox =
        make<FlxUICheckBox>(flipXCheckBox->x, flipXCheckBox->y + 40, "", "", "No Antialiasing", 80);
    noAntialiasingCheckBox->setChecked(char_->noAntialiasing);
    noAntialiasingCheckBox->callback = [this] {
        // Two values again: antialiasing is what is drawn and also follows the player's
        // preference, while noAntialiasing is the character's own setting and is saved. Turning
        // the preference off therefore doesn't alter the file.
        char_->antialiasing = !noAntialiasingCheckBox->getChecked() && ClientPrefs::globalAntialiasing;
        char_->noAntialiasing = noAntialiasingCheckBox->getChecked();
        ghostChar->antialiasing = char_->antialiasing;
    };

    positionXStepper = make<FlxUINumericStepper>(flipXCheckBox->x + 110, flipXCheckBox->y, 10,
                                                 entry(char_->positionArray, 0), -9000, 9000, 0);
    positionYStepper = make<FlxUINumericStepper>(positionXStepper->x + 60, positionXStepper->y, 10,
                                                 entry(char_->positionArray, 1), -9000, 9000, 0);
    positionCameraXStepper = make<FlxUINumericStepper>(positionXStepper->x, positionXStepper->y + 40, 10,
                                                       entry(char_->cameraPosition, 0), -9000, 9000, 0);
    positionCameraYStepper = make<FlxUINumericStepper>(positionYStepper->x, positionYStepper->y + 40, 10,
                                                       entry(char_->cameraPosition, 1), -9000, 9000, 0);

    auto saveCharacterButton = make<FlxButton>(reloadImage->x, noAntialiasingCheckBox->y + 40,
                                               "Save Character", [this] { saveCharacter(); });

    auto colourAt = [this](size_t i) { return double(healthColour(i)); };
    healthColorStepperR =
        make<FlxUINumericStepper>(singDurationStepper->x, saveCharacterButton->y, 20, colourAt(0), 0, 255, 0);
    healthColorStepperG = make<FlxUINumericStepper>(singDurationStepper->x + 65, saveCharacterButton->y, 20,
                                                    colourAt(1), 0, 255, 0);
    healthColorStepperB = make<FlxUINumericStepper>(singDurationStepper->x + 130, saveCharacterButton->y, 20,
                                                    colourAt(2), 0, 255, 0);

    tab->add(make<FlxText>(15, imageInputText->y - 18, 0, "Image file name:"));
    tab->add(make<FlxText>(15, healthIconInputText->y - 18, 0, "Health icon name:"));
    tab->add(make<FlxText>(15, singDurationStepper->y - 18, 0, "Sing Animation length:"));
    tab->add(make<FlxText>(15, scaleStepper->y - 18, 0, "Scale:"));
    tab->add(make<FlxText>(positionXStepper->x, positionXStepper->y - 18, 0, "Character X/Y:"));
    tab->add(make<FlxText>(positionCameraXStepper->x, positionCameraXStepper->y - 18, 0, "Camera X/Y:"));
    tab->add(make<FlxText>(healthColorStepperR->x, healthColorStepperR->y - 18, 0, "Health bar R/G/B:"));
    tab->add(imageInputText);
    tab->add(reloadImage);
    tab->add(decideIconColor);
    tab->add(healthIconInputText);
    tab->add(singDurationStepper);
    tab->add(scaleStepper);
    tab->add(flipXCheckBox);
    tab->add(noAntialiasingCheckBox);
    tab->add(positionXStepper);
    tab->add(positionYStepper);
    tab->add(positionCameraXStepper);
    tab->add(positionCameraYStepper);
    tab->add(healthColorStepperR);
    tab->add(healthColorStepperG);
    tab->add(healthColorStepperB);
    tab->add(saveCharacterButton);
    UI_characterbox->addGroup(tab);

    // A text field has to be in this list, or update will treat letters typed into it as
    // shortcuts.
    blockPressWhileTypingOn.push_back(imageInputText);
    blockPressWhileTypingOn.push_back(healthIconInputText);
}

void CharacterEditorState::addAnimationsUI() {
    auto tab = make<FlxUI>();
    tab->name = "Animations";

    animationInputText = make<FlxUIInputText>(15, 85, 80, "", 8);
    animationNameInputText =
        make<FlxUIInputText>(animationInputText->x, animationInputText->y + 35, 150, "", 8);
    animationIndicesInputText =
        make<FlxUIInputText>(animationNameInputText->x, animationNameInputText->y + 40, 250, "", 8);
    animationNameFramerate =
        make<FlxUINumericStepper>(animationInputText->x + 170, animationInputText->y, 1, 24, 0, 240, 0);
    animationLoopCheckBox = make<FlxUICheckBox>(
        animationNameInputText->x + 170, animationNameInputText->y - 1, "", "", "Should it Loop?", 100);

    animationDropDown = make<FlxUIDropDownMenuCustom>(
        15, animationInputText->y - 55, FlxUIDropDownMenuCustom::makeStrIdLabelArray({""}, true),
        [this](const std::string& id) {
            int index = Std::parseInt(id).value_or(-1);
            // This check also covers the "NO ANIMATIONS" entry: its id is 0, but animationsArray
            // is empty then, so the choice is ignored.
            if (index < 0 || size_t(index) >= char_->animationsArray.size()) return;
            showAnimationFields(char_->animationsArray[size_t(index)]);
        });
    ghostDropDown = make<FlxUIDropDownMenuCustom>(
        animationDropDown->x + 150, animationDropDown->y,
        FlxUIDropDownMenuCustom::makeStrIdLabelArray({""}, true),
        [this](const std::string& id) { chooseGhost(Std::parseInt(id).value_or(0)); });

    auto addUpdateButton = make<FlxButton>(70, animationIndicesInputText->y + 30, "Add/Update",
                                           [this] { addOrUpdateAnimation(); });
    auto removeButton =
        make<FlxButton>(180, animationIndicesInputText->y + 30, "Remove", [this] { removeAnimation(); });

    tab->add(make<FlxText>(animationDropDown->x, animationDropDown->y - 18, 0, "Animations:"));
    tab->add(make<FlxText>(ghostDropDown->x, ghostDropDown->y - 18, 0, "Animation Ghost:"));
    tab->add(make<FlxText>(animationInputText->x, animationInputText->y - 18, 0, "Animation name:"));
    tab->add(make<FlxText>(animationNameFramerate->x, animationNameFramerate->y - 18, 0, "Framerate:"));
    tab->add(make<FlxText>(animationNameInputText->x, animationNameInputText->y - 18, 0,
                           "Animation on .XML/.TXT file:"));
    tab->add(make<FlxText>(animationIndicesInputText->x, animationIndicesInputText->y - 18, 0,
                           "ADVANCED - Animation Indices:"));
    tab->add(animationInputText);
    tab->add(animationNameInputText);
    tab->add(animationIndicesInputText);
    tab->add(animationNameFramerate);
    tab->add(animationLoopCheckBox);
    tab->add(addUpdateButton);
    tab->add(removeButton);
    // The two lists come last so that, when opened, they are drawn over the fields below them.
    tab->add(ghostDropDown);
    tab->add(animationDropDown);
    UI_characterbox->addGroup(tab);

    // The order the frame step looks at them.
    blockPressWhileTypingOn.insert(blockPressWhileTypingOn.begin(), animationInputText);
    blockPressWhileTypingOn.push_back(animationNameInputText);
    blockPressWhileTypingOn.push_back(animationIndicesInputText);
}

// Copies a record into the fields and changes nothing else; addOrUpdateAnimation reads them back.
// That method finds the record by the name field, so editing the name first adds a second
// animation rather than renaming this one.
void CharacterEditorState::showAnimationFields(const CharacterAnimation& record) {
    animationInputText->setText(record.anim);
    animationNameInputText->setText(record.name);
    animationLoopCheckBox->setChecked(record.loop);
    animationNameFramerate->setValue(record.fps);
    animationIndicesInputText->setText(indicesText(record.indices));
}

// The index counts the blank entry, so 3 means animationsArray[2]. The ghost is hidden and the
// character made opaque first, which is also the result for 0 or an index out of range.
void CharacterEditorState::chooseGhost(int index) {
    ghostChar->visible = false;
    char_->alpha = 1;
    if (index >= 1 && size_t(index - 1) < char_->animationsArray.size()) {
        ghostChar->visible = true;
        ghostChar->playAnim(char_->animationsArray[size_t(index - 1)].anim, true);
        char_->alpha = 0.85;
    }
}

// Text without a comma gives an empty list, which means the whole animation, so a lone "7" does
// not select frame 7. Empty, non-numeric and negative pieces are dropped: "0,1,,x,-2,5" gives 0,
// 1, 5. Order and repeats are kept, as they form the sequence to play.
std::vector<int> CharacterEditorState::parseIndices(const std::string& text) {
    std::vector<int> indices;
    std::vector<std::string> pieces = StringTools::split(StringTools::trim(text), ",");
    if (pieces.size() <= 1) return indices;
    for (const std::string& piece : pieces) {
        if (piece.empty()) continue;
        std::optional<int> index = Std::parseInt(piece);
        if (index && *index >= 0) indices.push_back(*index);
    }
    return indices;
}

// Replaces the record named in the field, or adds one if there is none. The new record goes to the
// end either way: updating idle in idle, singLEFT, singDOWN gives singLEFT, singDOWN, idle.
// Offsets have no field on this panel, so those of the old record are carried over.
void CharacterEditorState::addOrUpdateAnimation() {
    std::vector<int> indices = parseIndices(animationIndicesInputText->getText());
    std::vector<CharacterAnimation>& records = char_->animationsArray;
    // The selected name is copied before the loop erases records, because curAnim may mean another
    // record afterwards.
    std::string previousAnim =
        curAnim >= 0 && size_t(curAnim) < records.size() ? records[size_t(curAnim)].anim : std::string();
    const std::string name = animationInputText->getText();

    std::vector<double> keptOffsets{0, 0};
    // The index moves on only when nothing was erased, since erasing brings the next record to the
    // same place. Duplicates of the name all go, and the offsets of the last one are kept.
    for (size_t i = 0; i < records.size();) {
        if (records[i].anim != name) {
            ++i;
            continue;
        }
        keptOffsets = records[i].offsets;
        if (char_->animation.exists(name)) char_->animation.remove(name);
        records.erase(records.begin() + std::ptrdiff_t(i));
    }

    CharacterAnimation record;
    record.offsets = keptOffsets;
    record.indices = indices;
    record.fps = Math::round(animationNameFramerate->getValue());
    record.anim = name;
    record.loop = animationLoopCheckBox->getChecked();
    record.name = animationNameInputText->getText();
    addAnimationTo(*char_, record);
    // An updated animation keeps its entry in the offset table; a new one starts at 0, 0 and so
    // gets its row in the offset list.
    if (!char_->animOffsets.count(name)) char_->addOffset(name, 0, 0);
    records.push_back(record);

    // The preview changes just when the edited animation was the selected one. If its new prefix
    // or indices match no frames, the first animation that can play is selected instead; if none
    // can, the selection stays.
    if (previousAnim == name) {
        if (playable(*char_, name)) {
            char_->playAnim(name, true);
        } else {
            for (size_t i = 0; i < records.size(); ++i) {
                if (!playable(*char_, records[i].anim)) continue;
                char_->playAnim(records[i].anim, true);
                curAnim = int(i);
                break;
            }
        }
    }

    // Also rebuilds the ghost through reloadGhost, which is how the ghost gets the new animation.
    reloadAnimationDropDown();
    genBoyOffsets();
    trace("Added/Updated animation: " + name);
}

// Goes by the name field, not by the entry chosen in the list, and does nothing if no record has
// that name.
void CharacterEditorState::removeAnimation() {
    const std::string name = animationInputText->getText();
    std::vector<CharacterAnimation>& records = char_->animationsArray;
    auto it = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r.anim == name; });
    if (it == records.end()) return;

    // Found out before the removal, because afterwards the current animation no longer tells
    // whether it was this one.
    bool resetAnim = char_->animation.curAnim && char_->animation.curAnim->name == name;
    if (char_->animation.exists(name)) char_->animation.remove(name);
    // The offset entry is erased along with the record, or its row would stay in the offset list.
    char_->animOffsets.erase(name);
    records.erase(it);
    if (resetAnim && !records.empty()) char_->playAnim(records[0].anim, true);

    reloadAnimationDropDown();
    genBoyOffsets();
    trace("Removed animation: " + name);
}

// Receives the change events of the panels' text fields and steppers and tells them apart by the
// sender's address. It is also called directly by update and by the icon colour button, so a
// handler must depend on nothing but the sender and the widget's current value.
void CharacterEditorState::getEvent(const std::string& id, FlxBasic* sender, const Dynamic&,
                                    const std::vector<Dynamic>&) {
    if (id == FlxUIInputText::CHANGE_EVENT) {
        if (sender == healthIconInputText.get()) {
            leHealthIcon->changeIcon(healthIconInputText->getText());
            char_->healthIcon = healthIconInputText->getText();
            updatePresence();
        } else if (sender == imageInputText.get()) {
            // Only the name is stored; the picture stays until "Reload Image" is pressed.
            char_->imageFile = imageInputText->getText();
        }
        return;
    }
    if (id != FlxUINumericStepper::CHANGE_EVENT) return;

    if (sender == scaleStepper.get()) {
        // Loading the frames again returns width to its unscaled size. Without this, the scales
        // would multiply: a frame 200 wide at 1.5 is 300, and going on to 1.6 would give 480
        // instead of 320.
        reloadCharacterImage();
        char_->jsonScale = scaleStepper->getValue();
        char_->setGraphicSize(double(Std::int_(char_->width * char_->jsonScale)));
        char_->updateHitbox();
        // The ghost was already rebuilt inside reloadCharacterImage, but with the old jsonScale,
        // so it is done again now that the new one is stored.
        reloadGhost();
        updatePointerPos();
        // updateHitbox has overwritten the sprite's offset, and playing the animation again puts
        // its own offset back.
        if (char_->animation.curAnim) char_->playAnim(char_->animation.curAnim->name, true);
    } else if (sender == positionXStepper.get()) {
        setEntry(char_->positionArray, 0, positionXStepper->getValue());
        char_->x = char_->positionArray[0] + OFFSET_X + 100;
        updatePointerPos();
    } else if (sender == singDurationStepper.get()) {
        char_->singDuration = singDurationStepper->getValue();
    } else if (sender == positionYStepper.get()) {
        setEntry(char_->positionArray, 1, positionYStepper->getValue());
        char_->y = char_->positionArray[1];
        updatePointerPos();
    } else if (sender == positionCameraXStepper.get()) {
        setEntry(char_->cameraPosition, 0, positionCameraXStepper->getValue());
        updatePointerPos();
    } else if (sender == positionCameraYStepper.get()) {
        setEntry(char_->cameraPosition, 1, positionCameraYStepper->getValue());
        updatePointerPos();
    } else {
        // What is left is compared with the three colour steppers. A stepper that is none of them,
        // such as the framerate one, falls through without effect; its value is read when
        // "Add/Update" is pressed.
        const Ref<FlxUINumericStepper> colours[3] = {healthColorStepperR, healthColorStepperG,
                                                     healthColorStepperB};
        for (size_t i = 0; i < 3; ++i) {
            if (sender != colours[i].get()) continue;
            // Padding with zeros allows a colour list that is missing or short: setting green on
            // an empty list gives [0, green].
            if (char_->healthColorArray.size() <= i) char_->healthColorArray.resize(i + 1, 0);
            char_->healthColorArray[i] = Math::round(colours[i]->getValue());
            tintHealthBar();
        }
    }
}

// Brings the panels in line with char_ after a load or a template. It returns at once while the
// panels don't exist, which is the case for the loadChar call made from create.
void CharacterEditorState::reloadCharacterOptions() {
    if (!UI_characterbox) return;
    imageInputText->setText(char_->imageFile);
    healthIconInputText->setText(char_->healthIcon);
    singDurationStepper->setValue(char_->singDuration);
    scaleStepper->setValue(char_->jsonScale);
    flipXCheckBox->setChecked(char_->originalFlipX);
    noAntialiasingCheckBox->setChecked(char_->noAntialiasing);
    resetHealthBarColor();
    // The icon reads its name from the field, which was filled from char_ a few lines earlier.
    leHealthIcon->changeIcon(healthIconInputText->getText());
    positionXStepper->setValue(entry(char_->positionArray, 0));
    positionYStepper->setValue(entry(char_->positionArray, 1));
    positionCameraXStepper->setValue(entry(char_->cameraPosition, 0));
    positionCameraYStepper->setValue(entry(char_->cameraPosition, 1));
    reloadAnimationDropDown();
    updatePresence();
}

// Must run after records are added, removed or replaced, since the ids in both lists are positions
// in animationsArray. The ghost list starts with a blank entry, so its ids are one higher: the
// first animation is 0 in one list and 1 in the other.
void CharacterEditorState::reloadAnimationDropDown() {
    std::vector<std::string> anims;
    std::vector<std::string> ghostAnims{""};
    for (const CharacterAnimation& record : char_->animationsArray) {
        anims.push_back(record.anim);
        ghostAnims.push_back(record.anim);
    }
    if (anims.empty()) anims.push_back("NO ANIMATIONS");
    animationDropDown->setData(FlxUIDropDownMenuCustom::makeStrIdLabelArray(anims, true));
    ghostDropDown->setData(FlxUIDropDownMenuCustom::makeStrIdLabelArray(ghostAnims, true));
    reloadGhost();
}

// Lists the character files of the three folders by name, without repeats: a name found again in a
// later folder is skipped, and the earlier one sets its place. characterList and the menu are
// filled together because the menu's ids are indices into it.
void CharacterEditorState::reloadCharacterDropDown() {
    characterList.clear();
    std::set<std::string> seen;
    const std::string folders[3] = {Paths::mods("characters/"),
                                    Paths::mods(Paths::currentModDirectory + "/characters/"),
                                    Paths::getPreloadPath("characters/")};
    for (const std::string& folder : folders) {
        if (!Paths::isDirectoryOnDisk(folder)) continue;
        for (const std::string& file : Paths::listDirectory(folder)) {
            if (Paths::isDirectoryOnDisk(folder + file) || !StringTools::endsWith(file, ".json")) continue;
            // Takes off the five characters of ".json", so "bf.json" becomes "bf".
            std::string name = file.substr(0, file.size() - 5);
            if (seen.insert(name).second) characterList.push_back(name);
        }
    }
    charDropDown->setData(FlxUIDropDownMenuCustom::makeStrIdLabelArray(characterList, true));
    charDropDown->setSelectedLabel(daAnim);
}

int CharacterEditorState::healthColour(size_t i) const {
    return i < char_->healthColorArray.size() ? char_->healthColorArray[i] : 0;
}

// Clamps for drawing alone: a stored 300 tints as 255, but healthColorArray keeps its 300.
void CharacterEditorState::tintHealthBar() {
    healthBarBG->color =
        FlxColor::fromRGB(std::clamp(healthColour(0), 0, 255), std::clamp(healthColour(1), 0, 255),
                          std::clamp(healthColour(2), 0, 255));
}

void CharacterEditorState::resetHealthBarColor() {
    healthColorStepperR->setValue(healthColour(0));
    healthColorStepperG->setValue(healthColour(1));
    healthColorStepperB->setValue(healthColour(2));
    tintHealthBar();
}

// ---------------------------------------------------------------------------------------------
// File

void CharacterEditorState::applyTemplateTo(Character& target, const CharacterFile& record) {
    // Cleared first, or animations that the record lacks would keep their rows in the offset list.
    target.animOffsets.clear();
    target.animationsArray = record.animations;
    for (const CharacterAnimation& a : record.animations)
        target.addOffset(a.anim, entry(a.offsets, 0), entry(a.offsets, 1));
    if (!record.animations.empty()) target.playAnim(record.animations[0].anim, true);
    target.singDuration = record.singDuration;
    target.positionArray = record.position.value_or(std::vector<double>{});
    target.cameraPosition = record.cameraPosition.value_or(std::vector<double>{});
    target.imageFile = record.image;
    target.jsonScale = record.scale.value_or(1);
    target.noAntialiasing = record.noAntialiasing;
    target.originalFlipX = record.flipX;
    target.healthIcon = record.healthIcon.value_or("face");
    target.healthColorArray = record.healthbarColors.value_or(std::vector<int>{});
    target.setPosition(entry(target.positionArray, 0) + OFFSET_X + 100, entry(target.positionArray, 1));
}

// The record goes to both characters before reloadCharacterImage, because that loads the image it
// names, registers its animations and passes the frames on to the ghost. The widgets, the cross
// and the offset list are refreshed afterwards from the new values. daAnim stays as it is, so a
// save still offers the current character's file name.
void CharacterEditorState::loadTemplate() {
    auto parsed = Json::parse(TemplateCharacter);
    CharacterFile record = CharacterFile::parse(parsed.value);
    applyTemplateTo(*char_, record);
    applyTemplateTo(*ghostChar, record);
    reloadCharacterImage();
    reloadCharacterDropDown();
    reloadCharacterOptions();
    resetHealthBarColor();
    updatePointerPos();
    genBoyOffsets();
}

// Reads char_ alone, never the widgets, so a field's text counts once it has been stored there.
// originalFlipX and noAntialiasing are written rather than flipX and antialiasing, which also
// depend on the side shown and on the player's preference.
std::string CharacterEditorState::characterText() const {
    CharacterFile record;
    record.animations = char_->animationsArray;
    record.noAntialiasing = char_->noAntialiasing;
    record.image = char_->imageFile;
    record.position = char_->positionArray;
    record.healthIcon = char_->healthIcon;
    record.flipX = char_->originalFlipX;
    record.healthbarColors = char_->healthColorArray;
    record.cameraPosition = char_->cameraPosition;
    record.singDuration = char_->singDuration;
    record.scale = char_->jsonScale;
    return record.stringify();
}

void CharacterEditorState::saveCharacter() {
    std::string text = characterText();
    // A non-null _file means a save is still pending, and a second request is ignored until it
    // ends. All three outcomes must therefore reach endSave, or saving would stay blocked.
    if (text.empty() || _file) return;
    _file = std::make_unique<FileReference>();
    _file->addEventListener(FileReference::COMPLETE, [this](FileReference&) { onSaveComplete(); });
    _file->addEventListener(FileReference::CANCEL, [this](FileReference&) { onSaveCancel(); });
    _file->addEventListener(FileReference::IO_ERROR, [this](FileReference&) { onSaveError(); });
    _file->save(text, daAnim + ".json");
}

// Common end of a save, whatever its outcome. With no save pending it does nothing.
void CharacterEditorState::endSave() {
    if (!_file) return;
    _file->removeEventListener(FileReference::COMPLETE);
    _file->removeEventListener(FileReference::CANCEL);
    _file->removeEventListener(FileReference::IO_ERROR);
    // Safe while it is dispatching: a reference stops at once when a listener destroys it.
    _file.reset();
}

void CharacterEditorState::onSaveComplete() {
    endSave();
}

// Cancelling is the user's own choice, so no notice is shown.
void CharacterEditorState::onSaveCancel() {
    endSave();
}

void CharacterEditorState::onSaveError() {
    // Copied before endSave, which destroys the reference that holds the text.
    std::string reason = _file ? _file->errorText : std::string();
    endSave();
    // The edits stay in memory, so the player can try again elsewhere.
    FileNotice::show("Problem saving file: " + reason);
}

} // namespace editors

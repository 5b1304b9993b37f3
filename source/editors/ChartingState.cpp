/*
 * Holds the chart editor's starting data and builds its screen. create takes the chart from
 * PlayState::SONG, or makes a default one and stores it there, then fills in missing lists and
 * brings the remembered section into range. Audio and tempo are loaded next, followed by the scene
 * and the side panel, whose pages rely on objects made earlier in create. Sprites are added from
 * back to front, so moving an add call changes what covers what. The static fields outlive the
 * state and link one visit to the next.
 */
#include "editors/ChartingState.h"

#include "content/Paths.h"
#include "online/DiscordClient.h"
#include "play/Conductor.h"
#include "play/Note.h"
#include "play/PlayState.h"
#include "play/StrumNote.h"
#include "sprites/HealthIcon.h"
#include "widgets/AttachedSprite.h"

#include "core/FlxG.h"
#include "core/FlxObject.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "input/FlxMouse.h"
#include "platform/FileReference.h"
#include "save/FlxSave.h"
#include "sound/AudioBuffer.h"
#include "sound/FlxSound.h"
#include "ui/FlxUITabMenu.h"
#include "util/Std.h"

// The order is part of the chart format: a stored 3 means "Hurt Note". Inserting or moving an
// entry would change what old charts say, so new types belong at the end.
std::vector<std::string> ChartingState::noteTypeList = {"",        "Alt Animation", "Hey!",     "Hurt Note",
                                                        "GF Sing", "No Animation",  "Tape Note"};
int ChartingState::curSection = 0;
std::string ChartingState::lastSong;
int ChartingState::curQuant = 0;
// create overwrites this with the "chart_vortex" save flag on every visit.
bool ChartingState::vortex = false;

namespace {

// Pairs of event name and description. The constructor copies them into eventStuff, so changes to
// an editor's own list do not reach this one.
const std::vector<std::pair<std::string, std::string>> BUILT_IN_EVENTS = {
    {"", "Nothing. Yep, that's right."},
    {"Hey!", "Plays the \"Hey!\" animation.\nValue 1: BF = Only Boyfriend, GF = Only Girlfriend,\nSomething "
             "else = Both.\nValue 2: Custom animation duration,\nleave it blank for 0.6s"},
    {"Set GF Speed", "Sets GF head bopping speed,\nValue 1: 1 = Normal speed,\n2 = 1/2 speed, 4 = 1/4 speed "
                     "etc.\nMade for a song where GF bops at half speed.\n\nWarning: Value must be integer!"},
    {"Clonkett Lights",
     "Value 1: 0 = Turn off, 1 = Blue, 2 = Green,\n3 = Pink, 4 = Red, 5 = Orange, Anything "
     "else = Random.\n\nNote to modders: This effect is starting to get \nREEEEALLY "
     "overused, this isn't very creative bro smh."},
    {"Kill Henchmen", "Only for one opponent's songs,\ndon't use this please, i love them :("},
    {"Add Camera Zoom",
     "Made for one song's beat drops.\nValue 1: Camera zoom add (Default: 0.015)\nValue 2: UI "
     "zoom add (Default: 0.03)\nLeave the values blank if you want to use Default."},
    {"BG Freaks Expression", "Should be used only in \"school\" Stage!"},
    {"Trigger BG Ghouls", "Should be used only in \"schoolEvil\" Stage!"},
    {"Play Animation", "Plays an animation on a Character,\nonce the animation is completed,\nthe animation "
                       "changes to Idle\n\nValue 1: Animation to play.\nValue 2: Character (Dad, BF, GF)"},
    {"Camera Follow Pos", "Value 1: X\nValue 2: Y\n\nThe camera won't change the follow point\nafter using "
                          "this, for getting it back\nto normal, leave both values blank."},
    {"Alt Idle Animation",
     "Sets a specified suffix after the idle animation name.\nYou can use this to "
     "trigger 'idle-alt' if you set\nValue 2 to -alt\n\nValue 1: Character to set (Dad, "
     "BF or GF)\nValue 2: New suffix (Leave it blank to disable)"},
    {"Screen Shake",
     "Value 1: Camera shake\nValue 2: HUD shake\n\nEvery value works as the following example: "
     "\"1, 0.05\".\nThe first number (1) is the duration.\nThe second number (0.05) is the "
     "intensity."},
    {"Change Character", "Value 1: Character to change (Dad, BF, GF)\nValue 2: New character's name"},
    {"Change Scroll Speed",
     "Value 1: Scroll Speed Multiplier (1 is default)\nValue 2: Time it takes to change "
     "fully in seconds."},
};

// create splits this at each newline and gives every piece its own text line. The pieces that hold
// just a tab, or nothing, serve as the gaps between tips.
const char* const HELP_TEXT = "W/S or Mouse Wheel - Change Conductor's strum time\n\t\n"
                              "A or Left/D or Right - Go to the previous/next section\n\t\n"
                              "Hold Shift to move 4x faster\n\t\n"
                              "Hold Control and click on an arrow to select it\n\t\n"
                              "Z/X - Zoom in/out\n\t\n"
                              "\n\t\n"
                              "Esc - Test your chart inside Chart Editor\n\t\n"
                              "Enter - Play your chart\n\t\n"
                              "Q/E - Decrease/Increase Note Sustain Length\n\t\n"
                              "Space - Stop/Resume song";

// When the image is missing the caller still gets a sprite, just without that graphic loaded, so
// the result needs no null check.
Ref<FlxSprite> imageSprite(double x, double y, const std::string& key) {
    auto sprite = make<FlxSprite>(x, y);
    if (auto graphic = Paths::image(key)) sprite->loadGraphic(graphic);
    return sprite;
}

// Reads as false when the save data is not an object, as with a save that has nothing in it yet.
bool saveFlag(const char* key) {
    return FlxG::save.data.isObject() && FlxG::save.data.get(key).toBool();
}

} // namespace

ChartingState::ChartingState() : eventStuff(BUILT_IN_EVENTS), audioBuffers{nullptr, nullptr} {
    // The built-in types are known before the first drawing: the grid is drawn before the Note page
    // is built, and an old chart's numeric type met with empty maps would be dropped from the chart.
    for (size_t key = 0; key < noteTypeList.size(); key++) {
        // The two maps are inverses: "Hurt Note" gives 3 in the first and 3 gives "Hurt Note" in
        // the second. Keep them in step when adding a type.
        noteTypeMap[noteTypeList[key]] = int(key);
        noteTypeIntMap[int(key)] = noteTypeList[key];
    }
}

// Defined here because the header merely forward-declares FileReference, and destroying the
// unique_ptr to it needs the full type.
ChartingState::~ChartingState() = default;

// Clearing lastSong also makes the next create differ from any named song, so that visit opens at
// section 0.
void ChartingState::resetStatics() {
    curSection = 0;
    lastSong.clear();
    curQuant = 0;
    vortex = false;
}

// The notes list starts empty; create adds the section after storing this record in _song.
Dynamic ChartingState::defaultChart() {
    return Dynamic::object({{"song", "Test"},
                            {"notes", Dynamic::array()},
                            {"events", Dynamic::array()},
                            {"bpm", 150.0},
                            {"needsVoices", true},
                            {"arrowSkin", ""},
                            {"splashSkin", "noteSplashes"},
                            {"player1", "bf"},
                            {"player2", "dad"},
                            {"player3", nullptr},
                            {"gfVersion", "gf"},
                            {"speed", 1.0},
                            {"stage", "stage"},
                            {"validScore", false}});
}

// Any index outside the list gives null: with four sections, -1 and 4 both do. Callers stepping to
// a neighbouring section can therefore test the result instead of the bounds.
Dynamic ChartingState::section(int index) const {
    const Dynamic& notes = _song["notes"];
    if (!notes.isArray() || index < 0 || index >= int(notes.size())) return Dynamic();
    return notes[index];
}

void ChartingState::create() {
    if (PlayState::SONG.isObject()) {
        _song = PlayState::SONG;
    } else {
        _song = defaultChart();
        // addSection works on _song, so the default chart has to be in place first.
        addSection();
        PlayState::SONG = _song;
    }
    // Later steps take the size of these lists and index them, so a chart lacking either gets an
    // empty one. The repair lands in the shared record and so in PlayState::SONG too.
    if (!_song["notes"].isArray()) _song["notes"] = Dynamic::array();
    if (!_song["events"].isArray()) _song["events"] = Dynamic::array();

    DiscordClient::changePresence("Chart Editor", StringTools::replace(_song["song"].toString(), "-", " "));

    vortex = saveFlag("chart_vortex");
    ignoreWarnings = saveFlag("ignoreWarnings");

    auto bg = imageSprite(0, 0, "menuDesat");
    bg->scrollFactor.set(0, 0);
    // The tint multiplies the image, and 0x22 of 0xFF leaves about 13 percent of its brightness.
    bg->color = 0x222222;
    add(bg);

    // Added while still empty to fix its depth behind the waveform and the notes; reloadGridLayer
    // runs further down.
    gridLayer = make<FlxTypedGroup<FlxSprite>>();
    add(gridLayer);

    waveformSprite = make<FlxSprite>(GRID_SIZE, 0);
    // Starts fully transparent. The last argument asks for a bitmap of its own, so drawing on it
    // cannot show up in another sprite using the same cached graphic.
    waveformSprite->makeGraphic(FlxG::width, FlxG::height, 0x00FFFFFF, true);
    dropWhenUnused(*waveformSprite);
    add(waveformSprite);

    eventIcon = imageSprite(-GRID_SIZE - 5, -90, "eventArrow");
    leftIcon = make<HealthIcon>("bf");
    rightIcon = make<HealthIcon>("dad");
    eventIcon->scrollFactor.set(1, 1);
    leftIcon->scrollFactor.set(1, 1);
    rightIcon->scrollFactor.set(1, 1);
    eventIcon->setGraphicSize(30, 30);
    leftIcon->setGraphicSize(0, 45);
    rightIcon->setGraphicSize(0, 45);
    add(eventIcon);
    add(leftIcon);
    add(rightIcon);
    leftIcon->setPosition(GRID_SIZE + 10, -100);
    // 40 * 5.2 gives x = 208, just inside the second group of four columns, which starts at 200.
    // The left icon sits at 50, inside the first group, which starts at 40.
    rightIcon->setPosition(GRID_SIZE * 5.2, -100);

    // These five groups are created before the first grid work but added to the scene near the end
    // of create, so that they draw over everything made in between.
    curRenderedSustains = make<FlxTypedGroup<FlxSprite>>();
    curRenderedNotes = make<FlxTypedGroup<Note>>();
    curRenderedNoteType = make<FlxTypedGroup<FlxSprite>>();
    nextRenderedSustains = make<FlxTypedGroup<FlxSprite>>();
    nextRenderedNotes = make<FlxTypedGroup<Note>>();

    // The index may come from a longer chart: 12 with ten sections becomes 9, and an empty list
    // gives 0.
    if (curSection >= int(_song["notes"].size())) curSection = std::max(0, int(_song["notes"].size()) - 1);

    FlxG::mouse.visible = true;
    tempBpm = _song["bpm"].toFloat();

    addSection();

    // Set before the audio is loaded, as reloadAudio does, and compared with lastSong near the
    // end.
    currentSongName = Paths::formatToSongPath(_song["song"].toString());
    loadAudioBuffer();
    reloadGridLayer();
    loadSong();
    Conductor::changeBPM(_song["bpm"].toFloat());
    Conductor::mapBPMChanges(_song);

    bpmTxt = make<FlxText>(1000, 50, 0, "", 16);
    bpmTxt->scrollFactor.set(0, 0);
    add(bpmTxt);

    strumLine = make<FlxSprite>(0, 50);
    // Nine cells wide, 360 pixels: the event column and eight note columns.
    strumLine->makeGraphic(GRID_SIZE * 9, 4);
    add(strumLine);

    quant = make<AttachedSprite>("chart_quant", "chart_quant");
    quant->animation.addByPrefix("q", "chart_quant", 0, false);
    quant->animation.play("q", true, false, 0);
    // A bare pointer: the strum line must outlive this sprite's tracking, which the strumLine
    // member sees to.
    quant->sprTracker = strumLine.get();
    quant->xAdd = -32;
    quant->yAdd = 8;
    add(quant);

    strumLineNotes = make<FlxTypedGroup<StrumNote>>();
    for (int i = 0; i < 8; i++) {
        // Column 0 belongs to events, so receptors start one cell in. For i = 5 that gives x = 240
        // and direction 1, the second arrow of the second side.
        auto note = make<StrumNote>(GRID_SIZE * (i + 1), strumLine->y, i % 4, 0);
        note->setGraphicSize(GRID_SIZE, GRID_SIZE);
        // Scaling alone leaves the hitbox at the old size, so it is recomputed to match the cell.
        note->updateHitbox();
        note->playAnim("static", true);
        strumLineNotes->add(note);
        note->scrollFactor.set(1, 1);
    }
    add(strumLineNotes);

    camPos = make<FlxObject>(0, 0, 1, 1);
    // Places the point at x = 360. addSongUI later makes the camera follow it, so it must exist by
    // then.
    camPos->setPosition(strumLine->x + CAM_OFFSET, strumLine->y);

    dummyArrow = make<FlxSprite>();
    dummyArrow->makeGraphic(GRID_SIZE, GRID_SIZE);
    add(dummyArrow);

    UI_box = make<FlxUITabMenu>(nullptr,
                                std::vector<FlxUITabMenu::Tab>{{"Song", "Song"},
                                                               {"Section", "Section"},
                                                               {"Note", "Note"},
                                                               {"Events", "Events"},
                                                               {"Charting", "Charting"}},
                                true);
    UI_box->resize(300, 400);
    UI_box->x = 640 + GRID_SIZE / 2.0;
    UI_box->y = 25;
    UI_box->scrollFactor.set(0, 0);

    text = HELP_TEXT;
    const std::vector<std::string> tipTextArray = StringTools::split(text, "\n");
    for (size_t i = 0; i < tipTextArray.size(); i++) {
        auto tipText = make<FlxText>(UI_box->x, UI_box->y + UI_box->height + 8, 0, tipTextArray[i], 16);
        // Lines are 14 pixels apart: the third one, i = 2, sits 28 below the first.
        tipText->y += double(i) * 14;
        tipText->setFormat(Paths::font("vcr.ttf"), 16, 0xFFFFFFFF, FlxTextAlign::LEFT);
        tipText->scrollFactor.set(0, 0);
        add(tipText);
    }
    add(UI_box);

    // The pages come before the updates below because the grid and editing code read their
    // widgets.
    addSongUI();
    addSectionUI();
    addNoteUI();
    addEventsUI();
    addChartingUI();
    updateHeads();
    updateWaveform();

    add(curRenderedSustains);
    add(curRenderedNotes);
    add(curRenderedNoteType);
    add(nextRenderedSustains);
    add(nextRenderedNotes);

    // A different song opens at section 0, the default argument. Returning to the same song keeps
    // the section it was left at.
    if (lastSong != currentSongName) changeSection();
    lastSong = currentSongName;

    // The text matches the starting zoom: curZoom is 1, and zoomList[1] is 1.
    zoomTxt = make<FlxText>(10, 10, 0, "Zoom: 1x", 16);
    zoomTxt->scrollFactor.set(0, 0);
    add(zoomTxt);

    // Draws the grid once more now that the panel and all the note groups are in place.
    updateGrid();
    MusicBeatState::create();
}

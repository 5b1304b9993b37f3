/*
 * Draws the story menu and keeps it in step with two indices, curWeek into loadedWeeks and
 * curDifficulty into CoolUtil::difficulties. create() builds the sprites, adds them in drawing
 * order, then calls changeWeek and changeDifficulty to fill them in. update() turns key presses
 * into the same calls, so a plain redraw and a move share one path. selectWeek copies the playlist
 * and difficulty into PlayState's static fields and starts the timer that switches state. curWeek
 * and lastDifficultyName are static and outlive the screen, while the chosen outfit is kept in
 * FreeplayState.
 */
#include "menus/StoryMenuState.h"

#include "content/ClientPrefs.h"
#include "content/CoolUtil.h"
#include "content/Highscore.h"
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "content/WeekData.h"
#include "controls/Controls.h"
#include "menus/FreeplayState.h"
#include "menus/GameplayChangersSubstate.h"
#include "menus/LoadingState.h"
#include "menus/MainMenuState.h"
#include "menus/MenuCharacter.h"
#include "menus/MenuItem.h"
#include "online/DiscordClient.h"
#include "play/PlayState.h"
#include "play/ResetScoreSubState.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "graphics/FlxAtlasFrames.h"
#include "input/FlxKey.h"
#include "input/FlxKeyboard.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTimer.h"
#include "tween/FlxTween.h"
#include "util/Reflection.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <algorithm>
#include <cmath>

int StoryMenuState::curWeek = 0;
bool StoryMenuState::notransition = false;
std::map<std::string, bool> StoryMenuState::weekCompleted;
// Empty means that no difficulty has been picked yet; makeDifficultySelector then fills in the
// default name.
std::string StoryMenuState::lastDifficultyName = "";

namespace {

// The sprite is returned without being added, so the caller decides its layer by when it calls
// add().
Ref<FlxSprite> still(double x, double y, const std::string& key, bool smooth = true) {
    auto sprite = make<FlxSprite>(x, y);
    sprite->loadGraphic(Paths::image(key));
    sprite->antialiasing = smooth;
    return sprite;
}

// The same string serves as the animation's name and as the frame prefix looked up in the atlas,
// so it has to match the atlas.
Ref<FlxSprite> animated(double x, double y, const std::string& atlas, const std::string& anim,
                        double fps = 24) {
    auto sprite = make<FlxSprite>(x, y);
    sprite->setFrames(Paths::getSparrowAtlas(atlas));
    sprite->animation.addByPrefix(anim, anim, fps, true);
    sprite->animation.play(anim);
    sprite->antialiasing = true;
    return sprite;
}

// setGraphicSize changes the scale alone; updateHitbox then makes width and height follow it. Pass
// false for hitbox to keep width at the unscaled frame size, which matters where later sizes are
// worked out from it.
void sizeToWidth(FlxSprite& sprite, double width, bool hitbox = true) {
    sprite.setGraphicSize(int(width));
    if (hitbox) sprite.updateHitbox();
}

std::string briscoFont() {
    return Paths::diskPath(Paths::font("brisco.ttf"));
}

// Gives -1 for a name that is not in the list, so a caller that uses the result as an index has to
// handle that first.
int positionIn(const std::vector<std::string>& list, const std::string& name) {
    auto found = std::find(list.begin(), list.end(), name);
    return found == list.end() ? -1 : int(found - list.begin());
}

void playSound(const char* key) {
    FlxG::sound.play(Paths::sound(key));
}

// The chapter title animation and x shift of the first five chapters, by position in the list.
struct ChapterArt {
    const char* streamer;
    const char* anim;
    const char* prefix;
    double offsetX;
};
// Indexed by curWeek, which counts the listed weeks, so leaving out a hidden week moves the later
// ones to an earlier row.
const ChapterArt CHAPTER_ART[] = {{"red", "chapter1", "chapter0000", 0},
                                  {"blue", "chapter2", "chapter0001", 10},
                                  {"yellow", "chapter3", "chapter0002", 9},
                                  {"purple", "chapter4", "chapter0003", 13},
                                  {"green", "chapter5", "chapter0004", 0}};

} // namespace

StoryMenuState::StoryMenuState() : MusicBeatState() {}

bool StoryMenuState::weekIsLocked(const std::string& name) {
    return FreeplayState::weekIsLocked(name);
}

std::shared_ptr<WeekData> StoryMenuState::selectedWeekData() const {
    // The index is static while the list belongs to this screen, so the range is tested on each
    // call; an empty list gives null.
    if (curWeek < 0 || curWeek >= int(loadedWeeks.size())) return nullptr;
    return loadedWeeks[size_t(curWeek)];
}

// Looks the week up by file name because loadedWeeks can be shorter than weeksList. If the full
// list is a, b, c and b is hidden, c has position 1 in loadedWeeks but 2 here.
int StoryMenuState::selectedWeekIndex() const {
    auto week = selectedWeekData();
    return week ? positionIn(WeekData::weeksList, week->fileName) : -1;
}

void StoryMenuState::create() {
    Paths::clearStoredMemory();
    Paths::clearUnusedMemory();
    PlayState::isStoryMode = true;
    WeekData::reloadWeekFiles(true);
    // A first limit against the full week list; listWeeks repeats it against the list that is
    // really shown, which may be shorter.
    if (curWeek >= int(WeekData::weeksList.size())) curWeek = 0;
    persistentUpdate = persistentDraw = true;

    makeTitles();
    const auto uiAssets = Paths::getSparrowAtlas("UI_assets");
    addBackdrop();
    addOutfitSelector();
    DiscordClient::changePresence("In the Menus", std::nullopt);
    listWeeks();
    makeWeekCharacters();
    makeDifficultySelector(uiAssets);
    addFrontLayers();
    addTrackList();

    // These two run after every widget exists, because they use the arrows, streamers, box and
    // outfit text unchecked. changeWeek goes first: it loads the week's difficulty list and picks
    // the index that changeDifficulty then draws.
    changeWeek();
    changeDifficulty();
    // Follows changeWeek, since that call creates the chapter title which is about to slide in.
    startIntro();

    MusicBeatState::create();
}

void StoryMenuState::makeTitles() {
    // The digits are a placeholder that the first update replaces with lerpScore. The text is
    // added at the end of addTrackList, so it lies over the stage.
    scoreText = make<FlxText>(0, 195, 0, "SCORE: 49324858", 30);
    scoreText->setFormat(briscoFont(), 30, 0xFFFFFFFF, FlxTextAlign::CENTER);
    scoreText->screenCenter(FlxAxes::X);
    txtWeekTitle = make<FlxText>(FlxG::width * 0.7, 10, 0, "", 32);
    txtWeekTitle->setFormat(Paths::diskPath(Paths::font("vcr.ttf")), 32, 0xFFFFFFFF, FlxTextAlign::RIGHT);
    txtWeekTitle->alpha = 0.7;
}

void StoryMenuState::addBackdrop() {
    auto backdrop = still(0, 0, "stagebackground");
    backdrop->updateHitbox();
    // A still picture needs no update calls, so it is taken out of the update pass while it goes
    // on being drawn.
    backdrop->active = false;
    add(backdrop);
    props = animated(-60, -20, "stageprops", "propboplol");
    add(props);
    add(still(0, 0, "stagefloor"));
    streamers = make<FlxSprite>();
    streamers->setFrames(Paths::getSparrowAtlas("streamer"));
    // The colours have to match the streamer names in CHAPTER_ART; "locked" is the extra one that
    // changeWeek plays for a locked week.
    for (const char* colour : {"red", "blue", "yellow", "purple", "green", "locked"})
        streamers->animation.addByPrefix(colour, std::string(colour) + "streamer", 24, true);
    streamers->antialiasing = true;
    // Sized from props, which therefore must have its frames by now.
    sizeToWidth(*streamers, props->width * 0.9);
    streamers->animation.play("red");
    add(streamers);
    add(still(540, 190, "score"));
}

void StoryMenuState::addOutfitSelector() {
    characterbox = still(615, 345, "score");
    sizeToWidth(*characterbox, characterbox->width * 0.9);
    characterbox->active = false;
    characterarrows = still(588, 348, "characterselectarrows");
    characterarrows->active = false;
    charactertext = make<FlxText>(645, 350, 0, "Standard", 25);
    charactertext->setFormat(briscoFont(), 25, 0xFFFFFFFF, FlxTextAlign::CENTER);
    // Stays hidden until the first accept. showSelector uses all three sprites unchecked, so it
    // can be called only once they exist.
    showSelector(false);
    add(characterbox);
    add(characterarrows);
    add(charactertext);
}

void StoryMenuState::listWeeks() {
    grpWeekText = make<FlxTypedGroup<MenuItem>>();
    for (const std::string& name : WeekData::weeksList) {
        auto found = WeekData::weeksLoaded.find(name);
        if (found == WeekData::weeksLoaded.end() || !found->second) continue;
        // A locked week marked hidden until unlocked is not listed at all.
        if (weekIsLocked(name) && found->second->hiddenUntilUnlocked) continue;
        // Taken before the push, so it equals the record's index in loadedWeeks. Items and records
        // are added in step, which changeWeek relies on when it counts through the items. The
        // first item sits at y 452; if it is 100 high, the next one sits at 572.
        const int n = int(loadedWeeks.size());
        loadedWeeks.push_back(found->second);
        WeekData::setDirectoryFromWeek(found->second.get());
        auto item = make<MenuItem>(0, 56 + 396, name);
        item->y += (item->height + 20) * n;
        item->targetY = n;
        item->screenCenter(FlxAxes::X);
        grpWeekText->add(item);
    }
    // Skipped weeks can leave a remembered index past the end: with six weeks of which two are
    // hidden, index 5 falls back to 0.
    if (curWeek >= int(loadedWeeks.size())) curWeek = 0;
}

// Makes the three slots with the first listed week's names, or with empty names when no week is
// listed. updateText later swaps in the selected week's characters, so the slots are made once and
// reused.
void StoryMenuState::makeWeekCharacters() {
    grpWeekCharacters = make<FlxTypedGroup<MenuCharacter>>();
    const auto first = loadedWeeks.empty() ? nullptr : loadedWeeks.front();
    WeekData::setDirectoryFromWeek(first.get());
    for (int i = 0; i < 3; ++i) {
        const Dynamic name =
            first && first->weekCharacters.isArray() ? first->weekCharacters[i] : Dynamic("");
        // The slots stand a quarter of the screen apart: at a width of 1280 their x values are
        // 170, 490 and 810.
        auto character = make<MenuCharacter>(FlxG::width * 0.25 * (1 + i) - 150, name.asString());
        character->y += 70;
        grpWeekCharacters->add(character);
    }
}

void StoryMenuState::makeDifficultySelector(const Ref<FlxAtlasFrames>& uiAssets) {
    difficultySelectors = make<FlxTypedGroup<FlxSprite>>();
    leftArrow = make<FlxSprite>(425 - 105, 18);
    leftArrow->setFrames(uiAssets);
    leftArrow->animation.addByPrefix("idle", "leftarrowidle", 30, true);
    leftArrow->animation.addByPrefix("press", "leftarrowpress", 30, true);
    // The hitbox is left alone, so leftArrow->width remains the full frame width. The up and down
    // arrows below take 0.65 of that width, and updating the hitbox here would shrink them a
    // second time.
    sizeToWidth(*leftArrow, leftArrow->width * 0.65, false);
    leftArrow->animation.play("idle");
    leftArrow->antialiasing = ClientPrefs::globalAntialiasing;

    // A provisional list, so that an index can be worked out now; changeWeek replaces it with the
    // week's own.
    CoolUtil::difficulties = CoolUtil::defaultDifficulties;
    if (lastDifficultyName.empty()) lastDifficultyName = CoolUtil::defaultDifficulty;
    // An unknown name gives -1, which is raised to 0, the first difficulty.
    curDifficulty = std::max(0, positionIn(CoolUtil::defaultDifficulties, lastDifficultyName));

    // Starts above the screen and is brought down to y 0 by startIntro. It is built before the
    // label and the right arrow because both are measured from it.
    layeringbox = still(425, -300, "chapterselect");
    // Starts low at y 1025; changeDifficulty moves it to its resting place at 475.
    sprDifficulty = make<FlxSprite>(1050, 1025);
    sprDifficulty->setFrames(uiAssets);
    sizeToWidth(*sprDifficulty, layeringbox->width * 0.35);
    sprDifficulty->animation.addByPrefix("easy", "Easy");
    sprDifficulty->animation.addByPrefix("normal", "Normal");
    sprDifficulty->animation.addByPrefix("hard", "Hard");
    sprDifficulty->animation.play("easy");
    rightArrow = make<FlxSprite>(layeringbox->x + 485, leftArrow->y + 42);
    rightArrow->setFrames(uiAssets);
    sizeToWidth(*rightArrow, rightArrow->width * 0.65);
    // The right arrow reuses the left arrow's frames and is mirrored by flipX below.
    rightArrow->animation.addByPrefix("idle", "leftarrowidle", 30, true);
    rightArrow->animation.addByPrefix("press", "leftarrowpress", 24, false);
    rightArrow->flipX = true;
    rightArrow->animation.play("idle");
    upArrow = make<FlxSprite>(1137, 420);
    downArrow = make<FlxSprite>(1137, 420 + 225);
    for (const auto& [arrow, name] : {std::pair{upArrow, "up"}, std::pair{downArrow, "down"}}) {
        arrow->setFrames(uiAssets);
        sizeToWidth(*arrow, leftArrow->width * 0.65);
        arrow->animation.addByPrefix("idle", std::string(name) + "arrowidle");
        arrow->animation.addByPrefix("press", std::string(name) + "arrowpress", 24, false);
        arrow->animation.play("idle");
    }
    // Built now but added only when a week starts, so the atlas is already loaded by then.
    chapterload = animated(0, 0, "chapterload", "loadin", 13);
    chapterload->updateHitbox();
}

// The order of the calls is the drawing order: characters first, then curtains and audience over
// them, then the chapter box, with the arrows and difficulty label on top.
void StoryMenuState::addFrontLayers() {
    add(grpWeekCharacters);
    curtains = make<FlxSprite>(0, -300);
    curtains->loadGraphic(Paths::image("stagecurtains", "preload"));
    curtains->antialiasing = true;
    curtains->active = false;
    add(curtains);
    auto upperCurtain = still(0, 0, "curtainabove");
    upperCurtain->active = false;
    add(upperCurtain);
    pibbles = animated(0, 15, "murbs", "murbbop");
    add(pibbles);
    add(layeringbox);
    add(leftArrow);
    add(rightArrow);
    add(difficultySelectors);
    // The label and its two arrows share one group, so changeWeek can hide them together for a
    // locked week.
    difficultySelectors->add(sprDifficulty);
    difficultySelectors->add(upArrow);
    difficultySelectors->add(downArrow);
}

void StoryMenuState::addTrackList() {
    auto track = still(43, 535, "track");
    track->updateHitbox();
    add(track);
    auto trackLabel = still(5, 535, "tracktext", false);
    sizeToWidth(*trackLabel, track->width * 0.25, false);
    add(trackLabel);
    txtTracklist = make<FlxText>(50, 576, 0, "", 32);
    txtTracklist->setFormat(briscoFont(), 32, 0xFFFFFFFF);
    txtTracklist->antialiasing = false;
    add(txtTracklist);
    add(scoreText);
    trace(std::to_string(txtTracklist->x));
}

void StoryMenuState::startIntro() {
    // Lifts the title from its resting y of 43 to -207, from where the tween below brings it back.
    // It is null when no week is listed.
    if (chaptertext) chaptertext->setPosition(leftArrow->x + 125, leftArrow->y - 225);
    FlxTween::tween(layeringbox, {{"y", 0}}, 0.7);
    const double chapterY = leftArrow->y + 25;
    // update ignores everything but BACK while intro is set. That also keeps changeWeek from
    // replacing the title sprite while this tween moves it.
    FlxTween::tween(chaptertext, {{"y", chapterY}}, 0.7,
                    {.onComplete = [this](FlxTween&) { intro = false; }});
    // Without a title there is nothing to wait for, so the keys are released at once.
    if (!chaptertext) intro = false;
    FlxTween::tween(curtains, {{"y", -17}}, 1);
}

void StoryMenuState::showSelector(bool shown) {
    characterbox->visible = characterarrows->visible = charactertext->visible = shown;
}

// Moves the selection by change and redraws everything that depends on it. The default of 0 is a
// plain redraw, as create() and closeSubState() use it.
void StoryMenuState::changeWeek(int change) {
    // The title and lock are made anew for each selection, so the old ones go first, even when the
    // list is empty and the method returns early.
    if (chaptertext) remove(chaptertext);
    if (lock) remove(lock);
    lock = nullptr;
    if (loadedWeeks.empty()) return;
    curWeek += change;
    // The selection wraps around: with five weeks, 4 plus 1 gives 0 and 0 minus 1 gives 4. The
    // bounds test above keeps an empty list from producing -1 here.
    if (curWeek >= int(loadedWeeks.size())) curWeek = 0;
    if (curWeek < 0) curWeek = int(loadedWeeks.size()) - 1;
    const std::shared_ptr<WeekData> week = loadedWeeks[size_t(curWeek)];

    // The lock and the play screen's week go by the selected record, not by its position in the
    // full week list: with a hidden week before it the two would differ.
    const bool locked = weekIsLocked(week->fileName);
    const Ref<MenuCharacter> opponent =
        grpWeekCharacters->members.empty() ? nullptr : grpWeekCharacters->members[0];
    // Undoes the black tint that a locked week put on this shared slot.
    if (!locked && opponent) opponent->color = 0xFFFFFF;

    chaptertext = make<FlxSprite>(leftArrow->x + 125, leftArrow->y + 25);
    // There are two title atlases, "chapterstrue" for locked weeks and "chaptersfalse" for open
    // ones.
    chaptertext->setFrames(Paths::getSparrowAtlas(std::string("chapters") + (locked ? "true" : "false")));
    if (curWeek < int(std::size(CHAPTER_ART))) {
        const ChapterArt& art = CHAPTER_ART[curWeek];
        if (!locked || curWeek == 4) streamers->animation.play(art.streamer);
        chaptertext->animation.addByPrefix(art.anim, art.prefix);
        chaptertext->animation.play(art.anim);
        // A sprite's offset is subtracted from its position when drawn, so 10 moves the title ten
        // pixels to the left.
        if (art.offsetX != 0) chaptertext->offset.x = art.offsetX;
    } else if (curWeek == 5) {
        streamers->animation.play("locked");
    }
    chaptertext->antialiasing = false;
    add(chaptertext);

    if (locked) {
        // A black tint turns the character into a silhouette.
        if (opponent) opponent->color = 0x000000;
        streamers->animation.play("locked");
        lock = make<FlxSprite>(layeringbox->x - 10, layeringbox->y);
        lock->setFrames(Paths::getSparrowAtlas("UI_assets"));
        lock->animation.addByPrefix("lock", "lock");
        lock->animation.play("lock");
        lock->antialiasing = ClientPrefs::globalAntialiasing;
        add(lock);
    }

    WeekData::setDirectoryFromWeek(week.get());
    txtWeekTitle->setText(StringTools::toUpperCase(week->storyName.value_or("")));
    // Has to follow setText, because the width depends on the text. On a 1280 wide screen a title
    // 300 wide goes to x 970, which leaves a margin of 10.
    txtWeekTitle->x = FlxG::width - (txtWeekTitle->width + 10);

    int k = 0;
    for (const Ref<MenuItem>& item : *grpWeekText) {
        // Distance from the selection: with curWeek 2 the items get -2, -1, 0, 1 and so on, and
        // the one at 0 is selected.
        item->targetY = k++ - curWeek;
        item->alpha = item->targetY == 0 && !locked ? 1 : 0.6;
    }

    if (!bgSprite) bgSprite = make<FlxSprite>();
    bgSprite->visible = true;
    const std::string background = week->weekBackground.value_or("");
    // The name comes from week data and becomes part of an image path, so it is checked first. An
    // empty or refused name hides the background instead of loading one.
    if (background.empty() || !NameChecker::check(background, "week background"))
        bgSprite->visible = false;
    else
        bgSprite->loadGraphic(Paths::image("menubackgrounds/menu_" + background));

    PlayState::storyWeek = selectedWeekIndex();

    difficultySelectors->visible = !locked;
    // The new list has to be in place before the next line looks for the last used difficulty in
    // it, and updateText below needs the resulting index for the score.
    CoolUtil::difficulties = FreeplayState::weekDifficulties(week->difficulties);
    curDifficulty = CoolUtil::difficultyToOpen(lastDifficultyName);

    updateText();
    // A change of 0 keeps the outfit and refreshes its label and ownership flag.
    changeBF();
}

// Steps through the current difficulty list with wrap-around: of three entries, 2 plus 1 gives 0
// and 0 minus 1 gives 2. An empty list is left alone, as there would be nothing to index.
void StoryMenuState::changeDifficulty(int change) {
    if (CoolUtil::difficulties.empty()) return;
    curDifficulty += change;
    if (curDifficulty < 0) curDifficulty = int(CoolUtil::difficulties.size()) - 1;
    if (curDifficulty >= int(CoolUtil::difficulties.size())) curDifficulty = 0;
    const auto week = selectedWeekData();
    WeekData::setDirectoryFromWeek(week.get());
    const std::string name = CoolUtil::difficulties[size_t(curDifficulty)];
    const std::string image = Paths::formatToSongPath(name);
    if (NameChecker::check(image, "difficulty name")) Paths::image("menudifficulties/" + image);

    sprDifficulty->offset.x = 70;
    switch (curDifficulty) {
    case 1:
        sprDifficulty->animation.play("normal");
        sprDifficulty->offset.x = -17;
        break;
    case 2:
        sprDifficulty->animation.play("hard");
        sprDifficulty->offset.x = -20;
        break;
    default:
        // The label holds the three stock difficulties only.
        curDifficulty = 0;
        sprDifficulty->animation.play("easy");
        sprDifficulty->offset.x = -20;
        break;
    }
    // The label restarts transparent and 20 pixels too high, then drops and fades in, which shows
    // that the choice has changed.
    sprDifficulty->alpha = 0;
    sprDifficulty->y = 455;
    FlxTween::tween(sprDifficulty, {{"y", 475}, {"alpha", 1}}, 0.07);

    lastDifficultyName = name;
    intendedScore = week ? Highscore::getWeekScore(week->fileName, curDifficulty) : 0;
}

void StoryMenuState::changeBF(int change) {
    // Outfits run from 0 to 4 and wrap at both ends. The value belongs to FreeplayState, so a
    // change made here is seen there too.
    FreeplayState::bfType += change;
    if (FreeplayState::bfType > 4) FreeplayState::bfType = 0;
    if (FreeplayState::bfType < 0) FreeplayState::bfType = 4;
    FreeplayState::canskincontinue = FreeplayState::outfitOwned(FreeplayState::bfType);
    charactertext->setText(std::string(FreeplayState::canskincontinue
                                           ? FreeplayState::OUTFITS[size_t(FreeplayState::bfType)].label
                                           : "???"));
}

void StoryMenuState::updateText() {
    const auto week = selectedWeekData();
    if (!week) return;
    for (int i = 0; i < grpWeekCharacters->length(); ++i) {
        const Dynamic name = week->weekCharacters.isArray() ? week->weekCharacters[i] : Dynamic();
        // A missing name is passed as no value, which keeps it distinct from an empty string.
        grpWeekCharacters->members[size_t(i)]->changeCharacter(name.isNull() ? std::optional<std::string>()
                                                                             : name.asString());
    }
    std::string tracks;
    // The first element of each song entry is its name; the names are joined one per line.
    if (week->songs.isArray())
        for (int s = 0; s < int(week->songs.size()); ++s) tracks += week->songs[s][0].toString() + "\n";
    txtTracklist->setText(StringTools::toUpperCase(tracks));
    trace(std::to_string(txtTracklist->x));
    intendedScore = Highscore::getWeekScore(week->fileName, curDifficulty);
}

void StoryMenuState::update(double elapsed) {
    // Closes a share of the gap that grows with the frame time. At 60 frames a second the share is
    // one half, so from 0 towards 1000 it shows 500, 750, 875. The clamp keeps a slow frame from
    // overshooting.
    lerpScore = int(std::floor(lerpScore + (intendedScore - lerpScore) * std::clamp(elapsed * 30, 0.0, 1.0)));
    // Needed to finish the count: floor would hold a rising score one short, since 999.5 is cut
    // back to 999 on each frame.
    if (std::abs(intendedScore - lerpScore) < 10) lerpScore = intendedScore;
    scoreText->setText(std::to_string(lerpScore));
    scoreText->screenCenter(FlxAxes::X);

    Controls* input = controls();
    if (input && !movedBack && !selectedWeek && !intro) {
        if (input->UI_LEFT_P()) {
            // While the outfit selector is open, left and right change the outfit instead of the
            // week.
            if (bfselectmode)
                changeBF(-1);
            else {
                changeWeek(-1);
                leftArrow->animation.play("press");
            }
            playSound("scrollMenu");
        } else {
            leftArrow->animation.play("idle");
        }
        if (input->UI_RIGHT_P()) {
            if (bfselectmode)
                changeBF(1);
            else {
                changeWeek(1);
                rightArrow->animation.play("press");
            }
            playSound("scrollMenu");
        } else {
            rightArrow->animation.play("idle");
        }
        // The up and down arrows follow the held key, whereas the side arrows react only to the
        // frame of the press.
        upArrow->animation.play(input->UI_UP() ? "press" : "idle");
        downArrow->animation.play(input->UI_DOWN() ? "press" : "idle");
        if (input->UI_UP_P())
            changeDifficulty(1);
        else if (input->UI_DOWN_P())
            changeDifficulty(-1);

        if (FlxG::keys.justPressed(FlxKey::CONTROL)) {
            // Stops this menu from updating beneath the overlay; closeSubState turns updating on
            // again.
            persistentUpdate = false;
            openSubState(make<GameplayChangersSubstate>());
        } else if (input->RESET()) {
            persistentUpdate = false;
            openSubState(make<ResetScoreSubState>("", curDifficulty, "", selectedWeekIndex()));
        } else if (input->ACCEPT()) {
            selectWeek();
        }
    }

    // The intro flag is not tested here, so the menu can be left while the box is still sliding
    // in. With the outfit selector open, BACK closes that first.
    if (input && input->BACK() && !movedBack && !selectedWeek) {
        if (bfselectmode) {
            playSound("cancelMenu");
            bfselectmode = false;
            showSelector(false);
        } else {
            bfselectmode = false;
            playSound("cancelMenu");
            movedBack = true;
            MusicBeatState::switchState(make<MainMenuState>());
        }
    }

    MusicBeatState::update(elapsed);
}

void StoryMenuState::selectWeek() {
    const auto week = selectedWeekData();
    if (!week || weekIsLocked(week->fileName)) {
        playSound("cancelMenu");
        return;
    }
    // The first accept stops here after showing the outfits; a later one carries on below.
    if (!bfselectmode) {
        bfselectmode = true;
        showSelector(true);
        return;
    }
    if (!FreeplayState::canskincontinue) return;

    std::vector<std::string> playlist;
    if (week->songs.isArray())
        for (int s = 0; s < int(week->songs.size()); ++s) playlist.push_back(week->songs[s][0].toString());
    // The first chart goes through the one song request; a week that cannot start starts nothing.
    const std::string problem = playlist.empty() ? "the week lists no song"
                                                 : FreeplayState::requestSong(playlist.front(), curDifficulty,
                                                                              CoolUtil::difficulties);
    // An empty string means the request succeeded. Otherwise the reason is traced and the selector
    // stays open, so another outfit, difficulty or week can be tried.
    if (!problem.empty()) {
        trace("Cannot start the week " + week->fileName + ": " + problem);
        playSound("cancelMenu");
        return;
    }

    bfselectmode = false;
    if (!stopspamming) {
        playSound("confirmMenu");
        const Ref<MenuCharacter> player =
            grpWeekCharacters->length() > 1 ? grpWeekCharacters->members[1] : nullptr;
        if (player && player->character && !player->character->empty() && player->hasConfirmAnimation)
            player->animation.play("confirm");
        stopspamming = true;
    }

    // The play screen's static fields are filled in before the timer below creates PlayState.
    PlayState::storyPlaylist = playlist;
    PlayState::isStoryMode = true;
    // From here update ignores both navigation and BACK, so the pending switch cannot be started
    // twice or cancelled.
    selectedWeek = true;
    PlayState::storyDifficulty = curDifficulty;
    PlayState::campaignScore = 0;
    PlayState::campaignMisses = 0;
    notransition = true;

    // Added last, so it covers the whole menu.
    add(chapterload);
    chapterload->animation.play("loadin");
    // The callback holds its own reference to the sprite and does not use this screen.
    const Ref<FlxSprite> loading = chapterload;
    make<FlxTimer>()->start(0.95, [loading](FlxTimer&) {
        // At 13 frames a second, 0.95 seconds covers about twelve frames; the picture is then held
        // while the play screen loads.
        loading->animation.pause();
        LoadingState::loadAndSwitchState(make<PlayState>(), true);
        FreeplayState::destroyFreeplayVocals();
    });
    bfselectmode = true;
}

void StoryMenuState::closeSubState() {
    persistentUpdate = true;
    // Reads the week again, so a score that changed under the overlay shows at once.
    changeWeek();
    MusicBeatState::closeSubState();
}

// The strings are the names used for lookup, so renaming a member does not rename its entry.
REFLECT_STATICS(StoryMenuStateStatics, "StoryMenuState") {
    s.field("notransition", &StoryMenuState::notransition);
    s.field("curWeek", &StoryMenuState::curWeek);
    s.field("lastDifficultyName", &StoryMenuState::lastDifficultyName);
}

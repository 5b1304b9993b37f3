// The chart grid: time and position, the grid layer at each zoom, and the sprites of the current
// and the next section's notes, sustains, type numbers and events.
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "editors/AttachedFlxText.h"
#include "editors/ChartingState.h"
#include "play/Conductor.h"
#include "play/Note.h"
#include "sprites/Character.h"
#include "sprites/HealthIcon.h"

#include "display/FlxGridOverlay.h"
#include "display/FlxSprite.h"
#include "graphics/FlxGraphic.h"
#include "util/Json.h"
#include "util/Std.h"
#include "util/Trace.h"

#include <cmath>

namespace {

// A solid block as one scaled pixel: the same picture as a full-size fill, without allocating a
// bitmap as tall as the grid (30,720 px at the deepest zoom).
Ref<FlxSprite> solid(double x, double y, int width, int height, uint32_t argb) {
    auto sprite = make<FlxSprite>(x, y);
    sprite->makeGraphic(1, 1, argb);
    sprite->setGraphicSize(std::max(width, 1), std::max(height, 1));
    sprite->updateHitbox();
    if (width <= 0 || height <= 0) sprite->visible = false;
    return sprite;
}

// 0.5 as "0.5", 24 as "24".
std::string wholeOrDecimal(double v) {
    return Dynamic(v).toString();
}

} // namespace

void ChartingState::dropWhenUnused(FlxSprite& sprite) {
    // Graphics made for one drawing (the grid at a zoom, a hold's bar, the waveform) go with their
    // last sprite, even where loaded graphics persist: every zoom change would keep another grid.
    if (const Ref<FlxGraphic>& graphic = sprite.getGraphic()) graphic->persist = false;
}

double ChartingState::zoomFactor() const {
    return curZoom >= 0 && curZoom < int(zoomList.size()) ? zoomList[size_t(curZoom)] : 0;
}

double ChartingState::getYfromStrum(double strumTime, bool applyZoom) const {
    const double z = applyZoom ? zoomFactor() : 1;
    const double h = gridBG->height / gridMult * z;
    return gridBG->y + strumTime * h / (16 * Conductor::stepCrochet);
}

double ChartingState::getStrumTime(double yPos, bool applyZoom) const {
    const double z = applyZoom ? zoomFactor() : 1;
    const double h = gridBG->height / gridMult * z;
    return (yPos - gridBG->y) * 16 * Conductor::stepCrochet / h;
}

double ChartingState::sectionStartTime(int add) const {
    double daBPM = _song["bpm"].toFloat();
    double daPos = 0;
    for (int i = 0; i < curSection + add; i++) {
        const Dynamic sec = section(i);
        if (sec.isNull()) continue;
        if (sec["changeBPM"].toBool()) daBPM = sec["bpm"].toFloat();
        // Every section counts four beats, whatever its length in steps.
        daPos += 4 * (1000 * 60 / daBPM);
    }
    return daPos;
}

void ChartingState::reloadGridLayer() {
    gridLayer->clear();
    const double z = zoomFactor();
    gridBG = FlxGridOverlay::create(GRID_SIZE, GRID_SIZE, GRID_SIZE * 9, int(GRID_SIZE * 32 * z));
    if (!gridBG) gridBG = solid(0, 0, GRID_SIZE * 9, int(GRID_SIZE * 32 * z), 0xFFE7E6E6);
    dropWhenUnused(*gridBG);
    gridLayer->add(gridBG);

    if (waveformEnabled) updateWaveform();

    auto darkening = solid(0, gridBG->height / 2, GRID_SIZE * 9, int(gridBG->height / 2), 0xFF000000);
    darkening->alpha = 0.4;
    gridLayer->add(darkening);
    gridLayer->add(solid(gridBG->x + gridBG->width - GRID_SIZE * 4, 0, 2, int(gridBG->height), 0xFF000000));
    if (vortex) {
        for (int i = 1; i < 4; i++)
            gridLayer->add(solid(gridBG->x, GRID_SIZE * 4 * z * i, int(gridBG->width), 1, 0x44FF0000));
    }
    gridLayer->add(solid(gridBG->x + GRID_SIZE, 0, 2, int(gridBG->height), 0xFF000000));
    updateGrid();
}

void ChartingState::updateZoom() {
    zoomTxt->setText("Zoom: " + wholeOrDecimal(zoomFactor()) + "x");
    reloadGridLayer();
}

void ChartingState::updateGrid() {
    // Every entry of two sections is drawn anew: look the note skin up once for all of them.
    Note::SkinBatchScope skins;
    const std::string font = Paths::font("vcr.ttf");
    // The old sprites live until the new ones are made: the last user of a graphic that does not
    // persist would free it, and the next note would be made from a freed skin.
    const std::vector<Ref<Note>> previous(curRenderedNotes->members.begin(), curRenderedNotes->members.end());
    const std::vector<Ref<Note>> previousNext(nextRenderedNotes->members.begin(),
                                              nextRenderedNotes->members.end());
    curRenderedNotes->clear();
    curRenderedSustains->clear();
    curRenderedNoteType->clear();
    nextRenderedNotes->clear();
    nextRenderedSustains->clear();

    const Dynamic sec = currentSection();
    if (sec["changeBPM"].toBool() && sec["bpm"].toFloat() > 0) {
        Conductor::changeBPM(sec["bpm"].toFloat());
    } else {
        double daBPM = _song["bpm"].toFloat();
        for (int i = 0; i < curSection; i++) {
            const Dynamic s = section(i);
            if (s["changeBPM"].toBool()) daBPM = s["bpm"].toFloat();
        }
        Conductor::changeBPM(daBPM);
    }

    const Dynamic& entries = sec["sectionNotes"];
    const int count = entries.isArray() ? int(entries.size()) : 0;
    for (int k = 0; k < count; k++) {
        const Dynamic i = entries[k];
        if (!i.isArray()) continue;
        auto note = setupNoteData(i, false);
        curRenderedNotes->add(note);
        if (note->sustainLength > 0) curRenderedSustains->add(setupSusNote(*note));
        if (note->y < -150) note->y = -150;
        if (i.size() > 3 && note->hasNoteType() && !note->noteType().empty()) {
            auto it = noteTypeMap.find(note->noteType());
            const std::string typeInt = it == noteTypeMap.end() ? "?" : std::to_string(it->second);
            auto label = make<AttachedFlxText>(0, 0, 100, typeInt, 24);
            label->setFormat(font, 24, 0xFFFFFFFF, FlxTextAlign::CENTER, FlxTextBorderStyle::OUTLINE,
                             0xFF000000);
            label->xAdd = -32;
            label->yAdd = 6;
            label->setBorderSize(1);
            label->sprTracker = note.get();
            label->setPosition(note->x + label->xAdd, note->y + label->yAdd);
            curRenderedNoteType->add(label);
        }
        note->mustPress = sec["mustHitSection"].toBool();
        if (i[1].toInt() > 3) note->mustPress = !note->mustPress;
    }

    const Dynamic& events = _song["events"];
    const int eventCount = events.isArray() ? int(events.size()) : 0;
    auto eventsBetween = [&](double from, double to, const std::function<void(Dynamic)>& fn) {
        for (int k = 0; k < eventCount; k++) {
            Dynamic group = events[k];
            if (!group.isArray() || !group[0].isNumber()) continue;
            const double t = group[0].toFloat();
            if (t >= from && t < to) fn(group);
        }
    };
    eventsBetween(sectionStartTime(), sectionStartTime(1), [&](Dynamic group) {
        auto note = setupNoteData(group, false);
        curRenderedNotes->add(note);
        if (note->y < -150) note->y = -150;
        std::string text = "Event: " + note->eventName + " (" +
                           std::to_string(int64_t(std::floor(note->strumTime))) + " ms)" +
                           "\nValue 1: " + note->eventVal1 + "\nValue 2: " + note->eventVal2;
        if (note->eventLength > 1) text = std::to_string(note->eventLength) + " Events:\n" + note->eventName;
        auto label = make<AttachedFlxText>(0, 0, 400, text, 12);
        label->setFormat(font, 12, 0xFFFFFFFF, FlxTextAlign::RIGHT, FlxTextBorderStyle::OUTLINE_FAST,
                         0xFF000000);
        label->setBorderSize(1);
        label->xAdd = -410;
        if (note->eventLength > 1) label->yAdd += 8;
        label->sprTracker = note.get();
        label->setPosition(note->x + label->xAdd, note->y + label->yAdd);
        curRenderedNoteType->add(label);
    });

    // The preview places by the remainder over the current section's length: a length of 0 gives
    // no place at all, so nothing is previewed.
    const double period = Conductor::stepCrochet * sec["lengthInSteps"].toFloat();
    if (curSection < int(_song["notes"].size()) - 1 && std::isfinite(period) && period != 0) {
        const Dynamic& next = section(curSection + 1)["sectionNotes"];
        const int nextCount = next.isArray() ? int(next.size()) : 0;
        for (int k = 0; k < nextCount; k++) {
            const Dynamic i = next[k];
            if (!i.isArray()) continue;
            auto note = setupNoteData(i, true);
            note->alpha = 0.6;
            nextRenderedNotes->add(note);
            if (note->sustainLength > 0) nextRenderedSustains->add(setupSusNote(*note));
        }
    }
    eventsBetween(sectionStartTime(1), sectionStartTime(2), [&](Dynamic group) {
        auto note = setupNoteData(group, true);
        note->alpha = 0.6;
        nextRenderedNotes->add(note);
    });
}

Ref<Note> ChartingState::setupNoteData(Dynamic entry, bool isNextSection) {
    // Reads go through the const view: a write-access index would grow the entry.
    const Dynamic& i = entry;
    int daNoteInfo = i[1].toInt();
    const double daStrumTime = i[0].toFloat();
    const Dynamic daSus = i[2];

    auto note = make<Note>(daStrumTime, daNoteInfo % 4, nullptr, false, true);
    if (!daSus.isNull()) {
        if (!i[3].isString()) {
            auto it = noteTypeIntMap.find(i[3].toInt());
            entry[3] = it == noteTypeIntMap.end() || i[3].isNull() ? Dynamic() : Dynamic(it->second);
        }
        if (i.size() > 3 && (i[3].isNull() || i[3].toString().empty())) {
            auto arr = entry.arrayPtr();
            const Dynamic type = (*arr)[3];
            for (size_t k = 0; k < arr->size(); k++) {
                if ((*arr)[k] == type) {
                    arr->erase(arr->begin() + long(k));
                    break;
                }
            }
        }
        note->sustainLength = daSus.toFloat();
        if (i.size() > 3) note->setNoteType(i[3].toString());
    } else {
        // Looked up once per screen: the grid is redrawn after every edit.
        if (!eventGraphic) eventGraphic = Paths::image("eventArrow");
        if (eventGraphic) note->loadGraphic(eventGraphic);
        note->eventName = getEventName(i[1]);
        note->eventLength = int(i[1].size());
        if (i[1].size() < 2) {
            note->eventVal1 = i[1][0][1].toString();
            note->eventVal2 = i[1][0][2].toString();
        }
        note->noteData = -1;
        daNoteInfo = -1;
    }

    note->setGraphicSize(GRID_SIZE, GRID_SIZE);
    note->updateHitbox();
    note->x = std::floor(daNoteInfo * GRID_SIZE) + GRID_SIZE;
    if (isNextSection && section(curSection)["mustHitSection"].toBool() !=
                             section(curSection + 1)["mustHitSection"].toBool()) {
        if (daNoteInfo > 3)
            note->x -= GRID_SIZE * 4;
        else if (!daSus.isNull())
            note->x += GRID_SIZE * 4;
    }

    const double beats = isNextSection ? 1 : 0;
    const double period = Conductor::stepCrochet * section(curSection)["lengthInSteps"].toFloat();
    const double into = std::fmod(daStrumTime - sectionStartTime(int(beats)), period);
    // A section of length 0 has no remainder: such an entry counts as above the grid.
    if (std::isnan(into)) {
        note->y = -150;
    } else {
        note->y =
            (isNextSection ? GRID_SIZE * 16 * zoomFactor() : 0) + std::floor(getYfromStrum(into, false));
    }
    return note;
}

Ref<FlxSprite> ChartingState::setupSusNote(const Note& note) {
    const double z = zoomFactor();
    const double f = note.sustainLength * (gridBG->height / gridMult) / (16 * Conductor::stepCrochet);
    const double h = std::floor(f + GRID_SIZE * z - GRID_SIZE / 2.0);
    const double m = std::trunc(GRID_SIZE / 2.0 + GRID_SIZE * z / 2);
    double height = std::max({h, m, 1.0});
    if (!std::isfinite(height)) height = 1;
    auto spr = make<FlxSprite>(note.x + GRID_SIZE / 2.0 - 4, note.y + GRID_SIZE / 2.0);
    // Very long holds stay within the bitmap limits; nothing past the grid's bottom shows anyway.
    spr->makeGraphic(8, int(std::min(height, 65536.0)));
    dropWhenUnused(*spr);
    return spr;
}

void ChartingState::updateHeads() {
    const std::string healthIconP1 = loadHealthIconFromCharacter(_song["player1"].toString());
    const std::string healthIconP2 = loadHealthIconFromCharacter(_song["player2"].toString());
    const Dynamic sec = currentSection();
    if (sec["mustHitSection"].toBool()) {
        leftIcon->changeIcon(healthIconP1);
        rightIcon->changeIcon(healthIconP2);
    } else {
        leftIcon->changeIcon(healthIconP2);
        rightIcon->changeIcon(healthIconP1);
    }
    if (sec["gfSection"].toBool()) leftIcon->changeIcon("gf");
}

std::string ChartingState::loadHealthIconFromCharacter(const std::string& character) {
    // A chart's character name becomes a path: a name the checker refuses counts as no file.
    const bool safe = NameChecker::isSafe(character);
    std::string characterPath = "characters/" + character + ".json";
    std::string path = safe ? Paths::modFolders(characterPath) : "";
    if (!safe || !Paths::existsOnDisk(path)) {
        path = safe ? Paths::getPreloadPath(characterPath) : "";
        if (!safe || !Paths::existsOnDisk(path))
            path = Paths::getPreloadPath("characters/" + std::string(Character::DEFAULT_CHARACTER) + ".json");
    }
    const std::optional<std::string> raw = Paths::readTextOnDisk(path);
    const Json::ParseResult parsed = raw ? Json::parse(*raw) : Json::ParseResult{Dynamic(), "cannot read"};
    if (!parsed.ok() || !parsed.value.isObject()) {
        static bool traced = false;
        if (!traced) trace("No character file to take a health icon from (" + path + "): using face");
        traced = true;
        return "face";
    }
    return parsed.value.get("healthicon").toString();
}

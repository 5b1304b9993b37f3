/*
 * Holds four Lua scripts as text and adds the chart entries that set two of them to work. The
 * names "Demo Glow Note" and "Demo Pulse" each occur in a script's own test, in its file name and
 * in the entry pushed below, and all three must agree. The decorate calls change a chart or events
 * value in memory, so they have to run before it is written out.
 */
#include "DemoScripts.h"

#include "ContentWriter.h"

namespace {

// The HUD leans in on every fourth beat and settles back.
const char* const SONG_SCRIPT = R"(-- Tamblewick Battle: the HUD leans in on every fourth beat.
function onBeatHit()
    if curBeat % 4 == 0 then
        setProperty('camHUD.zoom', 1.04)
    end
end

function onUpdate(elapsed)
    local zoom = getProperty('camHUD.zoom')
    if zoom ~= nil and zoom > 1 then
        setProperty('camHUD.zoom', math.max(1, zoom - elapsed * 0.15))
    end
end
)";

// The opponent sways up and down around where the stage placed it.
const char* const CHARACTER_SCRIPT = R"(-- The opponent sways around its place on the stage.
local baseY
local clock = 0

function onCreatePost()
    baseY = getProperty('dad.y')
end

function onUpdate(elapsed)
    if baseY == nil then return end
    clock = clock + elapsed
    setProperty('dad.y', baseY + math.sin(clock * 2) * 12)
end
)";

// Notes of this type glow gold and splash in another hue; the script finds them before play.
const char* const NOTE_TYPE_SCRIPT = R"(-- Demo Glow Note: a gold note with its own splash hue.
function onCreate()
    local count = getProperty('unspawnNotes.length') or 0
    for i = 0, count - 1 do
        if getPropertyFromGroup('unspawnNotes', i, 'noteType') == 'Demo Glow Note' then
            setPropertyFromGroup('unspawnNotes', i, 'color', 0xFFE0A0)
            setPropertyFromGroup('unspawnNotes', i, 'noteSplashHue', 0.15)
        end
    end
end
)";

// The camera bumps by value 1 (0.03 when it is no number).
const char* const EVENT_SCRIPT = R"(-- Demo Pulse: the game camera bumps by value 1.
function onEvent(name, value1, value2)
    if name ~= 'Demo Pulse' then return end
    local zoom = getProperty('camGame.zoom')
    if zoom ~= nil then
        setProperty('camGame.zoom', zoom + (tonumber(value1) or 0.03))
    end
end
)";

} // namespace

void DemoScripts::generate(ContentWriter& out) {
    // The lean lasts about 0.27 seconds, from 1.04 back to 1 at 0.15 per second, well inside the
    // two seconds between leans at 120 beats per minute.
    out.write(std::string("assets/data/") + SONG + "/lean.lua", SONG_SCRIPT);
    out.write("assets/characters/dad.lua", CHARACTER_SCRIPT);
    out.write("assets/custom_notetypes/Demo Glow Note.lua", NOTE_TYPE_SCRIPT);
    out.write("assets/custom_events/Demo Pulse.lua", EVENT_SCRIPT);
}

void DemoScripts::decorateChart(const std::string& songId, Dynamic& chart) {
    if (songId != SONG) return;
    // The count runs on across sections, so the choice does not restart with each one.
    int count = 0;
    Dynamic sections = chart["song"]["notes"];
    for (size_t s = 0; s < sections.size(); ++s) {
        Dynamic notes = sections[static_cast<int>(s)]["sectionNotes"];
        for (size_t n = 0; n < notes.size(); ++n) {
            Dynamic note = notes[static_cast<int>(n)];
            // Picks notes 3, 11, 19 and so on, counted from zero. The type becomes the fourth
            // element, after time, lane code and sustain.
            if (count++ % 8 == 3) note.push("Demo Glow Note");
        }
    }
}

void DemoScripts::decorateEvents(const std::string& songId, Dynamic& events) {
    if (songId != SONG) return;
    Dynamic groups = events["song"]["events"];
    // The step of two counts groups, and a group exists only for a section that has events. With
    // groups at sections 0, 4, 8, 12, 16 and 20, the pulse lands on 0, 8 and 16.
    for (size_t i = 0; i < groups.size(); i += 2) {
        Dynamic list = groups[static_cast<int>(i)][1];
        // Element 1 of a group is its event list, element 0 its start time. Value 1 is text, which
        // the script turns into a number.
        list.push(Dynamic::array({"Demo Pulse", "0.02", ""}));
    }
}

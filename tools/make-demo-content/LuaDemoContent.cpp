/*
 * Draws, synthesises and writes the sign, two animated sheets, chime, captions and Lua script of
 * one demo song. The script finds the other assets by file name and animation prefix, so a name
 * changed in the drawing code has to change in the script text too. The spinner goes through
 * SparrowAtlas, while the ticker's sheet is laid out and described by hand to exercise the packer
 * format.
 */
#include "LuaDemoContent.h"

#include "Canvas.h"
#include "ContentWriter.h"
#include "OggEncoder.h"
#include "SparrowAtlas.h"
#include "Synth.h"

#include <cmath>
#include <string>

namespace {

// Behind the characters: a sign on a post; a spinner and a ticker beside them; a caption on the HUD
// that steps through the text file; a chime every few seconds that flashes the spinner; a store
// that counts the plays; the space bar shakes the camera.
const char* const SCRIPT = R"(-- Lanternlight: every family of script functions at work.
local lines, line = {}, 1

function onCreate()
    makeLuaSprite('luaDemoSign', 'luaDemoSign', -260, 60)
    setScrollFactor('luaDemoSign', 0.9, 0.9)
    addLuaSprite('luaDemoSign', false)

    makeAnimatedLuaSprite('spinner', 'luaDemoSpinner', 40, 80)
    addAnimationByPrefix('spinner', 'idle', 'spinner idle', 12, true)
    addAnimationByIndices('spinner', 'flash', 'spinner flash', '0,2,4,6,7', 24)
    objectPlayAnimation('spinner', 'idle')
    setObjectCamera('spinner', 'hud')
    addLuaSprite('spinner', true)

    makeAnimatedLuaSprite('ticker', 'luaDemoPacker', 1160, 80, 'packer')
    addAnimationByPrefix('ticker', 'tick', 'tick', 8, true)
    setObjectCamera('ticker', 'hud')
    addLuaSprite('ticker', true)

    local text = getTextFromFile('data/lanternlight/luaDemoLines.txt') or ''
    for entry in text:gmatch('[^\n]+') do table.insert(lines, entry) end
    makeLuaText('caption', lines[1] or '', 640, 320, 600)
    setTextColor('caption', 'FFE0A0')
    setTextBorder('caption', 2, '000000')
    setProperty('caption.alpha', 0)
    addLuaText('caption')

    initSaveData('luaDemo')
    local plays = (getDataFromSave('luaDemo', 'plays') or 0) + 1
    setDataFromSave('luaDemo', 'plays', plays)
    flushSaveData('luaDemo')
    precacheSound('luaDemoChime')
end

function onCreatePost()
    doTweenY('signBob', 'luaDemoSign', 100, 2, 'sineInOut')
    doTweenAlpha('captionIn', 'caption', 1, 1, 'quadOut')
    runTimer('chime', 3, 0)
end

function onTweenCompleted(tag)
    if tag == 'signBob' then
        local y = getProperty('luaDemoSign.y')
        doTweenY('signBob', 'luaDemoSign', y > 80 and 60 or 100, 2, 'sineInOut')
    end
end

function onTimerCompleted(tag, loops, left)
    if tag ~= 'chime' then return end
    playSound('luaDemoChime', 0.5, 'chime')
    objectPlayAnimation('spinner', 'flash', true)
    line = line % math.max(#lines, 1) + 1
    setTextString('caption', lines[line] or '')
    doTweenColor('signTint', 'luaDemoSign', getRandomBool(50) and 'FFFFFF' or 'FFE8C0', 0.5)
end

function onSoundFinished(tag)
    if tag == 'chime' then objectPlayAnimation('spinner', 'idle') end
end

function onUpdate(elapsed)
    if keyJustPressed('space') then cameraShake('game', 0.004, 0.2) end
end
)";

// The script splits this on newlines and skips empty lines, giving three captions. Its chime timer
// steps them with line % 3 + 1, so they run 1, 2, 3 and back to 1.
const char* const LINES =
    "The lanterns are lit.\nA chime rings out across the water.\nKeep the rhythm going!\n";

Canvas sign() {
    Canvas c(220, 300, 0);
    // The post starts at y 120, ten pixels above the board's lower edge at 130, so the board
    // painted next covers the joint and leaves no gap.
    c.fillRect(100, 120, 20, 180, argbOf(92, 64, 40));
    c.fillRect(0, 0, 220, 130, argbOf(60, 44, 30));
    c.fillRect(8, 8, 204, 114, argbOf(236, 210, 150));
    c.fillCircle(110, 65, 38, argbOf(250, 190, 80));
    return c;
}

// A star of eight points turned a step per frame; the flash frames glow.
Canvas spinnerFrame(int index, bool flash) {
    Canvas c(96, 96, 0);
    // A step is a sixteenth of a half turn. The star repeats after an eighth of a full turn, which
    // is four steps, so frame 4 looks like frame 0 and the eight-frame loop closes without a jump.
    const double turn = index * 3.14159265358979 / 16;
    if (flash) c.fillCircle(48, 48, 46, argbOf(255, 250, 210, 140));
    for (int p = 0; p < 8; ++p) {
        const double a = turn + p * 3.14159265358979 / 4;
        c.line({48, 48}, {48 + 40 * std::cos(a), 48 + 40 * std::sin(a)}, 6,
               flash ? argbOf(255, 255, 255) : argbOf(240, 180, 60));
    }
    c.fillCircle(48, 48, 12, argbOf(120, 70, 30));
    return c;
}

void writeAtlases(ContentWriter& out) {
    SparrowAtlas spinner;
    for (bool flash : {false, true}) {
        std::vector<Canvas> frames;
        // The script's flash animation picks indices 0, 2, 4, 6 and 7, so the flash set needs at
        // least eight frames.
        for (int i = 0; i < 8; ++i) frames.push_back(spinnerFrame(i, flash));
        spinner.addAnimation(flash ? "spinner flash" : "spinner idle", frames);
    }
    spinner.write(out, "assets/images/luaDemoSpinner");

    // Four ticks of a clock hand side by side, described in the packer's text format.
    Canvas sheet(4 * 48, 48, 0);
    std::string description;
    for (int i = 0; i < 4; ++i) {
        // Taking off a quarter turn makes the hand start upright, as y grows downwards: tick 0
        // ends at (24, 6) and tick 1 at (90, 24), which is clockwise.
        const double a = i * 3.14159265358979 / 2 - 3.14159265358979 / 2;
        sheet.fillCircle(i * 48 + 24, 24, 22, argbOf(40, 50, 80));
        sheet.line({i * 48 + 24.0, 24}, {i * 48 + 24 + 18 * std::cos(a), 24 + 18 * std::sin(a)}, 4,
                   argbOf(250, 240, 200));
        // One line per frame gives name, x, y, width and height; the second is "tick1 = 48 0 48
        // 48". The 48 must match the cell size used for drawing.
        description += "tick" + std::to_string(i) + " = " + std::to_string(i * 48) + " 0 48 48\n";
    }
    out.write("assets/images/luaDemoPacker.png", sheet.png());
    out.write("assets/images/luaDemoPacker.txt", description);
}

std::vector<std::uint8_t> chime() {
    Synth s(44100, 0.6);
    s.tone(0, 0.6, Synth::noteHz(84), 0.5, Wave::Sine);
    s.tone(0.05, 0.5, Synth::noteHz(91), 0.3, Wave::Triangle);
    // Levelling comes after both tones are mixed, since it is their sum that sets the peak. The
    // second tone ends at 0.55 seconds, inside the 0.6 second buffer.
    s.normalise(0.7);
    return OggEncoder::encode(s.samples(), 44100);
}

} // namespace

void LuaDemoContent::generate(ContentWriter& out) {
    out.write("assets/images/luaDemoSign.png", sign().png());
    writeAtlases(out);
    out.write("assets/sounds/luaDemoChime.ogg", chime());
    // The script reads this file through a literal data/lanternlight path, so a change of SONG
    // must be repeated there.
    out.write(std::string("assets/data/") + SONG + "/luaDemoLines.txt", LINES);
    out.write(std::string("assets/data/") + SONG + "/luaDemo.lua", SCRIPT);
}

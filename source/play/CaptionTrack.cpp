/*
 * Plays a caption track against the song's step counter: runCaptionTrack finds the rows of
 * play.curStep and hands their actions one by one to act, which changes the caption and icon held
 * by the play screen. Text actions fetch their line through captionLine, which reads the song's
 * file on first use and keeps the lines in the play screen.
 */
#include "play/CaptionTrack.h"

#include "content/CoolUtil.h"
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "play/PlayState.h"
#include "sprites/BGSprite.h"

#include "display/FlxText.h"
#include "tween/FlxTween.h"
#include "util/Std.h"

#include <cstdlib>
#include <string_view>

namespace mechanics {

namespace {

// A half-second fade that starts again from where the object is, as each frame of a step asks.
void fade(const Ref<FlxSprite>& object, double to) {
    if (!object) return;
    // Without this, the tweens started on successive frames of a step would pile up and all write
    // alpha.
    FlxTween::cancelTweensOf(object, {"alpha"});
    FlxTween::tween(object, {{"alpha", to}}, 0.5);
}

// An action that matches no branch is ignored, and a missing caption or icon makes its actions do
// nothing.
void act(PlayState& play, std::string_view action) {
    const auto& caption = play.eecaption;
    const auto& icon = play.captionicon;
    if (StringTools::startsWith(action, "text ")) {
        // "text 3" gives 3; text without a number gives 0, for which captionLine returns an empty
        // line.
        const int n = std::atoi(std::string(action.substr(5)).c_str());
        if (caption) caption->setText(captionLine(play, n));
    } else if (action == "caption in") {
        fade(caption, 1);
    } else if (action == "caption out") {
        fade(caption, 0);
    } else if (action == "icon in") {
        fade(icon, 1);
    } else if (action == "icon out") {
        fade(icon, 0);
    } else if (action == "red" || action == "orange" || action == "black") {
        const uint32_t colour = action == "red" ? 0xFFFF0000 : action == "orange" ? 0xFFFFA500 : 0xFF000000;
        if (caption) caption->setColor(colour);
    } else if (action == "icon on" || action == "icon off") {
        if (icon) icon->visible = action == "icon on";
    } else if (action == "icon alpha 0") {
        if (icon) icon->alpha = 0;
    }
}

} // namespace

std::string captionLine(PlayState& play, int n) {
    if (!play.captionLines) {
        // Filled before the file is looked for, so a refused name or a missing file leaves an
        // empty list and is not tried again on later calls.
        play.captionLines.emplace();
        const std::string folder = Paths::formatToSongPath(play.curSong);
        if (NameChecker::check(folder, "song name")) {
            const std::string path = Paths::getPath("data/" + folder + "/captions.txt", "TEXT");
            if (Paths::assetExists(path))
                *play.captionLines = CoolUtil::coolTextFile(Paths::assetFilePath(path));
        }
    }
    const auto& lines = *play.captionLines;
    return n >= 1 && static_cast<size_t>(n) <= lines.size() ? lines[static_cast<size_t>(n) - 1] : "";
}

void runCaptionTrack(PlayState& play, std::span<const CaptionRow> track) {
    for (const CaptionRow& row : track) {
        // The search goes on after a match, so rows need no order and several rows may share a
        // step.
        if (row.step != play.curStep) continue;
        for (const std::string& action : StringTools::split(row.actions, ";"))
            act(play, StringTools::trim(action));
    }
}

} // namespace mechanics

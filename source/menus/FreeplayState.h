#pragma once
// Free play: every song of every unlocked week plus the extra songs the save unlocks, with a
// difficulty and an outfit to choose, a preview (L), the gameplay modifiers (CONTROL), the score reset
// (RESET) and the start of the song (ACCEPT or ENTER; SHIFT opens it in the chart editor). Also owns
// the outfit choice and the week lock test that the story menu shares.

#include "app/MusicBeatState.h"
#include "content/CoolUtil.h"
#include "menus/SongMetadata.h"

#include <string>
#include <vector>

class Alphabet;
class FlxSound;
class FlxSprite;
class FlxText;
class FlxTween;
class HealthIcon;
template <typename T>
class FlxTypedGroup;

class FreeplayState : public MusicBeatState {
public:
    // The one road to a song: sets the play screen's request (free play, `difficulties` as the
    // current list, the chart of `songName` at `difficulty` of that list in PlayState::SONG). Returns
    // "" when the chart loaded, else why not (a refused name, a difficulty outside the list, no chart).
    // The caller then reaches the play screen only through LoadingState.
    static std::string
    requestSong(const std::string& songName, int difficulty,
                const std::vector<std::string>& difficulties = CoolUtil::defaultDifficulties);
    // requestSong, then the switch into the song through LoadingState, as free play's accept does.
    // Every road into a song that a player or a replay takes goes through here. Returns
    // requestSong's answer; nothing switches when it is not "".
    static std::string playSong(const std::string& songName, int difficulty,
                                const std::vector<std::string>& difficulties = CoolUtil::defaultDifficulties);

    // The locked rule both menus apply: a week that does not start unlocked is locked while the week
    // it names before it is not completed. An unknown week is not locked.
    static bool weekIsLocked(const std::string& name);

    // Stops and frees the preview vocals, if any.
    static void destroyFreeplayVocals();

    // Outfit table: the label when owned and the save flag that owns it ("" = always owned).
    struct Outfit {
        const char* label;
        const char* flag;
    };
    static const std::vector<Outfit> OUTFITS;
    // Whether the outfit's flag is true in the save.
    static bool outfitOwned(int type);
    // Extra songs, appended in this order when their save flag is true.
    struct ExtraSong {
        const char* name;
        const char* icon;
        int week;
        std::uint32_t color;
        const char* flag;
    };
    static const std::vector<ExtraSong> EXTRA_SONGS;
    // A week's own difficulty list: its comma-separated names trimmed, blank ones after the first
    // removed; the defaults when it gives none.
    static std::vector<std::string> weekDifficulties(const std::optional<std::string>& text);

    static int curSelected;
    static std::string lastDifficultyName;
    // The chosen player outfit, 0 to 4 (0 = the default outfit), and whether it is owned.
    static int bfType;
    static bool canskincontinue;
    static Ref<FlxSound> vocals;

    std::vector<SongMetadata> songs;
    int curDifficulty = -1;
    Ref<FlxSprite> scoreBG;
    Ref<FlxText> scoreText;
    Ref<FlxText> diffText;
    Ref<FlxText> skinText;
    Ref<FlxText> spaceText;
    int lerpScore = 0;
    double lerpRating = 0;
    int intendedScore = 0;
    double intendedRating = 0;
    Ref<FlxTypedGroup<Alphabet>> grpSongs;
    std::vector<Ref<HealthIcon>> iconArray;
    Ref<FlxSprite> bg;
    std::uint32_t intendedColor = 0;
    Ref<FlxTween> colorTween;
    int instPlaying = -1;
    double holdTime = 0;

    void create() override;
    void update(double elapsed) override;
    void closeSubState() override;
    std::string_view className() const override { return "FreeplayState"; }

    void addSong(const std::string& songName, int weekNum, const std::string& songCharacter,
                 std::uint32_t color);
    void changeSelection(int change = 0, bool playSound = true);
    void changeDiff(int change = 0);
    void changeBF(int change = 0);
    void positionHighscore();

private:
    void startSong(bool inChartEditor);
    void startPreview();
    void cancelColorTween();
};

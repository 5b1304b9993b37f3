#pragma once
// The chart editor's test play: the chart being edited (PlayState.SONG) from a start time on, after
// a one-beat lead-in, over a tinted background. The opponent plays itself; the player's presses are
// judged with pop-ups, combo digits and splashes, and only hits, misses and the combo are counted
// (and written nowhere). ESC, or the end of the instrumental, returns to a new chart editor, which
// takes the untouched chart from PlayState.SONG again. The chart's note-type scripts run through
// the reduced host (EditorLua) while the notes are built, and are stopped a tenth of a second later.

#include "app/MusicBeatState.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class EditorLua;
class FlxSound;
class FlxSprite;
class FlxText;
class Note;
class NoteSplash;
class StrumNote;
struct FlxKeyEvent;
template <typename T>
class FlxTypedGroup;

class EditorPlayState : public MusicBeatState {
public:
    // The running test play (null outside it): the note-type scripts' functions act on it.
    static EditorPlayState* instance;

    explicit EditorPlayState(double startPos);
    ~EditorPlayState() override;

    Ref<FlxSprite> strumLine;
    Ref<FlxTypedGroup<FlxSprite>> comboGroup;
    Ref<FlxTypedGroup<StrumNote>> strumLineNotes;
    Ref<FlxTypedGroup<StrumNote>> opponentStrums;
    Ref<FlxTypedGroup<StrumNote>> playerStrums;
    Ref<FlxTypedGroup<NoteSplash>> grpNoteSplashes;
    Ref<FlxTypedGroup<Note>> notes;
    // Notes not yet on screen, in ascending time.
    std::vector<Ref<Note>> unspawnNotes;
    bool generatedMusic = false;
    Ref<FlxSound> vocals;
    // The lead-in (one beat) and the song time the test starts at, in ms.
    double startOffset = 0;
    double startPos = 0;
    Ref<FlxText> scoreTxt;
    Ref<FlxText> stepTxt;
    Ref<FlxText> beatTxt;
    // Lead-in still to run, in ms.
    double timerToStart = 0;
    // The note types met while building the notes; emptied once their scripts are loaded.
    std::map<std::string, bool> noteTypeMap;
    // Key codes of the four lanes (left, down, up, right).
    std::vector<std::vector<int>> keysArray;
    int songHits = 0;
    int songMisses = 0;
    bool startingSong = true;
    int combo = 0;
    double COMBO_X = 400;
    double COMBO_Y = 340;

    void create() override;
    void update(double elapsed) override;
    void destroy() override;
    void stepHit() override;
    void beatHit() override;
    void onFocus() override;
    void onFocusLost() override;
    std::string_view className() const override { return "EditorPlayState"; }

    void generateSong();
    void generateStaticArrows(int player);
    void startSong();
    void resyncVocals();
    void endSong();
    void StrumPlayAnim(bool opponent, int lane, double time);

    // ---- The player's side ----
    int getKeyFromEvent(int keyCode) const;
    void onKeyPress(const FlxKeyEvent& event);
    void onKeyRelease(const FlxKeyEvent& event);
    void keyShit();
    void goodNoteHit(const Ref<Note>& note);
    void noteMiss();
    void popUpScore(const Ref<Note>& note);
    void spawnNoteSplash(double x, double y, int lane, const Ref<Note>& note);
    void spawnNoteSplashOnNote(const Ref<Note>& note);

    // The test play's own judgement of a timing error in ms: "sick" up to a quarter of the safe
    // zone, "good" to a half, "bad" to three quarters, "shit" beyond.
    static std::string judgement(double error);

    // The note-type hosts whose tenth of a second has not run out yet.
    const std::vector<std::shared_ptr<EditorLua>>& noteTypeScripts() const { return scripts; }

private:
    void notePass(const Ref<Note>& note, double speed, double beatLength);
    // Kills, takes out of `notes` and destroys a note.
    void retire(const Ref<Note>& note);
    // The music has a track to follow (a chart without an instrumental runs on the frame clock).
    bool hasInstrumental() const;
    void loadNoteTypeScripts();
    void stopScripts();
    void leave();

    int keyDownListenerId = 0;
    int keyUpListenerId = 0;
    bool leaving = false;
    std::vector<std::shared_ptr<EditorLua>> scripts;
};

#pragma once
// The chart editor: one song's chart on a scrolling grid of notes and events over its instrumental,
// with a side panel of five pages. The chart it edits is PlayState::SONG itself, so edits survive
// every trip to the play screen and back.
//
// The screen is split by concern: ChartingState.cpp (fields, create), ChartingGrid.cpp (geometry
// and drawing), ChartingEditing.cpp (placing, selecting, sections), ChartingFiles.cpp (save, autosave,
// reload), ChartingPlayback.cpp (music, waveform), ChartingFrame.cpp (the frame loop and keys) and
// ChartingSongPage.cpp, ChartingPages.cpp and ChartingEventsPage.cpp (the side panel and its widget
// events).

#include "app/MusicBeatState.h"
#include "play/TempoChange.h"

#include "core/FlxTypedGroup.h"
#include "util/Dynamic.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class AttachedSprite;
class AudioBuffer;
class FileReference;
class FlxButton;
class FlxGraphic;
class FlxObject;
class FlxSound;
class FlxSprite;
class FlxText;
class FlxUICheckBox;
class FlxUIDropDownMenuCustom;
class FlxUIInputText;
class FlxUINumericStepper;
class FlxUITabMenu;
class HealthIcon;
class Note;
class StrumNote;

class ChartingState : public MusicBeatState {
public:
    ChartingState();
    ~ChartingState() override;

    // Side of one grid cell in pixels; editor notes are sized to it.
    static constexpr int GRID_SIZE = 40;
    // The built-in note types; an old chart's Int note type is an index into this list.
    static std::vector<std::string> noteTypeList;
    // What carries over between visits: the section shown, the song of the last visit, the snap and
    // the keyboard placement mode.
    static int curSection;
    static std::string lastSong;
    static int curQuant;
    static bool vortex;
    // Back to a fresh program's values (the statics reset).
    static void resetStatics();

    // The chart a visit without one opens: "Test" at 150 BPM with one empty section.
    static Dynamic defaultChart();

    void create() override;
    void update(double elapsed) override;
    void getEvent(const std::string& id, FlxBasic* sender, const Dynamic& data,
                  const std::vector<Dynamic>& params = {}) override;
    std::string_view className() const override { return "ChartingState"; }

    // The chart being edited (the same record as PlayState::SONG) and the selected entry in it.
    Dynamic _song;
    Dynamic curSelectedNote;
    int curEventSelected = 0;
    std::vector<std::pair<std::string, std::string>> eventStuff;
    std::map<std::string, int> noteTypeMap;
    std::map<int, std::string> noteTypeIntMap;
    int currentType = 0;
    bool ignoreWarnings = false;
    std::vector<Dynamic> undos;
    std::string currentSongName;
    double tempBpm = 0;
    int curZoom = 1;
    std::vector<double> zoomList = {0.5, 1, 2, 4, 8, 12, 16, 24};
    std::vector<double> quants = {4, 2, 4.0 / 3.0, 1, 0.5};
    int gridMult = 2;
    int CAM_OFFSET = 360;
    std::string text;
    int sectionToCopy = 0;
    Dynamic notesCopied;
    std::vector<Ref<FlxUIInputText>> blockPressWhileTypingOn;
    std::vector<Ref<FlxUINumericStepper>> blockPressWhileTypingOnStepper;
    std::vector<Ref<FlxUIDropDownMenuCustom>> blockPressWhileScrolling;
    Ref<FlxSound> vocals;
    Ref<AudioBuffer> audioBuffers[2];
    bool waveformPrinted = true;
    double daSpacing = 0.3;
    bool updatedSection = false;
    double lastConductorPos = 0;
    double colorSine = 0;
    int daquantspot = 0;

    // Scene.
    Ref<FlxTypedGroup<FlxSprite>> gridLayer;
    Ref<FlxSprite> gridBG;
    Ref<FlxSprite> waveformSprite;
    Ref<FlxSprite> eventIcon;
    Ref<HealthIcon> leftIcon, rightIcon;
    Ref<FlxSprite> strumLine;
    Ref<AttachedSprite> quant;
    Ref<FlxTypedGroup<StrumNote>> strumLineNotes;
    Ref<FlxObject> camPos;
    Ref<FlxSprite> dummyArrow;
    Ref<FlxTypedGroup<Note>> curRenderedNotes;
    Ref<FlxTypedGroup<FlxSprite>> curRenderedSustains;
    Ref<FlxTypedGroup<FlxSprite>> curRenderedNoteType;
    Ref<FlxTypedGroup<Note>> nextRenderedNotes;
    Ref<FlxTypedGroup<FlxSprite>> nextRenderedSustains;
    Ref<FlxText> bpmTxt;
    Ref<FlxText> zoomTxt;
    Ref<FlxUITabMenu> UI_box;

    // Side-panel widgets the grid and the editing read.
    Ref<FlxUIInputText> UI_songTitle;
    Ref<FlxUIDropDownMenuCustom> eventDropDown;
    Ref<FlxUIInputText> value1InputText, value2InputText;
    Ref<FlxText> descText, selectedEventText;
    Ref<FlxUINumericStepper> stepperSusLength;
    Ref<FlxUIDropDownMenuCustom> noteTypeDropDown;
    Ref<FlxUIInputText> strumTimeInputText;
    Ref<FlxUINumericStepper> stepperLength;
    Ref<FlxUICheckBox> check_mustHitSection, check_gfSection, check_altAnim, check_changeBPM;
    Ref<FlxUINumericStepper> stepperSectionBPM;
    Ref<FlxUIInputText> noteSkinInputText, noteSplashesInputText;
    Ref<FlxUIDropDownMenuCustom> stageDropDown;
    // The Charting page's waveform switch; the grid updates the waveform only once it exists.
    Ref<FlxUICheckBox> waveformEnabled;
    Ref<FlxUICheckBox> waveformUseInstrumental;
    Ref<FlxUINumericStepper> instVolume, voicesVolume;
    Ref<FlxUICheckBox> check_mute_inst, check_vortex, check_warnings;
    Ref<FlxUICheckBox> metronome, disableAutoScrolling, playSoundBf, playSoundDad;
    Ref<FlxUINumericStepper> metronomeStepper, metronomeOffsetStepper;

    // Grid (time and position, drawing).
    double getYfromStrum(double strumTime, bool applyZoom = true) const;
    double getStrumTime(double yPos, bool applyZoom = true) const;
    double sectionStartTime(int add = 0) const;
    void reloadGridLayer();
    void updateZoom();
    void updateGrid();
    Ref<Note> setupNoteData(Dynamic i, bool isNextSection);
    Ref<FlxSprite> setupSusNote(const Note& note);
    void updateHeads();
    std::string loadHealthIconFromCharacter(const std::string& character);
    static void dropWhenUnused(FlxSprite& sprite);
    // The zoom factor in use (0 outside the list).
    double zoomFactor() const;

    // Editing.
    void addNote(std::optional<double> strum = std::nullopt, std::optional<int> data = std::nullopt,
                 std::optional<int> type = std::nullopt);
    void deleteNote(const Note& note);
    void selectNote(const Note& note);
    void changeNoteSustain(double value);
    void doANoteThing(double cs, int d, std::optional<int> style);
    void addSection(int lengthInSteps = 16);
    void changeSection(int sec = 0, bool updateMusic = true);
    void resetSection(bool songBeginning = false);
    void clearEvents();
    void clearSong();
    void changeEventSelected(int change = 0);
    static std::string getEventName(const Dynamic& names);
    void updateNoteUI();
    void updateSectionUI();
    static void setAllLabelsOffset(FlxButton& button, double x, double y);

    // The Section page's operations on the current section.
    void copySection();
    void pasteSection();
    void clearSection();
    void swapSectionSides();
    void copyLastSection(int sectionsBack);
    void duetNotes();
    void mirrorNotes();

    // The Song page's buttons. The ones that throw work away ask first (unless warnings are ignored).
    void askFirst(std::function<void()> action);
    void reloadAudio();
    void loadAutosave();
    void loadEvents();
    // The Events page's buttons, on the selected event group.
    void removeShownEvent();
    void addEventToGroup();

    // Files.
    void saveLevel();
    void saveEvents();
    void autosaveSong();
    void loadJson(const std::string& song);
    static int sortByTime(const Dynamic& a, const Dynamic& b);
    // The chart as the save dialog offers it (tab-indented, trimmed); empty when there is none.
    std::string chartText();
    std::string eventsText();
    void onSaveComplete();
    void onSaveCancel();
    void onSaveError();
    std::unique_ptr<FileReference> _file;

    // Frame loop.
    void undo();

    // Playback.
    void generateSong();
    void loadSong();
    void loadAudioBuffer();
    void updateWaveform();
    int recalculateSteps(double add = 0);

    // A section record (a shared handle; null when the chart has none at that index).
    Dynamic section(int index) const;
    Dynamic currentSection() const { return section(curSection); }

private:
    // Side-panel builders.
    void addSongUI();
    void addSectionUI();
    void addNoteUI();
    void addEventsUI();
    void addChartingUI();
    // The file dialog of a save in progress: listeners set, then the text offered.
    void offerSave(const std::string& data, const std::string& name);
    void finishSave();
    // Frame loop pieces: clamp the music and follow it with the clock and strum line; the key
    // table (true when the screen is left); the keyboard placement keys; receptors, highlight and
    // hit sounds; the metronome.
    void followMusic();
    void resyncVocals();
    bool handleKeys(double elapsed);
    void vortexKeys(bool shift);
    void notePass(double elapsed, bool playing);
    void metronomeTick();

    Ref<FlxGraphic> eventGraphic;
    bool saveFinished = false;
};

// The generated demo pack: every name the code asks for is there, every file loads with the game's own
// loaders, the voices sound on the charted notes, and two runs give the same bytes.

#include "content/Paths.h"
#include "content/Song.h"
#include "content/StageData.h"
#include "content/WeekData.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"
#include "play/PlayState.h"

#include "display/FontFile.h"
#include "graphics/BitmapData.h"
#include "graphics/FlxAtlasFrames.h"
#include "sound/OggDecoder.h"
#include "util/Json.h"

#include "support/DemoPack.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Points the static settings of Paths at the generated pack for the length of a test. The loaders
// under test, such as Song::loadFromJson, take no root folder, so this is how they are led to the
// demo files. The old values are kept in the fixture and put back afterwards, because the same
// statics serve other tests in the process.
class DemoContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = DemoPack::root();
        // An empty root means the pack could not be made. The fatal check keeps the test body from
        // running against no files and reports the generator's error instead.
        ASSERT_FALSE(root.empty()) << DemoPack::error();
        savedRoot = Paths::root;
        savedMod = Paths::currentModDirectory;
        savedLevel = Paths::currentLevel;
        Paths::root = root;
        Paths::currentModDirectory = "";
        Paths::currentLevel = "";
    }
    void TearDown() override {
        Paths::root = savedRoot;
        Paths::currentModDirectory = savedMod;
        Paths::currentLevel = savedLevel;
    }
    // Takes a path relative to the top of the pack, so asset paths start with "assets/" and
    // library manifests with "manifest/".
    std::string path(const std::string& relative) const { return (fs::path(root) / relative).string(); }

    std::string root, savedRoot, savedMod, savedLevel;
};

// The outcome of reading one atlas. Callers compare problem with an empty string, so a failed
// comparison prints the reason, and names keeps the order and any repeats of the parsed entries.
struct AtlasFrames {
    std::vector<std::string> names;
    std::string problem; // empty when the atlas and its sheet are sound
};

// Binary mode keeps the bytes as they are on disk, which the comparison of two runs depends on. A
// file that cannot be opened gives an empty string rather than an error.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Reads <key>.xml with the engine's parser and <key>.png, the sheet the game pairs with it; every
// frame must lie inside the sheet.
AtlasFrames readAtlas(const std::string& key) {
    AtlasFrames out;
    std::vector<FlxAtlasFrames::Entry> entries;
    std::string error;
    // Error text counts as a failure even when the parser returns true, so an atlas that was read
    // with complaints is reported too.
    if (!FlxAtlasFrames::parseSparrow(readFile(key + ".xml"), entries, error) || !error.empty()) {
        out.problem = key + ".xml: " + error;
        return out;
    }
    auto sheet = BitmapData::fromFile(key + ".png");
    if (!sheet) {
        out.problem = "cannot read " + key + ".png";
        return out;
    }
    for (const FlxAtlasFrames::Entry& e : entries) {
        const FlxRect& r = e.rect;
        // A frame may touch the sheet's edge but not cross it: on a sheet 100 wide, x 80 with
        // width 20 is fine and x 90 with width 20 is not. Empty frames are rejected as well. The
        // loop carries on after a bad frame, so the names are complete and problem describes the
        // last bad one.
        if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > sheet->width ||
            r.y + r.height > sheet->height)
            out.problem = "frame " + e.name + " lies outside " + key + ".png";
        out.names.push_back(e.name);
    }
    return out;
}

// Searching backwards from position 0 can match only at the start, which makes this a "starts
// with" test. The prefix "purple0" therefore counts "purple0000" but not "purple hold piece0000".
int framesWithPrefix(const AtlasFrames& atlas, const std::string& prefix) {
    return int(std::count_if(atlas.names.begin(), atlas.names.end(),
                             [&](const std::string& n) { return n.rfind(prefix, 0) == 0; }));
}

// The three tables share one index, the note's column: entry 0 is purple, LEFT and left, and entry
// 3 is red, RIGHT and right. Reordering one means reordering them all.
const char* const COLOURS[4] = {"purple", "blue", "green", "red"};
const char* const DIRS[4] = {"LEFT", "DOWN", "UP", "RIGHT"};
const char* const LOWER[4] = {"left", "down", "up", "right"};

// Gives six prefixes for each of the four columns. Column 1, for example, gives "blue0", "blue
// hold piece", "blue hold end", "arrowDOWN", "down press" and "down confirm".
std::vector<std::string> notePrefixes() {
    std::vector<std::string> out;
    for (int i = 0; i < 4; ++i) {
        // The trailing 0 is the first digit of the frame number. Without it the prefix would also
        // match the hold pieces and ends of the same colour, and a missing note head would go
        // unnoticed.
        out.push_back(std::string(COLOURS[i]) + "0");
        out.push_back(std::string(COLOURS[i]) + " hold piece");
        // Column 0 has its own spelling and word order. Prefixes are matched letter by letter, so
        // correcting it here would make the test look for a different animation.
        out.push_back(i == 0 ? "pruple end hold" : std::string(COLOURS[i]) + " hold end");
        out.push_back(std::string("arrow") + DIRS[i]);
        out.push_back(std::string(LOWER[i]) + " press");
        out.push_back(std::string(LOWER[i]) + " confirm");
    }
    return out;
}

// Two variants for each colour, numbered from 1: "note splash purple 1", "note splash purple 2",
// and so on, eight in all.
std::vector<std::string> splashPrefixes() {
    std::vector<std::string> out;
    for (const char* c : COLOURS)
        for (int v = 1; v <= 2; ++v) out.push_back("note splash " + std::string(c) + " " + std::to_string(v));
    return out;
}

// The bitmap-font letters: bold and plain letters, digits and the named symbols.
std::vector<std::string> alphabetPrefixes() {
    std::vector<std::string> out;
    for (char c = 'a'; c <= 'z'; ++c) {
        std::string upper(1, char(c - 'a' + 'A'));
        // The letter a gives "A bold", "a lowercase" and "A capital": the bold and capital forms
        // are named by the upper-case letter, the lowercase form by the small one.
        out.insert(out.end(), {upper + " bold", std::string(1, c) + " lowercase", upper + " capital"});
    }
    for (char d = '0'; d <= '9'; ++d) out.insert(out.end(), {"bold" + std::string(1, d), std::string(1, d)});
    // Symbols whose frames go by other names, as a pair of bold name and plain name. The spellings
    // are matched exactly against the atlas, so they must stay as they are.
    const std::map<char, std::pair<std::string, std::string>> named = {
        {'!', {"EXCLAMATION POINT bold", "exclamation point"}},
        {'\'', {"APOSTRAPHIE bold", "apostraphie"}},
        {'.', {"PERIOD bold", "period"}},
        {'?', {"QUESTION MARK bold", "question mark"}},
        {'(', {"bold (", "("}},
        {')', {"bold )", ")"}},
        {'#', {"bold #", "hashtag"}},
        {',', {"bold ,", "comma"}}};
    for (char c : std::string("|~#$%()*+-:;<=>@[]^_.,'!?")) {
        // A symbol found in the table uses its two names, so '?' asks for "QUESTION MARK bold" and
        // "question mark". One that is absent uses the character itself, so '$' asks for "bold $"
        // and "$".
        auto it = named.find(c);
        out.push_back(it != named.end() ? it->second.first : "bold " + std::string(1, c));
        out.push_back(it != named.end() ? it->second.second : std::string(1, c));
    }
    return out;
}

// Root mean square level of a stretch of audio, taken over all channels together. The times become
// frame numbers, so 1.0 to 2.0 s at 44100 Hz covers frames 44100 up to but not including 88200.
// The range is clamped to the recording, and an empty range gives 0, which a caller sees as
// silence.
double rms(const DecodedAudio& audio, double fromSec, double toSec) {
    int64_t a = std::max<int64_t>(0, int64_t(fromSec * audio.sampleRate));
    int64_t b = std::min<int64_t>(audio.frames, int64_t(toSec * audio.sampleRate));
    if (b <= a) return 0;
    double sum = 0;
    for (int64_t f = a; f < b; ++f)
        for (int c = 0; c < audio.channels; ++c) {
            // Samples are interleaved, so frame f of channel c sits at f * channels + c. The index
            // is computed in 64 bits before it is converted.
            double s = audio.samples[size_t(f * audio.channels + c)];
            sum += s * s;
        }
    return std::sqrt(sum / double((b - a) * audio.channels));
}
} // namespace

TEST_F(DemoContentTest, AtlasesCarryEveryPrefixTheCodeAsksFor) {
    // Atlas under assets/ -> the prefixes the sprites add animations by. Extend this table with new atlases.
    const std::vector<std::pair<std::string, std::vector<std::string>>> required = {
        {"images/NOTE_assets", notePrefixes()},
        {"images/HURTNOTE_assets", notePrefixes()},
        {"images/noteSplashes", splashPrefixes()},
        {"images/HURTnoteSplashes", splashPrefixes()},
        {"shared/images/coin", {"youspinmerightroundbabyrightround"}},
        {"shared/images/shine", {"shine"}},
        {"images/checkboxanim", {"checkbox0", "checkbox anim reverse", "checkbox anim0", "checkbox finish"}},
        {"images/alphabet", alphabetPrefixes()},
        {"images/paperlogoBumpin", {"logo bumpin"}},
        {"images/gfDanceTitle", {"gfDance"}},
        {"images/titleEnter", {"Press Enter to Begin", "ENTER PRESSED"}},
        {"images/fadestuff", {"story", "freeplay", "credits", "shop", "settings"}},
        {"images/VLM_main_menu_assets",
         {"story mode basic", "story mode white", "freeplay basic", "freeplay white", "shop basic",
          "shop white", "settings basic", "settings white", "credits basic", "credits white"}},
        {"images/stageprops", {"propboplol"}},
        {"images/streamer",
         {"redstreamer", "bluestreamer", "yellowstreamer", "purplestreamer", "greenstreamer",
          "lockedstreamer"}},
        {"images/murbs", {"murbbop"}},
        {"images/UI_assets",
         {"leftarrowidle", "leftarrowpress", "uparrowidle", "uparrowpress", "downarrowidle", "downarrowpress",
          "rightarrowidle", "Easy", "Normal", "Hard", "lock"}},
        {"images/chapterload", {"loadin"}},
        {"images/characters/BOYFRIEND", {"BF idle dance"}},
        {"images/characters/GRUNDLEWICK",
         {"Dad idle dance", "Dad Sing Note LEFT", "Dad Sing Note DOWN", "Dad Sing Note UP",
          "Dad Sing Note RIGHT"}},
        {"images/chart_quant", {"chart_quant"}},
        {"images/luaDemoSpinner", {"spinner idle", "spinner flash"}},
        {"images/star", {"star_normal"}},
        {"images/menucharacters/Menu_Dad", {"M Dad Idle"}},
        {"images/campaign_menu_UI_assets", {"lock"}},
        {"shared/images/speech_bubble",
         {"speech bubble normal", "AHH speech bubble", "speech bubble middle", "AHH Speech Bubble middle"}},
        {"images/dialogue/bf_portrait", {"bf talk", "bf idle"}},
    };
    // Problems are reported with EXPECT, so one broken atlas does not hide the others. A prefix
    // needs at least one frame whose name starts with it.
    for (const auto& [key, prefixes] : required) {
        AtlasFrames atlas = readAtlas(path("assets/" + key));
        EXPECT_EQ(atlas.problem, "") << key;
        for (const std::string& prefix : prefixes)
            EXPECT_GT(framesWithPrefix(atlas, prefix), 0) << key << " lacks \"" << prefix << "\"";
    }
}

TEST_F(DemoContentTest, MenuArtIsThereUnderTheNamesTheMenusUse) {
    // The chapter titles are played by exact frame names.
    for (const char* state : {"true", "false"}) {
        AtlasFrames chapters = readAtlas(path(std::string("assets/images/chapters") + state));
        EXPECT_EQ(chapters.problem, "");
        // The comparison is for the whole list, so a missing, extra or reordered chapter frame
        // fails, not just a renamed one.
        EXPECT_EQ(chapters.names, (std::vector<std::string>{"chapter0000", "chapter0001", "chapter0002",
                                                            "chapter0003", "chapter0004"}));
    }
    for (const char* key : {"titlescroll",
                            "secondscroll",
                            "harrowfield_logo",
                            "Pp",
                            "menuBGBlue",
                            "menuDesat",
                            "tolbert",
                            "stagebackground",
                            "stagefloor",
                            "score",
                            "characterselectarrows",
                            "curtainabove",
                            "chapterselect",
                            "track",
                            "tracktext",
                            "stagecurtains",
                            "storymenu/tutorial",
                            "storymenu/amberweek",
                            "storymenu/lockedweek",
                            "storymenu/week1",
                            "menubackgrounds/menu_stage",
                            "Menu_Tracks",
                            "menudifficulties/easy",
                            "menudifficulties/normal",
                            "menudifficulties/hard",
                            "funkay",
                            "icons/icon-pibble",
                            "icons/icon-autumn",
                            "icons/icon-mumblet",
                            "icons/icon-dj",
                            "icons/icon-Yape",
                            "icons/icon-Captain",
                            "icons/icon-monopibble"})
        EXPECT_TRUE(BitmapData::fromFile(path(std::string("assets/images/") + key + ".png"))) << key;
    auto layout = Json::parseFile(path("assets/images/gfDanceTitle.json"));
    ASSERT_TRUE(layout.ok()) << layout.error;
    EXPECT_GT(layout.value["bpm"].toFloat(), 0);
    // No chart under an extra song's id: the play screen keys special behaviour on those ids.
    for (const FreeplayState::ExtraSong& extra : FreeplayState::EXTRA_SONGS)
        EXPECT_FALSE(fs::exists(path("assets/data/" + Paths::formatToSongPath(extra.name)))) << extra.name;
    // A menu-character file for the default and for every name a week gives, each with its scale.
    std::set<std::string> names = {"bf"};
    // The week editor's new week names its own.
    const Dynamic fresh = WeekData::createWeekFile().get("weekCharacters");
    // Names from a freshly created week file are added too, so a week made in the editor and saved
    // unchanged also finds its characters.
    for (size_t i = 0; i < fresh.size(); ++i) names.insert(fresh[int(i)].asString());
    // Fills weeksLoaded, which the loop below reads, so it has to come first.
    WeekData::reloadWeekFiles(true);
    for (const auto& [week, data] : WeekData::weeksLoaded)
        for (int i = 0; i < int(data->weekCharacters.size()); ++i)
            names.insert(data->weekCharacters[i].asString());
    for (const std::string& name : names) {
        auto file = Json::parseFile(path("assets/images/menucharacters/" + name + ".json"));
        ASSERT_TRUE(file.ok()) << name << ": " << file.error;
        EXPECT_TRUE(file.value["scale"].isNumber()) << name;
        AtlasFrames atlas = readAtlas(path("assets/images/menucharacters/" + file.value["image"].asString()));
        EXPECT_EQ(atlas.problem, "") << name;
        // Both animation fields are frame-name prefixes for the atlas named by "image". A prefix
        // without a frame would leave the menu character with nothing to play.
        EXPECT_GT(framesWithPrefix(atlas, file.value["idle_anim"].asString()), 0) << name;
        EXPECT_GT(framesWithPrefix(atlas, file.value["confirm_anim"].asString()), 0) << name;
    }
}

TEST_F(DemoContentTest, CharacterFilesNameAnimationsTheirAtlasesHold) {
    // Character -> animation names the play screen and the game-over overlay play.
    std::vector<std::string> sings, misses;
    // Builds "singLEFT" and "singLEFTmiss" and their counterparts for the other three directions.
    // The comma joins both calls into the loop's single statement.
    for (const char* d : DIRS)
        sings.push_back(std::string("sing") + d), misses.push_back(std::string("sing") + d + "miss");
    // The first list is taken by value, so the joined result is a new list and sings and misses
    // can be reused for several characters.
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::map<std::string, std::vector<std::string>> required = {
        {"bf", with(with({"idle", "hey", "scared"}, sings), misses)},
        {"gf", with({"danceLeft", "danceRight", "cheer", "scared"}, sings)},
        {"dad", with({"idle"}, sings)},
        {"bfdeath", {"firstDeath", "deathLoop", "deathConfirm"}},
    };
    for (const auto& [name, anims] : required) {
        auto parsed = Json::parseFile(path("assets/characters/" + name + ".json"));
        ASSERT_TRUE(parsed.ok()) << name << ": " << parsed.error;
        const Dynamic& file = parsed.value;
        AtlasFrames atlas = readAtlas(path("assets/images/" + file["image"].asString()));
        EXPECT_EQ(atlas.problem, "") << name;
        // Maps each animation name in the character file to the number of atlas frames behind it.
        // The lookup further down uses operator[], which yields 0 for a name the file lacks, so a
        // missing animation and one without frames fail the same check.
        std::map<std::string, int> frames;
        for (int i = 0; i < int(file["animations"].size()); ++i) {
            const Dynamic& a = file["animations"][i];
            frames[a["anim"].asString()] = framesWithPrefix(atlas, a["name"].asString());
            // Offsets must be a pair.
            EXPECT_EQ(a["offsets"].size(), 2u)
                << name << " " << a["anim"].asString(); // counts as a miss animation
        }
        for (const std::string& anim : anims) EXPECT_GT(frames[anim], 0) << name << " lacks " << anim;
        EXPECT_FALSE(file["healthicon"].asString().empty());
        EXPECT_TRUE(fs::exists(path("assets/images/icons/icon-" + file["healthicon"].asString() + ".png")))
            << name;
    }
    // The game-over fall must run long enough for the overlay's camera to start following.
    auto death = Json::parseFile(path("assets/characters/bfdeath.json")).value;
    AtlasFrames atlas = readAtlas(path("assets/images/" + death["image"].asString()));
    // The count is taken from the first entry of the animation list, so the fall has to stay first
    // in bfdeath.json.
    EXPECT_GE(framesWithPrefix(atlas, death["animations"][0]["name"].asString()), 13);
}

TEST_F(DemoContentTest, ImagesLoadWithTheSizesTheCodeCuts) {
    for (const char* icon : {"face", "bf", "gf", "dad"}) {
        auto image = BitmapData::fromFile(path(std::string("assets/images/icons/icon-") + icon + ".png"));
        ASSERT_TRUE(image) << icon;
        EXPECT_EQ(image->width, 300) << icon; // two 150-pixel frames side by side
        EXPECT_EQ(image->height, 150) << icon;
    }
    for (const char* skin : {"NOTE_assets", "HURTNOTE_assets"}) {
        auto grid = BitmapData::fromFile(path(std::string("assets/images/pixelUI/") + skin + ".png"));
        auto ends = BitmapData::fromFile(path(std::string("assets/images/pixelUI/") + skin + "ENDS.png"));
        ASSERT_TRUE(grid && ends) << skin;
        // The note sheet is cut into 4 columns and 5 rows, and the hold-end sheet into 4 columns
        // and 2 rows. The sizes must divide evenly: a grid 68 pixels wide gives cells of 17, while
        // 70 would leave 2 pixels over.
        EXPECT_TRUE(grid->width % 4 == 0 && grid->height % 5 == 0) << skin;
        EXPECT_TRUE(ends->width % 4 == 0 && ends->height % 2 == 0) << skin;
    }
    std::vector<std::string> stills = {"images/healthBar",
                                       "images/timeBar",
                                       "images/overlay",
                                       "images/ready",
                                       "images/set",
                                       "images/go",
                                       "images/sick",
                                       "images/good",
                                       "images/bad",
                                       "images/shit",
                                       "images/combo",
                                       "shared/images/stageback",
                                       "shared/images/stagefront",
                                       "shared/images/stage_light",
                                       "shared/images/stagecurtains",
                                       "images/pixelUI/ready-pixel",
                                       "images/pixelUI/set-pixel",
                                       "images/pixelUI/date-pixel"};
    // Adds the ten digit images, num0 to num9, to the list.
    for (int d = 0; d <= 9; ++d) stills.push_back("images/num" + std::to_string(d));
    for (const std::string& key : stills)
        EXPECT_TRUE(BitmapData::fromFile(path("assets/" + key + ".png"))) << key;
}

TEST_F(DemoContentTest, EveryJsonFileParses) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        auto parsed = Json::parseFile(entry.path());
        EXPECT_TRUE(parsed.ok()) << entry.path() << ": " << parsed.error;
        std::string text = readFile(entry.path());
        // A line break followed by a tab must occur somewhere in the text, so a file written on a
        // single line or indented with spaces fails even though it parses.
        EXPECT_NE(text.find("\n\t"), std::string::npos) << entry.path() << " is not tab-indented";
    }
    // Guards against a pass with nothing checked: if the walk found hardly any JSON files, the
    // loop above would succeed without proving much.
    EXPECT_GT(files, 20);
}

TEST_F(DemoContentTest, ChartsLoadWithTheGameLoader) {
    // Set before the weeks are loaded, together with the false argument below. In this mode the
    // list includes the free-play week "cascade", so its charts are covered as well.
    PlayState::isStoryMode = false;
    WeekData::reloadWeekFiles(false);
    // Tutorial is put in by hand and the weeks add the rest. The search below skips songs already
    // listed, so none is loaded twice.
    std::vector<std::string> songs = {"Tutorial"};
    for (const std::string& week : WeekData::weeksList)
        for (int i = 0; i < int(WeekData::weeksLoaded.at(week)->songs.size()); ++i) {
            std::string song = WeekData::weeksLoaded.at(week)->songs[i][0].asString();
            if (std::find(songs.begin(), songs.end(), song) == songs.end()) songs.push_back(song);
        }
    ASSERT_GE(songs.size(), 4u);
    bool tempoChanges = false;
    for (const std::string& song : songs) {
        std::string folder = Paths::formatToSongPath(song);
        // The suffixes stand for three charts in the same folder. For tamblewick-battle they give
        // "tamblewick-battle-easy", "tamblewick-battle" and "tamblewick-battle-hard".
        for (const char* suffix : {"-easy", "", "-hard"}) {
            Dynamic chart = Song::loadFromJson(folder + suffix, folder);
            ASSERT_FALSE(chart.isNull()) << folder << suffix;
            EXPECT_EQ(chart["song"].asString(), song);
            // Loading a chart sets this directory as a side effect. The fallback "?" keeps an
            // unset value apart from an empty one, so the check fails if the loader never set it.
            EXPECT_EQ(StageData::forceNextDirectory.value_or("?"), ""); // the stage's images are shared ones
            int notes = 0;
            double previousEnd = 0;
            for (int s = 0; s < int(chart["notes"].size()); ++s) {
                const Dynamic& section = chart["notes"][s];
                tempoChanges = tempoChanges || section["changeBPM"].asBool();
                EXPECT_EQ(section["lengthInSteps"].asInt(), 16);
                for (int n = 0; n < int(section["sectionNotes"].size()); ++n) {
                    const Dynamic& note = section["sectionNotes"][n];
                    ++notes;
                    // Here previousEnd holds the time of the first note in the last section that
                    // had notes, not the end of that section. If that note is at 2000 ms, a note
                    // at 1990 ms in a later section fails. Notes within a section may come in any
                    // order, and the small margin absorbs rounding.
                    EXPECT_GE(note[0].asFloat(), previousEnd - 1e-6) << folder << " section " << s;
                    // Columns 0 to 7 are four for each side. Which side the lower four belong to
                    // depends on the section, as the stress chart test works out.
                    EXPECT_TRUE(note[1].asInt() >= 0 && note[1].asInt() <= 7) << folder;
                    EXPECT_GE(note[2].asFloat(), 0) << folder;
                }
                // Notes of a section lie within it: none earlier than the previous section's first note.
                if (section["sectionNotes"].size() > 0) previousEnd = section["sectionNotes"][0][0].asFloat();
            }
            EXPECT_GT(notes, 0) << folder << suffix;
        }
        Dynamic events = Song::loadFromJson("events", folder);
        ASSERT_FALSE(events.isNull()) << folder;
        // The events file is loaded by the same loader from the song's folder, and has to hold at
        // least one event for each song.
        EXPECT_GT(events["events"].size(), 0u) << folder;
        EXPECT_TRUE(fs::exists(path("assets/songs/" + folder + "/Inst.ogg"))) << folder;
    }
    EXPECT_TRUE(tempoChanges) << "no demo song changes its tempo";

    // The play screen's fallback chart.
    EXPECT_FALSE(Song::loadFromJson("tutorial", "tutorial").isNull());
}

TEST_F(DemoContentTest, StressChartHasTwelveThousandHeldNotesOnBothSides) {
    Dynamic chart = Song::loadFromJson("cascade", "cascade");
    ASSERT_FALSE(chart.isNull());
    EXPECT_DOUBLE_EQ(chart["speed"].asFloat(), 3.0);
    int notes = 0, heldPlayer = 0, heldOpponent = 0;
    for (int s = 0; s < int(chart["notes"].size()); ++s) {
        const Dynamic& section = chart["notes"][s];
        for (int n = 0; n < int(section["sectionNotes"].size()); ++n) {
            const Dynamic& note = section["sectionNotes"][n];
            ++notes;
            // Columns 0 to 3 belong to the side the section is set to. With mustHitSection true,
            // column 2 is the player's and column 5 the opponent's; with it false, column 2 is the
            // opponent's and column 5 the player's. Comparing the two booleans covers all four
            // cases.
            bool player = (note[1].asInt() < 4) == section["mustHitSection"].asBool();
            // The conditional picks one of the two counters itself, not a copy, so the increment
            // lands in the right one. Notes with length 0 are not held and count only towards the
            // total.
            if (note[2].asFloat() > 0) ++(player ? heldPlayer : heldOpponent);
        }
    }
    EXPECT_EQ(notes, 12000);
    EXPECT_GT(heldPlayer, 100);
    EXPECT_GT(heldOpponent, 100);
}

TEST_F(DemoContentTest, StageAndWeeksLoadWithTheGameLoaders) {
    Dynamic stage = StageData::getStageFile("stage");
    ASSERT_FALSE(stage.isNull());
    EXPECT_EQ(stage["directory"].asString(), "");
    EXPECT_EQ(stage["boyfriend"].size(), 2u);

    PlayState::isStoryMode = false;
    WeekData::reloadWeekFiles(false);
    // The list is copied because the story-mode load further down fills the same static again.
    std::vector<std::string> freeplay = WeekData::weeksList;
    PlayState::isStoryMode = true;
    WeekData::reloadWeekFiles(true);
    std::vector<std::string> story = WeekData::weeksList;
    EXPECT_EQ(freeplay,
              (std::vector<std::string>{"tutorial", "amberweek", "cascade", "lockedweek", "hiddenweek"}));
    // The stress chart is free play only.
    EXPECT_EQ(story, (std::vector<std::string>{"tutorial", "amberweek", "lockedweek", "hiddenweek"}));
    // Two weeks stay locked for the story menu: one listed with a padlock, one hidden until unlocked.
    for (const auto& [name, week] : WeekData::weeksLoaded) {
        const bool locked = name == "lockedweek" || name == "hiddenweek";
        // The lock is checked from both ends: the flag in the week's data and the answer of the
        // free-play menu must agree. The hidden week is locked too, and differs from the padlocked
        // one only in hiddenUntilUnlocked.
        EXPECT_EQ(week->startUnlocked, !locked) << name;
        EXPECT_EQ(week->hiddenUntilUnlocked, name == "hiddenweek") << name;
        EXPECT_EQ(FreeplayState::weekIsLocked(name), locked) << name;
    }
}

TEST_F(DemoContentTest, VoicesSoundOnTheChartedNotes) {
    Dynamic chart = Song::loadFromJson("tamblewick-battle", "tamblewick-battle");
    ASSERT_FALSE(chart.isNull());
    DecodedAudio voices, inst;
    std::string error;
    ASSERT_TRUE(OggDecoder::decodeFile(path("assets/songs/tamblewick-battle/Voices.ogg"), voices, error))
        << error;
    ASSERT_TRUE(OggDecoder::decodeFile(path("assets/songs/tamblewick-battle/Inst.ogg"), inst, error))
        << error;
    double quiet = 1e9, lastNote = 0;
    int notes = 0;
    for (int s = 0; s < int(chart["notes"].size()); ++s)
        for (int n = 0; n < int(chart["notes"][s]["sectionNotes"].size()); ++n) {
            // Chart times are in milliseconds, audio times in seconds.
            double t = chart["notes"][s]["sectionNotes"][n][0].asFloat() / 1000;
            // Listens from 10 to 60 ms after the start of the note, so even a short note is judged
            // while it should be sounding. Notes of both sides are checked, since they share the
            // one voices file.
            EXPECT_GT(rms(voices, t + 0.01, t + 0.06), 0.02) << "silent voices at " << t << " s";
            // Keeps the largest time seen, because notes inside a section need not be in time
            // order.
            lastNote = std::max(lastNote, t);
            ++notes;
        }
    // Without enough notes the loop above would prove little, and lastNote would not be a useful
    // end point for the checks below.
    ASSERT_GT(notes, 50);
    // After the last note (and its tail) the voices fall silent while the instrumental plays on.
    quiet = rms(voices, lastNote + 1.0, lastNote + 2.0);
    // The limit for silence is a tenth of the level a sounding note must exceed, which leaves a
    // clear gap between the two.
    EXPECT_LT(quiet, 0.002);
    EXPECT_GT(rms(inst, lastNote + 1.0, lastNote + 2.0), 0.02);
    // The level above is measured only over the part of the window that exists, so the track's
    // length needs a check of its own to show that it lasts through the whole second.
    EXPECT_GE(double(inst.frames) / inst.sampleRate, lastNote + 2.0);
}

TEST_F(DemoContentTest, FontsLibrariesAndSoundsAreInPlace) {
    for (const char* lib :
         {"videos", "songs", "shared", "week2", "week3", "week4", "week5", "week6", "default"}) {
        auto manifest = Json::parseFile(path(std::string("manifest/") + lib + ".json"));
        ASSERT_TRUE(manifest.ok()) << lib << ": " << manifest.error;
        // The root path in a manifest is relative to the top of the pack, and must name a folder
        // that exists.
        EXPECT_TRUE(fs::is_directory(path(manifest.value["rootPath"].asString()))) << lib;
    }
    for (const char* font :
         {"vcr.ttf", "pixel.otf", "brisco.ttf", "paperfont.otf", "nokiafc22.ttf", "monsterrat.ttf"}) {
        std::string error;
        // The font is loaded by the engine's own reader, so a file that is present but cannot be
        // read as a font fails too.
        EXPECT_TRUE(FontFile::load(path(std::string("assets/fonts/") + font), error))
            << font << ": " << error;
    }
    // Asking for the size of a missing file throws, which ends this test as a failure before the
    // sounds are reached. An empty file fails the comparison instead.
    for (const char* licence : {"fonts-dejavu-core", "fonts-dejavu-extra", "fonts-liberation2"})
        EXPECT_TRUE(fs::file_size(path(std::string("assets/fonts/") + licence + ".copyright.txt")) > 0)
            << licence;
    const std::vector<std::string> sounds = {"sounds/intro3",
                                             "sounds/intro2",
                                             "sounds/intro1",
                                             "sounds/introGo",
                                             "sounds/intro3-pixel",
                                             "sounds/intro2-pixel",
                                             "sounds/intro1-pixel",
                                             "sounds/introGo-pixel",
                                             "sounds/missnote1",
                                             "sounds/missnote2",
                                             "sounds/missnote3",
                                             "sounds/hitsound",
                                             "sounds/scrollMenu",
                                             "sounds/confirmMenu",
                                             "sounds/cancelMenu",
                                             "sounds/vlm_loss_sfx",
                                             "sounds/vlm_loss_sfx-pixel",
                                             "music/freakyMenu",
                                             "shared/music/tea-time",
                                             "shared/music/breakfast",
                                             "music/Foldedpart1",
                                             "music/Foldedloop",
                                             "music/Foldedconfirm",
                                             "music/offsetSong",
                                             "sounds/Metronome_Tick",
                                             "sounds/GF_1",
                                             "sounds/GF_2",
                                             "sounds/GF_3",
                                             "sounds/GF_4",
                                             "sounds/coincollect"};
    for (const std::string& sound : sounds) {
        DecodedAudio audio;
        std::string error;
        // Each sound is decoded, not just looked up, and must hold at least one frame.
        EXPECT_TRUE(OggDecoder::decodeFile(path("assets/" + sound + ".ogg"), audio, error))
            << sound << ": " << error;
        EXPECT_GT(audio.frames, 0) << sound;
    }
    // The calibration track loops on a beat: a whole number of 128 BPM beats long.
    DecodedAudio offsetSong;
    std::string error;
    ASSERT_TRUE(OggDecoder::decodeFile(path("assets/music/offsetSong.ogg"), offsetSong, error)) << error;
    // A beat at 128 BPM lasts 60 / 128 = 0.46875 s, so a track of 30 s would be exactly 64 beats.
    // The margin of 0.01 beat is about 4.7 ms.
    const double beats = offsetSong.frames / double(offsetSong.sampleRate) / (60.0 / 128);
    EXPECT_NEAR(beats, std::round(beats), 0.01);
}

TEST_F(DemoContentTest, AvoidsTheNamesTheCodeKeysOn) {
    const std::set<std::string> reserved = {"oskerra",        "purple-streamer-battle",
                                            "monster",        "monopibble",
                                            "shifty-sticker", "disco-devil",
                                            "cordavel",       "bf-hole",
                                            "bf-graphics",    "colors",
                                            "bf-pixel-dead"};
    for (const char* folder : {"assets/data", "assets/songs", "assets/characters", "assets/stages"})
        for (const auto& entry : fs::directory_iterator(path(folder))) {
            // The stem drops the extension, so a character file is compared by its bare name while
            // a song folder keeps its own. The walk covers the top level of each folder and does
            // not go deeper.
            std::string name = entry.path().stem().string();
            EXPECT_EQ(reserved.count(name), 0u) << folder << "/" << name;
            if (std::string(folder) == "assets/characters") {
                // A result of 0 would mean that the name starts with "gf-". The plain character
                // "gf" does not, so it passes.
                EXPECT_NE(name.rfind("gf-", 0), 0u) << name;
            }
        }
}

TEST_F(DemoContentTest, TwoRunsGiveIdenticalFiles) {
    // A second pack from a separate run, to be compared with the one the fixture uses.
    const std::string& second = DemoPack::secondRoot();
    ASSERT_FALSE(second.empty()) << DemoPack::error();
    std::map<std::string, std::string> a, b;
    auto collect = [](const std::string& base, std::map<std::string, std::string>& into) {
        for (const auto& entry : fs::recursive_directory_iterator(base))
            if (entry.is_regular_file())
                into[fs::relative(entry.path(), base).string()] = readFile(entry.path());
    };
    collect(root, a);
    collect(second, b);
    // With equal counts, finding each file of the first pack in the second also proves that the
    // second has no extra ones.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        auto other = b.find(name);
        ASSERT_NE(other, b.end()) << name;
        // Comparing inside EXPECT_TRUE keeps a failure message down to the file name; EXPECT_EQ
        // would print the contents of both files.
        EXPECT_TRUE(other->second == bytes) << name << " differs between two runs";
    }
}

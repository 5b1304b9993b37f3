/*
 * Writes the pack's fixed data in one pass and judges whether an existing pack can be kept. The
 * library table drives both halves: generate makes a manifest and a folder for each entry, and
 * upToDate later looks for those same manifests. The stamp has its own call, apart from generate,
 * so the caller decides when in the run it is written. Problems with single files are left to the
 * writer's error list and do not stop the pass.
 */
#include "DemoData.h"

#include "content/StageData.h"

#include "util/Dynamic.h"

#include "ContentWriter.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {
// An entry added here gets a manifest on the next run, and packs without that manifest are
// rejected by upToDate.
const char* const LIBRARIES[] = {"videos", "songs", "shared", "week2",  "week3",
                                 "week4",  "week5", "week6",  "default"};

// The source is an absolute path on the build machine, the target a bare file name under
// assets/fonts, and the package ties the font to its licence file.
struct FontCopy {
    const char* source;
    const char* package;
    const char* target;
};
// Freely licensed stand-ins under the file names the game registers.
const FontCopy FONTS[] = {
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "fonts-dejavu-core", "vcr.ttf"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", "fonts-dejavu-core", "pixel.otf"},
    {"/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf", "fonts-liberation2", "brisco.ttf"},
    {"/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf", "fonts-liberation2",
     "paperfont.otf"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf", "fonts-dejavu-extra", "nokiafc22.ttf"},
    {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", "fonts-liberation2",
     "monsterrat.ttf"},
};

// Both the writer and the check build the text here, so a changed version number makes the
// comparison fail.
std::string stampText() {
    return "Velmora demo content, generator version " + std::to_string(DemoData::VERSION) + "\n";
}

Dynamic rgb(int r, int g, int b) {
    return Dynamic::array({r, g, b});
}

// Each song is an array of name, character and colour. `before` holds the file name of the
// preceding week without its extension, such as "amberweek" for cascade, and is empty for the
// first week.
Dynamic week(std::vector<Dynamic> songs, const std::string& before, const std::string& story,
             const std::string& name, Dynamic colour, bool hideStory) {
    return Dynamic::object({{"songs", Dynamic::array(std::move(songs))},
                            {"weekCharacters", Dynamic::array({"dad", "bf", "gf"})},
                            {"weekBackground", "stage"},
                            {"weekBefore", before},
                            {"storyName", story},
                            {"weekName", name},
                            {"freeplayColor", colour},
                            {"startUnlocked", true},
                            {"hiddenUntilUnlocked", false},
                            {"hideStoryMode", hideStory},
                            {"hideFreeplay", false},
                            {"difficulties", ""}});
}
} // namespace

void DemoData::generate(ContentWriter& out) {
    for (const char* lib : LIBRARIES) {
        // The default library is the assets folder itself; the others are subfolders, so "week2"
        // gives "assets/week2/".
        std::string folder = std::string(lib) == "default" ? "assets/" : "assets/" + std::string(lib) + "/";
        out.writeJson("manifest/" + std::string(lib) + ".json",
                      Dynamic::object({{"name", lib}, {"rootPath", folder}}));
        // The folder is made even if nothing is written into it, so that the manifest's rootPath
        // exists.
        out.makeFolder(folder);
    }

    std::string credits =
        "Fonts of this pack, copied from Debian font packages under the names the game asks for.\n"
        "Each package's licence is in the file of that package's name.\n\n";
    // The readme grows in the loop that copies the fonts, so its lines follow the table, for
    // example "vcr.ttf: DejaVuSansMono.ttf (fonts-dejavu-core)".
    for (const FontCopy& f : FONTS) {
        out.copyFrom(f.source, std::string("assets/fonts/") + f.target);
        credits += std::string(f.target) + ": " + std::filesystem::path(f.source).filename().string() + " (" +
                   f.package + ")\n";
    }
    // Several fonts share a package, so licences are copied once per package. A package newly used
    // in FONTS must be added to this list as well, or its licence is not copied.
    for (const char* package : {"fonts-dejavu-core", "fonts-dejavu-extra", "fonts-liberation2"})
        out.copyFrom(std::string("/usr/share/doc/") + package + "/copyright",
                     std::string("assets/fonts/") + package + ".copyright.txt");
    out.write("assets/fonts/README.txt", credits);

    // The stock stage is the one the game falls back on, so both read the same record.
    out.writeJson("assets/stages/stage.json", StageData::builtInStage());

    out.writeJson("assets/weeks/tutorial.json",
                  week({Dynamic::array({"Tutorial", "gf", rgb(165, 0, 77)})}, "", "Learn the Lanes",
                       "Tutorial", rgb(165, 0, 77), false));
    out.writeJson("assets/weeks/amberweek.json",
                  week({Dynamic::array({"Tamblewick Battle", "dad", rgb(146, 113, 253)}),
                        Dynamic::array({"Tidewater", "dad", rgb(80, 140, 220)}),
                        Dynamic::array({"Lanternlight", "dad", rgb(240, 170, 60)})},
                       "tutorial", "Amber Shore", "Amber Week", rgb(146, 113, 253), false));
    // The stress chart is listed in free play only.
    out.writeJson("assets/weeks/cascade.json",
                  week({Dynamic::array({"Cascade", "dad", rgb(90, 90, 90)})}, "amberweek", "Cascade",
                       "Stress Test", rgb(90, 90, 90), true));
    out.write("assets/weeks/weekList.txt", "tutorial\namberweek\ncascade\nlockedweek\nhiddenweek\n");

    out.write("mods/readme.txt",
              "Mod folders go here; modsList.txt beside the game lists which are enabled.\n");
}

void DemoData::writeStamp(ContentWriter& out) {
    out.write(STAMP, stampText());
}

// The cheap checks come first: a missing stamp, then different text, then a missing manifest each
// end in false before file times are compared.
bool DemoData::upToDate(const std::string& root) {
    std::ifstream in(std::filesystem::path(root) / STAMP, std::ios::binary);
    if (!in) return false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text != stampText()) return false;
    for (const char* lib : LIBRARIES)
        if (!std::filesystem::exists(std::filesystem::path(root) / "manifest" / (std::string(lib) + ".json")))
            return false;
    // A generator rebuilt since the pack was made may draw differently: stale too.
    std::error_code ec;
    // If the link cannot be read, the path is empty and the time lookup fails as well, so one test
    // of ec covers both. The pack then counts as current on its stamp text and manifests alone.
    auto self = std::filesystem::last_write_time(std::filesystem::read_symlink("/proc/self/exe", ec), ec);
    if (ec) return true;
    // Equal times count as current. The error is read after the comparison because && evaluates
    // its left side first.
    return std::filesystem::last_write_time(std::filesystem::path(root) / STAMP, ec) >= self && !ec;
}

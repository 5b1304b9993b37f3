/*
 * Builds one list of credit rows and lets the player move through it. create() gathers rows into
 * creditsStuff, mods first and built-in rows last, then makes one text item per row, so an item's
 * place in grpOptions is also its index in creditsStuff. Every selection change goes through
 * changeSelection(), which passes over titles, sets each item's distance from the selection in
 * targetY, and updates the description box and background fade. update() reads the keys and slides
 * the person rows towards the positions that targetY implies.
 */
#include "menus/CreditsState.h"

#include "content/CoolUtil.h"
#include "content/NameChecker.h"
#include "content/Paths.h"
#include "controls/Controls.h"
#include "menus/MainMenuState.h"
#include "online/DiscordClient.h"
#include "widgets/Alphabet.h"
#include "widgets/AttachedSprite.h"

#include "core/FlxG.h"
#include "core/FlxTypedGroup.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "input/FlxKeyboard.h"
#include "sound/FlxSound.h"
#include "sound/FlxSoundFrontEnd.h"
#include "tween/FlxTween.h"
#include "util/Std.h"

#include <algorithm>
#include <cmath>

// The project's own credits: its parts and the libraries and fonts it is built with.
const std::vector<CreditsState::Row> CreditsState::BUILT_IN = {
    {"VLM TSL Team"},
    {"Play Screen", "velmora", "Notes, judgement, scoring and the stage", "https://www.libsdl.org", "6040A0"},
    {"Menus", "velmora", "Title, main menu, story menu and free play", "https://www.libsdl.org", "7050B0"},
    {"Options", "velmora", "Option pages, controls and note colours", "https://www.libsdl.org", "8060C0"},
    {"Rewards", "velmora", "Coins, the shop, achievements and credits", "https://www.libsdl.org", "9070D0"},
    {"Online", "velmora", "Trophies and presence", "https://curl.se", "A080E0"},
    {"Scripting", "velmora", "The Lua bridge and the objects scripts make", "https://luajit.org", "5030A0"},
    {"Dialogue", "velmora", "Cutscene and portrait dialogue", "https://www.libsdl.org", "603090"},
    {"Chart Editor", "velmora", "Charts, events and test play", "https://www.libsdl.org", "703080"},
    {"Asset Editors", "velmora", "Characters, weeks and portraits", "https://www.libsdl.org", "803070"},
    {"Sprites", "velmora", "Characters, icons and effects", "https://www.libsdl.org", "903060"},
    {"Audio", "velmora", "Mixer, decoding and music sync", "https://xiph.org/vorbis/", "A03050"},
    {"Video", "velmora", "Cutscene playback", "https://www.videolan.org/vlc/libvlc.html", "B03040"},
    {"Engine", "velmora", "States, sprites, cameras, tweens and text", "", "306090"},
    {"Tests", "velmora", "Screen tests on the headless session", "", "3070A0"},
    {"Demo Content", "velmora", "The generated demo pack", "", "3080B0"},
    {"Tooling", "velmora", "Replay, benchmarks and fuzz targets", "", "3090C0"},
    {"Brindle Engine Team"},
    {"SDL 2", "engine", "Window, input and audio output", "https://www.libsdl.org", "1E4A8C"},
    {"epoxy", "engine", "OpenGL function loading", "https://github.com/anholt/libepoxy", "2E5A9C"},
    {"FreeType", "engine", "Font rasterising", "https://freetype.org", "3E6AAC"},
    {""},
    {"Former Engine Members"},
    {"stb", "library", "Image loading and writing", "https://github.com/nothings/stb", "408040"},
    {""},
    {"Engine Contributors"},
    {"LuaJIT", "library", "Runs the Lua scripts", "https://luajit.org", "508850"},
    {"libvorbis", "library", "Ogg Vorbis audio", "https://xiph.org/vorbis/", "609060"},
    {"PCRE2", "library", "Regular expressions", "https://www.pcre.org", "709870"},
    {"libcurl", "library", "Web requests", "https://curl.se", "80A080"},
    {"pugixml", "library", "Atlas XML reading", "https://pugixml.org", "90A890"},
    {""},
    {"Zardle' Crew"},
    {"nlohmann json", "library", "JSON reading and writing", "https://github.com/nlohmann/json", "A06030"},
    {"OpenSSL", "library", "Digests and encryption", "https://www.openssl.org", "B07040"},
    {"DejaVu Fonts", "font", "Letters of the demo art", "https://dejavu-fonts.github.io", "C08050"},
    {"Liberation Fonts", "font", "Letters of the menus", "https://github.com/liberationfonts", "D09060"},
};

// Splits the text into lines and each line into fields at "::", keeping empty fields. A line
// without "::" gives one field and so becomes a title, and a blank line becomes a spacer. Every
// row therefore has at least one field, which create() relies on when it reads row[0].
std::vector<CreditsState::Row> CreditsState::parseCredits(const std::string& text,
                                                          const std::string& folder) {
    std::vector<Row> rows;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Turns a backslash followed by "n" in the file into a real line break, so one field can
        // hold several lines. Moving on by one steps past the break just inserted.
        for (size_t at = 0; (at = line.find("\\n", at)) != std::string::npos;)
            line.replace(at, 2, "\n"), at += 1;
        Row row;
        size_t from = 0;
        while (true) {
            const size_t sep = line.find("::", from);
            row.push_back(line.substr(from, sep == std::string::npos ? std::string::npos : sep - from));
            if (sep == std::string::npos) break;
            from = sep + 2;
        }
        // Five fields reach up to the colour, so the folder lands at index 5 of a five-field row.
        // create() reads it there to find the icon; shorter rows carry no folder.
        if (row.size() >= 5) row.push_back(folder);
        rows.push_back(std::move(row));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    rows.push_back({""});
    return rows;
}

CreditsState::CreditsState() = default;

// Appends one mod's rows to creditsStuff at most once per folder name. A blank name stands for the
// mods root and skips the name check, since no folder goes into the path.
void CreditsState::pushModCreditsToList(const std::string& folder) {
    if (std::find(modsAdded.begin(), modsAdded.end(), folder) != modsAdded.end()) return;
    const bool root = StringTools::trim(folder).empty();
    // A refused folder name reads nothing, as a missing file would.
    if (root || NameChecker::check(folder, "mod folder")) {
        const std::string file =
            root ? Paths::mods("data/credits.txt") : Paths::mods(folder + "/data/credits.txt");
        if (auto text = Paths::readTextOnDisk(file)) {
            std::vector<Row> rows = parseCredits(*text, folder);
            creditsStuff.insert(creditsStuff.end(), rows.begin(), rows.end());
        }
    }
    // Recorded even when nothing was read, so a later pass does not try the same folder again.
    modsAdded.push_back(folder);
}

void CreditsState::create() {
    DiscordClient::changePresence("In the Menus", std::nullopt);
    persistentUpdate = true;

    bg = make<FlxSprite>();
    bg->loadGraphic(Paths::image("menuDesat"));
    add(bg);
    bg->screenCenter();

    grpOptions = make<FlxTypedGroup<Alphabet>>();
    add(grpOptions);

    // First pass: the mods list sets the order. A line is the folder, a bar and a flag, so "foo|1"
    // gives folder "foo" and flag "1". A line without a bar has an empty flag and counts as
    // switched off.
    if (Paths::existsOnDisk("modsList.txt")) {
        const std::vector<std::string> lines = CoolUtil::coolTextFile("modsList.txt");
        if (lines.size() > 1 && !lines.front().empty()) {
            for (const std::string& line : lines) {
                const size_t bar = line.find('|');
                const std::string folder = line.substr(0, bar);
                const std::string enabled = bar == std::string::npos ? "" : line.substr(bar + 1);
                const std::string lower = StringTools::toLowerCase(folder);
                // The ignore list is compared in lower case, while modsAdded is compared with the
                // name exactly as written.
                if (std::find(Paths::ignoreModFolders.begin(), Paths::ignoreModFolders.end(), lower) !=
                        Paths::ignoreModFolders.end() ||
                    std::find(modsAdded.begin(), modsAdded.end(), folder) != modsAdded.end())
                    continue;
                // The flag ends at the next bar if there is one, so "foo|1|x" still counts as
                // switched on. A folder that is switched off goes into modsAdded without its rows,
                // which makes the directory pass below leave it out.
                if (enabled.substr(0, enabled.find('|')) == "1")
                    pushModCreditsToList(folder);
                else
                    modsAdded.push_back(folder);
            }
        }
    }
    // Second pass: folders the list did not mention. The mods root follows, and the built-in rows
    // close the list, so there is at least one person row to select.
    for (const std::string& folder : Paths::getModDirectories()) pushModCreditsToList(folder);
    pushModCreditsToList("");
    creditsStuff.insert(creditsStuff.end(), BUILT_IN.begin(), BUILT_IN.end());

    for (int i = 0; i < int(creditsStuff.size()); ++i) {
        const Row& row = creditsStuff[size_t(i)];
        const bool title = unselectableCheck(i);
        auto text = make<Alphabet>(0, 70 * i, row[0], title);
        text->isMenuItem = true;
        text->screenCenter(FlxAxes::X);
        // The extra 70 pixels to the left given to person rows match the resting place update()
        // uses for the selected row, centred minus 70.
        text->yAdd -= 70;
        if (!title) text->x -= 70;
        text->forceX = text->x;
        text->targetY = i;
        grpOptions->add(text);
        if (title) continue;

        // The icon has to be looked up in the mod that supplied the row, so that folder is current
        // only while the sprite is made. It is cleared straight after, so the next row does not
        // inherit it.
        if (row.size() >= 6) Paths::currentModDirectory = row[5];
        auto icon = make<AttachedSprite>("credits/" + row[1]);
        icon->xAdd = text->width + 10;
        icon->sprTracker = text.get();
        iconArray.push_back(icon);
        add(icon);
        Paths::currentModDirectory = "";
        // The selection starts on the first person row; -1 means none has been found yet.
        if (curSelected == -1) curSelected = i;
    }

    descBox = make<AttachedSprite>();
    // A single black pixel, which changeSelection() stretches to fit the description.
    descBox->makeGraphic(1, 1, 0xFF000000);
    descBox->xAdd = -10;
    descBox->yAdd = -10;
    descBox->alphaMult = 0.6;
    descBox->alpha = 0.6;
    add(descBox);

    descText = make<FlxText>(50, FlxG::height + offsetThing - 25, 1180, "", 32);
    descText->setFormat(Paths::diskPath(Paths::font("vcr.ttf")), 32, 0xFFFFFFFF, FlxTextAlign::CENTER);
    descText->scrollFactor.set(0, 0);
    descBox->sprTracker = descText.get();
    add(descText);

    // The background opens in the selected row's colour, and intendedColor has to agree with it
    // because changeSelection() compares against it to decide on a fade.
    bg->color = getCurrentBGColor();
    intendedColor = bg->color;
    changeSelection();
    MusicBeatState::create();
}

// An index outside the list counts as unselectable, so callers may pass one without checking it
// first.
bool CreditsState::unselectableCheck(int num) const {
    return num < 0 || num >= int(creditsStuff.size()) || creditsStuff[size_t(num)].size() <= 1;
}

// A plain value such as "6040A0" becomes "0xFF6040A0", which is fully opaque. A value that already
// starts with "0x" is used as written, including its alpha.
std::uint32_t CreditsState::getCurrentBGColor() const {
    if (curSelected < 0 || curSelected >= int(creditsStuff.size())) return 0;
    const Row& row = creditsStuff[size_t(curSelected)];
    if (row.size() < 5) return 0;
    std::string colour = row[4];
    if (colour.rfind("0x", 0) != 0) colour = "0xFF" + colour;
    return static_cast<std::uint32_t>(Std::parseInt(colour).value_or(0));
}

void CreditsState::cancelColorTween() {
    if (colorTween) colorTween->cancel();
    colorTween = nullptr;
}

// Moves by `change` and repeats the same move while it lands on a title. Passing the end goes to
// the other end rather than carrying the remainder: with 37 built-in rows alone, 35 + 3 is past
// the end and becomes 0, a title, so the next move lands on 3. A change of 0 refreshes the display
// and needs the selection to be on a person row already, or the loop would not end.
void CreditsState::changeSelection(int change) {
    if (auto scroll = Paths::sound("scrollMenu")) FlxG::sound.play(scroll, 0.4);
    // Only title rows: nothing can be selected.
    if (curSelected < 0) return;
    do {
        curSelected += change;
        if (curSelected < 0) curSelected = int(creditsStuff.size()) - 1;
        if (curSelected >= int(creditsStuff.size())) curSelected = 0;
    } while (unselectableCheck(curSelected));

    const std::uint32_t newColor = getCurrentBGColor();
    // Rows that share a colour leave a running fade alone. Otherwise the old fade is cancelled
    // first, so two tweens do not write the colour at once, and the new one starts from the colour
    // currently shown.
    if (newColor != intendedColor) {
        cancelColorTween();
        intendedColor = newColor;
        // The callback holds a weak reference, so a fade that finishes after the screen is gone
        // touches nothing, and the tween does not keep the screen alive.
        std::weak_ptr<FlxBasic> self = weak_from_this();
        colorTween = FlxTween::color(bg, 1, bg->color, intendedColor, {.onComplete = [self](FlxTween&) {
                                         if (auto alive = self.lock())
                                             static_cast<CreditsState&>(*alive).colorTween = nullptr;
                                     }});
    }

    int k = 0;
    for (const Ref<Alphabet>& item : *grpOptions) {
        // Zero marks the selected row, negative values lie above it and positive ones below.
        // Titles get a position too but keep their own alpha.
        item->targetY = k - curSelected;
        if (!unselectableCheck(k)) item->alpha = item->targetY == 0 ? 1 : 0.6;
        ++k;
    }

    const Row& row = creditsStuff[size_t(curSelected)];
    descText->setText(row.size() > 2 ? row[2] : "");
    // The text starts 75 pixels above its resting place and slides down. With a screen height of
    // 720 and a text height of 32 it goes from 553 to 628. The previous slide is cancelled, or
    // both would write y.
    descText->y = FlxG::height - descText->height + offsetThing - 60;
    if (moveTween) moveTween->cancel();
    moveTween = FlxTween::tween(descText, {{"y", descText->y + 75}}, 0.25, {.ease = FlxEase::sineOut});
    // Sized after setText(), because the box follows the new text's width and height.
    descBox->setGraphicSize(static_cast<int>(descText->width + 20), static_cast<int>(descText->height + 25));
    descBox->updateHitbox();
}

void CreditsState::update(double elapsed) {
    // Brings quiet menu music back at half the full volume per second, so from silence it needs
    // about 1.4 seconds to reach 0.7.
    if (FlxG::sound.music && FlxG::sound.music->volume() < 0.7)
        FlxG::sound.music->setVolume(FlxG::sound.music->volume() + 0.5 * elapsed);

    Controls* input = controls();
    // `quitting` closes the input once BACK has been taken, because update() can still run before
    // the new state takes over.
    if (!quitting && input) {
        if (creditsStuff.size() > 1) {
            const int step = FlxG::keys.pressed(FlxKey::SHIFT) ? 3 : 1;
            if (input->UI_UP_P()) {
                changeSelection(-step);
                holdTime = 0;
            }
            if (input->UI_DOWN_P()) {
                changeSelection(step);
                holdTime = 0;
            }
            if (input->UI_DOWN() || input->UI_UP()) {
                // Key repeat: after half a second of holding, the list moves ten times a second.
                // The floors count the tenths crossed in this frame. Going from 0.58 to 0.62 gives
                // 0 and 1, so one step, and a long frame crosses several and moves by that many at
                // once.
                const int before = static_cast<int>(std::floor((holdTime - 0.5) * 10));
                holdTime += elapsed;
                const int after = static_cast<int>(std::floor((holdTime - 0.5) * 10));
                if (holdTime > 0.5 && after - before > 0)
                    changeSelection((after - before) * step * (input->UI_UP() ? -1 : 1));
            }
        }
        if (input->ACCEPT() && curSelected >= 0) {
            const Row& row = creditsStuff[size_t(curSelected)];
            // The link is optional, and a row with an empty one, such as "Engine", does nothing.
            if (row.size() > 3 && !row[3].empty()) CoolUtil::browserLoad(row[3]);
        }
        if (input->BACK()) {
            cancelColorTween();
            if (auto cancel = Paths::sound("cancelMenu")) FlxG::sound.play(cancel);
            MusicBeatState::switchState(make<MainMenuState>());
            quitting = true;
        }
    }

    // Covers a share of the remaining distance, about a fifth per frame at 60 frames a second. The
    // clamp stops a long frame from overshooting the goal.
    const double factor = std::clamp(elapsed * 12, 0.0, 1.0);
    for (const Ref<Alphabet>& item : *grpOptions) {
        if (!item->isBold) {
            const double centred = (FlxG::width - item->width) / 2;
            // Unselected rows form a slope: 160 for a neighbour, 120 two rows away, 40 less for
            // each further row. Items marked bold stay where create() put them.
            const double goal = item->targetY == 0 ? centred - 70 : 200 - 40 * std::abs(item->targetY);
            item->x += (goal - item->x) * factor;
            item->forceX = item->x;
        }
    }
    MusicBeatState::update(elapsed);
}

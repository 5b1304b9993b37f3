/*
 * Builds the dialogue pictures, portraits, scripts and sounds in memory and writes them out
 * through the ContentWriter. jobs() draws nothing itself: it returns a list of callables, and the
 * work happens when the caller runs them. Picture jobs paint Canvas frames, gather them in a
 * SparrowAtlas and write that once filled, while effect() turns a small drawing function into a
 * job that synthesises, normalises and encodes one sound. The cutscene scripts refer by name to
 * pictures and sounds that other jobs write, so a rename has to be made on both sides.
 */
#include "DialogueArt.h"

#include "util/Dynamic.h"

#include "Canvas.h"
#include "ContentWriter.h"
#include "HudArt.h"
#include "OggEncoder.h"
#include "SoundArt.h"
#include "SparrowAtlas.h"
#include "Synth.h"
#include "TextArt.h"

#include <string>

namespace {
using Job = std::function<void(ContentWriter&)>;

constexpr std::uint32_t PAPER = 0xFFF4ECD8;
constexpr std::uint32_t INK = 0xFF2A2420;

// The paper box: a sheet unfolding over six frames, then the open sheet (frame 6, the still box).
void paperBox(ContentWriter& out) {
    std::vector<Canvas> frames;
    for (int i = 0; i <= 6; ++i) {
        Canvas c(1700, 560);
        // The fraction runs from 1/7 to 1, so frame 0 is a strip about 74 pixels high starting
        // near y 243, and frame 6 is 520 high starting at y 20. Deriving y from h keeps the sheet
        // centred while it unfolds.
        const double open = (i + 1) / 7.0;
        const double h = 520 * open, y = (560 - h) / 2;
        c.fillRect(20, y, 1660, h, INK);
        // The paper is inset 12 pixels on every side, which leaves the ink showing as a border.
        // The max keeps the height from going negative if a sheet is ever made thinner than 24
        // pixels.
        c.fillRect(32, y + 12, 1636, std::max(0.0, h - 24), PAPER);
        // The ruled lines sit at fixed heights (150, 240, 330 and 420), which a half-open sheet
        // would not cover, so they wait for the last frame.
        if (i == 6)
            for (int line = 0; line < 4; ++line) c.fillRect(300, 150 + line * 90, 1300, 3, 0xFFD8CCB0);
        frames.push_back(std::move(c));
    }
    SparrowAtlas atlas;
    atlas.addAnimation("dialoguebox-paper", frames);
    atlas.write(out, "assets/shared/images/cutscenes/dialoguebox-paper");
}

// The chapter loading card: a dark screen with a title and a turning dot.
void chapterCard(ContentWriter& out) {
    TextArt title(HudArt::ART_FONT, 64);
    // Rendered once and stamped into each frame; its width is known only after rendering, so the
    // centring below is worked out from the finished canvas.
    Canvas words = title.render("Chapter 1", 0xFFFFFFFF, 0xFF000000, 4);
    std::vector<Canvas> frames;
    for (int i = 0; i < 4; ++i) {
        Canvas c(1280, 720, 0xFF101018);
        c.draw(words, (1280 - words.width()) / 2, 300);
        // Four dots at x 600, 626, 652 and 678, where frame i lights dot i, so the light moves one
        // dot per frame and wraps when the animation loops.
        for (int d = 0; d < 4; ++d) c.fillCircle(600 + d * 26, 420, 8, d == i ? 0xFFFFFFFF : 0xFF505060);
        frames.push_back(std::move(c));
    }
    SparrowAtlas atlas;
    atlas.addAnimation("loadout", frames);
    atlas.write(out, "assets/shared/images/chapterload");

    // The notice after a chapter's card, shown at a tenth of its size.
    Canvas notice(2400, 1200, 0xFF1E3A5A);
    // The canvas becomes 240 by 120 at the size it is shown, so the lettering has to be this large
    // to stay readable.
    TextArt big(HudArt::ART_FONT, 260);
    Canvas news = big.render("New stuff!", 0xFFFFE070, 0xFF000000, 16);
    notice.draw(news, (2400 - news.width()) / 2, (1200 - news.height()) / 2);
    out.write("assets/shared/images/newstuff.png", notice.png());
}

// The speech bubble: every type, its opening and its looping frames.
void speechBubble(ContentWriter& out) {
    // One bubble type: the two animation names, plus the flags that choose its look. angry sets
    // the edge colour and how far the tail swings, middle sets where the tail hangs.
    struct Kind {
        const char* loop;
        const char* open;
        bool angry;
        bool middle;
    };
    // Keep spelling and case exactly: apart from case, "speech bubble normal" is the beginning of
    // "Speech Bubble Normal Open", so the capitals help to tell a loop from its opening.
    const Kind kinds[] = {
        {"speech bubble normal", "Speech Bubble Normal Open", false, false},
        {"AHH speech bubble", "speech bubble loud open", true, false},
        {"speech bubble middle", "Speech Bubble Middle Open", false, true},
        {"AHH Speech Bubble middle", "speech bubble Middle loud open", true, true},
    };
    SparrowAtlas atlas;
    for (const Kind& k : kinds) {
        // Paints one frame. grow scales the ellipse about a fixed centre, and wobble shifts the
        // tip of the tail sideways while its base stays put. At full size the edge ellipse spans x
        // 22 to 1218 and y 22 to 318, so it fits the 1240 by 360 canvas.
        auto draw = [&](double grow, int wobble) {
            Canvas c(1240, 360);
            const double w = 1180 * grow, h = 280 * grow;
            const double cx = 620, cy = 170;
            const std::uint32_t edge = k.angry ? 0xFFB02020 : 0xFF000000;
            c.fillEllipse(cx, cy, w / 2 + 8, h / 2 + 8, edge);
            c.fillEllipse(cx, cy, w / 2, h / 2, 0xFFFFFFFF);
            // A bubble that is still growing has no tail, because the tail's place is fixed for
            // the full-size ellipse.
            if (grow >= 1) {
                // Pointing right; the box flips it for speakers on the left.
                const double tail = k.middle ? cx : 1020;
                c.fillPolygon(
                    {{tail - 30, cy + h / 2 - 20}, {tail + 30, cy + h / 2 - 20}, {tail + wobble, 355}}, edge);
            }
            return c;
        };
        std::vector<Canvas> opening, looping;
        // The steps are 0.55, 0.7, 0.85 and 1, so the last opening frame is full size and already
        // has its tail, upright, which leads into the loop. Changing these numbers so that the
        // last falls short of 1 would drop the tail from it.
        for (int i = 1; i <= 4; ++i) opening.push_back(draw(0.4 + 0.15 * i, 0));
        // Two frames with the tip to the left and then to the right: 12 pixels for angry bubbles,
        // 4 for the others.
        for (int i = 0; i < 2; ++i) looping.push_back(draw(1, k.angry ? (i ? 12 : -12) : (i ? 4 : -4)));
        atlas.addAnimation(k.open, opening);
        atlas.addAnimation(k.loop, looping);
    }
    atlas.write(out, "assets/shared/images/speech_bubble");
}

Dynamic pair(double a, double b) {
    return Dynamic::array({a, b});
}

// A portrait atlas with a talking (looping) and a still (idle-only) expression, and its file.
void portrait(ContentWriter& out, const std::string& name, const std::string& side, std::uint32_t skin,
              std::uint32_t hair) {
    // Painted back to front: a black ellipse, the skin 8 pixels smaller so that a rim remains,
    // then hair, eyes and mouth. The two versions differ in the mouth's vertical radius alone, 40
    // open and 8 closed, so the head does not jump between frames.
    auto face = [&](bool open) {
        Canvas c(500, 560);
        c.fillEllipse(250, 300, 200, 230, 0xFF000000);
        c.fillEllipse(250, 300, 192, 222, skin);
        c.fillEllipse(250, 110, 200, 90, hair);
        c.fillEllipse(180, 270, 18, 26, INK);
        c.fillEllipse(320, 270, 18, 26, INK);
        c.fillEllipse(250, 420, 70, open ? 40 : 8, INK);
        return c;
    };
    SparrowAtlas atlas;
    // Talking alternates the open and the closed mouth; idle is the closed face alone. The
    // animations below refer to these two names, so both places must agree.
    atlas.addAnimation(name + " talk", {face(true), face(false)});
    atlas.addAnimation(name + " idle", {face(false)});
    atlas.write(out, "assets/images/dialogue/" + name + "_portrait");
    // "still" uses the idle frames for its loop as well, so the mouth stays shut while the text
    // runs. The expressions in the JSON dialogue, such as "still" for gf, are these "anim" names.
    const Dynamic animations = Dynamic::array({
        Dynamic::object({{"anim", "talk"},
                         {"loop_name", name + " talk"},
                         {"loop_offsets", pair(0, 0)},
                         {"idle_name", name + " idle"},
                         {"idle_offsets", pair(0, 0)}}),
        Dynamic::object({{"anim", "still"},
                         {"loop_name", name + " idle"},
                         {"loop_offsets", pair(0, 0)},
                         {"idle_name", name + " idle"},
                         {"idle_offsets", pair(0, 0)}}),
    });
    // The image is given without its folder, although the atlas was written to the same folder as
    // this file.
    out.writeJson("assets/images/dialogue/" + name + ".json",
                  Dynamic::object({{"image", name + "_portrait"},
                                   {"dialogue_pos", side},
                                   {"scale", 1},
                                   {"position", pair(side == "center" ? 0 : 20, 0)},
                                   {"no_antialiasing", false},
                                   {"animations", animations}}));
}

void portraits(ContentWriter& out) {
    portrait(out, "bf", "left", 0xFFFFD8B0, 0xFF2E9BD6);
    portrait(out, "dad", "right", 0xFFE8C8F0, 0xFF3A1A5A);
    portrait(out, "gf", "center", 0xFFFFD8B0, 0xFFB0203A);
}

// The picture of the cutscenes' "bg" and "fade" commands.
void cutscenePicture(ContentWriter& out) {
    // Later shapes cover earlier ones: sky, sun, ground, then a darker mound centred on the
    // ground's top edge at y 560. The scripts call this picture by its file name, "shore".
    Canvas c(1280, 720);
    c.gradientRect(0, 0, 1280, 720, 0xFF6FA8DC, 0xFFF6D7A7);
    c.fillEllipse(1000, 180, 90, 90, 0xFFFFF3B0);
    c.fillRect(0, 560, 1280, 160, 0xFF5E8C4A);
    c.fillEllipse(300, 560, 260, 90, 0xFF4E7A3E);
    out.write("assets/shared/images/cutscenes/dialogue/images/bg/shore.png", c.png());
}

// Changes the synth's samples in place, and has to do so before encoding, or the file would keep
// the raw mix level.
void save(ContentWriter& out, const std::string& path, Synth& s) {
    s.normalise(0.7);
    out.write(path, OggEncoder::encode(s.samples(), s.rate()));
}

Job effect(const std::string& path, double seconds, std::function<void(Synth&)> draw) {
    // Everything is captured by value because the job runs after effect() has returned and its
    // parameters are gone. The Synth is made inside the job, so jobs do not share a sample buffer.
    return [=](ContentWriter& out) {
        Synth s(SoundArt::SAMPLE_RATE, seconds);
        draw(s);
        save(out, path, s);
    };
}

void texts(ContentWriter& out) {
    // Holds the folder and the start of the file name together; the endings below complete it for
    // the default, Spanish and Brazilian texts.
    const std::string folder = "assets/data/tamblewick-battle/tamblewick-battle";
    // Fields are set off by colons, and the narrator's lines leave the second one empty.
    // "shorewind", "shore" and "chime" are the base names of files made by other jobs here.
    out.write(folder + "Dialogue.txt", ":music:shorewind:\n"
                                       ":music:fadeIn:\n"
                                       ":bg:shore:\n"
                                       ":narrator::The tide is out on the amber shore.\n"
                                       ":bf:normal:Beep! Ready for a song?\n"
                                       ":gf:normal:Keep to the beat, both of you.\n"
                                       ":sound:chime:\n"
                                       ":bf:normal:Here we go!\n");
    out.write(folder + "Dialoguespanish.txt", ":music:shorewind:\n"
                                              ":music:fadeIn:\n"
                                              ":bg:shore:\n"
                                              ":narrator::La marea ha bajado en la orilla.\n"
                                              ":bf:normal:¡Bip! ¿Listos para cantar?\n"
                                              ":gf:normal:Seguid el ritmo, los dos.\n"
                                              ":bf:normal:¡Vamos!\n");
    out.write(folder + "Dialoguebrazil.txt", ":music:shorewind:\n"
                                             ":music:fadeIn:\n"
                                             ":bg:shore:\n"
                                             ":narrator::A maré baixou na praia.\n"
                                             ":bf:normal:Bip! Prontos para cantar?\n"
                                             ":gf:normal:Sigam o ritmo, os dois.\n"
                                             ":bf:normal:Vamos lá!\n");
    out.write("assets/data/lanternlight/lanternlightDialogueend.txt",
              ":fade:shore:\n"
              ":bf:normal:The lanterns are lit. What a week!\n"
              ":gf:normal:See you on the next shore.\n");
    // Builds one line of the JSON dialogue, with the same speed for each. The first parameter
    // hides the function portrait() inside this lambda.
    auto say = [](const char* portrait, const char* expression, const char* text, const char* box) {
        return Dynamic::object({{"portrait", portrait},
                                {"expression", expression},
                                {"text", text},
                                {"boxState", box},
                                {"speed", 0.05}});
    };
    out.writeJson("assets/data/tidewater/dialogue.json",
                  Dynamic::object({{"dialogue", Dynamic::array({
                                                    say("bf", "talk", "The water is rising!", "normal"),
                                                    say("dad", "talk", "Then sing louder!", "angry"),
                                                    say("gf", "still", "Both of you, on the beat.", "normal"),
                                                })}}));
}
} // namespace

// The plain functions convert to Job directly; sounds are added through effect(), whose second
// argument is the length of the buffer in seconds.
std::vector<Job> DialogueArt::jobs() {
    std::vector<Job> list = {paperBox, chapterCard, speechBubble, portraits, cutscenePicture, texts};
    list.push_back(effect("assets/sounds/dialogueClose.ogg", 0.12,
                          [](Synth& s) { s.sweep(0, 0.1, 880, 440, 0.5, Wave::Square); }));
    list.push_back(effect("assets/sounds/clickText.ogg", 0.08, [](Synth& s) { s.hat(0, 0.8); }));
    list.push_back(effect("assets/sounds/tbc.ogg", 1.5, [](Synth& s) {
        // Notes 60, 64 and 68 enter a quarter second apart, and each is shortened by its delay
        // (1.2, 0.95, 0.7), so all three end together at 1.2 seconds.
        for (int i = 0; i < 3; ++i)
            s.tone(i * 0.25, 1.2 - i * 0.25, Synth::noteHz(60 + i * 4), 0.3, Wave::Triangle);
    }));
    list.push_back(effect("assets/sounds/4-tbc.ogg", 2, [](Synth& s) {
        // The same stacking with four notes, 57, 62, 67 and 72, which all end at 1.7 seconds.
        for (int i = 0; i < 4; ++i)
            s.tone(i * 0.25, 1.7 - i * 0.25, Synth::noteHz(57 + i * 5), 0.3, Wave::Triangle);
    }));
    list.push_back(effect("assets/sounds/tolbert.ogg", 0.6, [](Synth& s) {
        s.tone(0, 0.2, 988, 0.4, Wave::Square);
        s.tone(0.2, 0.35, 1319, 0.4, Wave::Square);
    }));
    // The speakers' typing sounds, each its own pitch and colour.
    struct Typing {
        const char* name;
        double hz;
        Wave wave;
    };
    // The job must copy t: it is a reference into a temporary list that is destroyed after the
    // loop, long before the job runs.
    for (const Typing& t : {Typing{"FoldedText", 520, Wave::Triangle}, Typing{"bftext", 740, Wave::Square},
                            Typing{"pibbletext", 620, Wave::Square}, Typing{"colorsText", 880, Wave::Sine},
                            Typing{"devilText", 220, Wave::Saw}, Typing{"tolbertsup", 440, Wave::Square},
                            Typing{"pixelText", 660, Wave::Square}, Typing{"wrennatext", 990, Wave::Triangle},
                            Typing{"rubberText", 330, Wave::Saw}})
        list.push_back(
            effect(std::string("assets/shared/sounds/cutscenes/dialogue/sounds/") + t.name + ".ogg", 0.06,
                   [t](Synth& s) { s.tone(0, 0.05, t.hz, 0.4, t.wave); }));
    // This sound and the music below go under images/, in the same cutscenes/dialogue folder that
    // holds the shore picture, unlike the typing sounds above.
    list.push_back(effect("assets/shared/images/cutscenes/dialogue/sounds/chime.ogg", 0.8, [](Synth& s) {
        s.tone(0, 0.7, Synth::noteHz(84), 0.3, Wave::Sine);
        s.tone(0.1, 0.6, Synth::noteHz(88), 0.25, Wave::Sine);
    }));
    list.push_back(effect("assets/shared/images/cutscenes/dialogue/music/shorewind.ogg", 8, [](Synth& s) {
        // Four two-second bars fill the eight-second buffer exactly. Even bars play 60, 64 and 67,
        // odd bars 57, 61 and 64.
        for (int bar = 0; bar < 4; ++bar)
            for (int n : {0, 4, 7})
                s.tone(bar * 2.0, 2.0, Synth::noteHz((bar % 2 ? 57 : 60) + n), 0.08, Wave::Sine);
    }));
    return list;
}

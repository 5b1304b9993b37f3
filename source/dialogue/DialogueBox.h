#pragma once
// The paper cutscene dialogue box of the story chapters: typed lines with a speaker icon and a
// typing sound per speaker, full-screen pictures, music and sound commands, a black cover and, for
// five songs, an illustration set whose pieces the commands show and animate. SPACE skips the whole
// dialogue, any other key advances a line. The closing box of a chapter's last song records the
// chapter in the save store and shows its continuation card before it hands over.
//
// Lines are ":word:argument:text"; the word names a speaker or a command (see startDialogue).

#include "display/FlxSpriteGroup.h"

#include <functional>
#include <string>
#include <vector>

class Alphabet;
class FlxSound;
class FlxText;
class FlxTypeText;
class HealthIcon;

class DialogueBox : public FlxSpriteGroup {
public:
    // talkingRight is accepted and not used. The song is the play screen's current chart.
    DialogueBox(bool talkingRight = true, std::vector<std::string> dialogueList = {});

    Ref<FlxSprite> box;
    std::string curCharacter;
    std::string curAnim;
    bool canpress = true;
    bool vorpoanimate = false;
    bool gfshake = false;
    bool pencilrepeat = false;
    // Kept in the field only, never drawn.
    Ref<Alphabet> dialogue;
    std::vector<std::string> dialogueList;
    Ref<FlxText> skipText;
    Ref<FlxText> tbctxt;
    Ref<FlxTypeText> swagDialogue;
    Ref<FlxText> dropText;
    Ref<FlxSprite> cutsceneImage;
    Ref<FlxSprite> fadeImage;
    Ref<FlxSound> sound;
    // What runs when the dialogue is over; the owner sets it.
    std::function<void()> finishThing;
    int holdtime = 0;
    Ref<HealthIcon> icons;

    // The illustration sets; only the current song's set is made.
    Ref<FlxSprite> bf6, pausanpiker, black6, enemies6, flash6, gf6, vorpo16, vorpo26, ohduck6, bg6;
    Ref<FlxSprite> bf10, gf10, bg10, pencils10, light10, lines10, ohduck10, vorpo102, vorpo10;
    Ref<FlxSprite> boat13, sea13, sky13, circle_island13, clover_island13, heart_island13, pica_island13,
        rocks_113, rocks_213, skull_island13, cloudsback13;
    Ref<FlxSprite> bf16happy, bf16scared, smoke16, bg16, holepuncher, people16, microphone16, shocked16;
    Ref<FlxSprite> bg31pt1, fg31pt1, risingtape31, bg31pt2, lines31, risingtape31pt2, vorpo311, vorpo312,
        vorpo313, vorpo314;

    Ref<FlxSprite> blackShit;
    bool dialogueOpened = false;
    bool dialogueStarted = false;
    bool onetime = true;
    bool shake = false;
    bool okflippinstopdashake = false;
    bool c13 = false;
    bool isEnding = false;
    bool animatedCutscene = false;
    bool firstimage = true;
    bool zoosh = false;
    bool whitehere = false;
    Ref<FlxSprite> white;

    // The song id the sets, motions and chapter ends are chosen by ("Disco Devil" → "disco-devil").
    std::string songId;

    // Drops the empty lines at the front and splits the current line into word, argument and text.
    void cleanDialog();
    // Shows the current line (a speaker) or runs it and goes on (a command).
    void startDialogue();
    // Rebuilds the typed text and its shadow for the current speaker.
    void changeposition();
    void changeSound(const std::string& name, double volume);
    // One cycle of the speaker icon's rocking; it starts the next itself.
    void resetangle();
    // Closes the box: fades, the chapter end when the song's closing dialogue raised it, then the
    // owner's finishThing.
    void endDialogue();

    // The finish action has run (it runs once).
    bool finished() const { return handedOver; }

    void update(double elapsed) override;
    void destroy() override;
    std::string_view className() const override { return "DialogueBox"; }

private:
    bool handedOver = false;
    void buildSet();
    Ref<FlxSprite> picture(const std::string& key, double x, double y, double factor, bool divide = false);
    Ref<FlxSprite> fullWhite(double alpha = 1);
    void speaker(const std::string& portrait, const std::string& soundName, double volume, bool silhouette);
    void holdSpeaker(const std::string& portrait, const std::string& soundName);
    void backgroundCommand();
    void musicCommand();
    void soundCommand();
    void sequence6();
    void sequence10();
    void sequence16();
    void sequence31();
    void motions();
    void handOver(bool menuMusic);
    void chapterEnd();
    // A timer whose callback runs only while the box is alive and not destroyed.
    void later(double seconds, std::function<void()> fn);
    void tweenTo(const Ref<FlxBasic>& object, std::vector<std::pair<std::string, double>> values,
                 double duration, double (*ease)(double) = nullptr, std::function<void()> done = {},
                 double delay = 0);
    std::function<void()> guarded(std::function<void()> fn);
};

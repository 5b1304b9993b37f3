#pragma once
// The dialogue editor: one speech-bubble dialogue file ({"dialogue": [lines]}) shown a line at a time
// as the game draws it — the portrait at its side, the bubble in the line's form, the text typed at
// the line's speed with its sound. A/D step lines, W/S expressions, O removes and P adds a line, Space
// retypes; the panel edits the shown line's fields and loads and saves the file.
//
// The list is never empty while the screen runs: removing the last line puts a default one there.

#include "app/MusicBeatState.h"

#include "core/Ref.h"
#include "util/Dynamic.h"

#include <memory>
#include <string>
#include <vector>

class Alphabet;
class DialogueCharacter;
class FileReference;
class FlxSprite;
class FlxText;
class FlxUICheckBox;
class FlxUIInputText;
class FlxUINumericStepper;
class FlxUITabMenu;

class DialogueEditorState : public MusicBeatState {
public:
    static const std::string DEFAULT_TEXT;
    static constexpr double DEFAULT_SPEED = 0.05;
    static const std::string DEFAULT_BUBBLETYPE;
    // What the expression label shows for a portrait without expressions.
    static const std::string NO_ANIMATIONS_TEXT;

    DialogueEditorState();
    ~DialogueEditorState() override;

    Ref<DialogueCharacter> character;
    Ref<FlxSprite> box;
    Ref<Alphabet> daText;
    Ref<FlxText> selectedText;
    Ref<FlxText> animText;
    Dynamic defaultLine;
    Dynamic dialogueFile;
    Ref<FlxUITabMenu> UI_box;
    Ref<FlxUIInputText> characterInputText;
    Ref<FlxUIInputText> lineInputText;
    Ref<FlxUICheckBox> angryCheckbox;
    Ref<FlxUINumericStepper> speedStepper;
    Ref<FlxUIInputText> soundInputText;
    int curSelected = 0;
    int curAnim = 0;
    std::vector<Ref<FlxUIInputText>> blockPressWhileTypingOn;
    bool transitioning = false;
    std::unique_ptr<FileReference> _file;

    void create() override;
    void update(double elapsed) override;
    void getEvent(const std::string& id, FlxBasic* sender, const Dynamic& data,
                  const std::vector<Dynamic>& params) override;
    void destroy() override;
    std::string_view className() const override { return "editors.DialogueEditorState"; }

    Dynamic copyDefaultLine() const;
    void changeText(int add = 0);
    void reloadCharacter();
    void updateTextBox();
    // A speed that is not a number or below 0.001 types the whole text at once.
    void reloadText(double speed = DEFAULT_SPEED);
    void characterAnimSpeed();

    void addEditorBox();
    void addDialogueLineUI();

    void loadDialogue();
    void onLoadComplete();
    void onLoadCancel();
    void onLoadError();
    void saveDialogue();
    void onSaveComplete();
    void onSaveCancel();
    void onSaveError();

    // Why a parsed file is not a dialogue file, or empty when it is one.
    static std::string refusal(const Dynamic& file);

private:
    // The shown line; line() writes into it, shownLine() reads without adding keys.
    Dynamic& line();
    const Dynamic& shownLine() const;
    int lineCount() const;
    int expressionCount() const;
    std::string expressionAt(int index) const;
    std::string animLabel() const;
    // Plays an expression, idle once the text has finished typing, else looping.
    void playExpression(const std::string& name);
    void stepExpression(int change);
    void removeLine();
    void addLine();
    void onAngryClicked();
};

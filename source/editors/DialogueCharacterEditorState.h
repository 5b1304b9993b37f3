#pragma once
// The dialogue portrait editor: one portrait file (images/dialogue/<name>.json) shown as the
// speech-bubble box shows it, beside the bubble with a typed sample text. In the "Animations" tab a
// red and a blue ghost show one expression's loop and idle forms, moved with WASD and the arrows; the
// view pans and zooms with the panels; the panels pick the side, edit the expressions, image,
// position, scale and smoothing, and load and save the file.
//
// The edited record J is the preview portrait's jsonFile; both ghosts hold the same record, and the
// portrait's expression map holds J's own entries, so an edit through any of them is an edit of J.

#include "app/MusicBeatState.h"

#include "core/Ref.h"
#include "display/FlxTypedSpriteGroup.h"
#include "util/Dynamic.h"

#include <memory>
#include <string>
#include <vector>

class Alphabet;
class DialogueCharacter;
class FileReference;
class FlxCamera;
class FlxText;
class FlxUICheckBox;
class FlxUIDropDownMenuCustom;
class FlxUIInputText;
class FlxUINumericStepper;
class FlxUITabMenu;

class DialogueCharacterEditorState : public MusicBeatState {
public:
    static const std::string DEFAULT_TEXT;
    static const std::string TIP_TEXT_MAIN;
    static const std::string TIP_TEXT_OFFSET;
    // What the expression label shows while the record has no expression.
    static const std::string NO_ANIMATIONS_TEXT;

    DialogueCharacterEditorState();
    ~DialogueCharacterEditorState() override;

    Ref<FlxSprite> box;
    Ref<Alphabet> daText;
    Ref<FlxText> tipText;
    Ref<FlxText> offsetLoopText;
    Ref<FlxText> offsetIdleText;
    Ref<FlxText> animText;
    Ref<FlxCamera> camGame;
    Ref<FlxCamera> camOther;
    Ref<FlxTypedSpriteGroup<FlxSprite>> mainGroup;
    Ref<FlxTypedSpriteGroup<FlxSprite>> hudGroup;
    Ref<DialogueCharacter> character;
    Ref<DialogueCharacter> ghostLoop;
    Ref<DialogueCharacter> ghostIdle;
    int curAnim = 0;
    Ref<FlxUITabMenu> UI_typebox;
    Ref<FlxUITabMenu> UI_mainbox;
    Ref<FlxUICheckBox> leftCheckbox;
    Ref<FlxUICheckBox> centerCheckbox;
    Ref<FlxUICheckBox> rightCheckbox;
    // Empty while none is chosen.
    std::string curSelectedAnim;
    std::vector<std::string> animationArray;
    Ref<FlxUIDropDownMenuCustom> animationDropDown;
    Ref<FlxUIInputText> animationInputText;
    Ref<FlxUIInputText> loopInputText;
    Ref<FlxUIInputText> idleInputText;
    Ref<FlxUIInputText> imageInputText;
    Ref<FlxUINumericStepper> scaleStepper;
    Ref<FlxUINumericStepper> xStepper;
    Ref<FlxUINumericStepper> yStepper;
    Ref<FlxUICheckBox> noAntialiasingCheckBox;
    std::vector<Ref<FlxUIInputText>> blockPressWhileTypingOn;
    // 0 both ghosts, 1 the idle ghost only, 2 the loop ghost only.
    int currentGhosts = 0;
    std::string lastTab = "Character";
    bool transitioning = false;
    std::unique_ptr<FileReference> _file;

    void create() override;
    void update(double elapsed) override;
    void getEvent(const std::string& id, FlxBasic* sender, const Dynamic& data,
                  const std::vector<Dynamic>& params) override;
    void destroy() override;
    std::string_view className() const override { return "editors.DialogueCharacterEditorState"; }

    // The edited record; record() reads it without adding the keys it lacks.
    Dynamic& jsonFile();
    const Dynamic& record() const;
    void reloadCharacter();
    void updateCharTypeBox();
    void updateTextBox();
    void reloadText();

    void addEditorBox();
    void addTypeUI();
    void addAnimationsUI();
    void addCharacterUI();
    void reloadAnimationsDropDown();

    void loadCharacter();
    void onLoadComplete();
    void onLoadCancel();
    void onLoadError();
    void saveCharacter();
    void onSaveComplete();
    void onSaveCancel();
    void onSaveError();
    // The file name "Save Character" offers for an image name: trimmed, cut before the first "_",
    // lower case, without blanks, plus ".json".
    static std::string defaultFileName(const std::string& image);

private:
    // The expression entries of J (empty when it has none).
    int expressionCount();
    std::string expressionAt(int index);
    std::string animLabel();
    void showOffsets(const Dynamic& entry);
    void chooseAnimation(const std::string& id);
    void addOrUpdateAnimation();
    void removeAnimation();
    void stepOffsets();
    void stepGhosts();
    void changeTab(const std::string& tab);
};

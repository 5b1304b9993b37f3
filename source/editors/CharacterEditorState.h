#pragma once
// The character editor: a modder tunes a character file by eye. The character stands over a preview
// stage with a tinted ghost of itself behind it (to line one animation up against another), the
// offset list, the point gameplay aims its camera at and the health bar. The arrows move the current
// animation's offset, I/J/K/L and E/Q pan and zoom, W/S/Space step and replay; three tab panels edit
// every other value, and "Save Character" offers the record through a save dialog.

#include "app/MusicBeatState.h"

#include "core/FlxTypedGroup.h"
#include "core/Ref.h"

#include <memory>
#include <string>
#include <vector>

class Character;
class FileReference;
class FlxButton;
class FlxCamera;
class FlxObject;
class FlxSprite;
class FlxText;
class FlxUICheckBox;
class FlxUIDropDownMenuCustom;
class FlxUIInputText;
class FlxUINumericStepper;
class FlxUITabMenu;
class HealthIcon;
struct CharacterAnimation;
struct CharacterFile;

namespace editors {

class CharacterEditorState : public MusicBeatState {
public:
    // An empty name stands for a missing one.
    explicit CharacterEditorState(std::string daAnim = "spooky", bool goToPlayState = true);
    ~CharacterEditorState() override;

    // The default character "Load Template" applies, as JSON text.
    std::string TemplateCharacter;
    bool onPixelBG = false;
    double OFFSET_X = 300;
    std::vector<std::string> characterList;
    int curAnim = 0;
    std::string daAnim;
    bool goToPlayState = true;

    Ref<Character> char_;
    Ref<Character> ghostChar;
    Ref<FlxText> textAnim;
    Ref<FlxTypedGroup<FlxSprite>> bgLayer;
    Ref<FlxTypedGroup<Character>> charLayer;
    Ref<FlxTypedGroup<FlxText>> dumbTexts;
    Ref<FlxObject> camFollow;
    Ref<FlxUITabMenu> UI_box;
    Ref<FlxUITabMenu> UI_characterbox;
    Ref<FlxCamera> camEditor;
    Ref<FlxCamera> camHUD;
    Ref<FlxCamera> camMenu;
    Ref<FlxButton> changeBGbutton;
    Ref<HealthIcon> leHealthIcon;
    Ref<FlxSprite> cameraFollowPointer;
    Ref<FlxSprite> healthBarBG;

    Ref<FlxUIDropDownMenuCustom> charDropDown;
    Ref<FlxUICheckBox> playableCheckBox;
    Ref<FlxUIInputText> imageInputText;
    Ref<FlxUIInputText> healthIconInputText;
    Ref<FlxUINumericStepper> singDurationStepper;
    Ref<FlxUINumericStepper> scaleStepper;
    Ref<FlxUINumericStepper> positionXStepper;
    Ref<FlxUINumericStepper> positionYStepper;
    Ref<FlxUINumericStepper> positionCameraXStepper;
    Ref<FlxUINumericStepper> positionCameraYStepper;
    Ref<FlxUICheckBox> flipXCheckBox;
    Ref<FlxUICheckBox> noAntialiasingCheckBox;
    Ref<FlxUINumericStepper> healthColorStepperR;
    Ref<FlxUINumericStepper> healthColorStepperG;
    Ref<FlxUINumericStepper> healthColorStepperB;
    Ref<FlxUIDropDownMenuCustom> ghostDropDown;
    Ref<FlxUIDropDownMenuCustom> animationDropDown;
    Ref<FlxUIInputText> animationInputText;
    Ref<FlxUIInputText> animationNameInputText;
    Ref<FlxUIInputText> animationIndicesInputText;
    Ref<FlxUINumericStepper> animationNameFramerate;
    Ref<FlxUICheckBox> animationLoopCheckBox;
    // The inputs whose focus holds the editor's keys off.
    std::vector<Ref<FlxUIInputText>> blockPressWhileTypingOn;

    // The save dialog in progress, or null.
    std::unique_ptr<FileReference> _file;

    void create() override;
    void update(double elapsed) override;
    void getEvent(const std::string& id, FlxBasic* sender, const Dynamic& data,
                  const std::vector<Dynamic>& params) override;
    void destroy() override;
    std::string_view className() const override { return "editors.CharacterEditorState"; }

    // Preview.
    void loadChar(bool asOpponent, bool rebuildOffsets = true);
    void reloadCharacterImage();
    void reloadGhost();
    void reloadBGs();
    void genBoyOffsets();
    void updatePointerPos();
    void updatePresence();
    CharacterAnimation* findAnimationByName(const std::string& name);

    // Panels.
    void addSettingsUI();
    void addCharacterUI();
    void addAnimationsUI();
    void reloadCharacterOptions();
    void reloadAnimationDropDown();
    void reloadCharacterDropDown();
    void resetHealthBarColor();

    // File.
    void loadTemplate();
    // The record "Save Character" writes, as text.
    std::string characterText() const;
    void saveCharacter();
    void onSaveComplete();
    void onSaveCancel();
    void onSaveError();

    // The indices typed in the Animations tab: only a text with a comma gives any; pieces that are not
    // a whole number of 0 or more are skipped.
    static std::vector<int> parseIndices(const std::string& text);

private:
    // Fills the animation fields from a record (the animation list's choice).
    void showAnimationFields(const CharacterAnimation& record);
    void addOrUpdateAnimation();
    void removeAnimation();
    void chooseGhost(int index);
    void applyTemplateTo(Character& target, const CharacterFile& record);
    void endSave();
    // The health-bar colour's entry, 0 when the list is short.
    int healthColour(size_t i) const;
    void tintHealthBar();
};

} // namespace editors

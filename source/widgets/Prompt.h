#pragma once
// A small modal overlay asking to confirm an action: a grey panel with rounded corners on a black
// backing, a centred message and two buttons ("OK" and "CANCEL" unless named). Each button runs its
// callback, if any, and closes the overlay; with goAnyway it accepts at once and shows nothing.

#include "app/MusicBeatSubstate.h"

#include "core/Ref.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class FlxButton;
class FlxSprite;
class FlxText;

class Prompt : public MusicBeatSubstate {
public:
    Prompt(const std::string& promptText = "", int defaultSelected = 0,
           std::function<void()> okCallback = nullptr, std::function<void()> cancelCallback = nullptr,
           bool acceptOnDefault = false, const std::optional<std::string>& option1 = std::nullopt,
           const std::optional<std::string>& option2 = std::nullopt);

    int selected = 0;
    std::function<void()> okc;
    std::function<void()> cancelc;
    std::string theText;
    bool goAnyway = false;
    Ref<FlxSprite> panel;
    Ref<FlxSprite> panelbg;
    Ref<FlxButton> buttonAccept;
    Ref<FlxButton> buttonNo;
    Ref<FlxText> textshit;
    int cornerSize = 10;

    void create() override;
    std::string_view className() const override { return "Prompt"; }

    // A w x h graphic in the colour with its four corners rounded.
    void makeSelectorGraphic(FlxSprite& sprite, int w, int h, std::uint32_t color);
    void drawCircleCornerOnSelector(FlxSprite& sprite, bool flipX, bool flipY, std::uint32_t color);

private:
    void accept();
    void cancel();
};

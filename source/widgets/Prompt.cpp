/*
 * Builds a confirm overlay in two stages and paints its rounded panels pixel by pixel. The
 * constructor only stores the callbacks and makes the two buttons; create() then either accepts
 * straight away or makes the panels and the text, adds everything back to front and lays the
 * buttons out from the panel's position. Both ways out, accept() and cancel(), run their callback
 * and then close the overlay. For each panel, makeSelectorGraphic() clears the corner squares and
 * drawCircleCornerOnSelector() refills each one with a staircase of strips.
 */
#include "widgets/Prompt.h"

#include "core/FlxAxes.h"
#include "display/FlxSprite.h"
#include "display/FlxText.h"
#include "graphics/BitmapData.h"
#include "ui/FlxButton.h"

#include <cmath>

Prompt::Prompt(const std::string& promptText, int defaultSelected, std::function<void()> okCallback,
               std::function<void()> cancelCallback, bool acceptOnDefault,
               const std::optional<std::string>& option1, const std::optional<std::string>& option2)
    : selected(defaultSelected), okc(std::move(okCallback)), cancelc(std::move(cancelCallback)),
      theText(promptText), goAnyway(acceptOnDefault) {
    // The buttons belong to this overlay, so their callbacks never outlive it.
    Prompt* self = this;
    // These positions are provisional: create() centres both buttons and then moves them apart.
    buttonAccept = make<FlxButton>(473.3, 450, option1.value_or("OK"), [self] { self->accept(); });
    buttonNo = make<FlxButton>(633.3, 450, option2.value_or("CANCEL"), [self] { self->cancel(); });
}

void Prompt::accept() {
    // The callback runs before close(), so the overlay is still open while it works. The check
    // matters because calling an empty std::function throws.
    if (okc) okc();
    close();
}

void Prompt::cancel() {
    if (cancelc) cancelc();
    close();
}

void Prompt::create() {
    // Leaves before any graphic is made, so panel, panelbg and textshit stay null in this mode.
    if (goAnyway) {
        accept();
        return;
    }
    panel = make<FlxSprite>(0, 0);
    panelbg = make<FlxSprite>(0, 0);
    makeSelectorGraphic(*panel, 300, 150, 0xFF999999);
    // The backing is 2 wider and 15 taller than the panel. With both centred, it shows as a border
    // 1 pixel wide at the sides and 7.5 high above and below.
    makeSelectorGraphic(*panelbg, 302, 165, 0xFF000000);
    panel->scrollFactor.set(0, 0);
    panelbg->scrollFactor.set(0, 0);
    panel->screenCenter();
    panelbg->screenCenter();

    // Members draw in the order they are added, so the backing has to come before the panel and
    // both before the buttons and the text.
    add(panelbg);
    add(panel);
    add(buttonAccept);
    add(buttonNo);

    // Only the width of 300 lasts, which wraps the text to the panel; screenCenter() below
    // replaces both coordinates.
    textshit = make<FlxText>(buttonNo->width * 2, panel->y, 300, theText, 16);
    textshit->setAlignment(FlxTextAlign::CENTER);
    add(textshit);
    textshit->screenCenter();

    // Centre first, then shift, or the shift would be lost. Both move by the same share of
    // buttonNo's width: for two buttons 90 wide, 60 each way, which leaves a gap of 30 between
    // them. The y that centring sets is replaced by a row 30 above the panel's bottom edge.
    buttonAccept->screenCenter();
    buttonNo->screenCenter();
    buttonAccept->x -= buttonNo->width / 1.5;
    buttonNo->x += buttonNo->width / 1.5;
    buttonAccept->y = panel->y + panel->height - 30;
    buttonNo->y = panel->y + panel->height - 30;
    textshit->scrollFactor.set(0, 0);
}

void Prompt::makeSelectorGraphic(FlxSprite& sprite, int w, int h, std::uint32_t color) {
    // A graphic of its own: the corners are cut into the bitmap, which a shared one must not see.
    sprite.makeGraphic(w, h, color, true);
    // Without a bitmap the sprite keeps its plain square fill.
    Ref<BitmapData> pixels = sprite.getPixels();
    if (!pixels) return;
    pixels->fillRect(FlxRect(0, 190, sprite.width, 5), 0x00000000);

    double width = sprite.width, height = sprite.height, c = cornerSize;
    // Each square must be cleared before its strips are drawn, since clearing afterwards would
    // wipe them. For a width of 300 and a cornerSize of 10, the right-hand squares start at x 290.
    pixels->fillRect(FlxRect(0, 0, c, c), 0x00000000);
    drawCircleCornerOnSelector(sprite, false, false, color);
    pixels->fillRect(FlxRect(width - c, 0, c, c), 0x00000000);
    drawCircleCornerOnSelector(sprite, true, false, color);
    pixels->fillRect(FlxRect(0, height - c, c, c), 0x00000000);
    drawCircleCornerOnSelector(sprite, false, true, color);
    pixels->fillRect(FlxRect(width - c, height - c, c, c), 0x00000000);
    drawCircleCornerOnSelector(sprite, true, true, color);
}

void Prompt::drawCircleCornerOnSelector(FlxSprite& sprite, bool flipX, bool flipY, std::uint32_t color) {
    Ref<BitmapData> pixels = sprite.getPixels();
    if (!pixels) return;
    double antiX = sprite.width - cornerSize;
    // For the bottom corners antiY is kept at the height minus the strip's own height, starting
    // with the first strip, which is 3 high.
    double antiY = flipY ? sprite.height - 3 : 0;
    struct Step {
        double left, d, w, h;
        bool bumpAfter;
    };
    // Strips run from the inner edge of the corner outwards, getting shorter. Their lengths are
    // fixed and fit a cornerSize of 10; another value would change the cleared squares but not
    // these strips.
    static constexpr Step STEPS[] = {{1, 8, 10, 3, true}, {2, 6, 9, 2, true},  {3, 5, 8, 1, false},
                                     {4, 4, 7, 1, false}, {5, 3, 6, 1, false}, {6, 2, 5, 1, false},
                                     {8, 1, 3, 1, false}};
    for (const Step& s : STEPS) {
        // Left-hand strips all end at x 11, while right-hand ones all start at the square's left
        // edge and lose length on the outer side.
        double x = flipX ? antiX : s.left;
        // At the top antiY is 0, so the row is simply d. At the bottom of a panel 150 high, the
        // first strip lands on 147 - 8 = 139 and fills rows 139 to 141.
        double y = std::trunc(std::fabs(antiY - s.d));
        pixels->fillRect(FlxRect(x, y, s.w, s.h), color);
        // The strip height drops from 3 to 2 to 1 over the first steps, and each bump makes up for
        // one lost row. At height 150 the second strip starts at 148 - 6 = 142, directly below the
        // first; without the bump it would overlap it.
        if (s.bumpAfter && flipY) antiY += 1;
    }
}

#pragma once
// Hue, saturation and brightness shift of a sprite: notes, receptors and splashes share one picture
// set and are recoloured per lane through this. A sprite wears it by taking `shader`.

#include "core/Ref.h"
#include "graphics/FlxShader.h"

#include <array>

class ColorSwapShader : public FlxGraphicsShader {
public:
    ColorSwapShader();
    static const std::string& source();
};

class ColorSwap {
public:
    ColorSwap();

    Ref<ColorSwapShader> shader;

    double hue() const { return hue_; }
    double saturation() const { return saturation_; }
    double brightness() const { return brightness_; }
    double setHue(double v);
    double setSaturation(double v);
    double setBrightness(double v);

    // The shader's colour maths on one straight-alpha colour (0..1 channels), for callers that
    // recolour on the CPU and for checking the shader's arithmetic.
    static std::array<double, 3> shift(double r, double g, double b, double hue, double saturation,
                                       double brightness);

private:
    double hue_ = 0, saturation_ = 0, brightness_ = 0;
    void write(int index, double v);
};

#pragma once
// A wave over a sprite's picture: texture coordinates shifted by a sine of the coordinates and of
// time. WiggleEffect keeps the settings and writes them into its shader's uniforms.

#include "core/Ref.h"
#include "graphics/FlxShader.h"

#include <string>

enum class WiggleEffectType {
    DREAMY = 0,
    WAVY = 1,
    HEAT_WAVE_HORIZONTAL = 2,
    HEAT_WAVE_VERTICAL = 3,
    FLAG = 4
};

class WiggleShader : public FlxGraphicsShader {
public:
    WiggleShader();
    static const std::string& source();
};

class WiggleEffect {
public:
    WiggleEffect();

    Ref<WiggleShader> shader;

    WiggleEffectType effectType() const { return effectType_; }
    double waveSpeed() const { return waveSpeed_; }
    double waveFrequency() const { return waveFrequency_; }
    double waveAmplitude() const { return waveAmplitude_; }

    WiggleEffectType setEffectType(WiggleEffectType v);
    // By name, as scripts give it; a name outside the list writes -1 (the shader then leaves the
    // picture as it is). Returns whether the name was known.
    bool setEffectTypeByName(const std::string& name);
    double setWaveSpeed(double v);
    double setWaveFrequency(double v);
    double setWaveAmplitude(double v);

    void update(double elapsed);
    void setValue(double value);

    static int effectTypeIndex(const std::string& name);

    // The coordinate the shader samples for (x, y), for checking its arithmetic without a GPU.
    static void sample(int type, double x, double y, double time, double speed, double frequency,
                       double amplitude, double& outX, double& outY);

private:
    WiggleEffectType effectType_ = WiggleEffectType::DREAMY;
    double waveSpeed_ = 0, waveFrequency_ = 0, waveAmplitude_ = 0;
};

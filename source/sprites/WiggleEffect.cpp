#include "sprites/WiggleEffect.h"

#include <array>
#include <cmath>

namespace {
const std::string SOURCE = R"(#pragma header
uniform float uTime;
uniform int effectType;
uniform float uSpeed;
uniform float uFrequency;
uniform float uWaveAmplitude;

vec2 sineWave(vec2 pt) {
    float x = 0.0;
    float y = 0.0;
    if (effectType == 0) {
        x = sin(pt.y * uFrequency + uTime * uSpeed) * uWaveAmplitude;
    } else if (effectType == 1) {
        y = sin(pt.x * uFrequency + uTime * uSpeed) * uWaveAmplitude;
    } else if (effectType == 2) {
        x = sin(pt.x * uFrequency + uTime * uSpeed) * uWaveAmplitude;
    } else if (effectType == 3) {
        y = sin(pt.y * uFrequency + uTime * uSpeed) * uWaveAmplitude;
    } else if (effectType == 4) {
        x = sin(pt.x * uFrequency + 5.0 * pt.y + uTime * uSpeed) * uWaveAmplitude;
        y = sin(pt.y * uFrequency + 10.0 * pt.x + uTime * uSpeed) * uWaveAmplitude;
    }
    return vec2(pt.x + x, pt.y + y);
}

void main() {
    vec2 uv = sineWave(openfl_TextureCoordv);
    gl_FragColor = texture2D(bitmap, uv);
}
)";

const std::array<const char*, 5> NAMES{"DREAMY", "WAVY", "HEAT_WAVE_HORIZONTAL", "HEAT_WAVE_VERTICAL",
                                       "FLAG"};
} // namespace

const std::string& WiggleShader::source() {
    return SOURCE;
}

WiggleShader::WiggleShader() : FlxGraphicsShader(SOURCE) {}

WiggleEffect::WiggleEffect() : shader(make<WiggleShader>()) {
    shader->setFloatArray("uTime", {0});
}

int WiggleEffect::effectTypeIndex(const std::string& name) {
    for (size_t i = 0; i < NAMES.size(); ++i)
        if (name == NAMES[i]) return int(i);
    return -1;
}

WiggleEffectType WiggleEffect::setEffectType(WiggleEffectType v) {
    effectType_ = v;
    shader->setInt("effectType", int(v));
    return v;
}

bool WiggleEffect::setEffectTypeByName(const std::string& name) {
    int index = effectTypeIndex(name);
    if (index >= 0) effectType_ = WiggleEffectType(index);
    shader->setInt("effectType", index);
    return index >= 0;
}

double WiggleEffect::setWaveSpeed(double v) {
    waveSpeed_ = v;
    shader->setFloatArray("uSpeed", {v});
    return v;
}
double WiggleEffect::setWaveFrequency(double v) {
    waveFrequency_ = v;
    shader->setFloatArray("uFrequency", {v});
    return v;
}
double WiggleEffect::setWaveAmplitude(double v) {
    waveAmplitude_ = v;
    shader->setFloatArray("uWaveAmplitude", {v});
    return v;
}

void WiggleEffect::update(double elapsed) {
    ShaderParameter* p = shader->param("uTime");
    if (!p) return;
    if (p->value.empty()) p->value.push_back(0);
    p->value[0] += elapsed;
}

void WiggleEffect::setValue(double value) {
    shader->setFloatArray("uTime", {value});
}

void WiggleEffect::sample(int type, double x, double y, double time, double speed, double frequency,
                          double amplitude, double& outX, double& outY) {
    auto phase = [&](double u) { return std::sin(u * frequency + time * speed) * amplitude; };
    outX = x;
    outY = y;
    switch (type) {
    case 0:
        outX = x + phase(y);
        break;
    case 1:
        outY = y + phase(x);
        break;
    case 2:
        outX = x + phase(x);
        break;
    case 3:
        outY = y + phase(y);
        break;
    case 4:
        outX = x + std::sin(x * frequency + 5.0 * y + time * speed) * amplitude;
        outY = y + std::sin(y * frequency + 10.0 * x + time * speed) * amplitude;
        break;
    default:
        break;
    }
}

#include "sprites/ColorSwap.h"

#include <algorithm>
#include <cmath>

namespace {
const std::string SOURCE = R"(#pragma header
uniform vec3 uTime;
uniform bool awesomeOutline;

vec3 rgb2hsv(vec3 c) {
    vec4 K = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = mix(vec4(c.bg, K.wz), vec4(c.gb, K.xy), step(c.b, c.g));
    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    float d = q.x - min(q.w, q.y);
    float e = 1.0e-10;
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + e)), d / (q.x + e), q.x);
}

vec3 hsv2rgb(vec3 c) {
    vec4 K = vec4(1.0, 2.0 / 3.0, 1.0 / 3.0, 3.0);
    vec3 p = abs(fract(c.xxx + K.xyz) * 6.0 - K.www);
    return c.z * mix(K.xxx, clamp(p - K.xxx, 0.0, 1.0), c.y);
}

void main() {
    vec4 color = flixel_texture2D(bitmap, openfl_TextureCoordv);
    vec4 swagColor = vec4(rgb2hsv(vec3(color[0], color[1], color[2])), color[3]);
    swagColor[0] = swagColor[0] + uTime[0];
    swagColor[1] = clamp(swagColor[1] + uTime[1], 0.0, 1.0);
    swagColor[2] = swagColor[2] * (1.0 + uTime[2]);
    color = vec4(hsv2rgb(vec3(swagColor[0], swagColor[1], swagColor[2])), swagColor[3]);
    if (awesomeOutline && color.a <= 0.5) {
        vec2 size = vec2(3.0 / openfl_TextureSize.x, 3.0 / openfl_TextureSize.y);
        float w = size.x;
        float h = size.y;
        if (flixel_texture2D(bitmap, vec2(openfl_TextureCoordv.x + w, openfl_TextureCoordv.y)).a != 0.0
            || flixel_texture2D(bitmap, vec2(openfl_TextureCoordv.x - w, openfl_TextureCoordv.y)).a != 0.0
            || flixel_texture2D(bitmap, vec2(openfl_TextureCoordv.x, openfl_TextureCoordv.y + h)).a != 0.0
            || flixel_texture2D(bitmap, vec2(openfl_TextureCoordv.x, openfl_TextureCoordv.y - h)).a != 0.0)
            color = vec4(1.0, 1.0, 1.0, 1.0);
    }
    gl_FragColor = color;
}
)";

double fract(double v) {
    return v - std::floor(v);
}
} // namespace

const std::string& ColorSwapShader::source() {
    return SOURCE;
}

ColorSwapShader::ColorSwapShader() : FlxGraphicsShader(SOURCE) {
    setFloatArray("uTime", {0, 0, 0});
    setBool("awesomeOutline", false);
}

ColorSwap::ColorSwap() : shader(make<ColorSwapShader>()) {}

void ColorSwap::write(int index, double v) {
    ShaderParameter* p = shader->param("uTime");
    if (!p) return;
    if (p->value.size() < size_t(index + 1)) p->value.resize(size_t(index + 1), 0.0);
    p->value[size_t(index)] = v;
}

double ColorSwap::setHue(double v) {
    hue_ = v;
    write(0, v);
    return v;
}
double ColorSwap::setSaturation(double v) {
    saturation_ = v;
    write(1, v);
    return v;
}
double ColorSwap::setBrightness(double v) {
    brightness_ = v;
    write(2, v);
    return v;
}

std::array<double, 3> ColorSwap::shift(double r, double g, double b, double hue, double saturation,
                                       double brightness) {
    // Same branchless conversion as the shader, so both round alike.
    auto mix = [](double a, double c, double t) { return a * (1 - t) + c * t; };
    auto step = [](double edge, double x) { return x < edge ? 0.0 : 1.0; };
    double t1 = step(b, g);
    double px = mix(b, g, t1), py = mix(g, b, t1), pz = mix(-1.0, 0.0, t1),
           pw = mix(2.0 / 3.0, -1.0 / 3.0, t1);
    double t2 = step(px, r);
    double qx = mix(px, r, t2), qy = mix(py, py, t2), qz = mix(pw, pz, t2), qw = mix(r, px, t2);
    double d = qx - std::min(qw, qy);
    double e = 1.0e-10;
    double h = std::abs(qz + (qw - qy) / (6.0 * d + e));
    double s = d / (qx + e);
    double v = qx;
    h += hue;
    s = std::clamp(s + saturation, 0.0, 1.0);
    v *= 1.0 + brightness;
    std::array<double, 3> k{1.0, 2.0 / 3.0, 1.0 / 3.0};
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) {
        double p = std::abs(fract(h + k[size_t(i)]) * 6.0 - 3.0);
        out[size_t(i)] = v * mix(1.0, std::clamp(p - 1.0, 0.0, 1.0), s);
    }
    return out;
}

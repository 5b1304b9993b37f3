#include "graphics/FlxShader.h"
#include "util/Trace.h"

#include <gtest/gtest.h>

TEST(Shader, UniformsBecomeNamedParametersAndSamplersInputs) {
    FlxGraphicsShader shader(R"(#pragma header
uniform float uTime;
uniform vec3 hsv;
uniform bool awesomeOutline;
uniform mat4 warp;
uniform float wave[4];
uniform sampler2D noise;
uniform lowp float qualified;
void main() {
    #pragma body
})");
    struct Case {
        const char* name;
        const char* type;
        int components, arraySize;
    };
    const Case cases[] = {
        {"uTime", "float", 1, 1}, {"hsv", "vec3", 3, 1},   {"awesomeOutline", "bool", 1, 1},
        {"warp", "mat4", 16, 1},  {"wave", "float", 1, 4},
    };
    for (const auto& c : cases) {
        auto* p = shader.param(c.name);
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->type, c.type);
        EXPECT_EQ(p->components, c.components);
        EXPECT_EQ(p->arraySize, c.arraySize);
        EXPECT_TRUE(p->value.empty()); // GL's zeros until set
    }
    // The prelude's own uniforms are not parameters; a qualifier between "uniform" and the type is
    // not understood.
    EXPECT_EQ(shader.param("openfl_TextureSize"), nullptr);
    EXPECT_EQ(shader.param("hasColorTransform"), nullptr);
    EXPECT_EQ(shader.param("qualified"), nullptr);
    EXPECT_EQ(shader.params.size(), 5u);
    ASSERT_EQ(shader.inputs.size(), 1u);
    EXPECT_EQ(shader.inputs[0].name, "noise");
    EXPECT_EQ(shader.inputs[0].index, 1); // unit 0 is the sprite's own bitmap

    // The prelude is expanded in place.
    EXPECT_NE(shader.fragmentSource().find("vec4 flixel_texture2D"), std::string::npos);
    EXPECT_NE(shader.fragmentSource().find("gl_FragColor = flixel_texture2D(bitmap, openfl_TextureCoordv);"),
              std::string::npos);
    EXPECT_EQ(shader.fragmentSource().find("#pragma"), std::string::npos);
    EXPECT_NE(shader.vertexSource().find("openfl_Alphav = openfl_Alpha * alpha;"), std::string::npos);

    shader.setFloatArray("hsv", {0.5, 0, 0});
    shader.setBool("awesomeOutline", true);
    EXPECT_EQ(shader.param("hsv")->value, (std::vector<double>{0.5, 0, 0}));
    EXPECT_DOUBLE_EQ(shader.getFloat("awesomeOutline"), 1);
    std::vector<std::string> lines;
    Trace::setSink([&](const std::string& l) { lines.push_back(l); });
    shader.setFloat("missing", 1);
    Trace::setSink({});
    EXPECT_EQ(lines.size(), 1u);
}

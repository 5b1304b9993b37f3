#pragma once
// A GLSL shader a sprite can carry. Sources are written in the GLSL ES 1.00 style the game's shaders
// use (attribute/varying, texture2D, gl_FragColor) with `#pragma header` and `#pragma body` standing
// for the engine's prelude; the renderer adapts them to the GL 3.3 core profile. Every
// `uniform <type> <name>` found in the sources becomes a named parameter; samplers other than
// `bitmap` become inputs.

#include "core/Ref.h"
#include "graphics/BitmapData.h"

#include <memory>
#include <string>
#include <vector>

struct ShaderParameter {
    std::string name;
    std::string type; // "float", "vec2", "int", "bool", "mat4", ...
    // Component count of one value (float 1, vec3 3, mat4 16); the value holds that many numbers,
    // or is empty until first set (the GL default of zeros is then used).
    int components = 1;
    int arraySize = 1;
    std::vector<double> value;
};

struct ShaderInput {
    std::string name;
    Ref<BitmapData> input;
    bool filter = false;     // linear when true
    bool wrapRepeat = false; // clamp when false
    int index = 0;           // texture unit, `bitmap` is 0
};

// What every shader made from the same sources shares: the expanded text, the declared uniforms
// (without values) and the linked program. A song's thousands of notes each wear a shader of one
// text; each keeps only its own uniform values.
struct ShaderProgram {
    std::string fragment;
    std::string vertex;
    std::vector<ShaderParameter> params;
    std::vector<ShaderInput> inputs;
    // Renderer state: the linked program (0 = not yet), the GL context generation it belongs to,
    // and whether linking failed (traced once; sprites then draw with the default shader).
    unsigned program = 0;
    unsigned programGeneration = 0;
    bool failed = false;

    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();
};

class FlxShader {
public:
    // Empty sources take the engine's defaults (the standard sprite stages).
    explicit FlxShader(std::string fragmentSource = "", std::string vertexSource = "");
    virtual ~FlxShader();
    FlxShader(const FlxShader&) = delete;
    FlxShader& operator=(const FlxShader&) = delete;

    // The sources with the prelude expanded (still ES 1.00 style).
    const std::string& fragmentSource() const { return shared->fragment; }
    const std::string& vertexSource() const { return shared->vertex; }

    std::vector<ShaderParameter> params;
    std::vector<ShaderInput> inputs;

    ShaderParameter* param(const std::string& name);
    ShaderInput* input(const std::string& name);
    // Shorthands; unknown names are traced and ignored.
    void setFloat(const std::string& name, double v);
    void setFloatArray(const std::string& name, const std::vector<double>& v);
    void setInt(const std::string& name, int v);
    void setBool(const std::string& name, bool v);
    void setBitmap(const std::string& name, Ref<BitmapData> bitmap);
    double getFloat(const std::string& name) const;

    // The program this shader shares with every other one of the same sources.
    ShaderProgram& linked() const { return *shared; }
    // Linking failed: the sprite draws with the default shader.
    bool failed() const { return shared->failed; }

    static const std::string& defaultFragmentSource();
    static const std::string& defaultVertexSource();
    // The prelude pieces `#pragma header` / `#pragma body` expand to.
    static const std::string& fragmentHeader();
    static const std::string& fragmentBody();
    static const std::string& vertexHeader();
    static const std::string& vertexBody();

private:
    std::shared_ptr<ShaderProgram> shared;
};

// The sprite shader base the game's shaders derive from.
class FlxGraphicsShader : public FlxShader {
public:
    using FlxShader::FlxShader;
};

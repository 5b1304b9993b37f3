/*
 * Turns shader sources into expanded text plus a list of settable uniforms, and stores the values
 * a sprite's shader carries. The FlxShader constructor asks sharedProgram() for the part common to
 * equal sources, then copies its parameter and input lists so that values stay per shader. The
 * setters only record values; the renderer links the program and uploads them when drawing. The
 * shared part lives as long as some shader holds it, and its destructor gives the GL program back
 * to the renderer.
 */
#include "graphics/FlxShader.h"

#include "graphics/Renderer.h"
#include "util/Trace.h"

#include <map>
#include <optional>
#include <regex>
#include <unordered_map>

namespace {

// Texels are treated as premultiplied, so colour is divided by alpha before the multiplier and
// offset apply, then multiplied back. The early return for zero alpha avoids dividing by zero.
// Without a colour transform the premultiplied texel can simply be scaled by the alpha.
const std::string FRAGMENT_HEADER = R"(varying float openfl_Alphav;
varying vec4 openfl_ColorMultiplierv;
varying vec4 openfl_ColorOffsetv;
varying vec2 openfl_TextureCoordv;

uniform bool openfl_HasColorTransform;
uniform vec2 openfl_TextureSize;
uniform sampler2D bitmap;

uniform bool hasTransform;
uniform bool hasColorTransform;

vec4 flixel_texture2D(sampler2D bitmap, vec2 coord) {
    vec4 color = texture2D(bitmap, coord);
    if (!hasTransform) {
        return color;
    }
    if (color.a == 0.0) {
        return vec4(0.0, 0.0, 0.0, 0.0);
    }
    if (!hasColorTransform) {
        return color * openfl_Alphav;
    }
    color = vec4(color.rgb / color.a, color.a);
    color = clamp(openfl_ColorOffsetv + (color * openfl_ColorMultiplierv), 0.0, 1.0);
    if (color.a > 0.0) {
        return vec4(color.rgb * color.a * openfl_Alphav, color.a * openfl_Alphav);
    }
    return vec4(0.0, 0.0, 0.0, 0.0);
}
)";

const std::string FRAGMENT_BODY = R"(gl_FragColor = flixel_texture2D(bitmap, openfl_TextureCoordv);
)";

const std::string VERTEX_HEADER = R"(attribute float openfl_Alpha;
attribute vec4 openfl_ColorMultiplier;
attribute vec4 openfl_ColorOffset;
attribute vec4 openfl_Position;
attribute vec2 openfl_TextureCoord;

varying float openfl_Alphav;
varying vec4 openfl_ColorMultiplierv;
varying vec4 openfl_ColorOffsetv;
varying vec2 openfl_TextureCoordv;

uniform mat4 openfl_Matrix;
uniform bool openfl_HasColorTransform;
uniform vec2 openfl_TextureSize;

attribute float alpha;
attribute vec4 colorMultiplier;
attribute vec4 colorOffset;
uniform bool hasColorTransform;
)";

// Later assignments win: the alpha first set from openfl_Alpha is replaced by its product with
// alpha, and hasColorTransform overrides whatever openfl_HasColorTransform chose. Offsets arrive
// on a 0 to 255 scale and are divided down to the shader's 0 to 1 scale.
const std::string VERTEX_BODY = R"(openfl_Alphav = openfl_Alpha;
openfl_TextureCoordv = openfl_TextureCoord;
openfl_ColorMultiplierv = vec4(1.0, 1.0, 1.0, 1.0);
openfl_ColorOffsetv = vec4(0.0, 0.0, 0.0, 0.0);
if (openfl_HasColorTransform) {
    openfl_ColorMultiplierv = openfl_ColorMultiplier;
    openfl_ColorOffsetv = openfl_ColorOffset / 255.0;
}
gl_Position = openfl_Matrix * openfl_Position;
openfl_Alphav = openfl_Alpha * alpha;
if (hasColorTransform) {
    openfl_ColorOffsetv = colorOffset / 255.0;
    openfl_ColorMultiplierv = colorMultiplier;
}
)";

const std::string DEFAULT_FRAGMENT = "#pragma header\nvoid main(void) {\n#pragma body\n}\n";
const std::string DEFAULT_VERTEX = "#pragma header\nvoid main(void) {\n#pragma body\n}\n";

std::string expand(const std::string& source, const std::string& header, const std::string& body) {
    std::string out = source;
    auto replaceAll = [&out](const std::string& what, const std::string& with) {
        // The search resumes after the inserted text, so a replacement is not scanned for its own
        // marker.
        for (size_t pos = out.find(what); pos != std::string::npos; pos = out.find(what, pos + with.size()))
            out.replace(pos, what.size(), with);
    };
    replaceAll("#pragma header", header);
    replaceAll("#pragma body", body);
    return out;
}

bool isPreludeName(const std::string& n) {
    // rfind with position 0 can only match at the start, which makes it a prefix test. These names
    // are driven by the renderer and stay out of the settable lists.
    return n.rfind("openfl_", 0) == 0 || n == "bitmap" || n == "hasTransform" || n == "hasColorTransform";
}

int componentsOf(const std::string& type) {
    // Matrices count all their cells, so mat2 and vec4 both give 4 and the upload must tell them
    // apart by type. Scalars and unknown types fall through to 1.
    if (type == "vec2" || type == "ivec2" || type == "bvec2" || type == "mat2") return type == "mat2" ? 4 : 2;
    if (type == "vec3" || type == "ivec3" || type == "bvec3") return 3;
    if (type == "vec4" || type == "ivec4" || type == "bvec4") return 4;
    if (type == "mat3") return 9;
    if (type == "mat4") return 16;
    return 1;
}

} // namespace

const std::string& FlxShader::defaultFragmentSource() {
    return DEFAULT_FRAGMENT;
}
const std::string& FlxShader::defaultVertexSource() {
    return DEFAULT_VERTEX;
}
const std::string& FlxShader::fragmentHeader() {
    return FRAGMENT_HEADER;
}
const std::string& FlxShader::fragmentBody() {
    return FRAGMENT_BODY;
}
const std::string& FlxShader::vertexHeader() {
    return VERTEX_HEADER;
}
const std::string& FlxShader::vertexBody() {
    return VERTEX_BODY;
}

namespace {
struct UniformDeclaration {
    std::string type, name;
    std::optional<std::string> arraySize;
};

// The declarations of a source, parsed once per distinct source: the regular expression is slow.
const std::vector<UniformDeclaration>& uniformDeclarations(const std::string& source) {
    static std::unordered_map<std::string, std::vector<UniformDeclaration>> parsed;
    // The returned reference stays good while other sources are added, but clearing the full table
    // ends it. Callers must be done with it before they ask for another source.
    if (auto found = parsed.find(source); found != parsed.end()) return found->second;
    if (parsed.size() >= 64) parsed.clear(); // scripts can make many one-off shaders
    // Only "uniform <type> <name>[N];" is understood; qualifiers in between are not.
    static const std::regex re(R"(uniform\s+(\w+)\s+(\w+)\s*(?:\[\s*(\d+)\s*\])?\s*;)");
    std::vector<UniformDeclaration> declarations;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), re); it != std::sregex_iterator(); ++it)
        declarations.push_back(
            {(*it)[1], (*it)[2],
             (*it)[3].matched ? std::optional<std::string>((*it)[3].str()) : std::nullopt});
    return parsed.emplace(source, std::move(declarations)).first->second;
}

// The declared uniforms of one source added to a program's lists.
void addUniforms(ShaderProgram& shared, const std::string& source) {
    // Both stages add to the same lists, so a uniform declared in the vertex and the fragment
    // source is listed once.
    auto known = [&shared](const std::string& name) {
        for (const auto& p : shared.params)
            if (p.name == name) return true;
        for (const auto& i : shared.inputs)
            if (i.name == name) return true;
        return false;
    };
    for (const UniformDeclaration& declaration : uniformDeclarations(source)) {
        const std::string& type = declaration.type;
        const std::string& name = declaration.name;
        if (isPreludeName(name) || known(name)) continue;
        if (type == "sampler2D" || type == "samplerCube") {
            ShaderInput in;
            in.name = name;
            // Unit 0 is kept for the sprite's own bitmap, so the first extra sampler gets unit 1
            // and the second unit 2.
            in.index = int(shared.inputs.size()) + 1;
            shared.inputs.push_back(std::move(in));
            continue;
        }
        ShaderParameter p;
        p.name = name;
        p.type = type;
        p.components = componentsOf(type);
        // Keeping six digits at most stops stoi from overflowing, and a size of 0 is raised to 1.
        if (declaration.arraySize) p.arraySize = std::max(1, std::stoi(declaration.arraySize->substr(0, 6)));
        shared.params.push_back(std::move(p));
    }
}

// The shared part for a pair of sources, made on first use and kept while a shader holds it.
std::shared_ptr<ShaderProgram> sharedProgram(const std::string& fragmentSource,
                                             const std::string& vertexSource) {
    // Weak pointers let a program die with its last shader. A dead entry fails to lock below and
    // is overwritten by the newly built program.
    static std::map<std::pair<std::string, std::string>, std::weak_ptr<ShaderProgram>> made;
    auto key = std::make_pair(fragmentSource, vertexSource);
    if (auto found = made.find(key); found != made.end())
        if (auto live = found->second.lock()) return live;
    // Scripts can make many one-off shaders: forget the ones nobody holds any more.
    if (made.size() >= 64) std::erase_if(made, [](const auto& entry) { return entry.second.expired(); });
    auto shared = std::make_shared<ShaderProgram>();
    shared->fragment = expand(fragmentSource, FRAGMENT_HEADER, FRAGMENT_BODY);
    shared->vertex = expand(vertexSource, VERTEX_HEADER, VERTEX_BODY);
    // The expanded text is scanned, vertex stage first, which fixes the order of the lists.
    addUniforms(*shared, shared->vertex);
    addUniforms(*shared, shared->fragment);
    made[std::move(key)] = shared;
    return shared;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (program != 0) Renderer::releaseProgram(program, programGeneration);
}

FlxShader::FlxShader(std::string fragmentSource, std::string vertexSource) {
    if (fragmentSource.empty()) fragmentSource = DEFAULT_FRAGMENT;
    if (vertexSource.empty()) vertexSource = DEFAULT_VERTEX;
    shared = sharedProgram(fragmentSource, vertexSource);
    // The copies must keep the shared order and length: the renderer stores uniform locations by
    // index once per program and uses them for every shader sharing it.
    params = shared->params;
    inputs = shared->inputs;
}

FlxShader::~FlxShader() = default;

ShaderParameter* FlxShader::param(const std::string& name) {
    for (auto& p : params)
        if (p.name == name) return &p;
    return nullptr;
}

ShaderInput* FlxShader::input(const std::string& name) {
    for (auto& i : inputs)
        if (i.name == name) return &i;
    return nullptr;
}

void FlxShader::setFloatArray(const std::string& name, const std::vector<double>& v) {
    // The numeric setters all end here and store doubles, whatever the GLSL type; conversion
    // happens at upload. The length is not checked against the declaration, and the upload uses
    // whole elements only.
    if (auto* p = param(name))
        p->value = v;
    else
        trace("Shader has no uniform " + name);
}

void FlxShader::setFloat(const std::string& name, double v) {
    setFloatArray(name, {v});
}
void FlxShader::setInt(const std::string& name, int v) {
    setFloatArray(name, {double(v)});
}
void FlxShader::setBool(const std::string& name, bool v) {
    setFloatArray(name, {v ? 1.0 : 0.0});
}

void FlxShader::setBitmap(const std::string& name, Ref<BitmapData> bitmap) {
    if (auto* i = input(name))
        i->input = std::move(bitmap);
    else
        trace("Shader has no sampler " + name);
}

double FlxShader::getFloat(const std::string& name) const {
    // Gives the first component of the stored value, or 0 for a name that is unknown or not yet
    // set.
    for (const auto& p : params)
        if (p.name == name) return p.value.empty() ? 0.0 : p.value[0];
    return 0;
}

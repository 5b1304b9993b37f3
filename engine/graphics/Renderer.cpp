/*
 * Draws lists of textured quads through OpenGL, or only counts them when started without it. A
 * frame runs from beginFrame() through any number of submit() calls to endFrame(). Each submit
 * splits its list into runs of ordinary and small quads, uploads their vertices, then walks the
 * items in order, choosing a program and binding textures and blending. Shaders and textures are
 * created on first use and stamped with a context generation, so names from an earlier context are
 * not reused. Cached GL state and the append buffers are shared by all submits of a frame.
 */
#include "graphics/Renderer.h"

#include "core/FlxG.h"
#include "graphics/FlxShader.h"
#include "graphics/SmallQuads.h"
#include "graphics/TextureTiles.h"
#include "util/Trace.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <epoxy/gl.h>
#include <unordered_map>
#include <utility>

namespace {

// Plain flags that outlive the renderer during static destruction: bitmaps freed at exit must not
// call into a GL context that is gone.
bool glLive = false;
// Raised each time init() starts GL. A texture or program stamped with another number belongs to a
// context that is gone and is made again on its next use.
unsigned glGeneration = 1;

// Quads per GL draw. Mesa's vertex stage takes a draw of at most 1,024 indices whose index range is
// given as one linear run of vertices; a longer draw goes through its vertex cache index by index.
constexpr size_t QUADS_PER_DRAW = 1024 / 6;
// Small quads per draw, at three vertices each: draws of a few hundred vertices were the fastest;
// over a thousand a draw, the vertex stage took half as long again.
constexpr size_t SMALL_QUADS_PER_DRAW = 85;
// A software rasteriser starts on a frame's triangles only once they are flushed: handing them over
// every few thousand quads lets its threads draw the first while this thread sets up the rest (a
// heavy frame's wall time fell by a tenth; lighter frames never reach it).
constexpr uint32_t QUADS_PER_FLUSH = 3000;

// Fixed attribute slots, given to every program before it links. Because the numbers agree, one
// vertex array can serve the default, plain and custom shaders alike.
enum Attrib : GLuint {
    ATTR_POSITION = 0,
    ATTR_TEXCOORD,
    ATTR_ALPHA,
    ATTR_MULTIPLIER,
    ATTR_OFFSET,
    ATTR_OPENFL_ALPHA,
    ATTR_OPENFL_MULTIPLIER,
    ATTR_OPENFL_OFFSET,
    ATTR_TEXCOORD_ALPHA,
    ATTR_QUAD_EDGE
};

bool isIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Replaces whole identifiers only. With "texture2D" as the word, the call texture2D(bitmap, coord)
// changes, but flixel_texture2D keeps its name because an underscore stands before the match.
std::string replaceWord(const std::string& src, const std::string& word, const std::string& with) {
    std::string out;
    out.reserve(src.size());
    size_t i = 0;
    while (i < src.size()) {
        size_t pos = src.find(word, i);
        if (pos == std::string::npos) break;
        bool startOk = pos == 0 || !isIdentChar(src[pos - 1]);
        bool endOk = pos + word.size() >= src.size() || !isIdentChar(src[pos + word.size()]);
        out.append(src, i, pos - i);
        out.append(startOk && endOk ? with : word);
        i = pos + word.size();
    }
    out.append(src, i, std::string::npos);
    return out;
}

// GLSL ES 1.00 style (as the game's shaders are written) -> GLSL 3.30 core.
std::string adapt(const std::string& src, bool fragment) {
    std::string s = src;
    // Our own #version line leads; one of the source's would be an error after it.
    for (size_t pos = s.find("#version"); pos != std::string::npos; pos = s.find("#version", pos)) {
        size_t end = s.find('\n', pos);
        s.replace(pos, end == std::string::npos ? std::string::npos : end - pos, "");
    }
    s = replaceWord(s, "texture2D", "texture");
    s = replaceWord(s, "attribute", "in");
    // The same keyword maps two ways: a varying is written by the vertex stage and read by the
    // fragment stage.
    s = replaceWord(s, "varying", fragment ? "in" : "out");
    std::string prefix = "#version 330 core\n";
    if (fragment) {
        // The 3.30 core profile has no gl_FragColor, so writes go to an output declared in the
        // prefix.
        s = replaceWord(s, "gl_FragColor", "velmora_FragColor");
        prefix += "out vec4 velmora_FragColor;\n";
    }
    prefix += "#ifdef GL_ES\nprecision highp float;\n#endif\n";
    // Keep #extension lines working: they must follow #version, which they still do.
    return prefix + s;
}

// Returns a shader the caller must delete, or 0 with the start of the driver's message in log. A
// failed shader object is already deleted here.
GLuint compile(GLenum kind, const std::string& src, std::string& log) {
    GLuint sh = glCreateShader(kind);
    const char* p = src.c_str();
    glShaderSource(sh, 1, &p, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        GLsizei n = 0;
        glGetShaderInfoLog(sh, sizeof buf, &n, buf);
        log.assign(buf, size_t(n));
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}

// The untinted shader: one packed, linearly interpolated varying (a 2D scene has w = 1, so
// perspective correction buys nothing), texture coordinate and alpha fetched as one attribute,
// and the 2D affine part of the matrix only.
const char* PLAIN_VERTEX = R"(attribute vec2 openfl_Position;
attribute vec3 velmora_TextureCoordAlpha;
noperspective varying vec3 velmora_TextureCoordAlphav;
uniform mat4 openfl_Matrix;
void main(void) {
    velmora_TextureCoordAlphav = velmora_TextureCoordAlpha;
    gl_Position = vec4(openfl_Matrix[0].xy * openfl_Position.x + openfl_Matrix[1].xy * openfl_Position.y +
                       openfl_Matrix[3].xy, 0.0, 1.0);
}
)";

// The texel is premultiplied, so scaling all four channels by the interpolated alpha is the
// complete fade.
const char* PLAIN_FRAGMENT = R"(noperspective varying vec3 velmora_TextureCoordAlphav;
uniform sampler2D bitmap;
void main(void) {
    gl_FragColor = texture2D(bitmap, velmora_TextureCoordAlphav.xy) * velmora_TextureCoordAlphav.z;
}
)";

// Small quads, one triangle each (see SmallQuads.h): the untinted shader, with the place along the
// quad's edges, past which the triangle's other half is discarded.
const char* SMALL_VERTEX = R"(attribute vec2 openfl_Position;
attribute vec3 velmora_TextureCoordAlpha;
attribute vec2 velmora_QuadEdge;
noperspective varying vec3 velmora_TextureCoordAlphav;
noperspective varying vec2 velmora_QuadEdgev;
uniform mat4 openfl_Matrix;
void main(void) {
    velmora_TextureCoordAlphav = velmora_TextureCoordAlpha;
    velmora_QuadEdgev = velmora_QuadEdge;
    gl_Position = vec4(openfl_Matrix[0].xy * openfl_Position.x + openfl_Matrix[1].xy * openfl_Position.y +
                       openfl_Matrix[3].xy, 0.0, 1.0);
}
)";

// A vertex carries its place along the two quad edges; a fragment at 1 or beyond on either one
// lies outside the quad.
const char* SMALL_FRAGMENT = R"(noperspective varying vec3 velmora_TextureCoordAlphav;
noperspective varying vec2 velmora_QuadEdgev;
uniform sampler2D bitmap;
void main(void) {
    if (velmora_QuadEdgev.x >= 1.0 || velmora_QuadEdgev.y >= 1.0) discard;
    gl_FragColor = texture2D(bitmap, velmora_TextureCoordAlphav.xy) * velmora_TextureCoordAlphav.z;
}
)";

// The colour the sprite shaders give a quad of the white texture, premultiplied, when it is the
// same on all four corners; none when the corners differ.
std::optional<std::array<float, 4>> solidColour(const QuadVertex* v, bool colored) {
    // A clear can write only one colour, so any difference between corners in alpha, multiplier or
    // offset rules it out.
    for (int i = 1; i < 4; i++)
        if (v[i].alpha != v[0].alpha || std::memcmp(v[i].multiplier, v[0].multiplier, 4) != 0 ||
            std::memcmp(v[i].offset, v[0].offset, sizeof v[0].offset) != 0)
            return std::nullopt;
    const float alpha = std::clamp(v[0].alpha, 0.0f, 1.0f);
    // White with premultiplied alpha has the alpha in every channel: 0.5 gives (0.5, 0.5, 0.5,
    // 0.5).
    if (!colored) return std::array<float, 4>{alpha, alpha, alpha, alpha};
    std::array<float, 4> c;
    for (int k = 0; k < 4; k++)
        c[size_t(k)] = std::clamp(v[0].offset[k] / 255.0f + v[0].multiplier[k] / 255.0f, 0.0f, 1.0f);
    // Premultiplies after the transform, as the fragment shader does. Multiplier (255, 0, 0, 255),
    // no offset and alpha 0.5 give (0.5, 0, 0, 0.5).
    const float a = c[3] * alpha;
    return std::array<float, 4>{c[0] * a, c[1] * a, c[2] * a, a};
}

} // namespace

struct Renderer::ProgramInfo {
    // A location of -1 means the program has no such active uniform. GL ignores uniform calls on
    // -1, so the fixed uniforms are set without a check.
    GLint matrix = -1, textureSize = -1, hasTransform = -1, hasColorTransform = -1,
          openflHasColorTransform = -1, bitmap = -1;
    // These two run parallel to the shader's params and inputs, entry by entry.
    std::vector<GLint> paramLocations;
    std::vector<GLint> inputLocations;
};

namespace {

using ProgramInfo = Renderer::ProgramInfo;

// A stretch of one draw item's quads drawn the same way: as quads, or as one triangle each from the
// frame's small-quad buffer (from its vertex `firstSmall` on).
struct QuadRun {
    // Points into the draw list being submitted, and is compared by address to match runs with
    // items, so runs are valid only during that submit.
    const DrawItem* item;
    uint32_t firstQuad, quadCount;
    bool small;
    uint32_t firstSmall;
};

// A vertex buffer the frame appends to; it only grows, so it stays allocated across frames.
struct FrameBuffer {
    GLuint vbo = 0;
    size_t capacity = 0; // bytes
    // Grows through the frame and returns to 0 in beginFrame(), so a later submit does not
    // overwrite vertices that earlier draws still need.
    size_t offset = 0;
    // Makes room for `bytes` more (binding the buffer) and returns where they go.
    size_t reserve(size_t bytes) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        if (offset + bytes > capacity) {
            // Doubles the larger of the old size and the need: capacity 1000, offset 900 and 300
            // more bytes give 2400. The new storage starts empty, and GL keeps the old storage for
            // draws already issued, so writing can restart at 0.
            capacity = std::max(capacity * 2, (offset + bytes) * 2);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
            offset = 0;
        }
        const size_t at = offset;
        offset += bytes;
        return at;
    }
};

} // namespace

struct Renderer::GLState {
    GLuint vao = 0, ibo = 0;
    FrameBuffer quads;
    // Stays 0 until makeQuadIndices() has filled the index buffer.
    size_t iboQuads = 0;
    // Small quads: their own vertex layout and buffer, filled from the draw list at submit.
    std::unique_ptr<FlxShader> smallShader;
    GLuint smallVao = 0;
    FrameBuffer small;
    // Rebuilt by each submit; kept here so its memory is reused.
    std::vector<QuadRun> runs;
    GLuint fbo = 0, colorRb = 0;
    std::unique_ptr<FlxShader> defaultShader;
    // Same output as the default shader for untinted draws, with fewer varyings: most sprites take
    // this path, and per-vertex work is what a software rasteriser spends its time on.
    std::unique_ptr<FlxShader> plainShader;
    std::unordered_map<GLuint, ProgramInfo> programs;
    // Current bound state, to skip redundant calls.
    GLuint boundProgram = 0;
    // -1 matches no blend mode, so the first item of a frame sets blending.
    int boundBlend = -1;
};

Renderer& Renderer::instance() {
    static Renderer renderer;
    return renderer;
}

Renderer::Renderer() = default;

Renderer::~Renderer() {
    // This runs before the members are destroyed, so when the built-in shaders release their
    // programs the flag already stops any GL call.
    glLive = false;
}

void Renderer::releaseTexture(unsigned textureId) {
    if (glLive && textureId != 0) {
        GLuint id = textureId;
        glDeleteTextures(1, &id);
    }
}

void Renderer::releaseProgram(unsigned program, unsigned generation) {
    // A program of an earlier context is gone with it; its number may name a new one now.
    if (glLive && program != 0 && generation == glGeneration) glDeleteProgram(program);
}

BitmapData* Renderer::whiteTexture() {
    // Made on first use and then shared. clearsArea() recognises solid fills by this exact object,
    // so another white bitmap is drawn as a normal quad.
    if (!white) white = make<BitmapData>(1, 1, true, 0xFFFFFFFF);
    return white.get();
}

namespace {

// Compiles both stages, links them, and records the uniform locations under the new program's
// name. On success the program and its generation go into the part shared by all shaders of the
// same sources, so one link serves them all. On failure it traces the reason and leaves marking
// the shader as failed to the caller.
bool linkProgram(FlxShader& shader, std::unordered_map<GLuint, ProgramInfo>& programs) {
    std::string log;
    GLuint vs = compile(GL_VERTEX_SHADER, adapt(shader.vertexSource(), false), log);
    // The fragment stage is skipped when the vertex stage fails, so log holds the one message that
    // matters.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, adapt(shader.fragmentSource(), true), log) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        trace("Shader does not compile: " + log);
        return false;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, vs);
    glAttachShader(prog, fs);
    // Attribute slots take effect only at link time, so these calls must come before
    // glLinkProgram.
    glBindAttribLocation(prog, ATTR_POSITION, "openfl_Position");
    glBindAttribLocation(prog, ATTR_TEXCOORD, "openfl_TextureCoord");
    glBindAttribLocation(prog, ATTR_ALPHA, "alpha");
    glBindAttribLocation(prog, ATTR_MULTIPLIER, "colorMultiplier");
    glBindAttribLocation(prog, ATTR_OFFSET, "colorOffset");
    glBindAttribLocation(prog, ATTR_OPENFL_ALPHA, "openfl_Alpha");
    glBindAttribLocation(prog, ATTR_OPENFL_MULTIPLIER, "openfl_ColorMultiplier");
    glBindAttribLocation(prog, ATTR_OPENFL_OFFSET, "openfl_ColorOffset");
    glBindAttribLocation(prog, ATTR_TEXCOORD_ALPHA, "velmora_TextureCoordAlpha");
    glBindAttribLocation(prog, ATTR_QUAD_EDGE, "velmora_QuadEdge");
    glLinkProgram(prog);
    // The shaders are still attached, so GL only marks them and frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[2048];
        GLsizei n = 0;
        glGetProgramInfoLog(prog, sizeof buf, &n, buf);
        trace("Shader does not link: " + std::string(buf, size_t(n)));
        glDeleteProgram(prog);
        return false;
    }
    ProgramInfo info;
    info.matrix = glGetUniformLocation(prog, "openfl_Matrix");
    info.textureSize = glGetUniformLocation(prog, "openfl_TextureSize");
    info.hasTransform = glGetUniformLocation(prog, "hasTransform");
    info.hasColorTransform = glGetUniformLocation(prog, "hasColorTransform");
    info.openflHasColorTransform = glGetUniformLocation(prog, "openfl_HasColorTransform");
    info.bitmap = glGetUniformLocation(prog, "bitmap");
    for (const auto& p : shader.params)
        info.paramLocations.push_back(glGetUniformLocation(prog, p.name.c_str()));
    for (const auto& i : shader.inputs)
        info.inputLocations.push_back(glGetUniformLocation(prog, i.name.c_str()));
    programs[prog] = std::move(info);
    shader.linked().program = prog;
    shader.linked().programGeneration = glGeneration;
    return true;
}

void uploadParams(const FlxShader& shader, const ProgramInfo& info) {
    for (size_t k = 0; k < shader.params.size() && k < info.paramLocations.size(); k++) {
        const ShaderParameter& p = shader.params[k];
        GLint loc = info.paramLocations[k];
        // A uniform the linker removed, or one without a value yet, is skipped.
        if (loc < 0 || p.value.empty()) continue;
        int n = p.components;
        // Only whole elements are sent, up to the declared array size. For a vec2 array of 4
        // holding 5 numbers, 5 / 2 gives 2 elements and the fifth number is ignored.
        int count = int(std::min<size_t>(size_t(p.arraySize), p.value.size() / size_t(std::max(1, n))));
        if (count <= 0) continue;
        const std::string& t = p.type;
        // The first letter catches ivec and bvec types too. GL wants int uniforms set through the
        // integer calls, so the stored doubles are rounded first: 2.6 becomes 3.
        if (t == "int" || t == "bool" || t[0] == 'i' || t[0] == 'b') {
            std::vector<GLint> v(size_t(count * n));
            for (size_t i = 0; i < v.size(); i++) v[i] = GLint(std::lround(p.value[i]));
            if (n == 1) glUniform1iv(loc, count, v.data());
            if (n == 2) glUniform2iv(loc, count, v.data());
            if (n == 3) glUniform3iv(loc, count, v.data());
            if (n == 4) glUniform4iv(loc, count, v.data());
            continue;
        }
        std::vector<GLfloat> v(size_t(count * n));
        for (size_t i = 0; i < v.size(); i++) v[i] = GLfloat(p.value[i]);
        // Matrices are chosen by type before the component count is looked at, since a mat2 has as
        // many numbers as a vec4. The values are taken in column order, untransposed.
        if (t == "mat2")
            glUniformMatrix2fv(loc, count, GL_FALSE, v.data());
        else if (t == "mat3")
            glUniformMatrix3fv(loc, count, GL_FALSE, v.data());
        else if (t == "mat4")
            glUniformMatrix4fv(loc, count, GL_FALSE, v.data());
        else if (n == 1)
            glUniform1fv(loc, count, v.data());
        else if (n == 2)
            glUniform2fv(loc, count, v.data());
        else if (n == 3)
            glUniform3fv(loc, count, v.data());
        else if (n == 4)
            glUniform4fv(loc, count, v.data());
    }
}

void bindTexture(BitmapData& bmp, bool smooth, bool repeat) {
    // The old name is forgotten, not deleted: in the present context the same number may belong to
    // another texture.
    if (bmp.textureGeneration != glGeneration) {
        bmp.textureId = 0;
        bmp.textureGeneration = glGeneration;
    }
    if (bmp.textureId == 0) {
        GLuint id = 0;
        glGenTextures(1, &id);
        bmp.textureId = id;
        bmp.dirty = true;
        // A zero size cannot match a real bitmap, so the upload below allocates storage instead of
        // updating storage that does not exist.
        bmp.textureWidth = bmp.textureHeight = 0;
    }
    glBindTexture(GL_TEXTURE_2D, bmp.textureId);
    if (bmp.dirty) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Changed pixels of the same size reuse the texture's storage; a new size needs a new
        // allocation.
        if (bmp.textureWidth == bmp.width && bmp.textureHeight == bmp.height)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, bmp.width, bmp.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            std::as_const(bmp).data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bmp.width, bmp.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         std::as_const(bmp).data());
        bmp.textureWidth = bmp.width;
        bmp.textureHeight = bmp.height;
        bmp.dirty = false;
        bmp.textureUploaded();
    }
    // Filter and wrap belong to the texture object, so they are set on every bind: one bitmap may
    // be drawn smooth by one item and sharp by the next.
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// One tile of a bitmap over the texture limit; every tile is uploaded again when the pixels or the
// limit changed, straight from the bitmap's rows.
void bindTile(BitmapData& bmp, int tile, int limit, bool smooth) {
    const TextureTiles tiles = TextureTiles::of(bmp.width, bmp.height, limit);
    const bool stale = bmp.textureGeneration != glGeneration;
    // Emptying the list without deleting also makes the count check below fail, which creates new
    // tile textures for this context.
    if (stale) bmp.tileTextureIds.clear(), bmp.textureId = 0, bmp.textureGeneration = glGeneration;
    // Another limit cuts the bitmap differently, so the old tiles are deleted and all of them are
    // made and filled again.
    if (bmp.tileLimit != limit || int(bmp.tileTextureIds.size()) != tiles.count()) {
        if (!bmp.tileTextureIds.empty())
            glDeleteTextures(GLsizei(bmp.tileTextureIds.size()), bmp.tileTextureIds.data());
        bmp.tileTextureIds.assign(size_t(tiles.count()), 0);
        glGenTextures(GLsizei(tiles.count()), bmp.tileTextureIds.data());
        bmp.tileLimit = limit;
        bmp.dirty = true;
    }
    if (bmp.dirty || bmp.tileVersion != bmp.version) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // The row length tells GL how wide the full bitmap is, so it reads w pixels of a row and
        // then steps to the next one. The skip values move the start to the tile's corner, which
        // avoids copying each tile out first.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, bmp.width);
        for (int i = 0; i < tiles.count(); i++) {
            int x, y, w, h;
            tiles.textureRect(i, x, y, w, h);
            glBindTexture(GL_TEXTURE_2D, bmp.tileTextureIds[size_t(i)]);
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, x);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, y);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         std::as_const(bmp).data());
        }
        // These settings are global to the context. Left in place, they would make the next
        // ordinary upload read its rows from the wrong positions.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        bmp.tileVersion = bmp.version;
        bmp.dirty = false;
        bmp.textureUploaded();
    }
    // An index outside the grid falls back to the nearest valid tile.
    glBindTexture(GL_TEXTURE_2D, bmp.tileTextureIds[size_t(std::clamp(tile, 0, tiles.count() - 1))]);
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void applyBlend(BlendMode mode) {
    // Source colours are premultiplied, which is why most modes take the source at factor one.
    switch (mode) {
    case BlendMode::ADD:
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(GL_ONE, GL_ONE);
        break;
    case BlendMode::MULTIPLY:
        glBlendEquation(GL_FUNC_ADD);
        // Gives src * dst + dst * (1 - alpha), so transparent parts leave the target alone. White
        // at half alpha is 0.5 premultiplied, and over 0.8 it gives 0.4 + 0.4 = 0.8.
        glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::SCREEN:
        glBlendEquation(GL_FUNC_ADD);
        // Gives src + dst * (1 - src): 0.5 over 0.5 becomes 0.75, and the result cannot pass 1.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
        break;
    case BlendMode::SUBTRACT:
        // The reversed equation computes target minus source; the plain subtract would do the
        // opposite.
        glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
        glBlendFunc(GL_ONE, GL_ONE);
        break;
    case BlendMode::DARKEN:
        // Minimum and maximum compare the raw values and ignore the blend factors.
        glBlendEquation(GL_MIN);
        glBlendFunc(GL_ONE, GL_ONE);
        break;
    case BlendMode::LIGHTEN:
        glBlendEquation(GL_MAX);
        glBlendFunc(GL_ONE, GL_ONE);
        break;
    // Normal blending, and also the fallback for any mode without a case of its own.
    default:
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    }
}

// One vertex attribute of the bound vertex array, read from the bound buffer.
void attribute(GLuint index, GLint size, GLenum type, bool normalized, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    // With a buffer bound, GL reads the last argument as a byte offset into it, so the right
    // buffer must be bound before this call.
    glVertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, stride, (void*)offset);
}

// The small-quad vertex array: the same attribute numbers as the quads', from the small buffer.
void makeSmallQuadArrays(Renderer::GLState& st) {
    glGenVertexArrays(1, &st.smallVao);
    glBindVertexArray(st.smallVao);
    glGenBuffers(1, &st.small.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, st.small.vbo);
    const GLsizei stride = sizeof(SmallQuadVertex);
    attribute(ATTR_POSITION, 2, GL_FLOAT, false, stride, offsetof(SmallQuadVertex, x));
    attribute(ATTR_TEXCOORD_ALPHA, 3, GL_FLOAT, false, stride, offsetof(SmallQuadVertex, u));
    attribute(ATTR_QUAD_EDGE, 2, GL_FLOAT, false, stride, offsetof(SmallQuadVertex, s));
    // Leaves the main quad array bound again, as init() had it. The index buffer binding is part
    // of that array.
    glBindVertexArray(st.vao);
}

// The list-to-window matrix `m` as the shaders' clip-space matrix for a window of `w` × `h`.
std::array<GLfloat, 16> clipMatrix(const std::array<double, 6>& m, int w, int h) {
    // Column by column, as GL expects. Window x runs from 0 to W and maps to -1 to 1; y is negated
    // because window rows count downward and clip space points up. In a window 1280 wide, x = 640
    // lands at 0, and y = 0 lands at the top, 1.
    std::array<GLfloat, 16> mat{};
    const double W = std::max(1, w), H = std::max(1, h);
    mat[0] = GLfloat(2 * m[0] / W);
    mat[1] = GLfloat(-2 * m[1] / H);
    mat[4] = GLfloat(2 * m[2] / W);
    mat[5] = GLfloat(-2 * m[3] / H);
    mat[10] = 1;
    mat[12] = GLfloat(2 * m[4] / W - 1);
    mat[13] = GLfloat(1 - 2 * m[5] / H);
    mat[15] = 1;
    return mat;
}

} // namespace

bool Renderer::init(bool useGL) {
    // Starting again first frees what an earlier init() made. Without GL this still succeeds, and
    // the renderer then only keeps sizes and counts.
    shutdown();
    if (!useGL) return true;
    // Must precede the first link, since linkProgram() stamps programs with this number.
    ++glGeneration;
    glLive = true;
    auto st = std::make_unique<GLState>();
    st->defaultShader = std::make_unique<FlxShader>();
    // The default shader is the one that must work, because every failed shader falls back to it.
    // The plain and small-quad shaders are optional and are dropped if they do not link.
    if (!linkProgram(*st->defaultShader, st->programs)) {
        glLive = false;
        trace("The default sprite shader failed: drawing without GL");
        return false;
    }
    st->plainShader = std::make_unique<FlxShader>(PLAIN_FRAGMENT, PLAIN_VERTEX);
    if (!linkProgram(*st->plainShader, st->programs)) st->plainShader.reset();
    glGenVertexArrays(1, &st->vao);
    // Bound before the index buffer and the attributes, because the vertex array is what records
    // them.
    glBindVertexArray(st->vao);
    glGenBuffers(1, &st->quads.vbo);
    glGenBuffers(1, &st->ibo);
    glBindBuffer(GL_ARRAY_BUFFER, st->quads.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, st->ibo);
    const GLsizei stride = sizeof(QuadVertex);
    attribute(ATTR_POSITION, 2, GL_FLOAT, false, stride, offsetof(QuadVertex, x));
    attribute(ATTR_TEXCOORD, 2, GL_FLOAT, false, stride, offsetof(QuadVertex, u));
    attribute(ATTR_ALPHA, 1, GL_FLOAT, false, stride, offsetof(QuadVertex, alpha));
    // Multiplier bytes are normalised, so 255 reaches the shader as 1.0. Offsets below are passed
    // as plain numbers and divided by 255 in the shader.
    attribute(ATTR_MULTIPLIER, 4, GL_UNSIGNED_BYTE, true, stride, offsetof(QuadVertex, multiplier));
    attribute(ATTR_OFFSET, 4, GL_SHORT, false, stride, offsetof(QuadVertex, offset));
    // Reads three floats starting at u, so v and alpha must follow it directly in QuadVertex.
    attribute(ATTR_TEXCOORD_ALPHA, 3, GL_FLOAT, false, stride, offsetof(QuadVertex, u));
    glDisableVertexAttribArray(ATTR_OPENFL_ALPHA);
    // These attributes have no array and use constants: an alpha of 1, a multiplier of 1 and an
    // offset of 0 leave the sprite's own values unchanged.
    glVertexAttrib1f(ATTR_OPENFL_ALPHA, 1.0f);
    glVertexAttrib4f(ATTR_OPENFL_MULTIPLIER, 1, 1, 1, 1);
    glVertexAttrib4f(ATTR_OPENFL_OFFSET, 0, 0, 0, 0);
    // Small quads are cut out of untinted items whose other quads use the plain shader, so they
    // are enabled only along with it.
    if (st->plainShader) {
        st->smallShader = std::make_unique<FlxShader>(SMALL_FRAGMENT, SMALL_VERTEX);
        if (linkProgram(*st->smallShader, st->programs))
            makeSmallQuadArrays(*st);
        else
            st->smallShader.reset();
    }
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    // A reported limit under 64 is not believed, and 16384 is used in its place.
    driverTextureLimit = maxSide >= 64 ? int(maxSide) : 16384;
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    state = std::move(st);
    gl = true;
    return true;
}

int Renderer::maxTextureSide() const {
    const int driver = gl ? driverTextureLimit : 16384;
    // A positive textureLimit can lower the driver's limit but not raise it.
    return textureLimit > 0 ? std::min(textureLimit, driver) : driver;
}

void Renderer::shutdown() {
    if (gl && state) {
        if (state->fbo) glDeleteFramebuffers(1, &state->fbo);
        if (state->colorRb) glDeleteRenderbuffers(1, &state->colorRb);
        glDeleteBuffers(1, &state->quads.vbo);
        if (state->smallVao) glDeleteBuffers(1, &state->small.vbo), glDeleteVertexArrays(1, &state->smallVao);
        glDeleteBuffers(1, &state->ibo);
        glDeleteVertexArrays(1, &state->vao);
    }
    // The state goes while glLive is still true: destroying its shaders ends in releaseProgram(),
    // which deletes nothing once the flag is off.
    state.reset();
    gl = false;
    glLive = false;
}

void Renderer::setWindowSize(int width, int height) {
    winW = std::max(0, width);
    winH = std::max(0, height);
    updateLetterbox();
}

void Renderer::updateLetterbox() {
    double gw = std::max(1, FlxG::width), gh = std::max(1, FlxG::height);
    // With no visible window the scale stays at 1, so code dividing by it does not meet a zero.
    if (winW <= 0 || winH <= 0) {
        scale = 1, boxX = 0, boxY = 0;
        return;
    }
    // The smaller ratio fits the whole game in the window. A 1280 by 720 game in a 1920 by 1200
    // window gets min(1.5, 1.667) = 1.5, with boxX 0 and boxY (1200 - 1080) / 2 = 60.
    scale = std::min(winW / gw, winH / gh);
    boxX = std::floor((winW - gw * scale) / 2);
    boxY = std::floor((winH - gh * scale) / 2);
}

bool Renderer::useOffscreenTarget(int width, int height) {
    if (!gl) {
        setWindowSize(width, height);
        return false;
    }
    if (state->fbo) glDeleteFramebuffers(1, &state->fbo), state->fbo = 0;
    if (state->colorRb) glDeleteRenderbuffers(1, &state->colorRb), state->colorRb = 0;
    // A positive size creates a target and becomes the window size. Otherwise drawing returns to
    // framebuffer 0 and the recorded size stays as it was.
    if (width > 0 && height > 0) {
        glGenRenderbuffers(1, &state->colorRb);
        glBindRenderbuffer(GL_RENDERBUFFER, state->colorRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &state->fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, state->fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, state->colorRb);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            trace("Offscreen framebuffer is incomplete");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
        setWindowSize(width, height);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    return true;
}

void Renderer::beginFrame() {
    drawCalls = 0;
    smallQuads = 0;
    quadsSinceFlush = 0;
    updateLetterbox();
    if (!gl) return;
    glBindFramebuffer(GL_FRAMEBUFFER, state->fbo);
    glViewport(0, 0, winW, winH);
    // glClear obeys the scissor box, so a clip left by the last submit would keep the clear from
    // reaching the whole window.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    state->quads.offset = 0;
    state->small.offset = 0;
    // Forgets the remembered program and blend mode, so the first item sets both again whatever
    // happened to GL between frames.
    state->boundProgram = 0;
    state->boundBlend = -1;
}

void Renderer::endFrame() {
    // The counts are copied at the end, so readers see a complete frame while the next one is
    // being counted.
    lastDrawCalls = drawCalls;
    lastSmallQuads = smallQuads;
    if (gl) glFlush();
}

void Renderer::finish() {
    if (gl) glFinish();
}

void Renderer::submit(const DrawList& list, const std::array<double, 6>& m,
                      const std::optional<std::array<int, 4>>& clip) {
    if (list.items.empty()) return;
    if (!gl) {
        // Items are still counted without GL, so draw counts have a meaning there too.
        for (const auto& item : list.items)
            if (item.texture && item.texture->width > 0 && item.quadCount > 0) ++drawCalls;
        return;
    }
    GLState& st = *state;
    glBindVertexArray(st.vao);
    makeQuadIndices();
    if (clip) {
        glEnable(GL_SCISSOR_TEST);
        const auto& c = *clip;
        // The clip counts y from the top and GL from the bottom. In a window 720 high, a clip at y
        // 10 with height 100 starts at 720 - 110 = 610.
        glScissor(c[0], winH - (c[1] + c[3]), std::max(0, c[2]), std::max(0, c[3]));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    // A camera's opaque background is a clear of its area: no pixel to shade or blend.
    const DrawItem& front = list.items.front();
    // Only the first item qualifies, as a clear would wipe anything drawn before it in this list.
    // The scissor is already set, so the clear stays inside the clip.
    const DrawItem* cleared =
        front.texture && front.texture->width > 0 && front.quadCount > 0 && clearsArea(list, front, m, clip)
            ? &front
            : nullptr;
    if (cleared) ++drawCalls;
    // The plan must come first: uploadRuns() reads the runs to learn which vertices to send. The
    // cleared item gets no run and is therefore not drawn again.
    planRuns(list, m, cleared);
    const GLint baseVertex = uploadRuns(list);
    const std::array<GLfloat, 16> mat = clipMatrix(m, winW, winH);
    GLuint lastProgram = 0;
    bool smallMatrixSet = false;
    size_t run = 0;
    for (const auto& item : list.items) {
        // Runs follow item order, so one index walks both lists. An item whose run is not next has
        // nothing to draw.
        if (run == st.runs.size() || st.runs[run].item != &item) continue;
        FlxShader* shader = item.shader;
        // Links on first use, or again after the context was replaced. A failure is stored in the
        // shared part, so no other shader of the same sources tries again.
        if (shader && !shader->failed() &&
            (shader->linked().program == 0 || shader->linked().programGeneration != glGeneration)) {
            if (!linkProgram(*shader, st.programs)) shader->linked().failed = true;
        }
        if (shader && shader->failed()) shader = nullptr;
        if (!shader) shader = !item.colored && st.plainShader ? st.plainShader.get() : st.defaultShader.get();
        const GLuint program = shader->linked().program;
        auto infoIt = st.programs.find(program);
        // Steps past this item's runs; otherwise the index would stop here and every later item
        // would be skipped.
        if (infoIt == st.programs.end()) {
            while (run < st.runs.size() && st.runs[run].item == &item) ++run;
            continue;
        }
        const ProgramInfo& info = infoIt->second;
        useProgram(program);
        // A program remembers its uniforms, so the matrix is sent only on a change of program.
        // lastProgram starts at 0 in each submit because the matrix may differ from the last one.
        if (program != lastProgram) {
            glUniformMatrix4fv(info.matrix, 1, GL_FALSE, mat.data());
            lastProgram = program;
        }
        // Also binds the texture for the item's small runs, which sample the same unit 0 with
        // another program.
        bindItemState(item, *shader, info);
        for (; run < st.runs.size() && st.runs[run].item == &item; ++run) {
            const QuadRun& r = st.runs[run];
            if (r.small) {
                const GLuint smallProgram = st.smallShader->linked().program;
                useProgram(smallProgram);
                if (!smallMatrixSet) {
                    const ProgramInfo& small = st.programs[smallProgram];
                    glUniformMatrix4fv(small.matrix, 1, GL_FALSE, mat.data());
                    glUniform1i(small.bitmap, 0);
                    smallMatrixSet = true;
                }
                glBindVertexArray(st.smallVao);
                // 200 small quads go out as draws of 85, 85 and 30, each starting three vertices
                // per finished quad further on.
                for (uint32_t done = 0; done < r.quadCount; done += uint32_t(SMALL_QUADS_PER_DRAW)) {
                    const uint32_t n = std::min<uint32_t>(uint32_t(SMALL_QUADS_PER_DRAW), r.quadCount - done);
                    glDrawArrays(GL_TRIANGLES, GLint(r.firstSmall + done * 3), GLsizei(n * 3));
                    handOver(n);
                }
                glBindVertexArray(st.vao);
                continue;
            }
            // A small run before this one may have switched programs.
            useProgram(program);
            for (uint32_t done = 0; done < r.quadCount; done += uint32_t(QUADS_PER_DRAW)) {
                const GLsizei quads = GLsizei(std::min<size_t>(QUADS_PER_DRAW, r.quadCount - done));
                // Indices restart at 0 for each draw, and the base vertex moves them to the right
                // quads. A full draw of 170 quads uses 1020 indices in the range 0 to 679.
                glDrawRangeElementsBaseVertex(GL_TRIANGLES, 0, GLuint(quads * 4 - 1), quads * 6,
                                              GL_UNSIGNED_SHORT, nullptr,
                                              baseVertex + GLint((r.firstQuad + done) * 4));
                handOver(uint32_t(quads));
            }
        }
        // Counts drawn items, not the GL calls they were split into.
        ++drawCalls;
    }
}

void Renderer::makeQuadIndices() {
    // Shared quad indices for one draw's worth of quads, 16-bit: every draw starts at index 0 and
    // finds its quads by the base vertex.
    GLState& st = *state;
    if (st.iboQuads != 0) return;
    std::vector<GLushort> idx(QUADS_PER_DRAW * 6);
    for (size_t q = 0; q < QUADS_PER_DRAW; q++) {
        GLushort b = GLushort(q * 4);
        GLushort* p = &idx[q * 6];
        // Two triangles share the diagonal from corner 0 to corner 2: quad 1 uses 4, 5, 6 and 4,
        // 6, 7.
        p[0] = b, p[1] = GLushort(b + 1), p[2] = GLushort(b + 2), p[3] = b, p[4] = GLushort(b + 2),
        p[5] = GLushort(b + 3);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, st.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(GLushort)), idx.data(),
                 GL_STATIC_DRAW);
    st.iboQuads = QUADS_PER_DRAW;
}

void Renderer::planRuns(const DrawList& list, const std::array<double, 6>& m, const DrawItem* cleared) {
    GLState& st = *state;
    st.runs.clear();
    // Only quads the untinted shader draws: a batch's own shader reads the quad's attributes.
    auto plain = [](const DrawItem& item) {
        return !item.colored && item.tile < 0 && (!item.shader || item.shader->failed());
    };
    size_t plainQuads = 0;
    for (const auto& item : list.items)
        if (plain(item)) plainQuads += item.quadCount;
    // The small quads' triangles are written straight into the frame's small buffer: room for every
    // untinted quad is mapped, and what the small ones leave is given back.
    SmallQuadVertex* out = nullptr;
    size_t at = 0;
    if (st.smallShader && smallQuadLimit > 0 && plainQuads > 0) {
        // Sized for the case that every untinted quad is small, at three vertices each.
        const size_t bytes = plainQuads * 3 * sizeof(SmallQuadVertex);
        at = st.small.reserve(bytes);
        out = static_cast<SmallQuadVertex*>(glMapBufferRange(GL_ARRAY_BUFFER, GLintptr(at), GLsizeiptr(bytes),
                                                             GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT));
        // If mapping fails the reserved space is handed back, and with out left null every item is
        // drawn as ordinary quads.
        if (!out) st.small.offset = at;
    }
    // Turns the byte position into a vertex number. This comes out whole because only
    // SmallQuadVertex data is placed in this buffer.
    const uint32_t base = uint32_t(at / sizeof(SmallQuadVertex));
    uint32_t written = 0;
    for (const auto& item : list.items) {
        if (!item.texture || item.texture->width <= 0 || item.quadCount == 0 || &item == cleared) continue;
        if (!out || !plain(item)) {
            st.runs.push_back({&item, item.firstQuad, item.quadCount, false, 0});
            continue;
        }
        const QuadVertex* v = list.vertexData() + size_t(item.firstQuad) * 4;
        for (uint32_t q = 0; q < item.quadCount; q++, v += 4) {
            const bool small = SmallQuads::fits(v, m, smallQuadLimit);
            // A new run starts when the item or the kind of quad changes. Two large quads, a small
            // one and a large one make runs of 2, 1 and 1, which keeps the drawing order where
            // quads overlap.
            if (st.runs.empty() || st.runs.back().item != &item || st.runs.back().small != small)
                st.runs.push_back({&item, item.firstQuad + q, 0, small, base + written});
            st.runs.back().quadCount++;
            if (small) {
                SmallQuads::triangle(v, out + written);
                written += 3;
            }
        }
    }
    if (out) {
        // The buffer must be unmapped before anything is drawn from it.
        glUnmapBuffer(GL_ARRAY_BUFFER);
        // Keeps only what was written: with room for 300 vertices and 40 small quads, the next
        // submit continues after vertex 120.
        st.small.offset = at + written * sizeof(SmallQuadVertex);
        smallQuads += int(written / 3);
    }
}

int Renderer::uploadRuns(const DrawList& list) {
    GLState& st = *state;
    // The list keeps its layout in the quad buffer; only the quads drawn as quads are written, a
    // stretch of neighbouring runs at a time.
    const size_t at = st.quads.reserve(list.vertexCount() * sizeof(QuadVertex));
    for (size_t i = 0; i < st.runs.size();) {
        if (st.runs[i].small) {
            ++i;
            continue;
        }
        const uint32_t first = st.runs[i].firstQuad;
        uint32_t end = first + st.runs[i].quadCount;
        // Joins runs that touch, even across items. Quads 0 to 9 and 10 to 14 become one upload of
        // 15, while a small run between them would split it. Skipped stretches keep undefined
        // contents, but no run draws from them.
        for (++i; i < st.runs.size() && !st.runs[i].small && st.runs[i].firstQuad == end; ++i)
            end += st.runs[i].quadCount;
        glBufferSubData(GL_ARRAY_BUFFER, GLintptr(at + size_t(first) * 4 * sizeof(QuadVertex)),
                        GLsizeiptr(size_t(end - first) * 4 * sizeof(QuadVertex)),
                        list.vertexData() + size_t(first) * 4);
    }
    // The position as a vertex number, to which submit() adds four for each quad before the run.
    return GLint(at / sizeof(QuadVertex));
}

void Renderer::handOver(uint32_t quads) {
    // The count carries over from one submit to the next and is reset by beginFrame() or by a
    // flush.
    quadsSinceFlush += quads;
    if (quadsSinceFlush < QUADS_PER_FLUSH) return;
    glFlush();
    quadsSinceFlush = 0;
}

void Renderer::useProgram(unsigned program) {
    // Program changes during drawing must go through here, or the remembered one would be wrong
    // and a needed switch skipped.
    if (program == state->boundProgram) return;
    glUseProgram(program);
    state->boundProgram = program;
}

void Renderer::bindItemState(const DrawItem& item, FlxShader& shader, const ProgramInfo& info) {
    GLState& st = *state;
    // Uniform calls act on the program in use, so useProgram() must already have run for this
    // shader.
    glUniform1i(info.bitmap, 0);
    glUniform1i(info.hasTransform, 1);
    glUniform1i(info.hasColorTransform, item.colored ? 1 : 0);
    glUniform1i(info.openflHasColorTransform, 0);
    int texW = item.texture->width, texH = item.texture->height;
    // A tiled bitmap reports the size of the bound tile: textureRect() overwrites texW and texH,
    // and the tile's position is not needed here.
    if (item.tile >= 0) {
        int tx, ty;
        TextureTiles::of(texW, texH, maxTextureSide()).textureRect(item.tile, tx, ty, texW, texH);
    }
    glUniform2f(info.textureSize, GLfloat(texW), GLfloat(texH));
    // The built-in shaders have no parameters or inputs of their own to upload.
    if (&shader != st.defaultShader.get() && &shader != st.plainShader.get()) {
        uploadParams(shader, info);
        for (size_t k = 0; k < shader.inputs.size() && k < info.inputLocations.size(); k++) {
            const ShaderInput& in = shader.inputs[k];
            if (!in.input || in.input->width <= 0 || info.inputLocations[k] < 0) continue;
            glActiveTexture(GL_TEXTURE0 + GLenum(in.index));
            bindTexture(*in.input, in.filter, in.wrapRepeat);
            glUniform1i(info.inputLocations[k], in.index);
        }
    }
    // Texture binds go to the active unit, so unit 0 must be selected again after the extra inputs
    // or the sprite's texture would land on one of theirs.
    glActiveTexture(GL_TEXTURE0);
    if (item.tile >= 0)
        bindTile(*item.texture, item.tile, maxTextureSide(), item.smooth);
    else
        bindTexture(*item.texture, item.smooth, false);
    if (int(item.blend) != st.boundBlend) {
        applyBlend(item.blend);
        st.boundBlend = int(item.blend);
    }
}

bool Renderer::clearsArea(const DrawList& list, const DrawItem& item, const std::array<double, 6>& m,
                          const std::optional<std::array<int, 4>>& clip) {
    // Tests whether one quad can be replaced by a clear, and performs the clear if so. Every false
    // return comes before any GL call, so the caller can still draw the item normally.
    if (item.texture != white.get() || item.shader || item.blend != BlendMode::NORMAL ||
        item.quadCount != 1 || item.tile >= 0)
        return false;
    // Only an unturned camera keeps a rectangle a rectangle.
    if (m[1] != 0 || m[2] != 0) return false;
    const QuadVertex* v = list.vertexData() + size_t(item.firstQuad) * 4;
    const auto colour = solidColour(v, item.colored);
    // A colour that is not fully opaque has to be blended with what lies below, which a clear
    // cannot do.
    if (!colour || (*colour)[3] < 1) return false;
    // The quad, in window pixels, must cover the whole area the clear reaches.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (int i = 0; i < 4; i++) {
        // With the turning terms known to be zero, x and y can be transformed separately.
        const double wx = m[0] * v[i].x + m[4], wy = m[3] * v[i].y + m[5];
        x0 = std::min(x0, wx), x1 = std::max(x1, wx), y0 = std::min(y0, wy), y1 = std::max(y1, wy);
    }
    // Neighbouring corners must share a y, then an x, in turn, which makes the quad an upright
    // rectangle. The comparison is exact.
    const bool rectangle = v[0].y == v[1].y && v[1].x == v[2].x && v[2].y == v[3].y && v[3].x == v[0].x;
    const std::array<int, 4> area = clip ? *clip : std::array<int, 4>{0, 0, winW, winH};
    // The quad may reach past the area, as the scissor or the window edge cuts the clear as well.
    // Falling short on any side means drawing it normally.
    if (!rectangle || x0 > area[0] || y0 > area[1] || x1 < area[0] + area[2] || y1 < area[1] + area[3])
        return false;
    glClearColor((*colour)[0], (*colour)[1], (*colour)[2], 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

Ref<BitmapData> Renderer::readPixels() {
    if (!gl || winW <= 0 || winH <= 0) return nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, state->fbo);
    // Four bytes per pixel keep each row a multiple of the pack alignment, so the rows are tight
    // and need no padding.
    std::vector<uint8_t> buf(size_t(winW) * size_t(winH) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, winW, winH, GL_RGBA, GL_UNSIGNED_BYTE, buf.data());
    auto bmp = make<BitmapData>(winW, winH, true, 0);
    size_t row = size_t(winW) * 4;
    // GL returns the bottom row first. At a height of 720, image row 0 is copied from buffer row
    // 719.
    for (int y = 0; y < winH; y++)
        std::memcpy(bmp->data() + size_t(y) * row, buf.data() + size_t(winH - 1 - y) * row, row);
    // The frame is shown opaque: keep screenshots that way.
    for (size_t i = 3; i < bmp->byteSize(); i += 4) bmp->data()[i] = 255;
    bmp->markDirty();
    return bmp;
}

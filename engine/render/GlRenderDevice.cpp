/*
 * Draws the pipeline's sorted draw calls with OpenGL 3.3 in an SDL window. Create or Adopt
 * supplies the context and Init builds the vertex layouts; a frame then goes through BeginFrame,
 * RenderPass and Blit, and Present. A pass uploads its vertices and quads into stream buffers,
 * picks for each call either a texture of its own or a shared atlas page, joins neighbouring calls
 * on one page, and sets program, blending and uniforms before drawing. Impl holds the GL objects,
 * with textures and programs created on first use and kept by id. The GL context must be current
 * on the calling thread.
 */
#include "engine/render/GlRenderDevice.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstddef>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// A rectangle of an atlas page, in pixels.
struct PageRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// What the device holds for one texture id: its own GL texture, which exists even when the texture
// is also packed, and an optional copy in an atlas page. The two copies have separate version
// numbers, because packing can be switched on long after the texture itself was uploaded.
struct GlTexture {
    GLuint texture = 0;
    GLuint framebuffer = 0;
    uint32_t version = 0;
    int width = 0, height = 0;
    // Its place in an atlas page, when it has one: the whole place taken
    // (border included; a reused place may be larger than needed) and the
    // UV scale and offset into the page.
    int page = -1;
    PageRect place;
    int packedWidth = 0, packedHeight = 0;
    Vector4 pageUV{1, 1, 0, 0};
    uint32_t packedVersion = 0;  // the version last packed (or found unpackable); 0: never
};

// Pixels repeated around each packed texture, as SpriteAtlas does.
constexpr int kPageBorder = 2;

// An atlas page: shelves from the bottom up, and the places textures gave
// back, reused whole by any texture that fits. A page whose textures are all
// gone starts over.
struct AtlasPage {
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    GLuint texture = 0;
    FilterMode filter = FilterMode::Bilinear;
    int size = 0;
    int live = 0;  // textures placed in it
    int top = 0;   // the first row above the shelves
    std::vector<Shelf> shelves;
    std::vector<PageRect> freed;

    // A place `w` x `h` (border included), or false when the page has none.
    bool Take(int w, int h, PageRect& out) {
        // Freed places come first, the smallest by area that holds the request. A place is handed
        // out whole and not split, so it can come back later at its full size: a request for 20 x
        // 20 may get a freed 24 x 30, and `out` then says 24 x 30.
        int best = -1;
        for (size_t i = 0; i < freed.size(); ++i)
            if (freed[i].width >= w && freed[i].height >= h &&
                (best < 0 || freed[i].width * freed[i].height < freed[best].width * freed[best].height))
                best = static_cast<int>(i);
        if (best >= 0) {
            out = freed[static_cast<size_t>(best)];
            freed.erase(freed.begin() + best);
            ++live;
            return true;
        }
        // Of the shelves with enough width left, the lowest that is tall enough wastes the least.
        // With shelves 20 and 40 high, a height of 18 goes on the first and 30 on the second,
        // while 50 opens a new shelf at row 60 and moves `top` to 110.
        Shelf* shelf = nullptr;
        for (Shelf& s : shelves)
            if (s.height >= h && s.x + w <= size && (!shelf || s.height < shelf->height)) shelf = &s;
        if (!shelf) {
            if (top + h > size || w > size) return false;
            shelf = &shelves.emplace_back(Shelf{top, h, 0});
            top += h;
        }
        out = {shelf->x, shelf->y, w, h};
        shelf->x += w;
        ++live;
        return true;
    }
    void Give(const PageRect& place) {
        // The last place given back resets the page instead of joining the freed list, which
        // clears away all fragmentation at once. Each successful Take needs exactly one Give: an
        // extra one would bring `live` to zero while other textures still have places here, and
        // new ones would be written over them.
        if (--live > 0) {
            freed.push_back(place);
            return;
        }
        live = 0;
        top = 0;
        shelves.clear();
        freed.clear();
    }
};

// What a call draws from: an atlas page and the UV map into it, or its own texture (page -1).
struct CallSource {
    int page = -1;
    Vector4 uv{1, 1, 0, 0};
};

// What a uniform is fed from, worked out once at link time.
enum class UniformSource { ViewProj, View, Ambient, FogColor, FogParams, Sampler, TextureST, Float, Vector, Other };

// One active uniform of a linked program. GL keeps a uniform's value from draw to draw, so
// `defaults` holds the value the program started with, to be written back when a material does not
// set the uniform.
struct Uniform {
    std::string name;
    std::string textureName;  // TextureST: the texture it scales
    UniformSource source = UniformSource::Other;
    GLenum type = 0;
    GLint location = -1;
    GLint unit = -1;         // samplers
    float defaults[16] = {};
};

// One linked variant of a shader. `failed` marks a variant that did not compile or link, so that
// ProgramFor answers null at once instead of compiling and logging it again for every call.
struct Program {
    GLuint id = 0;
    bool failed = false;
    std::vector<Uniform> uniforms;
};

// The fog mode goes in as MORVEX_FOG and the tint as MORVEX_TINT (Shader.h),
// after the #version line.
GLuint Compile(GLenum stage, const std::string& original, const std::string& name, int fogMode, bool tint) {
    std::string source = original;
    const std::string define =
        "#define MORVEX_FOG " + std::to_string(fogMode) + "\n#define MORVEX_TINT " + (tint ? "1" : "0") + "\n";
    // GLSL allows nothing but comments and white space before #version, so the defines must follow
    // that line when the source starts with it. They add two lines, which the line numbers in the
    // compile log below include.
    const size_t version = source.rfind("#version", 0) == 0 ? source.find('\n') : std::string::npos;
    if (version != std::string::npos)
        source.insert(version + 1, define);
    else
        source.insert(0, define);
    GLuint s = glCreateShader(stage);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("Shader " + name + ": " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " stage: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

// Position, colour and the first UV channel: what most passes need.
struct CompactVertex {
    Vector3 position;
    Color color;
    Vector2 uv;
};

// A quad's corner (DrawList.h): the same with its colour packed.
struct QuadVertex {
    Vector3 position;
    uint32_t color;
    Vector2 uv;
};

// Entries of `textures` and `programs` may be held by pointer while others are added, since an
// unordered_map does not move its elements. `pages` is a vector and does move them when it grows,
// so textures and calls refer to a page by its index.
struct GlRenderDevice::Impl {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLuint compactVao = 0;
    std::vector<CompactVertex> compact;
    std::vector<QuadVertex> quadVertices;
    GLuint quadVao = 0, quadVbo = 0, quadEbo = 0;
    // Bytes each stream buffer holds; they grow and are then rewritten in place.
    size_t vboBytes = 0, eboBytes = 0, quadVboBytes = 0;
    size_t quadsIndexed = 0;  // quads the quad index buffer covers
    GLuint blitVao = 0, blitVbo = 0;
    std::unordered_map<uint64_t, GlTexture> textures;
    std::unordered_map<uint64_t, Program> programs;
    bool hasDebugMarkers = false;
    std::string markerText;
    GlRenderDevice::TexturePacking packing;
    std::vector<AtlasPage> pages;
    std::vector<CallSource> sources;  // per call of the pass, reused

    // Writes `bytes` into the buffer bound to `target`, which grows only
    // when too small: a steady frame reallocates nothing.
    static void Upload(GLenum target, size_t& held, const void* data, size_t bytes) {
        if (bytes > held) {
            // Doubling keeps slow growth from reallocating each time: with 1000 bytes held, a need
            // of 1100 allocates 2000 and a need of 5000 allocates 5000. `held` has to be the
            // counter that belongs to the bound buffer, as nothing here can check it.
            held = std::max(bytes, held * 2);
            glBufferData(target, static_cast<GLsizeiptr>(held), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    }

    // The pass's quads as four corners each, in their order; the quad VAO
    // must be bound. Its index buffer holds the same six indices per quad
    // for every frame, grown when a pass has more quads than it covers.
    // Each call's quads get its source's UV map (the identity, which keeps
    // them exact, for a call drawn from its own texture); quads of no call
    // are not drawn and not written.
    void UploadQuads(const std::vector<Quad>& quads, const std::vector<DrawCall>& calls) {
        // Quad k owns vertices 4k to 4k + 3 whether or not a call draws it, since the fixed index
        // buffer relies on that numbering.
        quadVertices.resize(quads.size() * 4);
        for (size_t c = 0; c < calls.size(); ++c) {
            const DrawCall& call = calls[c];
            if (!call.quadCount || call.firstQuad + call.quadCount > quads.size()) continue;
            const Vector4 map = sources[c].uv;
            QuadVertex* out = quadVertices.data() + static_cast<size_t>(call.firstQuad) * 4;
            for (uint32_t k = call.firstQuad; k < call.firstQuad + call.quadCount; ++k) {
                const Quad& q = quads[k];
                const Vector3 across = q.origin + q.right;
                // The map holds the scale in x and y and the offset in z and w. With a map of
                // (0.25, 0.25, 0.5, 0), u from 0 to 1 becomes 0.5 to 0.75, and v from 0 to 1
                // becomes 0 to 0.25.
                const float u0 = q.uv.x * map.x + map.z, v0 = q.uv.y * map.y + map.w;
                const float u1 = q.uv.z * map.x + map.z, v1 = q.uv.w * map.y + map.w;
                out[0] = {q.origin, q.color, {u0, v0}};
                out[1] = {across, q.color, {u1, v0}};
                out[2] = {across + q.up, q.color, {u1, v1}};
                out[3] = {q.origin + q.up, q.color, {u0, v1}};
                out += 4;
            }
        }
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        Upload(GL_ARRAY_BUFFER, quadVboBytes, quadVertices.data(), quadVertices.size() * sizeof(QuadVertex));
        if (quads.size() > quadsIndexed) {
            quadsIndexed = std::max(quads.size(), quadsIndexed * 2);
            std::vector<uint32_t> indices(quadsIndexed * 6);
            // The six steps pick corners 0, 1, 2 and 0, 2, 3: c = 3 gives 0, then c - 2 gives 2
            // and 3. Quad 1 thus gets the indices 4, 5, 6, 4, 6, 7.
            for (uint32_t k = 0; k < quadsIndexed; ++k)
                for (uint32_t c = 0; c < 6; ++c) indices[k * 6 + c] = 4 * k + (c < 3 ? c : c == 3 ? 0 : c - 2);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                         GL_STATIC_DRAW);
        }
    }

    Program* ProgramFor(const Shader& shader, int fogMode, bool tint = true) {
        // Each shader id has eight keys: the low two bits are the fog mode and the next one is the
        // tint. Shader 5 with tint and fog mode 2 is stored under 5 * 8 + 4 + 2 = 46. Looking up a
        // new key inserts an empty Program, which the rest of the method fills in.
        Program& p = programs[shader.Id() * 8 + (tint ? 4 : 0) + static_cast<uint64_t>(fogMode & 3)];
        if (p.id || p.failed) return p.failed ? nullptr : &p;
        GLuint vs = Compile(GL_VERTEX_SHADER, shader.VertexSource(), shader.Name(), fogMode, tint);
        GLuint fs = Compile(GL_FRAGMENT_SHADER, shader.FragmentSource(), shader.Name(), fogMode, tint);
        if (!vs || !fs) {
            p.failed = true;
            return nullptr;
        }
        p.id = glCreateProgram();
        glAttachShader(p.id, vs);
        glAttachShader(p.id, fs);
        glLinkProgram(p.id);
        // Deleting an attached shader merely flags it; GL frees it together with the program, so
        // the two ids need not be remembered.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
            Log::Error("Shader " + shader.Name() + ": link: " + log);
            glDeleteProgram(p.id);
            p.id = 0;
            p.failed = true;
            return nullptr;
        }
        GLint count = 0;
        glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
        GLint unit = 0;
        // glUniform1i below writes to the program in use, so the new one has to be bound first.
        // This happens without RenderPass knowing, but its lastProgram test still works: a program
        // linked just now cannot be the one it used last, so it binds again.
        glUseProgram(p.id);
        for (GLint i = 0; i < count; ++i) {
            char name[256];
            GLsizei len = 0;
            GLint size = 0;
            Uniform u;
            glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof name, &len, &size, &u.type, name);
            u.name.assign(name, static_cast<size_t>(len));
            u.location = glGetUniformLocation(p.id, name);
            // Members of uniform blocks, for example, are listed as active but have no location,
            // and cannot be set through glUniform.
            if (u.location < 0) continue;
            if (u.type == GL_SAMPLER_2D) {
                // Each sampler gets its own texture unit for the life of the program, counted from
                // 0 in the order GL lists them. SetUniforms then needs to bind just the texture,
                // not set the sampler again.
                u.unit = unit++;
                glUniform1i(u.location, u.unit);
            } else if (u.type == GL_FLOAT || u.type == GL_FLOAT_VEC4) {
                // Straight after linking, a uniform holds the initialiser from the shader source,
                // or zero without one. It must be read now, before the first draw overwrites it.
                glGetUniformfv(p.id, u.location, u.defaults);
            }
            const std::string& n = u.name;
            // The order of the tests matters. The frame's names come first, so a material's values
            // of the same name are not used for them, and the _ST suffix is tested before plain
            // vectors: _MainTex_ST becomes the scale and offset of _MainTex. What matches nothing
            // stays Other, and SetUniforms leaves it alone.
            if (n == "_ViewProj") u.source = UniformSource::ViewProj;
            else if (n == "_View") u.source = UniformSource::View;
            else if (n == "_AmbientColor") u.source = UniformSource::Ambient;
            else if (n == "_FogColor") u.source = UniformSource::FogColor;
            else if (n == "_FogParams") u.source = UniformSource::FogParams;
            else if (u.type == GL_SAMPLER_2D) u.source = UniformSource::Sampler;
            else if (u.type == GL_FLOAT_VEC4 && n.size() > 3 && n.ends_with("_ST")) {
                u.source = UniformSource::TextureST;
                u.textureName = n.substr(0, n.size() - 3);
            } else if (u.type == GL_FLOAT) u.source = UniformSource::Float;
            else if (u.type == GL_FLOAT_VEC4) u.source = UniformSource::Vector;
            p.uniforms.push_back(std::move(u));
        }
        return &p;
    }

    // Brings the GL copy up to date and returns it; the pointer is good until ReleaseFreed drops
    // the id. The call can bind a texture on the active unit and, the first time a render target
    // is used, a framebuffer, so earlier bindings of these kinds cannot be relied on after it.
    GlTexture* TextureFor(const Texture& t) {
        GlTexture& g = textures[t.Id()];
        if (!g.texture) {
            glGenTextures(1, &g.texture);
            g.version = 0;
        }
        if (g.version != t.Version() || g.width != t.Width() || g.height != t.Height()) {
            glBindTexture(GL_TEXTURE_2D, g.texture);
            const GLint filter = t.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
            const GLint wrap = t.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            // Render targets, and textures whose image is empty or of another size, get storage
            // with undefined contents. Passing the pixels of an image smaller than the texture
            // would make GL read past their end.
            const bool hasPixels = !t.IsRenderTarget() && !t.GetImage().Empty() && t.GetImage().Width() == t.Width() &&
                                   t.GetImage().Height() == t.Height();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, std::max(1, t.Width()), std::max(1, t.Height()), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, hasPixels ? t.GetImage().Pixels().data() : nullptr);
            g.version = t.Version();
            g.width = t.Width();
            g.height = t.Height();
            // Made once and kept: a later resize gives the same texture name new storage, so the
            // attachment still points to it.
            if (t.IsRenderTarget() && !g.framebuffer) {
                glGenFramebuffers(1, &g.framebuffer);
                glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
                glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.texture, 0);
                if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
                    Log::Error("GlRenderDevice: render texture " + t.name + " is not a complete framebuffer");
            }
        }
        if (packing.enabled && g.packedVersion != t.Version()) Pack(t, g);
        return &g;
    }

    // Places (or rewrites) the texture in a page of its filter mode; one that
    // cannot share gives up any place it had.
    void Pack(const Texture& t, GlTexture& g) {
        // Noted before the test below, so a texture that cannot share a page is examined once per
        // version and not at every use.
        g.packedVersion = t.Version();
        if (!SpriteAtlas::CanShare(t, {.maxSize = packing.pageSize, .padding = kPageBorder})) {
            Unpack(g);
            return;
        }
        const int w = t.Width(), h = t.Height();
        // A change of pixels alone keeps the place and rewrites it. A new size or filter gives the
        // place up first, because the first decides where the texture fits and the second which
        // pages it may be in.
        if (g.page >= 0 && (g.packedWidth != w || g.packedHeight != h ||
                            pages[static_cast<size_t>(g.page)].filter != t.filterMode))
            Unpack(g);
        if (g.page < 0) {
            const int outerW = w + 2 * kPageBorder, outerH = h + 2 * kPageBorder;
            // Take reserves the place as soon as it succeeds, so it has to be the last test of the
            // three; setting g.page then ends the loop before another page can reserve one as
            // well.
            for (size_t i = 0; i < pages.size() && g.page < 0; ++i)
                if (pages[i].filter == t.filterMode && pages[i].size == packing.pageSize &&
                    pages[i].Take(outerW, outerH, g.place))
                    g.page = static_cast<int>(i);
            if (g.page < 0) {
                g.page = NewPage(t.filterMode);
                if (!pages[static_cast<size_t>(g.page)].Take(outerW, outerH, g.place)) {
                    g.page = -1;  // cannot happen: a texture packs only when half a page holds it
                    return;
                }
            }
            g.packedWidth = w;
            g.packedHeight = h;
            const float size = static_cast<float>(packing.pageSize);
            // For a 64 x 32 texture placed at (0, 0) of a 1024 page this is a scale of 64/1024 and
            // 32/1024 and an offset of 2/1024. A u of 1 then lands on 66/1024, the right edge of
            // the texture inside its border.
            g.pageUV = {w / size, h / size, (g.place.x + kPageBorder) / size, (g.place.y + kPageBorder) / size};
        }
        // The texture and its border, written into its place alone.
        Image bordered(w + 2 * kPageBorder, h + 2 * kPageBorder);
        SpriteAtlas::CopyWithBorder(t.GetImage(), bordered, kPageBorder, kPageBorder, kPageBorder);
        // In a reused place larger than the texture, the pixels beyond the new border stay as they
        // were. pageUV does not reach them, so they need no clearing.
        glBindTexture(GL_TEXTURE_2D, pages[static_cast<size_t>(g.page)].texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, g.place.x, g.place.y, bordered.Width(), bordered.Height(), GL_RGBA,
                        GL_UNSIGNED_BYTE, bordered.Pixels().data());
    }

    void Unpack(GlTexture& g) {
        if (g.page < 0) return;
        pages[static_cast<size_t>(g.page)].Give(g.place);
        g.page = -1;
    }

    int NewPage(FilterMode filter) {
        // A page that has started over is reused first, whatever filter it had.
        for (size_t i = 0; i < pages.size(); ++i) {
            AtlasPage& p = pages[i];
            // Pack has already tried the pages with the wanted filter, so what is gained here is
            // an empty page of the other filter, switched over instead of allocating one more.
            if (p.live == 0 && p.size == packing.pageSize) {
                if (p.filter != filter) {
                    p.filter = filter;
                    SetPageFilter(p);
                }
                return static_cast<int>(i);
            }
        }
        AtlasPage& p = pages.emplace_back();
        p.filter = filter;
        p.size = packing.pageSize;
        glGenTextures(1, &p.texture);
        // This leaves the page bound, and the glTexImage2D that follows depends on it. The
        // contents start out undefined; each texture writes its own place, border included, before
        // it is drawn from.
        SetPageFilter(p);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p.size, p.size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        return static_cast<int>(pages.size() - 1);
    }

    static void SetPageFilter(const AtlasPage& p) {
        // GL's default minifying filter expects mipmaps. A page has a single level, so without
        // setting this filter the texture would be incomplete and could not be sampled.
        const GLint filter = p.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        glBindTexture(GL_TEXTURE_2D, p.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }

    void DropPages() {
        // Give is not called, since the pages go away as a whole. Resetting packedVersion makes
        // TextureFor pack each texture again when it is next used, and clearing `page` keeps an
        // old index from being used on the new list of pages.
        for (auto& [id, g] : textures) {
            g.page = -1;
            g.packedVersion = 0;
        }
        for (AtlasPage& p : pages) glDeleteTextures(1, &p.texture);
        pages.clear();
    }

    // The page a quad call may draw from (Shader.h, GlRenderDevice.h), or -1.
    CallSource SourceOf(const DrawCall& call, const std::vector<Quad>& quads) {
        CallSource none;
        if (!packing.enabled || !call.quadCount || call.firstQuad + call.quadCount > quads.size()) return none;
        const Material* m = call.material;
        const Shader& shader = m ? *m->GetShader() : *Shader::DefaultSprite();
        if (!shader.SamplesMainTexAsGiven()) return none;
        if (m) {
            // A scale or offset would act on coordinates that already point into the page and
            // shift them onto other textures, so such a material keeps to the texture itself.
            auto slot = m->Textures().find("_MainTex");
            if (slot != m->Textures().end() && (slot->second.scale != Vector2(1, 1) || slot->second.offset != Vector2(0, 0)))
                return none;
        }
        // The same order of choice as the Sampler case of SetUniforms: the call's texture, the
        // material's, then white. The two must stay alike, or a call would show a different
        // picture when it is drawn from a page.
        const Texture* t = call.mainTexture;
        if (!t && m) t = m->GetTexture("_MainTex").get();
        if (!t) t = Texture::White().get();
        const GlTexture* g = TextureFor(*t);
        if (g->page < 0) return none;
        // Outside 0..1 the result depends on the texture's wrap mode, which a page cannot
        // reproduce: a u of 1.5 would land beyond the texture's place, perhaps in a neighbour. A
        // single such quad sends the whole call to its own texture.
        for (uint32_t k = call.firstQuad; k < call.firstQuad + call.quadCount; ++k) {
            const Vector4& uv = quads[k].uv;
            if (!(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1 && uv.z >= 0 && uv.z <= 1 && uv.w >= 0 && uv.w <= 1))
                return none;  // NaN too
        }
        return {g->page, g->pageUV};
    }

    void BindTarget(RenderTexture* target) {
        if (!target) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, TextureFor(*target)->framebuffer);
    }

    void ReleaseFreed() {
        // A texture that was not used on this device has no entry and is skipped. The page place
        // goes back before the entry is erased, because the entry holds the rectangle; without
        // that step the page could not empty and start over.
        for (uint64_t id : Texture::TakeFreed()) {
            auto it = textures.find(id);
            if (it == textures.end()) continue;
            Unpack(it->second);
            if (it->second.framebuffer) glDeleteFramebuffers(1, &it->second.framebuffer);
            glDeleteTextures(1, &it->second.texture);
            textures.erase(it);
        }
    }

    static void SetBlend(BlendMode mode) {
        switch (mode) {
            case BlendMode::Alpha:
                glEnable(GL_BLEND);
                // Alpha has factors of its own so that the target gathers coverage. Drawing alpha
                // 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75; with the colour factors it would be
                // 0.5 * 0.5 + 0.5 * 0.5 = 0.5, and a render texture would come out too
                // transparent.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                break;
            case BlendMode::Opaque:
                glDisable(GL_BLEND);
                break;
        }
    }

    // Sets every uniform of the program: frame values, then the material's,
    // then the program's own defaults for what the material leaves out.
    // `page`, when not 0, is sampled as _MainTex in place of the texture.
    void SetUniforms(const Program& p, const Material* m, const Texture* mainTexture, const glm::mat4& viewProj,
                     const glm::mat4& view, const EnvironmentSettings& env, GLuint page = 0) {
        // Nearly everything is written again for each call, since materials share programs: a
        // value left out here would carry over from whichever material was drawn before.
        for (const Uniform& u : p.uniforms) {
            const std::string& n = u.name;
            switch (u.source) {
                case UniformSource::ViewProj:
                    glUniformMatrix4fv(u.location, 1, GL_FALSE, &viewProj[0][0]);
                    break;
                case UniformSource::View:
                    glUniformMatrix4fv(u.location, 1, GL_FALSE, &view[0][0]);
                    break;
                case UniformSource::Ambient:
                    glUniform4f(u.location, env.ambientLight.r, env.ambientLight.g, env.ambientLight.b, env.ambientLight.a);
                    break;
                case UniformSource::FogColor:
                    glUniform4f(u.location, env.fogColor.r, env.fogColor.g, env.fogColor.b, env.fogColor.a);
                    break;
                case UniformSource::FogParams:
                    // The first component is also the switch: 0 means no fog, whatever the other
                    // three hold.
                    glUniform4f(u.location, env.fog ? static_cast<float>(env.fogMode) : 0.0f, env.fogDensity,
                                env.fogStart, env.fogEnd);
                    break;
                case UniformSource::Sampler: {
                    // The quads already carry page coordinates, so the page has to replace
                    // _MainTex here. Other samplers of the same program still take the material's
                    // textures.
                    if (page && n == "_MainTex") {
                        glActiveTexture(GL_TEXTURE0 + u.unit);
                        glBindTexture(GL_TEXTURE_2D, page);
                        break;
                    }
                    const Texture* t = nullptr;
                    if (mainTexture && n == "_MainTex") t = mainTexture;
                    if (!t && m) t = m->GetTexture(n).get();
                    if (!t) t = Texture::White().get();
                    // The unit is made active before TextureFor, which may bind textures while it
                    // uploads or packs; on another unit that would displace a sampler already set.
                    // The bind below runs after TextureFor returns and so has the last word on
                    // this unit.
                    glActiveTexture(GL_TEXTURE0 + u.unit);
                    glBindTexture(GL_TEXTURE_2D, TextureFor(*t)->texture);
                    break;
                }
                case UniformSource::TextureST:
                    if (m && m->Textures().contains(u.textureName)) {
                        const Vector2 sc = m->GetTextureScale(u.textureName), o = m->GetTextureOffset(u.textureName);
                        glUniform4f(u.location, sc.x, sc.y, o.x, o.y);
                    } else {
                        glUniform4fv(u.location, 1, u.defaults);
                    }
                    break;
                case UniformSource::Float: {
                    float v = u.defaults[0];
                    if (m)
                        if (auto it = m->Floats().find(n); it != m->Floats().end()) v = it->second;
                    glUniform1f(u.location, v);
                    break;
                }
                case UniformSource::Vector:
                    // When a material has both a colour and a vector of this name, the colour
                    // wins.
                    if (m && m->Colors().contains(n)) {
                        const Color c = m->GetColor(n);
                        glUniform4f(u.location, c.r, c.g, c.b, c.a);
                    } else if (m && m->Vectors().contains(n)) {
                        const Vector4 v = m->GetVector(n);
                        glUniform4f(u.location, v.x, v.y, v.z, v.w);
                    } else {
                        glUniform4fv(u.location, 1, u.defaults);
                    }
                    break;
                case UniformSource::Other:
                    break;
            }
        }
    }
};

namespace {
bool driverThreadChosen = false;
}

void GlRenderDevice::UseDriverThread(bool on) {
    // Read once, at the first call and before setenv below, so that a value set by this function
    // is not mistaken for the user's on a later call. A value from the user's environment is left
    // as it is.
    static const bool userChose = std::getenv("mesa_glthread") != nullptr;
    driverThreadChosen = true;
    if (!userChose) setenv("mesa_glthread", on ? "true" : "false", 1);
}

std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(const WindowSettings& s) {
    // Mesa reads the variable while it sets up a context, so the choice has to be in the
    // environment before SDL video starts. The default is on, unless UseDriverThread was called
    // earlier.
    if (!driverThreadChosen) UseDriverThread(true);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("GlRenderDevice: cannot start SDL video: ") + SDL_GetError());
        return nullptr;
    }
    // SDL applies these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (s.hidden) flags |= SDL_WINDOW_HIDDEN;
    SDL_Window* window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(1, s.width), std::max(1, s.height), flags);
    if (!window) {
        Log::Error(std::string("GlRenderDevice: cannot open the window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::Error(std::string("GlRenderDevice: cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // From here on the device owns the window, the context and the SDL video start, so a failing
    // Init needs no cleanup of its own: the destructor undoes all three.
    std::unique_ptr<GlRenderDevice> device(new GlRenderDevice());
    device->window_ = window;
    device->context_ = context;
    device->ownsWindow_ = true;
    device->followsDisplaySettings = s.followsDisplaySettings;
    if (!device->Init()) return nullptr;
    device->SetVSync(s.vsync);
    return device;
}

std::unique_ptr<GlRenderDevice> GlRenderDevice::Adopt(SDL_Window* window) {
    if (!window || !SDL_GL_GetCurrentContext()) {
        Log::Error("GlRenderDevice: no window or no current GL context to draw into");
        return nullptr;
    }
    // ownsWindow_ is not set here, unlike in Create: the window and the context stay with the
    // caller and have to outlive the device, whose destructor still makes GL calls.
    std::unique_ptr<GlRenderDevice> device(new GlRenderDevice());
    device->window_ = window;
    if (!device->Init()) return nullptr;
    return device;
}

bool GlRenderDevice::Init() {
    // epoxy gives 3.3 as 33. Leaving here means impl_ is still null, which is why the destructor
    // tests it.
    if (epoxy_gl_version() < 33) {
        Log::Error("GlRenderDevice: OpenGL 3.3 is needed, the context gives " + std::to_string(epoxy_gl_version()));
        return false;
    }
    impl_ = std::make_unique<Impl>();
    impl_->hasDebugMarkers = epoxy_has_gl_extension("GL_KHR_debug") || epoxy_gl_version() >= 43;
    glGenVertexArrays(1, &impl_->vao);
    glGenBuffers(1, &impl_->vbo);
    glGenBuffers(1, &impl_->ebo);
    // The VAO records the element buffer binding and, with each glVertexAttribPointer, the array
    // buffer bound at that moment. Both buffers must therefore be bound before the layout is
    // described. Later uploads may reallocate their storage, as the buffer names stay the same.
    glBindVertexArray(impl_->vao);
    glBindBuffer(GL_ARRAY_BUFFER, impl_->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl_->ebo);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(2 + i);
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, uv) + sizeof(Vector4) * i));
    }
    // The same buffers read as compact vertices; channels 1-3 read as zero.
    glGenVertexArrays(1, &impl_->compactVao);
    // Two VAOs read one buffer with different strides, so a pass has to draw with the VAO that
    // matches the layout it uploaded last.
    glBindVertexArray(impl_->compactVao);
    glBindBuffer(GL_ARRAY_BUFFER, impl_->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl_->ebo);
    const GLsizei compactStride = sizeof(CompactVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, compactStride, reinterpret_cast<void*>(offsetof(CompactVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, compactStride, reinterpret_cast<void*>(offsetof(CompactVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, compactStride, reinterpret_cast<void*>(offsetof(CompactVertex, uv)));
    // These constants belong to the context and not to the VAO, so the quad and blit layouts,
    // which also leave attributes 3 to 5 disabled, read them as well.
    for (int i = 3; i < 6; ++i) glVertexAttrib4f(i, 0, 0, 0, 0);
    // Quads' corners: position, packed colour, the first UV channel.
    glGenVertexArrays(1, &impl_->quadVao);
    glGenBuffers(1, &impl_->quadVbo);
    glGenBuffers(1, &impl_->quadEbo);
    glBindVertexArray(impl_->quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, impl_->quadVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl_->quadEbo);
    const GLsizei quadStride = sizeof(QuadVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, quadStride, reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    // Four bytes, normalised, so 255 arrives in the shader as 1.0. Red is the first byte in memory
    // because it is the low byte of the packed colour on a little-endian machine.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, quadStride, reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, quadStride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    // A screen-covering quad for blits, in the same vertex layout.
    glGenVertexArrays(1, &impl_->blitVao);
    glGenBuffers(1, &impl_->blitVbo);
    glBindVertexArray(impl_->blitVao);
    glBindBuffer(GL_ARRAY_BUFFER, impl_->blitVbo);
    Vertex quad[6];
    // Two triangles in clip space, which Blit draws with identity matrices. Halving and adding 0.5
    // gives the UVs: corner (-1, -1) gets (0, 0) and (1, 1) gets (1, 1).
    const Vector2 screenCorners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 6; ++i) {
        quad[i].position = Vector3(screenCorners[i], 0);
        quad[i].uv[0] = Vector4(screenCorners[i] * 0.5f + 0.5f, 0, 0);
    }
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // Unbound so that a later element buffer bind cannot change the blit layout.
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    Log::Info("GlRenderDevice: " + RendererName() + ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

GlRenderDevice::~GlRenderDevice() {
    // The GL objects go first, while their context still exists; the context and the window
    // follow, and only when Create made them.
    if (impl_) {
        for (auto& [id, t] : impl_->textures) {
            if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
            glDeleteTextures(1, &t.texture);
        }
        for (AtlasPage& p : impl_->pages) glDeleteTextures(1, &p.texture);
        for (auto& [id, p] : impl_->programs)
            if (p.id) glDeleteProgram(p.id);
        glDeleteBuffers(1, &impl_->vbo);
        glDeleteBuffers(1, &impl_->ebo);
        glDeleteBuffers(1, &impl_->blitVbo);
        glDeleteBuffers(1, &impl_->quadVbo);
        glDeleteBuffers(1, &impl_->quadEbo);
        glDeleteVertexArrays(1, &impl_->quadVao);
        glDeleteVertexArrays(1, &impl_->vao);
        glDeleteVertexArrays(1, &impl_->compactVao);
        glDeleteVertexArrays(1, &impl_->blitVao);
    }
    if (ownsWindow_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

glm::ivec2 GlRenderDevice::ScreenSize() const {
    int w = 0, h = 0;
    // On a high-DPI display the drawable has more pixels than the window has units, and viewports
    // and ReadPixels need the pixels.
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

void GlRenderDevice::BeginFrame() {
    drawCalls_ = 0;
    impl_->ReleaseFreed();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const glm::ivec2 size = ScreenSize();
    // The scissor rectangle limits glClear too, so it is switched off for the whole screen to be
    // cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, size.x, size.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderDevice::RenderPass(const struct RenderPass& pass) {
    impl_->BindTarget(pass.target);
    const GLint x = static_cast<GLint>(pass.viewport.x), y = static_cast<GLint>(pass.viewport.y);
    const GLsizei w = static_cast<GLsizei>(pass.viewport.width), h = static_cast<GLsizei>(pass.viewport.height);
    glViewport(x, y, w, h);
    // Keeps the clear below, as well as the drawing, inside this camera's viewport: glClear
    // ignores the viewport but obeys the scissor, so without it a camera covering half the screen
    // would wipe the other half.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    if (pass.clearFlags == CameraClearFlags::SolidColor) {
        const Color c = pass.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Drawing is 2D in sorted order with no depth test, so there is no depth to clear.
    if (pass.list && !pass.calls.empty()) {
        const DrawList& list = *pass.list;
        const bool full = list.usesExtraUVs;
        const GLuint vao = full ? impl_->vao : impl_->compactVao;
        if (!list.indices.empty()) {
            // The VAO has to be bound before the element buffer further down, since that binding
            // is stored in whichever VAO is current.
            glBindVertexArray(vao);
            glBindBuffer(GL_ARRAY_BUFFER, impl_->vbo);
            if (full) {
                Impl::Upload(GL_ARRAY_BUFFER, impl_->vboBytes, list.vertices.data(), list.vertices.size() * sizeof(Vertex));
            } else {
                auto& compact = impl_->compact;
                // Dropping the three unused channels and half of the first shrinks a vertex from
                // 92 bytes to 36. The array is kept between passes, so its memory is reused.
                compact.resize(list.vertices.size());
                for (size_t i = 0; i < compact.size(); ++i) {
                    const Vertex& v = list.vertices[i];
                    compact[i] = {v.position, v.color, Vector2(v.uv[0])};
                }
                Impl::Upload(GL_ARRAY_BUFFER, impl_->vboBytes, compact.data(), compact.size() * sizeof(CompactVertex));
            }
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl_->ebo);
            Impl::Upload(GL_ELEMENT_ARRAY_BUFFER, impl_->eboBytes, list.indices.data(), list.indices.size() * sizeof(uint32_t));
        }
        // Where each call draws from, worked out before its quads are written.
        auto& sources = impl_->sources;
        sources.resize(pass.calls.size());
        for (size_t c = 0; c < pass.calls.size(); ++c) sources[c] = impl_->SourceOf(pass.calls[c], list.quads);
        if (!list.quads.empty()) {
            glBindVertexArray(impl_->quadVao);
            impl_->UploadQuads(list.quads, pass.calls);
        }
        const glm::mat4 viewProj = pass.projection * pass.view;
        // The tracked state starts empty for each pass, because a Blit or the uploads above may
        // have left another program, blend mode or VAO in place. The first call thus sets all
        // three.
        GLuint boundVao = 0;
        const Program* lastProgram = nullptr;
        std::optional<BlendMode> lastBlend;
        const int fogMode = pass.environment.fog ? static_cast<int>(pass.environment.fogMode) : 0;
        for (size_t c = 0; c < pass.calls.size(); ++c) {
            const DrawCall& call = pass.calls[c];
            // Calls drawn from one page with one material, their quads in a
            // row, go as one; their tints combine as the pipeline's do. Opaque
            // and see-through calls stay apart: blending the opaque ones
            // cost a software rasteriser more than the draws saved (the hub
            // lost a millisecond a frame).
            uint32_t quadCount = call.quadCount;
            bool tinted = call.tinted;
            const bool opaque = call.opaque;
            const int page = sources[c].page;
            // Quads 0 to 9 followed by quads 10 to 14 become one call of 15. The textures of the
            // two may differ, as the page stands in for both and the quads already carry page
            // coordinates. `call` still refers to the first of the run, so its firstQuad is the
            // start, and moving c forward skips the calls that were joined.
            if (page >= 0)
                while (c + 1 < pass.calls.size() && sources[c + 1].page == page && pass.calls[c + 1].material == call.material &&
                       pass.calls[c + 1].firstQuad == call.firstQuad + quadCount && pass.calls[c + 1].opaque == opaque) {
                    ++c;
                    quadCount += pass.calls[c].quadCount;
                    tinted = tinted || pass.calls[c].tinted;
                }
            const Material* m = call.material;
            const Shader& shader = m ? *m->GetShader() : *Shader::DefaultSprite();
            // White vertices under a white material colour leave the texture
            // as it is, and opaque pixels blend to themselves: the cheaper
            // program and state give the same pixels.
            const Color materialColor = m && m->Colors().contains("_Color") ? m->GetColor("_Color") : Color::White();
            const bool tint = tinted || materialColor != Color::White();
            // `opaque` speaks for the renderer's pixels before the material's colour is applied. A
            // material alpha of 0.5 would make them see-through, so blending stays on in that
            // case. Shaders that blend in other ways keep their mode.
            const BlendMode blend =
                shader.Blend() == BlendMode::Alpha && opaque && materialColor.a == 1 ? BlendMode::Opaque : shader.Blend();
            const bool quads = quadCount > 0;
            Program* program = impl_->ProgramFor(shader, fogMode, tint);
            // A shader that did not build drops this call and any joined to it; the rest of the
            // pass is still drawn.
            if (!program) continue;
            if (program != lastProgram) {
                glUseProgram(program->id);
                lastProgram = program;
            }
            if (blend != lastBlend) {
                Impl::SetBlend(blend);
                lastBlend = blend;
            }
            impl_->SetUniforms(*program, m, call.mainTexture, viewProj, pass.view, pass.environment,
                               page >= 0 ? impl_->pages[static_cast<size_t>(page)].texture : 0);
            const GLuint callVao = quads ? impl_->quadVao : vao;
            if (callVao != boundVao) {
                glBindVertexArray(callVao);
                boundVao = callVao;
            }
            // Quads are six indices each in the fixed index buffer. With an element buffer bound,
            // the pointer argument is a byte offset: quad 10 starts at index 60, which is byte
            // 240.
            const uint32_t first = quads ? call.firstQuad * 6 : call.firstIndex;
            const uint32_t count = quads ? quadCount * 6 : call.indexCount;
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
            ++drawCalls_;
        }
    }
    // Left enabled, the scissor would clip a Blit that follows to this pass's viewport.
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderDevice::Blit(const Texture& source, RenderTexture* destination, const Material* material) {
    const Shader& shader = material ? *material->GetShader() : *Shader::Find("Hidden/Blit");
    Program* program = impl_->ProgramFor(shader, 0);
    if (!program) return;
    // Done before BindTarget because the first use of a render texture binds its framebuffer. If
    // SetUniforms were the first to see the source, that bind would come after BindTarget and the
    // draw would miss its destination.
    impl_->TextureFor(source);
    impl_->BindTarget(destination);
    const glm::ivec2 size = destination ? glm::ivec2(destination->Width(), destination->Height()) : ScreenSize();
    glViewport(0, 0, size.x, size.y);
    glUseProgram(program->id);
    // Without a material the blit is a plain copy: blending is off, so the source's alpha is
    // written as it is and not mixed with what was there.
    Impl::SetBlend(material ? shader.Blend() : BlendMode::Opaque);
    impl_->SetUniforms(*program, material, &source, glm::mat4(1), glm::mat4(1), EnvironmentSettings{});
    glBindVertexArray(impl_->blitVao);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    ++drawCalls_;
}

void GlRenderDevice::Marker(CameraHookMarker hook, std::string_view camera) {
    // Without the debug extension or GL 4.3, glDebugMessageInsert does not exist in the driver, so
    // the call must not be reached.
    if (!impl_->hasDebugMarkers) return;
    std::string& text = impl_->markerText;  // reused: no allocation per frame
    text.assign(MarkerName(hook));
    text.append(" ").append(camera);
    glDebugMessageInsert(GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_MARKER, 0, GL_DEBUG_SEVERITY_NOTIFICATION,
                         static_cast<GLsizei>(text.size()), text.data());
}

bool GlRenderDevice::ReadPixels(RenderTexture* source, Image& out) {
    glm::ivec2 size = source ? glm::ivec2(source->Width(), source->Height()) : ScreenSize();
    if (size.x <= 0 || size.y <= 0) return false;
    impl_->BindTarget(source);
    out = Image(size.x, size.y);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL_BACK names a buffer of the window and is an error for a framebuffer object. The screen
    // has to be read before Present, as the back buffer's contents are undefined after a swap. The
    // bottom row comes first in `out`.
    if (!source) glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.Pixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return glGetError() == GL_NO_ERROR;
}

void GlRenderDevice::Present() { SDL_GL_SwapWindow(window_); }

void GlRenderDevice::SetResolution(int width, int height) {
    RenderDevice::SetResolution(width, height);
    // SDL takes window units here, so on a high-DPI display ScreenSize can afterwards report more
    // pixels than were asked for.
    SDL_SetWindowSize(window_, std::max(1, width), std::max(1, height));
}

void GlRenderDevice::SetFullScreen(bool fullScreen) {
    RenderDevice::SetFullScreen(fullScreen);
    // Read before SDL changes the window. The windowed size is noted only on the way into full
    // screen; a repeated request for full screen would otherwise store the full-screen size as the
    // one to go back to.
    const bool was = FullScreen();
    if (fullScreen && !was) SDL_GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("GlRenderDevice: cannot change full screen: ") + SDL_GetError());
        return;
    }
    // Without a window manager (Xvfb) nothing gives the window its size back.
    if (!fullScreen && was && windowedSize_.x > 0) SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
}

// SDL_WINDOW_FULLSCREEN_DESKTOP includes the SDL_WINDOW_FULLSCREEN bit, so this test recognises
// both kinds of full screen.
bool GlRenderDevice::FullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

bool GlRenderDevice::SetVSync(bool on) { return SetVSyncCount(on ? 1 : 0); }

bool GlRenderDevice::SetVSyncCount(int count) {
    // SDL takes -1 as a request for adaptive vsync; raising negative counts to 0 makes them mean
    // off. vSyncCount_ changes only when the driver accepts, so it keeps the last count that took
    // effect.
    count = std::max(0, count);
    if (SDL_GL_SetSwapInterval(count) != 0) {
        Log::Warning("GlRenderDevice: vsync count " + std::to_string(count) + " refused: " + SDL_GetError());
        return false;
    }
    vSyncCount_ = count;
    return true;
}

void GlRenderDevice::SetTexturePacking(const TexturePacking& packing) {
    TexturePacking p = packing;
    p.pageSize = std::max(16, p.pageSize);
    // A new page size invalidates the existing places and their UV maps, so the pages are dropped
    // before the settings change. Switching packing off keeps them: calls go back to their own
    // textures, and switching it on again finds unchanged textures still in place.
    if (p.pageSize != impl_->packing.pageSize) impl_->DropPages();
    impl_->packing = p;
}

const GlRenderDevice::TexturePacking& GlRenderDevice::GetTexturePacking() const { return impl_->packing; }

int GlRenderDevice::AtlasPageCount() const { return static_cast<int>(impl_->pages.size()); }

// Asks SDL for the current interval and not vSyncCount_, so it reflects what the context is really
// using.
bool GlRenderDevice::VSync() const { return SDL_GL_GetSwapInterval() != 0; }

std::string GlRenderDevice::RendererName() const {
    // glGetString returns null when no context is current, and building a string from null is
    // undefined.
    const GLubyte* r = glGetString(GL_RENDERER);
    return r ? reinterpret_cast<const char*>(r) : "unknown";
}

}  // namespace engine

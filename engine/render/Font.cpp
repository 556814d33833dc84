/*
 * Loads font files through FreeType and turns characters into rectangles of one atlas texture per
 * font. Find maps a bare file name and size to a cached font, searching the folders and handing
 * the path to Load, which opens the face and reads its metrics. GetGlyph rasterises a character on
 * its first request, asks Pack for room on the current shelf and copies the coverage into the
 * atlas. The FreeType handle and the font cache are process-wide statics without locking; the
 * statics reset empties the cache.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Statics.h"

namespace engine {

namespace {

constexpr int kAtlasSize = 1024;

FT_Library Library() {
    // Runs once: a failed start is remembered as null, and later Loads return null without a
    // retry. The handle is a plain pointer, so fonts destroyed at static teardown still have a
    // live library for FT_Done_Face.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            Log::Error("Font: FreeType did not start");
            return static_cast<FT_Library>(nullptr);
        }
        return lib;
    }();
    return library;
}

std::map<std::pair<std::string, int>, std::shared_ptr<Font>>& Cache() {
    static std::map<std::pair<std::string, int>, std::shared_ptr<Font>> cache;
    return cache;
}
StaticReset resetFonts{"Font", [] { Cache().clear(); }};

bool SafeFileName(std::string_view name) {
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

struct Font::Face {
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
};

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path, int pixelSize) {
    FT_Library lib = Library();
    if (!lib) return nullptr;
    if (pixelSize <= 0 || pixelSize > 512) {
        Log::Warning("Font: size " + std::to_string(pixelSize) + " out of range for " + path + ", using 32");
        pixelSize = 32;
    }
    auto face = std::make_unique<Face>();
    if (FT_New_Face(lib, path.c_str(), 0, &face->face) != 0) {
        Log::Error("Font: cannot load " + path);
        return nullptr;
    }
    // A width of 0 means the same as the height. Metrics come in 26.6 fixed point, hence the
    // divisions by 64: an ascender of 1920 is 30 pixels.
    FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(pixelSize));
    std::shared_ptr<Font> font(new Font());
    font->face_ = std::move(face);
    font->name_ = std::filesystem::path(path).filename().string();
    font->pixelSize_ = pixelSize;
    const FT_Size_Metrics& m = font->face_->face->size->metrics;
    font->ascender_ = static_cast<float>(m.ascender) / 64.0f;
    font->descender_ = static_cast<float>(m.descender) / 64.0f;
    font->lineHeight_ = static_cast<float>(m.height) / 64.0f;
    font->hasKerning_ = FT_HAS_KERNING(font->face_->face);
    // White with zero alpha, so filtering at a glyph's edge fades the coverage without darkening
    // the colour.
    font->atlas_ = std::make_shared<Texture>(Image(kAtlasSize, kAtlasSize, Color(1, 1, 1, 0)));
    font->atlas_->name = font->name_ + " atlas";
    return font;
}

std::vector<std::string> Font::SearchFolders() {
    std::vector<std::string> out;
    if (const char* env = std::getenv("MORVEX_FONT_DIR"); env && *env) out.emplace_back(env);
    for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype", "/usr/share/fonts/opentype",
                          "/usr/share/fonts"})
        out.emplace_back(d);
    return out;
}

std::shared_ptr<Font> Font::Find(std::string_view fileName, int pixelSize) {
    if (!SafeFileName(fileName)) {
        Log::Error("Font: refused the font name \"" + std::string(fileName) + "\" (a bare file name is expected)");
        return nullptr;
    }
    const auto key = std::make_pair(std::string(fileName), pixelSize);
    // Keyed by the size as requested, before Load replaces one out of range. Failures are not
    // stored, so asking again searches the disk again.
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    namespace fs = std::filesystem;
    for (const std::string& folder : SearchFolders()) {
        std::error_code ec;
        fs::path direct = fs::path(folder) / fileName;
        if (fs::is_regular_file(direct, ec)) {
            // The first match settles the result: if it cannot be read as a font, later folders
            // are not tried.
            if (auto font = Load(direct.string(), pixelSize)) return Cache()[key] = font;
            return nullptr;
        }
    }
    // One level of sub-folders below the last one (Debian keeps a folder per family).
    for (const std::string& folder : SearchFolders()) {
        std::error_code ec;
        for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            // Depth 0 is the folder's own entries, so a file at depth 2, such as folder/a/b/name,
            // is still compared.
            if (it.depth() > 2) {
                it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file(ec) && it->path().filename() == fileName) {
                if (auto font = Load(it->path().string(), pixelSize)) return Cache()[key] = font;
                return nullptr;
            }
        }
    }
    Log::Error("Font: no font file named " + std::string(fileName));
    return nullptr;
}

bool Font::HasGlyph(char32_t c) const { return FT_Get_Char_Index(face_->face, c) != 0; }

// Fills shelves upward with one pixel between glyphs. A first glyph of 20 x 30 lands at (1, 1) and
// moves shelfX_ to 22; when a later one no longer fits the width, the next shelf starts at 1 + 30
// + 1 = 32.
bool Font::Pack(int w, int h, int& x, int& y) {
    if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return false;
    if (shelfX_ + w + 1 > kAtlasSize) {
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > kAtlasSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const Glyph& Font::GetGlyph(char32_t c) {
    if (auto it = glyphs_.find(c); it != glyphs_.end()) return it->second;
    Glyph g;
    FT_Face face = face_->face;
    if (FT_Load_Char(face, c, FT_LOAD_RENDER) == 0) {
        FT_GlyphSlot slot = face->glyph;
        g.advance = static_cast<float>(slot->advance.x) / 64.0f;
        const int w = static_cast<int>(slot->bitmap.width), h = static_cast<int>(slot->bitmap.rows);
        // bitmap_top counts from the baseline up to the top row: 20 with 25 rows gives -5, a glyph
        // that hangs 5 pixels below the baseline.
        g.offset = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top - h)};
        g.size = {static_cast<float>(w), static_cast<float>(h)};
        int x = 0, y = 0;
        if (w > 0 && h > 0) {
            if (Pack(w, h, x, y)) {
                Image& image = atlas_->GetImage();
                for (int row = 0; row < h; ++row)
                    for (int col = 0; col < w; ++col) {
                        const uint8_t a = slot->bitmap.buffer[row * slot->bitmap.pitch + col];
                        // FreeType rows go top down; the atlas bottom up.
                        uint8_t* p = &image.Pixels()[((static_cast<size_t>(y) + (h - 1 - row)) * kAtlasSize + x + col) * 4];
                        p[0] = p[1] = p[2] = 255;
                        p[3] = a;
                    }
                atlas_->Apply();
                g.uv = Rect(static_cast<float>(x) / kAtlasSize, static_cast<float>(y) / kAtlasSize,
                            static_cast<float>(w) / kAtlasSize, static_cast<float>(h) / kAtlasSize);
                g.visible = true;
            } else if (!fullLogged_) {
                Log::Warning("Font " + name_ + ": glyph atlas full, later glyphs are not drawn");
                fullLogged_ = true;
            }
        }
    }
    // Stored even when loading or packing failed, so neither is tried again. Inserting into an
    // unordered_map does not move its elements, so references returned earlier stay valid.
    return glyphs_.emplace(c, g).first->second;
}

float Font::Kerning(char32_t left, char32_t right) const {
    if (!hasKerning_) return 0;
    FT_Vector k{0, 0};
    FT_Face face = face_->face;
    // The distance is in 26.6 units too: -128 brings the right glyph 2 pixels closer.
    if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT, &k) != 0)
        return 0;
    return static_cast<float>(k.x) / 64.0f;
}

}  // namespace engine

#pragma once
// Font: a TrueType/OpenType face at one pixel size, through FreeType, with
// its glyphs rasterised on first use into one atlas texture (white, coverage
// in alpha). Metrics are in pixels of that size. When the atlas is full, new
// glyphs keep their advance but draw nothing (logged once).
//
// Fonts come from files. Find() takes a bare file name (as content names
// fonts: "DejaVuSans.ttf") and looks for it in the font folders, in order:
// $MORVEX_FONT_DIR, then the system's (/usr/share/fonts/truetype/dejavu,
// /usr/share/fonts/truetype, /usr/share/fonts/opentype, /usr/share/fonts).
// Names with a path separator or ".." are refused, so content can never
// reach other files. Found fonts are shared per (name, size) until the
// statics are reset. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

struct Glyph {
    float advance = 0;        // pen move, pixels
    Vector2 offset{0, 0};     // bitmap's bottom-left from the pen on the baseline
    Vector2 size{0, 0};       // bitmap size, pixels
    Rect uv;                  // in the atlas, 0..1
    bool visible = false;     // has pixels
};

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null (and a log line) when the file cannot be read as a font.
    static std::shared_ptr<Font> Load(const std::string& path, int pixelSize);
    static std::shared_ptr<Font> Find(std::string_view fileName, int pixelSize);
    // The folders Find looks in, in order.
    static std::vector<std::string> SearchFolders();

    const std::string& Name() const { return name_; }
    int PixelSize() const { return pixelSize_; }
    float LineHeight() const { return lineHeight_; }
    float Ascender() const { return ascender_; }
    float Descender() const { return descender_; }  // negative, below the baseline
    bool HasGlyph(char32_t c) const;
    const Glyph& GetGlyph(char32_t c);
    float Kerning(char32_t left, char32_t right) const;
    const std::shared_ptr<Texture>& Atlas() const { return atlas_; }

private:
    Font() = default;
    bool Pack(int w, int h, int& x, int& y);

    struct Face;
    std::unique_ptr<Face> face_;
    std::string name_;
    int pixelSize_ = 0;
    float lineHeight_ = 0, ascender_ = 0, descender_ = 0;
    bool hasKerning_ = false;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::shared_ptr<Texture> atlas_;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    bool fullLogged_ = false;
};

}  // namespace engine

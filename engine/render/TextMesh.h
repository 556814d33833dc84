#pragma once
// TextMesh: a line or block of text drawn from a Font's glyph atlas.
// Set the fields, then Commit() to rebuild the glyphs; a mesh changed and not
// committed is rebuilt before it is next drawn. After a commit, Size() is the
// drawn block in text pixels (WorldSize() in units: pixels x characterSize).
//
// Text:
//  - "\n" breaks lines; with wordWrapWidth > 0 (text pixels) lines also break
//    between words, and a word longer than the width between letters.
//  - Inline colour codes: "^C" + RRGGBBAA (eight hex digits) colours what
//    follows, multiplied by `color`; anything else after "^" is plain text.
//    Switched off with inlineStyling = false.
//  - visibleCharacters >= 0 draws only that many characters (codes and line
//    breaks not counted), in reading order; the layout and Size() stay those
//    of the whole text, so a typewriter reveal does not move the text.
//  - rightToLeft: the text is taken to be in display order (engine/text
//    Bidi.h; the localisation table gives right-to-left texts that way). The
//    mesh reverses it character by character (so reversed colour codes read
//    forward and the first line comes first), then lays each line out from
//    its right end leftwards, mirroring brackets that stand in right-to-left
//    runs.
// Anchor: which point of the block sits at the object's position; it also
// aligns lines (left, centred, right).

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class TextMesh : public Renderer {
public:
    // what ---------------------------------------------------------------
    std::string text;
    std::shared_ptr<Font> font;  // null: fontName / fontSize through Font::Find
    static constexpr const char* kDefaultFontName = "DejaVuSans.ttf";
    std::string fontName = kDefaultFontName;
    int fontSize = 32;
    Color color = Color::White();
    bool inlineStyling = true;

    // layout -------------------------------------------------------------
    TextAnchor anchor = TextAnchor::UpperLeft;
    int wordWrapWidth = 0;       // text pixels; 0: no wrapping
    bool rightToLeft = false;
    int visibleCharacters = -1;  // -1: all
    float characterSize = 0.01f; // units per text pixel
    float lineSpacing = 1;

    void Commit();
    bool IsDirty() const { return dirty_; }
    void SetDirty() { dirty_ = true; }
    Vector2 Size() const { return size_; }
    Vector2 WorldSize() const { return size_ * characterSize; }
    int LineCount() const { return lineCount_; }

    // One drawn character after a commit, in text pixels from the anchor.
    struct GlyphQuad {
        char32_t character = 0;
        Rect rect;  // bottom-left and size
        Rect uv;
        Color color;
        int line = 0;
    };
    const std::vector<GlyphQuad>& Quads() const { return quads_; }
    const std::shared_ptr<Font>& ResolvedFont() const { return resolvedFont_; }

    Bounds WorldBounds() const override;
    void Emit(DrawList& list, const Camera& camera) override;
    void PrepareFrame(float) override {
        if (dirty_) Commit();
    }

    static void Describe(TypeBuilder<TextMesh>& t);

private:
    std::shared_ptr<Font> resolvedFont_;
    std::vector<GlyphQuad> quads_;
    // The glyphs' world-space vertices, rebuilt only when the quads, the size
    // or the object's matrix change: a still text costs a copy per camera.
    std::vector<Vertex> worldVertices_;
    glm::mat4 worldMatrix_{0};
    float worldCharacterSize_ = 0;
    bool worldVerticesStale_ = true;
    Vector2 size_{0, 0};
    Vector2 blockMin_{0, 0};  // bottom-left of the block, text pixels from the anchor
    int lineCount_ = 0;
    bool dirty_ = true;
};

}  // namespace engine

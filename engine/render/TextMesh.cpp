/*
 * Lays text out as glyph quads and draws them from the font's atlas. Commit does the layout in
 * text pixels from the anchor: it decodes the text, strips colour codes, splits and wraps lines,
 * then places the glyphs. Emit commits first if the mesh is dirty, turns the quads into
 * world-space vertices when those are out of date, and appends them to the draw list. WorldBounds
 * relies on the block measured by the last commit.
 */
#include "engine/render/TextMesh.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/text/Bidi.h"
#include "engine/text/Utf8.h"

template <>
struct engine::EnumNames<engine::TextAnchor> {
    using A = engine::TextAnchor;
    static constexpr engine::EnumName<A> values[] = {
        {"UpperLeft", A::UpperLeft},   {"UpperCenter", A::UpperCenter},   {"UpperRight", A::UpperRight},
        {"MiddleLeft", A::MiddleLeft}, {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
        {"LowerLeft", A::LowerLeft},   {"LowerCenter", A::LowerCenter},   {"LowerRight", A::LowerRight}};
};

namespace engine {

namespace {

// Each character carries its own colour, so wrapping can move it to another line after the codes
// are gone.
struct Char {
    char32_t c;
    Color color;
};

int Hex(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A') + 10;
    if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a') + 10;
    return -1;
}

// A "^C" + RRGGBBAA code at i: its colour.
bool ReadCode(const std::u32string& s, size_t i, Color& out) {
    // A code takes 10 characters, the two of "^C" and eight digits. "^CFF8000FF" gives bytes 255,
    // 128, 0, 255. A short or malformed code returns false with out untouched, and its characters
    // are then kept as text.
    if (i + 10 > s.size() || s[i] != U'^' || s[i + 1] != U'C') return false;
    int bytes[4];
    for (int k = 0; k < 4; ++k) {
        const int hi = Hex(s[i + 2 + k * 2]), lo = Hex(s[i + 3 + k * 2]);
        if (hi < 0 || lo < 0) return false;
        bytes[k] = hi * 16 + lo;
    }
    out = {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
    return true;
}

// In a right-to-left line, a bracket is drawn mirrored unless both of its
// nearest strong neighbours read left to right (it then sits in a Latin run).
void MirrorBrackets(std::vector<Char>& line) {
    // Looks from one side of the bracket for the nearest strong character, with digits counting as
    // left to right. Running off the line gives false, so a bracket at either end is mirrored.
    auto strongLtr = [&](int from, int step) {
        for (int j = from; j >= 0 && j < static_cast<int>(line.size()); j += step) {
            if (Bidi::IsLeftToRightOrDigit(line[j].c)) return true;
            if (Bidi::IsRightToLeftLetter(line[j].c)) return false;
        }
        return false;
    };
    for (int i = 0; i < static_cast<int>(line.size()); ++i) {
        const char32_t m = Bidi::Mirror(line[i].c);
        if (m == line[i].c) continue;
        if (!(strongLtr(i - 1, -1) && strongLtr(i + 1, 1))) line[i].c = m;
    }
}

}  // namespace

void TextMesh::Commit() {
    dirty_ = false;
    quads_.clear();
    worldVerticesStale_ = true;
    size_ = {0, 0};
    lineCount_ = 0;
    // An assigned font wins over the name. Without any font the commit ends with no quads, no
    // lines and a zero size.
    resolvedFont_ = font ? font : (fontName.empty() ? nullptr : Font::Find(fontName, fontSize));
    Font* f = resolvedFont_.get();
    if (!f) return;

    std::u32string s = Utf8::Decode(text);
    if (rightToLeft) std::reverse(s.begin(), s.end());

    // Characters with their colours, split at line breaks.
    std::vector<std::vector<Char>> paragraphs(1);
    // Holds until the next code, across line breaks too. The list above starts with one paragraph,
    // so empty text still counts as one line.
    Color current = color;
    for (size_t i = 0; i < s.size(); ++i) {
        Color code;
        if (inlineStyling && ReadCode(s, i, code)) {
            current = code * color;
            // Nine here and one from the loop step over the 10 characters of the code.
            i += 9;
            continue;
        }
        if (s[i] == U'\n') {
            paragraphs.emplace_back();
            continue;
        }
        if (s[i] == U'\r') continue;
        paragraphs.back().push_back({s[i], current});
    }

    // Width of a range with kerning between its own characters only: advances of 10 and 12 with a
    // kerning of -1 give 21.
    auto advance = [f](const std::vector<Char>& cs, size_t from, size_t to) {
        float w = 0;
        for (size_t k = from; k < to; ++k) {
            w += f->GetGlyph(cs[k].c).advance;
            if (k > from) w += f->Kerning(cs[k - 1].c, cs[k].c);
        }
        return w;
    };

    // Word wrap: greedy, over words and the spaces after them.
    std::vector<std::vector<Char>> lines;
    for (auto& para : paragraphs) {
        // Done before wrapping, so a bracket that ends up at a line's edge is still judged by its
        // neighbours in the whole paragraph.
        if (rightToLeft) MirrorBrackets(para);
        if (wordWrapWidth <= 0) {
            lines.push_back(para);
            continue;
        }
        const float wrap = static_cast<float>(wordWrapWidth);
        std::vector<Char> line;
        size_t i = 0;
        while (i < para.size()) {
            size_t wordEnd = i;
            while (wordEnd < para.size() && para[wordEnd].c != U' ') ++wordEnd;
            size_t spaceEnd = wordEnd;
            while (spaceEnd < para.size() && para[spaceEnd].c == U' ') ++spaceEnd;
            std::vector<Char> trial = line;
            trial.insert(trial.end(), para.begin() + i, para.begin() + wordEnd);
            // The trial leaves out the spaces after the word, so they cannot force a break. With a
            // width of 100, a line of 60 and a word of 50 make 110: the line is closed without its
            // trailing spaces. Since i has not moved, the same word is tried again on an empty
            // line.
            if (!line.empty() && advance(trial, 0, trial.size()) > wrap) {
                while (!line.empty() && line.back().c == U' ') line.pop_back();
                lines.push_back(line);
                line.clear();
                continue;  // the word starts the next line
            }
            if (line.empty() && advance(para, i, wordEnd) > wrap) {
                // Longer than a line: break it between letters.
                size_t k = i;
                std::vector<Char> piece;
                while (k < wordEnd) {
                    piece.push_back(para[k]);
                    // A piece keeps at least one character even if that is wider than the line;
                    // otherwise k would never advance. With letters 10 wide, no kerning and a
                    // width of 35, a word of eight breaks into 3, 3 and 2, and the last two stay
                    // open for the next word.
                    if (piece.size() > 1 && advance(piece, 0, piece.size()) > wrap) {
                        piece.pop_back();
                        lines.push_back(piece);
                        piece.clear();
                        continue;
                    }
                    ++k;
                }
                line = piece;
                line.insert(line.end(), para.begin() + wordEnd, para.begin() + spaceEnd);
                i = spaceEnd;
                continue;
            }
            line.insert(line.end(), para.begin() + i, para.begin() + spaceEnd);
            i = spaceEnd;
        }
        lines.push_back(line);
    }

    const float lineStep = f->LineHeight() * lineSpacing;
    std::vector<float> widths;
    float blockWidth = 0;
    for (auto& line : lines) {
        widths.push_back(advance(line, 0, line.size()));
        blockWidth = std::max(blockWidth, widths.back());
    }
    lineCount_ = static_cast<int>(lines.size());
    const float blockHeight = lineStep * static_cast<float>(lineCount_);
    size_ = {blockWidth, blockHeight};

    // Relies on TextAnchor listing its values row by row, three to a row. MiddleRight is 5: 5 % 3
    // = 2 gives ax = 1, and 5 / 3 = 1 gives ay = 0.5.
    const int a = static_cast<int>(anchor);
    const float ax = (a % 3) * 0.5f;       // 0 left, 0.5 centre, 1 right
    const float ay = (a / 3) * 0.5f;       // 0 upper, 0.5 middle, 1 lower
    const float top = ay * blockHeight;    // the block's top, from the anchor
    const float left = -ax * blockWidth;
    blockMin_ = {left, top - blockHeight};

    // A negative count never reaches 0, so everything shows. Spaces use up the count as well,
    // because it drops before the glyph's visibility is tested.
    int visibleLeft = visibleCharacters;
    for (size_t li = 0; li < lines.size(); ++li) {
        const auto& line = lines[li];
        // In a centred block 100 wide, a line of 60 starts at -50 + 0.5 * 40 = -30 and ends at 30.
        const float lineX = left + ax * (blockWidth - widths[li]);
        const float baseline = top - f->Ascender() - lineStep * static_cast<float>(li);
        float pen = rightToLeft ? lineX + widths[li] : lineX;
        for (size_t k = 0; k < line.size(); ++k) {
            const Glyph& g = f->GetGlyph(line[k].c);
            const float kern = k > 0 ? f->Kerning(line[k - 1].c, line[k].c) : 0.0f;
            // A glyph is placed from its left side, so right to left the pen moves before placing,
            // and left to right it moves by the advance afterwards.
            if (rightToLeft)
                pen -= g.advance + kern;
            else
                pen += kern;
            const bool shown = visibleLeft != 0;
            if (visibleLeft > 0) --visibleLeft;
            if (shown && g.visible) {
                GlyphQuad q;
                q.character = line[k].c;
                q.rect = Rect(pen + g.offset.x, baseline + g.offset.y, g.size.x, g.size.y);
                q.uv = g.uv;
                q.color = line[k].color;
                q.line = static_cast<int>(li);
                quads_.push_back(q);
            }
            if (!rightToLeft) pen += g.advance;
        }
    }
}

Bounds TextMesh::WorldBounds() const {
    // Uses the block of the last commit but the current characterSize, so changed text shows here
    // only once committed.
    const Vector3 lo(blockMin_ * characterSize, 0), hi((blockMin_ + size_) * characterSize, 0);
    return Bounds::FromMinMax(lo, hi).Transformed(GetTransform().LocalToWorld());
}

void TextMesh::Emit(DrawList& list, const Camera& camera) {
    if (dirty_) Commit();
    if (quads_.empty() || !resolvedFont_) return;
    const glm::mat4 m = GetTransform().LocalToWorld();
    // The matrix and characterSize can change without a commit, so they are compared directly; a
    // commit sets the stale flag for the rest.
    if (worldVerticesStale_ || m != worldMatrix_ || characterSize != worldCharacterSize_) {
        worldVertices_.clear();
        for (const GlyphQuad& q : quads_) {
            const Vector2 p0(q.rect.x, q.rect.y), p1(q.rect.xMax(), q.rect.yMax());
            const Vector2 corners[4] = {{p0.x, p0.y}, {p1.x, p0.y}, {p1.x, p1.y}, {p0.x, p1.y}};
            const Vector2 uvs[4] = {{q.uv.x, q.uv.y}, {q.uv.xMax(), q.uv.y}, {q.uv.xMax(), q.uv.yMax()}, {q.uv.x, q.uv.yMax()}};
            for (int i = 0; i < 4; ++i) {
                Vertex v;
                v.position = Vector3(m * glm::vec4(corners[i] * characterSize, 0, 1));
                v.color = q.color;
                v.uv[0] = Vector4(uvs[i], 0, 0);
                worldVertices_.push_back(v);
            }
        }
        worldMatrix_ = m;
        worldCharacterSize_ = characterSize;
        worldVerticesStale_ = false;
    }
    const uint32_t first = static_cast<uint32_t>(list.indices.size());
    const uint32_t base = list.BaseVertex();
    list.vertices.insert(list.vertices.end(), worldVertices_.begin(), worldVertices_.end());
    // Two triangles per glyph over four corners in order around the quad; glyph 2 uses base + 8 to
    // base + 11.
    for (uint32_t glyph = 0; glyph < quads_.size(); ++glyph)
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + glyph * 4 + i);
    PushItem(list, camera, first, resolvedFont_->Atlas().get());
}

// The font pointer is not listed, so described data picks a font through fontName and fontSize.
// Writing a field does not mark the mesh dirty; Commit or SetDirty has to follow.
void TextMesh::Describe(TypeBuilder<TextMesh>& t) {
    t.Base<Renderer>();
    t.Field("text", &TextMesh::text);
    t.Field("fontName", &TextMesh::fontName);
    t.Field("fontSize", &TextMesh::fontSize);
    t.Field("color", &TextMesh::color);
    t.Field("inlineStyling", &TextMesh::inlineStyling);
    t.Field("anchor", &TextMesh::anchor);
    t.Field("wordWrapWidth", &TextMesh::wordWrapWidth);
    t.Field("rightToLeft", &TextMesh::rightToLeft);
    t.Field("visibleCharacters", &TextMesh::visibleCharacters);
    t.Field("characterSize", &TextMesh::characterSize);
    t.Field("lineSpacing", &TextMesh::lineSpacing);
    t.Method("Commit", &TextMesh::Commit);
}

}  // namespace engine

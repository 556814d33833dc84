/*
 * Copies the textures of many sprites into a few shared ones and points the sprites there. Pack
 * gathers one Placement per distinct texture that CanShare accepts, has Shelve choose positions
 * one filter mode at a time, and fills the atlases through CopyWithBorder. Sprites are changed
 * last, so they keep their old textures alive while the pixels are read.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace engine {

namespace {

// An atlas of -1 means not placed, and stays so for a texture alone in its filter group. Shelve
// counts atlases from 0 within a group; Pack then shifts the index into the returned list.
struct Placement {
    const Texture* source = nullptr;
    int atlas = -1;
    int x = 0, y = 0;  // of the texture's own pixels, inside the border
};

// Shelf packing, tallest first, into atlases `width` wide and at most
// maxSize tall. Fills each placement's atlas index and position; returns the
// height each atlas needs.
std::vector<int> Shelve(std::vector<Placement*>& items, int width, const SpriteAtlas::Options& o) {
    // The first item on a shelf is its tallest. A stable sort keeps equal heights in sprite order,
    // so the layout does not depend on pointer values.
    std::stable_sort(items.begin(), items.end(),
                     [](const Placement* a, const Placement* b) { return a->source->Height() > b->source->Height(); });
    std::vector<int> heights;
    int atlas = -1, x = 0, y = 0, shelf = 0;
    for (Placement* p : items) {
        const int w = p->source->Width() + 2 * o.padding, h = p->source->Height() + 2 * o.padding;
        // Must come before the atlas test, which needs the new y. At width 64 with padding 2, two
        // 28x28 textures take 32 each; a third finds 64 + 32 > 64 and starts a shelf at y = 32.
        if (atlas >= 0 && x + w > width) {  // next shelf
            x = 0;
            y += shelf;
            shelf = 0;
        }
        if (atlas < 0 || y + h > o.maxSize) {  // next atlas
            heights.push_back(0);
            ++atlas;
            x = y = shelf = 0;
        }
        p->atlas = atlas;
        p->x = x + o.padding;
        p->y = y + o.padding;
        x += w;
        shelf = std::max(shelf, h);
        heights[static_cast<size_t>(atlas)] = std::max(heights[static_cast<size_t>(atlas)], y + shelf);
    }
    return heights;
}

}  // namespace

bool SpriteAtlas::CanShare(const Texture& t, const Options& o) {
    // The image may differ in size from the texture until Apply() runs. With the default options a
    // side of 1020 passes (1024 with its border) and 1021 does not.
    return !t.IsRenderTarget() && t.wrapMode == WrapMode::Clamp && !t.GetImage().Empty() &&
           t.GetImage().Width() == t.Width() && t.GetImage().Height() == t.Height() && t.Width() + 2 * o.padding <= o.maxSize / 2 &&
           t.Height() + 2 * o.padding <= o.maxSize / 2;
}

void SpriteAtlas::CopyWithBorder(const Image& source, Image& destination, int x, int y, int border) {
    const int w = source.Width(), h = source.Height(), dw = destination.Width(), pad = border;
    const uint8_t* src = source.Pixels().data();
    uint8_t* dst = destination.Pixels().data();
    for (int row = -pad; row < h + pad; ++row) {
        // Rows outside the source repeat its first or last one: with a border of 2, rows -2 and -1
        // read row 0. The source needs at least one pixel.
        const int sr = std::clamp(row, 0, h - 1);
        uint8_t* out = dst + (static_cast<size_t>(y + row) * dw + static_cast<size_t>(x - pad)) * 4;
        const uint8_t* in = src + static_cast<size_t>(sr) * w * 4;
        for (int i = 0; i < pad; ++i) std::memcpy(out + i * 4, in, 4);
        std::memcpy(out + pad * 4, in, static_cast<size_t>(w) * 4);
        for (int i = 0; i < pad; ++i) std::memcpy(out + (pad + w + i) * 4, in + (w - 1) * 4, 4);
    }
}

std::vector<std::shared_ptr<Texture>> SpriteAtlas::Pack(std::span<const std::shared_ptr<Sprite>> sprites) {
    return Pack(sprites, Options{});
}

std::vector<std::shared_ptr<Texture>> SpriteAtlas::Pack(std::span<const std::shared_ptr<Sprite>> sprites, Options options) {
    // One place per distinct packable texture, grouped by filter mode.
    std::map<const Texture*, Placement> places;
    std::map<FilterMode, std::vector<Placement*>> groups;
    for (const auto& sprite : sprites) {
        if (!sprite || !sprite->texture || !CanShare(*sprite->texture, options)) continue;
        auto [it, added] = places.try_emplace(sprite->texture.get(), Placement{sprite->texture.get()});
        // Later sprites with the same texture add nothing. The pointer stays valid because
        // std::map does not move its nodes on insertion.
        if (added) groups[sprite->texture->filterMode].push_back(&it->second);
    }

    std::vector<std::shared_ptr<Texture>> atlases;
    for (auto& [filter, items] : groups) {
        if (items.size() < 2) continue;  // nothing to share with
        // As wide as a square holding them all would be, in powers of two.
        long area = 0;
        int widest = 0;
        for (const Placement* p : items) {
            const int w = p->source->Width() + 2 * options.padding, h = p->source->Height() + 2 * options.padding;
            area += static_cast<long>(w) * h;
            widest = std::max(widest, w);
        }
        // Ten 100x100 textures with padding 2 cover 108160 pixels, so the width doubles from 64 to
        // 512, the first whose square holds them.
        int width = 64;
        while (width < options.maxSize && (static_cast<long>(width) * width < area || width < widest)) width *= 2;
        const std::vector<int> heights = Shelve(items, width, options);
        const size_t first = atlases.size();
        for (size_t a = 0; a < heights.size(); ++a) {
            auto atlas = std::make_shared<Texture>(Image(width, heights[a]));
            atlas->name = "SpriteAtlas" + std::to_string(first + a);
            atlas->filterMode = filter;
            atlases.push_back(atlas);
        }
        for (Placement* p : items) {
            p->atlas += static_cast<int>(first);
            CopyWithBorder(p->source->GetImage(), atlases[static_cast<size_t>(p->atlas)]->GetImage(), p->x, p->y,
                           options.padding);
        }
    }

    for (const auto& sprite : sprites) {
        if (!sprite || !sprite->texture) continue;
        // A sprite listed twice is moved once: after its first turn its texture is an atlas, which
        // has no entry here.
        auto it = places.find(sprite->texture.get());
        if (it == places.end() || it->second.atlas < 0) continue;
        const Placement& p = it->second;
        sprite->rect.x += static_cast<float>(p.x);
        sprite->rect.y += static_cast<float>(p.y);
        sprite->texture = atlases[static_cast<size_t>(p.atlas)];
    }
    return atlases;
}

}  // namespace engine

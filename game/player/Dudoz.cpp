#include "game/player/Dudoz.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/SpriteReplacement.h"
#include "game/presentation/SpriteSwitcher.h"

namespace morvex {

namespace {

// The sprite `shown` replaces in the table; `shown` itself when it is no replacement there.
std::shared_ptr<engine::Sprite> OwnSprite(const SpriteReplacement& table, const std::shared_ptr<engine::Sprite>& shown) {
    auto it = std::find(table.replacements.begin(), table.replacements.end(), shown);
    if (it == table.replacements.end()) return shown;
    const size_t index = static_cast<size_t>(it - table.replacements.begin());
    return index < table.sprites.size() ? table.sprites[index] : shown;
}

void Show(const std::vector<engine::Ref<SpriteSwitcher>>& switchers, SpriteReplacement* table) {
    for (const auto& ref : switchers) {
        SpriteSwitcher* switcher = ref.Get();
        if (!switcher) continue;
        const SpriteReplacement* previous = switcher->spriteReplacement.Get();
        engine::SpriteRenderer* renderer = switcher->spriteRenderer.Get();
        if (!renderer) renderer = switcher->GetComponent<engine::SpriteRenderer>();
        switcher->SetSpriteReplacement(table, renderer ? renderer->color : engine::Color::Clear());
        // A stopped switcher leaves the replacement on screen: put the own sprite back.
        if (!table && previous && renderer) renderer->sprite = OwnSprite(*previous, renderer->sprite);
    }
}

}  // namespace

void Dudoz::SetReplacements(SpriteReplacement* body, SpriteReplacement* extra) {
    spriteReplacement = body;
    extraReplacement = extra;
    Show(bodySwitcher, body);
    Show(extraSwitcher, extra);
}

void Dudoz::Describe(engine::TypeBuilder<Dudoz>& t) {
    t.Field("bodySwitcher", &Dudoz::bodySwitcher);
    t.Field("extraSwitcher", &Dudoz::extraSwitcher);
}

}  // namespace morvex

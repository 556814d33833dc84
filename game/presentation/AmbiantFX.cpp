/*
 * Keeps a shared list of the enabled zones and answers which of them lights a given sprite effect.
 * Enabling and disabling edit the list, while the frame step watches for changed values. All three
 * end in UpdateAmbiants, which hands the announcement to the effects manager or, without one,
 * raises onUpdate directly.
 */
#include "game/presentation/AmbiantFX.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/SpriteFX.h"

namespace morvex {

namespace {

engine::StaticReset resetAmbiants{"AmbiantFX", [] {
                                      AmbiantFX::onUpdate.Clear();
                                      AmbiantFX::ambiants.clear();
                                  }};

}  // namespace

void AmbiantFX::OnEnable() { AmbiantOn(); }
void AmbiantFX::OnDisable() { AmbiantOff(); }

void AmbiantFX::AmbiantOn() {
    const bool listed =
        std::any_of(ambiants.begin(), ambiants.end(), [this](const engine::Ref<AmbiantFX>& a) { return a.Get() == this; });
    // Added at the back and never twice, because GetAmbiant lets the earlier entry win and a
    // repeat call must not change that order.
    if (!listed) ambiants.emplace_back(this);
    UpdateAmbiants();
}

void AmbiantFX::AmbiantOff() {
    // Entries whose zone no longer exists are swept out in the same pass.
    std::erase_if(ambiants, [this](const engine::Ref<AmbiantFX>& a) { return a.Get() == this || !a; });
    UpdateAmbiants();
}

void AmbiantFX::OnFrame() {
    const engine::Vector3 position = GetTransform().Position();
    if (position == previousPosition && color == _color && fill == _fill && area == _area) return;
    // The copies are taken before announcing, so an unchanged zone stays quiet on the next frame.
    previousPosition = position;
    _color = color;
    _fill = fill;
    _area = area;
    UpdateAmbiants();
}

void AmbiantFX::UpdateAmbiants() {
    if (FXManager::HasInstance()) {
        if (FXManager* manager = FXManager::Instance()) {
            manager->UpdateAmbiants();
            return;
        }
    }
    SendUpdateEvent();
}

void AmbiantFX::SendUpdateEvent() {
    if (onUpdate.HasListeners()) onUpdate.Invoke();
}

AmbiantFX* AmbiantFX::GetAmbiant(const SpriteFX& spriteFX) {
    for (const engine::Ref<AmbiantFX>& ref : ambiants)
        if (AmbiantFX* zone = ref.Get(); zone && zone->Contains(spriteFX)) return zone;
    return nullptr;
}

bool AmbiantFX::Contains(const SpriteFX& spriteFX) const { return GetWorldArea().Contains(spriteFX.GetSpriteWorldRect().Center()); }

engine::Rect AmbiantFX::GetWorldArea() const {
    const engine::Vector3 position = GetTransform().Position();
    // The position is the centre, so half the size is taken off: a 6 by 2 zone at (10, 4) starts
    // at (7, 3).
    return {position.x - area.width / 2, position.y - area.height / 2, area.width, area.height};
}

void AmbiantFX::Describe(engine::TypeBuilder<AmbiantFX>& t) {
    t.Field("color", &AmbiantFX::color);
    t.Field("fill", &AmbiantFX::fill);
    t.Field("area", &AmbiantFX::area);
}

}  // namespace morvex

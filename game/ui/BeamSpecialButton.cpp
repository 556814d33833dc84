/*
 * Drives the base button's graphics from the events of a SecondaryButtonHandler. OnEnable
 * subscribes inherited handlers to its four events and remembers it in listened_, and OnDisable
 * unsubscribes from that same object. While enabledStep_ is set, OnFrame passes SpecialReady to
 * UpdateDisplay.
 */
#include "game/ui/BeamSpecialButton.h"

#include "engine/core/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "game/input/SecondaryButtonHandler.h"

namespace morvex {

void BeamSpecialButton::Describe(engine::TypeBuilder<BeamSpecialButton>& t) {
    t.Base<GUIButton>();
    t.Field("secondary", &BeamSpecialButton::secondary);
    t.Field("spellIcon", &BeamSpecialButton::spellIcon);
    t.Field("spellBackground", &BeamSpecialButton::spellBackground);
}

void BeamSpecialButton::OnEnable() {
    GUIButton::OnEnable();
    if (!enabledStep_) return;
    SecondaryButtonHandler* button = secondary.Get();
    if (!button) return;
    // The handlers are GUIButton members, so the object is passed as that type. OnDisable must
    // repeat the same pairs to remove them.
    auto* self = static_cast<GUIButton*>(this);
    button->onDisabled.Add(self, &GUIButton::OnHidden);
    button->onEnabled.Add(self, &GUIButton::OnVisible);
    button->onPressed.Add(self, &GUIButton::OnPressed);
    button->onReleased.Add(self, &GUIButton::OnReleased);
    listened_ = button;
}

void BeamSpecialButton::OnDisable() {
    GUIButton::OnDisable();
    // Uses listened_ rather than secondary, so the right handler is released even if the field has
    // changed since; it is null when OnEnable returned early.
    if (SecondaryButtonHandler* button = listened_.Get()) {
        auto* self = static_cast<GUIButton*>(this);
        button->onDisabled.Remove(self, &GUIButton::OnHidden);
        button->onEnabled.Remove(self, &GUIButton::OnVisible);
        button->onPressed.Remove(self, &GUIButton::OnPressed);
        button->onReleased.Remove(self, &GUIButton::OnReleased);
    }
    listened_ = nullptr;
}

void BeamSpecialButton::OnFrame() {
    if (enabledStep_) UpdateDisplay(SpecialReady());
}

void BeamSpecialButton::UpdateDisplay(bool active) {
    // The base runs first, so the white set below wins over a colour it may give these sprites.
    GUIButton::UpdateDisplay(active);
    // No spell yet: white.
    if (engine::SpriteRenderer* icon = spellIcon.Get()) icon->color = engine::Color::White();
    if (engine::SpriteRenderer* background = spellBackground.Get()) background->color = engine::Color::White();
}

// Empty, so the base button's cooldown update does not run here.
void BeamSpecialButton::UpdateCooldown(bool) {}

}  // namespace morvex

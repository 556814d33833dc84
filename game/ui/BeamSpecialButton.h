#pragma once
// BeamSpecialButton: the graphics of the special-skill button, a GUIButton
// that follows a SecondaryButtonHandler (shown, hidden, pressed, released
// with it) and shows the primary spell's icon and colour. Until the controls
// bind a secondary skill and the player has spells, it shows no spell
// (white) and its action reads as not ready.

#include "engine/core/Ref.h"
#include "game/input/GUIButton.h"

namespace morvex {

class SecondaryButtonHandler;

class BeamSpecialButton : public GUIButton {
public:
    engine::Ref<SecondaryButtonHandler> secondary;
    engine::Ref<engine::SpriteRenderer> spellIcon;
    engine::Ref<engine::SpriteRenderer> spellBackground;

    void UpdateDisplay(bool active) override;
    void UpdateCooldown(bool active) override;

    static void Describe(engine::TypeBuilder<BeamSpecialButton>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    // Whether the special action can be used now.
    virtual bool SpecialReady() const { return false; }

private:
    engine::Ref<SecondaryButtonHandler> listened_;
};

}  // namespace morvex

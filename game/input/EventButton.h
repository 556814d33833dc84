#pragma once
// EventButton: the button of the player's event skill (the answer to a
// grab), drawn over the monster holding the player: it always renders and
// shows, its cooldown ring follows the grabbing skill's progress (hidden at
// 0), and each frame it moves to that skill's event position, turned with
// the grabbing entity.

#include "game/ui/BeamSpecialButton.h"

namespace morvex {

class EventButton : public BeamSpecialButton {
public:
    void UpdateController() override;
    void ShowGUI() override;
    void UpdateCooldown(bool active) override;

    static void Describe(engine::TypeBuilder<EventButton>& t);

protected:
    void OnFrame() override;

private:
    class Skill* TargetSkill() const;
};

}  // namespace morvex

#pragma once
// Dudoz: the player character's body controller, on the character's entity
// object. So far it carries the character's sprite replacements (an outfit's
// look, SpriteReplacement.h): the body's and the extra renderers' tables,
// shown through their sprite switchers.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class SpriteReplacement;
class SpriteSwitcher;

class Dudoz : public engine::Component {
public:
    // authored ------------------------------------------------------------------
    std::vector<engine::Ref<SpriteSwitcher>> bodySwitcher;   // take the body replacement
    std::vector<engine::Ref<SpriteSwitcher>> extraSwitcher;  // take the extra replacement

    // state -----------------------------------------------------------------------
    engine::Ref<SpriteReplacement> spriteReplacement;  // the body's
    engine::Ref<SpriteReplacement> extraReplacement;

    // Stores both tables and shows them through the switchers, keeping each
    // renderer's colour. A switcher given none stops, and its renderer goes
    // back from the replacement it shows to its own sprite.
    void SetReplacements(SpriteReplacement* body, SpriteReplacement* extra);

    static void Describe(engine::TypeBuilder<Dudoz>& t);
};

}  // namespace morvex

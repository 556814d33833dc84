#pragma once
// AmbiantFX: an ambiance zone of the sprite-lighting effect: a rectangle of
// `area`'s size centred on its object, which gives the sprite effects whose
// centre stands in it (SpriteFX.h) its colour and fill. The low edges are
// inside, the high edges outside; of overlapping zones the one enabled first
// wins.
//
// `ambiants` holds exactly the enabled zones, in order of enabling. Every
// frame a zone whose position, colour, fill or area changed since its last
// announcement takes the new values and asks for an ambiance announcement:
// through the effects manager when there is one (FXManager.h), else at once.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/render/Rect.h"

namespace morvex {

class SpriteFX;

class AmbiantFX : public engine::Component {
public:
    // statics -----------------------------------------------------------------
    static inline engine::Event<> onUpdate;
    static inline std::vector<engine::Ref<AmbiantFX>> ambiants;

    // authored ----------------------------------------------------------------
    engine::Color color{0, 0, 0, 0};
    float fill = 0;
    engine::Rect area{0, 0, 1, 1};  // only its size counts

    // state -------------------------------------------------------------------
    float _fill = 0;
    engine::Color _color{0, 0, 0, 1};
    engine::Rect _area{0, 0, 1, 1};
    engine::Vector3 previousPosition{0, 0, 0};

    // zones on and off ----------------------------------------------------------
    void AmbiantOn();
    void AmbiantOff();
    static void UpdateAmbiants();
    static void SendUpdateEvent();

    // lookups -------------------------------------------------------------------
    // The first enabled zone that contains the effect, or null.
    static AmbiantFX* GetAmbiant(const SpriteFX& spriteFX);
    // Whether the zone holds the centre of the effect's world rectangle.
    bool Contains(const SpriteFX& spriteFX) const;
    engine::Rect GetWorldArea() const;

    static void Describe(engine::TypeBuilder<AmbiantFX>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
};

}  // namespace morvex

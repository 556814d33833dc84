/*
 * Switches the referenced logo object off as the component wakes; without a logo it does nothing.
 */
#include "game/core/Screens.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace morvex {

void Screens::Describe(engine::TypeBuilder<Screens>& t) { t.Field("corvaldenLogo", &Screens::corvaldenLogo); }

void Screens::OnWake() {
    if (engine::Object* logo = corvaldenLogo.Get()) logo->SetActive(false);
}

}  // namespace morvex

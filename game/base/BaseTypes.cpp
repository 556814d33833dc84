/*
 * Registers three component types by string, so a C++ class can be renamed while its registered
 * name stays put.
 */
#include "game/base/BaseTypes.h"

#include "engine/core/Fields.h"
#include "game/base/ExtendedBehaviour.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"

namespace morvex {

void RegisterBaseTypes() {
    engine::RegisterType<ExtendedBehaviour>("ExtendedBehaviour");
    engine::RegisterType<Recyclable>("Recyclable");
    engine::RegisterType<Recycler>("Recycler");
}

}  // namespace morvex

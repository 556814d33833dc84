#pragma once
// Screens: the root of the scene "Screens". When it wakes it hides the
// maker's logo object it holds (the splash of the scene "System" shows it).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class Screens : public engine::Component {
public:
    engine::Ref<engine::Object> corvaldenLogo;

    static void Describe(engine::TypeBuilder<Screens>& t);

protected:
    void OnWake() override;
};

}  // namespace morvex

#pragma once
// DisableCandleSmooke: puts the candles out while it is enabled. When enabled
// it remembers every active object tagged "Candle" and switches them off one
// second of game time later (delayed call "DisableCandle"); when disabled it
// switches the remembered candles on again. Candles that were off when it was
// enabled are left alone.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class DisableCandleSmooke : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> candles;

    void DisableCandle();

    static void Describe(engine::TypeBuilder<DisableCandleSmooke>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace morvex

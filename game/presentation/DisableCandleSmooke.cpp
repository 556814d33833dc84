/*
 * Collects the active candles on enable, switches them off through a delayed call and back on at
 * disable, with the candles list carried between the three steps.
 */
#include "game/presentation/DisableCandleSmooke.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace morvex {

void DisableCandleSmooke::OnEnable() {
    candles.clear();
    if (engine::World* world = GetWorld())
        for (engine::Scene* scene : world->Scenes())
            for (engine::Object* o : scene->Objects())
                if (o->ActiveInHierarchy() && o->CompareTag("Candle")) candles.emplace_back(o);
    Invoke("DisableCandle", 1);
}

void DisableCandleSmooke::DisableCandle() {
    // An object may be gone by now, so each reference is resolved again before use.
    for (const auto& ref : candles)
        if (engine::Object* candle = ref.Get()) candle->SetActive(false);
}

void DisableCandleSmooke::OnDisable() {
    for (const auto& ref : candles)
        if (engine::Object* candle = ref.Get()) candle->SetActive(true);
}

void DisableCandleSmooke::Describe(engine::TypeBuilder<DisableCandleSmooke>& t) {
    // This name has to match the string given to Invoke in OnEnable.
    t.Method("DisableCandle", &DisableCandleSmooke::DisableCandle);
}

}  // namespace morvex

/*
 * Registers a music record's fields and gives the record an id before it is serialized.
 */
#include "game/presentation/Music.h"

#include "engine/core/Random.h"

namespace morvex {

void Music::Describe(engine::TypeBuilder<Music>& t) {
    t.Field("id", &Music::id);
    t.Field("clip", &Music::clip);
    t.Field("fadeInDuration", &Music::fadeInDuration);
    t.Field("fadeOutDuration", &Music::fadeOutDuration);
    t.Field("intro", &Music::intro);
    t.Field("introOffsetTime", &Music::introOffsetTime);
    t.Field("overlayedVolume", &Music::overlayedVolume);
    t.Field("synchronizedMusic", &Music::synchronizedMusic);
    t.Field("overlayMusic", &Music::overlayMusic);
}

void Music::CheckID() {
    // Zero stands for "no id yet". Once drawn, the id is no longer 0, so later saves leave it
    // alone and lookups by it keep matching.
    if (id == 0) id = engine::Random::Global().Range(100000, 999999);
}

void Music::OnBeforeSerialize() { CheckID(); }

}  // namespace morvex

/*
 * Copies the records authored on a component into one static list that the static lookups search.
 * Each publish replaces that list whole, so two lists never merge.
 */
#include "game/presentation/MusicsList.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Statics.h"

namespace morvex {

namespace {
// Statics outlast the objects that filled them, so a reset is registered for all three together.
engine::StaticReset resetMusics{"MusicsList", [] {
                                    MusicsList::musics.clear();
                                    MusicsList::listIsLoaded = false;
                                    MusicsList::instance.Reset();
                                }};
}  // namespace

void MusicsList::Describe(engine::TypeBuilder<MusicsList>& t) { t.Field("_musics", &MusicsList::_musics); }

void MusicsList::Publish() {
    musics = _musics;
    listIsLoaded = true;
    instance = this;
}

Music* MusicsList::GetMusic(int id) {
    for (const auto& m : musics)
        if (Music* music = m.Get(); music && music->id == id) return music;
    return nullptr;
}

void MusicsList::Remove(Music* music) {
    // Only the static copy loses the record; the next publish of a list that holds it brings it
    // back.
    auto it = std::find_if(musics.begin(), musics.end(), [music](const engine::Ref<Music>& m) { return m.Get() == music; });
    if (it != musics.end()) musics.erase(it);
}

}  // namespace morvex

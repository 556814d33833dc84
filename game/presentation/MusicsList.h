#pragma once
// MusicsList: the registry of music records. The most recently woken or
// enabled list publishes its own records in the static list, which every
// lookup by id reads.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/presentation/Music.h"

namespace morvex {

class MusicsList : public engine::Component {
public:
    std::vector<engine::Ref<Music>> _musics;  // authored on this list

    // The first published record with that id, or none.
    static Music* GetMusic(int id);
    static const std::vector<engine::Ref<Music>>& Musics() { return musics; }
    const std::vector<engine::Ref<Music>>& GetMusics() const { return _musics; }
    static void Remove(Music* music);
    static void Refresh() { listIsLoaded = false; }

    static inline std::vector<engine::Ref<Music>> musics;
    static inline bool listIsLoaded = false;
    static inline engine::Ref<MusicsList> instance;

    static void Describe(engine::TypeBuilder<MusicsList>& t);

protected:
    void OnWake() override { Publish(); }
    void OnEnable() override { Publish(); }

private:
    void Publish();
};

}  // namespace morvex

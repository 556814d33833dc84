#include "game/story/StoryTypes.h"

#include "engine/core/Fields.h"
#include "game/story/CutsceneManager.h"
#include "game/story/CutscenesDirector.h"
#include "game/story/VideoManager.h"

namespace morvex {

void RegisterStoryTypes() {
    engine::RegisterType<CutsceneManager>("CutsceneManager");
    engine::RegisterType<VideoManager>("VideoManager");
    engine::RegisterType<CutscenesDirector>("CutscenesDirector");
}

}  // namespace morvex

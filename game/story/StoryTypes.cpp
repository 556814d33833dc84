/*
 * Registers the story components with the engine's type system, each under a string equal to its
 * class name.
 */
#include "game/story/StoryTypes.h"

#include "engine/core/Fields.h"
#include "game/story/CutsceneManager.h"
#include "game/story/CutscenesDirector.h"
#include "game/story/DialogBox.h"
#include "game/story/DialogManager.h"
#include "game/story/DialogPortraitPopup.h"
#include "game/story/VideoManager.h"
#include "game/story/ZuvirInteractions.h"

namespace morvex {

// The strings are what content refers to, so they must stay the same even if a class is renamed.
void RegisterStoryTypes() {
    engine::RegisterType<CutsceneManager>("CutsceneManager");
    engine::RegisterType<VideoManager>("VideoManager");
    engine::RegisterType<CutscenesDirector>("CutscenesDirector");
    engine::RegisterType<DialogBox>("DialogBox");
    engine::RegisterType<DialogPortraitPopup>("DialogPortraitPopup");
    engine::RegisterType<DialogManager>("DialogManager");
    engine::RegisterType<ZuvirInteractions>("ZuvirInteractions");
}

}  // namespace morvex

#pragma once
// iCloudSync: the settings of the cloud save-sync manager (a scene
// singleton). This platform has no cloud key-value store, so it keeps its
// settings and does nothing with them.

#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/render/TextMesh.h"
#include "game/base/Singleton.h"
#include "game/ui/TranslatedText.h"

namespace morvex {

class iCloudSync : public Singleton<iCloudSync> {
public:
    bool refreshOnFocus = true;
    float autoSyncDelay = 60;  // seconds
    engine::Ref<engine::TextMesh> textMesh;
    TranslatedText gamecenterText;

    static void Describe(engine::TypeBuilder<iCloudSync>& t);
};

}  // namespace morvex

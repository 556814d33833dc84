#pragma once
// Character: the data that describes a playable character: its pooled entity
// template, its portrait, its level formula and its start build. The roster
// hands it to the main player; nothing here acts on its own.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/render/Sprite.h"
#include "game/progression/LevelFormula.h"

namespace morvex {

class EntityBuild;
class RecyclableEntity;

class Character : public engine::Component {
public:
    engine::Ref<RecyclableEntity> entity;  // the pooled template
    std::shared_ptr<engine::Sprite> defaultPortrait;
    std::shared_ptr<LevelFormula> xpFormula;  // none: every experience is level 0
    engine::Ref<EntityBuild> startBuild;

    static void Describe(engine::TypeBuilder<Character>& t);
};

}  // namespace morvex

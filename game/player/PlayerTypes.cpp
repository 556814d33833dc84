/*
 * Ties C++ classes to the string names under which content finds them, so a component named in
 * data can be matched to its type. One function does the work in two passes: first the component
 * types, each through engine::RegisterType with its name, then three shader classes, each through
 * its own static Register. It holds no state of its own and returns nothing. The long include list
 * is part of the mechanism, because each template argument below needs its class declared here.
 */
#include "game/player/PlayerTypes.h"

#include "engine/core/Fields.h"
#include "game/player/ChainManager.h"
#include "game/player/ChaosSkill.h"
#include "game/player/Character.h"
#include "game/player/CharacterBodyShader.h"
#include "game/player/Dudoz.h"
#include "game/player/DudozBlinkSkill.h"
#include "game/player/EventSkill.h"
#include "game/player/FlyingBlinkSkill.h"
#include "game/player/FlyingSkill.h"
#include "game/player/LightBeam.h"
#include "game/player/LightBeamCollider.h"
#include "game/player/LightBeamMesh.h"
#include "game/player/LightBeamModel.h"
#include "game/player/LightBeamShader.h"
#include "game/player/LightBeamSkill.h"
#include "game/player/PlayerSkillKinds.h"
#include "game/player/RepelModel.h"
#include "game/player/LightRepel.h"
#include "game/player/LightSacrifice.h"
#include "game/player/MagicalExplosion.h"
#include "game/player/OverBeamSkill.h"
#include "game/player/LightExplosionSkill.h"
#include "game/player/LightSphereSkill.h"
#include "game/player/LightZoneSkill.h"
#include "game/player/LightningStrike.h"
#include "game/player/LightningStrikeSkill.h"
#include "game/player/MagicalExplosionShader.h"
#include "game/player/Player.h"
#include "game/player/PlayerControls.h"
#include "game/player/PlayerManager.h"
#include "game/player/SacrificeSkill.h"
#include "game/player/SpellsManager.h"
#include "game/player/StaminaManager.h"

namespace morvex {

// A new player component needs its header included above and a line here before content can name
// it. The string is independent of the class name, so renaming a class in C++ must leave its
// string alone or existing content stops matching.
void RegisterPlayerTypes() {
    engine::RegisterType<ChainManager>("ChainManager");
    // Takes its name from the class's own constant, so a change to that constant also changes the
    // name content must use.
    engine::RegisterType<ChaosSkill>(ChaosSkill::kTypeName);
    engine::RegisterType<Character>("Character");
    engine::RegisterType<Dudoz>("Dudoz");
    engine::RegisterType<DudozBlinkSkill>("DudozBlinkSkill");
    engine::RegisterType<EventSkill>("EventSkill");
    engine::RegisterType<FlyingBlinkSkill>("FlyingBlinkSkill");
    engine::RegisterType<FlyingSkill>("FlyingSkill");
    engine::RegisterType<LightBeam>("LightBeam");
    engine::RegisterType<LightBeamCollider>("LightBeamCollider");
    engine::RegisterType<LightBeamMesh>("LightBeamMesh");
    engine::RegisterType<LightBeamModel>("LightBeamModel");
    engine::RegisterType<LightBeamSkill>("LightBeamSkill");
    engine::RegisterType<RepelModel>("RepelModel");
    // This class and LightningStrikeSkill come from PlayerSkillKinds.h, where both are plain Skill
    // subclasses.
    engine::RegisterType<RepelSkill>("RepelSkill");
    engine::RegisterType<LightningStrikeSkill>("LightningStrikeSkill");
    engine::RegisterType<LightningStrike>("LightningStrike");
    // A separate type from LightningStrikeSkill and LightningStrike above; the three close names
    // are not interchangeable in content.
    engine::RegisterType<LightningSkill>("LightningSkill");
    engine::RegisterType<LightExplosionSkill>("LightExplosionSkill");
    engine::RegisterType<LightSphereSkill>("LightSphereSkill");
    engine::RegisterType<LightSphere>("LightSphere");
    engine::RegisterType<LightZoneSkill>("LightZoneSkill");
    engine::RegisterType<LightZone>("LightZone");
    engine::RegisterType<LightRepel>("LightRepel");
    engine::RegisterType<LightSacrifice>("LightSacrifice");
    engine::RegisterType<MagicalExplosion>("MagicalExplosion");
    engine::RegisterType<OverBeamSkill>("OverBeamSkill");
    engine::RegisterType<PrecisionBeamSkill>("PrecisionBeamSkill");
    engine::RegisterType<Player>("Player");
    engine::RegisterType<PlayerControls>("PlayerControls");
    engine::RegisterType<PlayerManager>("PlayerManager");
    engine::RegisterType<SacrificeSkill>("SacrificeSkill");
    engine::RegisterType<SpellsManager>("SpellsManager");
    engine::RegisterType<StaminaManager>("StaminaManager");
    // The shader classes are not passed to RegisterType: each supplies its own Register, called
    // with no name from here.
    LightBeamShader::Register();
    CharacterBodyShader::Register();
    MagicalExplosionShader::Register();
}

}  // namespace morvex

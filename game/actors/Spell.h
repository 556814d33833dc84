#pragma once
// Spell: the base of every action a skill generates as a spell (fire balls,
// bullets, the player's light spells). It adds nothing to SkillAction.

#include "game/actors/SkillAction.h"

namespace morvex {

class Spell : public SkillAction {};

}  // namespace morvex

#pragma once
// Two of the player's powers that monsters and bosses also use: the repel
// that throws bullets back (RepelSkill.h) and the lightning strike
// (LightningStrikeSkill.h).

#include "game/player/LightningStrikeSkill.h"
#include "game/player/RepelSkill.h"

#pragma once
// ScoreManager: the scene singleton that makes scoring visible. So far the
// score display it holds and the small fast orbs that fly between the score
// icon and a point of the world while a bonus is bought or refunded: display
// only, they carry no points. Orbs fly only in Play.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/base/Singleton.h"

namespace morvex {

class Orb;
class PlayerIndicator;
class Recyclable;

class ScoreManager : public Singleton<ScoreManager> {
public:
    // authored ---------------------------------------------------------------
    engine::Ref<Recyclable> fastOrbPrefab;     // pooled; its object has an Orb, in the GUI layer
    engine::Ref<PlayerIndicator> playerScore;  // the score display; orbs land on its icon

    // A fast orb from the score icon to the world point (seen on the GUI).
    void TransferOrbTo(engine::Vector3 destination);
    // A fast orb from the world point (seen on the GUI) to the score icon.
    void GetOrbFrom(engine::Vector3 source);
    // A world point where the GUI camera shows it (unchanged without cameras).
    engine::Vector3 ConvertEmiterPosition(engine::Vector3 position) const;

    static void Describe(engine::TypeBuilder<ScoreManager>& t);

private:
    engine::Vector3 IconPosition() const;
    Orb* SpawnFastOrb(engine::Vector3 at);
};

}  // namespace morvex

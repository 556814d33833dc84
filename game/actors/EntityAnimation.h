/*
 * Holds text constants for animator states, animation events and sounds, with no state or logic of
 * its own. Entity passes the state names to Animate: a throw plays fall, and a dead body reaching
 * the ground plays crash. The strings have to match the authored controllers letter for letter, so
 * a changed value here needs the same change there.
 */
#pragma once
// EntityAnimation: the names of animator states, animation events and sounds
// shared by the entity, its skills and the authored controllers.

namespace morvex {

// These are plain C strings, so == between two of them compares addresses; compare the text
// instead, for example through std::string.
struct EntityAnimation {
    // states
    static constexpr const char* spawn = "Spawn";
    static constexpr const char* idle = "Idle";
    static constexpr const char* move = "Move";
    static constexpr const char* attack = "Attack";
    static constexpr const char* rangedAttack = "RangedAttack";
    static constexpr const char* prepareSpell = "PrepareSpell";
    static constexpr const char* castSpell = "CastSpell";
    static constexpr const char* stopCast = "StopCast";
    static constexpr const char* hurt = "Hurt";
    static constexpr const char* stun = "Stun";
    static constexpr const char* fall = "Fall";
    static constexpr const char* die = "Die";
    static constexpr const char* locked = "Locked";
    // Played by Entity::GroundCollision in place of the landing stun when the entity is already
    // dead.
    static constexpr const char* crash = "Crash";
    static constexpr const char* blink = "Blink";
    static constexpr const char* repel = "Repel";
    static constexpr const char* despawn = "Despawn";
    // events
    static constexpr const char* useResourcesEvent = "UseResourcesEvent";
    static constexpr const char* interruptibleEvent = "InterruptibleEvent";
    static constexpr const char* fallEvent = "FallEvent";
    static constexpr const char* faceTargetEvent = "FaceTargetEvent";
    static constexpr const char* jumpForwardEvent = "JumpForwardEvent";
    static constexpr const char* jumpEvent = "JumpEvent";
    static constexpr const char* animationEndEvent = "AnimationEndEvent";
    // A different string from AnimationEndEvent above; the two cannot stand in for each other.
    static constexpr const char* endEvent = "EndEvent";
    static constexpr const char* despawnEvent = "DespawnEvent";
    // sounds
    static constexpr const char* attackSound = "AttackSound";
    static constexpr const char* castSound = "CastSound";
    static constexpr const char* specialSound = "SpecialSound";
    static constexpr const char* special1 = "Special1";
    static constexpr const char* special2 = "Special2";
};

}  // namespace morvex

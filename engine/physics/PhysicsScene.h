#pragma once
// PhysicsScene: one physics (2D or 3D) of one World. It owns the Box2D world
// of the solid bodies, two dynamic trees of the collider shapes (one of the
// triggers, one of the solids), the trigger contacts and the queries. Reached through
// PhysicsWorld; components register themselves from their enable and disable
// hooks, and game code uses Physics2D / Physics3D.
//
// One fixed step (PhysicsWorld::FixedStep, frame phase 2, Frame.h):
//  1. bodies: created, or teleported when their transform was moved;
//  2. colliders: poses and shapes read from transforms, fixtures placed;
//  3. masses, queued accelerations and joints applied;
//  4. Box2D steps (8 velocity, 3 position iterations);
//  5. kinematic and dynamic bodies written back to their transforms;
//  6. collision-begin calls, in Box2D's contact order;
//  7. collider poses read again, then the trigger pass: as in Box2D's own
//     broad phase, pairs with a trigger whose fattened boxes overlap are
//     kept from step to step and new ones are looked for only around
//     colliders that moved out of their boxes; a pair is tested exactly
//     (b2TestOverlap) again only when one of its colliders moved, and the
//     enter, stay and exit calls go out in (lower id, higher id) order of
//     the pairs. Pairs of two colliders whose sides (object, body's object)
//     hold no ContactListener are not kept, since nobody would hear them: a
//     listener added to such a side hears an overlap as a new contact
//     (enter) from the next step. A stay goes out only when a listener of
//     either side may hear it (ContactListener.h).
// Colliders are placed in Box2D again only when their transform changed
// (Transform::Version); those of static and sleeping bodies cost a look at
// that number, and pairs between two colliders without a moving body are
// never kept.
// Everything is visited in id order, so a scene built and stepped the same
// way twice gives the same positions and the same calls.
//
// Queries read collider poses as of the last sync: the last fixed step, or
// the first query since anything moved on to a new frame or fixed step
// (SyncTransforms forces one). Queries hit triggers and solids alike, skip a
// collider whose shape contains the ray's start, and give one hit per
// collider, sorted by distance then id.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Collider;
class Component;
class ContactListener;
class HingeJoint2D;
class Object;
class PhysicsScene;
class PhysicsWorld;
class Rigidbody;

// Rays without a finite length stop here.
inline constexpr float kMaxRayDistance = 100000.0f;

// What a tree proxy points back to.
struct ProxyRef {
    Collider* collider = nullptr;
    int shape = 0;
};

// The contact listeners among one object's components, found again only
// when its component list changes (Object::ComponentsVersion), so a call
// casts nothing and walks no other component.
struct ListenerCache {
    struct Entry {
        Component* component = nullptr;
        std::shared_ptr<LifeToken> token;  // the component's, so a new one is never taken for it
        ContactListener* listener = nullptr;
    };
    const Object* object = nullptr;
    uint64_t serial = 0;   // the object's, so another at the same address is told apart
    uint32_t version = 0;  // its component list's when found
    std::vector<Entry> entries;  // the listeners only, in component order
};

// The physics side of a Collider (owned by it, filled by its scene).
struct ColliderBinding {
    PhysicsScene* scene = nullptr;
    uint32_t id = 0;
    bool registered = false;
    std::vector<std::unique_ptr<b2Shape>> shapes;  // object-local, scaled
    std::vector<b2AABB> bounds;                    // world, per shape, at the last sync
    std::vector<b2AABB> reach;                     // per shape: the box its proxy was last placed around
    std::vector<int32_t> proxies;
    bool inTriggerTree = false;  // which of the scene's trees holds them
    // The trees' user data points into it: it changes only while no proxy
    // lives, and keeps its storage for a collider reshaped every step.
    std::vector<ProxyRef> proxyRefs;
    b2Transform xf{b2Vec2(0, 0), b2Rot(0)};  // world pose at the last sync
    float z = 0;           // world z at the last sync
    Vector3 lastPosition{0, 0, 0};         // the transform as last read
    Quaternion lastRotation{1, 0, 0, 0};
    Vector3 lastScale{0, 0, 0};
    uint64_t seenVersion = UINT64_MAX;     // its Transform::Version() then
    float scaleZ = 1;
    Vector2 builtScale{0, 0};
    bool shapeDirty = true;
    bool attachDirty = true;
    bool warnedEmpty = false;
    bool moved = false;    // its proxy was made or re-inserted since the last trigger pass
    bool changed = false;  // its pose or shape changed since the last trigger pass (listed in changed_)
    bool placeDirty = true;  // its pose changed since its fixtures were placed
    uint64_t contactsEndedAt = 0;  // the scene's end serial when its contacts last ended out of the pass
    int layer = 0;
    Rigidbody* body = nullptr;    // attached body, or null
    const Object* parent = nullptr;  // the object's parent when the body was resolved
    b2Body* ownBody = nullptr;    // static body of a solid collider without one
    b2Body* fixtureBody = nullptr;
    b2Transform fixtureRel{b2Vec2(0, 0), b2Rot(0)};  // pose in fixtureBody's frame when placed
    std::vector<b2Fixture*> fixtures;
    ListenerCache ownListeners, bodyListeners;
    bool listens = false;  // a listener on its side, as of the last step (Step)
};

// The physics side of a Rigidbody.
struct BodyBinding {
    PhysicsScene* scene = nullptr;
    uint32_t id = 0;
    b2Body* body = nullptr;
    Vector2 pendingAcceleration{0, 0};
    Vector3 lastPosition{0, 0, 0};  // the transform as the physics last left it
    Quaternion lastRotation{1, 0, 0, 0};
    uint64_t seenVersion = UINT64_MAX;  // its Transform::Version() then
    // The rotation and body angle of the last teleport (or of the start): the
    // body's turn since is applied to that rotation.
    Quaternion baseRotation{1, 0, 0, 0};
    float baseAngle = 0;
    float lastAngle = 0;  // the body's angle as last written back
    bool massDirty = true;
};

class PhysicsScene {
public:
    PhysicsScene(PhysicsWorld& world, PhysicsDimension dimension);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    PhysicsDimension Dimension() const { return dimension_; }
    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);

    // registration (from the components' hooks) -------------------------------
    void AddCollider(Collider& c);
    // Exits now, to both sides unless `ownSideHears` is false.
    void RemoveCollider(Collider& c, bool ownSideHears = true);
    void RestartCollider(Collider& c); // exits now, rebuilt at the next sync
    // A new shape: a trigger keeps its pairs and is tested again at the next
    // pass (only pairs that no longer overlap exit); a solid restarts.
    void ReshapeCollider(Collider& c);
    void AddBody(Rigidbody& r);
    void RemoveBody(Rigidbody& r);
    void ApplyBodySettings(Rigidbody& r);
    void AddJoint(HingeJoint2D& j);
    void RemoveJoint(HingeJoint2D& j);

    // the step ----------------------------------------------------------------
    void Step(float dt);
    void SyncTransforms();

    // queries -----------------------------------------------------------------
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t mask);
    std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t mask);
    // A 3D ray against the 2D colliders, each taken as lying in the plane of
    // its object's world z. A ray parallel to those planes hits nothing.
    RaycastHit2D GetRayIntersection(const Ray& ray, float distance, uint32_t mask);
    std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float distance, uint32_t mask);
    // A 3D ray against 3D colliders extruded along z (Collider3D::DepthRange).
    RaycastHit3D Raycast3D(const Ray& ray, float distance, uint32_t mask);
    std::vector<RaycastHit3D> Raycast3DAll(const Ray& ray, float distance, uint32_t mask);
    bool OverlapPoint(const Collider& c, Vector2 point);

    // inspection --------------------------------------------------------------
    int ColliderCount() const { return static_cast<int>(colliders_.size()); }
    int BodyCount() const { return static_cast<int>(bodies_.size()); }
    int TriggerContactCount() const;
    b2World& Box2D() { return *world_; }
    // The proxies of trigger colliders, and of solid ones.
    const b2DynamicTree& TriggerTree() const { return triggerTree_; }
    const b2DynamicTree& SolidTree() const { return solidTree_; }
    Rigidbody* ResolveBody(Collider& c);

private:
    struct Pair {  // fat boxes overlap, one of the two a trigger
        uint32_t a, b;  // ids, a < b
        Collider* ca;
        Collider* cb;
        bool overlaps = false;  // the shapes, at the last exact test
        bool touching = false;  // a contact: overlapping, and the two may touch
        bool tested = false;
        friend bool operator<(const Pair& x, const Pair& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; }
        friend bool operator==(const Pair& x, const Pair& y) { return x.a == y.a && x.b == y.b; }
    };
    struct PendingCollision {
        Ref<Collider> a, b;
        Vector2 point, normal, velocityA, velocityB;
        bool stay = false;  // touching since an earlier step
    };
    enum class ContactKind { Enter, Stay, Exit };
    struct Call {
        ContactKind kind;
        Ref<Collider> a, b;
    };
    struct Hearer {
        Component* component;
        ContactListener* listener;
        const LifeToken* token;
    };
    class Listener;

    // sync
    void EnsureSynced();
    void SyncBody(Rigidbody& r);
    static bool PoseUnchanged(const Collider& c);
    void SyncColliderPose(Collider& c);
    void MarkChanged(ColliderBinding& b, Collider& c, bool moved);
    static bool NeedsPlacing(const Collider& c);
    void SyncSolid(Collider& c);  // when NeedsPlacing
    void RebuildShapes(Collider& c, Vector3 scale);
    void DestroyProxies(ColliderBinding& b);
    void DestroyFixtures(ColliderBinding& b);
    void ApplyMass(Rigidbody& r);
    void ConnectJoints();
    void WriteBack();
    // contacts
    static bool Moving(const ColliderBinding& b);  // on a kinematic or dynamic body
    bool CanTouch(const Collider& a, const Collider& b) const;
    bool Overlaps(const Collider& a, const Collider& b) const;
    bool FatOverlap(const Collider& a, const Collider& b) const;
    void TriggerPass();
    void FindNewPairs();
    void EndContactsOf(Collider& c, bool ownSideHears = true);
    void QueueCollisionStays();  // the pairs still touching that did not begin in this step
    bool DispatchCollisions();   // true when any was delivered
    // To the listeners of `self`'s side; enter and stay stop going out as soon
    // as a handler ends the contact (contacts ended after serial `since`).
    // Both handles are the caller's and outlive the call; neither is null.
    void Deliver(ContactKind kind, const Ref<Collider>& self, const Ref<Collider>& other, uint64_t since);
    // Calls `hear` for each listener of `self`'s side (its object, then its
    // body's) active when the call begins, while `goOn()` holds.
    template <class Hear, class GoOn>
    void ForEachListener(Collider& self, Hear&& hear, GoOn&& goOn);
    void Gather(ListenerCache& cache, const Object& object);
    void Refresh(ListenerCache& cache, const Object& object);
    // Whether `c`'s side (its object, its body's) holds a listener at all;
    // pairs of two colliders without one are not kept.
    bool SideListens(Collider& c);
    // Whether a stay may reach a listener of `c`'s side.
    bool SideMayHearStay(Collider& c);
    template <class Accept>
    bool AnyListenerOfSide(Collider& c, Accept&& accept);
    bool StillTouching(const Collider& a, const Collider& b, uint64_t since) const;
    // queries
    b2DynamicTree& TreeOf(const ColliderBinding& b) { return b.inTriggerTree ? triggerTree_ : solidTree_; }
    const b2DynamicTree& TreeOf(const ColliderBinding& b) const { return b.inTriggerTree ? triggerTree_ : solidTree_; }
    template <class F>
    static void QueryTree(const b2DynamicTree& tree, const b2AABB& box, F&& visit);
    template <class F>
    void QueryTrees(const b2AABB& box, F&& visit) const;
    // Every 2D collider the ray crosses in its object's plane, with the
    // distance along the ray and the point (visit(collider, t, point)).
    template <class F>
    void VisitRayIntersections(const Ray& ray, float distance, uint32_t mask, F&& visit);

    PhysicsWorld& owner_;
    PhysicsDimension dimension_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    b2Body* ground_ = nullptr;  // fixed anchor of joints to the world
    // Triggers and solids in trees of their own: a moving solid looks for
    // pairs among the triggers only.
    b2DynamicTree triggerTree_, solidTree_;

    std::vector<Collider*> colliders_;  // by id
    std::vector<Rigidbody*> bodies_;    // by id
    std::vector<HingeJoint2D*> joints_; // in enabling order
    std::vector<Pair> pairs_;           // sorted; the trigger contacts are those touching
    std::vector<Collider*> changed_;    // colliders changed since the last trigger pass
    std::unordered_map<uint64_t, int> solidTouches_;  // fixture contacts per collider pair
    std::vector<PendingCollision> collisions_;
    // scratch, kept for its capacity
    std::vector<Pair> found_, merged_;
    std::vector<Call> calls_;
    std::vector<PendingCollision> dispatching_;
    std::vector<uint64_t> stayKeys_;  // collider pairs already queued this step
    std::vector<Hearer> hearers_;  // a stack: calls made inside calls push on top
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> ended_;  // likewise
    std::vector<std::shared_ptr<LifeToken>> keptTokens_;  // of caches rebuilt while listeners are being called
    int calling_ = 0;  // depth of ForEachListener

    uint64_t endSerial_ = 0;  // counts EndContactsOf calls
    float stepDelta_ = 0.02f;  // of the last step

    int64_t syncedFrame_ = -1;
    int64_t syncedFixed_ = -1;
    bool needsSync_ = true;
};

}  // namespace engine

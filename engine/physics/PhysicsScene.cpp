/*
 * Keeps a Box2D world and two bounding-box trees in step with the scene's objects. Box2D handles
 * contacts between solid colliders, while trigger overlaps and ray or point queries use the
 * scene's own copies of the shapes, with the trees narrowing the search. Adding, removing or
 * reshaping mostly sets dirty flags, and the next sync, run by a step or by the first query after
 * the change, does the building. A step syncs bodies, then colliders, settles masses and joints,
 * simulates, writes poses back, and then calls listeners. Box2D's callbacks just count and queue,
 * so handlers run with the Box2D world unlocked and may change the scene. Collider, body and pair
 * lists stay ordered by id, which the binary searches and merges depend on.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// ===========================================================================
// helpers

namespace {

b2Vec2 B(Vector2 v) { return {v.x, v.y}; }
Vector2 V(b2Vec2 v) { return {v.x, v.y}; }

// Rotation about z of a world rotation, as Box2D's cosine and sine: where it
// turns the x axis (the first column of its matrix), without trigonometry.
b2Rot RotZ(const Quaternion& q) {
    // A quarter turn about z, q = (0, 0, 0.7071, 0.7071), gives x = 0 and y = 1, so cosine 0 and
    // sine 1. When the rotation also tilts the x axis out of the plane, (x, y) is shorter than 1,
    // hence the division: 60 degrees about y gives (0.5, 0), which becomes cosine 1, no turn in
    // the plane.
    const float x = 1 - 2 * (q.y * q.y + q.z * q.z);
    const float y = 2 * (q.x * q.y + q.w * q.z);
    const float length = std::sqrt(x * x + y * y);
    b2Rot r;
    if (length > 0) {
        r.c = x / length;
        r.s = y / length;
    } else {
        r.SetIdentity();  // the x axis turned onto z: no angle in the plane
    }
    return r;
}
float AngleZ(const Quaternion& q) { return RotZ(q).GetAngle(); }

// An object's world pose; a root's is its local one, read without the chain.
void ReadPose(const Object& o, Vector3& p, Quaternion& q) {
    const Transform& t = o.GetTransform();
    if (o.Parent()) {
        p = t.Position(), q = t.Rotation();
    } else {
        p = t.LocalPosition(), q = t.LocalRotation();
    }
}

Vector3 ReadScale(const Object& o) { return o.Parent() ? o.GetTransform().LossyScale() : o.GetTransform().LocalScale(); }

// The box a proxy is placed around. A moving collider's is widened, and
// stretched along its last step as Box2D's own broad phase does, so that it is
// re-inserted (and looked around for new pairs) every few steps, not at
// nearly every one; the exact tests use the shape's own bounds.
constexpr float kMovingMargin = 0.25f;
b2AABB Reach(const b2AABB& bounds, b2Vec2 displacement, bool moving) {
    if (!moving) return bounds;
    b2AABB r = bounds;
    r.lowerBound -= b2Vec2(kMovingMargin, kMovingMargin);
    r.upperBound += b2Vec2(kMovingMargin, kMovingMargin);
    b2Vec2 d = b2_aabbMultiplier * displacement;
    (d.x < 0 ? r.lowerBound.x : r.upperBound.x) += d.x;
    (d.y < 0 ? r.lowerBound.y : r.upperBound.y) += d.y;
    return r;
}

// Exact comparison, meant for "has this been set already" tests. Comparing sine and cosine instead
// of angles makes two angles a full turn apart count as the same pose.
bool SamePose(const b2Transform& a, const b2Transform& b) {
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

// Poses relative to a body, worked out from world poses `reach` units out
// from the origin: equal to within the rounding of those.
bool NearPose(const b2Transform& a, const b2Transform& b, float reach) {
    constexpr float turn = 1e-5f;
    // Float rounding grows with the distance from the origin, so the position tolerance does too:
    // 1e-6 near the origin, about 0.001 at a reach of 999. Sine and cosine stay within 1 wherever
    // the body is, so their tolerance is fixed.
    const float eps = 1e-6f * (1 + reach);
    return std::abs(a.p.x - b.p.x) <= eps && std::abs(a.p.y - b.p.y) <= eps && std::abs(a.q.s - b.q.s) <= turn &&
           std::abs(a.q.c - b.q.c) <= turn;
}

uint64_t PairKey(uint32_t a, uint32_t b) {
    // Ordering the ids first makes the key the same whichever collider Box2D names first: (7, 3)
    // and (3, 7) both put 3 in the high half and 7 in the low one. The cast has to come before the
    // shift, as a 32-bit value cannot be shifted by 32.
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// The shape moved into another frame (a collider's shape into its body's).
std::unique_ptr<b2Shape> Transformed(const b2Shape& s, const b2Transform& xf) {
    // ToBox2D makes circles and polygons and nothing else, so whatever is not a circle is read as
    // a polygon below. A new kind of shape there needs a branch here. The circle's radius is
    // copied unchanged because a b2Transform turns and moves but never scales.
    if (s.GetType() == b2Shape::e_circle) {
        const auto& c = static_cast<const b2CircleShape&>(s);
        auto out = std::make_unique<b2CircleShape>();
        out->m_radius = c.m_radius;
        out->m_p = b2Mul(xf, c.m_p);
        return out;
    }
    const auto& p = static_cast<const b2PolygonShape&>(s);
    b2Vec2 pts[b2_maxPolygonVertices];
    for (int i = 0; i < p.m_count; ++i) pts[i] = b2Mul(xf, p.m_vertices[i]);
    auto out = std::make_unique<b2PolygonShape>();
    // Set works out the hull, normals and centroid again from the moved points, so none of those
    // need turning by hand.
    out->Set(pts, p.m_count);
    return out;
}

// Box2D quietly replaces a polygon it cannot hull with a unit box, so only
// outlines it will accept reach it: 3 to 8 points, none welded together
// (Box2D welds closer than half a linear slop), some area.
bool UsablePolygon(const ShapePiece::Points& pts) {
    if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
    const float weld = 0.5f * b2_linearSlop;
    for (size_t i = 0; i < pts.size(); ++i)
        for (size_t j = i + 1; j < pts.size(); ++j)
            if (glm::dot(pts[i] - pts[j], pts[i] - pts[j]) <= weld * weld) return false;
    // The sum is twice the signed area, and its absolute value accepts either winding. The
    // triangle (0,0), (1,0), (0,1) sums to 1 and so has area 0.5. Doubles keep the large products
    // of a small shape far from its origin from cancelling into noise. A NaN coordinate makes the
    // last comparison false, so such an outline is rejected.
    double area = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vector2& u = pts[i];
        const Vector2& v = pts[(i + 1) % pts.size()];
        area += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    return std::abs(area) * 0.5 > 1e-6;
}

// Writes the piece into `reuse` when it is a shape of the same kind (a
// reshaped collider keeps its shapes), else into a new one; false for a
// piece Box2D cannot take.
bool ToBox2D(const ShapePiece& piece, std::unique_ptr<b2Shape>& reuse) {
    if (piece.kind == ShapePiece::Kind::Circle) {
        // Written as a negated test so that a NaN radius is refused along with zero and negative
        // ones.
        if (!(piece.radius > 0) || !std::isfinite(piece.radius)) return false;
        if (!reuse || reuse->GetType() != b2Shape::e_circle) reuse = std::make_unique<b2CircleShape>();
        auto* s = static_cast<b2CircleShape*>(reuse.get());
        s->m_radius = piece.radius;
        s->m_p = B(piece.center);
        return true;
    }
    if (!UsablePolygon(piece.points)) return false;
    b2Vec2 pts[b2_maxPolygonVertices];
    for (size_t i = 0; i < piece.points.size(); ++i) pts[i] = B(piece.points[i]);
    if (!reuse || reuse->GetType() != b2Shape::e_polygon) reuse = std::make_unique<b2PolygonShape>();
    static_cast<b2PolygonShape*>(reuse.get())->Set(pts, static_cast<int32>(piece.points.size()));
    return true;
}

// Orders by physics id rather than by address, so the order of syncing and of events follows the
// ids and not where the objects happen to lie in memory.
template <class T>
bool ById(const T* a, const T* b) {
    return a->PhysicsId() < b->PhysicsId();
}

template <class T>
void InsertById(std::vector<T*>& list, T* item) {
    // Keeps the list sorted. RemoveCollider and RemoveBody find their entry again by binary search
    // in the same order, so an id must not change while its owner is in a list.
    list.insert(std::upper_bound(list.begin(), list.end(), item, ById<T>), item);
}

b2BodyType ToBox2D(BodyType t) {
    switch (t) {
        case BodyType::Static: return b2_staticBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Dynamic: return b2_dynamicBody;
    }
    // Reached only by a value outside the three enumerators, which is then treated as dynamic.
    return b2_dynamicBody;
}

}  // namespace

// ===========================================================================
// Box2D callbacks: counted and queued, never acted on inside the step

class PhysicsScene::Listener : public b2ContactListener, public b2ContactFilter, public b2DestructionListener {
public:
    explicit Listener(PhysicsScene& s) : scene(s) {}
    PhysicsScene& scene;

    static Collider* Of(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

    // Replaces Box2D's own category and group test with the engine's layer table. It reads the
    // layer stored in the binding, not the object's, so a layer change takes effect once
    // SyncColliderPose has copied it and asked for a refilter.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider* ca = Of(a);
        Collider* cb = Of(b);
        if (!ca || !cb) return false;
        return PhysicsLayers::Collides(ca->binding_->layer, cb->binding_->layer);
    }

    void BeginContact(b2Contact* contact) override {
        Collider* a = Of(contact->GetFixtureA());
        Collider* b = Of(contact->GetFixtureB());
        if (!a || !b) return;
        // Colliders cut into several fixtures begin once, with their first piece.
        if (++scene.solidTouches_[PairKey(a->binding_->id, b->binding_->id)] != 1) return;
        if (!scene.world_->IsLocked()) return;  // fixtures being made outside the step: told at the next step
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // A manifold without points has no meaningful world point, so the body's position stands
        // in for it.
        b2Vec2 point = contact->GetManifold()->pointCount > 0 ? wm.points[0] : contact->GetFixtureA()->GetBody()->GetPosition();
        b2Body* ba = contact->GetFixtureA()->GetBody();
        b2Body* bb = contact->GetFixtureB()->GetBody();
        // The velocities are taken now because the solver that follows changes them, and a
        // listener should learn how fast the two met. The colliders are held as Refs since either
        // may be gone by the time DispatchCollisions runs.
        scene.collisions_.push_back({Ref<Collider>(a), Ref<Collider>(b), V(point), V(wm.normal),
                                     V(ba->GetLinearVelocityFromWorldPoint(point)),
                                     V(bb->GetLinearVelocityFromWorldPoint(point))});
    }

    void EndContact(b2Contact* contact) override {
        Collider* a = Of(contact->GetFixtureA());
        Collider* b = Of(contact->GetFixtureB());
        if (!a || !b) return;
        // Counts down what BeginContact counted up. If two pieces of a collider touch the same
        // other collider, the count goes 1, 2, then 1, and the entry is erased at 0, so the next
        // touch counts as a new beginning. Box2D also calls this when a touching fixture is
        // destroyed, which keeps the counts right through DestroyFixtures.
        auto it = scene.solidTouches_.find(PairKey(a->binding_->id, b->binding_->id));
        if (it != scene.solidTouches_.end() && --it->second <= 0) scene.solidTouches_.erase(it);
    }

    void SayGoodbye(b2Joint* joint) override {
        // Box2D calls this for joints that go down with one of their bodies, not for those ended
        // by DestroyJoint. Clearing the pointer avoids a dangling one and lets ConnectJoints make
        // the joint again when both bodies are back.
        if (auto* j = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
    }
    void SayGoodbye(b2Fixture*) override {}
};

// ===========================================================================
// construction

PhysicsScene::PhysicsScene(PhysicsWorld& world, PhysicsDimension dimension)
    : owner_(world), dimension_(dimension), world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      listener_(std::make_unique<Listener>(*this)) {
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(listener_.get());
    world_->SetDestructionListener(listener_.get());
    b2BodyDef def;
    def.type = b2_staticBody;
    // Stands in as the other end of joints that have no connected body. It has no fixtures, so it
    // touches nothing, and its local coordinates are world coordinates.
    ground_ = world_->CreateBody(&def);
}

PhysicsScene::~PhysicsScene() {
    // Components outlive nothing here: the World ends its objects first. Cut
    // whatever still points in.
    for (Collider* c : colliders_) {
        c->binding_->registered = false;
        c->binding_->fixtures.clear();
        c->binding_->ownBody = nullptr;
        c->binding_->fixtureBody = nullptr;
        c->binding_->proxies.clear();
    }
    for (Rigidbody* r : bodies_) r->binding_->body = nullptr;
    for (HingeJoint2D* j : joints_) j->joint_ = nullptr, j->scene_ = nullptr;
    world_->SetContactListener(nullptr);
    world_->SetDestructionListener(nullptr);
}

Vector2 PhysicsScene::Gravity() const { return V(world_->GetGravity()); }

void PhysicsScene::SetGravity(Vector2 gravity) {
    world_->SetGravity(B(gravity));
    // A sleeping body is not integrated, so without waking it a resting body would ignore the new
    // gravity until something disturbed it.
    for (Rigidbody* r : bodies_)
        if (r->binding_->body) r->binding_->body->SetAwake(true);
}

// ===========================================================================
// registration

void PhysicsScene::AddCollider(Collider& c) {
    // The binding outlives removal, so a collider that is disabled and enabled again keeps its id
    // and its place in the ordered lists. An id of 0 means none has been given yet.
    if (!c.binding_) c.binding_ = std::make_unique<ColliderBinding>();
    ColliderBinding& b = *c.binding_;
    if (b.registered) return;
    if (b.id == 0) b.id = owner_.NextId();
    b.scene = this;
    b.registered = true;
    // Nothing is built here. The flags make the next sync look for a body, build the shapes and
    // create the proxies, and the fixtures follow in the next step.
    b.shapeDirty = true;
    b.attachDirty = true;
    b.layer = c.GetObject()->layer;
    InsertById(colliders_, &c);
    needsSync_ = true;
}

void PhysicsScene::RemoveCollider(Collider& c, bool ownSideHears) {
    if (!c.binding_ || !c.binding_->registered) return;
    ColliderBinding& b = *c.binding_;
    // Cleared first, because the exit handlers called at the end may look at this collider or
    // register it again. A second removal returns at the check above.
    b.registered = false;
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), &c, ById<Collider>);
    if (it != colliders_.end() && *it == &c) colliders_.erase(it);
    // Fixtures go before the body that carries them: DestroyFixtures reaches them through that
    // body, which must still exist.
    DestroyFixtures(b);
    if (b.ownBody) {
        world_->DestroyBody(b.ownBody);
        b.ownBody = nullptr;
    }
    DestroyProxies(b);
    b.shapes.clear();
    b.bounds.clear();
    b.reach.clear();
    b.shapeDirty = true;
    needsSync_ = true;
    // TriggerPass follows the raw pointers in changed_, so a collider that has been removed must
    // not stay in that list.
    if (b.changed) std::erase(changed_, &c), b.changed = b.moved = false;
    // The body is kept for the exits, so that its object hears them too.
    EndContactsOf(c, ownSideHears);
    // An exit handler may have added the collider again during the call above. It is then
    // registered and may have found a body already, which must be kept.
    if (!b.registered) b.body = nullptr;
}

// Makes the collider start over: its touching pairs exit now, and whatever still overlaps once the
// shapes are rebuilt is entered again as new.
void PhysicsScene::RestartCollider(Collider& c) {
    if (!c.binding_ || !c.binding_->registered) return;
    c.binding_->shapeDirty = true;
    DestroyFixtures(*c.binding_);
    needsSync_ = true;
    EndContactsOf(c);
}

void PhysicsScene::ReshapeCollider(Collider& c) {
    if (!c.binding_ || !c.binding_->registered) return;
    // A solid collider has fixtures to replace, so it goes through the full restart and the
    // triggers it touches hear an exit and then a new enter.
    if (!c.isTrigger) return RestartCollider(c);
    // Its pairs stay: the rebuild marks it changed, so the next pass tests
    // them against the new shape and only those that parted exit.
    c.binding_->shapeDirty = true;
    needsSync_ = true;
}

void PhysicsScene::AddBody(Rigidbody& r) {
    // Does nothing if the body already exists. Every entry of bodies_ has a live b2Body, because
    // this method inserts after creating it and RemoveBody clears and erases together. SyncBody
    // and WriteBack use the body without a null check on the strength of that.
    if (!r.binding_) r.binding_ = std::make_unique<BodyBinding>();
    BodyBinding& b = *r.binding_;
    if (b.body) return;
    if (b.id == 0) b.id = owner_.NextId();
    b.scene = this;
    Transform& t = r.GetObject()->GetTransform();
    b.lastPosition = t.Position();
    b.lastRotation = t.Rotation();
    b.seenVersion = t.Version();
    // The full 3D rotation and the plane angle it corresponds to are kept as a pair. WriteBack
    // turns this rotation by however far the body's angle has moved from this angle, so a tilt out
    // of the plane survives the simulation.
    b.baseRotation = b.lastRotation;
    b.baseAngle = b.lastAngle = AngleZ(b.lastRotation);
    b2BodyDef def;
    def.type = ToBox2D(r.bodyType);
    def.position = {b.lastPosition.x, b.lastPosition.y};
    def.angle = b.baseAngle;
    // The component works in degrees and Box2D in radians. The velocities are those RemoveBody
    // saved, unless they were changed since, so a body that is disabled and enabled carries on
    // moving.
    def.linearVelocity = B(r.velocity);
    def.angularVelocity = r.angularVelocity * kDeg2Rad;
    def.linearDamping = r.drag;
    def.angularDamping = r.angularDrag;
    def.gravityScale = r.gravityScale;
    def.fixedRotation = r.freezeRotation;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&r);
    b.body = world_->CreateBody(&def);
    // The colliders are attached later, during the step, so the mass can only be settled after
    // that.
    b.massDirty = true;
    InsertById(bodies_, &r);
    // Colliders below may now belong to this body.
    for (Collider* c : r.GetObject()->GetComponentsInChildren<Collider>(true))
        if (c->binding_ && c->binding_->registered && c->Dimension() == dimension_) c->binding_->attachDirty = true;
    needsSync_ = true;
}

void PhysicsScene::RemoveBody(Rigidbody& r) {
    if (!r.binding_ || !r.binding_->body) return;
    BodyBinding& b = *r.binding_;
    // Keep what the simulation knew, for a later enable.
    r.velocity = V(b.body->GetLinearVelocity());
    r.angularVelocity = b.body->GetAngularVelocity() * kRad2Deg;
    // Colliders on this body lose their fixtures and their link to it, and the next sync looks for
    // another body further up. This has to happen before DestroyBody, which would free the
    // fixtures while the bindings still point to them.
    for (Collider* c : colliders_) {
        ColliderBinding& cb = *c->binding_;
        if (cb.body == &r || cb.fixtureBody == b.body) {
            DestroyFixtures(cb);
            cb.body = nullptr;
            cb.attachDirty = true;
        } else if (!cb.body) {
            cb.attachDirty = true;  // may have been looking past this body
        }
    }
    world_->DestroyBody(b.body);  // its joints say goodbye
    b.body = nullptr;
    auto it = std::lower_bound(bodies_.begin(), bodies_.end(), &r, ById<Rigidbody>);
    if (it != bodies_.end() && *it == &r) bodies_.erase(it);
    needsSync_ = true;
}

void PhysicsScene::ApplyBodySettings(Rigidbody& r) {
    if (!r.binding_ || !r.binding_->body) return;
    b2Body* body = r.binding_->body;
    b2BodyType type = ToBox2D(r.bodyType);
    if (body->GetType() != type) {
        // Its colliders may touch other unmoving ones from now on.
        if ((type == b2_staticBody) != (body->GetType() == b2_staticBody))
            for (Collider* c : colliders_)
                if (c->binding_->body == &r) MarkChanged(*c->binding_, *c, true);
        // Box2D works out the mass from the fixtures again when the type or the fixed rotation
        // changes, which overwrites the component's own mass. That is why both branches mark the
        // mass dirty.
        body->SetType(type);
        r.binding_->massDirty = true;
    }
    body->SetLinearDamping(r.drag);
    body->SetAngularDamping(r.angularDrag);
    body->SetGravityScale(r.gravityScale);
    if (body->IsFixedRotation() != r.freezeRotation) {
        body->SetFixedRotation(r.freezeRotation);
        r.binding_->massDirty = true;
    }
    // The mass is compared for dynamic bodies alone, as Box2D reports 0 for the other kinds.
    if (r.binding_->massDirty || (type == b2_dynamicBody && body->GetMass() != r.mass)) ApplyMass(r);
    body->SetAwake(true);
}

void PhysicsScene::AddJoint(HingeJoint2D& j) {
    if (std::find(joints_.begin(), joints_.end(), &j) != joints_.end()) return;
    // Just lists the joint. ConnectJoints creates it during a step, once the bodies at both ends
    // are simulated.
    j.scene_ = this;
    joints_.push_back(&j);
}

void PhysicsScene::RemoveJoint(HingeJoint2D& j) {
    if (j.joint_) {
        // DestroyJoint does not call SayGoodbye, so the pointer is cleared by hand.
        world_->DestroyJoint(j.joint_);
        j.joint_ = nullptr;
    }
    std::erase(joints_, &j);
    j.scene_ = nullptr;
}

// ===========================================================================
// sync

Rigidbody* PhysicsScene::ResolveBody(Collider& c) {
    // Returns the body the collider belongs to, or null when it has none and counts as fixed
    // scenery. The answer is cached and searched for again when a flag asks for it or the object's
    // parent has changed.
    if (!c.binding_ || !c.binding_->registered) return nullptr;
    ColliderBinding& b = *c.binding_;
    // A collider moved under another parent may belong to another body now.
    if (!b.attachDirty && c.GetObject()->Parent() == b.parent) return b.body;
    b.attachDirty = false;
    b.parent = c.GetObject()->Parent();
    Rigidbody* found = nullptr;
    // Searches from the collider's own object upwards, so the nearest body wins. Bodies of the
    // other dimension, or ones not being simulated, are passed over and the search goes on above
    // them.
    for (Object* o = c.GetObject(); o && !found; o = o->Parent())
        for (Rigidbody* r : o->GetComponents<Rigidbody>())
            if (r->Dimension() == dimension_ && r->binding_ && r->binding_->body) {
                found = r;
                break;
            }
    // Done while b.body is still the old body, so that DestroyFixtures marks the mass of the body
    // that is losing the collider.
    if (found != b.body) DestroyFixtures(b);  // placed again, on the right body
    const bool wasMoving = Moving(b);
    b.body = found;
    if (Moving(b) != wasMoving) MarkChanged(b, c, true);  // pairs it could not have before
    return found;
}

void PhysicsScene::SyncBody(Rigidbody& r) {
    BodyBinding& b = *r.binding_;
    const Transform& t = r.GetObject()->GetTransform();
    // The transform's version is a cheap filter: when it matches what was last seen, the pose need
    // not be read.
    if (t.Version() == b.seenVersion) return;  // nothing reached its transform
    Vector3 p;
    Quaternion q;
    ReadPose(*r.GetObject(), p, q);
    b.seenVersion = t.Version();
    // Exact comparison works because WriteBack stores what the transform reads back after writing,
    // not the values it wrote. Any difference therefore comes from outside the simulation.
    if (p != b.lastPosition || q != b.lastRotation) {
        // Moved by someone else: teleport, keep the velocity.
        b.baseAngle = b.lastAngle = AngleZ(q);
        b.baseRotation = q;
        b.body->SetTransform({p.x, p.y}, b.baseAngle);
        b.body->SetAwake(true);
        b.lastPosition = p;
        b.lastRotation = q;
    }
}

void PhysicsScene::DestroyProxies(ColliderBinding& b) {
    // A proxy of -1 marks a shape that has not been put into a tree yet.
    for (int32_t p : b.proxies)
        if (p >= 0) TreeOf(b).DestroyProxy(p);
    b.proxies.clear();
    b.proxyRefs.clear();
}

void PhysicsScene::DestroyFixtures(ColliderBinding& b) {
    // Bodies are only destroyed after their colliders' fixtures, so every
    // fixture here is still alive.
    for (b2Fixture* f : b.fixtures)
        if (b.fixtureBody) b.fixtureBody->DestroyFixture(f);
    // Destroying a fixture makes Box2D work out the mass afresh from what is left, so the body
    // needs ApplyMass before its next step.
    if (!b.fixtures.empty() && b.body && b.body->binding_) b.body->binding_->massDirty = true;
    b.fixtures.clear();
    b.fixtureBody = nullptr;
}

void PhysicsScene::RebuildShapes(Collider& c, Vector3 scale) {
    ColliderBinding& b = *c.binding_;
    DestroyFixtures(b);
    DestroyProxies(b);
    // Set only after the old proxies are gone, so that they are removed under the flag they were
    // created with.
    b.inTriggerTree = c.isTrigger;
    b.bounds.clear();
    b.reach.clear();
    // A collider reshaped every frame (a light beam's trigger) reuses the
    // piece list, its shapes and its proxy references instead of new ones.
    static thread_local std::vector<ShapePiece> pieces;
    pieces.clear();
    c.BuildShapes({scale.x, scale.y}, pieces);
    // `used` advances only when a piece is accepted, so the slot of a refused piece goes to the
    // next one. With three pieces of which the second is refused, slots 0 and 1 hold the first and
    // third, and the resize below cuts off whatever an earlier, longer list left behind.
    size_t used = 0;
    int dropped = 0;
    for (const ShapePiece& piece : pieces) {
        if (used == b.shapes.size()) b.shapes.emplace_back();
        if (ToBox2D(piece, b.shapes[used]))
            ++used;
        else
            ++dropped;
    }
    b.shapes.resize(used);
    // Warned once per binding, since a collider may be reshaped every frame.
    if ((b.shapes.empty() || dropped > 0) && !b.warnedEmpty) {
        b.warnedEmpty = true;
        Log::Warning(c.TypeName() + " on " + c.GetObject()->Path() +
                     (b.shapes.empty() ? ": the shape is empty or too small, it touches nothing"
                                       : ": part of the shape is too thin and was left out"));
    }
    b.builtScale = {scale.x, scale.y};
    b.shapeDirty = false;
    b.proxies.assign(b.shapes.size(), -1);
    b.bounds.resize(b.shapes.size());
    b.reach.resize(b.shapes.size());
    b.proxyRefs.resize(b.shapes.size());
    // The trees hold the addresses of these entries, so proxyRefs must not be resized while
    // proxies exist. DestroyProxies ran above, and SyncColliderPose creates the new proxies after
    // this loop.
    for (size_t i = 0; i < b.shapes.size(); ++i) b.proxyRefs[i] = {&c, static_cast<int>(i)};
    b.placeDirty = true;
    MarkChanged(b, c, true);  // its proxies are new (or gone)
}

void PhysicsScene::MarkChanged(ColliderBinding& b, Collider& c, bool moved) {
    // Two levels of change: `changed` has the known pairs tested again, `moved` also has new pairs
    // searched for. The flag is merged before the early return, so a collider already listed as
    // changed can still be raised to moved.
    b.moved |= moved;
    if (b.changed) return;
    b.changed = true;
    changed_.push_back(&c);
}

bool PhysicsScene::PoseUnchanged(const Collider& c) {
    const ColliderBinding& b = *c.binding_;
    const Object* o = c.GetObject();
    // The first proxy speaks for all of them, because SyncColliderPose creates them in one loop. A
    // collider without shapes has nothing to place and counts as placed.
    const bool placed = b.proxies.empty() || b.proxies[0] >= 0;
    return placed && !b.shapeDirty && o->GetTransform().Version() == b.seenVersion && o->layer == b.layer;
}

void PhysicsScene::SyncColliderPose(Collider& c) {
    // Static and sleeping colliders stop here: nothing reached their transform.
    if (PoseUnchanged(c)) return;
    ColliderBinding& b = *c.binding_;
    Object* o = c.GetObject();
    const Transform& t = o->GetTransform();
    bool placed = b.proxies.empty() || b.proxies[0] >= 0;
    Vector3 p;
    Quaternion q;
    ReadPose(*o, p, q);
    Vector3 s = ReadScale(*o);
    b.seenVersion = t.Version();
    // The version can move on while the values stay the same, for instance when a transform is set
    // to what it already held. The version was recorded just above, so the next call stops at the
    // cheaper test.
    if (placed && !b.shapeDirty && p == b.lastPosition && q == b.lastRotation && s == b.lastScale && o->layer == b.layer) return;
    b.lastPosition = p;
    b.lastRotation = q;
    b.lastScale = s;
    // Only x and y shape the outline. A change of z scale alone needs no rebuild, as it is applied
    // in the depth test of Raycast3DAll.
    if (b.shapeDirty || s.x != b.builtScale.x || s.y != b.builtScale.y) RebuildShapes(c, s);
    b2Transform xf;
    xf.Set({p.x, p.y}, 0);
    xf.q = RotZ(q);
    // Depth plays no part in the plane pose, so it has to be stored before the early return below.
    // Otherwise a collider moved along z alone would keep its old depth in ray queries.
    b.z = p.z;
    b.scaleZ = s.z;
    if (o->layer != b.layer) {
        // Stored before the refilter, since ShouldCollide reads the layer from the binding.
        b.layer = o->layer;
        for (b2Fixture* f : b.fixtures) f->Refilter();
    }
    // Unmoved: the boxes stand (moving them by nothing would only shrink
    // the tree's fattened boxes and re-insert them).
    placed = b.proxies.empty() || b.proxies[0] >= 0;
    if (placed && SamePose(xf, b.xf)) return;
    b.xf = xf;
    b.placeDirty = true;
    bool moved = false;
    // Where it goes in a step: from its body's velocity, so a teleport
    // stretches nothing.
    const b2Body* body = b.body && b.body->GetBodyType() != BodyType::Static ? b.body->binding_->body : nullptr;
    // A body moving at 10 units a second with a step of 0.02 is expected 0.2 units ahead, and
    // Reach stretches the box that way.
    const b2Vec2 reachAhead = body ? stepDelta_ * body->GetLinearVelocity() : b2Vec2(0, 0);
    for (size_t i = 0; i < b.shapes.size(); ++i) {
        b.shapes[i]->ComputeAABB(&b.bounds[i], xf, 0);
        // Still inside its widened box, so the tree is left alone and no search for new pairs is
        // needed. Pairs are listed as soon as tree boxes overlap, even while the shapes are apart,
        // so movement within the box cannot bring about an unlisted one. MarkChanged below still
        // has the known pairs tested exactly.
        if (b.proxies[i] >= 0 && b.reach[i].Contains(b.bounds[i])) continue;
        b.reach[i] = Reach(b.bounds[i], reachAhead, body != nullptr);
        if (b.proxies[i] < 0) {
            b.proxies[i] = TreeOf(b).CreateProxy(b.reach[i], &b.proxyRefs[i]);
        } else {
            // Passed no displacement, as Reach has already stretched the box.
            TreeOf(b).MoveProxy(b.proxies[i], b.reach[i], b2Vec2(0, 0));
        }
        moved = true;
    }
    MarkChanged(b, c, moved);
}

bool PhysicsScene::NeedsPlacing(const Collider& c) {
    const ColliderBinding& b = *c.binding_;
    // Unmoved and placed where it should be: nothing to tell Box2D.
    const bool wantsFixtures = !c.isTrigger && !b.shapes.empty();
    // True when the collider moved or was rebuilt, when it has fixtures but should not or the
    // reverse (its trigger flag was switched), or when a static body is left over that nothing
    // needs.
    return b.placeDirty || wantsFixtures != !b.fixtures.empty() || (!wantsFixtures && b.ownBody);
}

void PhysicsScene::SyncSolid(Collider& c) {
    ColliderBinding& b = *c.binding_;
    // Triggers get no fixtures at all. Box2D never sees them, and their overlaps are found by
    // TriggerPass.
    const bool wantsFixtures = !c.isTrigger && !b.shapes.empty();
    b.placeDirty = false;
    if (!wantsFixtures) {
        DestroyFixtures(b);
        if (b.ownBody) {
            world_->DestroyBody(b.ownBody);
            b.ownBody = nullptr;
        }
        return;
    }
    Rigidbody* body = ResolveBody(c);
    b2Body* target = nullptr;
    b2Transform rel;
    rel.SetIdentity();
    if (body) {
        if (b.ownBody) {
            DestroyFixtures(b);
            world_->DestroyBody(b.ownBody);
            b.ownBody = nullptr;
        }
        target = body->binding_->body;
        // On the body's own object it sits at the body's origin, exactly: the
        // world poses of the two would differ by rounding.
        if (body->GetObject() != c.GetObject()) rel = b2MulT(target->GetTransform(), b.xf);
    } else {
        // A collider without a Rigidbody gets a static body of its own. Moving that body carries
        // the fixtures along, so they need not be made again.
        if (!b.ownBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = b.xf.p;
            def.angle = b.xf.q.GetAngle();
            b.ownBody = world_->CreateBody(&def);
        } else if (!SamePose(b.ownBody->GetTransform(), b.xf)) {
            b.ownBody->SetTransform(b.xf.p, b.xf.q.GetAngle());
        }
        target = b.ownBody;
    }
    // Fixtures are made again only if there are none, they sit on another body, or the collider
    // really shifted within its body. New fixtures end their contacts and begin them again, so
    // rounding must not set this off: for a collider riding a body 1000 units out, differences up
    // to about 0.001 are ignored.
    bool place = b.fixtures.empty() || b.fixtureBody != target || (body && !NearPose(rel, b.fixtureRel, std::max(std::abs(b.xf.p.x), std::abs(b.xf.p.y))));
    if (!place) return;
    DestroyFixtures(b);
    for (auto& shape : b.shapes) {
        std::unique_ptr<b2Shape> moved = body ? Transformed(*shape, rel) : nullptr;
        b2FixtureDef def;
        // CreateFixture clones the shape, so `moved` may be freed at the end of this round. On the
        // collider's own static body the shape goes in as it is, because the body already carries
        // the pose.
        def.shape = moved ? moved.get() : shape.get();
        // With the same density for all fixtures, mass and inertia reflect area alone. ApplyMass
        // then scales them to the component's mass.
        def.density = 1;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        b.fixtures.push_back(target->CreateFixture(&def));
    }
    b.fixtureBody = target;
    b.fixtureRel = rel;
    if (body) body->binding_->massDirty = true;
}

void PhysicsScene::ApplyMass(Rigidbody& r) {
    BodyBinding& b = *r.binding_;
    b.massDirty = false;
    b2Body* body = b.body;
    if (!body || body->GetType() != b2_dynamicBody) return;
    // Starts from the fixtures at density 1 again. Without this, the scaling would build on the
    // mass set the last time.
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    if (md.mass > 0) {
        // Keep the fixtures' shape of inertia, at the body's own mass.
        float k = r.mass / md.mass;
        md.I *= k;
    } else {
        // Nothing gives this body an extent: its mass sits at the origin, and with zero inertia
        // torques do not turn it.
        md.center = {0, 0};
        md.I = 0;
    }
    md.mass = r.mass;
    body->SetMassData(&md);
}

void PhysicsScene::ConnectJoints() {
    for (HingeJoint2D* j : joints_) {
        // Joints that could not be made are tried again at each step, so the bodies may appear in
        // any order.
        if (j->joint_) continue;
        Object* o = j->GetObject();
        Rigidbody2D* own = o->GetComponent<Rigidbody2D>();
        if (!own || !own->binding_ || !own->binding_->body) {
            if (!j->warned_) {
                j->warned_ = true;
                Log::Warning("HingeJoint2D on " + o->Path() + ": no simulated Rigidbody2D on its object, the joint does nothing");
            }
            continue;
        }
        b2Body* other = ground_;
        Rigidbody2D* connected = j->connectedBody.Get();
        // An address without a live object means a body was assigned and has since been destroyed.
        // That differs from never having had one, which ties the joint to the ground body.
        if (j->connectedBody.Address() && !connected) continue;  // its body is gone
        if (connected) {
            if (!connected->binding_ || !connected->binding_->body) continue;  // not simulated yet
            if (connected == own) continue;
            other = connected->binding_->body;
        }
        Vector3 wa = o->GetTransform().TransformPoint({j->anchor.x, j->anchor.y, 0});
        b2Vec2 worldAnchor{wa.x, wa.y};
        b2RevoluteJointDef def;
        def.bodyA = own->binding_->body;
        def.bodyB = other;
        def.localAnchorA = def.bodyA->GetLocalPoint(worldAnchor);
        if (j->autoConfigureConnectedAnchor) {
            // Both anchors then name the same world point, so the joint starts out satisfied and
            // does not pull the bodies together.
            def.localAnchorB = other->GetLocalPoint(worldAnchor);
        } else if (connected) {
            Vector3 wb = connected->GetObject()->GetTransform().TransformPoint({j->connectedAnchor.x, j->connectedAnchor.y, 0});
            def.localAnchorB = other->GetLocalPoint({wb.x, wb.y});
        } else {
            def.localAnchorB = B(j->connectedAnchor);  // the ground body sits at the origin
        }
        // Takes the bodies' present angles as the joint's zero, so limits and readings count from
        // the pose in which it was connected.
        def.referenceAngle = other->GetAngle() - def.bodyA->GetAngle();
        def.userData.pointer = reinterpret_cast<uintptr_t>(j);
        j->joint_ = world_->CreateJoint(&def);
    }
}

void PhysicsScene::EnsureSynced() {
    int64_t frame = Time::FrameCount();
    int64_t fixed = Time::FixedStepCount();
    // Queries sync once per frame and fixed step. A transform moved after that sync is seen by
    // queries from the next frame or step on, or sooner if something sets needsSync_.
    if (!needsSync_ && frame == syncedFrame_ && fixed == syncedFixed_) return;
    SyncTransforms();
}

void PhysicsScene::SyncTransforms() {
    // Bodies come first, and each collider finds its body before its pose is synced, since the
    // reach of its boxes depends on that body's velocity. Fixtures are not touched: queries work
    // on the shapes and trees, and placeDirty stays set until the next step places them.
    for (Rigidbody* r : bodies_) SyncBody(*r);
    for (Collider* c : colliders_) {
        ResolveBody(*c);
        SyncColliderPose(*c);
    }
    syncedFrame_ = Time::FrameCount();
    syncedFixed_ = Time::FixedStepCount();
    needsSync_ = false;
}

void PhysicsScene::WriteBack() {
    for (Rigidbody* r : bodies_) {
        BodyBinding& b = *r->binding_;
        b2Body* body = b.body;
        if (body->GetType() == b2_staticBody || !body->IsAwake()) continue;
        // The transform still holds what the step began from (SyncBody), so it
        // is not read again; the rotation is the one the body began its turn
        // from, turned by the body's angle since, so nothing builds up.
        Object& o = *r->GetObject();
        Transform& t = o.GetTransform();
        const b2Vec2 p = body->GetPosition();
        const float angle = body->GetAngle();
        const bool moved = p.x != b.lastPosition.x || p.y != b.lastPosition.y;
        const bool turned = angle != b.lastAngle;
        if (!moved && !turned) continue;
        // Box2D knows nothing of z, so the depth from before the step is put back.
        if (moved) t.SetPosition({p.x, p.y, b.lastPosition.z});
        // With a base angle of 0.5 and a present angle of 0.7, the base rotation is turned by 0.2
        // about the world's z axis. Multiplying on the left is what makes it the world's axis and
        // not the object's own.
        if (turned) t.SetRotation(glm::angleAxis(angle - b.baseAngle, Vector3{0, 0, 1}) * b.baseRotation);
        b.lastAngle = angle;
        // What the transform reads now is what a later teleport is told apart from.
        if (o.Parent()) {
            b.lastPosition = t.Position();
            b.lastRotation = t.Rotation();
        } else {
            b.lastPosition = t.LocalPosition();
            b.lastRotation = t.LocalRotation();
        }
        // Without this, the next SyncBody would have to compare poses to learn that the change was
        // the simulation's own.
        b.seenVersion = t.Version();
    }
}

void PhysicsScene::Step(float dt) {
    stepDelta_ = dt;
    // 1-3: bring the simulation up to the scene
    for (Rigidbody* r : bodies_) SyncBody(*r);
    for (Collider* c : colliders_) {
        ColliderBinding& b = *c->binding_;
        if (b.attachDirty || c->GetObject()->Parent() != b.parent) ResolveBody(*c);
        if (!PoseUnchanged(*c)) SyncColliderPose(*c);
        if (NeedsPlacing(*c)) SyncSolid(*c);
        // A listener came to its side: the pairs it could not have before.
        const bool listens = SideListens(*c);
        // FindNewPairs skips pairs that nobody listens to, so when a first listener appears the
        // collider has to be searched around again even if it did not move.
        if (listens && !b.listens) MarkChanged(b, *c, true);
        b.listens = listens;
    }
    for (Rigidbody* r : bodies_) {
        BodyBinding& b = *r->binding_;
        // Must come before the acceleration, which is turned into a force with the body's mass: 3
        // units at mass 2 becomes a force of 6.
        if (b.massDirty) ApplyMass(*r);
        if (b.pendingAcceleration != Vector2{0, 0}) {
            if (b.body->GetType() == b2_dynamicBody)
                b.body->ApplyForceToCenter(B(b.pendingAcceleration * b.body->GetMass()), true);
            // Used up by this one step. For a body that is not dynamic it is dropped without
            // effect.
            b.pendingAcceleration = {0, 0};
        }
    }
    // The bodies are at their current poses by now, so anchors and the reference angle are
    // measured from where the objects really are.
    ConnectJoints();
    // 4-6
    world_->Step(dt, 8, 3);
    WriteBack();
    // Reads the contact list the step left behind, and must run before the dispatch, since
    // handlers may destroy fixtures and their contacts with them.
    QueueCollisionStays();
    bool handlersRan = DispatchCollisions();
    // 7: only the simulation moved things since step 2, unless collision
    // handlers ran (they may have moved anything).
    if (handlersRan) {
        SyncTransforms();
    } else {
        for (Collider* c : colliders_) {
            const ColliderBinding& b = *c->binding_;
            // A sleeping body was not written back, so its colliders stand.
            const b2Body* body = b.body ? b.body->binding_->body : nullptr;
            // Walks only colliders that need building, attaching or following an awake body, and
            // leaves the rest alone.
            if (b.shapeDirty || b.attachDirty || (body && body->GetType() != b2_staticBody && body->IsAwake())) {
                ResolveBody(*c);
                SyncColliderPose(*c);
            }
        }
        // Recorded before the trigger handlers run, so that their queries do not sync everything a
        // second time.
        syncedFrame_ = Time::FrameCount();
        syncedFixed_ = Time::FixedStepCount();
        needsSync_ = false;
    }
    TriggerPass();
}

// ===========================================================================
// contacts

bool PhysicsScene::Moving(const ColliderBinding& b) { return b.body && b.body->GetBodyType() != BodyType::Static; }

bool PhysicsScene::CanTouch(const Collider& a, const Collider& b) const {
    const ColliderBinding& x = *a.binding_;
    const ColliderBinding& y = *b.binding_;
    // Colliders of one body never touch each other. Two without a body pass this line, as null
    // equals null is excluded, and are turned away by the next one.
    if (x.body && x.body == y.body) return false;
    if (!Moving(x) && !Moving(y)) return false;
    return PhysicsLayers::Collides(a.GetObject()->layer, b.GetObject()->layer);
}

bool PhysicsScene::Overlaps(const Collider& a, const Collider& b) const {
    const ColliderBinding& x = *a.binding_;
    const ColliderBinding& y = *b.binding_;
    for (size_t i = 0; i < x.shapes.size(); ++i)
        for (size_t j = 0; j < y.shapes.size(); ++j) {
            // The plain box test spares most piece pairs the exact shape test. Both use world
            // poses, the bounds being those last computed by SyncColliderPose.
            if (!b2TestOverlap(x.bounds[i], y.bounds[j])) continue;
            if (b2TestOverlap(x.shapes[i].get(), 0, y.shapes[j].get(), 0, x.xf, y.xf)) return true;
        }
    return false;
}

template <class F>
void PhysicsScene::QueryTree(const b2DynamicTree& tree, const b2AABB& box, F&& visit) {
    struct Callback {
        const b2DynamicTree& tree;
        F& visit;
        bool QueryCallback(int32 proxy) {
            visit(*static_cast<const ProxyRef*>(tree.GetUserData(proxy)));
            // Returning true keeps Box2D's query going. A collider cut into several pieces has a
            // proxy for each and may be visited more than once, so callers have to cope with
            // repeats.
            return true;
        }
    } cb{tree, visit};
    tree.Query(&cb, box);
}

template <class F>
void PhysicsScene::QueryTrees(const b2AABB& box, F&& visit) const {
    QueryTree(triggerTree_, box, visit);
    QueryTree(solidTree_, box, visit);
}

bool PhysicsScene::FatOverlap(const Collider& a, const Collider& b) const {
    // Compares the same widened boxes by which FindNewPairs finds pairs. Using the exact bounds
    // would drop a pair whose tree boxes still overlap, and it would not be found again while the
    // colliders move within those boxes.
    const b2DynamicTree& ta = TreeOf(*a.binding_);
    const b2DynamicTree& tb = TreeOf(*b.binding_);
    for (int32_t p : a.binding_->proxies)
        for (int32_t q : b.binding_->proxies)
            if (p >= 0 && q >= 0 && b2TestOverlap(ta.GetFatAABB(p), tb.GetFatAABB(q))) return true;
    return false;
}

int PhysicsScene::TriggerContactCount() const {
    return static_cast<int>(std::count_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return p.touching; }));
}

void PhysicsScene::FindNewPairs() {
    found_.clear();
    for (Collider* m : changed_) {
        ColliderBinding& mb = *m->binding_;
        if (!mb.moved) continue;
        const bool moving = Moving(mb);
        const b2DynamicTree& own = TreeOf(mb);
        auto pairWith = [&](const ProxyRef& ref) {
            Collider* o = ref.collider;
            // Two solid colliders are Box2D's business; at least one of a pair has to be a
            // trigger.
            if (o == m || (!m->isTrigger && !o->isTrigger)) return;
            // Two colliders without a moving body never touch (CanTouch);
            // they are looked for again once one of them has one.
            if (!moving && !Moving(*o->binding_)) return;
            // Nobody would hear them.
            if (!SideListens(*m) && !SideListens(*o)) return;
            uint32_t a = mb.id, b = o->binding_->id;
            // The smaller id goes first, so a pair found from both of its sides gives two equal
            // entries, which the unique below reduces to one.
            found_.push_back(a < b ? Pair{a, b, m, o} : Pair{b, a, o, m});
        };
        for (int32_t proxy : mb.proxies) {
            if (proxy < 0) continue;
            const b2AABB& box = own.GetFatAABB(proxy);
            QueryTree(triggerTree_, box, pairWith);
            // A solid collider needs to look among the triggers alone, while a trigger pairs with
            // both kinds.
            if (mb.inTriggerTree) QueryTree(solidTree_, box, pairWith);
        }
    }
    if (found_.empty()) return;
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    // Known pairs keep their state (set_union takes equal ones from the first range).
    merged_.clear();
    // The union needs both ranges sorted. pairs_ stays so because TriggerPass closes its gaps
    // without changing the order.
    std::set_union(pairs_.begin(), pairs_.end(), found_.begin(), found_.end(), std::back_inserter(merged_));
    std::swap(pairs_, merged_);
}

void PhysicsScene::TriggerPass() {
    FindNewPairs();
    // One walk in pair order: pairs whose boxes parted are dropped, and only
    // pairs with a changed collider are tested again.
    calls_.clear();
    size_t kept = 0;
    for (Pair p : pairs_) {
        const ColliderBinding& x = *p.ca->binding_;
        const ColliderBinding& y = *p.cb->binding_;
        // Boxes can only have parted if one of the two was moved in its tree, so other pairs are
        // kept without looking.
        const bool keep = !(x.moved || y.moved) || FatOverlap(*p.ca, *p.cb);
        bool now = false;
        if (keep) {
            if (!p.tested || x.changed || y.changed) p.overlaps = Overlaps(*p.ca, *p.cb), p.tested = true;
            // CanTouch is asked in each pass and not stored with the overlap, because a layer,
            // body or body type may change while the shapes stay put.
            now = p.overlaps && CanTouch(*p.ca, *p.cb);
        }
        if (now || p.touching) {
            // Touching now but not before is an enter, both is a stay, before but not now is an
            // exit. A pair that parted for good still queues its exit here before it is left out
            // of the list.
            const ContactKind kind = !now ? ContactKind::Exit : p.touching ? ContactKind::Stay : ContactKind::Enter;
            if (kind != ContactKind::Stay || SideMayHearStay(*p.ca) || SideMayHearStay(*p.cb)) calls_.push_back({kind, p.ca, p.cb});
        }
        p.touching = now;
        if (keep) pairs_[kept++] = p;
    }
    pairs_.resize(kept);
    // Handlers may move things again: that counts for the next pass.
    for (Collider* c : changed_) c->binding_->changed = c->binding_->moved = false;
    changed_.clear();

    // Handlers of earlier calls may end either collider or this contact.
    const uint64_t since = endSerial_;
    for (size_t i = 0; i < calls_.size(); ++i) {
        const Call& call = calls_[i];
        if (!call.a || !call.b || (call.kind != ContactKind::Exit && !StillTouching(*call.a, *call.b, since))) continue;
        Deliver(call.kind, call.a, call.b, since);
        // Asked a second time because the first side's handlers may have destroyed a collider or
        // ended the contact before the other side is told.
        if (!call.a || !call.b || (call.kind != ContactKind::Exit && !StillTouching(*call.a, *call.b, since))) continue;
        Deliver(call.kind, call.b, call.a, since);
    }
    calls_.clear();
}

bool PhysicsScene::StillTouching(const Collider& a, const Collider& b, uint64_t since) const {
    // A contact ends outside the pass only through EndContactsOf.
    return a.binding_->contactsEndedAt <= since && b.binding_->contactsEndedAt <= since;
}

void PhysicsScene::EndContactsOf(Collider& c, bool ownSideHears) {
    c.binding_->contactsEndedAt = ++endSerial_;
    // Its pairs go too; they are found again once its proxies are back.
    const size_t base = ended_.size();
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.ca != &c && p.cb != &c) return false;
        if (p.touching) ended_.emplace_back(p.ca, p.cb);
        return true;
    });
    const size_t end = ended_.size();
    // A world being torn down tells nobody.
    for (size_t i = base; i < end && !owner_.GetWorld().IsQuitting(); ++i) {
        auto [a, b] = ended_[i];  // a copy: exits may end more contacts and grow the list
        // With ownSideHears false, the collider being removed gets no call on its own side, but
        // the one it touched still hears the exit. The Refs are checked again for the second side,
        // as the first may have destroyed either.
        if (a && b && (ownSideHears || a.Get() != &c)) Deliver(ContactKind::Exit, a, b, endSerial_);
        if (a && b && (ownSideHears || b.Get() != &c)) Deliver(ContactKind::Exit, b, a, endSerial_);
    }
    ended_.resize(base);
}

void PhysicsScene::Refresh(ListenerCache& cache, const Object& object) {
    // The list is reused while the object and its set of components are the same. The address
    // alone would not do, as a later object may be given the same one.
    if (cache.object == &object && cache.serial == object.Serial() && cache.version == object.ComponentsVersion()) return;
    // The entries being called keep pointing at these tokens.
    if (calling_ > 0)
        for (auto& e : cache.entries) keptTokens_.push_back(std::move(e.token));
    cache.object = &object;
    cache.serial = object.Serial();
    cache.version = object.ComponentsVersion();
    cache.entries.clear();
    for (const auto& comp : object.Components())
        if (auto* listener = dynamic_cast<ContactListener*>(comp.get())) cache.entries.push_back({comp.get(), comp->Token(), listener});
}

void PhysicsScene::Gather(ListenerCache& cache, const Object& object) {
    Refresh(cache, object);
    // The token is checked before the component is touched, because the component may be gone
    // already. Whether it is enabled is asked at call time, as enabling is not part of what the
    // cache is compared by.
    for (const auto& e : cache.entries)
        if (e.token->alive && e.component->IsActiveAndEnabled()) hearers_.push_back({e.component, e.listener, e.token.get()});
}

template <class Accept>
bool PhysicsScene::AnyListenerOfSide(Collider& c, Accept&& accept) {
    ColliderBinding& b = *c.binding_;
    const Object* own = c.GetObject();
    auto any = [&](ListenerCache& cache, const Object& object) {
        Refresh(cache, object);
        // Leaves out whether the listener is enabled, so a pair is also followed for a listener
        // that is switched off at the moment and may be switched on later.
        return std::any_of(cache.entries.begin(), cache.entries.end(), [&](const ListenerCache::Entry& e) { return accept(*e.listener); });
    };
    if (any(b.ownListeners, *own)) return true;
    // A side is the collider's own object plus its body's object. When they are the same object it
    // is asked once, and ForEachListener follows the same rule so that nobody is called twice.
    return b.body && b.body->GetObject() != own && any(b.bodyListeners, *b.body->GetObject());
}

bool PhysicsScene::SideListens(Collider& c) {
    return AnyListenerOfSide(c, [](const ContactListener&) { return true; });
}

bool PhysicsScene::SideMayHearStay(Collider& c) {
    return AnyListenerOfSide(c, [](const ContactListener& l) { return l.MayHearTriggerStay(); });
}

template <class Hear, class GoOn>
void PhysicsScene::ForEachListener(Collider& self, Hear&& hear, GoOn&& goOn) {
    // hearers_ is a stack as well: if this call fills entries 0 to 2, a call made from inside a
    // handler works from 3 on and cuts back to 3 before returning.
    const size_t base = hearers_.size();
    ColliderBinding& b = *self.binding_;
    Object* own = self.GetObject();
    Gather(b.ownListeners, *own);
    if (b.body && b.body->GetObject() != own) Gather(b.bodyListeners, *b.body->GetObject());
    const size_t end = hearers_.size();
    ++calling_;
    for (size_t i = base; i < end; ++i) {
        const Hearer h = hearers_[i];  // a copy: calls inside may grow the stack
        // An earlier listener may have destroyed or disabled this one since the list was gathered.
        if (!h.token->alive || !h.component->IsActiveAndEnabled()) continue;
        if (!goOn()) break;
        hear(*h.listener);
    }
    --calling_;
    hearers_.resize(base);
    // Hearers hold raw token pointers, so tokens replaced by Refresh may only be let go when the
    // outermost call has finished.
    if (calling_ == 0) keptTokens_.clear();
}

void PhysicsScene::Deliver(ContactKind kind, const Ref<Collider>& selfRef, const Ref<Collider>& otherRef, uint64_t since) {
    ForEachListener(
        *selfRef,
        [&](ContactListener& l) {
            Collider& o = *otherRef;
            switch (kind) {
                case ContactKind::Enter: l.OnTriggerEnter(o); break;
                case ContactKind::Stay:
                    // Asked at the moment of the call. TriggerPass used the broader
                    // SideMayHearStay merely to decide whether queuing the stay was worthwhile.
                    if (l.HearsTriggerStay()) l.OnTriggerStay(o);
                    break;
                case ContactKind::Exit: l.OnTriggerExit(o); break;
            }
        },
        // An earlier listener ended the contact: the rest hear its exit only.
        [&] { return selfRef && otherRef && (kind == ContactKind::Exit || StillTouching(*selfRef, *otherRef, since)); });
}

void PhysicsScene::QueueCollisionStays() {
    // Starts with the pairs that began in this step, so that none of them gets a begin and a stay
    // together.
    stayKeys_.clear();
    for (const PendingCollision& p : collisions_)
        if (p.a && p.b) stayKeys_.push_back(PairKey(p.a->binding_->id, p.b->binding_->id));
    for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        Collider* a = Listener::Of(contact->GetFixtureA());
        Collider* b = Listener::Of(contact->GetFixtureB());
        if (!a || !b) continue;
        const uint64_t key = PairKey(a->binding_->id, b->binding_->id);
        // A collider cut into several fixtures stays once; one that began now is not staying yet.
        if (std::find(stayKeys_.begin(), stayKeys_.end(), key) != stayKeys_.end()) continue;
        stayKeys_.push_back(key);
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        b2Body* ba = contact->GetFixtureA()->GetBody();
        b2Body* bb = contact->GetFixtureB()->GetBody();
        b2Vec2 point = contact->GetManifold()->pointCount > 0 ? wm.points[0] : ba->GetPosition();
        // The velocities here are those after the solver has run, unlike the ones BeginContact
        // records. The final true marks the entry as a stay.
        collisions_.push_back({Ref<Collider>(a), Ref<Collider>(b), V(point), V(wm.normal),
                               V(ba->GetLinearVelocityFromWorldPoint(point)), V(bb->GetLinearVelocityFromWorldPoint(point)),
                               true});
    }
}

bool PhysicsScene::DispatchCollisions() {
    if (collisions_.empty()) return false;
    // Swapped out so that whatever is queued during the handlers lands in the other list and not
    // in the one being walked.
    std::swap(dispatching_, collisions_);
    for (PendingCollision& p : dispatching_) {
        for (int side = 0; side < 2; ++side) {
            Ref<Collider>& selfRef = side == 0 ? p.a : p.b;
            Ref<Collider>& otherRef = side == 0 ? p.b : p.a;
            // Looked up anew for each side, since a handler of the first side may have destroyed
            // either collider.
            Collider* self = selfRef.Get();
            Collider* other = otherRef.Get();
            if (!self || !other) break;
            Collision c;
            c.collider = self;
            c.other = other;
            c.otherObject = other->GetObject();
            c.otherTag = other->GetObject()->tag;
            c.point = p.point;
            // Box2D's normal points from A to B.
            c.normal = side == 0 ? -p.normal : p.normal;
            // Own velocity minus the other's: a ball falling at (0, -5) onto a still floor hears
            // (0, -5), and the floor hears (0, 5).
            c.relativeVelocity = side == 0 ? p.velocityA - p.velocityB : p.velocityB - p.velocityA;
            const bool stay = p.stay;
            ForEachListener(
                *self, [&](ContactListener& l) { stay ? l.OnCollisionStay(c) : l.OnCollisionBegin(c); },
                [&] { return static_cast<bool>(otherRef); });
        }
    }
    dispatching_.clear();
    // True means that events were queued, whether or not anyone listened. Step then syncs
    // everything, as handlers may have moved any object.
    return true;
}

// ===========================================================================
// queries

namespace {

struct RawHit {
    Collider* collider;
    float distance;
    Vector3 point;
    Vector3 normal;
};

// Nearest hit per collider, sorted by distance then id.
void SortAndMerge(std::vector<RawHit>& hits) {
    // Grouping by collider with the nearest hit first lets unique keep exactly that one. Hits (A,
    // 5), (B, 3), (A, 2) become (A, 2), (B, 3), and the second sort puts them in order of
    // distance.
    std::sort(hits.begin(), hits.end(), [](const RawHit& a, const RawHit& b) {
        if (a.collider != b.collider) return a.collider->PhysicsId() < b.collider->PhysicsId();
        return a.distance < b.distance;
    });
    hits.erase(std::unique(hits.begin(), hits.end(), [](const RawHit& a, const RawHit& b) { return a.collider == b.collider; }),
               hits.end());
    std::sort(hits.begin(), hits.end(), [](const RawHit& a, const RawHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->PhysicsId() < b.collider->PhysicsId();
    });
}

bool InMask(const Collider& c, uint32_t mask) {
    int layer = c.GetObject()->layer;
    // The range is checked before the shift, which is undefined for a negative count or one of 32
    // and more. Layer 3 is in the mask 8.
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

// An infinite distance would put the ray's end point at infinity and spoil the fractions, so it is
// cut to the longest ray allowed.
float Finite(float distance) { return std::isfinite(distance) ? std::min(distance, kMaxRayDistance) : kMaxRayDistance; }

b2AABB SegmentBox(b2Vec2 a, b2Vec2 b) {
    b2AABB box;
    box.lowerBound = b2Min(a, b);
    box.upperBound = b2Max(a, b);
    return box;
}

RaycastHit2D To2D(const RawHit& h) {
    RaycastHit2D out;
    out.collider = h.collider;
    out.point = {h.point.x, h.point.y};
    out.normal = {h.normal.x, h.normal.y};
    out.distance = h.distance;
    return out;
}

RaycastHit3D To3D(const RawHit& h) {
    RaycastHit3D out;
    out.collider = h.collider;
    out.point = h.point;
    out.normal = h.normal;
    out.distance = h.distance;
    return out;
}

}  // namespace

std::vector<RaycastHit2D> PhysicsScene::RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t mask) {
    std::vector<RaycastHit2D> out;
    float len = glm::length(direction);
    // The negated comparisons also turn away NaN, which an ordinary "less than" test would let
    // through.
    if (!(len > 0) || !(distance >= 0)) return out;
    EnsureSynced();
    Vector2 d = direction / len;
    float maxDist = Finite(distance);
    b2RayCastInput input;
    input.p1 = B(origin);
    input.p2 = B(origin + d * maxDist);
    input.maxFraction = 1;
    std::vector<RawHit> hits;
    struct Callback {
        const b2DynamicTree* tree;
        uint32_t mask;
        float maxDist;
        std::vector<RawHit>& hits;
        float RayCastCallback(const b2RayCastInput& in, int32 proxy) {
            const auto& ref = *static_cast<const ProxyRef*>(tree->GetUserData(proxy));
            Collider* c = ref.collider;
            // Returning the unchanged fraction keeps the ray at full length, so shapes behind a
            // hit are still found.
            if (!InMask(*c, mask)) return in.maxFraction;
            const ColliderBinding& b = *c->binding_;
            b2RayCastOutput o;
            if (!b.shapes[ref.shape]->RayCast(&o, in, b.xf, 0)) return in.maxFraction;
            b2Vec2 p = in.p1 + o.fraction * (in.p2 - in.p1);
            // The direction has length 1, so the fraction times the ray's length is the distance:
            // 0.25 of 20 units is 5.
            hits.push_back({c, o.fraction * maxDist, {p.x, p.y, 0}, {o.normal.x, o.normal.y, 0}});
            return in.maxFraction;
        }
    } cb{&triggerTree_, mask, maxDist, hits};
    triggerTree_.RayCast(&cb, input);
    cb.tree = &solidTree_;
    solidTree_.RayCast(&cb, input);
    SortAndMerge(hits);
    out.reserve(hits.size());
    for (const RawHit& h : hits) out.push_back(To2D(h));
    return out;
}

RaycastHit2D PhysicsScene::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t mask) {
    float len = glm::length(direction);
    if (!(len > 0) || !(distance >= 0)) return {};
    EnsureSynced();
    Vector2 d = direction / len;
    float maxDist = Finite(distance);
    b2RayCastInput input;
    input.p1 = B(origin);
    input.p2 = B(origin + d * maxDist);
    input.maxFraction = 1;
    struct Callback {
        const b2DynamicTree* tree;
        uint32_t mask;
        // Holds a fraction of the ray here, not a distance. It starts at 2, beyond the valid range
        // of 0 to 1, so the first hit wins.
        RawHit best{nullptr, 2, {}, {}};
        float RayCastCallback(const b2RayCastInput& in, int32 proxy) {
            const auto& ref = *static_cast<const ProxyRef*>(tree->GetUserData(proxy));
            Collider* c = ref.collider;
            if (!InMask(*c, mask)) return in.maxFraction;
            const ColliderBinding& b = *c->binding_;
            b2RayCastOutput o;
            if (!b.shapes[ref.shape]->RayCast(&o, in, b.xf, 0)) return in.maxFraction;
            bool better = o.fraction < best.distance ||
                          (o.fraction == best.distance && best.collider && c->PhysicsId() < best.collider->PhysicsId());
            if (better) best = {c, o.fraction, {}, {o.normal.x, o.normal.y, 0}};
            // Clip, but keep equally near shapes in reach for the id tie-break.
            return std::min(in.maxFraction, best.distance + 1e-7f);
        }
    } cb{&triggerTree_, mask};
    triggerTree_.RayCast(&cb, input);
    // The second tree only within what the first already clipped to.
    if (cb.best.collider) input.maxFraction = std::min(1.0f, cb.best.distance + 1e-7f);
    cb.tree = &solidTree_;
    solidTree_.RayCast(&cb, input);
    if (!cb.best.collider) return {};
    float f = cb.best.distance;
    Vector2 p = origin + d * (f * maxDist);
    RawHit h{cb.best.collider, f * maxDist, {p.x, p.y, 0}, cb.best.normal};
    return To2D(h);
}

template <class F>
void PhysicsScene::VisitRayIntersections(const Ray& ray, float distance, uint32_t mask, F&& visit) {
    float len = glm::length(ray.direction);
    if (!(len > 0) || !(distance >= 0)) return;
    Vector3 d = ray.direction / len;
    // Such a ray runs along the colliders' planes and never crosses one at a definite point; the
    // division below would blow up.
    if (std::abs(d.z) < 1e-6f) return;
    EnsureSynced();
    float maxDist = Finite(distance);
    Vector3 end = ray.origin + d * maxDist;
    // The box around the ray's whole path in the plane is just a coarse filter. Each candidate is
    // then tested at the point where the ray reaches its depth.
    QueryTrees(SegmentBox({ray.origin.x, ray.origin.y}, {end.x, end.y}), [&](const ProxyRef& ref) {
        Collider* c = ref.collider;
        if (!InMask(*c, mask)) return;
        const ColliderBinding& b = *c->binding_;
        // Treats the collider as a flat plate at its own z. From z = -10 with d.z = 1, a plate at
        // z = 2 is reached at t = 12, and a negative t lies behind the ray's start.
        float t = (b.z - ray.origin.z) / d.z;
        if (t < 0 || t > maxDist) return;
        Vector3 p = ray.origin + d * t;
        if (b.shapes[ref.shape]->TestPoint(b.xf, {p.x, p.y})) visit(c, t, p);
    });
}

std::vector<RaycastHit2D> PhysicsScene::GetRayIntersectionAll(const Ray& ray, float distance, uint32_t mask) {
    std::vector<RawHit> hits;
    VisitRayIntersections(ray, distance, mask, [&](Collider* c, float t, Vector3 p) { hits.push_back({c, t, p, {0, 0, 0}}); });
    SortAndMerge(hits);
    std::vector<RaycastHit2D> out;
    out.reserve(hits.size());
    for (const RawHit& h : hits) out.push_back(To2D(h));
    return out;
}

// The first of GetRayIntersectionAll's order (distance, then id), found
// without a list: touch picking calls it every frame.
RaycastHit2D PhysicsScene::GetRayIntersection(const Ray& ray, float distance, uint32_t mask) {
    RawHit best{nullptr, 0, {0, 0, 0}, {0, 0, 0}};
    VisitRayIntersections(ray, distance, mask, [&](Collider* c, float t, Vector3 p) {
        // Equal distances go to the lower id, so the choice does not depend on the order in which
        // the trees are visited.
        if (!best.collider || t < best.distance || (t == best.distance && c->PhysicsId() < best.collider->PhysicsId()))
            best = {c, t, p, {0, 0, 0}};
    });
    return best.collider ? To2D(best) : RaycastHit2D{};
}

std::vector<RaycastHit3D> PhysicsScene::Raycast3DAll(const Ray& ray, float distance, uint32_t mask) {
    std::vector<RaycastHit3D> out;
    float len = glm::length(ray.direction);
    if (!(len > 0) || !(distance >= 0)) return out;
    EnsureSynced();
    Vector3 d = ray.direction / len;
    float maxDist = Finite(distance);
    Vector3 end = ray.origin + d * maxDist;
    std::vector<Collider*> candidates;
    QueryTrees(SegmentBox({ray.origin.x, ray.origin.y}, {end.x, end.y}), [&](const ProxyRef& ref) {
        if (InMask(*ref.collider, mask)) candidates.push_back(ref.collider);
    });
    // The tests below take a collider as a whole, so one with several pieces must appear once.
    // Sorting brings its repeats together for unique.
    std::sort(candidates.begin(), candidates.end(), ById<Collider>);
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    std::vector<RawHit> hits;
    for (Collider* c : candidates) {
        const ColliderBinding& b = *c->binding_;
        auto* solid = dynamic_cast<Collider3D*>(c);
        if (!solid) continue;
        float nearZ = 0, farZ = 0;
        // A 3D collider is handled as its outline drawn out along z between these two depths.
        // Colliders that are not Collider3D have no such range and were skipped above.
        solid->DepthRange(b.scaleZ, nearZ, farZ);
        nearZ += b.z, farZ += b.z;
        // The part of the ray inside the collider's depth.
        float t0 = 0, t1 = maxDist;
        if (std::abs(d.z) < 1e-9f) {
            if (ray.origin.z < nearZ || ray.origin.z > farZ) continue;
        } else {
            // From z = -10 with d.z = 1, a depth from -1 to 1 leaves the stretch from t = 9 to 11.
            // The swap covers rays going towards negative z, which meet the far side first.
            float a = (nearZ - ray.origin.z) / d.z, e = (farZ - ray.origin.z) / d.z;
            if (a > e) std::swap(a, e);
            t0 = std::max(t0, a);
            t1 = std::min(t1, e);
            if (t0 > t1) continue;
        }
        Vector3 p0 = ray.origin + d * t0;
        Vector3 p1 = ray.origin + d * t1;
        bool inside = false;
        for (auto& s : b.shapes) inside = inside || s->TestPoint(b.xf, {p0.x, p0.y});
        // Already within the outline when it reaches the collider's depth, so the ray enters
        // through the front or back face, and the normal points back against its direction along
        // z.
        if (inside) {
            if (t0 <= 0) continue;  // the ray starts inside this collider
            hits.push_back({c, t0, p0, {0, 0, d.z > 0 ? -1.0f : 1.0f}});
            continue;
        }
        // The ray runs straight along z outside the outline and cannot meet a side wall. A cast of
        // zero length is not possible either.
        if (p0.x == p1.x && p0.y == p1.y) continue;
        b2RayCastInput in;
        in.p1 = {p0.x, p0.y};
        in.p2 = {p1.x, p1.y};
        in.maxFraction = 1;
        float bestF = 2;
        b2Vec2 bestN{0, 0};
        for (auto& s : b.shapes) {
            b2RayCastOutput o;
            // Inside the depth range, what is left is a cast in the plane against the outline's
            // edges, and the nearest piece gives the wall that is hit.
            if (s->RayCast(&o, in, b.xf, 0) && o.fraction < bestF) bestF = o.fraction, bestN = o.normal;
        }
        if (bestF > 1) continue;
        // Maps the fraction of the clipped stretch back to the whole ray: with t0 = 9, t1 = 11 and
        // a fraction of 0.5, the hit is at 10.
        float t = t0 + bestF * (t1 - t0);
        hits.push_back({c, t, ray.origin + d * t, {bestN.x, bestN.y, 0}});
    }
    SortAndMerge(hits);
    out.reserve(hits.size());
    for (const RawHit& h : hits) out.push_back(To3D(h));
    return out;
}

RaycastHit3D PhysicsScene::Raycast3D(const Ray& ray, float distance, uint32_t mask) {
    auto all = Raycast3DAll(ray, distance, mask);
    return all.empty() ? RaycastHit3D{} : all.front();
}

bool PhysicsScene::OverlapPoint(const Collider& c, Vector2 point) {
    if (!c.binding_ || !c.binding_->registered) return false;
    // Has to come before the shapes are read, because the sync may rebuild or move them. A
    // collider that is not registered contains no point.
    EnsureSynced();
    for (auto& s : c.binding_->shapes)
        if (s->TestPoint(c.binding_->xf, B(point))) return true;
    return false;
}

}  // namespace engine

#pragma once
// The small value types shared by the physics module: which physics a
// component belongs to, body kinds, force modes, rays, hits and the record a
// collision-begin call carries. No state lives here.
//
// Two physics run side by side, as the game expects of its platform: the 2D
// one (Collider2D, Rigidbody2D) and the 3D one (Collider3D, Rigidbody3D). Both
// simulate in the x-y plane on Box2D; they never touch each other.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Object;

// The numbers are the game's own "dimension" values (2 and 3).
enum class PhysicsDimension { Two = 2, Three = 3 };

enum class BodyType { Static, Kinematic, Dynamic };

// How AddForce changes a body:
//   Acceleration    units/s² acting for the next fixed step only (call it every
//                   fixed step to keep accelerating); the mass does not matter.
//   VelocityChange  units/s added to the velocity at once; the mass does not matter.
enum class ForceMode { Acceleration, VelocityChange };

// A 3D ray; `direction` need not be normalised (queries normalise it).
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};
};

// A hit of a 2D query. Empty (false) when nothing was hit.
struct RaycastHit2D {
    Ref<Collider> collider;
    Vector2 point{0, 0};   // world point of the hit
    Vector2 normal{0, 0};  // surface normal at the hit (zero for ray intersections)
    float distance = 0;    // from the query's origin, in world units
    explicit operator bool() const { return static_cast<bool>(collider); }
};

// A hit of a 3D query. Empty (false) when nothing was hit.
struct RaycastHit3D {
    Ref<Collider> collider;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;
    explicit operator bool() const { return static_cast<bool>(collider); }
};

// What a collision-begin call tells each of the two sides. Pointers are valid
// for the call only.
struct Collision {
    Collider* collider = nullptr;    // this side's collider
    Collider* other = nullptr;       // the collider touched
    Object* otherObject = nullptr;   // its object
    std::string otherTag;            // its object's tag ("Ground", ...)
    Vector2 point{0, 0};             // a world point of the contact
    Vector2 normal{0, 0};            // points from the other collider towards this one
    Vector2 relativeVelocity{0, 0};  // this side's velocity minus the other's at the point
};

// A convex piece of a collider's outline, in the object's local space with the
// object's scale applied. Colliders describe themselves with these; the
// physics scene turns them into Box2D shapes.
struct ShapePiece {
    // A polygon's points, held in place: outlines that change are rebuilt
    // every step, and a heap list per piece cost allocations each time.
    // Points past the eighth are dropped (no piece has more).
    struct Points {
        static constexpr size_t kMax = 8;
        std::array<Vector2, kMax> items{};
        size_t count = 0;

        Points() = default;
        Points(std::initializer_list<Vector2> list) {
            for (const Vector2& v : list) push_back(v);
        }
        template <class Range>
        static Points Of(const Range& range) {
            Points p;
            for (const Vector2& v : range) p.push_back(v);
            return p;
        }
        void push_back(Vector2 v) {
            if (count < kMax) items[count++] = v;
        }
        size_t size() const { return count; }
        bool empty() const { return count == 0; }
        const Vector2& operator[](size_t i) const { return items[i]; }
        const Vector2* begin() const { return items.data(); }
        const Vector2* end() const { return items.data() + count; }
    };

    enum class Kind { Circle, Polygon };
    Kind kind = Kind::Circle;
    Vector2 center{0, 0};  // circle
    float radius = 0;      // circle
    Points points;         // polygon: convex, 3 to 8 points, either winding

    // A round body seen end-on in the x-y plane (sphere, capsule): a circle of
    // the radius scaled by the larger of the x and y scales. Nothing for a zero radius.
    static void AppendEndOnCircle(Vector3 center, float radius, Vector2 scale, std::vector<ShapePiece>& out);
};

// Registers every component type of the module with the type registry
// (Type.h). The app calls it once at start-up; tests call it in their set-up.
void RegisterPhysicsTypes();

template <>
struct EnumNames<BodyType> {
    static constexpr EnumName<BodyType> values[] = {
        {"Static", BodyType::Static}, {"Kinematic", BodyType::Kinematic}, {"Dynamic", BodyType::Dynamic}};
};

}  // namespace engine

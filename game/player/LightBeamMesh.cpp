/*
 * Builds the beam's mesh anew each frame from the current model: a row of strips, one per ray,
 * each as long as its ray gets before an obstacle or another beam stops it. Generate sizes the
 * buffers for a ray count, and Rebuild then refills them: cast, lay out straight, widen the sides,
 * index, texture, bend, upload. Listeners get the straight vertices and later the fan angle from
 * the same pass. Enabled meshes share one list, through which a beam finds the others it may clash
 * with. Model changes are copied at once or blended over time by a routine that writes into the
 * current model, which the next frame picks up.
 */
#include "game/player/LightBeamMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/actors/Entity.h"
#include "game/actors/Impact.h"
#include "game/presentation/Audio.h"
#include "game/presentation/AudioManager.h"
#include "engine/audio/AudioSource.h"

namespace morvex {

namespace {

using engine::Vector2;
using engine::Vector3;

// The list lives inside the function so that it is constructed on first use, whatever the order in
// which static objects are set up.
std::vector<engine::Ref<LightBeamMesh>>& Active() {
    static std::vector<engine::Ref<LightBeamMesh>> meshes;
    return meshes;
}

engine::StaticReset resetActiveMeshes{"LightBeamMesh", [] { Active().clear(); }};

// Along the shortest arc from a to b (degrees), t clamped to [0, 1].
float LerpAngle(float a, float b, float t) {
    // From 350 to 10 the raw difference of -340 becomes +20, so t = 0.5 gives 360. The result is
    // not brought back under 360, which does no harm to the sines and cosines it feeds.
    float delta = std::fmod(b - a, 360.0f);
    if (delta < 0) delta += 360;
    if (delta > 180) delta -= 360;
    return a + delta * engine::Clamp01(t);
}

Vector2 AtDegrees(float degrees) {
    const float r = degrees * engine::kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

// A vector of length zero has no direction and yields 0. The clamp is needed because rounding can
// push the quotient slightly past 1, where acos returns NaN.
float UnsignedAngle(Vector2 a, Vector2 b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la == 0 || lb == 0) return 0;
    return std::acos(engine::Clamp(glm::dot(a, b) / (la * lb), -1, 1)) * engine::kRad2Deg;
}

// Where the infinite lines a1a2 and b1b2 meet; false only for parallel lines.
bool LineIntersection(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2, Vector2& p) {
    // The factor on r is the position along a1a2, not limited to the segment. For (0,0)-(0,10) and
    // (-5,4)-(5,4), den is -100 and the numerator -40, so the factor is 0.4 and p is (0,4). On
    // false, p keeps its old value.
    const Vector2 r = a2 - a1, s = b2 - b1;
    const float den = r.x * s.y - r.y * s.x;
    if (den == 0) return false;
    const Vector2 q = b1 - a1;
    p = a1 + r * ((q.x * s.y - q.y * s.x) / den);
    return true;
}

// Compares only the side and the distance from s1; whether p lies on the line is not tested. The
// start point itself does not count, the far end does.
bool OnSegment(Vector2 p, Vector2 s1, Vector2 s2) {
    const Vector2 d = p - s1, s = s2 - s1;
    return glm::dot(d, s) > 0 && glm::length(d) <= glm::length(s);
}

// The foot of the perpendicular may fall beyond either end, as the factor is not clamped. A line
// given by two equal points returns that point, which avoids a division by zero.
Vector2 ProjectOnLine(Vector2 p, Vector2 l1, Vector2 l2) {
    const Vector2 d = l2 - l1;
    const float len2 = glm::dot(d, d);
    if (len2 == 0) return l1;
    return l1 + d * (glm::dot(p - l1, d) / len2);
}

// An exact (0, 0) stands for "no point yet" in lastCollisionPoint and lastIntersectionPoint.
bool IsZero(Vector2 v) { return v.x == 0 && v.y == 0; }

constexpr const char* kLayerColors[LightBeamModel::kLayers] = {"_Layer1Color", "_Layer2Color", "_Layer3Color"};
// The order must match the model's layersSpeed and layersTiling, which UpdateMaterial reads with
// the same index.
constexpr const char* kOffsets[LightBeamModel::kScrollers] = {"_Layer1Offset", "_Layer2Offset", "_Layer3Offset", "_NoiseOffset",
                                                              "_ControlOffset"};

}  // namespace

const std::vector<engine::Ref<LightBeamMesh>>& LightBeamMesh::ActiveMeshes() { return Active(); }

// ===========================================================================
// lifecycle

void LightBeamMesh::OnEnable() {
    Active().push_back(engine::Ref<LightBeamMesh>(this));
    modelChange = {};
    // Clears the smoothing history, so the first clash after enabling is not averaged with a point
    // from an earlier use of the beam.
    lastIntersectionPoint = {0, 0};
    Generate();
    maxDistanceOffset = 0;
}

void LightBeamMesh::OnDisable() {
    // Entries whose mesh is gone are swept out in the same pass.
    std::erase_if(Active(), [this](const engine::Ref<LightBeamMesh>& m) { return !m || m.Get() == this; });
    // No beam sound outlives the beam: the looped voices fade out and stop.
    for (engine::Ref<Audio>* voice : {&currentContinuousSound, &currentImpactSound}) {
        if (Audio* a = voice->Get()) a->FadeOutAndStop();
        *voice = {};
    }
    impactVoiceHits_ = false;
}

void LightBeamMesh::OnFrame() {
    LightBeamModel* model = currentModel.Get();
    if (!model) return;
    // Buffer sizes depend on the ray count, so a changed count needs a full Generate. The lighter
    // path refreshes the material and the vertices but leaves the emitter and the lights as they
    // are.
    if (currentRays == static_cast<float>(model->rays) && Rays() == model->rays) {
        UpdateMaterial(*model);
        Rebuild();
    } else {
        Generate();
    }
    onWillRender.Invoke(this);
}

// ===========================================================================
// generation and rebuild

void LightBeamMesh::Generate() {
    LightBeamModel* model = currentModel.Get();
    if (!model) {
        engine::Log::Warning(GetObject()->Path() + ": light beam mesh without a current model, nothing built");
        return;
    }
    // A model with zero or negative rays still gets one strip, so the divisions by the strip count
    // stay valid. With 5 columns and 4 rows a strip has 6 x 5 = 30 vertices.
    const int n = std::max(model->rays, 1);
    const size_t count = static_cast<size_t>(n) * static_cast<size_t>((columns + 1) * (rows + 1));
    vertices.assign(count, Vector3(0));
    borders.assign(count, 0);
    uv.assign(count, Vector2(0));
    uv2.assign(count, Vector2(0));
    uv3.assign(count, Vector2(0));
    // Two columns of quads per strip are never drawn and are not reserved. One row is skipped as
    // well but is reserved: 5 columns and 4 rows give 72 indices, of which 54 get used. The rest
    // stay 0 and form triangles without area.
    triangles.assign(static_cast<size_t>(n) * static_cast<size_t>(std::max(columns - 2, 0) * rows * 6), 0);
    chunkLengths.assign(static_cast<size_t>(n), 0);
    impactPoints.assign(static_cast<size_t>(n), Vector3(0));
    impactNormals.assign(static_cast<size_t>(n), Vector2(0));
    engine::MeshRenderer* renderer = meshRenderer.Get();
    if (renderer && !renderer->mesh) renderer->mesh = std::make_shared<engine::Mesh>();
    // Without a renderer the mesh is still built (and read through GetMesh()).
    mesh_ = renderer ? renderer->mesh : (mesh_ ? mesh_ : std::make_shared<engine::Mesh>());
    mesh_->name = "Lightbeam Mesh";
    mesh_->Clear();
    mesh_->vertices.resize(count);
    for (int c = 1; c <= 3; ++c) mesh_->uv[c].resize(count);
    mesh_->indices.resize(triangles.size());
    currentRays = static_cast<float>(model->rays);
    // Must come before Rebuild, so that listeners have sized their own buffers when the first
    // onMeshUpdate arrives.
    onMeshGenerate.Invoke(n, columns, rows);
    Rebuild();
    UpdateEmitter(*model);
    UpdateMaterial(*model);
    UpdateLights(*model);
}

// The order of the steps matters. The vertices need the strip lengths from the cast, the triangles
// need the border marks set with the vertices, and the texture coordinates read straight x and y,
// so they must be done before Bend overwrites those. Buffers are refilled in place and keep the
// size Generate gave them.
void LightBeamMesh::Rebuild() {
    LightBeamModel* model = currentModel.Get();
    if (!model || chunkLengths.empty()) return;
    onMeshStartUpdate.Invoke(this);
    // A listener may have changed the model or the mesh.
    model = currentModel.Get();
    if (!model || chunkLengths.empty()) return;
    const int n = Rays();
    rayWidth = model->BaseWidth() / static_cast<float>(n);
    chunkWidth = rayWidth / static_cast<float>(columns);
    rayVertices = (columns + 1) * (rows + 1);
    if (engine::Object* t = tip.Get()) t->GetTransform().SetLocalPosition({0, MaxDistance(), 0});
    CastRays(*model);
    ComputeStraightVertices(*model);
    onMeshUpdate.Invoke(vertices, n, columns, rows);
    AdjustSides(*model);
    BuildTriangles();
    ComputeTextureCoordinates(*model);
    Bend(*model);
    onMeshApplyAngle.Invoke(model->angle);
    Upload();
    UpdateImpactSound(*model);
}

// The reach is capped at 20 whatever the model says: 15 with an offset of 3 gives 12, while 30
// without an offset gives 20. An offset larger than the model's distance gives 0, not a negative
// reach.
float LightBeamMesh::MaxDistance() const {
    const LightBeamModel* model = currentModel.Get();
    return engine::Clamp((model ? model->maxDistance : 0) - maxDistanceOffset, 0, 20);
}

// The larger of the two widths: absoluteWidth 3 over a base width of 2 gives 3, and an
// absoluteWidth of 0 falls back to the base width.
float LightBeamMesh::GetAbsoluteWidth() const {
    const LightBeamModel* model = currentModel.Get();
    if (!model) return 0;
    const float w = model->BaseWidth();
    return model->absoluteWidth >= w ? model->absoluteWidth : w;
}

Vector2 LightBeamMesh::Position2D() const {
    const Vector3 p = GetObject()->GetTransform().Position();
    return {p.x, p.y};
}

// The beam points along local up, hence the 90 degrees on top of the rotation about z.
Vector2 LightBeamMesh::GetDirection() const {
    return AtDegrees(GetObject()->GetTransform().EulerAngles().z + 90);
}

// ===========================================================================
// rays

void LightBeamMesh::CastRays(const LightBeamModel& model) {
    const float bb = model.borderBottom, bt = model.borderTop;
    // These start over with each cast. Other beams read lastCollisionPoint as the end of this one;
    // left at zero, it makes them use the full reach instead.
    impactsCount = 0;
    reachedChunkLength = 0;
    lastCollisionPoint = {0, 0};
    const engine::Transform& t = GetObject()->GetTransform();
    const Vector3 position = t.Position();
    const engine::Quaternion rotation = t.Rotation();
    const float zRotation = t.EulerAngles().z;
    const float fan = model.Angle(), width = model.BaseWidth(), maxDistance = MaxDistance();
    const uint32_t mask = model.ObstructionLayers();
    const int n = Rays();
    for (int i = 0; i < n; ++i) {
        const float theta = LerpAngle(fan / 2, -fan / 2, static_cast<float>(i) / static_cast<float>(n));
        // Rays start at the middle of their strips, raised by the bottom border. With width 3 and
        // three rays the local x values are -1, 0 and 1.
        const Vector3 origin = position + rotation * Vector3(rayWidth * static_cast<float>(i) - width / 2 + rayWidth / 2, bb, 0);
        const Vector2 direction = AtDegrees(zRotation + theta + 90);
        // An empty mask skips the physics query and counts as no hit.
        const engine::RaycastHit2D hit = mask ? engine::Physics2D::Raycast({origin.x, origin.y}, direction, maxDistance, mask)
                                              : engine::RaycastHit2D{};
        float d = maxDistance;
        Vector2 normal(0);
        const Vector2 clash = GetOtherMeshesIntersectionPoint(direction, hit, d, normal);
        const float c = std::max(d, bb);
        // The ray started bb above the base, so bb is added back to measure from the base. With bb
        // 0.5, bt 1, reach 10 and a hit at distance 4, reach is 4.5 and the length below becomes
        // 5; a clash at 3 shortens that to 3.5. With neither, the strip ends at 10.5, half a top
        // border past the maximum.
        const float reach = hit ? hit.distance + bb : c;
        // Every strip keeps its two soft borders, even when a clash is nearer.
        const float length = std::max(std::min(reach, c), bb + bt / 2) + bt / 2;
        chunkLengths[static_cast<size_t>(i)] = length;
        reachedChunkLength = std::max(reachedChunkLength, length);
        const bool cut = c < maxDistance && length >= c;
        if (!cut) intersectingMesh = {};
        if (!cut && !hit) continue;
        // Listeners hear of the obstacle even when a clash cuts this strip. After the loop
        // lastCollisionPoint holds the point of the last ray that hit.
        if (hit) {
            lastCollisionPoint = hit.point;
            onObstructionHit.Invoke(this, hit);
        }
        const Vector2 point = cut ? clash : hit.point;
        // Impacts are packed from the front, so the index is not the ray number. Only the first
        // impactsCount entries are current; later ones keep values from earlier casts. There is at
        // most one per ray, which is what Generate reserved.
        impactPoints[static_cast<size_t>(impactsCount)] = Vector3(point, position.z);
        impactNormals[static_cast<size_t>(impactsCount)] = cut ? normal : hit.normal;
        ++impactsCount;
    }
}

// Looks for the other beam that stops this ray first. The result is to be read through distance:
// if it still equals MaxDistance there was no clash, and the returned point is merely left over
// from an earlier call.
Vector2 LightBeamMesh::GetOtherMeshesIntersectionPoint(Vector2 direction, const engine::RaycastHit2D& hit, float& distance,
                                                       Vector2& normal) {
    const float maxDistance = MaxDistance();
    distance = maxDistance;
    normal = {0, 0};
    intersectingMesh = {};
    if (!canBeIntersected) return intersectionPoint;
    const Vector2 a1 = Position2D();
    const float margin = intersectionAngleMargin;
    for (const engine::Ref<LightBeamMesh>& ref : Active()) {
        LightBeamMesh* other = ref.Get();
        if (!other || other == this || !other->canBeIntersected) continue;
        // Our segment ends at the obstacle or, without one, at the nearest clash found so far, so
        // it can shrink as the loop goes on.
        const Vector2 a2 = hit ? hit.point : a1 + direction * distance;
        const Vector2 b1 = other->Position2D();
        const Vector2 otherDirection = other->GetDirection();
        const Vector2 b2 = !IsZero(other->lastCollisionPoint) ? other->lastCollisionPoint : b1 + otherDirection * other->MaxDistance();
        // Beams heading straight at each other give 180, so 180 - a is how far they are from
        // head-on. With a margin of 20, headings 150 degrees apart are 30 off and simply use the
        // crossing point.
        const float a = UnsignedAngle(direction, otherDirection);
        Vector2 p(0);
        const bool found = LineIntersection(a1, a2, b1, b2, p);
        const bool onBoth = found && OnSegment(p, a1, a2) && OnSegment(p, b1, b2);
        Vector2 point = p;
        bool crossing = false;
        if (onBoth && 180 - a >= margin) {
            crossing = true;
        } else {
            // Nearly facing: meet between the two beams rather than far away.
            const Vector2 onB = ProjectOnLine(a1, b1, b2), onA = ProjectOnLine(b1, a1, a2);
            // Midpoint of the two origins, each projected on the other beam's line. Nearly
            // parallel lines cross at far-off, jumpy points, while this one stays between the
            // casters: origins (0,0) and (10,0) on a shared line give (5,0).
            Vector2 q = (onB + onA) * 0.5f;
            // Measures how far the beams pass beside each other; it is 0 when both origins lie on
            // one line.
            const float spread = glm::length(onB - a1) + glm::length(onA - b1);
            if (spread < intersectionMinDistance) {
                // Moves toward the true crossing as the beams turn away from head-on. With a
                // margin of 20 and beams 15 degrees off, the weight is (15 - 10) / 20 = 0.25. A
                // margin of 0 uses the crossing point alone and avoids the division.
                if (found) q = engine::Lerp(q, p, margin > 0 ? ((180 - a) - margin / 2) / margin : 1);
                if (hit && glm::length(hit.point - a1) < glm::length(q - a1) && !onBoth) {
                    if (OnSegment(q, a1, a2) && OnSegment(q, b1, b2))
                        point = q;
                    else
                        point = glm::length(q - a1) < glm::length(q - b1) ? a1 : b2;
                    crossing = true;
                } else {
                    point = q;
                    crossing = onBoth;
                }
            } else {
                crossing = onBoth;
            }
        }
        // A farther point never replaces a nearer one found earlier in the list.
        if (!crossing || !found || glm::length(point - a1) >= distance) continue;
        const Vector2 toOther = b1 - a1;
        const Vector2 away = IsZero(toOther) ? Vector2(0) : glm::normalize(toOther);
        // Lies between our heading and the direction to the other origin, with a fresh random
        // weight per accepted clash, so it varies from call to call. The blend is not normalized
        // again.
        normal = engine::Lerp(direction, away, engine::Random::Global().Range(0.2f, 0.8f));
        // Averaging with the last point damps jumps: from 4 toward a steady 6 the point goes to 5,
        // then 5.5. The history is shared by the rays of this beam, not kept per ray.
        const Vector2 previous = !IsZero(lastIntersectionPoint) ? lastIntersectionPoint : point;
        intersectionPoint = (point + previous) * 0.5f;
        lastIntersectionPoint = intersectionPoint;
        // Smoothing can move the point farther away than the distance already found; the minimum
        // keeps the ray from growing again.
        distance = std::min({maxDistance, glm::length(intersectionPoint - a1), distance});
        intersectingMesh = ref;
    }
    return intersectionPoint;
}

// ===========================================================================
// vertices

void LightBeamMesh::ComputeStraightVertices(const LightBeamModel& model) {
    const float bb = model.borderBottom, bt = model.borderTop;
    // Limited to half a strip, so the left and right inner borders can meet but not cross.
    const float ib = engine::Clamp(model.innerBorders, 0, rayWidth / 2);
    const int n = Rays(), last = n - 1;
    const float inner = static_cast<float>(columns - 2);
    for (int i = 0; i < n; ++i) {
        const float length = chunkLengths[static_cast<size_t>(i)];
        // The outermost strips take themselves as the missing neighbour, giving a difference of 0;
        // their outer edges are marked anyway.
        const float previous = chunkLengths[static_cast<size_t>(std::max(i - 1, 0))];
        const float next = chunkLengths[static_cast<size_t>(std::min(i + 1, last))];
        const float cl = length / static_cast<float>(rows);
        for (int y = 0; y <= rows; ++y) {
            for (int x = 0; x <= columns; ++x) {
                const bool outerEdge = (i == 0 && x <= 1) || (i == last && x >= columns - 1);
                bool flagged = outerEdge;
                // An inner edge is marked where this strip stands out past its neighbour by more
                // than the top border. With bt 1, lengths 8 and 5 mark the edge of the longer
                // strip, while the shorter one gets no mark there.
                if (!outerEdge && x <= 1) flagged = length - previous > bt;
                if (!outerEdge && x >= columns - 1) flagged = length - next > bt;
                float px;
                // Columns 1 and 2 share one x, and so do columns - 2 and columns - 1. The doubled
                // vertices let a border and the body beside it carry different texture coordinates
                // at the same place; the empty quads between them are skipped in BuildTriangles.
                if (x == 0)
                    px = 0;
                else if (x == 1 || x == 2)
                    px = ib;
                else if (x == columns - 2 || x == columns - 1)
                    px = rayWidth - ib;
                else if (x == columns)
                    px = rayWidth;
                else
                    px = ib + (rayWidth - 2 * ib) / inner * static_cast<float>(x - 1);
                px += rayWidth * static_cast<float>(i);
                float py;
                // The order of the tests decides when rows is small. With 4 rows, row 1 is also
                // rows - 3, and being tested first it stays at the bottom border.
                if (y == rows - 1)
                    py = length - bt;
                else if (y == 1)
                    py = bb;
                else if (y == rows - 2 || y == rows - 3) {
                    // This is where the side border begins. On the beam's outside it starts right
                    // above the base band; on an inner edge it starts where the neighbour's body
                    // ends. With lengths 8 and 5 and bt 1, the longer strip's border runs from 4
                    // to 7.
                    if (outerEdge)
                        py = bb;
                    else if (x <= 1)
                        py = (flagged ? previous : length) - bt;
                    else if (x >= columns - 2)
                        py = (flagged ? next : length) - bt;
                    else
                        py = cl * static_cast<float>(y);
                } else {
                    py = cl * static_cast<float>(y);
                }
                const size_t k = static_cast<size_t>(VertexIndex(i, x, y));
                vertices[k] = Vector3(px, py, 0);
                // The mark steers three later steps: how far AdjustSides widens, the pass in which
                // BuildTriangles emits the quad, and whether the texture's border part is used.
                borders[k] = flagged ? 1 : 0;
            }
        }
    }
}

void LightBeamMesh::AdjustSides(const LightBeamModel& model) {
    const int n = Rays(), last = n - 1;
    const float outer = model.outerBorders, ib = model.innerBorders;
    for (int i = 0; i < n; ++i) {
        // Puts row rows - 2 at the height of row rows - 3. The quads between them have no height,
        // and BuildTriangles leaves that row out.
        for (int x = 0; x <= columns; ++x)
            vertices[static_cast<size_t>(VertexIndex(i, x, rows - 2))] = vertices[static_cast<size_t>(VertexIndex(i, x, rows - 3))];
        for (int y = 0; y <= rows; ++y) {
            if (y != rows - 2) {
                if (i == 0) vertices[static_cast<size_t>(VertexIndex(i, 0, y))].x -= outer;
                if (i == last) vertices[static_cast<size_t>(VertexIndex(i, columns, y))].x += outer;
            }
            // A strip that stands out keeps a soft border of its own; its
            // neighbour reaches half a strip under it.
            if (i > 0) {
                // This vertex and the last column of the strip to the left start at the same x.
                // Both strips test both marks, so one mark moves both vertices and the strips
                // overlap instead of leaving a gap.
                const size_t k = static_cast<size_t>(VertexIndex(i, 0, y));
                if (borders[k] || borders[static_cast<size_t>(VertexIndex(i - 1, columns, y))])
                    vertices[k].x -= borders[k] ? ib : rayWidth / 2;
            }
            if (i < last) {
                const size_t k = static_cast<size_t>(VertexIndex(i, columns, y));
                if (borders[k] || borders[static_cast<size_t>(VertexIndex(i + 1, 0, y))])
                    vertices[k].x += borders[k] ? ib : rayWidth / 2;
            }
        }
    }
}

// Marked border quads go into the index buffer first and the others after them; a quad belongs to
// the pass given by its lower left vertex. The two passes together emit the same number of indices
// after every layout, so no stale triangles remain from the previous frame.
void LightBeamMesh::BuildTriangles() {
    currentTriangle = 0;
    const int n = Rays();
    const uint32_t stride = static_cast<uint32_t>(columns + 1);
    for (int pass = 0; pass < 2; ++pass) {
        const uint8_t wanted = pass == 0 ? 1 : 0;
        for (int i = 0; i < n; ++i)
            for (int y = 0; y < rows; ++y)
                for (int x = 0; x < columns; ++x) {
                    if (x == 1 || x == columns - 2 || y == rows - 3) continue;
                    const uint32_t c = static_cast<uint32_t>(VertexIndex(i, x, y));
                    if (borders[c] != wanted) continue;
                    if (static_cast<size_t>(currentTriangle) + 6 > triangles.size()) return;
                    uint32_t* out = triangles.data() + currentTriangle;
                    // Both triangles wind the same way. With 5 columns the first quad uses 0, 6, 1
                    // and 1, 6, 7.
                    out[0] = c, out[1] = c + stride, out[2] = c + 1;
                    out[3] = c + 1, out[4] = c + stride, out[5] = c + stride + 1;
                    currentTriangle += 6;
                }
    }
}

void LightBeamMesh::ComputeTextureCoordinates(const LightBeamModel& model) {
    const float w = GetAbsoluteWidth(), width = model.BaseWidth(), d = MaxDistance(), u = uvBorderWidth;
    const float outer = model.outerBorders;
    const int n = Rays();
    for (int i = 0; i < n; ++i) {
        // Shifts the border texture along the beam by a share of its length per strip, so that
        // neighbouring borders do not show the same stretch of it.
        const float band = static_cast<float>(i) / static_cast<float>(n);
        for (int y = 0; y <= rows; ++y) {
            // v runs 0 to 0.5 over the base band, stays at 0.5 along the body and reaches 1 at the
            // tip, so the caps do not stretch with the length. The integer division matters: with
            // 6 rows, rows 4 and 5 both give 0.5 and row 6 gives 1.
            float v2;
            if (y <= 1)
                v2 = static_cast<float>(y) * 0.5f;
            else if (y < rows - 2)
                v2 = 0.5f;
            else
                v2 = 0.5f + 0.5f * static_cast<float>((y - rows + 2) / 2);
            for (int x = 0; x <= columns; ++x) {
                const size_t k = static_cast<size_t>(VertexIndex(i, x, y));
                const Vector3 p = vertices[k];
                if (borders[k] && x <= 1)
                    uv[k] = {u * static_cast<float>(x), p.y / d + band};
                else if (borders[k] && x >= columns - 1)
                    uv[k] = {1 - u + u * static_cast<float>(x - columns + 1), p.y / d + band};
                else
                    uv[k] = {u + p.x / w * (1 - 2 * u) + (w - width) / 2, p.y / d};
                // Adding the outer border makes the widened edges land on 0 and 1.
                uv2[k] = {(p.x + outer) / (width + 2 * outer), v2};
                uv3[k] = {p.x / w, p.y / d};
            }
        }
    }
}

// Turns the straight layout into a fan and centres it on the origin. With a fan of 60 and width 2,
// the point (0, 10) is sent along 120 degrees and ends near (-6, 8.66). Vertices widened past the
// edges get the edge's own angle, as the interpolation is clamped.
void LightBeamMesh::Bend(const LightBeamModel& model) {
    const float fan = model.Angle(), width = model.BaseWidth();
    for (Vector3& p : vertices) {
        const float theta = (LerpAngle(fan / 2, -fan / 2, width > 0 ? p.x / width : 0) + 90) * engine::kDeg2Rad;
        p = Vector3(p.x - width / 2 + p.y * std::cos(theta), p.y * std::sin(theta), p.z);
    }
}

void LightBeamMesh::Upload() {
    if (!mesh_) return;
    std::copy(vertices.begin(), vertices.end(), mesh_->vertices.begin());
    std::copy(triangles.begin(), triangles.end(), mesh_->indices.begin());
    // The three sets go to channels 1 to 3, the ones Generate sized.
    for (size_t k = 0; k < uv.size(); ++k) {
        mesh_->uv[1][k] = engine::Vector4(uv[k], 0, 0);
        mesh_->uv[2][k] = engine::Vector4(uv2[k], 0, 0);
        mesh_->uv[3][k] = engine::Vector4(uv3[k], 0, 0);
    }
    // A generous fixed box round the fan: cheaper than measuring it, and the
    // beam may bend its strips anywhere within its reach.
    const float reach = std::max(MaxDistance(), reachedChunkLength) + GetAbsoluteWidth();
    mesh_->bounds = engine::Bounds(Vector3(0, reach / 2, 0), Vector3(2 * reach, 2 * reach, 1));
}

// ===========================================================================
// emitter, material, lights

void LightBeamMesh::UpdateEmitter(const LightBeamModel& model) {
    if (engine::SpriteRenderer* fx = emitFX.Get()) {
        fx->color = model.emitterMainColor;
        if (engine::Object* parent = fx->GetObject()->Parent()) parent->GetTransform().SetLocalPosition({0, model.emitterOffset, 0});
    }
    if (engine::SpriteRenderer* glow = emitGlow.Get()) glow->color = model.emitterGlowColor;
}

void LightBeamMesh::UpdateMaterial(const LightBeamModel& model) {
    if (engine::MeshRenderer* renderer = meshRenderer.Get()) {
        engine::Material* m = renderer->GetMaterial();
        const engine::Color white = engine::Color::White();
        auto layer = [&](size_t i) { return i < model.layersColor.size() ? model.layersColor[i] : white; };
        // A powerFactor of 0 blacks out the first layer and halves the second; the third ignores
        // it. At 1 the three show their full colours.
        m->SetColor(kLayerColors[0], layer(0) * engine::Clamp01(model.powerFactor));
        m->SetColor(kLayerColors[1], layer(1) * engine::Lerp(0.5f, 1, model.powerFactor));
        m->SetColor(kLayerColors[2], layer(2));
        m->SetFloat("_Time", static_cast<float>(engine::Time::GameTime()));
        for (size_t i = 0; i < LightBeamModel::kScrollers; ++i) {
            const Vector2 speed = i < model.layersSpeed.size() ? model.layersSpeed[i] : Vector2(0);
            const Vector2 tiling = i < model.layersTiling.size() ? model.layersTiling[i] : Vector2(0);
            // Speed travels in x and y, tiling in z and w. Entries the model does not list are
            // sent as zero.
            m->SetVector(kOffsets[i], engine::Vector4(speed.x, speed.y, tiling.x, tiling.y));
        }
    }
    if (engine::SpriteRenderer* glow = emitGlow.Get())
        if (engine::Object* parent = glow->GetObject()->Parent()) parent->GetTransform().SetLocalScale(Vector3(model.emitterScale));
}

void LightBeamMesh::UpdateLights(const LightBeamModel& model) {
    for (size_t i = 0; i < lights.size(); ++i) {
        engine::Light* light = lights[i].Get();
        if (!light) continue;
        // The lists may be shorter than lights; a light without an entry keeps the value it has.
        if (i < model.lightsRadius.size()) light->range = model.lightsRadius[i];
        if (i < model.lightsColor.size()) light->color = model.lightsColor[i];
        if (i < model.lightsIntensity.size()) light->intensity = model.lightsIntensity[i];
    }
}

// ===========================================================================
// model changes

void LightBeamMesh::ApplyModel(LightBeamModel* model, bool useTransition) {
    // Copies the given model into the current one, at once or through a blend. Sounds change only
    // on the transition path. If the mesh is inactive or one of the two models that hold the
    // blend's ends is absent, the values are copied straight away.
    LightBeamModel* current = currentModel.Get();
    if (!current || !model) return;
    if (!useTransition) {
        current->CopyFrom(*model);
    } else {
        PlayModelSounds(*model);
        LightBeamModel* previous = previousModel.Get();
        LightBeamModel* target = targetModel.Get();
        if (!IsEnabled() || !GetObject()->ActiveInHierarchy() || !previous || !target) {
            current->CopyFrom(*model);
        } else if (!(IsChangingModel() && model == current)) {
            StopAllRoutines();
            // The blend starts from the values shown right now, so interrupting a running
            // transition causes no jump.
            previous->CopyFrom(*current);
            target->CopyFrom(*model);
            modelChange = StartRoutine(TransitionToModel());
        }
    }
    // Sent on each path that gets here, including a transition that has only started.
    current->SendEvent();
}

void LightBeamMesh::ApplyLerpModel(const LightBeamModel& a, const LightBeamModel& b, float t, bool useTransition) {
    LightBeamModel* target = targetModel.Get();
    if (!target) return;
    // The mix is stored in targetModel itself, which ApplyModel then receives as its source.
    target->ApplyLerp(a, b, t, false, false);
    ApplyModel(target, useTransition);
}

void LightBeamMesh::RevertToStartModel() {
    LightBeamModel* start = startModel.Get();
    LightBeamModel* current = currentModel.Get();
    if (start && current) current->CopyFrom(*start);
}

engine::Routine LightBeamMesh::TransitionToModel() {
    const float d = modelTransition.LastKeyTime();
    // The curve is stretched by the factor: a last key at 0.5 and a factor of 2 take 1 second, and
    // after 0.25 seconds the curve is read at 0.125.
    const float s = d * modelTransitionFactor;
    lastTime = engine::Time::RealtimeSinceStartup();
    float elapsed = 0;
    engine::Ref<LightBeamModel> previousRef = previousModel, targetRef = targetModel, currentRef = currentModel;
    for (;;) {
        // Looked up again after each wait, because a model may have been destroyed in the
        // meantime; the blend then simply ends.
        LightBeamModel* previous = previousRef.Get();
        LightBeamModel* target = targetRef.Get();
        LightBeamModel* current = currentRef.Get();
        if (!previous || !target || !current) co_return;
        // Tested before the division by s, so a duration of 0 finishes at once. The final copy
        // makes the result exact even if the curve does not end on 1.
        if (elapsed >= s) {
            modelChange = {};
            current->CopyFrom(*target);
            co_return;
        }
        elapsed += engine::Time::DeltaTime();
        const float w = modelTransition.Evaluate(elapsed / s * d);
        current->ApplyLerp(*previous, *target, w, false, false);
        co_await engine::EndOfFrame{};
    }
}

void LightBeamMesh::SetImpactSender(Entity* sender) {
    LightBeamModel* model = currentModel.Get();
    Impact* impact = model ? model->impact.Get() : nullptr;
    if (!impact) return;
    // Set before the event, so listeners already find the sender on the impact.
    impact->sender = engine::Ref<Entity>(sender);
    onImpactInit.Invoke(impact);
}

// ===========================================================================
// sounds

void LightBeamMesh::PlayModelSounds(const LightBeamModel& model) {
    for (engine::Ref<Audio>* voice : {&currentContinuousSound, &currentStartSound}) {
        if (Audio* a = voice->Get()) a->FadeOutAndStop();
        *voice = {};
    }
    Audio* impactVoice = currentImpactSound.Get();
    engine::AudioSource* impactSource = impactVoice ? impactVoice->source.Get() : nullptr;
    // An impact voice with the same clip plays on, so changing between models that share it leaves
    // no break in the sound.
    if (impactVoice && (!impactSource || impactSource->Clip() != model.impactSound.value)) {
        impactVoice->Stop();
        currentImpactSound = {};
    }
    if (!model.startSound.value && !model.continuousSound.value) return UpdateImpactSound(model);
    AudioManager* audio = AudioManager::Instance();
    engine::Object* at = tip.Get() ? tip.Get() : GetObject();
    if (audio && model.startSound.value) {
        currentStartSound = audio->PlaySound(model.startSound.value, at, nullptr, false, 0, 0.25f);
        if (Audio* a = currentStartSound.Get()) a->SetFadeDuration(0, model.fadeOutDuration);
    }
    if (audio && model.continuousSound.value)
        currentContinuousSound =
            audio->PlaySound(model.continuousSound.value, at, nullptr, true, model.fadeInDuration, model.fadeOutDuration);
    UpdateImpactSound(model);
}

// Runs on each rebuild. The voice is created at the first hit and afterwards faded in and out
// rather than stopped, so a beam sweeping over gaps does not restart the clip.
void LightBeamMesh::UpdateImpactSound(const LightBeamModel& model) {
    if (!model.impactSound.value) return;
    const bool hits = impactsCount > 0;
    Audio* voice = currentImpactSound.Get();
    if (!voice || !voice->GetObject()->ActiveInHierarchy()) {
        if (!hits) return;
        AudioManager* audio = AudioManager::Instance();
        if (!audio) return;
        engine::Object* at = tip.Get() ? tip.Get() : GetObject();
        currentImpactSound = audio->PlaySound(model.impactSound.value, at, nullptr, true, model.fadeInDuration, model.fadeOutDuration);
        if (Audio* a = currentImpactSound.Get()) a->stopWhenParentHidden = false;
        impactVoiceHits_ = true;
        return;
    }
    // Faded only when the state flips, so a held beam starts no fade per frame.
    if (hits == impactVoiceHits_) return;
    impactVoiceHits_ = hits;
    if (hits)
        voice->FadeIn();
    else
        voice->FadeOut();
}

// ===========================================================================
// content

void LightBeamMesh::CheckContent(const engine::ContentErrorSink& error) const {
    // The layout reads columns 1, 2, columns - 2 and rows 1, rows - 3 of every strip.
    if (columns < 5) error("columns", "a light beam strip needs at least 5 columns");
    // With 3 rows, row 0 would also count as rows - 3 and the base would be lifted off the
    // emitter.
    if (rows < 4) error("rows", "a light beam strip needs at least 4 rows");
}

void LightBeamMesh::Describe(engine::TypeBuilder<LightBeamMesh>& t) {
    t.Field("columns", &LightBeamMesh::columns);
    t.Field("rows", &LightBeamMesh::rows);
    t.Field("uvBorderWidth", &LightBeamMesh::uvBorderWidth);
    t.Field("lights", &LightBeamMesh::lights);
    t.Field("emitFX", &LightBeamMesh::emitFX);
    t.Field("emitGlow", &LightBeamMesh::emitGlow);
    t.Field("modelTransition", &LightBeamMesh::modelTransition);
    t.Field("modelTransitionFactor", &LightBeamMesh::modelTransitionFactor);
    t.Field("intersectionAngleMargin", &LightBeamMesh::intersectionAngleMargin);
    t.Field("intersectionMinDistance", &LightBeamMesh::intersectionMinDistance);
    t.Field("meshRenderer", &LightBeamMesh::meshRenderer);
    t.Field("tip", &LightBeamMesh::tip);
    t.Field("canBeIntersected", &LightBeamMesh::canBeIntersected);
    t.Field("startModel", &LightBeamMesh::startModel);
    t.Field("currentModel", &LightBeamMesh::currentModel);
    t.Field("previousModel", &LightBeamMesh::previousModel);
    t.Field("targetModel", &LightBeamMesh::targetModel);
    t.ContentCheck(&LightBeamMesh::CheckContent);
}

}  // namespace morvex

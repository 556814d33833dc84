#pragma once
// TrailRenderer: a ribbon behind a moving object. Once per frame (the
// pipeline's late system) it records its object's position when it has moved
// at least `minVertexDistance` since the last point, and drops points older
// than `time` seconds (game time). The ribbon runs from the newest point
// (startWidth, startColor) to the oldest (endWidth, endColor), widths and
// colours interpolated by age, in the x-y plane. Not emitting: no new points,
// the old ones still age out.

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    float time = 5;
    float startWidth = 1;
    float endWidth = 0;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    void Clear() { points_.clear(); }
    int PositionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const { return points_.at(static_cast<size_t>(index)).position; }
    // Colour of the ribbon at a point, by its age (0 newest .. time oldest).
    Color ColorAtAge(float age) const;

    Bounds WorldBounds() const override;
    void Emit(DrawList& list, const Camera& camera) override;
    void PrepareFrame(float deltaTime) override;

    static void Describe(TypeBuilder<TrailRenderer>& t);

private:
    struct Point {
        Vector3 position;
        float age = 0;
    };
    std::vector<Point> points_;  // oldest first
};

}  // namespace engine

#pragma once
// The geometry of the off-screen zombie indicators, kept free of the scene so it can be checked
// on its own.
//
//   ZombieDirection d = DirectionOnScreenPlane(offsetInCameraFrame);   // x right, y forward
//   GroupDirections(entries, 15.0f, groups);        // merges directions closer than 15 degrees
//   IndicatorArrowPlacement a = PlaceArrow(group, 30.0f, screenW, screenH, indicatorLook);
#include <glm/glm.hpp>
#include <vector>

namespace horde {

// One detected zombie collider, or one merged group: a horizontal direction in the camera's
// frame (x to the right, y forward; zero for no direction) and a distance in metres.
struct ZombieDirection {
    glm::vec2 direction{0.0f};
    float distance = 0.0f;
};

// Horizontal part (x, z) of an offset expressed in the camera frame, normalised; zero when
// its length is 1e-5 or less.
glm::vec2 DirectionOnScreenPlane(const glm::vec3& localOffset);

// Angle in degrees between two 2D vectors, 0 when either is zero.
float AngleBetween(const glm::vec2& a, const glm::vec2& b);

// Groups `entries` in order: the first remaining entry is the reference and takes every
// remaining entry within `groupingAngle` degrees of it (strictly less); each group becomes its
// normalised direction sum and mean distance. Clears `out` and keeps its capacity; `entries`
// is consumed (left empty).
void GroupDirections(std::vector<ZombieDirection>& entries, float groupingAngle,
                     std::vector<ZombieDirection>& out);

struct ArrowLook {
    float baseSize = 100.0f;
    float minScale = 0.5f;
    float maxScale = 1.0f;
};

// Where an arrow goes, in screen pixels from the bottom-left corner.
struct IndicatorArrowPlacement {
    glm::vec2 position{0.0f};
    float rotationDegrees = 0.0f; // about the screen normal; 0 points up
    float size = 0.0f;            // width and height
};

// The arrow of one group on a screen of `width` x `height` pixels: on the lower half, toward
// the group's direction from the centre, larger when the group is closer. A detection radius
// of 0 or less counts every group as at the edge (smallest arrow).
IndicatorArrowPlacement PlaceArrow(const ZombieDirection& group, float detectionRadius, int width, int height,
                                   const ArrowLook& look);

} // namespace horde

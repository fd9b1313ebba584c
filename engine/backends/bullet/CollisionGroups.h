#pragma once
// Broadphase filter groups. Bullet's defaults pair a kinematic body with nothing static,
// yet a kinematic body moved into a static trigger must report. Static-static pairs
// (two level pieces, or a static trigger on a static wall) are never wanted.

namespace engine::bullet {

inline constexpr int kGroupStatic = 1 << 0;
inline constexpr int kGroupBody = 1 << 1;  // dynamic or kinematic rigid bodies
inline constexpr int kGroupCharacter = 1 << 2;
inline constexpr int kGroupQuery = 1 << 5;  // ray casts and character sweeps

inline constexpr int kMaskStatic = kGroupBody | kGroupCharacter | kGroupQuery;
inline constexpr int kMaskMoving = kGroupStatic | kGroupBody | kGroupCharacter | kGroupQuery;

}  // namespace engine::bullet

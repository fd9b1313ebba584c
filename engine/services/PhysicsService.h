#pragma once
// Physics: colliders, rigid bodies, triggers, ray casts and character controllers in
// one world, addressed by ids passed by value.
//
// Index
//   1. Ids and transforms
//   2. Shapes
//   3. Definitions       - ColliderDef (with an optional RigidBodyDef), CharacterDef
//   4. Results           - ContactEvent, RaycastHit, CharacterCollisions, Bounds
//   5. Vehicles          - VehicleId, WheelDef, VehicleDef, WheelState
//   6. PhysicsService    - create / destroy, transforms, bodies, step + events, casts,
//                          character moves, raycast vehicles
//
// Units: metres, seconds, kilograms, degrees where named; y is up. A collider belongs to
// an owner (a component or an object) whose id travels as `userData` in every contact
// event and cast hit. The owner sets the collider's world transform when its object
// moves and, for a dynamic body, copies the transform back after each step.
//
// A destroyed or unknown id is harmless: setters ignore it, getters return defaults.
// Events are gathered during step() and read after it; nothing calls back into the
// caller during a step. Same calls in the same order give the same results. Main thread
// only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// ---------------------------------------------------------------------------------------
// 1. Ids and transforms

/// A collider (plain, on a rigid body, or a character controller). The default id is
/// "none"; an id of a destroyed collider never names a later one.
struct ColliderId {
  uint32_t index = 0;       ///< slot + 1; 0 means none
  uint32_t generation = 0;  ///< bumped each time the slot is reused
  bool valid() const { return index != 0; }
  friend bool operator==(ColliderId, ColliderId) = default;
};

/// A world placement. Rotation is a unit quaternion; scale multiplies the shape's
/// dimensions (spheres and capsules take the largest relevant factor, see ShapeDef).
struct PhysicsTransform {
  glm::vec3 position{0.0f};
  glm::quat rotation{glm::identity<glm::quat>()};
  glm::vec3 scale{1.0f};
};

/// An axis-aligned box in world space.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
};

// ---------------------------------------------------------------------------------------
// 2. Shapes

enum class ShapeType : uint8_t { Box, Sphere, Capsule, Mesh };

/// A collider's geometry in its local frame, centred on the collider's centre offset.
/// Scale: a box scales per axis; a sphere's radius by the largest |scale| component; a
/// capsule's radius by max(|x|, |z|) and its cylinder height by |y|; a mesh per axis.
struct ShapeDef {
  ShapeType type = ShapeType::Box;
  glm::vec3 halfExtents{0.5f};      ///< Box: metres, each > 0
  float radius = 0.5f;              ///< Sphere, Capsule: metres, > 0
  float height = 1.0f;              ///< Capsule: length of the cylinder part along y, >= 0
  std::vector<glm::vec3> vertices;  ///< Mesh: positions in the local frame
  std::vector<uint32_t> indices;    ///< Mesh: three per triangle, into vertices

  static ShapeDef box(glm::vec3 halfExtents) {
    return {.type = ShapeType::Box, .halfExtents = halfExtents};
  }
  static ShapeDef sphere(float radius) { return {.type = ShapeType::Sphere, .radius = radius}; }
  /// A y-up capsule: a cylinder of `height` with a half sphere of `radius` at each end.
  static ShapeDef capsule(float radius, float height) {
    return {.type = ShapeType::Capsule, .radius = radius, .height = height};
  }
  /// A triangle mesh for static level geometry only (never on a rigid body).
  static ShapeDef mesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
    return {
        .type = ShapeType::Mesh, .vertices = std::move(vertices), .indices = std::move(indices)};
  }
};

// ---------------------------------------------------------------------------------------
// 3. Definitions

/// Makes a collider a rigid body. Without one a collider is static.
struct RigidBodyDef {
  float mass = 1.0f;             ///< kilograms, > 0 (ignored while kinematic)
  bool kinematic = false;        ///< moved only by setTransform; pushes dynamic bodies
  bool useGravity = true;        ///< false: the world's gravity does not act on it
  glm::vec3 velocity{0.0f};      ///< initial linear velocity, m/s
  float friction = 0.5f;         ///< 0..1 and above
  float restitution = 0.0f;      ///< 0 (no bounce) .. 1
  float linearDamping = 0.0f;    ///< 0..1, fraction of velocity lost per second
  float angularDamping = 0.05f;  ///< 0..1
};

struct ColliderDef {
  ShapeDef shape;
  bool isTrigger = false;  ///< a volume: reports overlaps, blocks nothing, not cast
  bool enabled = true;
  uint64_t userData = 0;             ///< the owner's id, returned in events and hits
  PhysicsTransform transform;        ///< the owner's world transform
  glm::vec3 center{0.0f};            ///< shape centre in the owner's local frame (scaled)
  std::optional<RigidBodyDef> body;  ///< none: a static collider
};

/// A character controller: an upright capsule that moves only through move().
struct CharacterDef {
  float radius = 0.5f;          ///< metres, > 0
  float height = 1.0f;          ///< cylinder part, metres, >= 0 (total = height + 2 radius)
  glm::vec3 center{0.0f};       ///< capsule centre relative to position
  glm::vec3 position{0.0f};     ///< the owner's world position
  float stepOffset = 0.3f;      ///< highest step climbed without jumping, metres, >= 0
  float slopeLimitDeg = 45.0f;  ///< steepest walkable slope, degrees, 0..90
  float skinWidth = 0.02f;      ///< gap kept to what it touches, metres, > 0, small
  bool enabled = true;
  uint64_t userData = 0;
};

// ---------------------------------------------------------------------------------------
// 4. Results

enum class ContactKind : uint8_t { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

/// One contact of a step. `a` is the collider with the lower id; both sides are told.
struct ContactEvent {
  ContactKind kind = ContactKind::TriggerEnter;
  ColliderId a;
  ColliderId b;
  uint64_t userDataA = 0;
  uint64_t userDataB = 0;
};

/// The nearest hit of a cast.
struct RaycastHit {
  float distance = 0.0f;   ///< metres from the cast's origin along its direction
  glm::vec3 point{0.0f};   ///< world position of the hit
  glm::vec3 normal{0.0f};  ///< unit surface normal at the hit, facing the caster
  ColliderId collider;
  uint64_t userData = 0;
};

/// What a character's move touched.
struct CharacterCollisions {
  bool below = false;  ///< came down on walkable ground: the character is grounded
  bool sides = false;  ///< hit a wall or a slope steeper than the slope limit
  bool above = false;  ///< hit a ceiling that cut the upward part of the move
};

// ---------------------------------------------------------------------------------------
// 5. Vehicles
//
// A raycast vehicle: a dynamic body (the chassis) held up by wheels that are rays with a
// spring, not bodies. Each step a wheel casts down from its connection point, pushes the
// chassis up by its suspension and drives, brakes and grips where it touches. The
// chassis frame is its owner's: x right, y up, z forward.

/// A vehicle. The default id is "none"; an id of a destroyed vehicle never names a later one.
struct VehicleId {
  uint32_t index = 0;       ///< slot + 1; 0 means none
  uint32_t generation = 0;  ///< bumped each time the slot is reused
  bool valid() const { return index != 0; }
  friend bool operator==(VehicleId, VehicleId) = default;
};

struct WheelDef {
  glm::vec3 connection{0.0f};     ///< top of the suspension, chassis owner's frame, metres
  float radius = 0.35f;           ///< metres, > 0
  float suspensionRest = 0.3f;    ///< spring length at rest, metres, > 0
  float suspensionTravel = 0.2f;  ///< how far the spring may compress, metres, > 0
  float stiffness = 30.0f;        ///< spring rate per kilogram of chassis, 1/s²
  float dampingCompression = 4.0f;
  float dampingRelaxation = 2.5f;
  float frictionSlip = 2.0f;   ///< grip: the wheel slides above this force ratio
  float rollInfluence = 0.1f;  ///< 0..1: how much side grip rolls the chassis
};

struct VehicleDef {
  ColliderId chassis;  ///< a dynamic rigid body; the vehicle goes with it
  std::vector<WheelDef> wheels;
};

/// A wheel as the last step left it.
struct WheelState {
  bool contact = false;           ///< the ray touched ground
  float suspensionLength = 0.0f;  ///< metres from the connection to the wheel's centre
  float steeringDeg = 0.0f;       ///< steering angle, degrees, positive toward +x
  float rotationDeg = 0.0f;       ///< spin about the axle, degrees, grows driving forward
  PhysicsTransform transform;     ///< the wheel's world placement (centre, steer and spin)
};

// ---------------------------------------------------------------------------------------
// 6. PhysicsService

class PhysicsService {
 public:
  virtual ~PhysicsService() = default;

  // --- World

  /// World gravity, m/s² (default (0, -9.81, 0)); applies to bodies with useGravity.
  virtual void setGravity(glm::vec3 gravity) = 0;
  virtual glm::vec3 gravity() const = 0;

  // --- Colliders

  /// Creates a collider (static, or a rigid body when def.body is set).
  virtual ColliderId createCollider(const ColliderDef& def) = 0;
  /// Creates a character controller; its id works with every collider call.
  virtual ColliderId createCharacter(const CharacterDef& def) = 0;
  /// Removes a collider at once. Sends no exit event; the id reads as gone.
  virtual void destroy(ColliderId id) = 0;
  /// True while the collider exists (enabled or not).
  virtual bool exists(ColliderId id) const = 0;

  /// A disabled collider is out of the world: no contacts, not cast, no exit sent.
  /// Enabled again inside a trigger, it sends enter again in the next step.
  virtual void setEnabled(ColliderId id, bool enabled) = 0;
  virtual bool isEnabled(ColliderId id) const = 0;
  virtual uint64_t userData(ColliderId id) const = 0;

  /// Places a collider where its owner now is (teleports a dynamic body, keeps its
  /// velocity; sets a character's position, rotation and scale ignored). A changed
  /// scale rebuilds the shape.
  virtual void setTransform(ColliderId id, const PhysicsTransform& transform) = 0;
  /// The owner's transform as the world has it (a dynamic body's pose after a step).
  virtual PhysicsTransform getTransform(ColliderId id) const = 0;
  /// World bounds of the collider's shape.
  virtual Bounds bounds(ColliderId id) const = 0;

  // --- Rigid bodies (ignored for colliders without a body)

  /// Linear velocity, m/s.
  virtual void setVelocity(ColliderId id, glm::vec3 velocity) = 0;
  virtual glm::vec3 velocity(ColliderId id) const = 0;
  /// Switches a body between kinematic and dynamic.
  virtual void setKinematic(ColliderId id, bool kinematic) = 0;
  /// Angular velocity of a dynamic body, radians per second about world axes.
  virtual void setAngularVelocity(ColliderId id, glm::vec3 velocity) = 0;
  virtual glm::vec3 angularVelocity(ColliderId id) const = 0;
  /// Puts a dynamic body at `transform` at rest (no linear or angular velocity).
  virtual void resetBody(ColliderId id, const PhysicsTransform& transform) = 0;

  // --- Stepping

  /// Advances the world by dt seconds (the fixed step, > 0) and gathers its events.
  virtual void step(float dt) = 0;
  /// The events of the last step, in a fixed order: trigger events first, by pair
  /// (lower id, then higher id), a pair's enter before its stay; then collision enters
  /// by pair. Trigger events need a trigger on one side and a rigid body or character
  /// on at least one side; collision enters need two solid colliders, one of them a
  /// dynamic body. Valid until the next step.
  virtual const std::vector<ContactEvent>& events() const = 0;

  // --- Casts: nearest hit among enabled non-trigger colliders

  /// A ray from origin along direction (need not be unit) up to maxDistance metres.
  /// Skips `ignore` (the caster's own collider). Rays starting inside a shape miss it.
  virtual std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction,
                                            float maxDistance, ColliderId ignore = {}) const = 0;
  /// A ray from `from` to `to`; distance counts from `from`.
  virtual std::optional<RaycastHit> linecast(glm::vec3 from, glm::vec3 to,
                                             ColliderId ignore = {}) const = 0;

  // --- Character controllers (ignored for other colliders)

  /// Moves the character by `displacement` metres with collide-and-slide: it climbs
  /// steps up to its step offset (when it stood on ground before the move), slides down
  /// slopes steeper than its slope limit and along walls, and never moves by itself (the
  /// caller applies gravity, so a move with no downward part touches no ground). Blocked
  /// by solid colliders and other characters, never by triggers. Returns what the move
  /// touched; a disabled character does not move.
  virtual CharacterCollisions move(ColliderId id, glm::vec3 displacement) = 0;
  /// What the last move touched.
  virtual CharacterCollisions lastCollisions(ColliderId id) const = 0;
  /// True when the last move touched ground below.
  virtual bool isGrounded(ColliderId id) const = 0;

  // --- Raycast vehicles

  /// Puts wheels under a dynamic body; none (with a log line) when the chassis is not a
  /// dynamic body or has a vehicle already. The chassis never sleeps while it has one.
  /// Destroying the chassis destroys its vehicle; while the chassis is disabled its
  /// wheels do nothing.
  virtual VehicleId createVehicle(const VehicleDef& def) = 0;
  virtual void destroyVehicle(VehicleId id) = 0;
  virtual bool exists(VehicleId id) const = 0;
  /// One wheel's inputs until changed: engine force in newtons (positive drives toward
  /// +z), the most braking force in newtons (>= 0; it also holds a standing vehicle),
  /// steering in degrees (positive turns toward +x). An unknown wheel index is ignored.
  virtual void setWheelInput(VehicleId id, std::size_t wheel, float engineForce, float brake,
                             float steeringDeg) = 0;
  /// A wheel after the last step; defaults for an unknown vehicle or wheel.
  virtual WheelState wheelState(VehicleId id, std::size_t wheel) const = 0;
  /// The chassis speed along its own +z, m/s (negative backing up).
  virtual float forwardSpeed(VehicleId id) const = 0;
};

}  // namespace engine

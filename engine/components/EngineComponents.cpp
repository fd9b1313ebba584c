/*
 * Fills the registry with component types, tying each text name to a C++ type, its data members
 * and its callable operations. UI, rendering and audio types come from their own functions;
 * physics, navigation and animation types are listed here. Collider is added ahead of the shapes
 * that name it as their parent.
 */
#include "engine/components/EngineComponents.h"

#include "engine/components/animation/Animator.h"
#include "engine/components/audio/AudioComponents.h"
#include "engine/components/navigation/NavMeshAgent.h"
#include "engine/components/navigation/NavWalkable.h"
#include "engine/components/physics/BoxCollider.h"
#include "engine/components/physics/CapsuleCollider.h"
#include "engine/components/physics/CharacterController.h"
#include "engine/components/physics/MeshCollider.h"
#include "engine/components/physics/Rigidbody.h"
#include "engine/components/physics/SphereCollider.h"
#include "engine/components/render/RenderComponents.h"
#include "engine/components/ui/UiComponents.h"
#include "engine/data/Registry.h"

namespace engine {

// The text names and the member pointers are separate arguments, so the compiler does not check
// that they agree. Renaming a C++ member leaves its registered name unchanged, and a new member
// stays out of the table until it gets a line here.
void registerEngineComponents(Registry& reg) {
  registerUiComponents(reg);
  registerRenderComponents(reg);
  registerAudioComponents(reg);
  // physics
  reg.add<Collider>("Collider")
      .field("isTrigger", &Collider::isTrigger)
      .field("center", &Collider::center);
  // The parent is given by its registered name, not by its C++ type, so this string must match the
  // one used for Collider. isTrigger and center are therefore not listed again for each shape.
  reg.add<BoxCollider>("BoxCollider").inherit("Collider").field("size", &BoxCollider::size);
  reg.add<SphereCollider>("SphereCollider")
      .inherit("Collider")
      .field("radius", &SphereCollider::radius);
  reg.add<CapsuleCollider>("CapsuleCollider")
      .inherit("Collider")
      .field("radius", &CapsuleCollider::radius)
      .field("height", &CapsuleCollider::height);
  // Besides the inherited fields, this registers a primitive and a size; no mesh reference is
  // among its fields.
  reg.add<MeshCollider>("MeshCollider")
      .inherit("Collider")
      .field("primitive", &MeshCollider::primitive)
      .field("size", &MeshCollider::size);
  // Rigidbody names no parent, so the Collider fields are not part of its entry.
  reg.add<Rigidbody>("Rigidbody")
      .field("isKinematic", &Rigidbody::isKinematic)
      .field("useGravity", &Rigidbody::useGravity)
      .field("mass", &Rigidbody::mass)
      .field("velocity", &Rigidbody::velocity);
  // The character controller is registered as a kind of Collider, with its own radius and height
  // beside the stepping and slope settings.
  reg.add<CharacterController>("CharacterController")
      .inherit("Collider")
      .field("radius", &CharacterController::radius)
      .field("height", &CharacterController::height)
      .field("stepOffset", &CharacterController::stepOffset)
      .field("slopeLimit", &CharacterController::slopeLimit)
      .field("skinWidth", &CharacterController::skinWidth);
  // navigation
  // Navigation limits: a walkable box up to 2 km a side; agents no wider than the crowd
  // takes (radius 1 m), and speeds a person or a car could have.
  reg.add<NavWalkable>("NavWalkable")
      .field("size", &NavWalkable::size, {0, 2000})
      .field("center", &NavWalkable::center, {-10000, 10000});
  // The pairs are lower and upper limits. Radius and height start above zero, at 0.01 and 0.1,
  // while the speeds may be 0; baseOffset may be negative, down to -10. The operations are
  // registered by name in the same chain as the fields.
  reg.add<NavMeshAgent>("NavMeshAgent")
      .field("speed", &NavMeshAgent::speed, {0, 100})
      .field("acceleration", &NavMeshAgent::acceleration, {0, 1000})
      .field("angularSpeed", &NavMeshAgent::angularSpeed, {0, 10000})
      .field("stoppingDistance", &NavMeshAgent::stoppingDistance, {0, 100})
      .field("radius", &NavMeshAgent::radius, {0.01, 1})
      .field("height", &NavMeshAgent::height, {0.1, 10})
      .field("baseOffset", &NavMeshAgent::baseOffset, {-10, 10})
      .field("isStopped", &NavMeshAgent::isStopped)
      .op("Stop", &NavMeshAgent::Stop)
      .op("Resume", &NavMeshAgent::Resume)
      .op("ResetPath", &NavMeshAgent::ResetPath);
  // animation
  reg.add<Animator>("Animator")
      .field("controller", &Animator::controller)
      .field("startState", &Animator::startState)
      .op("Play", &Animator::Play);
}

}  // namespace engine

/*
 * Connects a component to a running AnimationController built from a cached, shared definition.
 * load() creates the controller, enabling and disabling put the component on or off the
 * AnimationSystem's list, and that system then drives advance(). All other calls forward to the
 * controller if there is one.
 */
#include "engine/components/animation/Animator.h"

#include "engine/components/animation/AnimationControllerCache.h"
#include "engine/components/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/data/SceneData.h"

namespace engine {

namespace {
// Has static lifetime because currentStateName() returns a reference, and a temporary empty string
// would dangle.
const std::string kNoState;
}

void Animator::awake() { load(); }

void Animator::load() {
  // Dropping the old controller first means a reload that fails leaves none, rather than one for
  // the previous asset.
  runtime_.reset();
  if (controller.empty()) {
    log("Animator on " + object().path() + ": no controller asset set");
    return;
  }
  // Without scene data an empty path is passed, which makes the cache use its fallback folder.
  const SceneData* data = SceneData::of(world());
  if (auto def = AnimationControllerCache::get(controller.name,
                                               data ? data->assetsDir() : std::filesystem::path()))
    runtime_ = std::make_unique<AnimationController>(std::move(def));
  if (runtime_ && !startState.empty()) runtime_->play(startState);
  // A load() from code may happen while the component is already enabled, with no onEnable() to
  // follow, so the new controller is given the current state here.
  if (runtime_) runtime_->setEnabled(enabled());
}

void Animator::onEnable() {
  if (runtime_) runtime_->setEnabled(true);
  // The component is listed even without a controller, so a later load() takes effect without
  // enabling it again.
  if (AnimationSystem* s = world().system<AnimationSystem>()) s->add(*this);
}

void Animator::onDisable() {
  if (runtime_) runtime_->setEnabled(false);
  if (AnimationSystem* s = world().system<AnimationSystem>()) s->remove(*this);
}

void Animator::Play(const std::string& state) {
  if (runtime_) runtime_->play(state);
}

void Animator::SetBool(std::string_view name, bool value) {
  if (runtime_) runtime_->setBool(name, value);
}

void Animator::SetFloat(std::string_view name, float value) {
  if (runtime_) runtime_->setFloat(name, value);
}

bool Animator::GetBool(std::string_view name) const { return runtime_ && runtime_->getBool(name); }

float Animator::GetFloat(std::string_view name) const {
  return runtime_ ? runtime_->getFloat(name) : 0.0f;
}

const std::string& Animator::currentStateName() const {
  return runtime_ ? runtime_->currentStateName() : kNoState;
}

float Animator::normalizedTime() const { return runtime_ ? runtime_->normalizedTime() : 0.0f; }

bool Animator::isInTransition() const { return runtime_ && runtime_->isInTransition(); }

void Animator::advance(float dt) {
  if (runtime_) runtime_->update(dt);
}

}  // namespace engine

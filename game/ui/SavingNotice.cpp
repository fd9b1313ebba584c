/*
 * Polls the store after each late update and creates the strip's objects only once there is a
 * problem to show; after that they are switched on and off and relabelled. The root outlives scene
 * loads, and sync builds a new one if it is ever destroyed. The constructor and destructor pair
 * the registration with the world, so the world must outlive this object.
 */
#include "game/ui/SavingNotice.h"

#include "engine/components/ui/Canvas.h"
#include "engine/components/ui/RectTransform.h"
#include "engine/components/ui/Text.h"
#include "engine/components/ui/UiImage.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/services/SettingsStore.h"

namespace game {

SavingNotice::SavingNotice(engine::World& world, const engine::SettingsStore& store)
    : System(engine::SystemOrder::AdScreen), world_(world), store_(store) {
  world_.addSystem(this);
}

SavingNotice::~SavingNotice() {
  world_.removeSystem(this);
  // No scene change removes the root, so it has to be destroyed here.
  if (engine::Object* root = root_.get()) world_.destroy(root);
}

engine::Object* SavingNotice::build() {
  engine::Object* root = world_.create("SavingNotice");
  world_.dontDestroyOnLoad(root);
  root->addComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
  engine::Object* strip = world_.create("Strip", root);
  auto* rt = strip->addComponent<engine::RectTransform>();
  rt->anchorMin = {0.0f, 0.0f};
  rt->anchorMax = {1.0f, 0.0f};
  rt->pivot = {0.5f, 0.0f};
  rt->position = {0.0f, 0.0f};
  rt->size = {0.0f, 56.0f};
  auto* plate = strip->addComponent<engine::UiImage>();
  plate->color = {0.55f, 0.12f, 0.12f, 0.88f};
  plate->raycastTarget = false;  // the buttons under it stay reachable
  engine::Object* label = world_.create("Label", strip);
  auto* lrt = label->addComponent<engine::RectTransform>();
  lrt->anchorMin = {0.0f, 0.0f};
  lrt->anchorMax = {1.0f, 1.0f};
  lrt->size = {0.0f, 0.0f};
  auto* text = label->addComponent<engine::Text>();
  text->fontSize = 30.0f;
  text->color = {1.0f, 1.0f, 1.0f, 1.0f};
  text->bold = true;
  return root;
}

void SavingNotice::sync() {
  const std::string problem = store_.savingProblem();
  engine::Object* root = root_.get();
  // An object waiting for destruction counts as gone already; writing to it would lose the
  // message.
  if (!root || root->destroyPending()) {
    if (problem.empty()) return;
    root = build();
    root_ = root;
    // The new label has no text yet. Forgetting the old reason makes the comparison below differ,
    // so the text is written even if the reason is the same as before.
    shown_.clear();
  }
  if (root->activeSelf() != !problem.empty()) root->setActive(!problem.empty());
  // Once the problem ends, shown_ becomes empty, so the same reason coming back later is written
  // again.
  if (problem == shown_) return;
  shown_ = problem;
  // The child positions follow build: the strip is the root's first child, the label the strip's
  // first.
  if (engine::Object* strip = root->child(0))
    if (engine::Object* label = strip->child(0))
      if (auto* text = label->get<engine::Text>()) text->text = kPrefix + problem;
}

}  // namespace game

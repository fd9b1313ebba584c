#include "app/WindowFrameSystem.h"

#include "engine/components/ui/UiSystem.h"
#include "engine/core/World.h"
#include "engine/services/input.h"
#include "engine/services/render.h"
#include "engine/services/window.h"

WindowFrameSystem::WindowFrameSystem(engine::World& world, engine::WindowService& window,
                                     engine::RenderService& render, engine::InputService* input,
                                     engine::UiSystem* ui, bool pumpEvents)
    : world_(world), window_(window), render_(render), input_(input), ui_(ui), pump_(pumpEvents) {
  world_.addSystem(this);
  syncSize();
}

WindowFrameSystem::~WindowFrameSystem() { world_.removeSystem(this); }

void WindowFrameSystem::syncSize() {
  const glm::ivec2 size = glm::max(window_.drawableSize(), glm::ivec2(1));
  if (render_.targetSize() != size) render_.setTargetSize(size);
  if (input_) input_->setCanvas(size, ui_ ? ui_->uiScale() : 1.0f);
}

void WindowFrameSystem::beginFrame() {
  if (pump_) window_.pollEvents();
  syncSize();
}

void WindowFrameSystem::endFrame() { window_.endFrame(); }

/*
 * Defines the special members of UiText and the two sky presets, which return plain values for a
 * frame to carry.
 */
#include "engine/services/RenderService.h"

#include <utility>

namespace engine {

UiText::UiText() = default;
UiText::UiText(std::string t, glm::vec2 p, glm::vec2 s, float f, glm::vec4 c)
    : text(std::move(t)), position(p), size(s), fontSize(f), colour(c) {}
UiText::UiText(const UiText& other) = default;
UiText::UiText(UiText&& other) noexcept = default;
UiText& UiText::operator=(const UiText& other) = default;
UiText& UiText::operator=(UiText&& other) noexcept = default;
UiText::~UiText() = default;

Sky Sky::day() { return Sky{}; }

// Replaces each default of Sky; fog spans 40 to 180 m instead of 60 to 250.
Sky Sky::night() {
  Sky s;
  s.top = {0.04f, 0.06f, 0.16f};
  s.horizon = {0.18f, 0.20f, 0.36f};
  s.ground = {0.10f, 0.12f, 0.16f};
  s.fogStart = 40.0f;
  s.fogEnd = 180.0f;
  return s;
}

}  // namespace engine

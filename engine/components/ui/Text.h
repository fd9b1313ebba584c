#pragma once
// A line or block of text inside its rectangle.

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class Text : public Component {
 public:
  enum Alignment { Left = 0, Center = 1, Right = 2 };
  std::string text;
  /// Font size in reference pixels.
  float fontSize = 40.0f;
  glm::vec4 color{0.1f, 0.1f, 0.1f, 1.0f};
  int alignment = Center;
  bool bold = false;
  /// An outline around each letter, in reference pixels (0 for none), so that the text
  /// reads on any background.
  float outline = 0.0f;
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  std::string describeState() const override;
};

}  // namespace engine

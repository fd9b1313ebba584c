#pragma once
// Ties the Slider on its object to the music or effects volume: the slider starts at the
// saved volume, and moving it sets and saves the volume (AudioSystem's stored keys).

#include <string>

#include "engine/core/Component.h"

namespace engine {

class VolumeSlider : public Component {
 public:
  /// "music" or "effects"; anything else is logged once and does nothing.
  std::string group = "music";

  void start() override;
  void update() override;

 private:
  bool valid_ = false;
  float last_ = -1.0f;
};

}  // namespace engine

/*
 * Keeps a slider's value within its limits and reports it as a fraction or as text.
 */
#include "engine/components/ui/Slider.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void Slider::setValue(float v) {
  // std::clamp needs ordered bounds, so swapped limits are sorted first.
  value = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

float Slider::normalized() const {
  return maxValue == minValue ? 0.0f : (value - minValue) / (maxValue - minValue);
}

std::string Slider::describeState() const {
  char buf[48];
  std::snprintf(buf, sizeof buf, " value=%g", value);
  return buf;
}

}  // namespace engine

/*
 * Reports an image's fill amount as short text for its state.
 */
#include "engine/components/ui/UiImage.h"

#include <cstdio>

namespace engine {

std::string UiImage::describeState() const {
  char buf[48];
  std::snprintf(buf, sizeof buf, " fill=%g", fillAmount);
  return buf;
}

}  // namespace engine

/*
 * Reports a text element's content in quotes as its state.
 */
#include "engine/components/ui/Text.h"

namespace engine {

std::string Text::describeState() const { return " text=\"" + text + "\""; }

}  // namespace engine

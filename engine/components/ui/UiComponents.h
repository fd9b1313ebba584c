#pragma once
// The registry table of the UI element types.

namespace engine {
class Registry;
/// Registers Canvas, CanvasGroup, RectTransform, Image, Text, Button, Slider, RawImage.
void registerUiComponents(Registry& reg);
}  // namespace engine

/*
 * Fills the registry with the UI component types, pairing each type and field name with a pointer
 * to the C++ member. The names are separate strings, so renaming a member leaves the registered
 * name as it was. A field left out of a chain here is not registered by this code.
 */
#include "engine/components/ui/UiComponents.h"

#include "engine/components/ui/Button.h"
#include "engine/components/ui/Canvas.h"
#include "engine/components/ui/CanvasGroup.h"
#include "engine/components/ui/RawImage.h"
#include "engine/components/ui/RectTransform.h"
#include "engine/components/ui/Slider.h"
#include "engine/components/ui/Text.h"
#include "engine/components/ui/UiImage.h"
#include "engine/data/Registry.h"

namespace engine {

void registerUiComponents(Registry& reg) {
  // Canvases sort in a 16-bit range, so the code can always put one above another.
  reg.add<Canvas>("Canvas").field("sortingOrder", &Canvas::sortingOrder, {-32768, 32767});
  reg.add<CanvasGroup>("CanvasGroup")
      .field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  reg.add<RectTransform>("RectTransform")
      .field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("position", &RectTransform::position)
      .field("size", &RectTransform::size);
  // The registered name differs from the class name; in C++, engine::Image is already the struct
  // of decoded pixels.
  reg.add<UiImage>("Image")
      .field("color", &UiImage::color)
      .field("sprite", &UiImage::sprite)
      .field("fillAmount", &UiImage::fillAmount)
      .field("fillMethod", &UiImage::fillMethod)
      .field("cornerRadius", &UiImage::cornerRadius)
      .field("raycastTarget", &UiImage::raycastTarget);
  // The alignment is a plain int: 0 left, 1 centre, 2 right. The UI system draws other numbers
  // centred.
  reg.add<Text>("Text")
      .field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("alignment", &Text::alignment)
      .field("bold", &Text::bold)
      .field("outline", &Text::outline, {0, 32})
      .field("outlineColor", &Text::outlineColor);
  reg.add<Button>("Button")
      .field("interactable", &Button::interactable)
      .field("onClick", &Button::onClick)
      .field("normalColor", &Button::normalColor)
      .field("highlightedColor", &Button::highlightedColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor);
  // These point at the members themselves, so a value written through them does not pass the clamp
  // in setValue.
  reg.add<Slider>("Slider")
      .field("value", &Slider::value)
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("interactable", &Slider::interactable)
      .field("onValueChanged", &Slider::onValueChanged);
  // The pixels and their version are left out: they are set at run time through setPixels.
  reg.add<RawImage>("RawImage")
      .field("color", &RawImage::color)
      .field("texture", &RawImage::texture);
}

}  // namespace engine

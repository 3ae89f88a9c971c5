/*
 * Enters the UI component classes in the shared TypeRegistry, pairing each class with a name
 * string.
 */
#include "engine/ui/RegisterUiTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"

namespace rk
{

void RegisterUiTypes()
{
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.RegisterComponent<Canvas>("Canvas");
    registry.RegisterComponent<RectTransform>("RectTransform");
    // The name differs from the class here: UiImage is registered as "Image", so that string must
    // stay in step with its users.
    registry.RegisterComponent<UiImage>("Image");
    registry.RegisterComponent<Text>("Text");
    registry.RegisterComponent<RichText>("RichText");
    registry.RegisterComponent<Button>("Button");
    registry.RegisterComponent<Slider>("Slider");
}

} // namespace rk

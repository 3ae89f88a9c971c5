/*
 * Loads UI objects from JSON text and checks that the result behaves like one built in code. The
 * text becomes a prefab, instantiating it creates the objects, and the tests then look at fields,
 * layout, a click and a slider's fill. The component types have to be registered before a document
 * can name them. Unknown names are expected to stop the load instead of being ignored.
 */
#include "UiWorld.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"

namespace ui_test
{
namespace
{

// A welcome-screen sized document in the shape the content generators write.
const char* kScreen = R"({"format": 1, "objects": [{"name": "Screen", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Canvas", "referenceResolution": [1080, 1920], "sortingOrder": 4}],
  "children": [
    {"name": "Tap To Start", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5],
         "anchoredPosition": [0, 420], "sizeDelta": [640, 180]},
        {"type": "Image", "sprite": "Button", "color": [1, 0.76, 0.2, 1]},
        {"type": "Button", "colors": {"pressedColor": [0.5, 0.5, 0.5, 1], "fadeDuration": 0}}],
     "children": [{"name": "Label", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "RichText", "text": "TAP TO START", "fontSize": 84, "outlineWidth": 6,
         "alignment": "LowerRight"}]}]},
    {"name": "Timer", "components": [
        {"type": "RectTransform", "sizeDelta": [200, 200]},
        {"type": "Image", "sprite": "Ring", "imageType": "Filled", "fillAmount": 0.5, "raycastTarget": false}]},
    {"name": "Progress", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "anchoredPosition": [0, -100],
         "sizeDelta": [700, 48]},
        {"type": "Image", "cornerRadius": 24},
        {"type": "Slider", "maxValue": 10, "value": 4, "wholeNumbers": true,
         "fillRect": "@Screen/Progress/Fill:RectTransform"}],
     "children": [{"name": "Fill", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "color": [0.3, 0.8, 0.4, 1]}]}]}]}]})";

class SceneFilesTest : public UiWorld
{
protected:
    // Runs before each test, so registering the same types again in one process has to be
    // harmless.
    void SetUp() override { rk::RegisterUiTypes(); }
};

TEST_F(SceneFilesTest, AScreenDocumentLoadsLaysOutAndClicks)
{
    SetScreen(540, 960);
    rk::GameObject* screen = rk::Instantiate(*rk::Prefab::FromText(kScreen));
    EXPECT_EQ(screen->GetComponent<rk::Canvas>()->sortingOrder, 4);

    rk::GameObject* tap = screen->transform()->Find("Tap To Start")->gameObject();
    auto* button = tap->GetComponent<rk::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->colors.pressedColor, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    // The document leaves this colour out, so it must keep its default: a partial colors object
    // changes only the fields it names.
    EXPECT_EQ(button->colors.disabledColor, glm::vec4(0.78f, 0.78f, 0.78f, 0.5f));
    // The document names no target graphic; the button uses the image on its own object.
    EXPECT_EQ(button->TargetGraphic(), tap->GetComponent<rk::UiImage>());
    const auto* label = tap->transform()->GetChild(0)->gameObject()->GetComponent<rk::RichText>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->alignment, rk::Text::Alignment::LowerRight);
    // In canvas units, not pixels: half of the 1080 width, and 420 above the bottom edge.
    EXPECT_EQ(tap->GetComponent<rk::RectTransform>()->WorldPosition(), glm::vec2(540, 420));

    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The label covers the button and has no handler: the button above it in the tree gets the tap.
    Tap({270, 210});
    EXPECT_EQ(clicks, 1);

    auto* timer = screen->transform()->Find("Timer")->gameObject()->GetComponent<rk::UiImage>();
    // The document writes this field as imageType, because type already names the component there.
    EXPECT_EQ(timer->type, rk::UiImage::Type::Filled);
    EXPECT_FALSE(timer->raycastTarget);

    rk::GameObject* progress = screen->transform()->Find("Progress")->gameObject();
    auto* slider = progress->GetComponent<rk::Slider>();
    // The slider comes before its Fill child in the document, so the path can be resolved only
    // once the children exist.
    EXPECT_EQ(slider->fillRect.Get(),
              progress->transform()->GetChild(0)->gameObject()->GetComponent<rk::RectTransform>());
    // Value 4 of 10 gives 0.4. The document sets this anchor to 1, so the loaded slider must have
    // applied its value without a SetValue call from the test.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.4f);
}

TEST_F(SceneFilesTest, UnknownEnumNamesAndFieldsAreLoadErrors)
{
    // "Middle" is not an alignment name. It must throw instead of falling back to the default
    // alignment.
    EXPECT_ANY_THROW(rk::Instantiate(*rk::Prefab::FromText(R"({"format": 1, "objects": [{"name": "X",
        "components": [{"type": "Text", "alignment": "Middle"}]}]})")));
    // The field is called fillAmount, so a misspelt "fill" has to fail the load too.
    EXPECT_ANY_THROW(rk::Instantiate(*rk::Prefab::FromText(R"({"format": 1, "objects": [{"name": "X",
        "components": [{"type": "Image", "fill": 1}]}]})")));
}

} // namespace
} // namespace ui_test

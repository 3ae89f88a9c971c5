// CPU cost of the UI pass of one frame (layout, hit tests with a moving pointer, events, batching into the
// render queue) and the draw calls it needs, for the game's UI documents and for a synthetic tree.

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedPointer.h"
#include "engine/render/Font.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

constexpr float kFrame = 1.0f / 60.0f;
constexpr glm::ivec2 kScreen{540, 960};

// The engine's UI types; the game's own components (screens, managers, tweens) are left out, and its
// button subclasses count as plain buttons, so the tree drawn and hit is the game's.
const std::set<std::string> kUiTypes = {"RectTransform", "Canvas", "Image", "Text",
                                        "RichText",      "Button", "Slider"};
const std::set<std::string> kButtonTypes = {"ExtendedButton", "ToggleButton", "ImageToggle"};

void KeepUiComponents(nlohmann::json& object, bool activateAll)
{
    nlohmann::json kept = nlohmann::json::array();
    for (nlohmann::json& component : object["components"])
    {
        const std::string type = component["type"];
        if (kUiTypes.contains(type))
            kept.push_back(component);
        else if (kButtonTypes.contains(type))
            kept.push_back({{"type", "Button"}});
    }
    object["components"] = kept;
    if (activateAll)
        object.erase("active");
    if (object.contains("children"))
        for (nlohmann::json& child : object["children"])
            KeepUiComponents(child, activateAll);
}

// Every document under assets/ui, reduced to UI components.
std::vector<std::string> UiDocuments(bool activateAll)
{
    std::vector<std::string> documents;
    const std::filesystem::path folder = std::filesystem::path(RK_SOURCE_DIR) / "assets/ui";
    if (!std::filesystem::exists(folder))
        return documents;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path());
        nlohmann::json document = nlohmann::json::parse(in);
        for (nlohmann::json& object : document["objects"])
            KeepUiComponents(object, activateAll);
        documents.push_back(document.dump());
    }
    return documents;
}

nlohmann::json Rect(const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size)
{
    return {{"name", name},
            {"components",
             {{{"type", "RectTransform"},
               {"anchorMin", {anchor.x, anchor.y}},
               {"anchorMax", {anchor.x, anchor.y}},
               {"anchoredPosition", {position.x, position.y}},
               {"sizeDelta", {size.x, size.y}}}}},
            {"children", nlohmann::json::array()}};
}

// About 300 elements in the mix of a menu: panels of buttons with labels and icons, texts, fills.
std::string SyntheticDocument()
{
    nlohmann::json root = Rect("Synthetic", {0.5f, 0.5f}, {0, 0}, {0, 0});
    root["components"].push_back({{"type", "Canvas"}});
    for (int panel = 0; panel < 6; ++panel)
    {
        nlohmann::json panelNode = Rect("Panel", {0.5f, 0.5f}, {0, 700 - panel * 280}, {1000, 260});
        panelNode["components"].push_back({{"type", "Image"}, {"sprite", "Panel"}});
        for (int column = 0; column < 4; ++column)
        {
            nlohmann::json button = Rect("Button", {0, 0.5f}, {130 + column * 245, 0}, {220, 180});
            button["components"].push_back({{"type", "Image"}, {"sprite", "Button"}});
            button["components"].push_back({{"type", "Button"}});
            nlohmann::json label = Rect("Label", {0.5f, 0.3f}, {0, 0}, {200, 60});
            label["components"].push_back({{"type", "RichText"},
                                           {"text", "PLAY <color=#FFCC00>x2</color>"},
                                           {"fontSize", 44},
                                           {"outlineWidth", 4}});
            nlohmann::json icon = Rect("Icon", {0.5f, 0.7f}, {0, 0}, {70, 70});
            icon["components"].push_back({{"type", "Image"}, {"sprite", "Coin"}, {"preserveAspect", true}});
            nlohmann::json fill = Rect("Fill", {0.9f, 0.9f}, {0, 0}, {40, 40});
            fill["components"].push_back(
                {{"type", "Image"}, {"sprite", "Ring"}, {"imageType", "Filled"}, {"fillAmount", 0.6}});
            button["children"] = {label, icon, fill};
            panelNode["children"].push_back(button);
        }
        for (int line = 0; line < 24; ++line)
        {
            nlohmann::json text = Rect("Text", {0.05f + 0.04f * line, 0.1f}, {0, 0}, {40, 40});
            text["components"].push_back(
                {{"type", "Text"}, {"text", std::to_string(line)}, {"fontSize", 30}});
            panelNode["children"].push_back(text);
        }
        root["children"].push_back(panelNode);
    }
    return nlohmann::json{{"format", 1}, {"objects", {root}}}.dump();
}

// A headless world with the app's systems, the documents instantiated and a pointer sweeping the screen.
class UiBenchWorld
{
public:
    explicit UiBenchWorld(const std::vector<std::string>& documents)
    {
        rk::RegisterUiTypes();
        m_World.screen().width = kScreen.x;
        m_World.screen().height = kScreen.y;
        auto pointer = std::make_unique<rk::ScriptedPointer>();
        m_Pointer = pointer.get();
        m_Input = &m_World.AddSystem(std::make_unique<rk::InputSystem>(std::move(pointer)));
        static const std::shared_ptr<const rk::Font> font = rk::Font::Load();
        m_Render = &m_World.AddSystem(
            std::make_unique<rk::RenderSystem>(m_World, std::make_unique<rk::NullRenderer>(), font));
        for (const std::string& document : documents)
            rk::Instantiate(*rk::Prefab::FromText(document));
        m_Ui = rk::UiSystem::Current();
    }

    // One UI pass as the frame runs it: the pointer sampled, the queue emptied, then the UI.
    void UiPass()
    {
        if (m_Pointer->PendingFrames() == 0)
            QueueSweep();
        m_Input->BeginFrame();
        m_Render->Queue().Clear();
        m_Ui->OnUI(kFrame);
    }

    rk::UiSystem& Ui() { return *m_Ui; }
    rk::RenderQueue& Queue() { return m_Render->Queue(); }

private:
    // Moves over the screen in rows, pressing and releasing along the way, so hit tests and events vary.
    void QueueSweep()
    {
        for (int row = 0; row < 8; ++row)
        {
            const float y = kScreen.y * (row + 0.5f) / 8.0f;
            m_Pointer->MoveTo({0.0f, y}).PressAt({40.0f, y});
            m_Pointer->MoveTo({kScreen.x * 0.5f, y}, 20).ReleaseAt({kScreen.x * 0.5f, y});
            m_Pointer->MoveTo({static_cast<float>(kScreen.x), y}, 20);
        }
    }

    rk::World m_World;
    rk::ScriptedPointer* m_Pointer = nullptr;
    rk::InputSystem* m_Input = nullptr;
    rk::RenderSystem* m_Render = nullptr;
    rk::UiSystem* m_Ui = nullptr;
};

void RunUiFrames(benchmark::State& state, const std::vector<std::string>& documents)
{
    if (documents.empty())
    {
        state.SkipWithError("no UI documents under assets/ui");
        return;
    }
    UiBenchWorld world(documents);
    for (auto _ : state)
    {
        world.UiPass();
        benchmark::DoNotOptimize(world.Queue().UiVertices().data());
    }
    const rk::UiFrameStats stats = world.Ui().LastStats();
    state.counters["elements"] = stats.elements;
    state.counters["quads"] = stats.quads;
    state.counters["drawCalls"] = static_cast<double>(world.Queue().UiBatches().size());
}

// The game's UI documents as they start: HUD, splash and the screens with their own visibility.
void BM_UiFrameGameDocuments(benchmark::State& state)
{
    RunUiFrames(state, UiDocuments(false));
}
BENCHMARK(BM_UiFrameGameDocuments)->Unit(benchmark::kMicrosecond);

// Every object of every UI document shown at once: more than any real frame draws.
void BM_UiFrameGameDocumentsAllShown(benchmark::State& state)
{
    RunUiFrames(state, UiDocuments(true));
}
BENCHMARK(BM_UiFrameGameDocumentsAllShown)->Unit(benchmark::kMicrosecond);

// A synthetic menu of about 300 elements.
void BM_UiFrameSyntheticTree(benchmark::State& state)
{
    RunUiFrames(state, {SyntheticDocument()});
}
BENCHMARK(BM_UiFrameSyntheticTree)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

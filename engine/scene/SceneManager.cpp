#include "engine/scene/SceneManager.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/scene/AssetDocument.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/LoadTransaction.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneLoader.h"

#include <filesystem>
#include <fstream>

namespace rk
{

namespace
{

// Reading counts for the first half of the progress, parsing brings it to the held 0.9.
constexpr float kReadShare = 0.5f;
constexpr float kReadyProgress = 0.9f;

#ifdef __EMSCRIPTEN__
// The web build has no threads: the read and parse run on the main loop, as the load starts.
constexpr std::launch kParseLaunch = std::launch::deferred;
#else
constexpr std::launch kParseLaunch = std::launch::async;
#endif

nlohmann::json ReadAndParse(const std::string& assetPath, AsyncOperation& operation)
{
    const std::string fileName = AssetDocument::FileName(assetPath);
    if (!AssetPaths::IsValid(assetPath))
        throw SceneError(fileName, "", "not a path inside the assets folder");
    std::ifstream stream(AssetPaths::Resolve(assetPath), std::ios::binary | std::ios::ate);
    if (!stream)
        throw SceneError(fileName, "", "cannot open the file");
    const auto size = static_cast<std::size_t>(stream.tellg());
    AssetDocument::CheckSize(size, fileName);
    stream.seekg(0);
    std::string text(size, '\0');
    constexpr std::size_t kChunk = 64 * 1024;
    for (std::size_t done = 0; done < size;)
    {
        const std::size_t step = std::min(kChunk, size - done);
        if (!stream.read(text.data() + done, static_cast<std::streamsize>(step)))
            throw SceneError(fileName, "", "cannot read the file");
        done += step;
        operation.ReportProgress(kReadShare * static_cast<float>(done) / static_cast<float>(size));
    }
    nlohmann::json document = AssetDocument::Parse(text, fileName);
    operation.ReportProgress(kReadyProgress);
    return document;
}

std::string SceneName(const std::string& assetPath)
{
    return std::filesystem::path(assetPath).stem().string();
}

} // namespace

SceneManager::~SceneManager()
{
    for (PendingLoad& load : m_Pending)
        if (load.parsing.valid())
            load.parsing.wait();
}

SceneManager& SceneManager::Of(World& world)
{
    if (SceneManager* manager = world.GetSystem<SceneManager>())
        return *manager;
    return world.AddSystem(std::make_unique<SceneManager>(world));
}

Scene& SceneManager::LoadScene(const std::string& path)
{
    const std::string assetPath = ScenePath(path);
    return Of(World::Current()).Activate(AssetDocument::Load(assetPath), assetPath);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& path)
{
    return Of(World::Current()).StartAsync(path);
}

Scene& SceneManager::LoadSceneFromText(const std::string& text, const std::string& name)
{
    const std::string fileName = name + ".json";
    return Of(World::Current())
        .Activate(AssetDocument::Parse(text, fileName), "scenes/" + fileName, fileName);
}

Scene& SceneManager::GetActiveScene()
{
    return World::Current().ActiveScene();
}

std::string SceneManager::ScenePath(const std::string& nameOrPath)
{
    if (nameOrPath.find('/') != std::string::npos || nameOrPath.ends_with(".json"))
        return nameOrPath;
    return "scenes/" + nameOrPath + ".json";
}

Scene& SceneManager::Activate(const nlohmann::json& document, const std::string& assetPath,
                              std::string fileName)
{
    if (fileName.empty())
        fileName = AssetDocument::FileName(assetPath);
    Scene& scene = m_World.CreateScene(SceneName(assetPath), assetPath);
    {
        LoadTransaction transaction(m_World);
        try
        {
            SceneLoader loader(m_World, transaction);
            loader.BuildScene(document, fileName, scene);
        }
        catch (...)
        {
            transaction.Abort();
            m_World.UnloadScene(scene);
            throw;
        }
        // The old scenes go before the new one wakes, so no Awake ever sees both.
        m_World.SetActiveScene(scene);
        std::vector<Scene*> old;
        for (const auto& loaded : m_World.Scenes())
            if (loaded.get() != &scene && loaded.get() != &m_World.DontDestroyOnLoadScene())
                old.push_back(loaded.get());
        for (Scene* unloaded : old)
            m_World.UnloadScene(*unloaded);
        transaction.Commit();
    }
    m_World.sceneLoaded.Invoke(&scene);
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::StartAsync(const std::string& path)
{
    auto operation = std::make_shared<AsyncOperation>();
    const std::string assetPath = ScenePath(path);
    // The worker holds the operation itself, so a caller dropping its handle cannot pull it away.
    auto parsing = std::async(kParseLaunch,
                              [assetPath, operation]
                              {
                                  try
                                  {
                                      return Parsed{std::make_shared<const nlohmann::json>(
                                                        ReadAndParse(assetPath, *operation)),
                                                    {}};
                                  }
                                  catch (const SceneError& error)
                                  {
                                      return Parsed{{}, error.what()};
                                  }
                              });
#ifdef __EMSCRIPTEN__
    // No thread to wait for: reading at once lets the caller see the load ready within the frame that
    // asked, instead of one frame later.
    parsing.wait();
#endif
    m_Pending.push_back({assetPath, operation, std::move(parsing), std::nullopt});
    return operation;
}

void SceneManager::OnFrameStart(float)
{
    // Activation may load further scenes; work on the list as it was when the frame began.
    std::vector<PendingLoad> pending = std::move(m_Pending);
    m_Pending.clear();
    for (PendingLoad& load : pending)
        if (!Advance(load))
            m_Pending.push_back(std::move(load));
}

bool SceneManager::Advance(PendingLoad& load)
{
    if (!load.parsed)
    {
        // On a simulated clock reading takes no game time, so a run repeats frame for frame whatever the
        // machine's load; on a real clock the frames go on while the file is read.
        if (!m_World.time().realClock)
            load.parsing.wait();
        // A deferred parse (no threads) runs here, on the main loop, when get() asks for it.
        if (load.parsing.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
            return false;
        load.parsed = load.parsing.get();
        // A broken file fails at once rather than waiting for permission to activate.
        if (!load.parsed->error.empty())
            return Fail(load, load.parsed->error);
        // The frame that read the file has done its share: the held work starts with the next one.
        if (!m_HeldSteps.empty())
            return false;
    }
    if (!m_HeldSteps.empty())
        return RunHeldStep(load);
    if (!load.operation->allowSceneActivation)
        return false;
    try
    {
        Activate(*load.parsed->document, load.assetPath);
    }
    catch (const SceneError& error)
    {
        return Fail(load, error.what());
    }
    load.operation->Finish();
    return true;
}

void SceneManager::RunWhileHeld(std::function<void()> step)
{
    m_HeldSteps.push_back(std::move(step));
}

bool SceneManager::RunHeldStep(PendingLoad& load)
{
    const std::function<void()> step = std::move(m_HeldSteps.front());
    m_HeldSteps.pop_front();
    try
    {
        step();
    }
    catch (const SceneError& error)
    {
        m_HeldSteps.clear();
        return Fail(load, error.what());
    }
    return false;
}

bool SceneManager::Fail(PendingLoad& load, const std::string& error)
{
    RK_LOG_ERROR("scene load failed: {}", error);
    load.operation->Finish(error);
    loadFailed.Invoke(error);
    return true;
}

} // namespace rk

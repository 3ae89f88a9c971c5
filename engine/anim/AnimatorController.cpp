/*
 * Builds the fixed list of states, default state and parameter defaults that animators play from.
 * Clips come through the ClipSource callback, so the caller decides how they are loaded and
 * shared. States are all read before the names they refer to are checked, and playback then works
 * with the indices FindState returns.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/JsonCursor.h"
#include "engine/scene/AssetDocument.h"

namespace rk
{

namespace
{

AnimatorState ReadState(const std::string& name, const JsonCursor& entry,
                        const AnimatorController::ClipSource& clips)
{
    AnimatorState state;
    state.name = name;
    state.clip = clips(entry.Member("clip").String());
    state.speed = entry.FloatOr("speed", 1.f);
    state.speedParameter = entry.StringOr("speedParameter", "");
    // An empty name means nothing follows: the animator then stays at the end of a one-shot clip.
    state.next = entry.StringOr("next", "");
    // The fallback is the value AnimatorState starts with, so the default is kept in one place.
    state.exitTransition = entry.FloatOr("exitTransition", state.exitTransition);
    return state;
}

// The caller passes the field that holds the name, so the error points at the reference and not at
// the state list.
void RequireState(const std::vector<AnimatorState>& states, const std::string& name, const JsonCursor& where)
{
    for (const AnimatorState& state : states)
        if (state.name == name)
            return;
    where.Fail("no state named \"" + name + "\"");
}

} // namespace

// Takes the lists as they are. FromJson is where next and default names are checked, so a
// controller made in code has to bring names that match its states.
AnimatorController::AnimatorController(std::string name, std::vector<AnimatorState> states,
                                       std::string defaultState,
                                       std::vector<std::pair<std::string, float>> parameters)
    : m_Name(std::move(name)), m_States(std::move(states)), m_DefaultState(std::move(defaultState)),
      m_Parameters(std::move(parameters))
{
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& assetPath,
                                                                   const ClipSource& clips)
{
    const nlohmann::json document = AssetDocument::Load(assetPath);
    return FromJson(JsonCursor(document, AssetDocument::FileName(assetPath)), clips);
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const JsonCursor& document,
                                                                       const ClipSource& clips)
{
    std::vector<AnimatorState> states;
    const JsonCursor stateList = document.Member("states");
    stateList.ForEachMember([&](const std::string& name, const JsonCursor& entry)
                            { states.push_back(ReadState(name, entry, clips)); });
    // A second pass is needed because a state may name one listed after it: "jump" can lead to
    // "land" before "land" has been read.
    stateList.ForEachMember(
        [&](const std::string&, const JsonCursor& entry)
        {
            if (const std::optional<JsonCursor> next = entry.OptionalMember("next"))
                RequireState(states, next->String(), *next);
        });
    std::string defaultState = document.StringOr("defaultState", "");
    // An empty default is allowed; binding then starts no state, and the animator waits for Play
    // or CrossFade.
    if (!defaultState.empty())
        RequireState(states, defaultState, document.Member("defaultState"));
    std::vector<std::pair<std::string, float>> parameters;
    if (const std::optional<JsonCursor> list = document.OptionalMember("parameters"))
        list->ForEachMember([&](const std::string& name, const JsonCursor& value)
                            { parameters.emplace_back(name, value.Float()); });
    return std::make_shared<const AnimatorController>(document.Member("name").String(), std::move(states),
                                                      std::move(defaultState), std::move(parameters));
}

// Returns the first match, or -1 when there is none. The states do not change after construction,
// so an animator can keep the index and use it for its own per-state lists while this controller
// stays bound.
int AnimatorController::FindState(std::string_view name) const
{
    for (std::size_t i = 0; i < m_States.size(); ++i)
        if (m_States[i].name == name)
            return static_cast<int>(i);
    return -1;
}

} // namespace rk

/*
 * Moves the playing state, and one fading out, through their clips each frame, blends the sampled
 * poses onto the bones and then sends the names of the events passed. Advance and the calls that
 * switch state first go through EnsureReady, which binds a newly assigned controller. A culled
 * model that is not seen keeps its playback moving but leaves its bones alone and sets
 * m_PosePending; ShowPendingPose has to run before the playback, fade or controller is replaced,
 * since the owed pose is computed from them.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/ModelReach.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/RenderRegistry.h"

#include <algorithm>
#include <cmath>

namespace rk
{

namespace
{

// A huge frame on a very short looping clip must not spin here for long.
constexpr int kMaxPassesPerStep = 64;

// Searches depth first in child order, leaving out the object itself. An earlier child's whole
// subtree comes before the next child, so with duplicate names a deep match there wins over a
// shallower one further on.
Transform* FindDescendant(const GameObject& object, std::string_view name)
{
    for (const auto& child : object.children())
    {
        if (child->name == name)
            return child->transform();
        if (Transform* found = FindDescendant(*child, name))
            return found;
    }
    return nullptr;
}

BonePose LocalPose(const Transform& transform)
{
    return {transform.localPosition(), transform.localRotation()};
}

// Magnitudes are compared because a mirrored axis has a negative scale; the largest axis is taken
// so a sphere scaled by it still covers the model when the axes differ.
float LargestScale(const glm::vec3& scale)
{
    const glm::vec3 magnitude = glm::abs(scale);
    return std::max({magnitude.x, magnitude.y, magnitude.z});
}

} // namespace

void Animator::DescribeFields(Fields<Animator>& fields)
{
    fields("controller", &Animator::controller)("speed", &Animator::speed)("cullingMode",
                                                                           &Animator::cullingMode);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> states)
{
    controller = AssetRef<AnimatorController>(std::string(), std::move(states));
    // Binding now rather than at the next Advance lets CurrentStateName and NormalizedTime, which
    // do not bind, report the new default state at once.
    EnsureReady();
}

void Animator::LoadController(const std::string& assetPath)
{
    controller = AssetRef<AnimatorController>(
        assetPath, AssetCache::Of(World::Current()).Load<AnimatorController>(assetPath));
    EnsureReady();
}

bool Animator::EnsureReady()
{
    if (!controller)
        return false;
    // Compares the pointers, so assigning the same controller again keeps its playback running.
    if (controller.shared() != m_Controller)
        Bind();
    return true;
}

void Animator::Bind()
{
    // Must come before the members below change: the owed pose is sampled with the old controller,
    // state and bones. It also clears m_PosePending, so the call inside Rebind does not sample
    // while no state is set.
    ShowPendingPose();
    m_Controller = controller.shared();
    m_Current = {};
    m_Fade = {};
    ++m_Generation;
    Rebind();
    // Adds only the parameters that are missing, so values set before binding, or under an earlier
    // controller, are kept.
    for (const auto& [parameter, value] : m_Controller->parameters())
        m_Parameters.try_emplace(parameter, value);
    if (!m_Controller->defaultState().empty())
        m_Current.state = m_Controller->FindState(m_Controller->defaultState());
}

void Animator::Rebind()
{
    if (!m_Controller)
        return;
    // The rest pose is read from the transforms below, so the owed pose is written first; a culled
    // model then takes the same rest as a visible one.
    ShowPendingPose();
    m_Bones.clear();
    m_TrackBones.clear();
    std::map<std::string, int, std::less<>> boneIndex;
    for (const AnimatorState& state : m_Controller->states())
    {
        std::vector<int>& trackBones = m_TrackBones.emplace_back();
        for (const BoneTrack& track : state.clip->tracks())
        {
            // One slot per bone name is shared by all states, and -1 records a failed search so it
            // is not repeated. If the first clip moves hip and arm and the second arm and a
            // missing tail, m_Bones holds two bones and m_TrackBones reads {0, 1} and {1, -1}.
            auto [slot, added] = boneIndex.try_emplace(track.bone, -1);
            if (added)
                if (Transform* bone = FindDescendant(*gameObject(), track.bone))
                {
                    slot->second = static_cast<int>(m_Bones.size());
                    m_Bones.push_back({track.bone, bone, Ref<Transform>(bone), LocalPose(*bone)});
                }
            trackBones.push_back(slot->second);
        }
    }
    m_Pose.clear();
    for (const Bone& bone : m_Bones)
        m_Pose.push_back(bone.rest);
    m_BonesCheckedAt = World::Current().HierarchyVersion();
    MeasureReach();
}

// Looks at every state's clip, not just the playing one, so a change of state does not require
// measuring the reach again.
float Animator::LargestBoneTravel() const
{
    float travel = 0.f;
    for (const AnimatorState& state : m_Controller->states())
        for (const BoneTrack& track : state.clip->tracks())
            for (const VectorKey& key : track.positionOffset.keys())
                travel = std::max(travel, glm::length(key.value));
    return travel;
}

Transform* Animator::FindBone(std::string_view boneName) const
{
    return FindDescendant(*gameObject(), boneName);
}

int Animator::ResolveState(std::string_view state)
{
    if (!EnsureReady())
    {
        RK_LOG_WARN("Animator on '{}' has no controller; state '{}' ignored", name(), state);
        return -1;
    }
    const int index = m_Controller->FindState(state);
    if (index < 0)
        RK_LOG_WARN("Animator on '{}': controller '{}' has no state '{}'", name(), m_Controller->name(),
                    state);
    return index;
}

bool Animator::HasState(std::string_view state)
{
    return EnsureReady() && m_Controller->FindState(state) >= 0;
}

void Animator::Play(std::string_view state, float normalizedTime)
{
    const int index = ResolveState(state);
    if (index < 0)
        return;
    const float duration = m_Controller->states()[index].clip->duration();
    // Splits the position into whole passes and a fraction: 2.25 on a 2 second clip gives 2 passes
    // and a time of 0.5 seconds, which NormalizedTime reads back as 2.25.
    const float whole = std::floor(normalizedTime);
    ShowPendingPose();
    m_Current = {index, std::clamp(normalizedTime - whole, 0.f, 1.f) * duration, static_cast<int>(whole)};
    m_Fade = {};
    ++m_Generation;
}

void Animator::CrossFade(std::string_view state, float transitionSeconds)
{
    const int index = ResolveState(state);
    if (index < 0)
        return;
    // A state playing without a fade must not restart when asked for again. During a fade the
    // request goes through and begins a new fade from the pose shown.
    if (index == m_Current.state && !m_Fade.active)
        return;
    StartCrossFade(index, transitionSeconds);
    // Ignored requests return before this, so they do not cut short the events being sent.
    ++m_Generation;
}

void Animator::StartCrossFade(int state, float transitionSeconds)
{
    ShowPendingPose();
    // With nothing to fade from, or no time to do it in, the switch is immediate. This also keeps
    // a zero duration out of the division in ApplyPose.
    if (m_Current.state < 0 || transitionSeconds <= 0.f)
    {
        m_Current = {state, 0.f, 0};
        m_Fade = {};
        return;
    }
    // An interrupted fade continues from the pose shown last, so the model never jumps.
    const bool fromSnapshot = m_Fade.active;
    if (fromSnapshot)
        m_SourcePose = m_Pose;
    // The fade has to copy m_Current as its source before the next line resets it.
    m_Fade = {true, fromSnapshot, m_Current, transitionSeconds, 0.f};
    m_Current = {state, 0.f, 0};
}

void Animator::SetFloat(std::string_view parameter, float value)
{
    // The map's std::less<> comparator allows a lookup by string_view, so a string is built only
    // when a parameter is first set.
    auto found = m_Parameters.find(parameter);
    if (found == m_Parameters.end())
        m_Parameters.emplace(std::string(parameter), value);
    else
        found->second = value;
}

float Animator::GetFloat(std::string_view parameter) const
{
    const auto found = m_Parameters.find(parameter);
    return found == m_Parameters.end() ? 0.f : found->second;
}

std::string Animator::CurrentStateName() const
{
    return m_Controller && m_Current.state >= 0 ? m_Controller->states()[m_Current.state].name
                                                : std::string();
}

float Animator::NormalizedTime() const
{
    if (!m_Controller || m_Current.state < 0)
        return 0.f;
    return static_cast<float>(m_Current.passes) +
           m_Current.time / m_Controller->states()[m_Current.state].clip->duration();
}

float Animator::StateRate(int state) const
{
    const AnimatorState& entry = m_Controller->states()[state];
    const float parameter = entry.speedParameter.empty() ? 1.f : GetFloat(entry.speedParameter);
    return std::max(0.f, entry.speed * parameter * speed);
}

// Walks the clip one pass at a time so that events are collected on both sides of a wrap. A
// looping 1 second clip at 0.75 moved by 1.5 collects 0.75 to 1, then 0 to 1, then 0 up to 0.25,
// and stops at 0.25 with two more passes. Time left after the pass limit is dropped.
bool Animator::Step(Playback& playback, float seconds, std::vector<std::string>* events) const
{
    const AnimationClip& clip = *m_Controller->states()[playback.state].clip;
    const float duration = clip.duration();
    // A finished one-shot clip stays at its end and returns false, so its end is reported once and
    // its last events are not sent again.
    if (!clip.loop() && playback.time >= duration)
        return false;
    std::vector<const AnimationEvent*> passed;
    float remaining = seconds * StateRate(playback.state);
    bool ended = false;
    for (int pass = 0; pass < kMaxPassesPerStep && remaining > 0.f; ++pass)
    {
        const float end = playback.time + remaining;
        if (end < duration)
        {
            clip.CollectEvents(playback.time, end, false, passed);
            playback.time = end;
            break;
        }
        clip.CollectEvents(playback.time, duration, true, passed);
        remaining = end - duration;
        if (!clip.loop())
        {
            playback.time = duration;
            ended = true;
            break;
        }
        playback.time = 0.f;
        ++playback.passes;
    }
    // The names are copied, so the list stays good even if a receiver replaces the controller and
    // the clip is freed.
    if (events)
        for (const AnimationEvent* event : passed)
            events->push_back(event->name);
    return ended;
}

void Animator::Advance(float seconds)
{
    if (!EnsureReady() || m_Current.state < 0)
        return;
    std::vector<std::string> events;
    const bool ended = Step(m_Current, seconds, &events);
    if (m_Fade.active)
    {
        // The source passes no event list, so only the playing state sends events; a snapshot has
        // no clip to move.
        if (!m_Fade.fromSnapshot)
            Step(m_Fade.source, seconds, nullptr);
        // Fades follow the animator's speed but not the state's: at speed 2, a 0.4 second fade
        // takes 0.2 seconds.
        m_Fade.elapsed += seconds * speed;
        if (m_Fade.elapsed >= m_Fade.duration)
            m_Fade = {};
    }
    // Every change of state first shows this pose, so a culled model can show it whenever it is seen.
    if (m_Culled && !m_Seen)
        m_PosePending = true;
    else
        ApplyPose();
    // Comes after the pose step so that the fade leaves from the clip's final pose. As a fade
    // source the ended clip no longer moves and holds that pose.
    if (const AnimatorState& state = m_Controller->states()[m_Current.state]; ended && !state.next.empty())
        StartCrossFade(m_Controller->FindState(state.next), state.exitTransition);
    // Last because a receiver may switch state or destroy this animator; no member is touched
    // afterwards.
    SendEvents(events);
}

void Animator::SamplePlayback(const Playback& playback, std::vector<BonePose>& out) const
{
    out.resize(m_Bones.size());
    // Bones that only other states' clips move go back to rest instead of keeping what an earlier
    // state left.
    for (std::size_t b = 0; b < m_Bones.size(); ++b)
        out[b] = m_Bones[b].rest;
    const AnimationClip& clip = *m_Controller->states()[playback.state].clip;
    const std::vector<int>& trackBones = m_TrackBones[playback.state];
    for (std::size_t track = 0; track < trackBones.size(); ++track)
        if (const int bone = trackBones[track]; bone >= 0)
            out[bone] = clip.SampleTrack(track, playback.time, m_Bones[bone].rest);
}

void Animator::ApplyPose()
{
    SamplePlayback(m_Current, m_Pose);
    if (m_Fade.active)
    {
        if (!m_Fade.fromSnapshot)
            SamplePlayback(m_Fade.source, m_SourcePose);
        // Grows from 0 to 1 over the fade: 0.1 seconds into a 0.4 second fade gives 0.25.
        const float weight = std::clamp(m_Fade.elapsed / m_Fade.duration, 0.f, 1.f);
        for (std::size_t b = 0; b < m_Pose.size(); ++b)
            m_Pose[b] = BonePose::Blend(m_SourcePose[b], m_Pose[b], weight);
    }
    // Has to happen before the writes below, since a bone may have been destroyed since the last
    // pose.
    if (World::Current().HierarchyVersion() != m_BonesCheckedAt)
        RefreshBones();
    for (std::size_t b = 0; b < m_Bones.size(); ++b)
        if (Transform* bone = m_Bones[b].transform)
        {
            bone->SetLocalPosition(m_Pose[b].position);
            bone->SetLocalRotation(m_Pose[b].rotation);
        }
    m_PosePending = false;
}

void Animator::ShowPendingPose()
{
    if (m_PosePending)
        ApplyPose();
}

// A bone can only be destroyed by a change to the tree, so its pointer stays good while the version holds.
void Animator::RefreshBones()
{
    // Destroyed bones keep their entry with a null transform, because m_TrackBones and m_Pose
    // refer to bones by position.
    for (Bone& bone : m_Bones)
        bone.transform = bone.ref.Get();
    m_BonesCheckedAt = World::Current().HierarchyVersion();
}

void Animator::SendEvents(const std::vector<std::string>& events)
{
    if (events.empty())
        return;
    // Gathered before any call, so receivers can add or remove components without disturbing the
    // loop; each raw pointer is used only after its Ref is found still set.
    std::vector<std::pair<Ref<Component>, AnimationEventReceiver*>> receivers;
    for (const auto& component : gameObject()->components())
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(component.get()))
            receivers.emplace_back(Ref<Component>(component.get()), receiver);
    const Ref<Animator> self(this);
    const unsigned generation = m_Generation;
    for (const std::string& event : events)
    {
        for (const auto& [component, receiver] : receivers)
            if (component && component->isActiveAndEnabled())
                receiver->OnAnimationEvent(event);
        // A receiver that switched state or removed the model ends this frame's events.
        if (!self || m_Generation != generation)
            return;
    }
}

void Animator::Awake()
{
    EnsureReady();
}

void Animator::OnEnable()
{
    // Remembers the choice made here, so OnDisable leaves the culling targets only if this joined
    // them, even if cullingMode changed in between.
    m_Culled = cullingMode == AnimatorCullingMode::CullUpdateTransforms;
    if (m_Culled)
        RenderRegistry::Current().AddCullingTarget(this);
}

// A disabled animator holds the pose of its last advance, seen or not.
void Animator::OnDisable()
{
    ShowPendingPose();
    if (m_Culled)
        RenderRegistry::Current().RemoveCullingTarget(this);
    m_Culled = false;
}

void Animator::Update()
{
    Advance(Time::deltaTime());
}

void Animator::MeasureReach() const
{
    m_Reach = ModelReach(*gameObject(), m_Controller ? LargestBoneTravel() : 0.f);
    m_ReachMeasuredAt = World::Current().HierarchyVersion();
}

glm::vec4 Animator::CullingSphere() const
{
    // Measures again only after the tree has changed. The reach is in the object's own units, so a
    // reach of 2 under a scale of (1, -3, 2) gives a radius of 6.
    if (World::Current().HierarchyVersion() != m_ReachMeasuredAt)
        MeasureReach();
    return {transform()->position(), m_Reach * LargestScale(transform()->lossyScale())};
}

void Animator::SetSeen(bool seen)
{
    m_Seen = seen;
    if (seen)
        ShowPendingPose();
}

} // namespace rk

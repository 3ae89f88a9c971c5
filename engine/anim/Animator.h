#pragma once
// Plays controller states on a model's bones: play, cross-fade, float parameters and clip events.

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorCullingMode.h"
#include "engine/anim/BonePose.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ICullingTarget.h"
#include "engine/scene/FieldTable.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rk
{

// Animates the bones found by name among its object's descendants. A disabled animator holds its pose.
// Clip events of the state playing (not of one fading out) go to every enabled AnimationEventReceiver
// on the same object, once per pass; a receiver that changes the state ends that frame's remaining events.
class Animator : public Component, public ICullingTarget
{
public:
    // The states and parameters; a new one is bound (bones found, default state played) on next use.
    AssetRef<AnimatorController> controller;
    // Multiplies the playback rate of every state and the progress of cross-fades.
    float speed = 1.f;
    // Whether bones are posed while the model cannot be seen; read when the animator is enabled. The
    // model's bounds are measured when the controller is bound.
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;

    // Declares the serialised fields.
    static void DescribeFields(Fields<Animator>& fields);

    // Uses `controller` (made in code) from now on.
    void SetController(std::shared_ptr<const AnimatorController> states);
    // Uses the controller file at `assetPath`, loaded through the world's asset cache; throws SceneError.
    void LoadController(const std::string& assetPath);
    // Finds the bones again and takes their current local pose as the rest pose.
    void Rebind();
    // The first descendant named `name` (animated or not, e.g. the hand holding the ball), or null.
    Transform* FindBone(std::string_view name) const;

    // Whether the controller has a state named `state`.
    bool HasState(std::string_view state);
    // Jumps to `state` at `normalizedTime` (0..1 of one pass); an unknown state is reported and ignored.
    void Play(std::string_view state, float normalizedTime = 0.f);
    // Blends from the current pose into `state` (from its start) over `transitionSeconds`.
    // Cross-fading into the state already playing (and not fading) changes nothing.
    void CrossFade(std::string_view state, float transitionSeconds);

    // Sets a float parameter.
    void SetFloat(std::string_view name, float value);
    // A float parameter's value; 0 when it was never set.
    float GetFloat(std::string_view name) const;

    // Name of the state playing (the target of a cross-fade); empty when none.
    std::string CurrentStateName() const;
    // Passes completed plus the fraction of the current pass (a finished one-shot clip reads 1).
    float NormalizedTime() const;
    // Whether a cross-fade is running.
    bool IsInTransition() const { return m_Fade.active; }

    // Advances playback by `seconds`, poses the bones, then sends the events passed on the way.
    void Advance(float seconds);

    // Binds the controller's bones.
    void Awake() override;
    // Joins the render pass's culling targets when culled.
    void OnEnable() override;
    // Shows the pose of the last advance and leaves the culling targets.
    void OnDisable() override;
    // Advances by the frame's game time.
    void Update() override;

    // The sphere around this object that holds every pose of its model, as the model is now.
    glm::vec4 CullingSphere() const override;
    // This object: its model is what it moves.
    const Transform* CullingRoot() const override { return transform(); }
    // A culled model seen again shows the pose of this moment.
    void SetSeen(bool seen) override;

private:
    // Where one state's clip is.
    struct Playback
    {
        // Index of the state in the controller; -1 for none.
        int state = -1;
        // Seconds into the clip.
        float time = 0.f;
        // Whole loops completed.
        int passes = 0;
    };
    // A running cross-fade from the previous state.
    struct Fade
    {
        // Whether a fade is running.
        bool active = false;
        // Whether the source is a frozen pose (an interrupted fade) rather than a playing state.
        bool fromSnapshot = false;
        // The state faded away from.
        Playback source;
        // Seconds the fade takes.
        float duration = 0.f;
        // Seconds of the fade gone by.
        float elapsed = 0.f;
    };
    // A bone the controller's clips animate.
    struct Bone
    {
        // Name of the bone's object.
        std::string name;
        // The bone's transform, read every frame; checked against `ref` whenever the tree changed.
        Transform* transform;
        // The same transform, null once it is destroyed.
        Ref<Transform> ref;
        // Its pose before any clip moved it.
        BonePose rest;
    };

    // Binds the controller if it changed; false when there is none.
    bool EnsureReady();
    // Index of the named state, with a warning when it cannot be found; -1 then.
    int ResolveState(std::string_view state);
    // Switches to `state`, fading from the current one over `transitionSeconds`.
    void StartCrossFade(int state, float transitionSeconds);
    // Clip seconds per game second for `state`, from its speed, its parameter and ours.
    float StateRate(int state) const;
    // Moves `playback` on by `seconds`, collecting the events passed; true when a one-shot clip ended.
    bool Step(Playback& playback, float seconds, std::vector<std::string>* events) const;
    // The bone poses `playback` shows, into `out`.
    void SamplePlayback(const Playback& playback, std::vector<BonePose>& out) const;
    // Blends the current and fading poses and writes them to the bones.
    void ApplyPose();
    // Applies the pose a culled advance left unshown, so that what follows starts from it.
    void ShowPendingPose();
    // Drops bones destroyed since the tree last changed.
    void RefreshBones();
    // The largest clip offset of any bone's position, for the model's bounds.
    float LargestBoneTravel() const;
    // Measures m_Reach for the model as it is now; without a controller its joints stay put.
    void MeasureReach() const;
    // Sends `events` to the object's receivers until one of them changes the state.
    void SendEvents(const std::vector<std::string>& events);

    // Takes the assigned controller: resets playback, binds the bones and starts the default state.
    void Bind();

    // The controller bound last.
    std::shared_ptr<const AnimatorController> m_Controller;
    // Bones found under this object.
    std::vector<Bone> m_Bones;
    // For each state, the bone index of each of its clip's tracks (-1 when missing).
    std::vector<std::vector<int>> m_TrackBones;
    // Pose shown last, one per bone.
    std::vector<BonePose> m_Pose;
    // Pose faded away from.
    std::vector<BonePose> m_SourcePose;
    // Float parameters by name.
    std::map<std::string, float, std::less<>> m_Parameters;
    // The state playing.
    Playback m_Current;
    // The cross-fade running, if any.
    Fade m_Fade;
    // Bumped on every state change, so event sending notices a receiver's switch.
    unsigned m_Generation = 0;
    // The world's hierarchy version when the bone pointers were last checked.
    std::uint64_t m_BonesCheckedAt = 0;
    // How far the model reaches from this object, in its own units; see ModelReach. Measured again after
    // the tree changes, since the meshes gathered with the model are those under it now.
    mutable float m_Reach = 0.f;
    // The world's hierarchy version when m_Reach was measured.
    mutable std::uint64_t m_ReachMeasuredAt = 0;
    // Whether the render pass tells this animator when it is seen.
    bool m_Culled = false;
    // Whether the last drawn frame could show the model.
    bool m_Seen = false;
    // Whether the pose of the last advance is not on the bones yet.
    bool m_PosePending = false;
};

} // namespace rk

#pragma once
// Plays controller states on a model's bones: play, cross-fade, float parameters and clip events.

#include "engine/anim/AnimatorController.h"
#include "engine/anim/BonePose.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/FieldTable.h"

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
class Animator : public Component
{
public:
    // The states and parameters; a new one is bound (bones found, default state played) on next use.
    AssetRef<AnimatorController> controller;
    // Multiplies the playback rate of every state and the progress of cross-fades.
    float speed = 1.f;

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
    // Advances by the frame's game time.
    void Update() override;

private:
    struct Playback
    {
        int state = -1;
        float time = 0.f;
        int passes = 0;
    };
    struct Fade
    {
        bool active = false;
        bool fromSnapshot = false;
        Playback source;
        float duration = 0.f;
        float elapsed = 0.f;
    };
    struct Bone
    {
        std::string name;
        Ref<Transform> transform;
        BonePose rest;
    };

    bool EnsureReady();
    int ResolveState(std::string_view state);
    void StartCrossFade(int state, float transitionSeconds);
    float StateRate(int state) const;
    bool Step(Playback& playback, float seconds, std::vector<std::string>* events) const;
    void SamplePlayback(const Playback& playback, std::vector<BonePose>& out) const;
    void ApplyPose();
    void SendEvents(const std::vector<std::string>& events);

    void Bind();

    std::shared_ptr<const AnimatorController> m_Controller;
    std::vector<Bone> m_Bones;
    std::vector<std::vector<int>> m_TrackBones;
    std::vector<BonePose> m_Pose;
    std::vector<BonePose> m_SourcePose;
    std::map<std::string, float, std::less<>> m_Parameters;
    Playback m_Current;
    Fade m_Fade;
    unsigned m_Generation = 0;
};

} // namespace rk

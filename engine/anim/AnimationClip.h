#pragma once
// An immutable animation: bone tracks over a duration, looping or not, with timed events.

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/BonePose.h"
#include "engine/anim/BoneTrack.h"

#include <memory>
#include <string>
#include <vector>

namespace rk
{

class JsonCursor;

// Clip data shared by every animator that plays it.
class AnimationClip
{
public:
    // A clip of `duration` seconds (at least a tiny positive length).
    AnimationClip(std::string name, float duration, bool loop, std::vector<BoneTrack> tracks,
                  std::vector<AnimationEvent> events);

    // Reads the clip file at `assetPath` under the assets folder; throws SceneError naming the file and
    // the JSON path of a fault.
    static std::shared_ptr<const AnimationClip> Load(const std::string& assetPath);
    // Reads a clip from a parsed document (its format already checked).
    static std::shared_ptr<const AnimationClip> FromJson(const JsonCursor& document);

    // The clip's name.
    const std::string& name() const { return m_Name; }
    // Length of one pass in seconds.
    float duration() const { return m_Duration; }
    // Whether playback wraps to the start after each pass.
    bool loop() const { return m_Loop; }
    // The bone tracks.
    const std::vector<BoneTrack>& tracks() const { return m_Tracks; }
    // The events in time order.
    const std::vector<AnimationEvent>& events() const { return m_Events; }

    // Pose of track `track` at clip time `time`, starting from the bone's rest pose.
    BonePose SampleTrack(std::size_t track, float time, const BonePose& rest) const;
    // Appends the events with from <= time < to (and time == to when `includeEnd`), in order.
    void CollectEvents(float from, float to, bool includeEnd, std::vector<const AnimationEvent*>& out) const;

private:
    // The clip's name.
    std::string m_Name;
    // Length in seconds.
    float m_Duration;
    // Whether the clip loops.
    bool m_Loop;
    // One track per animated bone.
    std::vector<BoneTrack> m_Tracks;
    // Events in time order.
    std::vector<AnimationEvent> m_Events;
};

} // namespace rk

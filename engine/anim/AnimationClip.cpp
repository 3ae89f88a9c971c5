/*
 * Reads a clip from its JSON document and answers what it shows, and which events it passes, at
 * given times. The duration is read and checked first because key and event times are checked
 * against it; the constructor then puts the events in time order. Sampling and collecting only
 * read the clip, so animators can share one while each keeps its own playback time.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/JsonCursor.h"
#include "engine/core/Transform.h"
#include "engine/scene/AssetDocument.h"

#include <algorithm>

namespace rk
{

namespace
{

// The constructor raises a zero or negative duration to this, so Animator::NormalizedTime, which
// divides by the length, does not divide by zero.
constexpr float kShortestClip = 1e-3f;

Interpolation ReadInterpolation(const JsonCursor& owner, Interpolation fallback)
{
    const std::optional<JsonCursor> member = owner.OptionalMember("interpolation");
    if (!member)
        return fallback;
    const std::optional<Interpolation> parsed = ParseInterpolation(member->String());
    if (!parsed)
        member->Fail("unknown interpolation \"" + member->String() + "\" (linear or smooth)");
    return *parsed;
}

// A key is written [time, x, y, z] to keep clip files short.
VectorKey ReadKey(const JsonCursor& key, float duration)
{
    if (key.ArraySize() != 4)
        key.Fail("expected a key [time, x, y, z]");
    const float time = key.Element(0).Float();
    if (time < 0.f || time > duration)
        key.Element(0).Fail("key time outside the clip's duration");
    return {time, {key.Element(1).Float(), key.Element(2).Float(), key.Element(3).Float()}};
}

// A missing list gives an empty track, which SampleTrack takes as leaving that part at rest; a
// list that is present but empty is an error.
KeyframeTrack ReadTrack(const std::optional<JsonCursor>& keys, float duration, Interpolation interpolation)
{
    if (!keys)
        return {};
    std::vector<VectorKey> read;
    for (std::size_t i = 0; i < keys->ArraySize(); ++i)
        read.push_back(ReadKey(keys->Element(i), duration));
    if (read.empty())
        keys->Fail("a track needs at least one key");
    return KeyframeTrack(std::move(read), interpolation);
}

std::vector<BoneTrack> ReadBoneTracks(const JsonCursor& document, float duration)
{
    const Interpolation clipInterpolation = ReadInterpolation(document, Interpolation::Smooth);
    std::vector<BoneTrack> tracks;
    document.Member("tracks").ForEachMember(
        [&](const std::string& bone, const JsonCursor& track)
        {
            // The nearest setting wins: the track's own, then the clip's, then smooth.
            const Interpolation interpolation = ReadInterpolation(track, clipInterpolation);
            BoneTrack read{bone, ReadTrack(track.OptionalMember("rotation"), duration, interpolation),
                           ReadTrack(track.OptionalMember("positionOffset"), duration, interpolation)};
            if (read.rotation.empty() && read.positionOffset.empty())
                track.Fail("a bone track needs \"rotation\" or \"positionOffset\" keys");
            tracks.push_back(std::move(read));
        });
    return tracks;
}

std::vector<AnimationEvent> ReadEvents(const JsonCursor& document, float duration)
{
    std::vector<AnimationEvent> events;
    const std::optional<JsonCursor> list = document.OptionalMember("events");
    if (!list)
        return events;
    for (std::size_t i = 0; i < list->ArraySize(); ++i)
    {
        const JsonCursor entry = list->Element(i);
        const JsonCursor time = entry.Member("time");
        AnimationEvent event{time.Float(), entry.Member("name").String()};
        // Both ends are allowed: an event at exactly the duration is still reached, as the
        // animator closes each pass with includeEnd set.
        if (event.time < 0.f || event.time > duration)
            time.Fail("event time outside the clip's duration");
        if (event.name.empty())
            entry.Member("name").Fail("an event needs a name");
        events.push_back(std::move(event));
    }
    return events;
}

} // namespace

AnimationClip::AnimationClip(std::string name, float duration, bool loop, std::vector<BoneTrack> tracks,
                             std::vector<AnimationEvent> events)
    : m_Name(std::move(name)), m_Duration(std::max(duration, kShortestClip)), m_Loop(loop),
      m_Tracks(std::move(tracks)), m_Events(std::move(events))
{
    // CollectEvents reports in stored order, so the time order comes from here; a stable sort
    // keeps events at the same time in the order given.
    std::stable_sort(m_Events.begin(), m_Events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& assetPath)
{
    const nlohmann::json document = AssetDocument::Load(assetPath);
    return FromJson(JsonCursor(document, AssetDocument::FileName(assetPath)));
}

std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const JsonCursor& document)
{
    const JsonCursor durationField = document.Member("duration");
    const float duration = durationField.Float();
    // The negated comparison refuses NaN as well as zero and negative values.
    if (!(duration > 0.f))
        durationField.Fail("duration must be positive");
    return std::make_shared<const AnimationClip>(
        document.Member("name").String(), duration, document.BoolOr("loop", false),
        ReadBoneTracks(document, duration), ReadEvents(document, duration));
}

// Rotation keys replace the rest rotation, while position keys are added to the rest position: a
// rest height of 1 with an offset of 0.2 gives 1.2.
BonePose AnimationClip::SampleTrack(std::size_t track, float time, const BonePose& rest) const
{
    const BoneTrack& bone = m_Tracks[track];
    BonePose pose = rest;
    if (!bone.rotation.empty())
        pose.rotation = Transform::EulerToQuat(bone.rotation.Sample(time));
    if (!bone.positionOffset.empty())
        pose.position = rest.position + bone.positionOffset.Sample(time);
    return pose;
}

// The half-open range lets back-to-back steps share a boundary without sending twice: with 0 to
// 0.5 and then 0.5 to 0.8, an event at 0.5 falls in the second only. The pointers added to out
// point into this clip and are good only while it lives.
void AnimationClip::CollectEvents(float from, float to, bool includeEnd,
                                  std::vector<const AnimationEvent*>& out) const
{
    for (const AnimationEvent& event : m_Events)
        if (event.time >= from && (event.time < to || (includeEnd && event.time == to)))
            out.push_back(&event);
}

} // namespace rk

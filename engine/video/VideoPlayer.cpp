/*
 * Shows a video in a UI image by holding two pictures: the one on show and the next, decoded
 * ahead. Prepare opens the source and fills both; Update adds game time while playing, and Advance
 * moves on when the next picture's time has come. No next picture means the clip is at its last
 * one, which leads to a restart or a stop. Close undoes all of this and is shared by Stop,
 * destruction and a change of source.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiImage.h"

#include <string_view>

namespace rk
{

namespace
{
constexpr std::string_view kFileScheme = "file://";
} // namespace

void VideoPlayer::SetClip(AssetRef<VideoClip> value)
{
    // Without this Prepare would find the old decoder and keep playing the old source. It also
    // stops playback, so Play must be called again.
    Close();
    clip = std::move(value);
}

void VideoPlayer::SetUrl(std::string value)
{
    Close();
    url = std::move(value);
}

std::string VideoPlayer::SourcePath() const
{
    if (!url.empty())
        return url.starts_with(kFileScheme) ? url.substr(kFileScheme.size()) : url;
    return clip ? clip->filePath : std::string();
}

void VideoPlayer::Prepare()
{
    if (isPrepared())
        return;
    const std::string path = SourcePath();
    if (path.empty())
    {
        RK_LOG_WARN("video player {}: nothing to play", name());
        return;
    }
    m_Decoder = VideoDecoder::Open(path);
    if (!m_Decoder)
        return;
    std::optional<VideoFrame> first = m_Decoder->Next();
    if (!first)
    {
        RK_LOG_WARN("video player {}: {} holds no picture", name(), path);
        m_Decoder.reset();
        return;
    }
    m_Time = 0.0;
    m_AtEnd = false;
    Show(std::move(*first));
    // Stays empty for a clip of one picture, which Advance then treats as its last.
    m_Next = m_Decoder->Next();
}

void VideoPlayer::Play()
{
    Prepare();
    if (!isPrepared())
        return;
    // Only a clip that ran out starts over; after Pause, m_Time is unchanged and play goes on from
    // there.
    if (m_AtEnd && !Restart())
        return;
    m_Playing = true;
}

void VideoPlayer::Pause()
{
    m_Playing = false;
}

void VideoPlayer::Stop()
{
    Close();
}

void VideoPlayer::OnEnable()
{
    if (playOnAwake)
        Play();
}

void VideoPlayer::Update()
{
    if (!m_Playing)
        return;
    m_Time += Time::deltaTime();
    Advance();
}

void VideoPlayer::Advance()
{
    // A long game frame can pass several pictures: with times 0.04 and 0.08 and m_Time at 0.09,
    // both are shown in turn and the second stays.
    while (m_Next && m_Next->time <= m_Time)
    {
        Show(std::move(*m_Next));
        m_Next = m_Decoder->Next();
    }
    if (m_Next)
        return;
    // The last picture stays up for one picture's time before the clip ends or starts over.
    const double lastTime = m_Shown ? m_Shown->time : 0.0;
    // With a duration of 2.0 and the last picture at 1.96, it stays until 2.0. An unknown duration
    // is 0, which gives no extra time.
    const double frameTime = m_Decoder->Duration() > lastTime ? m_Decoder->Duration() - lastTime : 0.0;
    if (m_Time < lastTime + frameTime)
        return;
    // If the restart fails, a looping clip ends like any other.
    if (isLooping && Restart())
        return;
    m_Playing = false;
    m_AtEnd = true;
}

bool VideoPlayer::Restart()
{
    if (!m_Decoder->Rewind())
        return false;
    std::optional<VideoFrame> first = m_Decoder->Next();
    if (!first)
        return false;
    m_Time = 0.0;
    m_AtEnd = false;
    Show(std::move(*first));
    m_Next = m_Decoder->Next();
    return true;
}

void VideoPlayer::Show(VideoFrame frame)
{
    m_Shown = std::move(frame);
    Upload();
}

UiImage* VideoPlayer::Target() const
{
    if (UiImage* image = targetImage.Get())
        return image;
    return GetComponent<UiImage>();
}

void VideoPlayer::Upload()
{
    UiImage* image = Target();
    RenderSystem* renderSystem = RenderSystem::Current();
    if (!image || !renderSystem || !m_Shown)
        return;
    // The renderer has no texture update: a small clip's picture is cheap to upload afresh.
    ReleaseTexture();
    m_Texture = renderSystem->Renderer().CreateTexture(m_Shown->image);
    m_TextureOwner = renderSystem;
    image->texture = m_Texture;
}

void VideoPlayer::ReleaseTexture()
{
    // The owner is compared with the current render system before it is used, so one that has
    // since been replaced is not called.
    if (m_Texture != kWhiteTexture && m_TextureOwner && m_TextureOwner == RenderSystem::Current())
        m_TextureOwner->Renderer().DestroyTexture(m_Texture);
    // An image that was given another texture in the meantime keeps it.
    if (UiImage* image = Target(); image && image->texture == m_Texture)
        image->texture = kWhiteTexture;
    m_Texture = kWhiteTexture;
    m_TextureOwner = nullptr;
}

void VideoPlayer::Close()
{
    m_Decoder.reset();
    m_Shown.reset();
    m_Next.reset();
    m_Playing = false;
    m_AtEnd = false;
    m_Time = 0.0;
    ReleaseTexture();
}

void VideoPlayer::OnDestroy()
{
    Close();
}

void VideoPlayer::DescribeFields(Fields<VideoPlayer>& fields)
{
    fields("clip", &VideoPlayer::clip)("url", &VideoPlayer::url)("targetImage", &VideoPlayer::targetImage)(
        "playOnAwake", &VideoPlayer::playOnAwake)("isLooping", &VideoPlayer::isLooping);
}

} // namespace rk

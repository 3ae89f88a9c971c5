#pragma once
// Plays a clip (an asset or a file address) into a UI image, one picture at a time as game time passes.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/TextureId.h"
#include "engine/scene/AssetRef.h"
#include "engine/scene/Fields.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"

#include <memory>
#include <optional>
#include <string>

namespace rk
{

class RenderSystem;
class UiImage;

// The player component. Preparing opens the file and decodes the first picture; playing shows each
// picture when the game time since play reaches its time.
class VideoPlayer : public Component
{
public:
    // The clip played when no address is set.
    AssetRef<VideoClip> clip;
    // A "file://" address or a plain path; wins over the clip when set.
    std::string url;
    // The image that shows the pictures (the image on this object when empty).
    Ref<UiImage> targetImage;
    // Starts playing when enabled.
    bool playOnAwake = true;
    // Starts again from the first picture at the end instead of stopping.
    bool isLooping = true;

    // Plays `value` from now on (drops the prepared file).
    void SetClip(AssetRef<VideoClip> value);
    // Plays the file at `value` from now on (drops the prepared file).
    void SetUrl(std::string value);
    // Opens the source and decodes its first picture; on failure stays unprepared, with one log line.
    void Prepare();
    // Whether the source is open and its first picture ready.
    bool isPrepared() const { return m_Decoder != nullptr; }
    // Whether the clip is advancing.
    bool isPlaying() const { return m_Playing; }
    // Starts (preparing first when needed), or starts again from the beginning after the end.
    void Play();
    // Holds the current picture.
    void Pause();
    // Stops, closes the file and clears the picture.
    void Stop();
    // Seconds of the clip played.
    double time() const { return m_Time; }
    // The picture on show, or null before the first.
    const Image* CurrentPicture() const { return m_Shown ? &m_Shown->image : nullptr; }

    // Starts when playOnAwake is set.
    void OnEnable() override;
    // Advances by the frame's game time.
    void Update() override;
    // Frees the texture.
    void OnDestroy() override;

    // Serialised fields, in file order.
    static void DescribeFields(Fields<VideoPlayer>& fields);

private:
    // The file the current source names ("" when none).
    std::string SourcePath() const;
    // Shows every picture whose time has come; handles the end.
    void Advance();
    // Makes `frame` the picture on show and hands it to the image.
    void Show(VideoFrame frame);
    // Back to the first picture; false when the file cannot seek.
    bool Restart();
    // Puts the shown picture into the renderer and the target image.
    void Upload();
    // Frees the texture made for the last picture.
    void ReleaseTexture();
    // Drops the decoder and pictures.
    void Close();
    // The image showing the pictures.
    UiImage* Target() const;

    // The open file.
    std::unique_ptr<VideoDecoder> m_Decoder;
    // The picture on show.
    std::optional<VideoFrame> m_Shown;
    // The next picture, decoded ahead.
    std::optional<VideoFrame> m_Next;
    // Seconds since the clip's start.
    double m_Time = 0.0;
    // Whether the clip advances.
    bool m_Playing = false;
    // Whether the last picture was reached (so Play starts over).
    bool m_AtEnd = false;
    // The renderer that holds the texture.
    RenderSystem* m_TextureOwner = nullptr;
    // The texture of the shown picture.
    TextureId m_Texture = kWhiteTexture;
};

} // namespace rk

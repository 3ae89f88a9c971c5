#pragma once
// Reads the pictures of a video file in order, converted to RGBA (FFmpeg behind the interface).

#include "engine/video/VideoFrame.h"

#include <memory>
#include <optional>
#include <string>

namespace rk
{

// A decoder over one open file. Not copyable; each player owns its own.
class VideoDecoder
{
public:
    // Opens the first video stream of `path`; nothing (with a logged reason) when the file cannot be read.
    static std::unique_ptr<VideoDecoder> Open(const std::string& path);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Picture width in pixels.
    int Width() const;
    // Picture height in pixels.
    int Height() const;
    // Length of the clip in seconds (0 when the file does not say).
    double Duration() const;
    // The next picture, or nothing at the end of the clip or on a damaged packet stream.
    std::optional<VideoFrame> Next();
    // Starts again from the first picture; false when the file cannot seek.
    bool Rewind();

private:
    struct State;
    explicit VideoDecoder(std::unique_ptr<State> state);
    // Feeds packets until the codec gives a picture; false at the end.
    bool ReceivePicture();
    // Converts the codec's current picture to RGBA.
    VideoFrame ConvertPicture() const;

    // The FFmpeg contexts.
    std::unique_ptr<State> m_State;
};

} // namespace rk

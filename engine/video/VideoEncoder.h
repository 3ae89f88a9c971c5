#pragma once
// Writes RGBA pictures as an MP4 file (MPEG-4 Part 2, FFmpeg's own encoder): our clips are made, not fetched.

#include "engine/render/Image.h"

#include <memory>
#include <string>

namespace rk
{

// An encoder writing one file; call Finish to complete it.
class VideoEncoder
{
public:
    // Creates `path` for pictures of `width` x `height` (even numbers) at `framesPerSecond`; nothing
    // (with a logged reason) when the file or the encoder cannot be made.
    static std::unique_ptr<VideoEncoder> Create(const std::string& path, int width, int height,
                                                int framesPerSecond);
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // Appends one picture of the size given at creation; false when it cannot be encoded.
    bool Add(const Image& picture);
    // Flushes the encoder and closes the file; false when the file is incomplete.
    bool Finish();

private:
    struct State;
    explicit VideoEncoder(std::unique_ptr<State> state);
    // Sends a picture (or the end, for null) and writes every packet the encoder gives back.
    bool Encode(bool flush);

    // The FFmpeg contexts.
    std::unique_ptr<State> m_State;
};

} // namespace rk

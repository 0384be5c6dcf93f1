/*
 * Ties the JSON keys of a frame run to the members that hold their values.
 */
#include "platform/engine/video/VideoFrameRun.h"

#include "platform/engine/TypeDescription.h"

namespace engine {

void VideoFrameRun::Describe(StructDescription<VideoFrameRun>& d) {
  d.Field("count", &VideoFrameRun::count);
  d.Field("color", &VideoFrameRun::color);
  d.Field("image", &VideoFrameRun::image);
}

} // namespace engine

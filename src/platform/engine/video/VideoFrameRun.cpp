#include "platform/engine/video/VideoFrameRun.h"

namespace engine {

void VideoFrameRun::Describe(StructDescription<VideoFrameRun>& d) {
  d.Field("count", &VideoFrameRun::count);
  d.Field("color", &VideoFrameRun::color);
  d.Field("image", &VideoFrameRun::image);
}

} // namespace engine

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Describe.h"

namespace engine {

// A control's way to save the recording of the current scene (the pause menu's SAVE
// REPLAY button calls SaveRecording): it asks the program, which saves it after the
// frame under recordings/ in the data directory.
class RecordingSaver : public Component {
public:
  static void Describe(TypeDescription<RecordingSaver>& d);

  void SaveRecording();
};

} // namespace engine

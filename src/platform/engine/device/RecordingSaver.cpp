/*
 * Registers the component with one operation that can be called by name, which logs the wish and
 * hands it to Application; no file is touched here.
 */
#include "platform/engine/device/RecordingSaver.h"

#include "platform/engine/Log.h"
#include "platform/engine/TypeDescription.h"
#include "platform/engine/device/Application.h"

namespace engine {

void RecordingSaver::Describe(TypeDescription<RecordingSaver>& d) {
  d.Operation("SaveRecording", &RecordingSaver::SaveRecording);
}
REGISTER_COMPONENT(RecordingSaver);

void RecordingSaver::SaveRecording() {
  Log::Info("the recording of this scene is asked for");
  Application::RequestRecordingSave();
}

} // namespace engine

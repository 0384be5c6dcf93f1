/*
 * Wraps the text that the asset store reads for a path in a shared object.
 */
#include "platform/engine/TextAsset.h"

#include "platform/engine/AssetStore.h"

namespace engine {

std::shared_ptr<TextAsset> TextAsset::LoadAsset(AssetStore& store, const std::string& path) {
  return std::make_shared<TextAsset>(store.ReadText(path));
}

} // namespace engine

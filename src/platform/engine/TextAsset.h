#pragma once

#include <memory>
#include <string>

namespace engine {

class AssetStore;

// A text file of the content: briefings, subtitles, credits.
class TextAsset {
public:
  explicit TextAsset(std::string text) : text(std::move(text)) {}
  const std::string& Text() const { return text; }

  static std::shared_ptr<TextAsset> LoadAsset(AssetStore& store, const std::string& path);

private:
  std::string text;
};

} // namespace engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class GltfModel;

// Models as read from their glTF files, kept in a folder of the data directory in the
// game's own binary form, so that a second start reads each in one go instead of
// parsing its JSON and decoding its buffers again. An entry is found by a hash of the
// model's file and of every file it names; anything unexpected in an entry (another
// version of the game, a cut-short write) makes it be read from the glTF again.
class GltfModelCache {
public:
  explicit GltfModelCache(std::filesystem::path folder) : folder(std::move(folder)) {}

  // The model of `file` (named `name`): from the folder when it holds it, else read from
  // the file and kept there for the next time. Errors in the file are thrown as
  // GltfModel::Load throws them.
  std::shared_ptr<GltfModel> Load(const std::filesystem::path& file, const std::string& name) const;

  // The hash of the model file's bytes and those of the files it names by "uri".
  static std::uint64_t HashOf(const std::filesystem::path& file);

private:
  std::shared_ptr<GltfModel> Read(const std::filesystem::path& entry, const std::string& name) const;
  void Write(const std::filesystem::path& entry, const GltfModel& model) const;

  std::filesystem::path folder;
};

} // namespace engine

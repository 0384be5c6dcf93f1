/*
 * Checks that GltfModelCache gives back the same model as reading the glTF directly, and that its
 * entries follow the content of the model's files. Each test works in its own TempDir; those that
 * load through the cache let it write to a "kept" folder, which Entries lists to see what was
 * stored. ExpectSame then compares a cached model with one from GltfModel::Load, after a first
 * load, a repeated one and one with a damaged entry.
 */
#include "platform/engine/render/GltfModelCache.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/render/GltfFixture.h"
#include "platform/engine/render/GltfModel.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

// Gives an empty list when the folder does not exist. The order of a directory listing is
// unspecified, so callers with more than one entry compare paths instead of relying on positions.
std::vector<std::filesystem::path> Entries(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  if (std::filesystem::exists(folder)) {
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
      found.push_back(e.path());
    }
  }
  return found;
}

// Every field, bit for bit: a kept model must animate and draw as the one read from glTF.
void ExpectSame(const GltfModel& a, const GltfModel& b) {
  EXPECT_EQ(a.Name(), b.Name());
  // The sizes are asserted because the loops index b by a's size, and a mismatch must end the
  // comparison before it reads past b. The assertion returns from this function only; the calling
  // test goes on.
  ASSERT_EQ(a.Nodes().size(), b.Nodes().size());
  for (std::size_t i = 0; i < a.Nodes().size(); ++i) {
    const auto &x = a.Nodes()[i], &y = b.Nodes()[i];
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.parent, y.parent);
    EXPECT_EQ(x.skin, y.skin);
    EXPECT_EQ(x.translation, y.translation);
    EXPECT_EQ(x.rotation, y.rotation);
    EXPECT_EQ(x.scale, y.scale);
  }
  ASSERT_EQ(a.Primitives().size(), b.Primitives().size());
  for (std::size_t i = 0; i < a.Primitives().size(); ++i) {
    const auto &x = a.Primitives()[i], &y = b.Primitives()[i];
    EXPECT_EQ(x.node, y.node);
    EXPECT_EQ(x.skin, y.skin);
    EXPECT_EQ(x.material, y.material);
    EXPECT_EQ(x.baseColor, y.baseColor);
    EXPECT_EQ(x.indices, y.indices);
    ASSERT_EQ(x.vertices.size(), y.vertices.size());
    // Compares raw bytes, so even 0 and -0 count as different, and so would any padding inside
    // Vertex.
    EXPECT_EQ(std::memcmp(x.vertices.data(), y.vertices.data(), x.vertices.size() * sizeof(GltfModel::Vertex)), 0);
  }
  ASSERT_EQ(a.Skins().size(), b.Skins().size());
  for (std::size_t i = 0; i < a.Skins().size(); ++i) {
    EXPECT_EQ(a.Skins()[i].name, b.Skins()[i].name);
    EXPECT_EQ(a.Skins()[i].joints, b.Skins()[i].joints);
    EXPECT_EQ(a.Skins()[i].inverseBind, b.Skins()[i].inverseBind);
  }
  ASSERT_EQ(a.Clips().size(), b.Clips().size());
  for (std::size_t i = 0; i < a.Clips().size(); ++i) {
    const auto &x = a.Clips()[i], &y = b.Clips()[i];
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.duration, y.duration);
    ASSERT_EQ(x.channels.size(), y.channels.size());
    for (std::size_t c = 0; c < x.channels.size(); ++c) {
      EXPECT_EQ(x.channels[c].node, y.channels[c].node);
      EXPECT_EQ(x.channels[c].path, y.channels[c].path);
      EXPECT_EQ(x.channels[c].step, y.channels[c].step);
      EXPECT_EQ(x.channels[c].times, y.channels[c].times);
      EXPECT_EQ(x.channels[c].values, y.channels[c].values);
    }
  }
}

TEST(GltfModelCache, KeepsAModelAndReadsItBackTheSame) {
  TempDir dir;
  dir.Write("m.gltf", GltfFixture().Text());
  const auto read = GltfModel::Load(dir.Root() / "m.gltf", "models/m.gltf");
  const GltfModelCache cache(dir.Root() / "kept");

  // The folder holds nothing yet, so this load has to go to the glTF and leave an entry behind.
  // The next one finds that entry.
  const auto first = cache.Load(dir.Root() / "m.gltf", "models/m.gltf");
  ASSERT_EQ(Entries(dir.Root() / "kept").size(), 1u); // nothing left aside
  const auto second = cache.Load(dir.Root() / "m.gltf", "models/m.gltf");
  ExpectSame(*read, *first);
  ExpectSame(*read, *second);
  // Read under the name it is asked for, not the one it was kept under.
  EXPECT_EQ(cache.Load(dir.Root() / "m.gltf", "models/other.gltf")->Name(), "models/other.gltf");
}

TEST(GltfModelCache, FindsAnEntryByTheModelsContent) {
  TempDir dir;
  GltfFixture other;
  // Changing the root's name is enough to give the file other content, and it also shows later
  // which of the two models was read.
  other.gltf["nodes"][0]["name"] = "Other";
  dir.Write("a.gltf", GltfFixture().Text());
  dir.Write("b.gltf", other.Text());
  const GltfModelCache cache(dir.Root() / "kept");
  cache.Load(dir.Root() / "a.gltf", "a");
  // Taken before b is loaded, so that b's entry can be told apart as the one with another path.
  const auto entriesOfA = Entries(dir.Root() / "kept");
  ASSERT_EQ(entriesOfA.size(), 1u);
  cache.Load(dir.Root() / "b.gltf", "b");
  ASSERT_EQ(Entries(dir.Root() / "kept").size(), 2u);
  // b's entry put in a's place: loading a now reads it, so the entry is what is read.
  for (const auto& e : Entries(dir.Root() / "kept")) {
    // Entries has already returned a finished list, so overwriting a file does not disturb the
    // iteration. The name of a's entry stays and its content becomes b's.
    if (e != entriesOfA[0]) {
      std::filesystem::copy_file(e, entriesOfA[0], std::filesystem::copy_options::overwrite_existing);
    }
  }
  EXPECT_EQ(cache.Load(dir.Root() / "a.gltf", "a")->Nodes()[0].name, "Other");
}

TEST(GltfModelCache, ReadsTheGltfAgainWhenAnEntryIsDamaged) {
  TempDir dir;
  dir.Write("m.gltf", GltfFixture().Text());
  const auto read = GltfModel::Load(dir.Root() / "m.gltf", "m");
  const GltfModelCache cache(dir.Root() / "kept");
  cache.Load(dir.Root() / "m.gltf", "m");
  const std::filesystem::path entry = Entries(dir.Root() / "kept").at(0);
  const auto size = std::filesystem::file_size(entry);
  // The cases share one entry file. Each needs it whole at the start, which holds because the load
  // in the case before has written it again; the size check at the end of the loop guards this.
  const struct {
    const char* what;
    std::uintmax_t keep; // bytes kept of the entry
    bool garble;         // its first bytes overwritten
  } cases[] = {{"cut short", size / 2, false}, {"empty", 0, false}, {"not an entry", size, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::resize_file(entry, c.keep);
    if (c.garble) {
      // Opening for both reading and writing keeps the old content, where writing alone would
      // empty the file. The stream closes at the end of this block, before the cache reads the
      // entry.
      std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
      f.write("garbage!", 8);
    }
    ExpectSame(*read, *cache.Load(dir.Root() / "m.gltf", "m"));
    EXPECT_EQ(std::filesystem::file_size(entry), size); // and kept again
  }
}

TEST(GltfModelCache, HashesTheFilesAModelNames) {
  TempDir dir;
  // One buffer lies in a file of its own and one is inline, so hashing has to follow the first and
  // get past the second. m.gltf does not change below; just m.bin does, and "first" and "other"
  // have the same length, so a hash of sizes would not tell them apart.
  dir.Write("m.gltf", R"({"buffers": [{"uri": "m.bin"}, {"uri": "data:application/octet-stream;base64,AAAA"}]})");
  dir.Write("m.bin", "first");
  const std::uint64_t first = GltfModelCache::HashOf(dir.Root() / "m.gltf");
  dir.Write("m.bin", "other");
  EXPECT_NE(GltfModelCache::HashOf(dir.Root() / "m.gltf"), first);
  // The same bytes written anew must give the old hash, so the time of writing may not enter into
  // it.
  dir.Write("m.bin", "first");
  EXPECT_EQ(GltfModelCache::HashOf(dir.Root() / "m.gltf"), first);
}

} // namespace
} // namespace enginetest

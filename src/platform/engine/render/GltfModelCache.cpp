/*
 * Keeps loaded models in a binary form under a folder, each entry named by the hash of its source
 * files. Load hashes the source, tries Read on the matching entry, and otherwise falls back to the
 * glTF loader followed by Write. Writer and Scanner are the two halves of the format: Write puts
 * the fields in one fixed order and Read takes them back in that same order, so the two must
 * change together. An entry that does not fit gives null and a failed write is dropped, so the
 * source files stay the authority.
 */
#include "platform/engine/render/GltfModelCache.h"

#include "platform/engine/render/GltfModel.h"

#include <cstring>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

// Written and compared as eight raw bytes, without a terminating zero.
constexpr char kMagic[8] = {'C', 'M', 'D', 'M', 'O', 'D', 'E', 'L'};
// Changes whenever the form below or what a model holds changes.
constexpr std::uint32_t kVersion = 1;

// Opening at the end lets tellg give the size. A missing, an empty and an unreadable file all come
// back as an empty string, which Read takes to mean that there is no entry.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) {
    return {};
  }
  const std::streamoff size = in.tellg();
  if (size <= 0) {
    return {};
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) {
    return {};
  }
  return bytes;
}

// The texts of the model's "uri" entries, as they are written (the game's models
// name their buffers plainly, without escapes).
std::vector<std::string> Uris(std::string_view text) {
  std::vector<std::string> found;
  constexpr std::string_view kKey = "\"uri\"";
  // The search resumes right behind the key, not behind its value. In "uri" : "gun.bin" the blanks
  // are passed, the colon is found and gun.bin is taken; a "uri" with no colon after it is not a
  // key and is skipped.
  for (std::size_t at = text.find(kKey); at != std::string_view::npos; at = text.find(kKey, at + kKey.size())) {
    std::size_t i = at + kKey.size();
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) {
      ++i;
    }
    if (i >= text.size() || text[i] != ':') {
      continue;
    }
    const std::size_t open = text.find('"', i);
    const std::size_t close = open == std::string_view::npos ? open : text.find('"', open + 1);
    if (close == std::string_view::npos) {
      break;
    }
    found.emplace_back(text.substr(open + 1, close - open - 1));
  }
  return found;
}

std::uint64_t Mix(std::uint64_t h, std::string_view bytes) {
  // FNV-1a over 8 bytes at a time, then the rest one by one.
  constexpr std::uint64_t kPrime = 1099511628211ull;
  std::size_t i = 0;
  // Nineteen bytes go in as two words and then three single bytes. The memcpy allows a word to
  // start at an unaligned address.
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    h = (h ^ word) * kPrime;
    // Multiplication carries bits only upward, so the shift brings the high ones back down to the
    // low end.
    h ^= h >> 29;
  }
  for (; i < bytes.size(); ++i) {
    h = (h ^ static_cast<unsigned char>(bytes[i])) * kPrime;
  }
  // The length goes in too, so an empty text still changes h.
  return (h ^ bytes.size()) * kPrime;
}

// Appends values to one string, without padding or tags between them; only the order of the calls
// says what each byte means.
class Writer {
public:
  template <class T> void Put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void Put(const std::string& text) {
    Put(static_cast<std::uint64_t>(text.size()));
    out.append(text);
  }
  // The count is in items, not bytes; Scanner multiplies it by the item size again.
  template <class T> void Put(const std::vector<T>& items) {
    static_assert(std::is_trivially_copyable_v<T>);
    Put(static_cast<std::uint64_t>(items.size()));
    out.append(reinterpret_cast<const char*>(items.data()), items.size() * sizeof(T));
  }
  std::string out;
};

// Walks through bytes it does not own, so they must outlive it. Each read is checked before `at`
// moves, which keeps `at` within the size and the subtractions below from wrapping around.
class Scanner {
public:
  explicit Scanner(std::string_view in) : in(in) {}
  template <class T> void Get(T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    Need(sizeof value);
    std::memcpy(&value, in.data() + at, sizeof value);
    at += sizeof value;
  }
  void Get(std::string& text) {
    const std::size_t n = Count(1);
    text.assign(in.data() + at, n);
    at += n;
  }
  template <class T> void Get(std::vector<T>& items) {
    static_assert(std::is_trivially_copyable_v<T>);
    const std::size_t n = Count(sizeof(T));
    items.resize(n);
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (n != 0) {
      std::memcpy(items.data(), in.data() + at, n * sizeof(T));
    }
    at += n * sizeof(T);
  }
  // Reads a count and refuses it unless that many items of `each` bytes can still follow. Dividing
  // avoids the overflow that n * each could have: with 100 bytes left and 16 per item, 6 pass and
  // 7 are refused.
  std::size_t Count(std::size_t each) {
    std::uint64_t n = 0;
    Get(n);
    if (each != 0 && n > (in.size() - at) / each) {
      throw std::runtime_error("cut short");
    }
    return static_cast<std::size_t>(n);
  }
  bool AtEnd() const { return at == in.size(); }

private:
  void Need(std::size_t n) const {
    if (in.size() - at < n) {
      throw std::runtime_error("cut short");
    }
  }
  std::string_view in;
  std::size_t at = 0;
};

// The sizes of what is copied as it lies in memory: another layout is another form.
struct Layout {
  // The defaults are this build's sizes, so Read can compare a stored Layout with a fresh one.
  std::uint32_t vertex = sizeof(GltfModel::Vertex);
  std::uint32_t mat4 = sizeof(glm::mat4);
  std::uint32_t vec4 = sizeof(glm::vec4);
  bool operator==(const Layout&) const = default;
};

} // namespace

std::uint64_t GltfModelCache::HashOf(const std::filesystem::path& file) {
  const std::string text = ReadFile(file);
  std::uint64_t h = Mix(14695981039346656037ull, text);
  // The buffers the model names by file (embedded ones are part of its text).
  for (const std::string& named : Uris(text)) {
    if (named.rfind("data:", 0) == 0) {
      continue;
    }
    // The name is mixed in beside the contents, so a renamed buffer gives another hash. Each
    // result seeds the next, which makes the order of the buffers count as well.
    h = Mix(h, named);
    h = Mix(h, ReadFile(file.parent_path() / named));
  }
  return h;
}

std::shared_ptr<GltfModel> GltfModelCache::Load(const std::filesystem::path& file, const std::string& name) const {
  // An empty folder path turns the cache off.
  if (folder.empty()) {
    return GltfModel::Load(file, name);
  }
  // Sixteen hex digits, padded with zeros, and the terminator.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(HashOf(file)));
  const std::filesystem::path entry = folder / (std::string(hex) + ".model");
  if (std::shared_ptr<GltfModel> kept = Read(entry, name)) {
    return kept;
  }
  // A refused file throws here, before Write, so no entry is made for it.
  std::shared_ptr<GltfModel> model = GltfModel::Load(file, name);
  Write(entry, *model);
  return model;
}

std::shared_ptr<GltfModel> GltfModelCache::Read(const std::filesystem::path& entry, const std::string& name) const {
  const std::string bytes = ReadFile(entry);
  if (bytes.empty()) {
    return nullptr;
  }
  try {
    Scanner in(bytes);
    char magic[sizeof kMagic];
    in.Get(magic);
    std::uint32_t version = 0;
    in.Get(version);
    Layout layout;
    in.Get(layout);
    if (std::memcmp(magic, kMagic, sizeof kMagic) != 0 || version != kVersion || !(layout == Layout{})) {
      return nullptr;
    }
    auto model = std::make_shared<GltfModel>();
    // The name comes from the caller and is not stored, since files with the same contents share
    // one entry.
    model->name = name;
    // Every node takes up at least one byte, so Count(1) bounds the resize by what is left of the
    // entry. The same holds for the other lists of records.
    model->nodes.resize(in.Count(1));
    for (GltfModel::Node& n : model->nodes) {
      in.Get(n.name);
      in.Get(n.parent);
      in.Get(n.translation);
      glm::vec4 r;
      in.Get(r);
      // glm::quat's constructor takes w first, while the entry holds x, y, z, w.
      n.rotation = glm::quat(r.w, r.x, r.y, r.z);
      in.Get(n.scale);
      in.Get(n.skin);
    }
    model->primitives.resize(in.Count(1));
    for (GltfModel::Primitive& p : model->primitives) {
      in.Get(p.node);
      in.Get(p.skin);
      in.Get(p.material);
      in.Get(p.baseColor);
      in.Get(p.vertices);
      in.Get(p.indices);
    }
    model->skins.resize(in.Count(1));
    for (GltfModel::Skin& s : model->skins) {
      in.Get(s.name);
      in.Get(s.joints);
      in.Get(s.inverseBind);
    }
    model->clips.resize(in.Count(1));
    for (GltfModel::Clip& c : model->clips) {
      in.Get(c.name);
      in.Get(c.duration);
      c.channels.resize(in.Count(1));
      for (GltfModel::Channel& ch : c.channels) {
        in.Get(ch.node);
        std::uint8_t path = 0, step = 0;
        in.Get(path);
        in.Get(step);
        // Checked before the cast, so that a 3 or more never becomes a Path without a name.
        if (path > static_cast<std::uint8_t>(GltfModel::Path::Scale)) {
          return nullptr;
        }
        ch.path = static_cast<GltfModel::Path>(path);
        ch.step = step != 0;
        in.Get(ch.times);
        in.Get(ch.values);
      }
    }
    // Bytes left over mean that the entry was not written in this form, so it is refused like a
    // short one.
    return in.AtEnd() ? model : nullptr;
  } catch (const std::runtime_error&) {
    return nullptr;
  }
}

// Any change to the fields or their order here needs the same change in Read and a new kVersion,
// or older entries would be misread.
void GltfModelCache::Write(const std::filesystem::path& entry, const GltfModel& model) const {
  Writer out;
  out.out.append(kMagic, sizeof kMagic);
  out.Put(kVersion);
  out.Put(Layout{});
  out.Put(static_cast<std::uint64_t>(model.nodes.size()));
  for (const GltfModel::Node& n : model.nodes) {
    out.Put(n.name);
    out.Put(n.parent);
    out.Put(n.translation);
    out.Put(glm::vec4(n.rotation.x, n.rotation.y, n.rotation.z, n.rotation.w));
    out.Put(n.scale);
    out.Put(n.skin);
  }
  out.Put(static_cast<std::uint64_t>(model.primitives.size()));
  for (const GltfModel::Primitive& p : model.primitives) {
    out.Put(p.node);
    out.Put(p.skin);
    out.Put(p.material);
    out.Put(p.baseColor);
    out.Put(p.vertices);
    out.Put(p.indices);
  }
  out.Put(static_cast<std::uint64_t>(model.skins.size()));
  for (const GltfModel::Skin& s : model.skins) {
    out.Put(s.name);
    out.Put(s.joints);
    out.Put(s.inverseBind);
  }
  out.Put(static_cast<std::uint64_t>(model.clips.size()));
  for (const GltfModel::Clip& c : model.clips) {
    out.Put(c.name);
    out.Put(c.duration);
    out.Put(static_cast<std::uint64_t>(c.channels.size()));
    for (const GltfModel::Channel& ch : c.channels) {
      out.Put(ch.node);
      out.Put(static_cast<std::uint8_t>(ch.path));
      out.Put(static_cast<std::uint8_t>(ch.step ? 1 : 0));
      out.Put(ch.times);
      out.Put(ch.values);
    }
  }
  // Written aside and moved into place, so that a reader never sees half an entry; two
  // games starting at once write apart.
  std::error_code error;
  // The error_code forms do not throw: a folder that cannot be made shows up as a failed open
  // below, and the caller still gets its model.
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path aside = entry.string() + ".part-" + std::to_string(::getpid());
  {
    // The inner block closes the stream, flushing its buffer, before the file is renamed.
    std::ofstream file(aside, std::ios::binary | std::ios::trunc);
    if (!file || !file.write(out.out.data(), static_cast<std::streamsize>(out.out.size()))) {
      std::filesystem::remove(aside, error);
      return;
    }
  }
  std::filesystem::rename(aside, entry, error);
  if (error) {
    std::filesystem::remove(aside, error);
  }
}

} // namespace engine

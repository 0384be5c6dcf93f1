/*
 * Writes a recorded session as lines of text, gzip-compressed on disk, and reads it back. Text
 * puts out a header, then for each frame its events, its checksum and its object states, then an
 * end line; Save compresses that text. Load unpacks a file and hands it to Parse, which stops at
 * the first line that does not fit. The helpers come in pairs that must change together: Number
 * with Read, Hex with ReadHex, Quoted with Words, FeedWord with FeedKind, and EventLine with the
 * event part of Parse.
 */
#include "Recording.h"

#include <charconv>
#include <cstdio>
#include <sstream>
#include <zlib.h>

namespace app {
namespace {

constexpr const char* kMagic = "commando-recording";

// Numbers as the shortest text that reads back to the same bits.
template <class T> std::string Number(T value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Keeps a text on one line and in one word, for Words to undo: a quote or backslash gets a
// backslash before it, and a control character becomes its code, so a tab is written as \x09.
// Bytes from 0x80 up, as in UTF-8, pass unchanged.
std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // Where char is signed, a byte from 0x80 up is negative and would pass for a control character
    // in the test against 0x20.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20 || u == 0x7f) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", u);
      out += hex;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Eight lower-case digits, padded with zeros: 255 gives 000000ff.
std::string Hex(std::uint32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%08x", value);
  return buffer;
}

const char* FeedWord(engine::InputFeed::Kind kind) {
  switch (kind) {
  case engine::InputFeed::PointerDown:
    return "pd";
  case engine::InputFeed::PointerMove:
    return "pm";
  case engine::InputFeed::PointerUp:
    return "pu";
  case engine::InputFeed::KeyDown:
    return "kd";
  case engine::InputFeed::KeyUp:
    return "ku";
  case engine::InputFeed::Text:
    return "tx";
  case engine::InputFeed::ButtonDown:
    return "bd";
  case engine::InputFeed::ButtonUp:
    return "bu";
  case engine::InputFeed::ButtonTap:
    return "bt";
  case engine::InputFeed::Axis:
    return "ax";
  }
  return "?";
}

// The reverse of FeedWord: a kind added there needs its word here too, or Parse refuses the line
// that Text wrote.
std::optional<engine::InputFeed::Kind> FeedKind(const std::string& word) {
  static const std::pair<const char*, engine::InputFeed::Kind> kWords[] = {
      {"pd", engine::InputFeed::PointerDown}, {"pm", engine::InputFeed::PointerMove},
      {"pu", engine::InputFeed::PointerUp},   {"kd", engine::InputFeed::KeyDown},
      {"ku", engine::InputFeed::KeyUp},       {"tx", engine::InputFeed::Text},
      {"bd", engine::InputFeed::ButtonDown},  {"bu", engine::InputFeed::ButtonUp},
      {"bt", engine::InputFeed::ButtonTap},   {"ax", engine::InputFeed::Axis}};
  for (const auto& [w, kind] : kWords) {
    if (word == w) {
      return kind;
    }
  }
  return std::nullopt;
}

// One event as Parse reads it: frame, word, then the values, as in "12 pd 0 100.5 200 finger".
// Only a pointer's press names its device; moves and releases have one word fewer.
std::string EventLine(const RecordedEvent& e) {
  std::string line = std::to_string(e.frame) + " ";
  switch (e.kind) {
  case RecordedEvent::Feed: {
    const engine::InputFeed& f = e.feed;
    line += FeedWord(f.kind);
    switch (f.kind) {
    case engine::InputFeed::PointerDown:
    case engine::InputFeed::PointerMove:
    case engine::InputFeed::PointerUp:
      line += " " + std::to_string(f.id) + " " + Number(f.position.x) + " " + Number(f.position.y);
      if (f.kind == engine::InputFeed::PointerDown) {
        line += f.device == engine::PointerDevice::Mouse ? " mouse" : " finger";
      }
      break;
    case engine::InputFeed::Axis:
      line += " " + Quoted(f.name) + " " + Number(f.value);
      break;
    default:
      line += " " + Quoted(f.name);
      break;
    }
    break;
  }
  case RecordedEvent::Aim:
    line += e.aim ? "aim 1" : "aim 0";
    break;
  case RecordedEvent::AutoRun:
    // The run switch shares the `aim` field with the aim switch; `kind` tells the two apart.
    line += e.aim ? "run 1" : "run 0";
    break;
  case RecordedEvent::Command:
    line += "cmd " + Quoted(e.command);
    break;
  case RecordedEvent::Duration:
    line += "dt " + Number(e.duration);
    break;
  case RecordedEvent::ScreenSize:
    line += "screen " + std::to_string(e.width) + " " + std::to_string(e.height);
    break;
  }
  return line;
}

// The words of a line; a word in double quotes keeps its spaces and escapes.
bool Words(const std::string& line, std::vector<std::string>& words, std::string& why) {
  // A quote opens a quoted word only at the start of a word; inside a plain word it is an ordinary
  // character. An empty pair of quotes still gives a word, which keeps the word counts that Parse
  // checks right when a name or text is empty.
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    std::string word;
    if (line[i] != '"') {
      while (i < line.size() && line[i] != ' ') {
        word += line[i++];
      }
      words.push_back(std::move(word));
      continue;
    }
    ++i;
    bool closed = false;
    while (i < line.size()) {
      const char c = line[i++];
      if (c == '"') {
        closed = true;
        break;
      }
      if (c != '\\') {
        word += c;
        continue;
      }
      // A backslash as the last character leaves the word open, so the check after the loop
      // reports it.
      if (i >= line.size()) {
        break;
      }
      const char e = line[i++];
      if (e == 'x') {
        unsigned value = 0;
        // Exactly two hex digits must follow. Comparing the end pointer catches a pair such as
        // "4g", where reading stops after one digit.
        if (i + 2 > line.size() ||
            std::from_chars(line.data() + i, line.data() + i + 2, value, 16).ptr != line.data() + i + 2) {
          why = "a bad \\x escape";
          return false;
        }
        word += static_cast<char>(value);
        i += 2;
      } else {
        word += e;
      }
    }
    if (!closed) {
      why = "a quoted word is not closed";
      return false;
    }
    words.push_back(std::move(word));
  }
  return true;
}

// True only when the whole text is one number that fits T: "12x", " 12" and "+12" all fail. `out`
// may have been changed even so ("12x" leaves 12 in it), so callers must go by the result.
template <class T> bool Read(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// Digits of either case, with no "0x" in front; more than 32 bits is a failure.
bool ReadHex(const std::string& text, std::uint32_t& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out, 16);
  return ec == std::errc() && ptr == end && !text.empty();
}

} // namespace

// The header lines come first because Parse takes them only before "begin". Free text goes through
// Quoted, since a bare space would split it into two words.
std::string Recording::Text() const {
  std::ostringstream out;
  out << kMagic << ' ' << kFormat << '\n';
  out << "seed " << seed << '\n';
  out << "dt " << Number(frameDuration) << '\n';
  out << "scene " << scene << '\n';
  out << "screen " << screenWidth << ' ' << screenHeight << '\n';
  out << "content " << Quoted(content) << ' ' << Quoted(contentPath) << '\n';
  out << "build " << Quoted(build) << '\n';
  out << "system-memory " << systemMemoryMB << '\n';
  out << "graphics-memory " << graphicsMemoryMB << '\n';
  out << "autopilot " << (autopilot ? "on" : "off") << '\n';
  // Written only when there is a start state; without this line Parse leaves `start` empty.
  if (start) {
    out << "start " << start->frame << ' ' << Number(start->gameTime) << ' ' << Number(start->realTime) << ' '
        << Number(start->scale) << ' ' << Number(start->fixedDelta) << ' ' << Number(start->fixedAccumulator) << ' '
        << Quoted(start->random) << '\n';
  }
  for (const auto& [key, value] : prefs) {
    // The letter keeps the type: an integer 5 and a string "5" under the same key must not read
    // back alike.
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
      out << "pref i " << Quoted(key) << ' ' << *i << '\n';
    } else {
      out << "pref s " << Quoted(key) << ' ' << Quoted(std::get<std::string>(value)) << '\n';
    }
  }
  out << "begin\n";
  // `event` and `state` each walk their list once beside the frame counter, so both lists must be
  // in rising order of frame. An entry whose frame has already passed would stop its cursor and
  // keep all later ones out of the text.
  std::size_t event = 0, state = 0, named = 0;
  for (std::uint64_t frame = 1; frame <= Frames(); ++frame) {
    for (; event < events.size() && events[event].frame == frame; ++event) {
      out << EventLine(events[event]) << '\n';
    }
    // The checksum stands between a frame's events and its object states. Parse tells by it
    // whether a line may still belong to the frame.
    out << frame << " = " << Hex(sums[frame - 1]) << '\n';
    for (; state < states.size() && states[state].frame == frame; ++state) {
      std::string line = std::to_string(frame) + " @";
      for (const auto& [index, hash] : states[state].objects) {
        // Names go out just before the first state line that needs them, in order and without
        // gaps: if 2 are out and index 4 comes up, names 2, 3 and 4 are written. They go straight
        // to `out` while the state line is still being built in `line`, so they land above it.
        for (; named <= index && named < names.size(); ++named) {
          out << "name " << named << ' ' << Quoted(names[named]) << '\n';
        }
        line += ' ';
        line += std::to_string(index);
        line += ':';
        line += Hex(hash);
      }
      out << line << '\n';
    }
  }
  out << "end " << Frames() << ' ' << outcome << '\n';
  return out.str();
}

bool Recording::Save(const std::filesystem::path& file, std::string& why) const {
  std::error_code ec;
  if (file.has_parent_path()) {
    // An error here is not reported on its own: if the folder is still missing, gzopen fails and
    // gives the reason.
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  gzFile out = gzopen(file.string().c_str(), "wb9");
  if (out == nullptr) {
    why = "cannot write " + file.string();
    return false;
  }
  const std::string text = Text();
  // gzwrite returns the count of uncompressed bytes it took, or 0 on an error.
  const bool written = gzwrite(out, text.data(), static_cast<unsigned>(text.size())) == static_cast<int>(text.size());
  // Closing writes out what zlib still holds, so a full disk may show only here. It is done before
  // `written` is tested, so that the handle is released on failure too.
  const bool closed = gzclose(out) == Z_OK;
  if (!written || !closed) {
    why = "cannot write " + file.string() + " (is the disk full?)";
    return false;
  }
  return true;
}

std::optional<Recording> Recording::Load(const std::filesystem::path& file, std::string& why) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    why = file.string() + " is a folder, not a recording";
    return std::nullopt;
  }
  // zlib passes a file without a gzip header through unchanged, so a recording kept as plain text
  // can be read as well.
  gzFile in = gzopen(file.string().c_str(), "rb");
  if (in == nullptr) {
    why = "cannot read the recording " + file.string();
    return std::nullopt;
  }
  std::string text;
  char buffer[1 << 16];
  int got = 0;
  while ((got = gzread(in, buffer, sizeof buffer)) > 0) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  int error = Z_OK;
  // A gzip stream that is cut short can still hand out its data without a negative result from
  // gzread; gzerror then tells of it. The message belongs to the handle, so it is copied into
  // `damage` before gzclose.
  const char* message = gzerror(in, &error);
  const std::string damage = got < 0 || (error != Z_OK && error != Z_STREAM_END) ? message : "";
  gzclose(in);
  if (!damage.empty()) {
    why = file.string() + " is damaged: " + damage;
    return std::nullopt;
  }
  auto recording = Parse(text, why);
  if (!recording) {
    why = file.string() + ": " + why;
  }
  return recording;
}

// Builds the recording line by line and gives it back only at a valid "end" line. The count of
// checksums read so far, `r.sums.size()`, serves as the number of finished frames, and every line
// after the header is placed against it.
std::optional<Recording> Recording::Parse(const std::string& text, std::string& why) {
  Recording r;
  std::istringstream in(text);
  std::string line;
  std::vector<std::string> w;
  int number = 0;
  // `what` may be `why` itself, as in fail(why): the right side is built in full before the
  // assignment replaces it.
  auto fail = [&](const std::string& what) {
    why = "line " + std::to_string(number) + ": " + what;
    return std::nullopt;
  };
  if (!std::getline(in, line) || (++number, !Words(line, w, why)) || w.size() != 2 || w[0] != kMagic) {
    why = "not a recording of this game (it does not start with \"" + std::string(kMagic) + "\")";
    return std::nullopt;
  }
  int format = 0;
  // Checked before the rest, so that a recording of another format is named as such rather than
  // refused at some line it writes differently.
  if (!Read(w[1], format) || format != kFormat) {
    return fail("a recording of format " + w[1] + "; this game reads format " + std::to_string(kFormat));
  }
  // The header, up to "begin".
  bool begun = false;
  // The header lines may come in any order; a missing one keeps the member's default and a
  // repeated one overwrites the earlier. An unknown key or a wrong number of words is an error.
  while (!begun && std::getline(in, line)) {
    ++number;
    if (!Words(line, w, why)) {
      return fail(why);
    }
    if (w.empty()) {
      continue;
    }
    const std::string& key = w[0];
    const std::size_t n = w.size();
    bool ok = true;
    if (key == "begin" && n == 1) {
      begun = true;
    } else if (key == "seed" && n == 2) {
      ok = Read(w[1], r.seed);
    } else if (key == "dt" && n == 2) {
      // The range also shuts out "nan", which from_chars can read but which fails both
      // comparisons.
      ok = Read(w[1], r.frameDuration) && r.frameDuration > 0.0 && r.frameDuration <= 1.0;
    } else if (key == "scene" && n == 2) {
      ok = Read(w[1], r.scene) && r.scene >= 0;
    } else if (key == "screen" && n == 3) {
      ok = Read(w[1], r.screenWidth) && Read(w[2], r.screenHeight) && r.screenWidth > 0 && r.screenHeight > 0;
    } else if (key == "content" && n == 3) {
      r.content = w[1];
      r.contentPath = w[2];
    } else if (key == "build" && n == 2) {
      r.build = w[1];
    } else if (key == "system-memory" && n == 2) {
      ok = Read(w[1], r.systemMemoryMB);
    } else if (key == "graphics-memory" && n == 2) {
      ok = Read(w[1], r.graphicsMemoryMB);
    } else if (key == "autopilot" && n == 2) {
      ok = w[1] == "on" || w[1] == "off";
      r.autopilot = w[1] == "on";
    } else if (key == "start" && n == 8) {
      RecordedStart s;
      ok = Read(w[1], s.frame) && Read(w[2], s.gameTime) && Read(w[3], s.realTime) && Read(w[4], s.scale) &&
           Read(w[5], s.fixedDelta) && Read(w[6], s.fixedAccumulator);
      s.random = w[7];
      r.start = s;
    } else if (key == "pref" && n == 4 && (w[1] == "i" || w[1] == "s")) {
      std::int32_t value = 0;
      if (w[1] == "i") {
        ok = Read(w[3], value);
        r.prefs[w[2]] = value;
      } else {
        r.prefs[w[2]] = w[3];
      }
    } else {
      return fail("'" + line.substr(0, 80) + "' is not a line of a recording's header");
    }
    if (!ok) {
      return fail("a bad value in '" + line.substr(0, 80) + "'");
    }
  }
  if (!begun) {
    return fail("the recording ends in its header (it was cut short)");
  }
  // The frames, up to "end".
  std::uint64_t last = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!Words(line, w, why)) {
      return fail(why);
    }
    if (w.empty()) {
      continue;
    }
    if (w[0] == "end") {
      std::uint64_t frames = 0;
      if (w.size() != 3 || !Read(w[1], frames) || (w[2] != "won" && w[2] != "lost" && w[2] != "none")) {
        return fail("a bad end line");
      }
      // The count must agree with the checksums read, which shows up frames lost from the middle
      // or the end. Nothing after the end line is looked at.
      if (frames != r.sums.size()) {
        return fail("the end line counts " + w[1] + " frames, the recording holds " + std::to_string(r.sums.size()));
      }
      r.outcome = w[2];
      return r;
    }
    if (w[0] == "name") {
      std::uint32_t index = 0;
      // Names must arrive as 0, 1, 2 and so on, because an object state refers to a name by its
      // place in the list.
      if (w.size() != 3 || !Read(w[1], index) || index != r.names.size()) {
        return fail("a bad object name line");
      }
      r.names.push_back(w[2]);
      continue;
    }
    std::uint64_t frame = 0;
    if (w.size() < 2 || !Read(w[0], frame) || frame == 0) {
      return fail("'" + line.substr(0, 80) + "' is not a line of a recording");
    }
    // Only the finished frames and the one after them may be named, and never an earlier frame
    // than the line before. With 5 checksums read, a line for frame 6 can pass and one for frame 7
    // cannot.
    if (frame < last || frame > r.sums.size() + 1) {
      return fail("frame " + w[0] + " is out of order");
    }
    last = frame;
    const std::string& kind = w[1];
    const std::size_t n = w.size();
    if (kind == "=") {
      std::uint32_t sum = 0;
      if (n != 3 || !ReadHex(w[2], sum) || frame != r.sums.size() + 1) {
        return fail("a bad checksum line");
      }
      r.sums.push_back(sum);
      continue;
    }
    if (kind == "@") {
      // States belong to the frame whose checksum was read last, so the numbers must be equal, not
      // one apart as for events and checksums.
      if (frame != r.sums.size()) {
        return fail("object states before their frame's checksum");
      }
      RecordedObjects states{frame, {}};
      for (std::size_t i = 2; i < n; ++i) {
        const std::size_t colon = w[i].find(':');
        std::uint32_t index = 0, hash = 0;
        // The index must name an object already listed, so the name lines have to stand above the
        // first state that uses them.
        if (colon == std::string::npos || !Read(w[i].substr(0, colon), index) ||
            !ReadHex(w[i].substr(colon + 1), hash) || index >= r.names.size()) {
          return fail("a bad object state '" + w[i].substr(0, 40) + "'");
        }
        states.objects.emplace_back(index, hash);
      }
      r.states.push_back(std::move(states));
      continue;
    }
    // What is left is an event, and events belong to the frame still open, one past the last
    // checksum.
    if (frame != r.sums.size() + 1) {
      return fail("an event of frame " + w[0] + " after that frame's checksum");
    }
    RecordedEvent e;
    e.frame = frame;
    bool ok = true;
    if (const auto feed = FeedKind(kind)) {
      e.kind = RecordedEvent::Feed;
      e.feed.kind = *feed;
      switch (*feed) {
      case engine::InputFeed::PointerDown:
        // A press has six words, the last being its device. The result is carried in `ok` into the
        // shared case below, which reads the id and the position.
        ok = n == 6 && (w[5] == "mouse" || w[5] == "finger");
        e.feed.device = ok && w[5] == "mouse" ? engine::PointerDevice::Mouse : engine::PointerDevice::Finger;
        [[fallthrough]];
      case engine::InputFeed::PointerMove:
      case engine::InputFeed::PointerUp:
        // Six words are accepted only for a press, where `ok` already demands them; a move or a
        // release must have exactly five.
        ok = ok && n >= 5 && (n == 5 || *feed == engine::InputFeed::PointerDown) && Read(w[2], e.feed.id) &&
             Read(w[3], e.feed.position.x) && Read(w[4], e.feed.position.y);
        break;
      case engine::InputFeed::Axis:
        ok = n == 4 && Read(w[3], e.feed.value);
        // The line may hold only two words here; `ok` is then false, but w[2] must still not be
        // touched.
        e.feed.name = n > 2 ? w[2] : "";
        break;
      default:
        ok = n == 3;
        e.feed.name = n > 2 ? w[2] : "";
        break;
      }
    } else if ((kind == "aim" || kind == "run") && n == 3 && (w[2] == "0" || w[2] == "1")) {
      e.kind = kind == "aim" ? RecordedEvent::Aim : RecordedEvent::AutoRun;
      e.aim = w[2] == "1";
    } else if (kind == "cmd" && n == 3) {
      e.kind = RecordedEvent::Command;
      e.command = w[2];
    } else if (kind == "dt" && n == 3) {
      e.kind = RecordedEvent::Duration;
      // The same limits as for the header's "dt": above 0 and at most 1.
      ok = Read(w[2], e.duration) && e.duration > 0.0 && e.duration <= 1.0;
    } else if (kind == "screen" && n == 4) {
      e.kind = RecordedEvent::ScreenSize;
      ok = Read(w[2], e.width) && Read(w[3], e.height) && e.width > 0 && e.height > 0;
    } else {
      return fail("'" + line.substr(0, 80) + "' is not a line of a recording");
    }
    if (!ok) {
      return fail("a bad value in '" + line.substr(0, 80) + "'");
    }
    r.events.push_back(std::move(e));
  }
  // Reached only when the lines run out before "end", since a good end line returns from inside
  // the loop.
  return fail("the recording ends after frame " + std::to_string(r.sums.size()) +
              " without its end line (it was cut short)");
}

} // namespace app

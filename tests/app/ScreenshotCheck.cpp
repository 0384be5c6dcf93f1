// Looks at a screenshot of one of the window fixtures and exits non-zero with the
// reason when a part of the picture is not where the fixture puts it:
// - render: lit primitives on a textured terrain under fog, the crate's shadow on the
//   ground beside it, a sky that deepens from the horizon up, an orange flare of
//   particles drawn round, and a UI panel with a title and a slider;
// - covered: a full-screen pause panel over a red crate in the middle of the view; the
//   panel covers the world entirely, so no trace of the crate shows through it;
// - overview: a red block 1200 m from a camera that looks past the graphics quality's
//   draw distance (as the base map's does), so the block is drawn in the middle.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stb_image.h>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Pixel {
  int r, g, b;
  int Luma() const { return (r * 3 + g * 6 + b) / 10; }
};

struct Check {
  const char* what;
  int x0, y0, x1, y1; // a box of the picture, from the top-left corner
  std::function<bool(const Pixel&)> wanted;
  bool everywhere; // every pixel of the box (true) or at least one (false)
};

int Sum(const Pixel& p) {
  return p.r + p.g + p.b;
}

// The crate fills the middle of the view; the panel over it must look the same there as
// over the empty sky in the corners, and its title must be there.
template <typename At> int Covered(const char* file, At at) {
  int failed = 0;
  const Pixel corner = at(40, 680);
  for (const auto& [x, y] : {std::pair{640, 360}, {600, 420}, {690, 300}}) {
    const Pixel p = at(x, y);
    if (std::abs(p.r - corner.r) + std::abs(p.g - corner.g) + std::abs(p.b - corner.b) > 6) {
      std::fprintf(stderr, "the world shows through the pause panel at %d,%d: %d,%d,%d where the panel is %d,%d,%d\n",
                   x, y, p.r, p.g, p.b, corner.r, corner.g, corner.b);
      ++failed;
    }
  }
  bool title = false;
  for (int y = 130; y <= 190 && !title; ++y) {
    for (int x = 540; x <= 740 && !title; ++x) {
      const Pixel p = at(x, y);
      title = p.r > 200 && p.g > 170 && p.b < 120;
    }
  }
  if (!title) {
    std::fprintf(stderr, "the panel's yellow title is not there\n");
    ++failed;
  }
  if (Sum(corner) > 3 * 255 * 6 / 10) {
    std::fprintf(stderr, "the panel does not darken the screen (%d,%d,%d)\n", corner.r, corner.g, corner.b);
    ++failed;
  }
  if (failed == 0) {
    std::printf("%s: the pause panel covers the world, its title on top\n", file);
  }
  return failed == 0 ? 0 : 1;
}

// The block lies beyond the draw distance of every quality; the camera keeps its own far
// plane, so the block is there, lit red, in the middle of the sky.
template <typename At> int Overview(const char* file, At at) {
  const Pixel middle = at(640, 360);
  if (!(middle.r > 110 && middle.r > middle.g * 3 / 2 && middle.r > middle.b * 3 / 2)) {
    std::fprintf(stderr, "the far block is not drawn: the middle is %d,%d,%d\n", middle.r, middle.g, middle.b);
    return 1;
  }
  const Pixel corner = at(40, 40);
  if (!(corner.b > corner.r)) {
    std::fprintf(stderr, "the sky is not round the block: the corner is %d,%d,%d\n", corner.r, corner.g, corner.b);
    return 1;
  }
  std::printf("%s: the block beyond the draw distance is drawn\n", file);
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  const std::string fixture = argc == 3 ? argv[2] : "";
  if (argc != 3 || (fixture != "render" && fixture != "covered" && fixture != "overview")) {
    std::fprintf(stderr, "usage: screenshot_check FILE render|covered|overview\n");
    return 2;
  }
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(argv[1], &w, &h, &n, 3);
  if (data == nullptr || w != 1280 || h != 720) {
    std::fprintf(stderr, "%s: not a 1280x720 image\n", argv[1]);
    return 1;
  }
  auto at = [&](int x, int y) {
    const unsigned char* p = data + (static_cast<std::size_t>(y) * w + x) * 3;
    return Pixel{p[0], p[1], p[2]};
  };
  if (fixture == "covered") {
    return Covered(argv[1], at);
  }
  if (fixture == "overview") {
    return Overview(argv[1], at);
  }
  const std::vector<Check> checks = {
      {"sky", 600, 20, 700, 40, [](const Pixel& p) { return p.b > 200 && p.b > p.r + 40; }, true},
      {"lit red crate", 470, 320, 500, 350, [](const Pixel& p) { return p.r > 150 && p.r > p.g * 2; }, true},
      {"lit blue ball", 700, 295, 730, 320, [](const Pixel& p) { return p.b > 150 && p.b > p.r * 2; }, true},
      {"textured ground (checks of two greens)", 600, 600, 700, 640,
       [](const Pixel& p) { return p.g > p.r && p.g > p.b; }, true},
      {"dark translucent UI panel", 180, 135, 190, 170, [](const Pixel& p) { return p.Luma() < 90; }, true},
      {"title text in yellow", 225, 95, 415, 120, [](const Pixel& p) { return p.r > 200 && p.g > 170 && p.b < 120; },
       false},
      {"slider fill in green", 205, 183, 350, 197, [](const Pixel& p) { return p.g > 150 && p.r < 100; }, true},
      {"slider track beyond the value", 365, 183, 435, 197, [](const Pixel& p) { return p.g < 120; }, true},
      // The sun is behind and to the left of the camera: the crate's shadow falls to its
      // right, where the lit checks of the ground are at least 145 green.
      {"the crate's shadow on the ground", 574, 344, 580, 350, [](const Pixel& p) { return p.g < 100; }, true},
      {"the flare's particles in orange", 214, 364, 244, 394,
       [](const Pixel& p) { return p.r > 200 && p.g > 100 && p.g < 180 && p.b < 80; }, true},
      {"the ground at the corner of the flare's square (particles are round)", 184, 334, 190, 340,
       [](const Pixel& p) { return p.g > p.r; }, true},
  };
  int failed = 0;
  for (const Check& c : checks) {
    bool all = true, any = false;
    for (int y = c.y0; y <= c.y1; ++y) {
      for (int x = c.x0; x <= c.x1; ++x) {
        const bool ok = c.wanted(at(x, y));
        all = all && ok;
        any = any || ok;
      }
    }
    if (!(c.everywhere ? all : any)) {
      const Pixel p = at((c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2);
      std::fprintf(stderr, "%s: not there (middle pixel %d,%d,%d)\n", c.what, p.r, p.g, p.b);
      ++failed;
    }
  }
  // Fog: the far ground fades towards the fog's grey-blue (0.62, 0.7, 0.78), the near
  // ground much less.
  const Pixel nearGround = at(640, 700), farGround = at(640, 240);
  auto fogDistance = [](const Pixel& p) { return std::abs(p.r - 158) + std::abs(p.g - 178) + std::abs(p.b - 199); };
  if (!(fogDistance(farGround) + 40 < fogDistance(nearGround))) {
    std::fprintf(stderr, "fog: far ground %d,%d,%d is no hazier than near ground %d,%d,%d\n", farGround.r, farGround.g,
                 farGround.b, nearGround.r, nearGround.g, nearGround.b);
    ++failed;
  }
  // The sky deepens from the haze at the horizon to blue overhead.
  const Pixel high = at(640, 10), low = at(1100, 150);
  if (!(high.b - high.r > low.b - low.r + 20)) {
    std::fprintf(stderr, "sky: overhead %d,%d,%d is no deeper blue than near the horizon %d,%d,%d\n", high.r, high.g,
                 high.b, low.r, low.g, low.b);
    ++failed;
  }
  stbi_image_free(data);
  if (failed == 0) {
    std::printf("%s: sky, lit primitives, shadow, textured ground, fog, UI panel, title and slider all there\n",
                argv[1]);
  }
  return failed == 0 ? 0 : 1;
}

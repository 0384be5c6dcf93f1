/*
 * Turns a terrain's authored heights into one square grid of samples and answers height queries
 * from it. Prepare builds the grid once, at creation or on the first query if that comes sooner,
 * and later calls return at once. HeightAt blends the four samples around a world point, read
 * through Sample. SetHeights installs a new grid directly, whereas assigning the public fields
 * after the grid is built does not change it.
 */
#include "platform/engine/render/Terrain.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

void Terrain::Describe(TypeDescription<Terrain>& d) {
  d.Field("size", &Terrain::size, FieldRange::Above(0));
  d.Field("resolution", &Terrain::resolution, FieldRange::Between(0, maxResolution));
  d.Field("heights", &Terrain::heights, FieldRange::Between(0, 1));
  d.Field("heightMap", &Terrain::heightMap);
  d.Field("texture", &Terrain::texture);
  d.Field("tiling", &Terrain::tiling, FieldRange::Above(0));
  d.Check("heights", [](const Terrain& t) { return t.HeightsProblem(); });
  d.Field("grassWavingSpeed", &Terrain::grassWavingSpeed);
  d.Field("grassWavingAmount", &Terrain::grassWavingAmount);
  d.Field("grassWavingStrength", &Terrain::grassWavingStrength);
}
REGISTER_COMPONENT(Terrain);

std::string Terrain::HeightsProblem() const {
  // A height map takes precedence, so the list is not judged beside one. Resolution 0 with no
  // heights is valid and means flat ground.
  if (heightMap || (resolution == 0 && heights.empty())) {
    return "";
  }
  const std::size_t wanted = static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution);
  if (resolution < 2 || heights.size() != wanted) {
    return "holds " + std::to_string(heights.size()) + " values; a resolution of " + std::to_string(resolution) +
           " needs resolution x resolution (" + (resolution < 2 ? "at least 2 x 2" : std::to_string(wanted)) + ")";
  }
  return "";
}

void Terrain::OnCreate() {
  Prepare();
}

void Terrain::Prepare() const {
  // samplesPerSide doubles as the built flag: 0 before, at least 2 after.
  if (samplesPerSide >= 2) {
    return;
  }
  if (heightMap) {
    const Texture& map = *heightMap;
    // The grid is square, so the shorter side of the map sets it: a 512 x 256 map gives 256 x 256
    // samples, taken from its first 256 columns.
    samplesPerSide = std::max(2, std::min(map.Width(), map.Height()));
    samples.resize(static_cast<std::size_t>(samplesPerSide) * samplesPerSide);
    for (int j = 0; j < samplesPerSide; ++j) {
      for (int i = 0; i < samplesPerSide; ++i) {
        // Rows are flipped: sample row 0, at the lowest z, reads the map's last pixel row. Red
        // alone serves as the height.
        samples[static_cast<std::size_t>(j) * samplesPerSide + i] = map.PixelAt(i, map.Height() - 1 - j).r;
      }
    }
  } else if (resolution >= 2 && heights.size() == static_cast<std::size_t>(resolution) * resolution) {
    samplesPerSide = resolution;
    samples = heights;
  } else if (resolution != 0 || !heights.empty()) {
    throw std::invalid_argument("terrain heights should hold resolution x resolution values");
  } else {
    samplesPerSide = 2;
    samples.assign(4, 0.0f);
  }
}

int Terrain::Resolution() const {
  Prepare();
  return samplesPerSide;
}

float Terrain::Sample(int i, int j) const {
  Prepare();
  i = std::clamp(i, 0, samplesPerSide - 1);
  j = std::clamp(j, 0, samplesPerSide - 1);
  return samples[static_cast<std::size_t>(j) * samplesPerSide + i];
}

float Terrain::HeightAt(const glm::vec3& worldPoint) const {
  Prepare();
  const glm::vec3 origin = Owner().transform.Position();
  // Converts the offset from the corner to grid units. With size.x 200 and 5 samples per side, a
  // point 50 along x gives 0.25 * 4 = 1.
  const float u = std::clamp((worldPoint.x - origin.x) / size.x, 0.0f, 1.0f) * (samplesPerSide - 1);
  const float v = std::clamp((worldPoint.z - origin.z) / size.z, 0.0f, 1.0f) * (samplesPerSide - 1);
  // The cell index stops one short of the last sample, so the far edge falls in the last cell with
  // fraction 1: with 5 samples, u = 4 gives i = 3 and fu = 1.
  const int i = std::min(static_cast<int>(u), samplesPerSide - 2);
  const int j = std::min(static_cast<int>(v), samplesPerSide - 2);
  const float fu = u - i, fv = v - j;
  const float h = (Sample(i, j) * (1 - fu) + Sample(i + 1, j) * fu) * (1 - fv) +
                  (Sample(i, j + 1) * (1 - fu) + Sample(i + 1, j + 1) * fu) * fv;
  return origin.y + h * size.y;
}

void Terrain::SetHeights(int side, std::vector<float> values) {
  // Checked before anything is assigned, so a rejected call leaves the terrain as it was.
  if (side < 2 || values.size() != static_cast<std::size_t>(side) * side) {
    throw std::invalid_argument("terrain heights should hold side x side values");
  }
  resolution = side;
  // Copied here and moved two lines below; the move has to come last because it empties the
  // argument.
  heights = values;
  samplesPerSide = side;
  samples = std::move(values);
}

} // namespace engine

#include <charconv>

#include "bench/school.h"

namespace tts::bench {
namespace {

// small: a rural school; large: a big secondary school; district: ten such
// schools in one document; district2: twice the district, for how times grow.
const SchoolShape kShapes[] = {
    {"small", 1, 12, 6, 8, 16, 120, 5, 6},
    {"large", 1, 150, 60, 80, 140, 2500, 6, 12},
    {"district", 10, 1500, 600, 800, 1400, 25000, 6, 12},
    {"district2", 20, 3000, 1200, 1600, 2800, 50000, 6, 12},
};

constexpr int kMaxFactor = 100;

}  // namespace

std::optional<SchoolShape> shapeNamed(std::string_view name) {
  int factor = 1;
  const size_t colon = name.find(':');
  if (colon != std::string_view::npos) {
    const std::string_view digits = name.substr(colon + 1);
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), factor);
    if (parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size() || factor < 1 ||
        factor > kMaxFactor)
      return std::nullopt;
  }
  for (SchoolShape shape : kShapes) {
    if (shape.name != name.substr(0, colon))
      continue;
    if (colon == std::string_view::npos)
      return shape;
    // Every count grows by the factor, the week stays: a document and a
    // solution `factor` times as large, in as many schools.
    shape.name = std::string(name);
    shape.centres *= factor;
    shape.teachers *= factor;
    shape.groups *= factor;
    shape.rooms *= factor;
    shape.subjects *= factor;
    shape.assignments *= factor;
    return shape;
  }
  return std::nullopt;
}

std::vector<std::string> shapeNames() {
  std::vector<std::string> names;
  for (const SchoolShape& shape : kShapes)
    names.push_back(shape.name);
  return names;
}

}  // namespace tts::bench

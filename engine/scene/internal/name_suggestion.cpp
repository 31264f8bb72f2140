/*
 * Scores each candidate against the wanted name by edit distance, ignoring letter case, and
 * phrases the nearest as a message suffix, or returns nothing when none is close enough.
 */
#include "engine/scene/internal/name_suggestion.h"

#include <algorithm>
#include <cctype>

namespace engine::internal {
namespace {

// Edits between two names, a swap of neighbouring letters counting as one ("lable" → "label").
size_t EditDistance(const std::string& a, const std::string& b) {
  auto same = [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  };
  // d[i][j] is the cost of turning the first i letters of a into the first j of b, so row and
  // column 0 are pure deletions and insertions.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
      if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1])) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::string DidYouMean(const std::string& wanted, const std::vector<std::string>& candidates) {
  // Short names tolerate fewer edits, or every short name would look like every other.
  const size_t limit = std::max<size_t>(1, wanted.size() / 3);
  const std::string* best = nullptr;
  // One above the limit, so the strict < below drops distant names and keeps the first of equals.
  // For "lable" the limit is 5 / 3 = 1, and "label" at distance 1 passes.
  size_t bestDistance = limit + 1;
  for (const std::string& candidate : candidates) {
    size_t distance = EditDistance(wanted, candidate);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = &candidate;
    }
  }
  return best ? " (did you mean '" + *best + "'?)" : std::string();
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace engine::internal

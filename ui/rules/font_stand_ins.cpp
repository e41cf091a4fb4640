/*
 * Maps a Windows font family to an installed family and to a kind of face through one fixed table,
 * matched by case-blind ASCII comparison. InstalledFamily tries the requested family first. It
 * then walks that row's comma-separated candidates in order, asking the host's predicate about
 * each one. A name not in the table uses a shared candidate list instead. KindOfFamily reads the
 * same row.
 */
#include "ui/rules/font_stand_ins.h"

#include <string_view>

namespace velunar::ui {
namespace {

struct StandIn {
  std::string_view family;
  std::string_view candidates;  // comma-separated, best first
  FontKind kind;
};

// "MS Sans Serif" is a small sans serif close to Arial's metrics, so Arial's
// metric-compatible Liberation Sans comes first.
constexpr StandIn kStandIns[] = {
    {"MS Sans Serif", "Liberation Sans,DejaVu Sans", FontKind::kSansSerif},
    {"Microsoft Sans Serif", "Liberation Sans,DejaVu Sans", FontKind::kSansSerif},
    {"Arial", "Liberation Sans,DejaVu Sans", FontKind::kSansSerif},
    {"Tahoma", "DejaVu Sans,Liberation Sans", FontKind::kSansSerif},
    {"Verdana", "DejaVu Sans,Liberation Sans", FontKind::kSansSerif},
    {"Lucida Sans Unicode", "DejaVu Sans,Liberation Sans", FontKind::kSansSerif},
    {"Impact", "DejaVu Sans Condensed,Liberation Sans Narrow,DejaVu Sans", FontKind::kSansSerif},
    {"Courier New", "Liberation Mono,DejaVu Sans Mono", FontKind::kMonospace},
    {"Times New Roman", "Liberation Serif,DejaVu Serif", FontKind::kSerif},
};
// Tried for any name the table lacks, an empty name included.
constexpr std::string_view kOtherCandidates = "DejaVu Sans,Liberation Sans";

// Family names compare by ASCII letters without regard to case, as font
// systems compare them; no locale's rules.
bool SameFamily(std::string_view a, std::string_view b) {
  // Names of different lengths never match, so after this check the loop can index both names at
  // the same position.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// A linear scan; the first matching row wins. The result is null when no row matches.
const StandIn* FindStandIn(std::string_view family) {
  for (const StandIn& stand_in : kStandIns) {
    if (SameFamily(family, stand_in.family)) return &stand_in;
  }
  return nullptr;
}

}  // namespace

std::string InstalledFamily(const std::string& windows_family, const FamilyInstalled& installed) {
  // An empty name is never offered to the host and goes straight to the candidates.
  if (!windows_family.empty() && installed(windows_family)) return windows_family;
  const StandIn* stand_in = FindStandIn(windows_family);
  std::string_view rest = stand_in ? stand_in->candidates : kOtherCandidates;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    // For the last candidate, find gives npos and substr(0, npos) takes the rest. For "DejaVu
    // Sans,Liberation Sans", the first pass tries "DejaVu Sans" and the second "Liberation Sans",
    // after which rest is empty.
    const std::string candidate(rest.substr(0, comma));
    if (installed(candidate)) return candidate;
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  // No candidate is installed.
  return {};
}

FontKind KindOfFamily(const std::string& windows_family) {
  const StandIn* stand_in = FindStandIn(windows_family);
  // A family not in the table counts as sans serif.
  return stand_in ? stand_in->kind : FontKind::kSansSerif;
}

}  // namespace velunar::ui

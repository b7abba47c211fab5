/*
 * Puts a line naming the period and linking to the neighbouring periods' maps right after the
 * page's first "<body>".
 */
#include "evolution/period_map_links.h"

namespace coword {
namespace {

constexpr std::string_view kBody = "<body>";
constexpr std::string_view kSeparator = " \xC2\xB7 ";  // a middle dot between blanks

// Each link is relative to the period's own folder: up one level, then into the sibling period's
// folder.
std::string linkTo(const Period& period, const char* which) {
  return "<a href=\"../" + period.folderName() + "/map.html\">" + which + ": " + period.label() + "</a>";
}

}  // namespace

std::optional<std::string> withPeriodLinks(std::string_view page, const Period& period,
                                           const std::optional<Period>& previous,
                                           const std::optional<Period>& next) {
  const std::size_t body = page.find(kBody);
  // Only the exact text "<body>" is matched. A body tag with attributes gives none, and the page
  // stays as it was.
  if (body == std::string_view::npos) return std::nullopt;
  std::string nav = "\n<nav class=\"periods\" aria-label=\"Periods\">Period " + period.label();
  if (previous) nav += std::string(kSeparator) + linkTo(*previous, "previous");
  if (next) nav += std::string(kSeparator) + linkTo(*next, "next");
  nav += "</nav>";
  std::string linked(page.substr(0, body + kBody.size()));
  linked += nav;
  linked += page.substr(body + kBody.size());
  return linked;
}

}  // namespace coword

// The map of each period leads to the maps of the periods before and after
// it: a line of links put in at the top of the page's body,
//   <nav class="periods" aria-label="Periods">Period 2006-2012 · <a
//   href="../period-2001-2005/map.html">previous: 2001-2005</a> · <a
//   href="../period-2013-2016/map.html">next: 2013-2016</a></nav>
// The page is otherwise left as the run wrote it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "evolution/periods.h"

namespace coword {

// The page with the links; none when it has no <body> to put them in.
std::optional<std::string> withPeriodLinks(std::string_view page, const Period& period,
                                           const std::optional<Period>& previous,
                                           const std::optional<Period>& next);

}  // namespace coword

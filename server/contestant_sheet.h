// The printable sheet of a competition's new contestants: one slip each with ID and code.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace powermix::server {

/// A page of slips to cut apart, every text escaped for HTML.
void WriteContestantSheet(std::ostream& out, const std::string& competitionName,
                          const std::vector<std::pair<std::string, std::string>>& idAndCode);

}  // namespace powermix::server

// The files a jury evaluation takes from the paths it is given.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace powermix::jury {

/// A path that is neither a file nor a folder.
class CollectError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Files named are taken whatever their extension (".nrg", ".txt", or a jury file); folders
/// are searched recursively for "*.nrg" only. The answer is sorted and free of repeats.
/// Throws CollectError for a path that does not exist.
std::vector<std::string> CollectFiles(const std::vector<std::string>& paths);

/// The results folders beside the program: the folders of `programDir` whose names are IDs
/// with a results folder (whole numbers).
std::vector<std::string> ResultsFolders(const std::string& programDir);

}  // namespace powermix::jury

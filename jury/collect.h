// The files a jury evaluation takes from the paths it is given.
#pragma once

#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "record.h"

namespace powermix::jury {

/// A path given that yields nothing to evaluate: it does not exist, or a folder without any
/// results file or anything else worth a row.
class CollectError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// What a path found stands for.
enum class Found {
    File,        ///< a saved file to evaluate, in `format`
    NotResults,  ///< another regular file in a contestant's folder (a renamed file)
    NoResults,   ///< a contestant's folder without any results file
    Unreadable,  ///< a folder, file or link that cannot be read: `error` says why
    Special,     ///< a pipe, socket or device: never opened, so nothing can block
};

struct Candidate {
    std::string path;
    std::string id;  ///< the contestant's ID (see Record::id)
    Found found = Found::File;
    Format format = Format::Results;
    std::error_code error;
};

/// Files named are taken whatever their extension: ".nrg" in any letter case a results file,
/// ".txt" a results text file, any other name a jury file. Folders are searched recursively
/// for results files ("*.nrg", any letter case); in a contestant's folder (named by a whole
/// number) every other regular file but the program's picture is a NotResults row, and the
/// folder without a results file a NoResults row. Unreadable folders, files and links
/// (permissions, a dangling link, a link loop) and special files are rows of their own, never
/// followed into; a folder reached again through a link is not searched twice. The answer is
/// sorted by path, each path once. Throws CollectError naming every path given that does not exist
/// or yields nothing.
std::vector<Candidate> CollectFiles(const std::vector<std::string>& paths);

/// A file named by the user, as CollectFiles takes it (the format by its name), unchecked.
Candidate NamedFile(const std::string& path);

/// The results folders beside the program: the folders of `programDir` whose names are IDs
/// with a results folder (whole numbers).
std::vector<std::string> ResultsFolders(const std::string& programDir);

/// The contestant's ID of a file: the name of its folder when that is a whole number (a
/// contestant's folder), else its base name up to the first ".".
std::string ContestantId(const std::string& path);

}  // namespace powermix::jury

// Walking the folders for results files.
#include "collect.h"

#include <algorithm>
#include <filesystem>

#include "results_folder.h"

namespace powermix::jury {

namespace fs = std::filesystem;

namespace {

void AddFolder(const fs::path& folder, std::vector<std::string>& files) {
    std::error_code error;
    const auto options = fs::directory_options::skip_permission_denied;
    for (fs::recursive_directory_iterator it(folder, options, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kindError;
        if (it->is_regular_file(kindError) && it->path().extension() == ".nrg") {
            files.push_back(it->path().string());
        }
    }
    if (error) {
        throw CollectError("\"" + folder.string() + "\": " + error.message());
    }
}

}  // namespace

std::vector<std::string> CollectFiles(const std::vector<std::string>& paths) {
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (fs::is_directory(status)) {
            AddFolder(path, files);
        } else if (fs::exists(status)) {
            files.push_back(path);
        } else {
            throw CollectError("\"" + path + "\" is neither a file nor a folder");
        }
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

std::vector<std::string> ResultsFolders(const std::string& programDir) {
    std::vector<std::string> folders;
    std::error_code error;
    for (fs::directory_iterator it(programDir, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kindError;
        if (it->is_directory(kindError) && HasResultsFolder(it->path().filename().string())) {
            folders.push_back(it->path().string());
        }
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

}  // namespace powermix::jury

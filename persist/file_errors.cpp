// Messages of the load and save errors.
#include "file_errors.h"

namespace powermix {
namespace {

std::string LoadMessage(LoadProblem problem, const std::string& path, const std::string& detail) {
    switch (problem) {
        case LoadProblem::CannotOpen:
            return "The file " + path + " could not be opened for reading" +
                   (detail.empty() ? "" : ": " + detail) + ". Nothing was loaded.";
        case LoadProblem::NotValidData:
            return "The file " + path + " holds a line that is not a list of numbers: \"" + detail +
                   "\". Nothing was loaded.";
        case LoadProblem::Refused:
            break;
    }
    const std::string what = path.empty() ? "The saved state" : "The file " + path;
    return what + " was not loaded: " + detail + ". Nothing was changed.";
}

}  // namespace

LoadError::LoadError(LoadProblem problem, const std::string& path, const std::string& detail)
    : std::runtime_error(LoadMessage(problem, path, detail)),
      m_problem(problem),
      m_path(path),
      m_detail(detail) {}

SaveError::SaveError(const std::string& path, const std::string& reason)
    : std::runtime_error("The file " + path + " could not be written: " + reason), m_path(path) {}

}  // namespace powermix

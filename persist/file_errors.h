// Errors of saving and loading: what went wrong, with the file it concerns.
#pragma once

#include <stdexcept>
#include <string>

namespace powermix {

/// Why a file was not loaded. Nothing of the state has been changed in any of these cases.
enum class LoadProblem {
    CannotOpen,    ///< the file could not be opened or read
    NotValidData,  ///< a results text line that is not a list of numbers
    Refused,       ///< a value the program cannot take (wrong size, no number, no plant, ...)
};

/// A file that was not loaded. `what()` is a sentence for the user naming the file and the
/// problem; `Detail()` is the problem alone (for NotValidData: the offending line as it stands).
class LoadError : public std::runtime_error {
  public:
    LoadError(LoadProblem problem, const std::string& path, const std::string& detail);

    LoadProblem Problem() const { return m_problem; }
    const std::string& Path() const { return m_path; }
    const std::string& Detail() const { return m_detail; }

  private:
    LoadProblem m_problem;
    std::string m_path;
    std::string m_detail;
};

/// A file that could not be written; the old file of that name, if any, is left as it was.
class SaveError : public std::runtime_error {
  public:
    SaveError(const std::string& path, const std::string& reason);

    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};

}  // namespace powermix

// Errors of saving and loading: what went wrong, with the file it concerns, as a message of
// the string tables.
#pragma once

#include <stdexcept>
#include <string>

#include "messages.h"

namespace powermix {

class StringTable;

/// Why a file was not loaded. Nothing of the state has been changed in any of these cases.
enum class LoadProblem {
    CannotOpen,    ///< the file could not be opened or read
    NotValidData,  ///< a results text line that is not a list of numbers
    Refused,       ///< a value the program cannot take (wrong size, no number, no plant, ...)
};

/// A file that was not loaded. `what()` is an English sentence naming the file and the
/// problem; Text() is the same sentence in a table's language.
class LoadError : public std::runtime_error {
  public:
    /// Refused (or CannotOpen) for the reason given, found on a line of a text file when
    /// `line` is not negative.
    LoadError(LoadProblem problem, const std::string& path, Message reason, int line = -1);
    /// NotValidData with the offending line, or CannotOpen without a reason.
    LoadError(LoadProblem problem, const std::string& path, const std::string& line);

    LoadProblem Problem() const { return m_problem; }
    const std::string& Path() const { return m_path; }
    /// NotValidData: the offending line, quoted for a message; else the reason in English.
    std::string Detail() const;
    const Message& Reason() const { return m_reason; }
    /// The whole sentence in the table's language.
    std::string Text(const StringTable& table) const;
    /// Refused: why, in the table's language (with its line), without the file's name and
    /// without the window's "Nothing was changed.", for a list of files that were not loaded.
    std::string Why(const StringTable& table) const;
    /// The same error about another file.
    LoadError For(const std::string& path) const;

  private:
    LoadProblem m_problem;
    std::string m_path;
    Message m_reason;
    int m_lineNumber = -1;
    std::string m_line;
};

/// A file that could not be written; the old file of that name, if any, is left as it was.
class SaveError : public std::runtime_error {
  public:
    /// `reason` is a message of the tables, or a system's text as its only part.
    SaveError(const std::string& path, Message reason);
    SaveError(const std::string& path, const std::string& systemReason);

    const std::string& Path() const { return m_path; }
    std::string Text(const StringTable& table) const;
    /// Why it could not be written, without the file's name, in the table's language.
    std::string Reason(const StringTable& table) const;

  private:
    std::string m_path;
    Message m_reason;
};

}  // namespace powermix

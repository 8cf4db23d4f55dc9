// Messages of the load and save errors.
#include "file_errors.h"

#include "string_table.h"

namespace powermix {
namespace {

/// A system's own text (strerror) passes through a message that is nothing but "%1".
constexpr int PlainText = -1;

// The number PlainText is not looked up in the table: the first part is returned as it stands in
// any language, and a reason without parts gives empty text.
std::string ReasonText(const StringTable& table, const Message& reason) {
    if (reason.number == PlainText)
        return reason.parts.empty() ? std::string() : reason.parts.front();
    return FormatMessage(table, reason);
}

// The reason, on its line of a text file when there is one.
std::string WhyText(const StringTable& table, const Message& reason, int lineNumber) {
    std::string why = ReasonText(table, reason);
    if (lineNumber >= 0)
        why = FormatMessage(table, {OnLine, {std::to_string(lineNumber), why}});
    return why;
}

std::string LoadText(const StringTable& table, LoadProblem problem, const std::string& path,
                     const Message& reason, int lineNumber, const std::string& line) {
    const std::string file = QuoteInMessage(path, std::string::npos);
    switch (problem) {
        case LoadProblem::CannotOpen:
            return FormatMessage(table, {FileNotOpened, {file}});
        case LoadProblem::NotValidData:
            return FormatMessage(table, {FileNotNumberList, {file, QuoteInMessage(line)}});
        // Refused needs the reason, so it leaves the switch; the two cases above return without
        // looking at reason or lineNumber.
        case LoadProblem::Refused:
            break;
    }
    const std::string why = WhyText(table, reason, lineNumber);
    // Without a path there is no file to name, so StateNotLoaded takes the reason alone.
    return path.empty() ? FormatMessage(table, {StateNotLoaded, {why}})
                        : FormatMessage(table, {FileNotLoaded, {file, why}});
}

}  // namespace

// The base class is built first, so LoadText gets the parameters and not the members. The reason
// is moved only afterwards, into m_reason, when LoadText has finished with it.
LoadError::LoadError(LoadProblem problem, const std::string& path, Message reason, int line)
    : std::runtime_error(LoadText(EnglishStrings(), problem, path, reason, line, "")),
      m_problem(problem),
      m_path(path),
      m_reason(std::move(reason)),
      m_lineNumber(line) {}

// Leaves m_reason empty and m_lineNumber at -1, as neither CannotOpen nor NotValidData shows them
// in its sentence.
LoadError::LoadError(LoadProblem problem, const std::string& path, const std::string& line)
    : std::runtime_error(LoadText(EnglishStrings(), problem, path, {}, -1, line)),
      m_problem(problem),
      m_path(path),
      m_line(line) {}

std::string LoadError::Detail() const {
    if (m_problem == LoadProblem::NotValidData)
        return QuoteInMessage(m_line);
    return Why(EnglishStrings());
}

std::string LoadError::Why(const StringTable& table) const {
    return WhyText(table, m_reason, m_lineNumber);
}

std::string LoadError::Text(const StringTable& table) const {
    return LoadText(table, m_problem, m_path, m_reason, m_lineNumber, m_line);
}

// Each branch picks the constructor that stores what this problem's sentence needs; the new what()
// is then built with the new path.
LoadError LoadError::For(const std::string& path) const {
    if (m_problem == LoadProblem::NotValidData)
        return LoadError(m_problem, path, m_line);
    return LoadError(m_problem, path, m_reason, m_lineNumber);
}

SaveError::SaveError(const std::string& path, Message reason)
    : std::runtime_error(FormatMessage(EnglishStrings(), {FileNotWritten,
                                                          {QuoteInMessage(path, std::string::npos),
                                                           ReasonText(EnglishStrings(), reason)}})),
      m_path(path),
      m_reason(std::move(reason)) {}

// Wraps the system's text as the only part of a PlainText message, so that ReasonText hands it
// through untranslated.
SaveError::SaveError(const std::string& path, const std::string& systemReason)
    : SaveError(path, Message{PlainText, {systemReason}}) {}

std::string SaveError::Text(const StringTable& table) const {
    return FormatMessage(
        table, {FileNotWritten, {QuoteInMessage(m_path, std::string::npos), Reason(table)}});
}

std::string SaveError::Reason(const StringTable& table) const {
    return ReasonText(table, m_reason);
}

}  // namespace powermix

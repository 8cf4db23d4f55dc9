// Bounded reading of the saved files and the checks of a text.
#include "file_io.h"

#include "file_errors.h"
#include "plain_text.h"
#include "regular_file.h"

namespace powermix {

// Too many bytes are no error here: callers compare the size with the limit themselves.
std::string ReadFileBytes(const std::string& path, std::size_t limit) {
    FileBytes file = ReadRegularFile(path, limit);
    switch (file.outcome) {
        case FileBytes::Outcome::Read:
            return std::move(file.bytes);
        case FileBytes::Outcome::NotRegular:
            throw LoadError(LoadProblem::Refused, path, Message{NotRegularFile, {}});
        case FileBytes::Outcome::Failed:
            break;
    }
    // The empty string selects the constructor without a reason.
    throw LoadError(LoadProblem::CannotOpen, path, std::string());
}

Message TooLargeMessage(MessageText what) {
    // Bytes to MiB: 4 << 20 shifted back by 20 gives "4".
    return Message{what, {std::to_string(TextFileLimit >> 20)}};
}

void CheckText(std::string_view bytes, const std::string& path) {
    if (bytes.size() > TextFileLimit)
        throw LoadError(LoadProblem::Refused, path, TooLargeMessage(TooLargeFile));
    if (bytes.empty())
        throw LoadError(LoadProblem::Refused, path, Message{EmptyFile, {}});
    // substr shortens the count for a one-byte text instead of throwing. The UTF-16 marks are
    // tested before NUL bytes, since UTF-16 text often holds them and would be reported as binary.
    const std::string_view start = bytes.substr(0, 2);
    if (start == "\xFF\xFE" || start == "\xFE\xFF")
        throw LoadError(LoadProblem::Refused, path, Message{Utf16File, {}});
    if (bytes.find('\0') != std::string_view::npos)
        throw LoadError(LoadProblem::Refused, path, Message{BinaryFile, {}});
}

std::string ReadTextFile(const std::string& path) {
    const std::string bytes = ReadFileBytes(path);
    CheckText(bytes, path);
    return bytes;
}

std::vector<std::string> SplitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    // Copies each line, so the result does not depend on the text staying alive.
    for (std::string_view line : TextLines(text))
        lines.emplace_back(line);
    return lines;
}

}  // namespace powermix

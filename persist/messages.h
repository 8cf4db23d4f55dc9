// The messages of loading and saving, in the language of a string table: a text number of the
// table and the parts that fill its "%1", "%2", ... in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace powermix {

class ConfigError;
class StringTable;

/// Text numbers of the messages (keys S0600 ... of both string tables).
enum MessageText : int {
    FileNotLoaded = 600,         ///< The file %1 was not loaded: %2. Nothing was changed.
    StateNotLoaded = 601,        ///< The saved state was not loaded: %1. Nothing was changed.
    FileNotOpened = 602,         ///< The file %1 could not be opened for reading ...
    FileNotNumberList = 603,     ///< The file %1 holds a line that is not a list of numbers: "%2"
    OnLine = 604,                ///< line %1: %2
    FileNotWritten = 605,        ///< The file %1 could not be written: %2
    OldFileUnreadable = 606,     ///< the existing file cannot be read
    PictureNotWritten = 607,     ///< the picture cannot be written
    ConfigNotNumber = 608,       ///< %1: the value "%2" of key %3 in section [%4] is not a number
    ConfigBadName = 609,         ///< %1: the plant name "%2" in section [%3] holds "]" ...
    ConfigUnreadable = 610,      ///< %1 cannot be read: %2
    WrongResultsSize = 620,      ///< it is %1 bytes long, and a results file has exactly 3744 bytes
    EmptyFile = 621,             ///< the file is empty
    Utf16File = 622,             ///< the file is UTF-16 text ...
    BinaryFile = 623,            ///< the file is not a text file (it holds a NUL byte)
    TooLargeFile = 624,          ///< the file is larger than %1 MB
    ClockOutside = 625,          ///< the clock stands at minute %1, outside 0 to 1440
    DayOutside = 626,            ///< the day %1 is outside 0 to 309
    PlantIndexOutside = 627,     ///< the plant index %1 is outside 0 to 6
    PrioritySlotBad = 628,       ///< %1 slot %2 holds %3, which is neither -1 nor ...
    UnitsOutside = 629,          ///< the number of units of %1 is %2, outside 0 to %3
    NotFinite = 630,             ///< %1 is not a finite number
    NotWholeNumber = 631,        ///< %1 is not a whole number that the program can hold
    KeyNotNumber = 632,          ///< the value "%1" of key "%2" in section [%3] is not a number
    KeyNotWholeNumber = 633,     ///< ... is not a whole number
    PriorityKeyMissing = 634,    ///< the key "%1" of section [%2] is missing, and its default ...
    LastHourOutside = 635,       ///< the last hour is outside 0 to 23
    OutOfMemory = 636,           ///< there is not enough memory to load it
    TooFewValues = 637,          ///< line %1 has fewer values than it needs
    FileUnreadable = 638,        ///< the file cannot be read
    TotalsTooMany = 639,         ///< there are more than 16 totals
    NotRegularFile = 900,        ///< it is not a regular file but a pipe, socket or device
    LinkLoop = 901,              ///< the name is a symbolic link that leads round in a loop
    ReadOnlyFile = 902,          ///< the file is read-only; save under another name ...
    OldFileTooLarge = 903,       ///< the existing file is larger than %1 MB ...
    SavedFileTooLarge = 904,     ///< with this day written into it the file would be larger ...
    ConfigMissingSection = 930,  ///< %1 has plant sections but not [%2] ...
};

/// A text of the string table with the parts that fill it.
struct Message {
    int number = 0;
    std::vector<std::string> parts;
    bool operator==(const Message&) const = default;
};

/// The text of the message in the table's language: "%1" ... "%9" replaced by the parts.
std::string FormatMessage(const StringTable& table, const Message& message);

/// The sentence of a configuration the program cannot take, in the table's language.
std::string ConfigErrorText(const StringTable& table, const ConfigError& error);

/// The built-in English table, for the command line and for what() of the errors.
const StringTable& EnglishStrings();

/// A text quoted in a message: at most about `limit` characters (a longer one is cut, whole UTF-8
/// characters kept, and ends in "…"), and control characters such as NUL shown as "\x00", so
/// that nothing cuts the message short.
std::string QuoteInMessage(std::string_view text, std::size_t limit = 80);

}  // namespace powermix

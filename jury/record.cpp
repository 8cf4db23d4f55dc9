// The names the records are written with.
#include "record.h"

namespace powermix::jury {

// Text leaves the switch for the last return, so every path yields a name; the pointer is to a
// literal and needs no freeing.
const char* FormatName(Format format) {
    switch (format) {
        case Format::Results:
            return "results";
        case Format::Jury:
            return "jury";
        case Format::Text:
            break;
    }
    return "text";
}

// Jury is the case that falls out of the switch here, not Text as in FormatName.
SavedFileKind SavedKindOf(Format format) {
    switch (format) {
        case Format::Results:
            return SavedFileKind::Results;
        case Format::Text:
            return SavedFileKind::ResultsText;
        case Format::Jury:
            break;
    }
    return SavedFileKind::JuryState;
}

// A fresh Record, whose verdict defaults to Unreadable, therefore reads "unreadable" until a
// verdict is set.
const char* VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Replayed:
            return "replayed";
        case Verdict::Consistent:
            return "consistent";
        case Verdict::Inconsistent:
            return "inconsistent";
        case Verdict::Unreadable:
            break;
    }
    return "unreadable";
}

}  // namespace powermix::jury

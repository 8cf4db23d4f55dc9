// Whole-number fields of the binary and text results files, before the loaders cut them.
#include "raw_fields.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "file_io.h"
#include "ini.h"
#include "number_list.h"
#include "numbers.h"
#include "plain_text.h"
#include "results_file.h"
#include "texts.h"

namespace powermix::jury {

namespace {

// An infinite or undefined value is refused by the loader itself.
bool HasFraction(double value) {
    return std::isfinite(value) && value != std::trunc(value);
}

class Collector {
  public:
    explicit Collector(const StringTable& strings) : m_strings(strings) {}

    void Check(double value, const std::string& field) {
        if (HasFraction(value)) {
            m_problems.push_back(
                {"fractional-value", field,
                 Phrase(m_strings, FractionalText, {field, FormatShortest(value)})});
        }
    }
    std::vector<Problem> Take() { return std::move(m_problems); }

  private:
    const StringTable& m_strings;
    std::vector<Problem> m_problems;
};

std::string PlantField(int group, const char* name) {
    return "Plants[" + std::to_string(group) + "]." + name;
}

std::string SlotField(const char* list, int slot) {
    return std::string(list) + "[" + std::to_string(slot) + "]";
}

// The results file: 468 little-endian reals; the clock, then seven groups of index, units,
// output and store, then the two lists of ten slots.
void ResultsFields(std::string_view bytes, Collector& out) {
    if (bytes.size() != std::size_t(ResultsFileSize)) {
        return;  // the loader refuses it whole
    }
    auto value = [&](int index) {
        std::uint64_t bits = 0;
        for (int byte = 0; byte < 8; ++byte) {
            bits |= std::uint64_t{static_cast<unsigned char>(bytes[std::size_t(index * 8 + byte)])}
                    << (8 * byte);
        }
        double number = 0;
        std::memcpy(&number, &bits, sizeof number);
        return number;
    };
    out.Check(value(0), "SimMinute");
    for (int group = 0; group < KindCount; ++group) {
        out.Check(value(1 + 4 * group), PlantField(group, "kind_index"));
        out.Check(value(2 + 4 * group), PlantField(group, "NoOfUnits"));
    }
    for (int slot = 0; slot < PrioritySlots; ++slot) {
        out.Check(value(1 + 4 * KindCount + slot), SlotField("PriorityUp", slot));
        out.Check(value(1 + 4 * KindCount + PrioritySlots + slot), SlotField("PriorityDown", slot));
    }
}

// The results text file: line 1 the day, month and last hour; lines 2..8 index and units of
// each plant; lines 9 and 10 the first four slots of the lists.
void TextFields(std::string_view text, Collector& out) {
    const std::vector<std::string> lines = SplitTextLines(WithoutByteOrderMark(text));
    std::vector<double> numbers;
    auto lineValues = [&](std::size_t line) {
        numbers.clear();
        return line < lines.size() && ParseNumberList(lines[line], ',', numbers);
    };
    if (lineValues(1) && numbers.size() >= 3) {
        out.Check(numbers[0], "DayIndex");
        out.Check(numbers[2], "LastHour");
    }
    for (int group = 0; group < KindCount; ++group) {
        if (lineValues(std::size_t(2 + group)) && numbers.size() >= 2) {
            out.Check(numbers[0], PlantField(group, "kind_index"));
            out.Check(numbers[1], PlantField(group, "NoOfUnits"));
        }
    }
    for (const auto& [line, list] : {std::pair{9, "PriorityUp"}, std::pair{10, "PriorityDown"}}) {
        if (lineValues(std::size_t(line))) {
            for (std::size_t slot = 0; slot < numbers.size() && slot < 4; ++slot) {
                out.Check(numbers[slot], SlotField(list, int(slot)));
            }
        }
    }
}

}  // namespace

std::vector<Problem> FractionalFields(Format format, std::string_view bytes,
                                      const StringTable& strings) {
    Collector out(strings);
    if (format == Format::Results) {
        ResultsFields(bytes, out);
    } else if (format == Format::Text) {
        TextFields(bytes, out);
    }
    return out.Take();
}

}  // namespace powermix::jury

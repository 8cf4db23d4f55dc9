// Entries of the priority lists: a local name, the kind index pushed out of sight behind it.
#include "priority_list.h"

#include "numbers.h"

namespace powermix {

std::string LocalKindName(const Plant& plant,
                          const std::array<std::string, KindCount>& localNames) {
    // Both names are lowered on each comparison; the first match wins, and k indexes KindNames and
    // localNames alike.
    const std::string lowered = AsciiLower(plant.name);
    for (int k = 0; k < KindCount; ++k) {
        if (AsciiLower(KindNames[k]) == lowered) {
            return localNames[k];
        }
    }
    return plant.name;
}

std::string PriorityEntry(const Plant& plant,
                          const std::array<std::string, KindCount>& localNames) {
    // Kind index 3 gives the name, 17 blanks and "[3]", the bracket form that ReadPriorityOrder
    // searches for.
    return LocalKindName(plant, localNames) + std::string(17, ' ') + "[" +
           std::to_string(plant.kind_index) + "]";
}

PriorityList ReadPriorityOrder(const std::vector<std::string>& entries) {
    PriorityList list;
    list.fill(-1);
    // Slot j belongs to entry j: an entry without a readable index leaves its slot at -1 and later
    // ones do not move up. Entries past the tenth are ignored.
    for (std::size_t j = 0; j < entries.size() && j < list.size(); ++j) {
        std::size_t bracket = entries[j].find('[');
        if (bracket == std::string::npos || bracket + 1 >= entries[j].size()) {
            continue;
        }
        // One character is read, so an index has to stay within 0..9.
        char digit = entries[j][bracket + 1];
        if (digit >= '0' && digit <= '9') {
            list[j] = digit - '0';
        }
    }
    return list;
}

std::vector<int> FlexibleKinds(const SimState& state) {
    std::vector<int> kinds;
    for (int k = 0; k < KindCount; ++k) {
        if (state.Plants[k].flexibility > 0) {
            kinds.push_back(k);
        }
    }
    return kinds;
}

}  // namespace powermix

// The fields the loaders cut to whole numbers, read again as the file holds them.
#pragma once

#include <string_view>
#include <vector>

#include "record.h"
#include "string_table.h"

namespace powermix::jury {

/// A problem for each field of a results file (`bytes`) or results text file (its text) that
/// the loader cuts to a whole number but that holds a fraction: the clock, a plant's index
/// and number of units, a slot of a priority list, the day and the last hour. The program
/// never writes a fraction there. A jury file reads such fields strictly: nothing to add.
std::vector<Problem> FractionalFields(Format format, std::string_view bytes,
                                      const StringTable& strings);

}  // namespace powermix::jury

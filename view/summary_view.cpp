// The summary panels' figures. The bars lie side by side; the running sum is rounded so that
// their total length stays true to the summed capacity.
#include "summary_view.h"

#include <algorithm>
#include <cmath>

#include "numbers.h"
#include "shown_figures.h"
#include "shown_number.h"

namespace powermix::view {

namespace {

// Each left end is the rounded running sum, not the sum of rounded widths, so rounding errors do
// not add up. Two bars of 10.4 pixels put the third at 21 (from 20.8), where adding the rounded
// widths would give 20. Neighbours can therefore show a gap or an overlap of a pixel.
std::array<BarPlace, StorageIndex> CapacityBars(const SimState& state, int frame) {
    std::array<BarPlace, StorageIndex> bars{};
    const double scale = frame / state.CapacityLimit;
    double sum = 0;
    int left = 0;
    for (int k = 0; k < StorageIndex; ++k) {
        const Plant& plant = state.Plants[std::size_t(k)];
        const double width = scale * plant.max_power * plant.NoOfUnits;
        sum += width;
        bars[std::size_t(k)] = {left, int(RoundHalfEven(width))};
        left = int(RoundHalfEven(sum));
    }
    return bars;
}

// Keeps two cases apart: no value at all gives the fixed text none, a value that is not finite
// gives the word.
std::string FigureOrNone(const std::optional<double>& value, BoxFormat format, const char* none,
                         const std::string& word) {
    return value ? ShownFigure(*value, format, word) : std::string(none);
}

}  // namespace

// The fraction is cut off, so a bar looks full only when it is: a share of 0.5 in 189 pixels gives
// 94. NaN needs its own test because clamp would pass it through to the conversion.
int FilledWidth(double share, int frame) {
    const double fill = share * frame;
    const double held = std::isnan(fill) ? 0.0 : std::clamp(fill, 0.0, double(frame));
    return static_cast<int>(held);
}

SummaryFigures SummaryView(const SimState& state, SummaryFrames frames) {
    SummaryFigures shown;
    const std::string word = NoFigureWord(state.LanguageIndex);
    shown.capacityBars = CapacityBars(state, frames.capacity);
    shown.installedCapacity = ShownFigure(state.InstalledCapacity, ThreeDecimals, word);

    const Plant& storage = state.Plants[StorageIndex];
    const double capacity = storage.NoOfUnits * storage.max_reserve;
    // A storage plant whose units hold nothing is shown as one without units.
    if (storage.NoOfUnits > 0 && capacity != 0) {
        // The text box takes its width from the capacity frame: with WindowFrames, 248 - 59 leaves
        // 189 pixels for the bar.
        shown.storageFrame = frames.capacity - frames.storageText;
        shown.storageFill = FilledWidth(storage.ActCapacity / capacity, shown.storageFrame);
        const double fill = StorageFill(state).value_or(0);
        shown.storageFillText = IsFigure(fill) ? Shown(fill, FillPercent) + " %" : word;
    } else {
        // The storage frame and fill keep their initial 0 here, and the division by the capacity
        // is avoided.
        shown.storageFillText = "0.0 %";
    }
    shown.storageCapacity = ShownFigure(capacity, ThreeDecimals, word);

    shown.co2PerEnergy = FigureOrNone(Co2PerEnergy(state), ThreeDecimals, "0", word);
    shown.unitCost = FigureOrNone(UnitCost(state), ThreeDecimals, "0", word);
    shown.deviation = ShownFigure(state.RunTotals[Deviation], TwoDecimals, word);
    shown.relativeDeviation = FigureOrNone(RelativeDeviation(state), Percent, "0.0", word);
    return shown;
}

}  // namespace powermix::view

// The front of the best mixes as a scatter plot: CO2 per energy across, relative deviation
// up, unit cost as the colour (a few bands, each in the legend), the own mix and result marked.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "cost_band.h"
#include "pareto_front.h"

class QChart;

namespace powermix {

/// The texts the plot shows, in the chosen language.
struct BestMixPlotTexts {
    QString title;  ///< what the colours stand for
    QString xTitle;
    QString yTitle;
    QString costBand;  ///< with %1 and %2 for the band's bounds
    QString ownMix;
    QString ownResult;
};

/// Fills `chart` anew with the front and the marks.
void DrawBestMixPlot(QChart& chart, const std::vector<search::MixResult>& front,
                     const std::optional<search::MixFigures>& ownMix,
                     const std::optional<search::MixFigures>& ownResult,
                     const BestMixPlotTexts& texts);

}  // namespace powermix

// The front of the best mixes as a scatter plot: CO2 per energy across, relative deviation
// up, unit cost as the colour (a few bands, each in the legend), the picks within the cap,
// the own mix and the own result marked.
#pragma once

#include <QString>
#include <optional>

#include "best_mix_plot_view.h"
#include "mix_day.h"

class QChart;

namespace powermix {

/// The texts the plot shows, in the chosen language.
struct BestMixPlotTexts {
    QString title;  ///< what the colours stand for
    QString xTitle;
    QString yTitle;
    QString ownMix;
    QString ownResult;
};

/// Fills `chart` anew with the front, the picks and the own marks.
void DrawBestMixPlot(QChart& chart, const view::BestMixPlotView& plot,
                     const std::optional<search::MixFigures>& ownMix,
                     const std::optional<search::MixFigures>& ownResult,
                     const BestMixPlotTexts& texts);

}  // namespace powermix

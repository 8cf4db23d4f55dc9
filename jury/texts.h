// The jury's texts from the string table, with numbered blanks "%1", "%2", … filled in.
#pragma once

#include <string>
#include <vector>

#include "string_table.h"

namespace powermix::jury {

/// Numbers of the jury's texts in the string tables.
enum TextKey : int {
    NoDayText = 700,
    ManyDaysText = 701,
    TotalText = 702,
    ProductionSumText = 703,
    WeatherText = 704,
    RangeText = 705,
    ChangeText = 706,
    StoreBoundsText = 707,
    StoreRowText = 708,
    UnitsText = 709,
    CapacityText = 710,
    ClockMinuteText = 711,
    AfterClockText = 712,
    FinalOutputText = 713,
    FinalStoreText = 714,
    IncompleteText = 715,
    ReportTitleText = 720,
    RankText = 721,
    IdText = 722,
    DayText = 723,
    UnitsHeadText = 724,
    Co2HeadText = 725,
    CostHeadText = 726,
    DeviationHeadText = 727,
    ExportHeadText = 728,
    VerdictHeadText = 729,
    FirstVerdictText = 730,  ///< replayed, consistent, inconsistent, unreadable: 730..733
    ProblemsHeadText = 734,
    UpperChartText = 735,
    LowerChartText = 736,
    FilesText = 737,
    EvaluateItemText = 738,
    EvaluatingText = 739,
    CancelText = 740,
    SaveCsvText = 741,
    SortHintText = 742,
    SaveHtmlText = 743,
    ChooseFolderText = 744,
};

/// The text of `key` with "%1" … "%9" replaced by `args` in order.
std::string Phrase(const StringTable& strings, int key, const std::vector<std::string>& args = {});

/// A string table holding the built-in table of the language (0 Hungarian, 1 English).
StringTable LanguageTable(int languageIndex);

}  // namespace powermix::jury

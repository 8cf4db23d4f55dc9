// The jury's texts from the string table, with numbered blanks "%1", "%2", … filled in.
#pragma once

#include <string>
#include <system_error>
#include <vector>

#include "day_figure.h"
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
    Co2HeadText = NamesOf(DayFigure::Co2).shortHead,
    CostHeadText = NamesOf(DayFigure::Cost).shortHead,
    DeviationHeadText = NamesOf(DayFigure::Deviation).shortHead,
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
    NotResultsText = 931,
    NoResultsFileText = 932,
    UnreadablePathText = 933,
    SpecialFileText = 934,
    DuplicateText = 935,
    DuplicatesHeadText = 936,
    FractionalText = 937,
    RepeatedKindText = 938,
    UnregulatedKindText = 939,
    NoSuchFileText = 940,  ///< the common system errors, 940..944
    PermissionText = 941,
    LinkLoopText = 942,
    NotFolderText = 943,
    InputOutputText = 944,
    CheckFailedText = 945,
    RankingRuleText = 950,
    NotRankedHeadText = 1100,
    ReplayedFiguresRuleText = 1600,  ///< the ranking rule's sentence on replayed days
    FileNotReadText = 1601,
    FileNotOpenedText = 1602,
    NotNumberListText = 1603,
    MoreProblemsText = 1604,
    FirstSlotText = 952,  ///< the totals' slots 7..14 by name: 952..959; 951 an energy slot
    EnergySlotText = 951,
};

/// The text of `key` with "%1" … "%9" replaced by `args` in order.
std::string Phrase(const StringTable& strings, int key, const std::vector<std::string>& args = {});

/// The text of a system error in the table's language: the common ones from the table, any
/// other as the system words it.
std::string SystemErrorText(const StringTable& strings, std::error_code error);

/// The name of a slot of RunTotals in the table's language.
std::string SlotText(const StringTable& strings, int slot);

/// A string table holding the built-in table of the language (0 Hungarian, 1 English).
StringTable LanguageTable(int languageIndex);

}  // namespace powermix::jury

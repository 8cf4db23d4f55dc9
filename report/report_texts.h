// String numbers of what a day leaves to read and take away, for every front end: the hours
// explained with the day's summary, and the export of the hourly table and the charts.
#pragma once

namespace powermix {

/// String numbers of the explanations: an hour's lines, the hour panel and the day's summary.
enum ExplainText : int {
    SExplainHourHeading = 750,
    SExplainBeforeShortage = 751,
    SExplainBeforeSurplus = 752,
    SExplainBeforeBalanced = 753,
    SExplainAfterShortage = 754,
    SExplainAfterSurplus = 755,
    SExplainAfterBalanced = 756,
    SExplainStoredAtEnd = 757,
    SExplainPlantLine = 758,
    SExplainFirstReason = 760,  ///< 760 .. 773 in the order of Reason
    SExplainListPlace = 774,
    SExplainPanelTitle = 775,
    SExplainEscapeHint = 776,
    SExplainNoRecord = 791,
    SExplainStorageLine = 1200,
    SExplainStoreIdle = 1203,
    SExplainNoUnitsLine = 1204,
    SExplainWindBelowCutIn = 1205,
    SExplainWindAboveCutOut = 1206,
    SExplainWindFull = 1207,
    SExplainWindPartial = 1208,
    SExplainSolarNight = 1209,
    SExplainSolarNone = 1210,
    SExplainSolarSome = 1211,
    SExplainStoreRanOut = 1212,
    SExplainStoreWasFull = 1213,
    SExplainRampReached = 1214,
    SExplainHighestReached = 1215,
    SExplainLowestReached = 1216,
    SExplainNotInList = 1217,
    SExplainBeyondPlaces = 1218,
    SSummaryHeading = 1219,
    SSummaryAllMet = 1220,
    SSummaryMissedCount = 1221,
    SSummaryMissedHours = 1222,
    SSummaryRunMissing = 1223,
    SSummaryRunTooMuch = 1224,
    SSummaryHeldBack = 1225,
    SSummaryNoCapacityLeft = 1226,
    SSummaryRampLimitOf = 1227,
    SSummaryStoreEmptied = 1228,
    SSummaryNothingToLower = 1229,
    SSummaryOneHour = 1231,
    SSummarySomeHours = 1232,
    SSummaryOwedSurplus = 1233,
    SSummaryOwedShortage = 1234,
    SSummaryOwedToNone = 1235,
    SExplainNotReached = 1236,
    SSummaryNotInListOf = 1237,
    SSummaryManualOf = 1238,
    SExplainStoreGaveTaking = 1650,     ///< what the store lost for what it gave
    SExplainStorePumpedKeeping = 1651,  ///< what the store kept of what was pumped
    SExplainStoreRoomLeft = 1652,       ///< pumping held to the room left in a store not yet full
    SExplainPumpingFullPower = 1653,
    SSummaryStoreRoomLeft = 1654,
};

/// String numbers of the day's export: the menu items, the hourly CSV's heads and dialects,
/// and the chart pictures.
enum DayExportText : int {
    SExportCsvMenu = 777,
    SExportChartsMenu = 778,
    SCsvDateHead = 779,
    SCsvHourHead = 780,
    SCsvDemandHead = 781,
    SCsvKindHead = 782,  ///< "%1 (MW)" around the kind's local name
    SCsvStoredHead = 783,
    SCsvProductionHead = 784,
    SCsvDeviationHead = 785,
    SExportNothingYet = 787,
    SExportCannotWrite = 788,
    SExportCsvFilter = 789,
    SExportPngFilter = 790,
    SCsvTotalLabel = 1350,  ///< "Total (MWh)": the totals are energies of the day
    SCsvSpreadsheetDialect = 1351,
    SCsvPlainDialect = 1352,
    SExportReplaceQuestion = 1353,
    SExportChartsWritten = 1354,
    SExportChartsSavedCaption = 1355,
    SExportReplaceCaption = 1356,
    SExportFileName = 1357,
};

}  // namespace powermix

// The keys of the string tables that the window, the page and the command line share, by name:
// a key's number is written here and nowhere else. The texts of one dialog or report keep
// their own list beside it (BestMixText, SeasonText, DayExportText, MessageText, ...). The
// page's script takes the same names from web/page/js/text_keys.js, which
// tools/text_keys_js.py makes from these lists.
#pragma once

namespace powermix {

enum ProgramText : int {
    SLanguageName = 0,  ///< "English": the table's own language
    SFileMenu = 1,
    SLoadMenu = 2,
    SSaveMenu = 3,
    SStatisticsMenu = 4,
    SExitMenu = 5,
    SWindowTitle = 6,
    SCo2Production = 7,  ///< the main window's boxes of the day's figures and capacities
    SElectricityPrice = 8,
    SAvailablePower = 9,
    SStorageCapacity = 10,
    SWinterSummerDay = 11,
    SContinue = 12,
    SOneDay = 13,
    SOneHour = 14,
    SPrioritiesFor = 15,  ///< the priority lists: "Priorities for" "autocontrol"
    SAutocontrol = 16,
    SNotEnoughPower = 17,
    STooMuchPower = 18,
    SCompetitionCode = 19,  ///< the window's caption before the contestant's ID
    SFolderNotMade = 20,
    SFolderExists = 21,
    SFileExists = 22,
    SWarningCaption = 23,
    SCannotOpenFile = 24,
    SErrorCaption = 25,
    SEverythingSaved = 26,
    SConfirmationCaption = 27,
    SStorage = 28,
    SDemand = 29,
    SProduction = 30,
    SRunning = 31,
    SStopped = 32,
    SUnitsLabel = 50,
    SOutputLabel = 51,
    SWeekdays = 60,  ///< + 1 Monday … + 7 Sunday
    SRandomDay = 120,
    SIdCaption = 256,
    SIdPrompt = 257,
    SPlantDataCaption = 300,
    SAllowed = 315,  ///< the plant dialog's automatic control
    SHide = 320,     ///< the About box's button
    SNotSoManyUnits = 322,
    SMaximalValue = 323,
    SStatisticsCaption = 400,  ///< + 1 … + 31 the statistics dialog's labels
    SOk = 432,
    SAboutCaption = 501,
    SAboutCompetition = 503,
    SAboutVersion = 504,
    SAboutProgram = 505,
    SAboutTask = 507,
    SAboutGuide = 508,
    SYes = 650,  ///< the Yes and No buttons where Qt's own Hungarian texts are missing
    SNo = 651,
    SIdNamesNoFile = 652,
    SCannotOpenAddress = 653,
    SCannotWriteGuide = 654,
    SChooseResultsFolder = 744,
    // The page's own texts: the names a screen reader gives its controls, the submission to the
    // jury and the jury's live ranking, the loading and ended pages.
    SChartScale = 1020,
    SChartLarger = 1021,
    SChartSmaller = 1022,
    SChartSeries = 1023,
    SChartHour = 1024,
    SRaiseOutput = 1025,
    SLowerOutput = 1026,
    SMoveUp = 1027,
    SMoveDown = 1028,
    SClock = 1029,
    SMenu = 1030,
    SResultsSavedIn = 1070,
    SSubmit = 1450,
    SLoginCaption = 1451,
    SLoginId = 1452,
    SLoginCode = 1453,
    SWrongLogin = 1454,
    STooManyLogins = 1455,
    SServerUnreachable = 1456,
    SVerdictCaption = 1457,
    SSubmissionReceived = 1458,
    SDayFound = 1459,
    SVerdictLine = 1460,
    SProblemsLine = 1461,
    SIncompleteDay = 1462,
    SLatestCounts = 1463,
    SDeadlinePassed = 1464,
    SSessionEnded = 1465,
    SNotReadable = 1466,
    SSubmissionRefused = 1467,
    SSubmitting = 1468,
    SFixedDay = 1469,
    SLiveTitle = 1470,
    SJuryCode = 1471,
    SLogIn = 1472,
    SWrongJuryCode = 1473,
    SReportCsv = 1474,
    SReportHtml = 1475,
    SUpdatedAt = 1476,
    SNoSubmissions = 1477,
    SLogOut = 1478,
    SLiveStale = 1479,
    SProblemsHead = 1480,
    SLanguageLabel = 1481,
    SNoFigure = 1657,   ///< the word a figure that is not finite shows as
    SCloseName = 1750,  ///< the explanation's close button as a screen reader says it
    SProgramEnded = 1751,
    SStartAgain = 1752,
    SNewVersion = 1755,
    SReload = 1756,
};

}  // namespace powermix

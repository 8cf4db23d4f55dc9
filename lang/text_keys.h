// The keys of the string tables that the window, the page and the command line share, by name:
// a key's number is written here and nowhere else. The texts of one dialog or report keep
// their own list beside it (BestMixText, SeasonText, DayExportText, MessageText, ...).
#pragma once

namespace powermix {

enum ProgramText : int {
    SLanguageName = 0,  ///< "English": the table's own language
    SWindowTitle = 6,
    SWinterSummerDay = 11,
    SContinue = 12,
    SOneDay = 13,
    SOneHour = 14,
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
    SNotSoManyUnits = 322,
    SMaximalValue = 323,
    SOk = 432,
    SYes = 650,  ///< the Yes and No buttons where Qt's own Hungarian texts are missing
    SNo = 651,
    SIdNamesNoFile = 652,
    SCannotOpenAddress = 653,
    SCannotWriteGuide = 654,
    SChooseResultsFolder = 744,
    SResultsSavedIn = 1070,
    SNoFigure = 1657,  ///< the word a figure that is not finite shows as
};

}  // namespace powermix

// Taking the day away: its hourly table and its charts.
#include "day_export.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include "chart_images.h"
#include "chart_panel.h"
#include "file_errors.h"
#include "file_io.h"
#include "report_texts.h"
#include "state.h"
#include "string_table.h"
#include "text_keys.h"

namespace powermix {

namespace {

// The paths one under the other, as the user's system writes them.
QString PathLines(const QStringList& paths) {
    // Every path keeps its place in the list; only the separators change, so "C:/days/a.png" shows
    // with backslashes on Windows and stays as it is elsewhere.
    QStringList shown;
    for (const QString& path : paths) {
        shown << QDir::toNativeSeparators(path);
    }
    return shown.join('\n');
}

}  // namespace

// Only references and plain pointers are kept, so the window, the state, the strings, the prompter
// and both plots must outlive this object. An export reads the state as it stands at the time of
// the call.
DayExport::DayExport(QWidget* window, const SimState& state, const StringTable& strings,
                     Prompter& prompter, TSpPlot* upper, TSpPlot* lower)
    : m_window(window),
      m_state(state),
      m_strings(strings),
      m_prompter(prompter),
      m_upper(upper),
      m_lower(lower) {}

QString DayExport::Text(int number) const {
    return QString::fromStdString(m_strings.LangString(number));
}

QByteArray DayExport::CsvBytes(CsvDialect dialect) const {
    return QByteArray::fromStdString(HourlyCsv(m_state, m_strings, dialect));
}

// The pattern is the same for both dialects, so the text before it is all that tells the two
// filters apart. ExportCsv compares whole filter strings to learn which dialect was chosen.
QString DayExport::CsvFilter(CsvDialect dialect) const {
    return Text(dialect == CsvDialect::Excel ? SCsvSpreadsheetDialect : SCsvPlainDialect) +
           " (*.csv)";
}

FileDialogOptions DayExport::DialogOptions(const QString& filter, const QString& suffix) const {
    FileDialogOptions options;
    // The first dialog opens in the results directory; once a name has been chosen, m_folder takes
    // over for both exports.
    options.directory =
        m_folder.isEmpty() ? QString::fromStdString(m_state.Files.ResultsDir) : m_folder;
    options.filter = filter;
    options.defaultSuffix = suffix;
    return options;
}

// Called as soon as a name is chosen, before anything is written, so the folder is kept even if
// the write fails or the user declines to replace files. "/a/b/day.csv" leaves "/a/b".
void DayExport::Remember(const QString& chosen) {
    m_folder = QFileInfo(chosen).absolutePath();
}

// Written as every save is: whole or not at all, never over a read-only file or into a pipe.
bool DayExport::Write(const QString& path, const QByteArray& bytes) {
    try {
        // The length is passed along because PNG data holds zero bytes, at which a plain C string
        // would end. The view only borrows the bytes, which live until the call returns.
        ReplaceFile(path.toStdString(),
                    std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        return true;
    } catch (const SaveError& e) {
        // The user is told here, so callers only need the result to decide whether to go on.
        // Exceptions other than SaveError pass through to the caller.
        m_prompter.Inform(m_window, Text(SErrorCaption),
                          Text(SExportCannotWrite) + "\n" + path + "\n" +
                              QString::fromStdString(e.Reason(m_strings)));
    }
    return false;
}

void DayExport::ExportCsv() {
    // The table is hourly, so at minute 59 there is no complete hour to write; from minute 60 on
    // the export goes ahead.
    if (m_state.SimMinute < 60) {
        m_prompter.Inform(m_window, Text(SErrorCaption), Text(SExportNothingYet));
        return;
    }
    const QString spreadsheet = CsvFilter(CsvDialect::Excel);
    const QString plain = CsvFilter(CsvDialect::Plain);
    FileDialogOptions options = DialogOptions(spreadsheet + ";;" + plain, "csv");
    options.selectedFilter = CsvFilter(DefaultCsvDialect(m_state.LanguageIndex));
    if (std::optional<SavedFileChoice> chosen = m_prompter.SaveFileAndFilter(m_window, options)) {
        Remember(chosen->path);
        // Only an exact match with the plain filter gives the plain dialect; anything else, an
        // empty filter included, falls to the spreadsheet one.
        const CsvDialect dialect = chosen->filter == plain ? CsvDialect::Plain : CsvDialect::Excel;
        Write(chosen->path, CsvBytes(dialect));
    }
}

// The dialog asks about the name chosen, which is never written: the question is asked here
// about the files that would be replaced.
bool DayExport::MayReplace(const QStringList& paths) {
    QStringList existing;
    for (const QString& path : paths) {
        if (QFileInfo::exists(path)) {
            existing << path;
        }
    }
    // With no file in the way the question is skipped and the answer is yes. Otherwise one
    // question covers all the files listed.
    return existing.isEmpty() ||
           m_prompter.AskYesNo(m_window, Text(SExportReplaceCaption),
                               Text(SExportReplaceQuestion) + "\n" + PathLines(existing));
}

void DayExport::SaveChartImages() {
    FileDialogOptions options = DialogOptions(Text(SExportPngFilter), "png");
    options.confirmOverwrite = false;
    std::optional<QString> chosen = m_prompter.SaveFileName(m_window, options);
    if (!chosen) {
        return;
    }
    Remember(*chosen);
    QStringList paths;
    for (const std::string& name : ChartImageNames(chosen->toStdString())) {
        paths << QString::fromStdString(name);
    }
    if (!MayReplace(paths)) {
        return;
    }
    // The first name goes with the upper chart and the second with the lower. A failed write ends
    // the loop, so an image already written stays on disk and the closing message is not shown.
    for (const auto& [path, chart] : {std::pair{paths[0], m_upper}, std::pair{paths[1], m_lower}}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The chart is drawn as it now looks in the window and encoded in memory first, so that
        // Write gets the whole image at once.
        chart->grab().toImage().save(&buffer, "PNG");
        if (!Write(path, bytes)) {
            return;
        }
    }
    m_prompter.Inform(m_window, Text(SExportChartsSavedCaption),
                      Text(SExportChartsWritten) + "\n" + PathLines(paths));
}

}  // namespace powermix

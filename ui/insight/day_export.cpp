// Taking the day away: its hourly table and its charts.
#include "day_export.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <sstream>

#include "chart_panel.h"
#include "file_errors.h"
#include "file_io.h"
#include "hourly_csv.h"
#include "prompter.h"
#include "state.h"
#include "string_table.h"

namespace powermix {

namespace {

constexpr int NothingToExport = 787;
constexpr int CannotWrite = 788;
constexpr int CsvFilter = 789;
constexpr int PngFilter = 790;
constexpr int ErrorCaption = 25;

}  // namespace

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

QByteArray DayExport::CsvBytes() const {
    std::ostringstream out;
    WriteHourlyCsv(out, m_state, m_strings);
    return QByteArray("\xEF\xBB\xBF") + QByteArray::fromStdString(out.str());
}

std::pair<QString, QString> DayExport::ChartFileNames(const QString& chosen) {
    QString base = chosen;
    if (base.endsWith(".png", Qt::CaseInsensitive)) {
        base.chop(4);
    }
    return {base + "-1.png", base + "-2.png"};
}

std::optional<QString> DayExport::AskName(const QString& filter, const QString& suffix) {
    FileDialogOptions options;
    options.directory =
        m_folder.isEmpty() ? QString::fromStdString(m_state.Files.ResultsDir) : m_folder;
    options.filter = filter;
    options.defaultSuffix = suffix;
    options.confirmOverwrite = true;
    std::optional<QString> chosen = m_prompter.SaveFileName(m_window, options);
    if (chosen) {
        m_folder = QFileInfo(*chosen).absolutePath();
    }
    return chosen;
}

// Written as every save is: whole or not at all, never over a read-only file or into a pipe.
bool DayExport::Write(const QString& path, const QByteArray& bytes) {
    try {
        ReplaceFile(path.toStdString(),
                    std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        return true;
    } catch (const SaveError& e) {
        m_prompter.Inform(
            m_window, Text(ErrorCaption),
            Text(CannotWrite) + "\n" + path + "\n" + QString::fromStdString(e.Reason(m_strings)));
    }
    return false;
}

void DayExport::ExportCsv() {
    if (m_state.SimMinute < 60) {
        m_prompter.Inform(m_window, Text(ErrorCaption), Text(NothingToExport));
        return;
    }
    if (std::optional<QString> chosen = AskName(Text(CsvFilter), "csv")) {
        Write(*chosen, CsvBytes());
    }
}

void DayExport::SaveChartImages() {
    std::optional<QString> chosen = AskName(Text(PngFilter), "png");
    if (!chosen) {
        return;
    }
    const auto [first, second] = ChartFileNames(*chosen);
    for (const auto& [path, chart] : {std::pair{first, m_upper}, std::pair{second, m_lower}}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        chart->grab().toImage().save(&buffer, "PNG");
        if (!Write(path, bytes)) {
            return;
        }
    }
}

}  // namespace powermix

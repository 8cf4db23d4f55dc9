// The File menu's exports: the hourly data as CSV and the two charts as PNG images.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>

class QWidget;

namespace powermix {

class Prompter;
class StringTable;
class TSpPlot;
struct SimState;

class DayExport {
  public:
    DayExport(QWidget* window, const SimState& state, const StringTable& strings,
              Prompter& prompter, TSpPlot* upper, TSpPlot* lower);

    /// Asks for a file name and writes the hourly table of the day (as powermix-cli run
    /// --csv prints it, with a byte-order mark that spreadsheets read the accents by).
    void ExportCsv();
    /// Asks for a file name NAME.png and writes NAME-1.png (upper chart) and NAME-2.png.
    void SaveChartImages();

    /// The bytes the export writes.
    QByteArray CsvBytes() const;
    /// The two files a chosen name becomes.
    static std::pair<QString, QString> ChartFileNames(const QString& chosen);

  private:
    std::optional<QString> AskName(const QString& filter, const QString& suffix);
    bool Write(const QString& path, const QByteArray& bytes);
    QString Text(int number) const;

    QWidget* m_window;
    const SimState& m_state;
    const StringTable& m_strings;
    Prompter& m_prompter;
    TSpPlot* m_upper;
    TSpPlot* m_lower;
    QString m_folder;  ///< where the dialog starts after the first export
};

}  // namespace powermix

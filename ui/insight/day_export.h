// The File menu's exports: the hourly data as CSV and the two charts as PNG images.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "hourly_csv.h"
#include "prompter.h"

class QWidget;

namespace powermix {

class StringTable;
class TSpPlot;
struct SimState;

class DayExport {
  public:
    DayExport(QWidget* window, const SimState& state, const StringTable& strings,
              Prompter& prompter, TSpPlot* upper, TSpPlot* lower);

    /// Asks for a file name and a dialect (the language's first) and writes the hourly table
    /// of the day, as powermix-cli run --csv --csv-dialect prints it.
    void ExportCsv();
    /// Asks for a file name NAME.png and writes NAME-1.png (upper chart) and NAME-2.png, after
    /// asking before either replaces a file; then says which files were written.
    void SaveChartImages();

    /// The bytes the export writes in a dialect.
    QByteArray CsvBytes(CsvDialect dialect) const;
    /// The file dialog's filter of a dialect.
    QString CsvFilter(CsvDialect dialect) const;

  private:
    FileDialogOptions DialogOptions(const QString& filter, const QString& suffix) const;
    void Remember(const QString& chosen);
    bool Write(const QString& path, const QByteArray& bytes);
    bool MayReplace(const QStringList& paths);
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

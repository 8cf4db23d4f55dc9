// What the window offers for understanding a day: the explanation of an hour beside the
// charts, and the File menu's exports of the hourly data and the charts.
#include <QMenu>

#include "chart_panel.h"
#include "day_export.h"
#include "explain_panel.h"
#include "main_window.h"

namespace powermix {

void TForm1::CreateInsight() {
    // The window records every hour's explanation; a click on a chart shows one.
    m_run->SetExplaining(true);
    Explain = new ExplainPanel(ClientArea(), m_state, m_strings, *m_run);
    Explain->Attach(UpperPlot);
    Explain->Attach(LowerPlot);

    m_export =
        std::make_unique<DayExport>(this, m_state, m_strings, m_prompter, UpperPlot, LowerPlot);
    QMenu* file = File1->menu();
    ExportCsv1 = new QAction(this);
    ExportCsv1->setObjectName("ExportCsv1");
    SaveCharts1 = new QAction(this);
    SaveCharts1->setObjectName("SaveCharts1");
    // After the save item, before whatever the menu holds next.
    const QList<QAction*> items = file->actions();
    const int after = static_cast<int>(items.indexOf(SaveConfig1)) + 1;
    QAction* before = after < items.size() ? items[after] : nullptr;
    file->insertAction(before, ExportCsv1);
    file->insertAction(before, SaveCharts1);
    connect(ExportCsv1, &QAction::triggered, this, &TForm1::ExportCsv1Click);
    connect(SaveCharts1, &QAction::triggered, this, &TForm1::SaveCharts1Click);
}

void TForm1::ExportCsv1Click() {
    m_export->ExportCsv();
}

void TForm1::SaveCharts1Click() {
    m_export->SaveChartImages();
}

}  // namespace powermix

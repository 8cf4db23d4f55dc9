// The refresh that every change of the state ends with, and the two summary panels.
#include <QLineEdit>

#include "main_window.h"
#include "plant_data_dialog.h"
#include "plant_panel.h"
#include "summary_view.h"

namespace powermix {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// The capacity sum comes first because ShowSummary builds its figures from the state. Code that
// changes the state calls this instead of refreshing single controls.
void TForm1::RefreshAll() {
    m_state.InstalledCapacity = SumInstalledCapacity(m_state);
    ShowSummary();
    m_plantDialog->ShowPlant();
    for (TPowerP* panel : Plants) {
        panel->RefreshPlant();
    }
}

// SummaryView gets the widths of the controls and returns bar places and ready texts, so only
// placing is left to do here. Bar offsets count from Shape3's left edge.
void TForm1::ShowSummary() {
    const view::SummaryFigures shown =
        view::SummaryView(m_state, {Shape3->width(), Edit6->width()});
    Shape3->lower();
    // Stops before the storage, which has its own bar in ShowStorageBar. Each bar is raised
    // because it lies over Shape3.
    for (int k = 0; k < StorageIndex; ++k) {
        Plants[k]->RefreshPlant();
        const view::BarPlace& bar = shown.capacityBars[std::size_t(k)];
        CapacityBars[k]->setGeometry(Shape3->x() + bar.left, Shape3->y(), bar.width,
                                     Shape3->height());
        CapacityBars[k]->raise();
    }
    Edit2->setText(Q(shown.installedCapacity));
    ShowStorageBar(shown);
    Edit1->setText(Q(shown.co2PerEnergy));
    Edit4->setText(Q(shown.unitCost));
    Edit7->setText(Q(shown.deviation));
    Edit22->setText(Q(shown.relativeDeviation));
}

// Frame and fill start at Shape3's left edge; the fill is raised so that the frame doesn't cover
// it.
void TForm1::ShowStorageBar(const view::SummaryFigures& shown) {
    Shape5->move(Shape3->x(), Shape5->y());
    Shape6->move(Shape3->x(), Shape6->y());
    Shape5->resize(shown.storageFrame, Shape5->height());
    Shape6->resize(shown.storageFill, Shape6->height());
    Edit6->setText(Q(shown.storageFillText));
    Shape6->raise();
    Edit3->setText(Q(shown.storageCapacity));
}

}  // namespace powermix

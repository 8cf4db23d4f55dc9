// The refresh that every change of the state ends with, and the two summary panels.
#include <QLineEdit>
#include <algorithm>
#include <cmath>

#include "main_window.h"
#include "numbers.h"
#include "plant_data_dialog.h"
#include "plant_panel.h"

namespace powermix {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

void TForm1::RefreshAll() {
    m_state.InstalledCapacity = SumInstalledCapacity(m_state);
    ShowSummary();
    m_plantDialog->ShowPlant();
    for (TPowerP* panel : Plants) {
        panel->RefreshPlant();
    }
}

void TForm1::ShowSummary() {
    // The bars lie side by side; the running sum is rounded so that their total length stays
    // true to the summed capacity.
    Shape3->lower();
    const double scale = Shape3->width() / m_state.CapacityLimit;
    double sum = 0;
    int x = Shape3->x();
    for (int k = 0; k < KindCount - 1; ++k) {
        Plants[k]->RefreshPlant();
        const Plant& plant = m_state.Plants[k];
        const double width = scale * plant.max_power * plant.NoOfUnits;
        sum += width;
        CapacityBars[k]->setGeometry(x, Shape3->y(), int(RoundHalfEven(width)), Shape3->height());
        CapacityBars[k]->raise();
        x = Shape3->x() + int(RoundHalfEven(sum));
    }
    Edit2->setText(Q(FormatShown(m_state.InstalledCapacity, 10, 3)));
    ShowStorageBar();

    const auto& totals = m_state.RunTotals;
    const std::optional<double> co2 = Co2PerEnergy(m_state);
    const std::optional<double> price = UnitCost(m_state);
    const std::optional<double> deviation = RelativeDeviation(m_state);
    Edit1->setText(co2 ? Q(FormatShown(*co2, 10, 3)) : QString("0"));
    Edit4->setText(price ? Q(FormatShown(*price, 10, 3)) : QString("0"));
    Edit7->setText(Q(FormatShown(totals[Deviation], 10, 2)));
    Edit22->setText(deviation ? Q(FormatShown(*deviation, 4, 1)) : QString("0.0"));
}

void TForm1::ShowStorageBar() {
    const Plant& storage = m_state.Plants[StorageIndex];
    const double capacity = storage.NoOfUnits * storage.max_reserve;
    Shape5->move(Shape3->x(), Shape5->y());
    Shape6->move(Shape3->x(), Shape6->y());
    // A storage plant whose units hold nothing is shown as one without units.
    if (storage.NoOfUnits > 0 && capacity != 0) {
        Shape5->resize(Shape3->width() - Edit6->width(), Shape5->height());
        // Held within the frame before the conversion: a loaded store may hold any double.
        const double fill = storage.ActCapacity / capacity * Shape5->width();
        const double held = std::isnan(fill) ? 0.0 : std::clamp(fill, 0.0, double(Shape5->width()));
        Shape6->resize(static_cast<int>(held), Shape6->height());
        Edit6->setText(Q(FormatShown(StorageFill(m_state).value_or(0), 5, 2) + " %"));
    } else {
        Shape5->resize(0, Shape5->height());
        Shape6->resize(0, Shape6->height());
        Edit6->setText("0.0 %");
    }
    Shape6->raise();
    Edit3->setText(Q(FormatShown(capacity, 10, 3)));
}

}  // namespace powermix

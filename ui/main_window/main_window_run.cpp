// Starting, advancing, stopping and continuing the day; choosing the day; opening the plant
// dialog from a plant panel.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "chart_panel.h"
#include "date_dialog.h"
#include "explain_panel.h"
#include "main_window.h"
#include "plant_data_dialog.h"
#include "plant_panel.h"
#include "priority_list.h"
#include "priority_lists.h"
#include "string_table.h"
#include "text_keys.h"

namespace powermix {

// Reads the controls, not the state, so changes made on the window since the last run count.
// August stands for whatever isn't RadioButton1.
StartSettings TForm1::ReadStartSettings() const {
    StartSettings settings;
    settings.up = ReadPriorityOrder(ListEntries(*ListBox1));
    settings.down = ReadPriorityOrder(ListEntries(*ListBox2));
    settings.month = RadioButton1->isChecked() ? Month::January : Month::August;
    settings.randomDay = CheckBox1->isChecked();
    return settings;
}

// The weekday texts follow one another from key 60: a Weekday of 3 shows text 63.
void TForm1::ShowDayLabels(const DayProfile& day) {
    Label17->setText(QString::fromStdString(ShortDate(day.Date, m_state.LanguageIndex)));
    Label4->setText(Text(60 + day.Weekday));
}

// One button for both starting and continuing. A paused day must be abandoned first if a new one
// is to begin, as RunSeasonDay does.
void TForm1::Button1Click() {
    if (m_run->CanContinue()) {
        Button4Click();
        return;
    }
    m_run->Start(ReadStartSettings());
    Edit24->setText(QString::fromStdString(ClockText(m_state.SimMinute)));
    Edit5->setText(Text(SRunning));
    // Read after Start, so that the labels name the day that was really taken, even a random one.
    ShowDayLabels(m_state.TodaySolar);
    Timer2->start();
    Button1->setEnabled(false);
    Button2->setEnabled(true);
    // Filled again now that the timer runs, so the plant dialog locks its units.
    RefreshAll();
}

void TForm1::Timer2Timer() {
    if (m_run->DayOver()) {
        // A tick that finds the day at its end (none should) only ends it.
        Button2Click();
        return;
    }
    // Taken once, before the step, so that the explanation and both charts speak of the same hour:
    // minute 150 gives hour 2.
    const int hour = m_state.SimMinute / 60;
    Edit24->setText(QString::fromStdString(ClockText(m_state.SimMinute)));
    m_run->DispatchStep();
    Explain->FollowHour(hour);
    for (TPowerP* panel : Plants) {
        panel->SetUpDownRange();
    }
    UpperPlot->SetHour(hour);
    LowerPlot->SetHour(hour);
    UpperPlot->Redraw();
    LowerPlot->Redraw();
    // A pause stops the timer here and offers to continue; the end of the day goes through the
    // same steps as the stop button.
    switch (m_run->FinishHour(RadioButton4->isChecked())) {
        case HourOutcome::Running:
            break;
        case HourOutcome::Paused:
            Timer2->stop();
            Button1->setText(Text(SContinue));
            Button1->setEnabled(true);
            break;
        case HourOutcome::DayOver:
            Button2Click();
            break;
    }
}

// Serves the stop button and the end of the day alike. The caption is chosen last, because it
// depends on RunPaused as it stands after Stop.
void TForm1::Button2Click() {
    Timer2->stop();
    Button2->setEnabled(false);
    Button1->setEnabled(true);
    m_run->Stop();
    Edit5->setText(Text(SStopped));
    Button1->setText(m_state.RunPaused ? Text(SContinue) : QString("Start"));
}

// Continues a paused day, whether from Button1 or after a cancelled or refused load.
void TForm1::Button4Click() {
    Timer2->start();
    Button1->setEnabled(false);
    Button2->setEnabled(true);
    m_run->Continue();
}

void TForm1::Button8Click() {
    if (m_dateDialog->exec() != QDialog::Accepted) {
        return;
    }
    const DateChoice& choice = m_dateDialog->Choice();
    // A random day only ticks the box; the stored index and the labels stay until a day is really
    // chosen.
    if (choice.row == DateChoice::RandomDay) {
        CheckBox1->setChecked(true);
        return;
    }
    CheckBox1->setChecked(false);
    m_state.DayIndex = choice.row;
    Label17->setText(choice.date);
    Label4->setText(choice.weekday);
}

// Does nothing while a day runs or when the clicked control belongs to no plant panel. Otherwise
// the dialog opens to the right of the panel.
void TForm1::XFormClick(QWidget* sender) {
    if (m_state.RunStarted) {
        return;
    }
    TPowerP* panel = PlantPanelOfPart(sender);
    if (panel == nullptr) {
        return;
    }
    const QRect frame = frameGeometry();
    // The panel's place in the client area: the menu bar above it is not counted.
    const QPoint panelTop = panel->mapTo(centralWidget(), QPoint(0, 0));
    int left = frame.left() + panelTop.x() + panel->width() + 10;
    int top = frame.top() + panelTop.y() + 35;
    const int height = m_plantDialog->frameGeometry().height();
    // Keeps the dialog's bottom inside the window. With the window from 100 to 800, a dialog 400
    // high at 500 would end at 900, so it moves up to 380.
    if (frame.top() + frame.height() < top + height) {
        top = frame.top() + frame.height() - height - 20;
    }
    m_plantDialog->move(left, top);
    // Set before ShowPlant, so that the dialog fills itself with the clicked plant and not the
    // previous one.
    m_plantDialog->PlantIndex = panel->plant().kind_index;
    m_plantDialog->hide();
    m_plantDialog->show();
    m_plantDialog->raise();
    m_plantDialog->activateWindow();
    m_plantDialog->ShowPlant();
}

// Buttons 3 and 5 move entries in the first list, 6 and 7 in the second. Only the list box
// changes; a save or a start reads the new order from it.
void TForm1::Button3Click() {
    MoveEntryUp(*ListBox1);
}
void TForm1::Button5Click() {
    MoveEntryDown(*ListBox1);
}
void TForm1::Button6Click() {
    MoveEntryUp(*ListBox2);
}
void TForm1::Button7Click() {
    MoveEntryDown(*ListBox2);
}

}  // namespace powermix

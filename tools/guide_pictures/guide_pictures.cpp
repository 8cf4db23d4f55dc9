// guide_pictures LANG FOLDER: starts the window program as a contestant meets it, walks
// through it in LANG (hu or en) as the students' guide does and writes what the screen shows
// at each step to FOLDER/LANG-*.png. Run it under an X server (scripts/guide_pictures.sh gives
// it Xvfb), from a folder of its own: the contestant's results folder is made beside it.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <array>
#include <iostream>

#include "best_mix_dialog.h"
#include "chart_image.h"
#include "chart_math.h"
#include "chart_panel.h"
#include "explain_panel.h"
#include "main_window.h"
#include "plant_data_dialog.h"
#include "plant_panel.h"
#include "program.h"
#include "screen_driver.h"
#include "season_dialog.h"

namespace powermix::guide {

namespace {

constexpr const char* ContestantId = "1234";
/// The mix the guide builds: units of Coal, Gas, Nuclear, Wind, Solar, Hydro and Storage,
/// 10.8 GW in all. Wind comes last, so its dialog is the one shown.
constexpr std::array<int, KindCount> GuideUnits = {3, 4, 2, 6, 10, 2, 2};
constexpr std::array<int, KindCount> SettingOrder = {0, 1, 2, 4, 5, 6, 3};
/// 11 August 2010, a Wednesday: the date list offers the random day first, then the days of
/// the month year by year from 2007.
constexpr int GuideDateEntry = 1 + (2010 - 2007) * 31 + (11 - 1);
constexpr int ExplainedHour = 18;  ///< the evening peak
constexpr int DaySeconds = 30;
constexpr int SearchSeconds = 1800;
constexpr int WidenStep = 10;  ///< pixels

TForm1& MainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<TForm1*>(widget)) {
            return *form;
        }
    }
    throw DriveError("no main window");
}

void SetUnits(TForm1& form, int kind, int units) {
    ScreenDriver::Click(Find(form.PlantPanel(kind), "Picture"));
    TPPTDataDlg* dialog = form.PlantDataDialog();
    auto* edit = Find<QLineEdit>(dialog, "Edit9");
    edit->selectAll();
    QTest::keyClicks(edit, QString::number(units));
    ScreenDriver::Click(Find<QPushButton>(dialog, "Button1"));
}

void BuildMix(ScreenDriver& driver, TForm1& form) {
    for (int kind : SettingOrder) {
        SetUnits(form, kind, GuideUnits[std::size_t(kind)]);
    }
    driver.Shot("mix", {&form, form.PlantDataDialog()});
    form.PlantDataDialog()->hide();
}

void OrderLists(ScreenDriver& driver, TForm1& form) {
    // The second entry of "Not enough power" goes up to the first place.
    form.ListBox1->setCurrentRow(1);
    ScreenDriver::Click(form.Button3);
    driver.Shot("lists", {form.ListBox1->parentWidget()});
}

void ChooseDay(ScreenDriver& driver, TForm1& form) {
    ScreenDriver::Click(form.RadioButton2);  // August
    driver.WithModal([&form] { ScreenDriver::Click(form.Button8); },
                     [&driver](QDialog& dialog) {
                         auto* list = Find<QListWidget>(&dialog, "DateList1");
                         list->setCurrentRow(GuideDateEntry);
                         list->scrollToItem(list->currentItem(),
                                            QAbstractItemView::PositionAtCenter);
                         driver.Shot("date", {&dialog});
                         ScreenDriver::Click(Find(&dialog, "OKBtn"));
                     });
}

void RunDay(ScreenDriver& driver, TForm1& form) {
    ScreenDriver::Click(form.Button1);
    ScreenDriver::WaitFor([&form] { return form.Run().DayOver() && !form.TimerRunning(); },
                          DaySeconds, "the end of the day");
    driver.Shot("run", {&form});
}

void ExplainHour(ScreenDriver& driver, TForm1& form) {
    ScreenDriver::ClickAt(form.UpperPlot->PlotImage,
                          QPoint(chart::CurveX(ExplainedHour) + 1, form.UpperPlot->height() / 2));
    if (!form.Explain->isVisible()) {
        throw DriveError("the hour was not explained");
    }
    driver.Shot("explain", {form.Explain, form.UpperPlot});
    form.Explain->hide();
}

/// Wide enough for the whole table, as a student would pull the dialog.
void WidenForTable(TBestMixDlg& dialog) {
    const int screen = dialog.screen()->availableGeometry().width();
    while (dialog.FrontTable->horizontalScrollBar()->maximum() > 0 && dialog.width() < screen) {
        dialog.resize(dialog.width() + WidenStep, dialog.height());
        QApplication::processEvents();
    }
}

void BestMixes(ScreenDriver& driver, TForm1& form) {
    driver.WithModal([&form] { form.BestMixes1->trigger(); },
                     [&driver](QDialog& dialog) {
                         auto* best = qobject_cast<TBestMixDlg*>(&dialog);
                         if (best == nullptr) {
                             throw DriveError("another dialog than the best mixes");
                         }
                         ScreenDriver::WaitFor([best] { return best->Result().has_value(); },
                                               SearchSeconds, "the best mixes");
                         WidenForTable(*best);
                         driver.Shot("best", {best});
                         ScreenDriver::Click(best->CloseButton);
                     });
}

void EveryDay(ScreenDriver& driver, TForm1& form) {
    form.Season1->trigger();
    TSeasonDlg* season = form.SeasonDialog();
    if (season == nullptr || !season->isVisible()) {
        throw DriveError("the season dialog did not open");
    }
    driver.Shot("season", {season});
    season->close();
}

void Save(ScreenDriver& driver, TForm1& form) {
    QMenu* file = form.File1->menu();
    const QRect title = form.menuBar()->actionGeometry(form.File1);
    file->popup(form.menuBar()->mapToGlobal(title.bottomLeft()));
    file->setActiveAction(form.SaveConfig1);
    const QRect onScreen(form.menuBar()->mapToGlobal(title.topLeft()), title.size());
    driver.Shot("save",
                onScreen | ScreenDriver::OnScreen(file) | ScreenDriver::OnScreen(form.Panel4));
    file->hide();
    form.SaveConfig1->trigger();
}

void Tour(ScreenDriver& driver) {
    TForm1& form = MainWindow();
    BuildMix(driver, form);
    OrderLists(driver, form);
    ChooseDay(driver, form);
    RunDay(driver, form);
    ExplainHour(driver, form);
    BestMixes(driver, form);
    EveryDay(driver, form);
    Save(driver, form);
}

/// Runs the tour once the main window has the contestant's ID and nothing modal is open, then
/// ends the program.
void TourWhenActive(ScreenDriver& driver, int& exitCode) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, &driver, &exitCode] {
        if (QApplication::activeModalWidget() != nullptr ||
            MainWindow().State().ContestantId != ContestantId) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        try {
            Tour(driver);
        } catch (const DriveError& e) {
            std::cerr << "guide_pictures: " << e.what() << '\n';
            exitCode = 1;
        }
        QApplication::exit(exitCode);
    });
    poll->start(50);
}

/// The language dialog, then the ID dialog, as the program starts.
void Start(ScreenDriver& driver, int language, int& exitCode) {
    driver.Expect([&driver, language, &exitCode](QDialog& dialog) {
        Find<QComboBox>(&dialog, "ComboBox1")->setCurrentIndex(language);
        driver.Expect([&driver, &exitCode](QDialog& idDialog) {
            auto* id = Find<QLineEdit>(&idDialog, "Password");
            QTest::keyClicks(id, ContestantId);
            driver.Shot("id", {&idDialog});
            TourWhenActive(driver, exitCode);
            QTest::keyClick(id, Qt::Key_Return);
        });
        ScreenDriver::Click(Find(&dialog, "OKBtn"));
    });
}

}  // namespace

}  // namespace powermix::guide

int main(int argc, char** argv) {
    const QString usage = "usage: guide_pictures hu|en FOLDER";
    if (argc != 3 || (QString(argv[1]) != "hu" && QString(argv[1]) != "en")) {
        std::cerr << usage.toStdString() << '\n';
        return 2;
    }
    QApplication::setApplicationName("powermix");
    QApplication app(argc, argv);
    const int language = QString(argv[1]) == "en" ? 1 : 0;
    powermix::guide::ScreenDriver driver(QString::fromLocal8Bit(argv[2]), argv[1]);
    int exitCode = 0;
    powermix::guide::Start(driver, language, exitCode);
    powermix::Program program;
    const int programCode = program.Run();
    try {
        driver.ThrowIfFailed();
    } catch (const powermix::guide::DriveError& e) {
        std::cerr << "guide_pictures: " << e.what() << '\n';
        return 1;
    }
    return exitCode != 0 ? exitCode : programCode;
}

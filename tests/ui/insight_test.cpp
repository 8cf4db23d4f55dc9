// Understanding a day in the window: the explanation panel beside the charts, and the File
// menu's exports of the hourly data (the same bytes as powermix-cli run --csv in the dialect
// chosen) and the charts.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <nlohmann/json.hpp>

#include "../cli/cli_process.h"
#include "chart_image.h"
#include "chart_math.h"
#include "colours.h"
#include "day_export.h"
#include "explain_panel.h"
#include "main_window_fixture.h"

namespace powermix {
namespace {

using namespace testing_main;

// Runs days in the main window and checks what the explanation panel and the File menu's exports
// make of them. RunDay starts a program, sets the plants and the day, ticks through the hours and
// stops the timer, so the data stand still while a test reads them. Answers for the file dialogs
// are queued in the prompter before a menu action is triggered, because the action asks for them
// while it runs. The expected exports come from the command line program, run with the same
// configuration, day row and number of hours.
class InsightTest : public MainWindowTest {
  protected:
    // A day on August row 40 with the built-in configuration, run for `hours` hours.
    Program& RunDay(int language, int hours, int coalUnits = 0) {
        // Loops call this once per case and then count the prompter's boxes from zero, so they
        // rely on a newly started program.
        Program& p = Started(language);
        // Set before the button starts the run. Tests that compare with the command line keep the
        // default 0, since no unit count is passed there.
        p.state.Plants[Coal].NoOfUnits = coalUnits;
        p.form->CheckBox1->setChecked(false);
        p.state.DayIndex = 40;
        Click(p.form->Button1);
        for (int h = 0; h < hours; ++h) {
            // One tick runs one hour: after `hours` ticks, the hours 0 to hours - 1 can be
            // explained.
            Tick(p);
        }
        // Without this, a test that lets Qt process events could gain an hour it did not ask for.
        p.form->Timer2->stop();
        return p;
    }
    // A click on the chart's curves straight above the hour's label (its tick on the axis).
    static void ClickHour(TSpPlot* chart, int hour) {
        // The tick's place is known in the axis image, but the click goes to the curve image. The
        // point is therefore mapped up to the chart and down into the curves. Only x is used, so
        // the y of 0 does not matter.
        const QPoint tick(chart::AxisHourX(hour, chart::AxisXScale()), 0);
        const int x = chart->PlotImage->mapFrom(chart, chart->AxesImage->mapTo(chart, tick)).x();
        QTest::mouseClick(chart->PlotImage, Qt::LeftButton, {}, QPoint(x, 100));
    }
    // Writes the built-in configuration to a file that the command line program can be given. The
    // file is closed when the function returns, so its contents are complete before that program
    // starts.
    std::string ConfigFile() const {
        const QString path = CurrentDir() + "/config.ini";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data::DefaultConfig.data(), qint64(data::DefaultConfig.size()));
        return path.toStdString();
    }
    static QByteArray ReadFile(const QString& path) {
        QFile file(path);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }
};

TEST_F(InsightTest, AClickOnAChartExplainsAnHourTheDayHasReached) {
    // Five hours reach hours 0 to 4, so 7 lies ahead and 3 can be explained. Coal gets five units
    // so that it has a coloured line of its own.
    Program& p = RunDay(English, 5, 5);
    ExplainPanel* panel = p.form->Explain;
    ClickHour(p.form->UpperPlot, 7);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->Body->text(), p.Lang(1236).replace("%1", "07:00").replace("%2", "08:00"))
        << "hour 7 has not been reached, and the panel says so";

    // The panel is already open from the other chart; this click has to change both its hour and
    // its place.
    ClickHour(p.form->LowerPlot, 3);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->Hour(), 3);
    const QString text = panel->Body->text();
    EXPECT_TRUE(text.contains(QString::fromUtf8("03:00 – 04:00: demand "))) << text.toStdString();
    EXPECT_TRUE(text.contains(FromBgr(p.state.Plants[Coal].KindColour).name()))
        << "plants in the chart's colours";
    EXPECT_FALSE(text.contains(FromBgr(p.state.Plants[Gas].KindColour).name()))
        << "the kinds without units share one plain line";
    // Beside the chart it was opened from, not over it.
    const QRect chart = p.form->LowerPlot->geometry();
    EXPECT_LE(panel->geometry().right(), chart.left());
    // This line and the next together say that panel and chart overlap in height, so the panel
    // stands level with the chart.
    EXPECT_GE(panel->geometry().bottom(), chart.top());
    EXPECT_LE(panel->geometry().top(), chart.bottom());

    // Hour 0 is the edge of the range and must not be taken for "no hour".
    ClickHour(p.form->UpperPlot, 0);
    EXPECT_EQ(panel->Hour(), 0);
    EXPECT_TRUE(panel->Body->text().contains("00:00 – 01:00"));
}

TEST_F(InsightTest, AClickAboveEveryHourLabelExplainsThatHour) {
    // A full day is run so that none of the labels points to an hour still ahead.
    Program& p = RunDay(English, 24);
    ExplainPanel* panel = p.form->Explain;
    for (TSpPlot* chart : {p.form->UpperPlot, p.form->LowerPlot}) {
        for (int hour = 0; hour < HoursPerDay; ++hour) {
            // A rounding error between the axis and the curves would show here as a neighbouring
            // hour.
            ClickHour(chart, hour);
            EXPECT_EQ(panel->Hour(), hour) << "the label of hour " << hour;
        }
    }
}

TEST_F(InsightTest, ThePanelFollowsTheHourMarkerAndClosesWithEscape) {
    Program& p = RunDay(Magyar, 2);
    ExplainPanel* panel = p.form->Explain;
    ClickHour(p.form->UpperPlot, 1);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->Body->text().contains(QString::fromUtf8("01:00 – 02:00: terhelés ")));
    // Two hours were run and hour 1 was clicked. The third tick runs hour 2, and the open panel
    // moves on to it without a click.
    Tick(p);
    EXPECT_EQ(panel->Hour(), 2);
    EXPECT_TRUE(panel->Body->text().contains("02:00 – 03:00"));

    p.form->activateWindow();
    // Activation is asynchronous, so the test waits for it before sending the key to the window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.form.get()));
    QTest::keyClick(p.form.get(), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    // The same tick that moves an open panel must not open a closed one.
    Tick(p);
    EXPECT_FALSE(panel->isVisible()) << "a closed panel stays closed";
}

TEST_F(InsightTest, AHourOfALoadedDayHasNoExplanation) {
    Program& p = RunDay(English, 3);
    p.form->Explain->ShowHour(1, p.form->UpperPlot);
    ASSERT_TRUE(p.form->Explain->Body->text().contains("01:00"));
    // The day the window now holds was not run here (as after a load).
    const_cast<DayRun&>(p.form->Run()).ForgetExplanations();
    // ShowHour still succeeds: the panel opens, with a message in place of the explanation. The
    // expected text is escaped because the panel's text is HTML.
    ASSERT_TRUE(p.form->Explain->ShowHour(1, p.form->UpperPlot));
    EXPECT_TRUE(p.form->Explain->Body->text().contains(p.Lang(791).toHtmlEscaped()));
}

TEST_F(InsightTest, TheExportAndTheExplanationEqualThoseOfTheCommandLine) {
    Program& p = RunDay(Magyar, HoursPerDay);
    const QString path = CurrentDir() + "/day.csv";
    // Only a path is queued. With no filter queued, the prompter returns the preselected one,
    // which is the spreadsheet dialect in Hungarian.
    p.prompter.fileAnswers.push_back(path);
    p.form->ExportCsv1->trigger();
    const QByteArray written = ReadFile(path);

    const std::string config = ConfigFile();
    // No hour count is given, which matches the full day run in the window.
    const CliResult csv = RunCli({"run", "--csv", "--csv-dialect", "excel", "--lang", "hu",
                                  "--config", config, "--day", "40"});
    ASSERT_EQ(csv.exitCode, 0) << csv.err;
    EXPECT_EQ(written, QByteArray::fromStdString(csv.out))
        << "Hungarian: the spreadsheet's dialect";

    const CliResult json =
        RunCli({"run", "--json", "--explain", "--config", config, "--day", "40"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    const nlohmann::json explain = nlohmann::json::parse(json.out)["explain"];
    const auto& hours = p.form->Run().Explanations();
    ASSERT_EQ(hours.size(), explain.size());
    for (std::size_t h = 0; h < hours.size(); ++h) {
        // Doubles are compared exactly, so both programs must compute alike and the JSON must
        // carry enough digits to read back the same value.
        EXPECT_EQ(hours[h].imbalanceBefore, explain[h]["imbalance_before"].get<double>());
        for (int k = 0; k < KindCount; ++k) {
            // Plants are matched by position, so the JSON has to list them in the order of the
            // kind numbers.
            const nlohmann::json& plant = explain[h]["plants"][k];
            EXPECT_EQ(hours[h].plants[k].output, plant["output"].get<double>()) << h << k;
            EXPECT_EQ(ReasonCode(hours[h].plants[k].reason), plant["reason"].get<std::string>())
                << h << " " << k;
        }
    }
}

// The file dialog offers both dialects, the language's first; the one chosen decides the bytes.
TEST_F(InsightTest, TheExportWritesTheDialectChosenInTheFileDialog) {
    struct Case {
        int language;
        const char* lang;
        std::optional<CsvDialect> chosen;  ///< nothing: the one offered first
        CsvDialect written;
    };
    // Each language is run once with its own default and once with the other dialect, so neither
    // the language nor the filter alone explains the result.
    const Case cases[] = {
        {Magyar, "hu", std::nullopt, CsvDialect::Excel},
        {Magyar, "hu", CsvDialect::Plain, CsvDialect::Plain},
        {English, "en", std::nullopt, CsvDialect::Plain},
        {English, "en", CsvDialect::Excel, CsvDialect::Excel},
    };
    const std::string config = ConfigFile();
    for (const Case& c : cases) {
        Program& p = RunDay(c.language, 3);
        DayExport& exports = p.form->Export();
        const QString path = CurrentDir() + "/day.csv";
        p.prompter.fileAnswers.push_back(path);
        // With nothing queued, the prompter hands back the filter that the dialog preselects.
        if (c.chosen) {
            p.prompter.filterAnswers.push_back(exports.CsvFilter(*c.chosen));
        }
        p.form->ExportCsv1->trigger();
        ASSERT_EQ(p.prompter.fileDialogs.size(), 1u);
        const FileDialogOptions& dialog = p.prompter.fileDialogs[0];
        // The filters are listed in the same order for both languages; what depends on the
        // language is the one preselected.
        EXPECT_EQ(dialog.filter, exports.CsvFilter(CsvDialect::Excel) + ";;" +
                                     exports.CsvFilter(CsvDialect::Plain));
        EXPECT_EQ(dialog.selectedFilter, exports.CsvFilter(DefaultCsvDialect(c.language)));
        // The three hours match RunDay above; a different count would give a different number of
        // rows.
        const CliResult cli =
            RunCli({"run", "--csv", "--csv-dialect", std::string(CsvDialectName(c.written)),
                    "--lang", c.lang, "--config", config, "--day", "40", "--hours", "3"});
        ASSERT_EQ(cli.exitCode, 0) << cli.err;
        EXPECT_EQ(ReadFile(path), QByteArray::fromStdString(cli.out))
            << c.lang << " " << CsvDialectName(c.written);
    }
}

TEST_F(InsightTest, TheChartsAreSavedAsTwoPngImagesThatTheUserIsToldOf) {
    for (int language : {English, Magyar}) {
        Program& p = RunDay(language, 6);
        const QString folder = CurrentDir() + "/charts" + QString::number(language);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString first = folder + "/hu-charts-1.png";
        const QString second = folder + "/hu-charts-2.png";
        // The name typed is only a pattern: "hu-charts.png" becomes "hu-charts-1.png" and
        // "hu-charts-2.png".
        p.prompter.fileAnswers.push_back(folder + "/hu-charts.png");
        p.form->SaveCharts1->trigger();
        EXPECT_FALSE(p.prompter.fileDialogs.at(0).confirmOverwrite)
            << "the dialog would ask about a name that is never written";
        // The prompter records the file dialog as box 0, so the message about the saved files is
        // box 1.
        ASSERT_EQ(p.prompter.shown.size(), 2u) << "no file to replace: nothing asked";
        EXPECT_EQ(p.prompter.shown[1].kind, "inform");
        EXPECT_EQ(p.prompter.shown[1].caption, p.Lang(1355));
        EXPECT_EQ(p.prompter.shown[1].text, p.Lang(1354) + "\n" + QDir::toNativeSeparators(first) +
                                                "\n" + QDir::toNativeSeparators(second));
        for (auto [path, chart] :
             {std::pair{first, p.form->UpperPlot}, {second, p.form->LowerPlot}}) {
            QImage image;
            ASSERT_TRUE(image.load(path, "PNG")) << path.toStdString();
            EXPECT_EQ(image.size(), chart->size());
            // One pixel of the curves, found at the curve image's place within the saved chart,
            // shows that the right chart went into each file and that it was drawn.
            EXPECT_EQ(image.pixelColor(chart->PlotImage->pos() + QPoint(20, 20)),
                      chart->PlotImage->Picture().pixelColor(20, 20));
        }
    }
}

TEST_F(InsightTest, SavingTheChartsAgainAsksAboutTheFilesThatWouldBeReplaced) {
    Program& p = RunDay(English, 2);
    const QString folder = CurrentDir() + "/again";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString first = folder + "/day-1.png";
    const QString second = folder + "/day-2.png";
    // One of the two target files exists, and so does the typed name, which must neither be asked
    // about nor changed.
    for (const QString& path : {first, QString(folder + "/day.png")}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    // Answered No: nothing written, nothing said to be.
    p.prompter.fileAnswers.push_back(folder + "/day.png");
    // No answer is queued for the question, and the prompter then says No.
    p.form->SaveCharts1->trigger();
    ASSERT_EQ(p.prompter.shown.size(), 2u);
    EXPECT_EQ(p.prompter.shown[1].kind, "ask");
    EXPECT_EQ(p.prompter.shown[1].caption, p.Lang(1356));
    EXPECT_EQ(p.prompter.shown[1].text, p.Lang(1353) + "\n" + QDir::toNativeSeparators(first))
        << "only the file that exists, not the name typed";
    EXPECT_EQ(ReadFile(first), "kept");
    EXPECT_FALSE(QFileInfo::exists(second));

    // Answered Yes: both written, and said so.
    p.prompter.fileAnswers.push_back(folder + "/day.png");
    p.prompter.yesNoAnswers.push_back(true);
    p.form->SaveCharts1->trigger();
    // Two boxes from the first attempt, then file dialog, question and message make five, so the
    // message is box 4.
    ASSERT_EQ(p.prompter.shown.size(), 5u);
    EXPECT_EQ(p.prompter.shown[4].kind, "inform");
    EXPECT_TRUE(p.prompter.shown[4].text.endsWith(QDir::toNativeSeparators(second)));
    EXPECT_NE(ReadFile(first), "kept");
    EXPECT_TRUE(QFileInfo::exists(second));
    EXPECT_EQ(ReadFile(folder + "/day.png"), "kept") << "the name typed is never written";
}

TEST_F(InsightTest, ExportsTellWhatWentWrongAndLeaveNothingHalfWritten) {
    Program& p = Started(English);
    p.form->ExportCsv1->trigger();
    // A single box means that the message came without a file dialog before it.
    ASSERT_EQ(p.prompter.shown.size(), 1u);
    EXPECT_EQ(p.prompter.shown[0].text, p.Lang(787)) << "no hour run yet: nothing asked";

    Program& q = RunDay(English, 1);
    // The folder does not exist, so the file cannot be created and the export has to report it.
    q.prompter.fileAnswers.push_back(CurrentDir() + "/missing/folder/day.csv");
    q.form->ExportCsv1->trigger();
    ASSERT_FALSE(q.prompter.shown.empty());
    EXPECT_TRUE(q.prompter.shown.back().text.startsWith(q.Lang(788)));
    EXPECT_EQ(q.form->ExportCsv1->text(), QString::fromUtf8("Export hourly data (CSV)…"));
    EXPECT_EQ(q.form->SaveCharts1->text(), QString::fromUtf8("Save charts as images…"));
}

// Every label of the panel lies wholly inside it and is as high as its text needs at its width,
// in both languages, with the day's summary above the hour.
TEST_F(InsightTest, ThePanelShowsItsWholeText) {
    for (int language : {English, Magyar}) {
        Program& p = RunDay(language, 14, 5);
        ExplainPanel* panel = p.form->Explain;
        // Hour 13 is the last one that 14 ticks reach.
        ClickHour(p.form->LowerPlot, 13);
        ASSERT_TRUE(panel->isVisible());
        EXPECT_TRUE(panel->Summary->isVisible());
        EXPECT_TRUE(panel->Summary->text().contains(p.Lang(1219).toHtmlEscaped()));
        // Lets pending layout work finish; before that, the labels could still have sizes that do
        // not fit their new text.
        QApplication::processEvents();
        QWidget* viewport = panel->Scroll->viewport();
        for (QLabel* label : {panel->Title, panel->Summary, panel->Body, panel->Hint}) {
            SCOPED_TRACE(label->objectName().toStdString());
            const QRect inPanel(label->mapTo(panel, QPoint(0, 0)), label->size());
            EXPECT_TRUE(panel->contentsRect().contains(inPanel));
            // A wrapped label can lie inside the panel and still cut off its last lines, so its
            // height is also compared with what the text needs at this width.
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
            // Labels in the scroll area must fit its visible part as well, since being inside the
            // panel does not show that they are in view.
            if (viewport->isAncestorOf(label)) {
                const QRect inView(label->mapTo(viewport, QPoint(0, 0)), label->size());
                EXPECT_TRUE(viewport->rect().contains(inView)) << "not scrolled out of sight";
            }
        }
        EXPECT_EQ(panel->Hint->text(), p.Lang(776));
        // The panel's geometry is in its parent's coordinates, so this keeps its lower edge within
        // the parent.
        EXPECT_LE(panel->geometry().bottom(), panel->parentWidget()->height());
    }
}

}  // namespace
}  // namespace powermix

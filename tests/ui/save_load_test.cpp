// The File menu of the main window: the contestant's and the jury's saves with the window's
// picture, and loading the three saved files back, all or nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../refused_files.h"
#include "../state_text.h"
#include "chart_panel.h"
#include "fake_prompter.h"
#include "jury_file.h"
#include "main_window.h"
#include "model_data.h"
#include "pictures.h"
#include "priority_lists.h"
#include "qt_app.h"
#include "results_file.h"
#include "string_table.h"

namespace powermix {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are on disk, so the result can be compared byte for byte. A
// file that cannot be opened gives an empty string and no error, so tests check separately that a
// file exists where that matters.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Gives each test a real window over its own state, string table and scripted prompter, working in
// a temporary folder. Tests drive the window by calling its click and timer handlers directly,
// then look at the state, the widgets, the files and what the prompter recorded.
class SaveLoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureQtApp();
        InitPictureResources();
        // The process id keeps test programs running at the same time apart. Tests within one
        // process reuse the name, so the folder is emptied first, which also removes what an
        // aborted run left.
        m_dir = fs::temp_directory_path() / ("powermix_save_load_" + std::to_string(getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "1234");
        // Remembered before the change of directory, because TearDown has to go back there.
        m_oldDir = fs::current_path();
        fs::current_path(m_dir);  // the start-up writes picture.bmp here
        ResetState(state);
        state.ProgramDir = m_dir.string() + "/";
        state.Files = FilesBeside(state.ProgramDir);
        // The loaded table and LanguageIndex must name the same language. Tests that need the
        // other language use table 0.
        strings.Load(BuiltinTables()[1].text);
        state.LanguageIndex = 1;
        // The form works on these very objects, not on copies: tests change the state, the strings
        // and the prompter's answers later and expect the window to follow.
        form = std::make_unique<TForm1>(state, strings, prompter);
        // A fatal failure here makes the framework skip the test body, but TearDown still runs and
        // puts the directory back.
        ASSERT_TRUE(form->FormActivate(nullptr));
        state.ContestantId = "1234";
    }
    // The order matters: the window goes first, while its folder still exists, and the process
    // leaves the folder before it is deleted.
    void TearDown() override {
        form.reset();
        fs::current_path(m_oldDir);
        fs::remove_all(m_dir);
    }

    // Sets up a fixed power park and day, starts the run, plays the given number of hours and
    // presses the pause button. One tick is one hour, so 5 leaves SimMinute at 300 with the day
    // paused, and 24 brings it to 1440, the end of the day.
    void BuildAndRun(int hours) {
        // Indexed by plant kind, from Coal with 5 units to Reserve with 4; it needs at least
        // KindCount entries.
        const int units[] = {5, 4, 4, 10, 10, 3, 4};
        for (int k = 0; k < KindCount; ++k) {
            state.Plants[k].NoOfUnits = units[k];
        }
        // With the random day switched off, the day set below stays in force and runs can be
        // repeated.
        form->CheckBox1->setChecked(false);
        state.DayIndex = 103;
        form->RefreshAll();
        form->Button3Click();  // select Coal; then move Reserve (last) to the top
        // The selected row goes up by one each round to follow the entry that the previous round
        // moved. In a list of four the rows are 3, 2 and 1, and the entry ends at row 0.
        for (int i = 0; i < 3; ++i) {
            form->ListBox1->setCurrentRow(form->ListBox1->count() - 1 - i);
            form->Button3Click();
        }
        form->Button1Click();
        // The start button sets the timer going. It is stopped so that the hours come from the
        // calls below and not from real time.
        form->Timer2->stop();
        for (int h = 0; h < hours; ++h) {
            form->Timer2Timer();
        }
        form->Button2Click();
    }

    // The answer must be queued before the click, since the click opens the dialog that takes it.
    // The dialog itself is recorded in prompter.shown as "open", ahead of any message box; a click
    // with no queued answer counts as cancelled.
    void Load(const fs::path& path) {
        prompter.fileAnswers.push_back(QString::fromStdString(path.string()));
        form->LoadConfig1Click();
    }

    // Empty when nothing was shown, so a missing box fails a comparison instead of reading from an
    // empty list.
    QString LastCaption() const {
        return prompter.shown.empty() ? QString() : prompter.shown.back().caption;
    }

    fs::path m_dir;
    fs::path m_oldDir;
    SimState state;
    StringTable strings;
    FakePrompter prompter;
    std::unique_ptr<TForm1> form;
};

TEST_F(SaveLoadTest, ContestantSaveWritesTheResultsFileAndThePictureInTheIdFolder) {
    BuildAndRun(5);
    form->SaveConfig1Click();
    const fs::path results = m_dir / "1234" / "1234.nrg";
    const fs::path picture = m_dir / "1234" / "1234.bmp";
    ASSERT_TRUE(fs::exists(results));
    EXPECT_EQ(fs::file_size(results), 3744u);
    QImage shot(QString::fromStdString(picture.string()));
    // An image that is missing or unreadable has size 0 by 0, so this also shows that the picture
    // was written and can be read.
    EXPECT_EQ(shot.size(), form->ClientArea()->size());
    EXPECT_TRUE(prompter.shown.empty()) << "no question for a new file";

    // Saving again asks only about the results file; No keeps it as it was.
    const std::string before = ReadBytes(results);
    // One more hour changes the day, so a results file written again would differ from the bytes
    // kept above.
    form->Timer2Timer();
    prompter.yesNoAnswers = {false};
    form->SaveConfig1Click();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, QString::fromStdString(strings.LangMessage(23)));
    EXPECT_EQ(prompter.shown[0].text, QString::fromStdString(strings.LangMessage(22)));
    EXPECT_EQ(ReadBytes(results), before);
    prompter.yesNoAnswers = {true};
    form->SaveConfig1Click();
    EXPECT_NE(ReadBytes(results), before);
    // Two saves over existing files give two questions in total, one per save, although both the
    // results file and the picture were there.
    EXPECT_EQ(prompter.shown.size(), 2u) << "the picture is replaced without asking";
}

TEST_F(SaveLoadTest, AResultsFileLoadsBackTheSavedDay) {
    BuildAndRun(7);
    // Row 2 is switched off before the save and on again before the load, so that finding it off
    // at the end can only come from the file. Row 3 stays on as the counter-check.
    form->UpperPlot->SetRowChecked(2, false);
    form->SaveConfig1Click();
    // A full copy of the state, taken while it still matches the file; the steps below change the
    // live one.
    const SimState saved = state;
    const std::vector<std::string> savedUp = ListEntries(*form->ListBox1);

    // Another day with other plants and lists, then the load.
    form->Button1Click();
    form->Timer2Timer();
    form->Timer2Timer();
    form->Button2Click();
    state.Plants[Coal].NoOfUnits = 1;
    form->ListBox1->setCurrentRow(0);
    form->Button5Click();
    form->UpperPlot->SetRowChecked(2, true);
    Load(m_dir / "1234" / "1234.nrg");

    // The last thing shown is the file dialog, so no box followed it.
    EXPECT_TRUE(prompter.shown.back().kind == "open") << "no error box";
    EXPECT_EQ(state.SimMinute, saved.SimMinute);
    for (int slot = 0; slot < 13; ++slot) {
        // Compared exactly: the results file brings the totals back without rounding, unlike the
        // jury's state file, which is checked with a tolerance.
        EXPECT_EQ(state.RunTotals[slot], saved.RunTotals[slot]) << slot;
    }
    EXPECT_EQ(state.HourlyPlantOutput, saved.HourlyPlantOutput);
    for (int k = 0; k < KindCount; ++k) {
        EXPECT_EQ(state.Plants[k].NoOfUnits, saved.Plants[k].NoOfUnits);
        EXPECT_EQ(state.Plants[k].ActPower, saved.Plants[k].ActPower);
        EXPECT_EQ(state.Plants[k].ActCapacity, saved.Plants[k].ActCapacity);
    }
    EXPECT_EQ(ListEntries(*form->ListBox1), savedUp);
    EXPECT_EQ(state.PriorityUp, saved.PriorityUp);
    EXPECT_FALSE(form->UpperPlot->RowChecked(2));
    EXPECT_TRUE(form->UpperPlot->RowChecked(3));
}

TEST_F(SaveLoadTest, TheJurySavesAStateFileWhereItChoosesAndLoadsItBack) {
    BuildAndRun(24);
    // With this id the save asks where to write and produces a state file in place of the
    // contestant's results file.
    state.ContestantId = "Kobra73";
    // The name is given without an ending; the save adds .ini for the state and .bmp for the
    // picture.
    prompter.fileAnswers.push_back(QString::fromStdString((m_dir / "jury").string()));
    form->SaveConfig1Click();
    ASSERT_TRUE(fs::exists(m_dir / "jury.ini"));
    ASSERT_TRUE(fs::exists(m_dir / "jury.bmp"));
    EXPECT_FALSE(fs::exists(m_dir / "1234" / "1234.nrg"));
    EXPECT_EQ(prompter.fileDialogs.back().defaultSuffix, "ini");

    const SimState saved = state;
    form->Button1Click();
    form->Timer2Timer();
    form->Button2Click();
    // A name ending in ".NRG" is no results file: it is read as a jury state file.
    fs::copy_file(m_dir / "jury.ini", m_dir / "copy.NRG");
    Load(m_dir / "copy.NRG");
    EXPECT_EQ(state.SimMinute, 1440);
    EXPECT_NEAR(state.RunTotals[Production], saved.RunTotals[Production], 0.005);
    // The tolerance holds for the root, not for the stored total. At a root of 100, an error of
    // 0.005 already moves the square by about 1.
    EXPECT_NEAR(std::sqrt(state.RunTotals[Deviation]), std::sqrt(saved.RunTotals[Deviation]),
                0.005);
    EXPECT_EQ(state.PriorityUp, saved.PriorityUp);
    EXPECT_EQ(state.Plants[Reserve].NoOfUnits, 4);
}

TEST_F(SaveLoadTest, GuestChoosesTheNameAndAnUnsafeIdNamesNoFile) {
    BuildAndRun(2);
    state.ContestantId = std::string(GuestId);
    form->SaveConfig1Click();  // cancelled
    // No answer was queued, so the dialog counts as cancelled, and then not even the picture is
    // written.
    EXPECT_TRUE(fs::is_empty(m_dir / "1234"));
    prompter.fileAnswers.push_back(QString::fromStdString((m_dir / "abc.ini").string()));
    form->SaveConfig1Click();
    // The ending is added to the whole name as typed: abc.ini becomes abc.ini.nrg, and its own
    // ending is not replaced.
    EXPECT_TRUE(fs::exists(m_dir / "abc.ini.nrg"));
    EXPECT_TRUE(fs::exists(m_dir / "abc.ini.bmp"));

    // The id becomes part of a path, and this one would lead out of the program folder. The save
    // must answer with the error box and write no results file there.
    state.ContestantId = "../outside";
    form->SaveConfig1Click();
    EXPECT_EQ(LastCaption(), QString::fromStdString(strings.LangMessage(25)));
    EXPECT_FALSE(fs::exists(m_dir.parent_path() / "outside.nrg"));
}

// What a load could change, of the state and of the window.
std::string WindowText(const TForm1& form, const SimState& state) {
    // State and widgets go into one string, so a single comparison covers both and a failure shows
    // the differing line. Anything else a load may change has to be added here to be covered by
    // the refusal test.
    std::string text = test::StateText(state);
    for (const QListWidget* list : {form.ListBox1, form.ListBox2}) {
        for (const std::string& entry : ListEntries(*list)) {
            text += "entry " + entry + "\n";
        }
    }
    for (const TSpPlot* plot : {form.UpperPlot, form.LowerPlot}) {
        text += "rows";
        for (int row = 0; row < plot->RowCount(); ++row) {
            text += plot->RowChecked(row) ? " 1" : " 0";
        }
        text += "\n";
    }
    // The label's translated text stands for the window's language.
    text += "language " + form.Label8->text().toStdString() + "\nrandom day " +
            std::to_string(form.CheckBox1->isChecked()) + " january " +
            std::to_string(form.RadioButton1->isChecked()) + " explained hours " +
            std::to_string(form.Run().Explanations().size()) + "\n";
    return text;
}

TEST_F(SaveLoadTest, EveryRefusedFileLeavesTheWholeDayAsItWas) {
    BuildAndRun(6);
    const std::string before = WindowText(*form, state);
    std::vector<test::RefusedFile> files = test::RefusedFiles();
    files.push_back({"missing.nrg", "", false});  // never written: it cannot be opened
    for (const test::RefusedFile& file : files) {
        SCOPED_TRACE(file.name);
        const fs::path path = m_dir / file.name;
        if (std::string(file.name) != "missing.nrg") {
            // The temporary stream is closed at the end of this statement, so the bytes are on
            // disk before the load opens the file.
            std::ofstream(path, std::ios::binary) << file.bytes;
        }
        prompter.shown.clear();
        Load(path);
        // The list was cleared for this file, so the count covers one load. It is an ASSERT
        // because the lines below rely on the last entry being the box.
        ASSERT_EQ(prompter.shown.size(), 2u) << "the file dialog, then one box";
        if (file.named) {
            EXPECT_EQ(LastCaption(), QString::fromStdString(strings.LangMessage(25)));
            EXPECT_TRUE(prompter.shown.back().text.contains(file.name))
                << prompter.shown.back().text.toStdString();
        }
        // Compared with the text taken before the first file, so small changes cannot add up
        // unnoticed over the rounds.
        EXPECT_EQ(WindowText(*form, state), before);
    }
}

TEST_F(SaveLoadTest, ResultsTextFileRules) {
    BuildAndRun(3);
    // A blank line rejects the whole file.
    std::ofstream(m_dir / "blank.txt") << "0\n\n";
    Load(m_dir / "blank.txt");
    EXPECT_EQ(LastCaption(), "**** ERROR****");
    // The leading 0 asks for the other language, yet the label keeps the old one: the file is
    // rejected before its first line takes effect.
    EXPECT_EQ(form->Label8->text(), QString::fromStdString(strings.LangString(7)));

    // Line 0 switches the language and repeats the set-up; line 9 with three values stops
    // the load there with lines 0 to 8 in effect and nothing refreshed.
    std::ofstream(m_dir / "short.txt") << "0\n40,0,11\n0,7,2.5,0\n1,0,0,0\n2,0,0,0\n3,0,0,0\n"
                                       << "4,0,0,0\n5,0,0,0\n6,4,0,12\n6,0,1\n";
    // Switched on first, so that the check below can see the load switch it off.
    form->CheckBox1->setChecked(true);
    Load(m_dir / "short.txt");
    EXPECT_EQ(LastCaption(), "*** ERROR ***");
    EXPECT_EQ(prompter.shown.back().text, "Invalid data, loading interrupted");
    // A separate table gives the expected text without touching the one the window uses.
    StringTable magyar;
    magyar.Load(BuiltinTables()[0].text);
    EXPECT_EQ(form->Label8->text(), QString::fromStdString(magyar.LangString(7)));
    EXPECT_EQ(state.DayIndex, 40);
    EXPECT_TRUE(form->RadioButton1->isChecked()) << "month 0 is January";
    EXPECT_EQ(state.SimMinute, 720);
    EXPECT_EQ(state.Plants[Coal].NoOfUnits, 7);
    EXPECT_FALSE(form->CheckBox1->isChecked());
    EXPECT_EQ(state.Plants[Reserve].ActCapacity, 12);
    EXPECT_EQ(form->Label17->text(), "10-01-2008") << "the date keeps the first language's form";
}

/// The built-in configuration with the value of one key of one section replaced.
std::string ConfigWith(const std::string& section, const std::string& key,
                       const std::string& value) {
    std::string text(data::DefaultConfig);
    // The search for the key starts at the section name, so the same key in earlier sections is
    // passed over. The key is given with its equals sign, and the text from there to the line end
    // is replaced. Section and key must both occur in the configuration.
    const std::size_t at = text.find(key, text.find(section)) + key.size();
    text.replace(at, text.find('\n', at) - at, value);
    return text;
}

std::vector<bool> Rows(const TSpPlot& plot) {
    std::vector<bool> rows;
    for (int row = 0; row < plot.RowCount(); ++row) {
        rows.push_back(plot.RowChecked(row));
    }
    return rows;
}

TEST_F(SaveLoadTest, TheWindowSavesTheWritersFilesByteForByte) {
    BuildAndRun(5);
    form->UpperPlot->SetRowChecked(1, false);
    form->SaveConfig1Click();
    // Captured with no tick since the save, so window and writer describe the same day. The jury
    // save below compares against the same capture.
    const SavedDay day = CaptureSavedDay(state, Rows(*form->UpperPlot), Rows(*form->LowerPlot));
    EXPECT_EQ(ReadBytes(m_dir / "1234" / "1234.nrg"), ResultsFileBytes(day));

    state.ContestantId = "Kobra73";
    prompter.fileAnswers.push_back(QString::fromStdString((m_dir / "jury").string()));
    form->SaveConfig1Click();
    EXPECT_EQ(ReadBytes(m_dir / "jury.ini"), NewJuryStateText(day));
}

TEST_F(SaveLoadTest, ARefusedLoadKeepsThePrioritySlotsAndSaysWhyInTheChosenLanguage) {
    BuildAndRun(6);
    ASSERT_TRUE(state.RunPaused);
    const PriorityList up = state.PriorityUp;
    const PriorityList down = state.PriorityDown;
    // An empty first slot would make the comparisons below pass without showing much.
    ASSERT_NE(up[0], -1);
    // Only the string table changes here. The box must follow it, even though the file's first
    // line asks for language 1.
    strings.Load(BuiltinTables()[0].text);
    std::ofstream(m_dir / "units.txt") << "1\n103,1,5\n0,-5,0.5,0\n";
    Load(m_dir / "units.txt");
    EXPECT_EQ(state.PriorityUp, up);
    EXPECT_EQ(state.PriorityDown, down);
    const QString text = prompter.shown.back().text;
    EXPECT_TRUE(text.contains(QString::fromUtf8("nem lett betöltve"))) << text.toStdString();
    EXPECT_TRUE(text.contains("-5")) << text.toStdString();

    // The paused day continues with the lists it had.
    form->Button1Click();
    form->Timer2->stop();
    EXPECT_EQ(state.PriorityUp, up);
}

TEST_F(SaveLoadTest, AFinishedDayLoadedIntoAPausedOneCannotRunPastItsEnd) {
    BuildAndRun(24);
    form->SaveConfig1Click();
    BuildAndRun(5);
    ASSERT_TRUE(state.RunPaused);
    Load(m_dir / "1234" / "1234.nrg");
    EXPECT_EQ(state.SimMinute, 1440);
    // The pause of the day that was replaced must not survive, or the start button would continue
    // a day already at its end.
    EXPECT_FALSE(state.RunPaused);
    form->Button1Click();
    form->Timer2->stop();
    form->Timer2Timer();
    // A bound and not an exact value, because the button may have begun a new day.
    EXPECT_LE(state.SimMinute, 1440);
}

TEST_F(SaveLoadTest, AStoreOfAnySizeIsDrawnWithinItsFrame) {
    state.Plants[Reserve].NoOfUnits = 4;
    // These do not fit an int, so the width has to be limited before it is converted. NaN also
    // fails ordinary comparisons, so a plain test against the two limits would let it through.
    for (double store : {1e300, -1e300, std::nan("")}) {
        state.Plants[Reserve].ActCapacity = store;
        form->RefreshAll();
        EXPECT_GE(form->Shape6->width(), 0) << store;
        EXPECT_LE(form->Shape6->width(), form->Shape5->width()) << store;
    }
}

TEST_F(SaveLoadTest, ALanguageSwitchChangesNothingUntilTheLoadIsKnownToApply) {
    // Shown explicitly, so that the visibility check after each load means something.
    form->show();
    BuildAndRun(3);
    const SimState before = state;
    const QString label = form->Label8->text();
    const std::vector<std::string> upBefore = ListEntries(*form->ListBox1);
    struct Case {
        const char* name;
        std::string config;  ///< ppt.ini as it stands at the load
        std::string file;
        const char* named;  ///< what the box names
    };
    const Case cases[] = {
        // The configuration went bad since start-up: the window stays, nothing changes.
        {"config.txt", ConfigWith("[PP7]", "max_power=", "half"), "0\n", "[PP7]"},
        // Units that the configuration the switch would read does not allow.
        {"units.txt", ConfigWith("[PP1]", "maxNumber=", "2"), "0\n103,1,5\n0,7,0.5,0\n", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(m_dir / "ppt.ini") << c.config;
        std::ofstream(m_dir / c.name) << c.file;
        Load(m_dir / c.name);
        EXPECT_EQ(LastCaption(), QString::fromStdString(strings.LangMessage(25)));
        EXPECT_TRUE(prompter.shown.back().text.contains(c.named))
            << prompter.shown.back().text.toStdString();
        EXPECT_EQ(form->Label8->text(), label) << "the language stays";
        EXPECT_EQ(ListEntries(*form->ListBox1), upBefore);
        // Names and limits are compared as well as units, since a language switch reads the
        // configuration again and could replace them.
        for (int k = 0; k < KindCount; ++k) {
            EXPECT_EQ(state.Plants[k].name, before.Plants[k].name);
            EXPECT_EQ(state.Plants[k].maxNumber, before.Plants[k].maxNumber);
            EXPECT_EQ(state.Plants[k].NoOfUnits, before.Plants[k].NoOfUnits);
        }
        EXPECT_EQ(state.RunTotals, before.RunTotals);
        EXPECT_TRUE(form->isVisible()) << "a load never ends the window";
    }
    // With a configuration that reads, the same switch applies.
    fs::remove(m_dir / "ppt.ini");
    // The same file that was refused a moment ago, with 7 Coal units against a limit of 2. Only
    // the configuration has changed, so that limit was the reason.
    Load(m_dir / "units.txt");
    EXPECT_EQ(state.Plants[Coal].NoOfUnits, 7);
    EXPECT_NE(form->Label8->text(), label);
}

// A finished day saved, then another day started: the load item used while it runs.
class LoadDuringARun : public SaveLoadTest {
  protected:
    void SetUp() override {
        SaveLoadTest::SetUp();
        BuildAndRun(24);
        form->SaveConfig1Click();
        // The next save under the same id overwrites 1234.nrg, so each stage is copied to a name
        // of its own.
        fs::copy_file(m_dir / "1234" / "1234.nrg", m_dir / "finished.nrg");
        BuildAndRun(5);
        prompter.yesNoAnswers = {true};  // over the finished day's file
        form->SaveConfig1Click();
        fs::copy_file(m_dir / "1234" / "1234.nrg", m_dir / "five.nrg");
        // Leaves the record empty, so tests count just what their own load shows.
        prompter.shown.clear();
        // The day goes on for two hours, its timer running.
        form->Button1Click();
        form->Timer2Timer();
        form->Timer2Timer();
        ASSERT_TRUE(form->Timer2->isActive());
        // Five hours and two more: 7 * 60 = 420, which differs from the 300 in five.nrg and the
        // 1440 in finished.nrg.
        m_clock = state.SimMinute;
        // Runs inside the load, at the moment the dialog is open, which the test could not observe
        // from outside.
        prompter.whileFileDialogOpen = [this] {
            EXPECT_FALSE(form->Timer2->isActive()) << "the day stands while the dialog is open";
            EXPECT_TRUE(form->Button1->isEnabled());
        };
    }
    // The run is judged by its timer, by both buttons and by the clock, which must not have moved
    // during the load.
    void ExpectRunningAgain(int clock) {
        EXPECT_TRUE(form->Timer2->isActive());
        EXPECT_FALSE(form->Button1->isEnabled());
        EXPECT_TRUE(form->Button2->isEnabled());
        EXPECT_EQ(state.SimMinute, clock);
    }
    int m_clock = 0;  ///< where the running day stands when the load item is used
};

TEST_F(LoadDuringARun, AFinishedDayLoadedEndsTheRunAtTheEndOfTheDay) {
    Load(m_dir / "finished.nrg");
    EXPECT_EQ(prompter.shown.back().kind, "open") << "no error box";
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_EQ(state.SimMinute, 1440);
    EXPECT_FALSE(state.RunStarted);
    EXPECT_FALSE(state.RunPaused);
    EXPECT_EQ(form->Button1->text(), "Start");
    EXPECT_TRUE(form->Button1->isEnabled());
    EXPECT_FALSE(form->Button2->isEnabled());
    EXPECT_EQ(form->Edit5->text(), QString::fromStdString(strings.LangString(32)));
    const auto totals = state.RunTotals;
    form->Timer2Timer();  // a tick that should never come changes nothing
    EXPECT_EQ(state.SimMinute, 1440);
    EXPECT_EQ(state.RunTotals, totals);

    // Saved from here, the day loads back.
    prompter.yesNoAnswers = {true};
    form->SaveConfig1Click();
    prompter.shown.clear();
    Load(m_dir / "1234" / "1234.nrg");
    // The one entry is the file dialog; an error box would make it two.
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown.back().kind, "open");
    EXPECT_EQ(state.SimMinute, 1440);
}

TEST_F(LoadDuringARun, ADayLoadedBeforeItsEndWaitsForContinueAndEndsAtTheEnd) {
    Load(m_dir / "five.nrg");
    EXPECT_FALSE(form->Timer2->isActive());
    EXPECT_EQ(state.SimMinute, 300);
    EXPECT_EQ(form->Button1->text(), QString::fromStdString(strings.LangString(12)));
    EXPECT_TRUE(form->Button1->isEnabled());
    form->Button1Click();
    ExpectRunningAgain(300);
    int ticks = 0;
    // The limit of 30 turns a run that does not stop into a failed check instead of an endless
    // loop. From 300 to 1440 minutes is 1140, or 19 ticks of 60.
    while (form->Timer2->isActive() && ticks < 30) {
        form->Timer2Timer();
        ++ticks;
    }
    EXPECT_EQ(ticks, 19);
    EXPECT_EQ(state.SimMinute, 1440);
}

TEST_F(LoadDuringARun, NothingLoadedTheDayGoesOn) {
    form->LoadConfig1Click();  // cancelled
    ExpectRunningAgain(m_clock);
    // 100 bytes are far fewer than the 3744 of a results file, so the load is refused and the run
    // must resume as after a cancel.
    std::ofstream(m_dir / "short.nrg", std::ios::binary) << std::string(100, '\0');
    Load(m_dir / "short.nrg");
    EXPECT_EQ(LastCaption(), QString::fromStdString(strings.LangMessage(25)));
    ExpectRunningAgain(m_clock);
}

TEST_F(SaveLoadTest, AResultsFileLoadedShowsTheUnitCostTheDayWasRunWith) {
    BuildAndRun(24);
    const double runningCost = state.RunTotals[RunningCost];
    // With a cost of zero, clearing the total below would change nothing and the test would prove
    // nothing.
    ASSERT_GT(runningCost, 0);
    form->SaveConfig1Click();
    state.RunTotals[RunningCost] = 0;  // as a fresh program has it
    Load(m_dir / "1234" / "1234.nrg");
    // Booked again from the hourly rows: the very sums the day made.
    EXPECT_EQ(state.RunTotals[RunningCost], runningCost);
}

}  // namespace
}  // namespace powermix

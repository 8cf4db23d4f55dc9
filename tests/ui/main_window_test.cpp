// The main window's start-up: the lists and texts the first activation sets, the labelled
// picture it leaves in the current folder, what each contestant ID leads to, and the question
// before the window closes.
#include <QAction>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>

#include "colours.h"
#include "main_window_fixture.h"
#include "priority_lists.h"

namespace powermix {
namespace {

using namespace testing_main;

/// The built-in configuration with the SHA-256 of `code` as the jury's access code.
std::string ConfigWithJuryCode(const char* code) {
    // The configuration holds only the hash, as 64 lower-case hexadecimal digits, and not the code
    // itself.
    const QByteArray hash = QCryptographicHash::hash(code, QCryptographicHash::Sha256).toHex();
    // The setting is put on the line right after AvDemand, which keeps it in the same section of
    // the file.
    return DefaultConfigWith("AvDemand=6500",
                             "AvDemand=6500\nJuryCodeSHA256=" + hash.toStdString());
}

// Takes a QObject because menu actions are not widgets. QAbstractButton covers push buttons, radio
// buttons and check boxes in one cast. A control of another type fails the test but does not stop
// it, and the empty string goes back to the caller.
QString TextOf(QObject* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        return edit->text();
    }
    if (auto* action = qobject_cast<QAction*>(control)) {
        return action->text();
    }
    ADD_FAILURE() << "no text on " << control->objectName().toStdString();
    return {};
}

// Builds a whole list entry: the name, 17 blanks and the kind's index in brackets. The blanks must
// match the window's entries exactly, as the tests compare complete strings.
QString Entry(const char* name, int kind) {
    return QString::fromUtf8(name) + QString(17, ' ') + "[" + QString::number(kind) + "]";
}

// Two QImages are equal only if their formats are equal too, and a picture read back from a BMP
// file need not have the format of the one in memory. Both sides are therefore brought to one
// format first.
QImage Rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// Pixels of the colour within the caption strip, and the columns they span.
struct StripInk {
    int count = 0;
    // The limits start the wrong way round, so the first pixel found replaces both. With no pixel
    // found, count stays 0 and left stays greater than right.
    int left = 1 << 30;
    int right = -1;
};

// Scans columns 10 to 399 and rows 320 to 399, the strip the caption is written on. Only exact
// matches count, so the blended pixels at the smoothed edges of the letters are left out.
StripInk InkInStrip(const QImage& picture, QColor colour) {
    StripInk ink;
    for (int y = 320; y < 400; ++y) {
        for (int x = 10; x < 400; ++x) {
            if (picture.pixelColor(x, y) == colour) {
                ++ink.count;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        }
    }
    return ink;
}

TEST_F(MainWindowTest, BothListsGetTheFlexibleKindsInKindOrder) {
    struct Case {
        int language;
        std::array<const char*, 4> names;
    };
    const Case cases[] = {{English, {"Coal", "Gas", "Hydro", "Storage"}},
                          {Magyar, {"Szén", "Gáz", "Víz", "Tározós"}}};
    const int kinds[] = {Coal, Gas, Hydro, Reserve};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Program& p = Started(c.language);
        for (QListWidget* list : {p.form->ListBox1, p.form->ListBox2}) {
            // ListEntries gives the entries complete with their kind index, while an item's own
            // text is just the name. The test needs both views.
            const std::vector<std::string> entries = ListEntries(*list);
            ASSERT_EQ(entries.size(), 4u);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(QString::fromStdString(entries[i]), Entry(c.names[i], kinds[i]));
                // The kind index lies beyond what the list shows.
                EXPECT_EQ(list->item(i)->text(), QString::fromUtf8(c.names[i]));
            }
            // Row -1 means that nothing is selected when the window opens.
            EXPECT_EQ(list->currentRow(), -1);
        }
    }
}

TEST_F(MainWindowTest, ListsFollowTheConfigurationFileInTheProgramFolder) {
    // Nuclear made regulable: it joins both lists in its kind place.
    WriteProgramFile("ppt.ini", DefaultConfigWith("flexibility=0\ninvestment_cost=1.6",
                                                  "flexibility=0.2\ninvestment_cost=1.6"));
    // The file has to be in place before the program starts. The text replaced above spans two
    // lines because DefaultConfigWith changes the first match only, and the investment cost on the
    // second line picks out the nuclear section.
    Program& p = Started(English);
    const QStringList expected = {Entry("Coal", Coal), Entry("Gas", Gas), Entry("Nuclear", Nuclear),
                                  Entry("Hydro", Hydro), Entry("Storage", Reserve)};
    for (QListWidget* list : {p.form->ListBox1, p.form->ListBox2}) {
        QStringList entries;
        for (const std::string& entry : ListEntries(*list)) {
            entries << QString::fromStdString(entry);
        }
        // Nuclear stands between Gas and Hydro, not at the end: the lists keep the order of the
        // kinds, whichever of them are flexible.
        EXPECT_EQ(entries, expected);
    }
    EXPECT_EQ(p.state.Plants[Nuclear].flexibility, 0.2);
}

// The test screen (800 x 600) is smaller than the window: it opens on it whole, and scrolls.
TEST_F(MainWindowTest, TheWindowFitsTheScreenItOpensOnInBothLanguages) {
    // The window of the first language stays open while the second is checked, since the fixture
    // keeps its programs until TearDown.
    for (int language : {Magyar, English}) {
        SCOPED_TRACE(language);
        ExpectFitsItsScreen(*Started(language).form);
    }
}

TEST_F(MainWindowTest, TextsComeFromTheChosenTable) {
    // Each control with the string number it shows.
    const std::pair<const char*, int> numbered[] = {
        {"File1", 1},         {"LoadConfig1", 2}, {"SaveConfig1", 3},  {"Statisztika1", 4},
        {"Nvjegy1", 501},     {"Vge1", 5},        {"Label8", 7},       {"Label9", 8},
        {"Label2", 9},        {"Label3", 10},     {"Button8", 11},     {"RadioButton3", 13},
        {"RadioButton4", 14}, {"Label10", 413},   {"Label1", 15},      {"Label5", 16},
        {"Label6", 17},       {"Label7", 18},     {"Edit5", 32},       {"CheckBox1", 120},
        {"Label4", 63},       {"UnitsLabel", 50}, {"OutputLabel", 51},
    };
    // A sample read as the contestant reads it.
    struct Sample {
        const char* control;
        const char* english;
        const char* magyar;
    };
    const Sample samples[] = {
        {"Label6", "Not enough power", "Túl kevés energia"},
        {"Label7", "Too much power", "Túl sok energia"},
        {"Button8", "Winter/summer day", "Tél/Nyár nap"},
        {"RadioButton4", "1 hour", "1 óra"},
        {"Edit5", "Stopped", "Szimuláció áll"},
        {"Label4", "Wednesday", "Szerda"},
        {"Nvjegy1", "About", "Névjegy"},
        // The design texts stay in both languages.
        {"Button1", "Start", "Start"},
        {"Button2", "Stop", "Stop"},
        {"RadioButton1", "Jan.", "Jan."},
        {"RadioButton2", "Aug.", "Aug."},
        {"Button3", "^", "^"},
        {"Button7", "v", "v"},
        {"Label22", "%", "%"},
    };
    // The texts are checked in two ways. The numbers tie each control to its entry in the string
    // table, and the literal samples pin the words themselves, which a comparison of the table
    // with itself could not do.
    for (int language : {Magyar, English}) {
        SCOPED_TRACE(language);
        Program& p = Started(language);
        for (auto [name, number] : numbered) {
            // The search is for a QObject because the menu items in the list are actions, which a
            // search for widgets would not find.
            EXPECT_EQ(TextOf(Child<QObject>(p.form.get(), name)), p.Lang(number)) << name;
        }
        for (const Sample& s : samples) {
            EXPECT_EQ(TextOf(Child<QObject>(p.form.get(), s.control)),
                      QString::fromUtf8(language == English ? s.english : s.magyar))
                << s.control;
        }
        EXPECT_EQ(p.form->windowTitle(), p.Lang(6));
        EXPECT_EQ(p.form->windowTitle(), language == English
                                             ? QString("Electrical energy production")
                                             : QString::fromUtf8("Villamosenergia-termelés"));
        // The upper chart lists the kinds from the bottom: Nuclear first, Reserve last.
        QListWidget* upper = p.form->UpperPlot->SeriesList;
        ASSERT_EQ(upper->count(), 7);
        // List row 0 is at the top, so the lowest of the seven entries is row 6.
        EXPECT_EQ(upper->item(6)->text(), p.Lang(103));
        EXPECT_EQ(upper->item(0)->text(), p.Lang(107));
        // DataRows runs from the bottom up, against the list rows: DataRows[0] is Nuclear, which
        // the list shows in row 6.
        const std::array<int, 7> upperRows = {Nuclear, Coal, Hydro, Wind, Solar, Gas, Reserve};
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(p.form->UpperPlot->DataRows[i], upperRows[i]) << i;
        }
        QListWidget* lower = p.form->LowerPlot->SeriesList;
        // The three rows of the lower chart show strings 28, 29 and 30 from top to bottom.
        ASSERT_EQ(lower->count(), 3);
        EXPECT_EQ(lower->item(2)->text(), p.Lang(30));
        EXPECT_EQ(lower->item(1)->text(), p.Lang(29));
        EXPECT_EQ(lower->item(0)->text(), p.Lang(28));
    }
}

// A row of a chart's series list as the window shows it and the hourly row it draws.
struct ChartRow {
    int name;  ///< string number of the shown name
    // Kept in the chart's own byte order; FromBgr turns it into a QColor before it is compared
    // with a label's colour.
    std::uint32_t colour;
    int dataRow;
};

// Expects the rows from top to bottom, as the list shows them. The count is asserted first because
// the loop indexes the list, the labels and the colours by it; a failed assertion leaves only this
// function, and the calling test goes on.
void ExpectChartRows(const Program& p, const TSpPlot& plot, const std::vector<ChartRow>& rows) {
    ASSERT_EQ(plot.RowCount(), int(rows.size()));
    const int count = int(rows.size());
    for (int r = 0; r < count; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(plot.SeriesList->item(r)->text(), p.Lang(rows[r].name));
        EXPECT_EQ(plot.UnitLabels[r]->text(), "MW");
        EXPECT_EQ(plot.UnitLabels[r]->palette().color(QPalette::WindowText),
                  FromBgr(rows[r].colour));
        // The colours are stored from the bottom up in both charts: with seven rows, list row 0
        // has its colour at index 6 and list row 6 at index 0.
        EXPECT_EQ(plot.SeriesColours[count - 1 - r], rows[r].colour);
        // The stacked chart indexes its rows by list entry, the lines chart by list row.
        EXPECT_EQ(plot.DataRows[plot.Stacked ? count - 1 - r : r], rows[r].dataRow);
        // Each series is switched on at the start.
        EXPECT_TRUE(plot.RowChecked(r));
    }
}

TEST_F(MainWindowTest, TheChartsGetTheirSeriesRowsAndColoursFromTheWindow) {
    for (int language : {Magyar, English}) {
        SCOPED_TRACE(language);
        Program& p = Started(language);
        // Asserted before the rows are compared, because ExpectChartRows chooses its index into
        // DataRows by this flag.
        ASSERT_TRUE(p.form->UpperPlot->Stacked);
        ASSERT_FALSE(p.form->LowerPlot->Stacked);
        // Local kind names are strings 101..107 in kind order.
        ExpectChartRows(p, *p.form->UpperPlot,
                        {{107, 0xFF0000, Reserve},
                         {102, 0xFF00FF, Gas},
                         {105, 0x00FFFF, Solar},
                         {104, 0xFF7800, Wind},
                         {106, 0xFFFF00, Hydro},
                         {101, 0xC3C3C3, Coal},
                         {103, 0x0000FF, Nuclear}});
        ExpectChartRows(p, *p.form->LowerPlot,
                        {{28, 0xFFFFFF, HourlyStorage},
                         {29, 0x00FFFF, HourlyDemand},
                         {30, 0xFF00FF, HourlyProduction}});
        // The hourly rows are numbered on from the seven kinds, which take 0 to 6. Pinning the
        // numbers makes a shifted row show up here and not just as a wrong curve.
        EXPECT_EQ(HourlyStorage, 7);
        EXPECT_EQ(HourlyDemand, 9);
        EXPECT_EQ(HourlyProduction, 10);
    }
}

TEST_F(MainWindowTest, PictureBmpHoldsTheStoragePictureWithItsCaption) {
    const QImage original = Rgb(QImage(":/pictures/storage.png"));
    ASSERT_FALSE(original.isNull());
    // The background is taken from the original picture itself, so the test needs no fixed colour
    // for it.
    const QColor background = original.pixelColor(10, 10);
    const QColor blue(0, 0, 255);

    QImage captions[2];
    for (int language : {Magyar, English}) {
        SCOPED_TRACE(language);
        Program& p = Started(language);
        // Each start writes the same file name, so the picture is read right after its own program
        // has started and before the next one replaces it.
        const QImage saved = Rgb(QImage(CurrentDir() + "/picture.bmp"));
        ASSERT_FALSE(saved.isNull()) << "no picture.bmp in the current folder";
        EXPECT_EQ(saved, Rgb(p.form->KindPictures()[Reserve]));
        EXPECT_EQ(saved.size(), original.size());
        EXPECT_EQ(saved.pixelColor(10, 10), background);
        // The strip is filled with the background up to its last row and column.
        for (QPoint corner :
             {QPoint(10, 320), QPoint(399, 320), QPoint(10, 399), QPoint(399, 399)}) {
            EXPECT_EQ(saved.pixelColor(corner), background) << corner.x() << "," << corner.y();
        }
        // The strip has been checked at its four corners; now the letters are looked for inside
        // it, by their colour.
        const StripInk ink = InkInStrip(saved, blue);
        EXPECT_GT(ink.count, 300) << "the storage caption is written in blue";
        EXPECT_EQ(InkInStrip(saved, Qt::white).count, 0);
        // The middle of the inked columns may lie up to 4 pixels from the middle of the picture.
        // Ink from column 150 to 250, for example, has its middle at 200.
        EXPECT_NEAR((ink.left + ink.right) / 2.0, saved.width() / 2.0, 4) << "centred";
        // The same 390 × 80 pixels that InkInStrip scans, kept for the comparison of the two
        // languages after the loop.
        captions[language] = saved.copy(10, 320, 390, 80);

        // The other kinds get white captions.
        const QImage coal = Rgb(p.form->KindPictures()[Coal]);
        EXPECT_GT(InkInStrip(coal, Qt::white).count, 300);
        EXPECT_EQ(InkInStrip(coal, blue).count, 0);
    }
    EXPECT_NE(captions[Magyar], captions[English]) << "the caption is the language's name";
}

TEST_F(MainWindowTest, AnInstalledProgramWritesOnlyIntoTheUsersDataFolder) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const std::string dataDir = data.path().toStdString() + "/";
    // Puts the paths of an installed program into the state by hand. It has to run between Make,
    // whose constructor sets the paths beside the program, and the activation, which already
    // writes the picture and the ID's folder.
    const auto install = [&](Program& p) {
        p.state.Files.BesideProgram = false;
        p.state.Files.ResultsDir = dataDir;
        p.state.Files.PictureFile = dataDir + "picture.bmp";
    };

    Program& contestant = Make(English);
    install(contestant);
    EXPECT_TRUE(ActivateWithId(contestant, "4711"));
    EXPECT_TRUE(QFileInfo(data.filePath("picture.bmp")).size() > 0);
    EXPECT_TRUE(QDir(data.path()).exists("4711"));
    contestant.form->SaveConfig1Click();
    EXPECT_EQ(QFileInfo(data.filePath("4711/4711.nrg")).size(), 3744);
    EXPECT_TRUE(QFileInfo(data.filePath("4711/4711.bmp")).size() > 0);
    // The prompter records file dialogs as well as messages, so an empty list means that the
    // contestant's save asked for nothing and reported nothing.
    EXPECT_TRUE(contestant.prompter.shown.empty());

    // The guest's save dialog starts there too.
    Program& guest = Make(English);
    install(guest);
    EXPECT_TRUE(ActivateWithId(guest, ""));
    guest.form->SaveConfig1Click();
    // No answer was queued for the guest: the test needs only the folder the dialog was told to
    // open in.
    ASSERT_EQ(guest.prompter.fileDialogs.size(), 1u);
    EXPECT_EQ(guest.prompter.fileDialogs[0].directory, QString::fromStdString(dataDir));

    EXPECT_TRUE(ProgramDirEntries().isEmpty()) << "nothing beside the program";
    EXPECT_TRUE(QDir(CurrentDir()).isEmpty()) << "nothing in the current folder";
}

TEST_F(MainWindowTest, AnEmptyIdIsTheGuestWithoutAFolder) {
    for (int language : {Magyar, English}) {
        Program& p = Make(language);
        EXPECT_TRUE(ActivateWithId(p, ""));
        EXPECT_EQ(p.state.ContestantId, GuestId);
        // The guest's name in the title is the same Hungarian word in both languages; only the
        // text before it comes from the string table.
        EXPECT_EQ(p.form->windowTitle(), p.Lang(19) + QString::fromUtf8("vendég"));
        EXPECT_TRUE(p.prompter.shown.empty());
    }
    EXPECT_TRUE(ProgramDirEntries().isEmpty());
}

TEST_F(MainWindowTest, ANumberMakesItsFolderAndTheSecondStartAsksToGoOn) {
    Program& first = Make(English);
    // The leading zeros matter: the folder and the title must show "007" and not the number 7.
    EXPECT_TRUE(ActivateWithId(first, "007"));
    EXPECT_EQ(ProgramDirEntries(), QStringList{"007"});
    EXPECT_TRUE(first.prompter.shown.empty());
    EXPECT_EQ(first.form->windowTitle(), first.Lang(19) + "007");

    Program& yes = Make(English);
    // The folder exists by now, so this activation asks whether to go on, and the answer must be
    // queued before it begins.
    yes.prompter.yesNoAnswers = {true};
    EXPECT_TRUE(ActivateWithId(yes, "007"));
    ASSERT_EQ(yes.prompter.shown.size(), 1u);
    EXPECT_EQ(yes.prompter.shown[0].kind, "ask");
    EXPECT_EQ(yes.prompter.shown[0].caption, "*** WARNING ***");
    EXPECT_EQ(yes.prompter.shown[0].text, yes.Lang(21));

    Program& no = Make(Magyar);
    no.prompter.yesNoAnswers = {false};
    EXPECT_FALSE(ActivateWithId(no, "007")) << "No ends the program";
    ASSERT_EQ(no.prompter.shown.size(), 1u);
    EXPECT_EQ(no.prompter.shown[0].caption, QString::fromUtf8("*** FIGYELMEZTETÉS ***"));
    EXPECT_EQ(no.prompter.shown[0].text, no.Lang(21));
    // Answering No leaves the existing folder as it was and makes no other.
    EXPECT_EQ(ProgramDirEntries(), QStringList{"007"});
}

TEST_F(MainWindowTest, EveryWholeNumberNamesItsFolderAsTyped) {
    // A leading blank, a sign, and hexadecimal digits after "$" or "0x" all count as a whole
    // number. The folder takes the typed text and not its value, so "42" and " 42" get two
    // different folders.
    for (const char* id : {"42", " 42", "-5", "$1F", "0x10", "+3"}) {
        SCOPED_TRACE(id);
        Program& p = Make(English);
        EXPECT_TRUE(ActivateWithId(p, id));
        EXPECT_TRUE(QDir(QString::fromStdString(ProgramDir())).exists(id));
        EXPECT_TRUE(p.prompter.shown.empty());
    }
    // Six IDs, six folders: no two of them were brought to the same name.
    EXPECT_EQ(ProgramDirEntries().size(), 6);
}

TEST_F(MainWindowTest, IdsThatAreNoWholeNumberOrNoPlainNameGetNoFolder) {
    // The program folder is a subfolder, so that "../x" would show beside it.
    const QString sub = QString::fromStdString(ProgramDir()) + "sub";
    ASSERT_TRUE(QDir().mkpath(sub));
    // Near misses of several sorts: paths and dots, a blank after the number, an exponent, "0x"
    // without digits, and values that do not fit into 32 bits, such as 0x100000000 = 4294967296.
    for (const char* id : {"abc", "../x", "1/2", "..", ".", "12 ", "1e3", "0x", "0x100000000",
                           "99999999999", "Kobra73"}) {
        SCOPED_TRACE(id);
        Program& p = Make(English, sub.toStdString() + "/");
        EXPECT_TRUE(ActivateWithId(p, id));
        // The ID is kept as typed even though it gets no folder.
        EXPECT_EQ(p.state.ContestantId, id);
        EXPECT_TRUE(p.prompter.shown.empty()) << "no question, no message";
    }
    EXPECT_TRUE(QDir(sub).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // This looks one level higher, where a folder made from "../x" would have ended up.
    EXPECT_EQ(ProgramDirEntries(), QStringList{"sub"});
}

TEST_F(MainWindowTest, AFolderThatCannotBeMadeIsToldAndTheProgramGoesOn) {
    // In a program folder that is missing, and where a plain file has the ID's name.
    WriteProgramFile("12", "not a folder");
    // Two ways to fail: in the first round the parent folder is missing, in the second a plain
    // file already has the name.
    for (const std::string& programDir : {ProgramDir() + "missing/", ProgramDir()}) {
        SCOPED_TRACE(programDir);
        Program& p = Make(English, programDir);
        // The activation still answers true, so the failure costs the contestant a message but not
        // the session.
        EXPECT_TRUE(ActivateWithId(p, "12"));
        ASSERT_EQ(p.prompter.shown.size(), 1u);
        EXPECT_EQ(p.prompter.shown[0].kind, "inform");
        EXPECT_EQ(p.prompter.shown[0].caption, p.Lang(23));
        EXPECT_EQ(p.prompter.shown[0].text, "Creation of directory failed with this name!");
    }
}

TEST_F(MainWindowTest, TheJuryCodeIsMaskedAndNeverShown) {
    for (int language : {Magyar, English}) {
        Program& p = Make(language);
        QLineEdit* box = p.form->IdDialog()->Password;
        QString shownWhileTyping;
        // ActivateWithId is not used here because the box has to be read between the typing and
        // the Enter key. Capturing by reference works since FormActivate runs the dialog's loop
        // while these locals still exist.
        WhenShown(p.form->IdDialog(), [&] {
            QTest::keyClicks(box, "Kobra73");
            // displayText() is what the box draws; text() would answer the code itself even in a
            // masked box.
            shownWhileTyping = box->displayText();
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_TRUE(p.form->FormActivate(p.form.get()));
        EXPECT_EQ(box->echoMode(), QLineEdit::Password);
        // One mask character for each of the seven typed.
        EXPECT_EQ(shownWhileTyping.size(), 7);
        EXPECT_FALSE(shownWhileTyping.contains("Kobra")) << shownWhileTyping.toStdString();
        EXPECT_EQ(p.state.ContestantId, "Kobra73") << "kept for the jury's saves";
        EXPECT_EQ(p.form->windowTitle(), p.Lang(19) + "***");
        for (const FakePrompter::Shown& s : p.prompter.shown) {
            EXPECT_FALSE(s.text.contains("Kobra73"));
        }
    }
}

TEST_F(MainWindowTest, TheJuryCodeWithBlanksAroundItIsJuryModeInEveryRespect) {
    // Blanks and a tab, before the code, after it and on both sides.
    for (const QString& id : {QString(" Kobra73"), QString("Kobra73  "), QString("\t Kobra73 ")}) {
        Program& p = Make(English);
        EXPECT_TRUE(ActivateWithId(p, id));
        EXPECT_EQ(p.form->windowTitle(), p.Lang(19) + "***");
        EXPECT_TRUE(p.form->EvaluateResults1->isVisible());
        EXPECT_TRUE(p.form->BestMixes1->isVisible());
        // The jury's save: a name chosen in the dialog, never the contestant's path.
        p.form->SaveConfig1Click();
        ASSERT_FALSE(p.prompter.fileDialogs.empty());
        EXPECT_EQ(p.prompter.shown.back().kind, "save");
        // The one thing recorded is the save dialog itself, so no message box came with it.
        EXPECT_TRUE(p.prompter.shown.size() == 1u) << "no box";
    }
    // Only blanks around the code are ignored. One inside makes it an ordinary ID, which the title
    // shows as typed, leading blank included.
    Program& other = Make(English);
    EXPECT_TRUE(ActivateWithId(other, " Kobra 73"));
    EXPECT_EQ(other.form->windowTitle(), other.Lang(19) + " Kobra 73");
    EXPECT_FALSE(other.form->EvaluateResults1->isVisible());
}

TEST_F(MainWindowTest, NoMessageOfAFailedSaveOrLoadInJuryModeShowsTheCode) {
    Program& p = Make(English);
    ASSERT_TRUE(ActivateWithId(p, "  Kobra73 "));
    const QString dir = QString::fromStdString(ProgramDir());
    QDir(dir).mkdir("picture.bmp");  // a folder where the save's picture would go
    // 100 bytes are far fewer than the 3744 of a results file the program saves, so this one is
    // refused for its length.
    WriteProgramFile("short.nrg", std::string(100, '\0'));
    WriteProgramFile("letters.txt", "0\nabc\n");
    WriteProgramFile("cut.txt", "1\n103,1,5\n0,1\n");
    WriteProgramFile("bad.ini", "[General]\nTime=12x\n");
    // Saves into a folder that is not there and over a picture that cannot be written; loads
    // of a file that is not there and of each kind of refused file.
    const QString saves[] = {dir + "missing/day", dir + "picture"};
    for (const QString& name : saves) {
        // Each save or load takes one answer, so the name is queued just before the call that uses
        // it.
        p.prompter.fileAnswers.push_back(name);
        p.form->SaveConfig1Click();
    }
    const QString loads[] = {dir + "none.nrg", dir + "short.nrg", dir + "letters.txt",
                             dir + "cut.txt", dir + "bad.ini"};
    for (const QString& name : loads) {
        p.prompter.fileAnswers.push_back(name);
        p.form->LoadConfig1Click();
    }
    // Only the "inform" entries are failure messages; the list also holds the file dialogs. Two
    // saves and five loads make the seven boxes expected below.
    int boxes = 0;
    for (const FakePrompter::Shown& shown : p.prompter.shown) {
        boxes += shown.kind == "inform" ? 1 : 0;
        EXPECT_FALSE(shown.caption.contains("Kobra73")) << shown.caption.toStdString();
        EXPECT_FALSE(shown.text.contains("Kobra73")) << shown.text.toStdString();
    }
    EXPECT_EQ(boxes, 7) << "every save and load failed with a box";
    // The folder a file dialog opens in is shown to the user as well, so it must not contain the
    // code either.
    for (const FileDialogOptions& options : p.prompter.fileDialogs) {
        EXPECT_FALSE(options.directory.contains("Kobra73")) << options.directory.toStdString();
    }
    for (const QString& entry : ProgramDirEntries()) {
        EXPECT_FALSE(entry.contains("Kobra73")) << entry.toStdString();
    }
}

TEST_F(MainWindowTest, AJuryCodeThatIsAWholeNumberGetsNoFolder) {
    WriteProgramFile("ppt.ini", ConfigWithJuryCode("4711"));
    Program& jury = Make(English);
    // Typed with a blank in front, so the code must be recognised with its blanks removed and
    // before the ID is treated as a number that gets a folder.
    EXPECT_TRUE(ActivateWithId(jury, " 4711"));
    EXPECT_EQ(jury.form->windowTitle(), jury.Lang(19) + "***");
    // Only the configuration file is there. The same number gets a folder when it is an ordinary
    // contestant's ID.
    EXPECT_EQ(ProgramDirEntries(), QStringList{"ppt.ini"});
    EXPECT_TRUE(jury.form->BestMixes1->isVisible()) << "the jury always has the best mixes";
}

TEST_F(MainWindowTest, TheJuryCodeIsASettingOfTheProgramFolder) {
    WriteProgramFile("ppt.ini", ConfigWithJuryCode("Sowa11"));
    Program& jury = Make(English);
    EXPECT_TRUE(ActivateWithId(jury, "Sowa11"));
    EXPECT_EQ(jury.form->windowTitle(), jury.Lang(19) + "***");
    // The default code is now an ordinary ID.
    Program& other = Make(English);
    // The configured code replaces the built-in one and does not add to it, so the built-in code
    // now appears in the title like any other ID.
    EXPECT_TRUE(ActivateWithId(other, "Kobra73"));
    EXPECT_EQ(other.form->windowTitle(), other.Lang(19) + "Kobra73");
}

TEST_F(MainWindowTest, AMistypedJuryCodeSettingIsToldNotReplacedByTheDefault) {
    WriteProgramFile("ppt.ini",
                     DefaultConfigWith("AvDemand=6500", "AvDemand=6500\nJuryCodeSHA256=12ab"));
    Program& p = Make(English);
    // "12ab" has 4 hexadecimal digits where a SHA-256 has 64. The program still starts, after one
    // box that names the setting.
    EXPECT_TRUE(ActivateWithId(p, "Kobra73"));
    ASSERT_EQ(p.prompter.shown.size(), 1u);
    EXPECT_EQ(p.prompter.shown[0].caption, p.Lang(25));
    EXPECT_TRUE(p.prompter.shown[0].text.contains("JuryCodeSHA256"))
        << p.prompter.shown[0].text.toStdString();
}

TEST_F(MainWindowTest, CancellingTheIdEndsTheProgramWithoutAFolder) {
    Program& p = Make(English);
    // The number is typed in full before Escape is pressed, so the test shows that cancelling
    // discards it: no ID is kept and no folder is made.
    EXPECT_FALSE(ActivateWithId(p, "007", false));
    EXPECT_TRUE(p.state.ContestantId.empty());
    EXPECT_TRUE(ProgramDirEntries().isEmpty());
    EXPECT_TRUE(p.prompter.shown.empty());
}

TEST_F(MainWindowTest, TheWindowClosesOnlyWhenYesIsAnswered) {
    Program& p = Started(Magyar);
    // The first answer goes to the menu item and the second to close() below, so both ways out are
    // seen to ask the question.
    p.prompter.yesNoAnswers = {false, true};
    p.form->Vge1->trigger();
    EXPECT_TRUE(p.form->isVisible());
    ASSERT_EQ(p.prompter.shown.size(), 1u);
    EXPECT_EQ(p.prompter.shown[0].kind, "ask");
    EXPECT_EQ(p.prompter.shown[0].caption, p.Lang(27));
    EXPECT_EQ(p.prompter.shown[0].text, p.Lang(26));
    EXPECT_TRUE(p.form->close());
    EXPECT_FALSE(p.form->isVisible());
    // The second question came from close(), which answered true because the window accepted the
    // closing.
    EXPECT_EQ(p.prompter.shown.size(), 2u);
}

}  // namespace
}  // namespace powermix

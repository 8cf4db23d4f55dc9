// The About box: its texts in both languages, colours and places, the version, the hand pointer
// over the link, and where a click on the link leads. Also checks that the bundled guide was
// made from the Markdown as it stands.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <vector>

#include <gtest/gtest.h>

#include "about_box.h"
#include "fake_prompter.h"
#include "qt_app.h"
#include "string_table.h"

// Failures print the text rather than its bytes.
static void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace powermix {
namespace {

// Positions in BuiltinTables(), which Use looks up with them, so they have to follow the order of
// the tables.
constexpr int Magyar = 0;
constexpr int English = 1;

// ASSERT_TRUE cannot be used in a function that returns a value. A file that does not open is
// recorded as a failure and yields empty bytes, and the test carries on.
QByteArray SourceFile(const char* relative) {
    QFile file(QString(POWERMIX_SOURCE_DIR) + "/" + relative);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative;
    return file.readAll();
}

// Reads the palette, not painted pixels, so no window has to be shown. A widget without a colour
// of its own reports the one it inherits.
QColor TextColour(const QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}

QColor Background(const QWidget* widget) {
    return widget->palette().color(QPalette::Window);
}

// The box with an empty program folder and a recorder in place of the browser.
class AboutBoxTest : public ::testing::Test {
  protected:
    // The box is a member: the application must exist before the fixture is made.
    static void SetUpTestSuite() { EnsureQtApp(); }
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(temp.isValid());
        // The guide is written to the user's cache folder; keep it inside the test's own.
        hadCache = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
        // qgetenv gives an empty value both for an empty and for a missing variable; hadCache
        // keeps the two apart for TearDown.
        savedCache = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", temp.path().toUtf8());
        Use(English);
        // The recorder reads openerWorks at each call, so a test can make opening fail at any
        // point. The address is recorded even then.
        box.SetUrlOpener([this](const QUrl& url) {
            opened.push_back(url);
            return openerWorks;
        });
    }
    // An empty setting is not the same as none: later tests would find no cache folder.
    void TearDown() override {
        if (hadCache) {
            qputenv("XDG_CACHE_HOME", savedCache);
        } else {
            qunsetenv("XDG_CACHE_HOME");
        }
    }
    // Labels already filled are not the concern here: tests call FormActivate afterwards when they
    // check the box's texts. An index outside the tables throws.
    void Use(int language) { strings.Load(BuiltinTables().at(std::size_t(language)).text); }
    // Truncating lets a second call replace the first address. The file closes on return, so the
    // box reads the full text. A failed ASSERT leaves only this helper, not the calling test.
    void WriteIni(const QByteArray& text) {
        QFile file(folder.filePath("ppt.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // The order of the members counts: `box` is built from `folder`, `strings` and `prompter`, so
    // they must come before it, and they also outlive it.
    QTemporaryDir folder;
    QTemporaryDir temp;
    QByteArray savedCache;
    bool hadCache = false;
    StringTable strings;
    FakePrompter prompter;
    // No language is loaded yet when the box is built; SetUp does that later. The "/" is added
    // because QTemporaryDir's path has none.
    TAboutBox box{strings, FilesBeside(folder.path().toStdString() + "/"), prompter};
    std::vector<QUrl> opened;
    bool openerWorks = true;
};

TEST_F(AboutBoxTest, ShowingItSetsTheEnglishTexts) {
    // FormActivate is not called here: showing the box has to be enough to fill in the texts.
    box.show();
    EXPECT_EQ(box.windowTitle(), "About");
    EXPECT_EQ(box.ProductName->text(), "National Vardony Competition");
    EXPECT_EQ(box.Comments->text(), "Simulation task 2019");
    EXPECT_EQ(box.Title2->text(), "Electrical energy production");
    EXPECT_EQ(box.VersionCaption->text(), "Version:");
    EXPECT_EQ(box.Label8->text(), " Guide: the physics behind the simulation ");
    EXPECT_EQ(box.OKButton->text(), "Hide");
    EXPECT_EQ(box.CreditsHeading->text(), "Authors:");
    box.hide();
}

TEST_F(AboutBoxTest, HungarianTexts) {
    Use(Magyar);
    box.FormActivate();
    EXPECT_EQ(box.windowTitle(), "Névjegy");
    EXPECT_EQ(box.ProductName->text(), "Országos Vardony Fizikaverseny");
    EXPECT_EQ(box.Title2->text(), "Villamosenergia termelés");
    EXPECT_EQ(box.VersionCaption->text(), "Verzió:");
    EXPECT_EQ(box.Label8->text(), " Leírás: a szimuláció fizikai modellje ");
    EXPECT_EQ(box.OKButton->text(), "Elrejt");
    EXPECT_EQ(box.CreditsHeading->text(), "Szerzők:");
}

TEST_F(AboutBoxTest, AnInstalledProgramsBoxNamesTheResultsFolderBelowThePanel) {
    // The fixture's box is made with FilesBeside, so it gets no label for a results folder.
    EXPECT_EQ(box.ResultsFolder, nullptr) << "beside the program: the box as it always was";
    ProgramFiles installed;
    installed.BesideProgram = false;
    // The closing "/" is part of the folder's name here but must not appear in the label.
    installed.ResultsDir = "/home/anna/.local/share/powermix/";
    installed.SettingsFile = "/etc/powermix/ppt.ini";
    for (const int language : {English, Magyar}) {
        Use(language);
        // The label depends on the files given to the constructor, so the fixture's box cannot be
        // reused for this.
        TAboutBox other{strings, installed, prompter};
        other.FormActivate();
        ASSERT_NE(other.ResultsFolder, nullptr);
        EXPECT_EQ(other.ResultsFolder->text(),
                  language == English
                      ? "Results are saved in: /home/anna/.local/share/powermix"
                      : QString::fromUtf8("Az eredmények helye: /home/anna/.local/share/powermix"));
        // The box is 24 pixels taller than the usual 271, which makes room for the extra line
        // while the panel keeps its size.
        EXPECT_EQ(other.size(), QSize(429, 295));
        EXPECT_EQ(other.Panel1->geometry(), QRect(8, 8, 409, 217));
        // QRect::bottom() is y + height - 1, so the panel's last row is 8 + 217 - 1 = 224, and the
        // label may start no higher than that.
        EXPECT_GE(other.ResultsFolder->y(), other.Panel1->geometry().bottom());
        EXPECT_GT(other.OKButton->y(), other.ResultsFolder->geometry().bottom());
        EXPECT_LE(other.OKButton->geometry().bottom(), other.height());
    }
}

TEST_F(AboutBoxTest, ColoursFontsAndPlaces) {
    box.FormActivate();
    EXPECT_EQ(box.size(), QSize(429, 271));
    EXPECT_EQ(Background(&box), QColor(192, 220, 192));
    EXPECT_EQ(box.Panel1->geometry(), QRect(8, 8, 409, 217));
    EXPECT_EQ(Background(box.Panel1), QColor(0, 128, 128));
    EXPECT_EQ(box.ProgramIcon->geometry(), QRect(16, 17, 64, 64));
    ASSERT_FALSE(box.ProgramIcon->pixmap().isNull());

    struct Look {
        QLabel* label;
        QPoint place;
        const char* family;
        int pixels;
        QColor text;
    };
    // Places are measured from the label's parent. With the panel at (8, 8), ProductName's {91,
    // 15} lies at (99, 23) in the box, which is why the loop also checks the parent.
    const Look looks[] = {
        {box.ProductName, {91, 15}, "Arial", 15, QColor(255, 255, 128)},
        {box.Comments, {136, 40}, "Arial", 12, Qt::white},
        {box.Title2, {131, 58}, "Arial Narrow", 16, QColor(255, 255, 192)},
        {box.VersionCaption, {155, 84}, "Arial", 12, Qt::white},
        {box.Version, {202, 84}, "Arial", 12, Qt::white},
        {box.CreditsHeading, {30, 136}, "Arial", 12, Qt::white},
        {box.Label8, {51, 185}, "Arial Narrow", 15, Qt::black},
    };
    for (const Look& look : looks) {
        const std::string name = look.label->objectName().toStdString();
        EXPECT_EQ(look.label->parentWidget(), box.Panel1) << name;
        EXPECT_EQ(look.label->pos(), look.place) << name;
        // QFont::family() returns the family asked for, not the one substituted, so this holds on
        // a machine without Arial too.
        EXPECT_EQ(look.label->font().family(), look.family) << name;
        // pixelSize() is -1 for a font sized in points, so this also requires sizes set in pixels.
        EXPECT_EQ(look.label->font().pixelSize(), look.pixels) << name;
        EXPECT_TRUE(look.label->font().bold()) << name;
        EXPECT_EQ(TextColour(look.label), look.text) << name;
    }
    EXPECT_EQ(Background(box.Label8), QColor(255, 255, 192));
    // A child widget paints its palette's background only with this switched on; the colour alone
    // would leave the panel showing through.
    EXPECT_TRUE(box.Label8->autoFillBackground());
    for (QLabel* credit : box.Credits) {
        EXPECT_FALSE(credit->text().isEmpty()) << credit->objectName().toStdString();
        EXPECT_EQ(credit->font().pixelSize(), 11) << credit->objectName().toStdString();
    }
    EXPECT_EQ(box.OKButton->geometry(), QRect(167, 236, 75, 25));
    EXPECT_TRUE(box.OKButton->isDefault());
}

TEST_F(AboutBoxTest, VersionIsTheProjectVersionInFourParts) {
    // The expected version is taken from the build file, so raising it there needs no change here.
    const QRegularExpression project(R"(project\(powermix\s+VERSION\s+([0-9.]+))");
    const QRegularExpressionMatch match = project.match(SourceFile("CMakeLists.txt"));
    ASSERT_TRUE(match.hasMatch());
    QStringList parts = match.captured(1).split('.');
    while (parts.size() < 4) {
        parts.append("0");
    }
    box.FormActivate();
    // The leading space belongs to the label's text.
    EXPECT_EQ(box.Version->text(), " " + parts.join('.'));
}

TEST(VersionTextTest, FourPartsOrNothing) {
    const std::pair<const char*, const char*> cases[] = {
        {"0.1.0", " 0.1.0.0"},
        {"2.1.2023.12", " 2.1.2023.12"},
        {"7", " 7.0.0.0"},
        {"65535.0.0.1", " 65535.0.0.1"},
        {"01.2", " 1.2.0.0"},
        {"65536", ""},
        {"", ""},
        {"1..2", ""},
        {"1.2.3.4.5", ""},
        {"1.x", ""},
        {"-1.0", ""},
        {"1.2.", ""},
        {"999999999999.1", ""},
    };
    for (const auto& [version, text] : cases) {
        EXPECT_EQ(VersionText(version), text) << '"' << version << '"';
    }
}

TEST_F(AboutBoxTest, TheLinkShowsTheHandPointer) {
    EXPECT_EQ(box.Label8->cursor().shape(), Qt::PointingHandCursor);
    // A widget without a cursor of its own shows its parent's, so a hand set on the panel or the
    // box would turn up in these checks.
    EXPECT_EQ(box.Panel1->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(box.cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(box.ProductName->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(AboutBoxTest, ClickingTheLinkOpensTheConfiguredAddress) {
    WriteIni("[General]\nArticleUrl=https://example.org/paper%20one.pdf\n");
    box.FormActivate();
    QTest::mouseClick(box.ProductName, Qt::LeftButton);
    QTest::mouseClick(box.Label8, Qt::RightButton);
    EXPECT_TRUE(opened.empty()) << "only a left click on the link opens it";

    QTest::mouseClick(box.Label8, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    // Compared in encoded form, so the "%20" must arrive as written: encoding it a second time
    // would give "%2520".
    EXPECT_EQ(opened[0].toString(QUrl::FullyEncoded), "https://example.org/paper%20one.pdf");
    EXPECT_TRUE(prompter.shown.empty());
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// No ppt.ini is written, so there is no ArticleUrl and the link falls back to the guide.
TEST_F(AboutBoxTest, ByDefaultTheLinkOpensTheBundledGuideAtTheLanguagesHalf) {
    struct Case {
        int language;
        const char* page;
        const char* lang;
        const char* half;
    };
    const Case cases[] = {{English, "guide-en.html", "en", "in-english"},
                          {Magyar, "guide-hu.html", "hu", "magyarul"}};
    const QByteArray guide = SourceFile("docs/guide.html");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Use(c.language);
        // The fixture's box serves both languages, so the first click's address must not be
        // counted in the second round.
        opened.clear();
        box.FormActivate();
        QTest::mouseClick(box.Label8, Qt::LeftButton);
        ASSERT_EQ(opened.size(), 1u);
        const QUrl& url = opened[0];
        ASSERT_TRUE(url.isLocalFile()) << url.toString().toStdString();
        EXPECT_FALSE(url.hasFragment()) << "openers drop a file address's #part";

        // In the user's own cache folder, which nobody else may enter.
        const QFileInfo page(url.toLocalFile());
        EXPECT_EQ(page.fileName(), c.page);
        EXPECT_EQ(page.absolutePath(), QDir(GuideFolder()).absolutePath());
        // Shows that the changed cache variable took effect and the test does not write into the
        // real user's cache.
        EXPECT_TRUE(GuideFolder().startsWith(temp.path())) << GuideFolder().toStdString();
        // Qt on Unix reports the owner's rights under both the Owner and the User flags when the
        // owner is the one asking. The comparison is exact, so any right for group or others
        // fails.
        EXPECT_EQ(QFileInfo(page.absolutePath()).permissions(),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);

        // The page leads to the language's half of the guide written beside it.
        const QByteArray lead = ReadFile(url.toLocalFile());
        // The address is relative, for example "guide.html#in-english", so it works only while the
        // guide lies in the same folder. The delay of 0 leads on at once.
        const QByteArray target = QByteArray("guide.html#") + c.half;
        EXPECT_TRUE(lead.contains("http-equiv=\"refresh\" content=\"0; url=" + target + "\""))
            << lead.toStdString();
        EXPECT_TRUE(lead.contains("lang=\"" + QByteArray(c.lang) + "\""));
        // A plain == inside EXPECT_TRUE keeps a failure short; EXPECT_EQ would print both files
        // whole.
        EXPECT_TRUE(ReadFile(QDir(page.absolutePath()).filePath("guide.html")) == guide)
            << "the program carries another guide than docs/guide.html";
        // Without a matching id the browser would stay at the top of the guide instead of going to
        // the chosen half.
        EXPECT_TRUE(guide.contains("id=\"" + QByteArray(c.half) + "\"")) << c.half;
        // Every picture the guide shows is written beside it, as docs/ has it.
        const QRegularExpression picture("<img src=\"(pictures/[^\"]+)\"");
        int pictures = 0;
        for (const QRegularExpressionMatch& m : picture.globalMatch(QString::fromUtf8(guide))) {
            const QString name = m.captured(1);
            ++pictures;
            EXPECT_TRUE(ReadFile(QDir(page.absolutePath()).filePath(name)) ==
                        SourceFile(("docs/" + name.toStdString()).c_str()))
                << name.toStdString();
        }
        // Had the pattern matched nothing, the loop above would have checked nothing and still
        // passed.
        EXPECT_GT(pictures, 0) << "the guide shows no picture";
        EXPECT_TRUE(prompter.shown.empty());
    }
}

TEST(GuideTest, TheEnglishHalfIsMarkedAsEnglish) {
    const QString guide = QString::fromUtf8(SourceFile("docs/guide.html"));
    EXPECT_TRUE(guide.contains("<html lang=\"hu\">"));
    const qsizetype english = guide.indexOf("<section lang=\"en\">");
    ASSERT_GE(english, 0);
    // The first heading after the section opens must be the English one, so no other h2 stands
    // between them.
    EXPECT_EQ(guide.indexOf("<h2", english), guide.indexOf("<h2 id=\"in-english\">"))
        << "the English part begins at the English heading";
    EXPECT_LT(guide.indexOf("<h2 id=\"magyarul\">"), english)
        << "the Hungarian half stays Hungarian";
    // The section has to close after the last h3 of the whole page. A missing closing tag gives
    // -1, which fails as well.
    EXPECT_GT(guide.indexOf("</section>", english), guide.lastIndexOf("<h3"));
}

TEST_F(AboutBoxTest, ProblemsWithTheLinkAreReported) {
    openerWorks = false;
    WriteIni("[General]\nArticleUrl=https://example.org/gone\n");
    // FormActivate is not called after WriteIni, so the setting has to be read at the click
    // itself.
    box.Label8Click();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, "*** ERROR ***");
    EXPECT_TRUE(prompter.shown[0].text.contains("https://example.org/gone"))
        << prompter.shown[0].text.toStdString();

    opened.clear();
    // The bracket of the IPv6 address is never closed, so QUrl cannot parse it. The empty `opened`
    // shows that it was refused before reaching the opener.
    WriteIni("[General]\nArticleUrl=http://[::1\n");
    box.Label8Click();
    EXPECT_TRUE(opened.empty()) << "an address that is no address is not handed on";
    // The messages are not cleared in between, so the first problem's is still at index 0 and the
    // new one is at index 1.
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_TRUE(prompter.shown[1].text.contains("ArticleUrl"))
        << prompter.shown[1].text.toStdString();
}

TEST_F(AboutBoxTest, ProblemsWithTheGuideAreToldInTheChosenLanguage) {
    // The cache folder is a plain file: the guide cannot be written.
    QFile blocker(temp.filePath("cache"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_CACHE_HOME", blocker.fileName().toUtf8());
    for (int language : {Magyar, English}) {
        Use(language);
        prompter.shown.clear();
        // The message must follow the table loaded just before, without the box being activated
        // again.
        box.Label8Click();
        EXPECT_TRUE(opened.empty());
        ASSERT_EQ(prompter.shown.size(), 1u);
        const QString expected =
            QString::fromStdString(strings.LangMessage(654)).replace("%s", GuideFolder());
        EXPECT_EQ(prompter.shown[0].text, expected);
        // Makes sure the path put into the message really lies under the blocking file, so the
        // guide failed for the intended reason.
        EXPECT_TRUE(expected.contains(blocker.fileName())) << expected.toStdString();
    }
    // A browser that cannot be started, in Hungarian.
    qputenv("XDG_CACHE_HOME", temp.path().toUtf8());
    // The loop ended in English, and the cache folder is usable again, so now only the opener can
    // fail.
    Use(Magyar);
    openerWorks = false;
    prompter.shown.clear();
    box.Label8Click();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(
        prompter.shown[0].text.startsWith(QString::fromUtf8("A címet nem sikerült megnyitni: ")))
        << prompter.shown[0].text.toStdString();
    // The guide was written this time, so the message ends with the Hungarian lead page that could
    // not be opened.
    EXPECT_TRUE(prompter.shown[0].text.endsWith("guide-hu.html"))
        << prompter.shown[0].text.toStdString();
}

TEST_F(AboutBoxTest, HideClosesTheBox) {
    // exec() blocks until the dialog closes, so the click is queued beforehand and runs inside the
    // dialog's own event loop.
    QTimer::singleShot(0, &box, [this] { QTest::mouseClick(box.OKButton, Qt::LeftButton); });
    // Keeps a box that ignores the button from hanging the test run. The -1 is not Accepted, so
    // the check below fails too. With `box` as context the timer is dropped once the box is gone.
    QTimer::singleShot(5000, &box, [this] {
        ADD_FAILURE() << "the box did not close";
        box.done(-1);
    });
    EXPECT_EQ(box.exec(), QDialog::Accepted);
    EXPECT_TRUE(opened.empty());
}

TEST(GuideTest, TheHtmlWasMadeFromTheMarkdownAsItStands) {
    const QByteArray markdown = SourceFile("docs/guide.md");
    const QByteArray hash = QCryptographicHash::hash(markdown, QCryptographicHash::Sha256).toHex();
    const QByteArray html = SourceFile("docs/guide.html");
    // The page carries the hash of the Markdown it was made from, in lower-case hex as toHex
    // writes it. Changing a single byte of the Markdown gives another hash, so the page has to be
    // made again.
    EXPECT_TRUE(html.contains("source sha256 " + hash))
        << "docs/guide.html is stale: run python3 tools/md_to_html.py";
}

}  // namespace
}  // namespace powermix

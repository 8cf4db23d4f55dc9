// Qt's own texts in the chosen language (the Yes and No buttons, the entries' context menus),
// the table's texts for Yes and No where Qt's translation is missing, and message boxes in
// which a long path wraps.
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <memory>

#include <gtest/gtest.h>

#include "prompter.h"
#include "qt_app.h"
#include "qt_translation.h"
#include "string_table.h"

namespace powermix {
namespace {

// These numbers are positions in BuiltinTables(), which Table() uses as an index, so they have to
// follow the order of that list.
constexpr int Magyar = 0;
constexpr int English = 1;

StringTable Table(int language) {
    StringTable strings;
    strings.Load(BuiltinTables().at(std::size_t(language)).text);
    return strings;
}

// The texts of a box's Yes and No buttons, without their "&" marks.
QStringList YesNo(const QtPrompter& prompter) {
    // The box is never shown; its buttons have their texts as soon as it is made. A new box for
    // each call picks up the translation installed at that moment.
    auto box = prompter.MakeBox(nullptr, "c", "t", QMessageBox::Yes | QMessageBox::No);
    return {box->button(QMessageBox::Yes)->text().remove('&'),
            box->button(QMessageBox::No)->text().remove('&')};
}

QStringList ContextMenuTexts() {
    QLineEdit entry;
    // The caller owns this menu. Being declared after the entry, it is destroyed before it. Its
    // texts are translated when it is made, so each call needs a new one.
    std::unique_ptr<QMenu> menu(entry.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            // A shortcut follows the text after a tab: "Cu&t\tCtrl+X" becomes "Cut".
            texts << action->text().remove('&').section('\t', 0, 0);
        }
    }
    return texts;
}

class QtTranslationTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureQtApp(); }
};

TEST_F(QtTranslationTest, QtsOwnTextsFollowTheChosenLanguage) {
    QtPrompter prompter;
    // Taken before any translation is installed, as the reference for the checks below.
    const QStringList englishMenu = ContextMenuTexts();
    {
        QtTranslation translation;
        ASSERT_TRUE(translation.Follow(Table(Magyar)))
            << "Qt's Hungarian translation is missing from "
            << QtTranslation::DefaultFolder().toStdString() << " (qt6-translations-l10n)";
        EXPECT_TRUE(translation.Installed());
        EXPECT_EQ(YesNo(prompter), (QStringList{"Igen", "Nem"}));
        const QStringList hungarianMenu = ContextMenuTexts();
        // The same number of entries in both languages means that only their words differ.
        ASSERT_EQ(hungarianMenu.size(), englishMenu.size());
        EXPECT_NE(hungarianMenu, englishMenu);
        EXPECT_TRUE(hungarianMenu.contains(QString::fromUtf8("Beillesztés")))
            << hungarianMenu.join(", ").toStdString();

        // Back to English, as a results text file may switch the language.
        EXPECT_TRUE(translation.Follow(Table(English)));
        EXPECT_FALSE(translation.Installed());
        EXPECT_EQ(YesNo(prompter), (QStringList{"Yes", "No"}));
        // Hungarian is installed once more so that the end of this block has a translation to
        // remove. The checks after it show that the destructor did so.
        EXPECT_TRUE(translation.Follow(Table(Magyar)));
    }
    EXPECT_EQ(YesNo(prompter), (QStringList{"Yes", "No"})) << "removed with its owner";
    EXPECT_EQ(ContextMenuTexts(), englishMenu);
}

TEST_F(QtTranslationTest, WithoutQtsTranslationTheButtonsTakeTheTablesTexts) {
    // A folder without translation files makes Follow report false for Hungarian, while English
    // still succeeds.
    QTemporaryDir empty;
    QtTranslation translation(empty.path());
    const StringTable magyar = Table(Magyar);
    EXPECT_FALSE(translation.Follow(magyar));
    EXPECT_FALSE(translation.Installed());
    EXPECT_TRUE(translation.Follow(Table(English))) << "English needs no translation";

    QtPrompter prompter;
    prompter.SetYesNoTexts(QString::fromStdString(magyar.LangString(650)),
                           QString::fromStdString(magyar.LangString(651)));
    EXPECT_EQ(YesNo(prompter), (QStringList{"Igen", "Nem"}));
    // Empty texts give the buttons back to Qt's own words.
    prompter.SetYesNoTexts({}, {});
    EXPECT_EQ(YesNo(prompter), (QStringList{"Yes", "No"}));
}

TEST_F(QtTranslationTest, ALongPathWrapsInTheBox) {
    // The path has no blank in it, and its last part holds 150 equal letters, so plain word
    // wrapping would find no place to break it.
    const QString path = "/home/student/" + QString("verseny_eredmenyek_").repeated(12) +
                         "/ugyanaz_a_nev_" + QString("x").repeated(150) + ".nrg";
    QtPrompter prompter;
    auto box =
        prompter.MakeBox(nullptr, "*** ERROR ***", "Cannot be written: " + path, QMessageBox::Ok);
    // The box is never shown, so its layout has to be worked out here before its sizes mean
    // anything.
    box->adjustSize();
    const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(label, nullptr);
    EXPECT_LT(box->width(), 800) << "the box grew to the path's length";
    EXPECT_GT(label->height(), 2 * label->fontMetrics().height()) << "the path takes lines";
    // Nothing of the text is lost: only break opportunities are added.
    EXPECT_EQ(label->text().remove(QChar(0x200B)), "Cannot be written: " + path);
}

TEST(WrappableTextTest, BreaksAfterSeparatorsAndInLongRuns) {
    // The zero-width space: it allows a line break and takes no room on the screen.
    const QChar z(0x200B);
    struct Case {
        QString text;
        int longestRun;
        QString wrappable;
    };
    // A mark follows each separator, and also a run that reaches the limit and goes on. With a
    // limit of 4, "abcdefgh ijkl" gets one after "abcd"; "efgh" is ended by the blank and "ijkl"
    // by the end of the text, so neither needs one.
    const Case cases[] = {
        {"short words stay as they are", 40, "short words stay as they are"},
        {"/a/b", 40, QString("/") + z + "a/" + z + "b"},
        {"C:\\dir\\f", 40, QString("C:\\") + z + "dir\\" + z + "f"},
        {"abcdefgh ijkl", 4, QString("abcd") + z + "efgh ijkl"},
        {"", 40, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WrappableText(c.text, c.longestRun), c.wrappable) << c.text.toStdString();
    }
}

TEST(WithArgumentTest, TheArgumentTakesThePlaceMarked) {
    EXPECT_EQ(WithArgument("The ID \"%s\" cannot be used.", "a/b"),
              "The ID \"a/b\" cannot be used.");
    // Without a "%s" the argument is put at the end, after a blank.
    EXPECT_EQ(WithArgument("No mark:", "x"), "No mark: x");
    EXPECT_EQ(WithArgument("%s and %s", "%s"), "%s and %s") << "replaced once, not re-read";
}

}  // namespace
}  // namespace powermix

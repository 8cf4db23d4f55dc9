// The program's start: the language dialog first and alone, the main window built while it is
// on the screen, and the end when a dialog of the start is cancelled.
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "language_dialog.h"
#include "main_window.h"
#include "pictures.h"
#include "program.h"
#include "qt_app.h"

namespace powermix {
namespace {

constexpr int English = 1;

/// Answers every modal window of the start as it comes, by `answer`, and notes each one's
/// class. A window that stays open is closed after a while so that a fault fails the test
/// instead of hanging it.
class ModalAnswers : public QObject {
  public:
    explicit ModalAnswers(std::function<void(QWidget*)> answer) : m_answer(std::move(answer)) {
        connect(&m_poll, &QTimer::timeout, this, [this] { Poll(); });
        m_poll.start(5);
    }

    std::vector<std::string> seen;

  private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == m_last) {
            if (modal != nullptr && m_clock.elapsed() > 5000) {
                ADD_FAILURE() << "a dialog stayed open: " << modal->metaObject()->className();
                modal->close();
            }
            return;
        }
        m_last = modal;
        m_clock.start();
        seen.emplace_back(modal->metaObject()->className());
        m_answer(modal);
    }

    std::function<void(QWidget*)> m_answer;
    QTimer m_poll;
    QWidget* m_last = nullptr;
    QElapsedTimer m_clock;
};

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureQtApp();
        InitPictureResources();
        ASSERT_TRUE(m_currentDir.isValid());
        m_oldCurrent = QDir::currentPath();
        // The first activation leaves "picture.bmp" in the current folder: never in the source
        // tree or the build folder.
        ASSERT_TRUE(QDir::setCurrent(m_currentDir.path()));
    }
    void TearDown() override {
        QDir::setCurrent(m_oldCurrent);
        // Closing the program's last window queues the application's end, which would end the
        // next test's dialog.
        QCoreApplication::removePostedEvents(QCoreApplication::instance(), QEvent::Quit);
    }

  private:
    QTemporaryDir m_currentDir;
    QString m_oldCurrent;
};

TEST_F(ProgramTest, OnlyTheLanguageDialogIsMadeBeforeItIsShown) {
    Program program;
    EXPECT_EQ(program.Form(), nullptr);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_EQ(qobject_cast<TForm1*>(window), nullptr) << "a main window exists already";
    }
}

TEST_F(ProgramTest, CancellingTheLanguageEndsTheProgramAtOnce) {
    Program program;
    ModalAnswers answers(
        [](QWidget* modal) { modal->findChild<QPushButton*>("CancelBtn")->click(); });
    EXPECT_EQ(program.Run(), 0);
    EXPECT_EQ(answers.seen, std::vector<std::string>{"powermix::TLanguageDlg"});
}

TEST_F(ProgramTest, TheMainWindowIsBuiltWhileTheLanguageIsChosenAndThenFollowsIt) {
    Program program;
    bool builtWhileChoosing = false;
    ModalAnswers answers([&](QWidget* modal) {
        if (auto* language = qobject_cast<TLanguageDlg*>(modal)) {
            // The main window is built once the dialog has been painted, before any choice.
            QElapsedTimer clock;
            clock.start();
            while (program.Form() == nullptr && clock.elapsed() < 5000) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            }
            builtWhileChoosing = program.Form() != nullptr && language->isVisible();
            language->ComboBox1->setCurrentIndex(English);
            language->OKBtn->click();
            return;
        }
        // The contestant ID is not given: the program ends.
        modal->findChild<QPushButton*>("CancelBtn")->click();
    });
    EXPECT_EQ(program.Run(), 0);
    EXPECT_TRUE(builtWhileChoosing);
    EXPECT_EQ(answers.seen,
              (std::vector<std::string>{"powermix::TLanguageDlg", "powermix::TPasswordDlg"}));
    ASSERT_NE(program.Form(), nullptr);
    EXPECT_EQ(program.Form()->findChild<QRadioButton*>("RadioButton3")->text(), "1 day");
    EXPECT_FALSE(program.Form()->isVisible());
}

}  // namespace
}  // namespace powermix

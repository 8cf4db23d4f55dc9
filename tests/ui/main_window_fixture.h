// A main window made as the program makes it: a built-in string table, a fresh program folder
// (no "ppt.ini" unless a test writes one, so the built-in configuration), a fresh current
// folder that catches "picture.bmp", and message boxes answered by a FakePrompter.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chart_panel.h"
#include "fake_prompter.h"
#include "id_dialog.h"
#include "main_window.h"
#include "model_data.h"
#include "pictures.h"
#include "plant_data_dialog.h"
#include "plant_panel.h"
#include "qt_app.h"
#include "string_table.h"

// Failures print the text rather than its bytes.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace powermix::testing_main {

constexpr int Magyar = 0;
constexpr int English = 1;

/// One running program: its state, string table, message boxes and main window.
struct Program {
    Program(const std::string& programDir, int language) {
        ResetState(state);
        state.ProgramDir = programDir;
        state.Files = FilesBeside(programDir);
        state.LanguageIndex = language;
        strings.Load(BuiltinTables().at(std::size_t(language)).text);
        form = std::make_unique<TForm1>(state, strings, prompter);
        form->show();
    }
    ~Program() { form.reset(); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    QString Lang(int number) const { return QString::fromStdString(strings.LangString(number)); }

    SimState state;
    StringTable strings;
    FakePrompter prompter;
    std::unique_ptr<TForm1> form;
};

/// The built-in configuration with one piece of text replaced, for a "ppt.ini" of a test.
inline std::string DefaultConfigWith(const std::string& from, const std::string& to) {
    std::string text(data::DefaultConfig);
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

/// A child found by its object name; the test fails when there is none.
template <typename T = QWidget>
T* Child(const QObject* parent, const char* name) {
    T* child = parent->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

/// The window lies within the screen it opened on, and the client area, whole, scrolls to
/// every corner where the screen is smaller than it.
inline void ExpectFitsItsScreen(const TForm1& form) {
    const QRect room = form.screen()->availableGeometry();
    EXPECT_TRUE(room.contains(form.frameGeometry()))
        << "screen " << room.width() << "x" << room.height() << ", window at " << form.x() << ","
        << form.y() << " " << form.frameGeometry().width() << "x" << form.frameGeometry().height();
    const auto* scroll = Child<QScrollArea>(&form, "ClientScroll");
    const QWidget* area = form.ClientArea();
    EXPECT_EQ(scroll->widget(), area);
    EXPECT_EQ(area->size(), QSize(922, 640));
    const QSize shown = scroll->viewport()->size();
    EXPECT_GE(scroll->horizontalScrollBar()->maximum(), area->width() - shown.width());
    EXPECT_GE(scroll->verticalScrollBar()->maximum(), area->height() - shown.height());
}

inline void Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

/// Acts on a modal dialog once its own loop runs. A dialog the action leaves open, or one
/// that never shows, is closed after a while so that a fault fails the test instead of
/// hanging it.
inline void WhenShown(QDialog* dialog, std::function<void()> act) {
    auto* poll = new QTimer(dialog);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, dialog, [=] {
        if (dialog->isVisible()) {
            poll->stop();
            poll->deleteLater();
            act();
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog->done(-1);
            }
        } else if (clock->elapsed() > 5000) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "the dialog never showed";
        }
    });
    poll->start(5);
}

/// One hour of the timer, called directly: the tests never run the event loop long
/// enough for the real timer to fire.
inline void Tick(Program& p) {
    p.form->Timer2Timer();
}

/// A click on the picture of the kind's panel, as the contestant opens the plant dialog.
inline void ClickPlant(Program& p, int kind) {
    Click(Child(p.form->PlantPanel(kind), "Picture"));
}

/// Opens the plant dialog for the kind, types the number of units and presses Set.
inline void SetUnits(Program& p, int kind, int units) {
    ClickPlant(p, kind);
    TPPTDataDlg* dialog = p.form->PlantDataDialog();
    ASSERT_TRUE(dialog->isVisible());
    ASSERT_EQ(dialog->PlantIndex, kind);
    Child<QLineEdit>(dialog, "Edit9")->setText(QString::fromStdString(std::to_string(units)));
    Click(Child(dialog, "Button1"));
    ASSERT_EQ(p.state.Plants[kind].NoOfUnits, units) << "kind " << kind;
}

class MainWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureQtApp();
        InitPictureResources();
        ASSERT_TRUE(m_programDir.isValid() && m_currentDir.isValid());
        m_oldCurrent = QDir::currentPath();
        // "picture.bmp" goes into the current folder: never into the source tree.
        ASSERT_TRUE(QDir::setCurrent(m_currentDir.path()));
    }
    void TearDown() override {
        m_programs.clear();
        QDir::setCurrent(m_oldCurrent);
    }

    /// "<temp>/" for the program's folder.
    std::string ProgramDir() const { return m_programDir.path().toStdString() + "/"; }
    QString CurrentDir() const { return m_currentDir.path(); }

    /// A program whose window is created but not yet activated.
    Program& Make(int language = English, const std::string& programDir = {}) {
        m_programs.push_back(
            std::make_unique<Program>(programDir.empty() ? ProgramDir() : programDir, language));
        return *m_programs.back();
    }

    /// A program after the first activation's one-time work, without the ID dialog.
    Program& Started(int language = English) {
        Program& p = Make(language);
        EXPECT_TRUE(p.form->FormActivate(nullptr));
        return p;
    }

    /// A program activated for real: `id` is typed into the ID dialog and Enter pressed, or
    /// the dialog is cancelled. Answers what FormActivate answered.
    bool ActivateWithId(Program& p, const QString& id, bool confirm = true) {
        TPasswordDlg* dialog = p.form->IdDialog();
        WhenShown(dialog, [dialog, id, confirm] {
            QLineEdit* box = dialog->findChild<QLineEdit*>("Password");
            QTest::keyClicks(box, id);
            if (confirm) {
                QTest::keyClick(box, Qt::Key_Return);
            } else {
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        return p.form->FormActivate(p.form.get());
    }

    void WriteProgramFile(const QString& name, const std::string& text) {
        QFile file(m_programDir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), qint64(text.size()));
    }

    /// The entries of the program folder (the results folders made there).
    QStringList ProgramDirEntries() const {
        return QDir(m_programDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

  private:
    QTemporaryDir m_programDir;
    QTemporaryDir m_currentDir;
    QString m_oldCurrent;
    std::vector<std::unique_ptr<Program>> m_programs;
};

}  // namespace powermix::testing_main

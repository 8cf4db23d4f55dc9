// The About box: what the program is, for which competition, its version and authors, and the
// link to the article (by default the bundled guide) about the simulation.
#pragma once

#include <QDialog>
#include <QUrl>
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "bundled_guide.h"
#include "program_files.h"

class QFrame;
class QLabel;
class QPushButton;
class QShowEvent;

namespace powermix {

class Prompter;
class StringTable;

/// Hands an address to the system's default handler without waiting; false when it could not.
using UrlOpener = std::function<bool(const QUrl&)>;

/// " " and the four parts of a version number ("0.1.0" gives " 0.1.0.0"); the empty text when
/// `version` is not one to four numbers 0..65535 joined by ".".
QString VersionText(std::string_view version);

class TAboutBox : public QDialog {
    Q_OBJECT

  public:
    /// `files` name the "ppt.ini" with the article's address (problems with it are reported
    /// through `prompter`) and, for an installed program, the folder the results go to, which
    /// a line below the panel names.
    TAboutBox(const StringTable& strings, ProgramFiles files, Prompter& prompter,
              QWidget* parent = nullptr);

    /// Tests put a recorder here instead of starting a browser.
    void SetUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }

    /// Each showing: colours, version and the texts of the chosen language.
    void FormActivate();
    /// Opens the article's address.
    void Label8Click();

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Comments = nullptr;
    QLabel* Title2 = nullptr;
    QLabel* VersionCaption = nullptr;
    QLabel* Version = nullptr;
    QLabel* CreditsHeading = nullptr;
    std::array<QLabel*, 4> Credits{};
    QLabel* Label8 = nullptr;
    QLabel* ResultsFolder = nullptr;  ///< only when the results are not beside the program
    QPushButton* OKButton = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLabel* AddLabel(const char* name, int left, int top, const QFont& font,
                     const QString& text = QString());
    QUrl ArticleAddress();
    void ShowError(const QString& text);

    const StringTable& m_strings;
    ProgramFiles m_files;
    Prompter& m_prompter;
    UrlOpener m_openUrl;
};

}  // namespace powermix

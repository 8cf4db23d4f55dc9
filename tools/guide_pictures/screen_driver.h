// Drives the window program from inside, as a student's mouse and keyboard would, and saves
// parts of the screen as pictures. A modal dialog runs its own loop until it closes, so what to
// do in it is named before it opens and done from a timer once it is on the screen.
#pragma once

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <stdexcept>
#include <string>

namespace powermix::guide {

/// A step of the drive that cannot go on (a control missing, a dialog that never came).
class DriveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ScreenDriver {
  public:
    /// Pictures go to `folder`/`prefix`-NAME.png.
    ScreenDriver(QString folder, QString prefix);

    /// Runs `act` on the next modal dialog that shows; a dialog that `act` leaves open is
    /// rejected. A failure is kept for ThrowIfFailed.
    void Expect(const std::function<void(QDialog&)>& act);
    /// Expect, then `open` (which returns only when the dialog has closed).
    void WithModal(const std::function<void()>& open, const std::function<void(QDialog&)>& act);
    /// Throws the first failure of an expected dialog.
    void ThrowIfFailed() const;

    /// Lets the program work until `done` holds; throws after `seconds`.
    static void WaitFor(const std::function<bool()>& done, int seconds, const char* what);

    /// Saves the part of the screen that the widgets cover (with a small margin).
    void Shot(const QString& name, const QList<const QWidget*>& widgets) const;
    /// Saves a part of the screen, in screen coordinates (with a small margin).
    void Shot(const QString& name, QRect area) const;
    /// Where the widget stands on the screen.
    static QRect OnScreen(const QWidget* widget);

    /// A left click in the middle of the widget, or at `at` within it.
    static void Click(QWidget* widget);
    static void ClickAt(QWidget* widget, QPoint at);

  private:
    QString m_folder;
    QString m_prefix;
    QString m_failure;
};

/// The child of `parent` with this object name, of type T; throws when there is none.
template <typename T = QWidget>
T* Find(const QObject* parent, const char* name) {
    T* child = parent->findChild<T*>(name);
    if (child == nullptr) {
        throw DriveError(std::string("no control named ") + name);
    }
    return child;
}

}  // namespace powermix::guide

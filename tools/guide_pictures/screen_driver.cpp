// The screen is read back from the X server, so a picture shows exactly what a student would
// see, dialogs over the main window included.
#include "screen_driver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>

namespace powermix::guide {

namespace {

// The margin is added on all four sides, so a widget 100 pixels wide gives a picture 112 wide
// where the screen has the room.
constexpr int Margin = 6;  ///< pixels of the screen around the widgets shot
constexpr int PollMilliseconds = 20;
constexpr int ModalSeconds = 10;        ///< a dialog that has not come by then never will
constexpr int PaintMilliseconds = 400;  ///< the X server's time to show what Qt drew

}  // namespace

ScreenDriver::ScreenDriver(QString folder, QString prefix)
    : m_folder(std::move(folder)), m_prefix(std::move(prefix)) {}

void ScreenDriver::Expect(const std::function<void(QDialog&)>& act) {
    // A dialog already open is remembered so that the poll passes it over. An Expect made from
    // within a dialog's own steps therefore waits for the next dialog, not for that one.
    QWidget* before = QApplication::activeModalWidget();
    auto* poll = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // The callback outlives this call, so it holds its own copy of `act`. It holds only a pointer
    // to the driver, which must live until the poll has stopped.
    QObject::connect(poll, &QTimer::timeout, qApp, [=, this] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog != before && dialog->isVisible()) {
            // Stopped before `act` runs: `act` may run the event loop itself, and another tick
            // would then start it a second time.
            poll->stop();
            poll->deleteLater();
            // `act` may close and destroy the dialog; the guarded pointer then turns null instead
            // of dangling.
            const QPointer<QDialog> kept(dialog);
            try {
                act(*dialog);
            } catch (const DriveError& e) {
                // An exception must not pass through Qt's event loop, so only its text is kept for
                // ThrowIfFailed, called outside the callback.
                m_failure = QString::fromStdString(e.what());
            }
            // Rejecting ends the dialog's loop, so a blocking `open` in WithModal can return even
            // after `act` failed halfway.
            if (kept && kept->isVisible()) {
                kept->reject();
            }
        } else if (clock->elapsed() > ModalSeconds * 1000) {
            poll->stop();
            poll->deleteLater();
            m_failure = "a dialog never showed";
        }
    });
    poll->start(PollMilliseconds);
}

void ScreenDriver::WithModal(const std::function<void()>& open,
                             const std::function<void(QDialog&)>& act) {
    // The poll must be armed first, because `open` blocks while the dialog's loop runs, and that
    // loop is what fires the timer.
    Expect(act);
    open();
    ThrowIfFailed();
}

void ScreenDriver::ThrowIfFailed() const {
    // Nothing clears m_failure, so after one failure each later call throws too.
    if (!m_failure.isEmpty()) {
        throw DriveError(m_failure.toStdString());
    }
}

void ScreenDriver::WaitFor(const std::function<bool()>& done, int seconds, const char* what) {
    if (!QTest::qWaitFor(done, seconds * 1000)) {
        throw DriveError(std::string("waited in vain for ") + what);
    }
}

QRect ScreenDriver::OnScreen(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

void ScreenDriver::Shot(const QString& name, const QList<const QWidget*>& widgets) const {
    // A null rectangle adds nothing to a union, so the area starts as the first widget's own.
    QRect area;
    for (const QWidget* widget : widgets) {
        area |= OnScreen(widget);
    }
    Shot(name, area);
}

void ScreenDriver::Shot(const QString& name, QRect area) const {
    // Pending paints are handled first; the wait then lets them reach the screen that is read
    // back.
    QApplication::processEvents();
    QTest::qWait(PaintMilliseconds);
    area.adjust(-Margin, -Margin, Margin, Margin);
    QScreen* screen = QGuiApplication::primaryScreen();
    // Clipping keeps the margin on the screen: with the screen starting at (0, 0), a 100x50 widget
    // in that corner gives a 106x56 picture.
    area &= screen->geometry();
    const QPixmap picture = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const QString path = m_folder + "/" + m_prefix + "-" + name + ".png";
    if (picture.isNull() || !picture.save(path, "PNG")) {
        throw DriveError("cannot write " + path.toStdString());
    }
}

void ScreenDriver::Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

void ScreenDriver::ClickAt(QWidget* widget, QPoint at) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

}  // namespace powermix::guide

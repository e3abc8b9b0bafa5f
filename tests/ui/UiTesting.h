#pragma once

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace uitest {

// Waits until the window is the application's active window (a modal
// window's own check also holds while its owner is active).
inline bool waitActive(QWidget* window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Shows a window and waits until it is the active window, as a user sees it.
inline bool showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    return waitActive(&window);
}

// Runs action inside the loop of the next modal window, once it is open; a
// modal window that never opens leaves the action unrun.
inline void whenModal(std::function<void(QWidget* modal)> action, int attempts = 200)
{
    QTimer::singleShot(0, [action = std::move(action), attempts] {
        if (QWidget* modal = QApplication::activeModalWidget())
            action(modal);
        else if (attempts > 0)
            whenModal(action, attempts - 1);
    });
}

} // namespace uitest

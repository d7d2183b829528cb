#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace PanelTest {

// Runs fn on the next modal window from inside its own event loop (the panels'
// message boxes and the key picker are modal and parentless or parented to the
// panel). The poll stops with the first window or after five seconds.
inline void whenModal(std::function<void(QWidget *)> fn)
{
    auto *timer = new QTimer;
    auto *ticks = new int(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, ticks, fn]() {
        QWidget *w = QApplication::activeModalWidget();
        if (!w && ++*ticks < 500)
            return;
        timer->stop();
        timer->deleteLater();
        delete ticks;
        if (w)
            fn(w);
    });
    timer->start();
}

// Answers the next message box with OK and keeps its text.
inline void answerMessage(QString *text)
{
    whenModal([text](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box)
            return;
        *text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
}

} // namespace PanelTest

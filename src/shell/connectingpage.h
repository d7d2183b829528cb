#pragma once

#include "device/session/device.h"
#include "phonelink/server/connectfailure.h"

#include <QString>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// The launcher's page from a connect to the phone's first picture: the phone's
// name, the step the start is at in plain words (with the push's progress), and
// a Cancel. When the start fails it says why and what to do, and leads to the
// device page.
class ConnectingPage : public QWidget
{
    Q_OBJECT
public:
    explicit ConnectingPage(QWidget *parent = nullptr);

    // A new attempt for this phone: its first step, nothing failed.
    void start(const QString &serial);
    // The name the phone goes by; its serial until the session has read it.
    void setPhoneName(const QString &name);
    void showStep(Device::ConnectStep step, qint64 done, qint64 total);
    void showFailure(const ConnectFailure &failure);

    QString serial() const { return m_serial; }
    bool hasFailed() const { return m_failed; }

    // What the page says, in the player's words.
    static QString stepText(Device::ConnectStep step, qint64 done, qint64 total);
    static QString failureTitle(const ConnectFailure &failure);
    static QString failureText(const ConnectFailure &failure, const QString &phone);
    // The file that says what the phone server file is, where to get it, where
    // to put it and how to check it: the one this copy of the program has.
    static QString readmePath();

    QString titleShown() const;
    QString textShown() const;
    QProgressBar *progressBar() const { return m_progress; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *devicesButton() const { return m_devices; }

signals:
    void cancelClicked();
    void devicesClicked();

private:
    QString m_serial;
    QString m_name;
    bool m_failed = false;
    QLabel *m_title = nullptr;
    QLabel *m_phone = nullptr;
    QLabel *m_text = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_devices = nullptr;
};

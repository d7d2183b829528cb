#include "connectingpage.h"

#include "foundation/config/config.h"
#include "foundation/config/programfolder.h"
#include "foundation/util/fileoputils.h"

#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QChar kBreak(0x200B);

// Paths and adb's words are one long run of letters to a layout: they may break
// after a slash, and anywhere after a long stretch.
QString breakable(const QString &text)
{
    QString out;
    int run = 0;
    for (const QChar c : text) {
        out += c;
        run = c.isSpace() ? 0 : run + 1;
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || run >= 24) {
            out += kBreak;
            run = 0;
        }
    }
    return out;
}

// adb's words keep their own direction inside a right-to-left sentence.
QString foreign(const QString &text)
{
    return QChar(0x2068) + breakable(text) + QChar(0x2069);
}

// Three figures at most, and never an exponent.
QString seconds(double value)
{
    return value < 100 ? QLocale().toString(value, 'g', 3) : QLocale().toString(value, 'f', 0);
}

QString kilobytes(qint64 bytes, bool roundUp)
{
    const qint64 kb = roundUp ? (bytes + 999) / 1000 : bytes / 1000;
    return QLocale().toString(kb);
}

// Only what a layout added: the player's text is left as it is.
QString withoutMarks(QString text)
{
    for (const QChar mark : {kBreak, QChar(0x2068), QChar(0x2069), QChar(0x200E)})
        text.remove(mark);
    return text;
}

} // namespace

ConnectingPage::ConnectingPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("connectingPage");
    // Failures in the launcher's warning colour; the bar in its button colour.
    setStyleSheet(
        QStringLiteral("#connectingTitle[failed=\"true\"] { color: rgb(255, 196, 84); }\n"
                       "#connectingPhone { color: rgb(160, 160, 160); }\n"
                       "QProgressBar { background-color: rgb(60, 60, 60); border: none; border-radius: 3px; }\n"
                       "QProgressBar::chunk { background-color: rgb(12, 150, 190); border-radius: 3px; }\n"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(36, 0, 36, 0);
    layout->setSpacing(12);
    layout->addStretch(1);
    auto *icon = new QLabel(this);
    icon->setPixmap(QPixmap(":/assets/images/android.png"));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);

    const auto label = [this, layout](const char *name, const char *classes, bool wrap) {
        auto *l = new QLabel(this);
        l->setObjectName(name);
        l->setProperty("class", classes);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(wrap);
        layout->addWidget(l);
        return l;
    };
    m_title = label("connectingTitle", "text-lv0 size-lv1", true);
    m_phone = label("connectingPhone", "size-lv3", false);
    m_text = label("connectingText", "size-lv3", true);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName("connectingProgress");
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(6);
    layout->addWidget(m_progress);

    const auto button = [this, layout](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setProperty("class", "btn size-lv2");
        b->setMinimumWidth(160);
        b->setCursor(Qt::PointingHandCursor);
        layout->addWidget(b, 0, Qt::AlignHCenter);
        return b;
    };
    m_cancel = button(tr("Cancel"), "connectingCancel");
    connect(m_cancel, &QPushButton::clicked, this, &ConnectingPage::cancelClicked);
    m_devices = button(tr("Connection manager"), "connectingDevices");
    connect(m_devices, &QPushButton::clicked, this, &ConnectingPage::devicesClicked);
    layout->addStretch(1);

    start(QString());
}

void ConnectingPage::start(const QString &serial)
{
    m_serial = serial;
    m_failed = false;
    m_title->setProperty("failed", false);
    m_title->style()->unpolish(m_title);
    m_title->style()->polish(m_title);
    m_devices->hide();
    m_cancel->show();
    setPhoneName(serial);
    showStep(Device::ConnectStep::SendingServer, 0, 0);
}

void ConnectingPage::setPhoneName(const QString &name)
{
    m_name = name.trimmed().isEmpty() ? m_serial : name.trimmed();
    m_phone->setText(m_serial);
    m_phone->setVisible(m_name != m_serial);
    if (!m_failed)
        //: %1: the phone's model, or its serial number when the model is not known.
        m_title->setText(tr("Connecting to %1").arg(m_name));
}

void ConnectingPage::showStep(Device::ConnectStep step, qint64 done, qint64 total)
{
    if (m_failed)
        return;
    m_text->setText(stepText(step, done, total));
    const bool counting = step == Device::ConnectStep::SendingServer && total > 0;
    m_progress->setVisible(counting);
    if (counting) {
        // In kilobytes: a bar's range is an int.
        m_progress->setRange(0, int(qMax<qint64>(1, total / 1000)));
        m_progress->setValue(int(qBound<qint64>(0, done, total) / 1000));
    }
}

void ConnectingPage::showFailure(const ConnectFailure &failure)
{
    m_failed = true;
    m_title->setProperty("failed", true);
    m_title->style()->unpolish(m_title);
    m_title->style()->polish(m_title);
    m_title->setText(failureTitle(failure));
    // The title no longer names the phone.
    m_phone->setText(m_name == m_serial ? m_serial : m_name + QStringLiteral(" \u00b7 ") + m_serial);
    m_phone->show();
    const QString text = failureText(failure, m_name);
    m_text->setText(text);
    m_text->setVisible(!text.isEmpty());
    m_progress->hide();
    m_cancel->hide();
    m_devices->show();
}

QString ConnectingPage::titleShown() const
{
    return withoutMarks(m_title->text());
}

QString ConnectingPage::textShown() const
{
    return withoutMarks(m_text->text());
}

QString ConnectingPage::stepText(Device::ConnectStep step, qint64 done, qint64 total)
{
    switch (step) {
    case Device::ConnectStep::SendingServer:
        if (total > 0)
            //: The push of the server file to the phone, in kilobytes: %1 sent so far, %2 in all.
            return tr("Sending the phone server: %1 of %2 kB")
                .arg(kilobytes(qBound<qint64>(0, done, total), false), kilobytes(total, true));
        return tr("Sending the phone server...");
    case Device::ConnectStep::StartingServer:
        return tr("Starting the phone server...");
    case Device::ConnectStep::WaitingForPicture:
        return tr("Waiting for the picture...");
    }
    return QString();
}

QString ConnectingPage::readmePath()
{
    // A run from the build tree has the source tree's README; an installed
    // copy the one beside its tools, where the server file goes.
    const QString tree = ProgramFolder::buildTreeSource();
    if (!tree.isEmpty())
        return tree + QStringLiteral("/README.md");
    return ProgramFolder::path(QStringLiteral("tools/README.txt"));
}

QString ConnectingPage::failureTitle(const ConnectFailure &failure)
{
    switch (failure.kind) {
    case ConnectFailure::ServerFileMissing:
        return tr("The phone server file is missing");
    case ConnectFailure::PushStalled:
        return tr("Sending to the phone stalled");
    case ConnectFailure::PushFailed:
        return tr("Could not send the phone server");
    case ConnectFailure::AdbNoAnswer:
        //: "adb" is the name of the program: keep it.
        return tr("adb does not answer");
    case ConnectFailure::TunnelRefused:
        return tr("The phone refused the connection");
    case ConnectFailure::NoLocalPort:
        return tr("No free local port");
    case ConnectFailure::LaunchFailed:
        return tr("Could not start the phone server");
    case ConnectFailure::ServerEnded:
        return tr("The phone server stopped");
    case ConnectFailure::NeverConnected:
    case ConnectFailure::NoDeviceInfo:
    case ConnectFailure::BadDeviceInfo:
    case ConnectFailure::StreamEnded:
    case ConnectFailure::NoPicture:
        return tr("No picture came from the phone");
    case ConnectFailure::None:
        break;
    }
    return tr("Could not connect");
}

QString ConnectingPage::failureText(const ConnectFailure &failure, const QString &phone)
{
    //: Said after an adb failure. Keep "adb" and "adb kill-server" as they are.
    const QString restartAdb = tr("If that does not help, restart adb: close QUIB+ and run \"adb kill-server\" in a "
                                  "terminal.");
    const QString replug = tr("Unplug the phone and plug it in again, then connect again.");
    const QString readme = breakable(FileOpUtils::shownPath(readmePath()));
    //: %1: the server version the program expects; %2: the path of a file that says how to get it.
    const QString checkVersion = tr("Check that the server file is version %1, the one QUIB+ expects: %2 says how.")
                                     .arg(Config::instance()->getServerVersion(), readme);
    const QString next = tr("Unlock the phone and connect again; if it still fails, restart the phone.");
    switch (failure.kind) {
    case ConnectFailure::ServerFileMissing: {
        QStringList places;
        for (const QString &place : failure.places)
            places << breakable(FileOpUtils::shownPath(place));
        //: %1: the places it was looked for, one per line; %2: the path of a file that says more.
        return tr("QUIB+ sends this file to the phone to show its screen, and looked for it here:\n%1\n\nWhat the "
                  "file is, where to get it and how to check it: %2")
            .arg(places.join(QLatin1Char('\n')), readme);
    }
    case ConnectFailure::PushStalled:
        //: %1: the phone's name; %2: a number of seconds.
        return tr("adb moved nothing to %1 for %2 seconds.").arg(phone, seconds(failure.seconds)) + QLatin1Char(' ') +
               replug + QLatin1Char(' ') + restartAdb;
    case ConnectFailure::PushFailed:
        //: %1: the phone's name; %2: what adb said, in English.
        return tr("adb could not copy it to %1. adb said: %2").arg(phone, foreign(failure.detail)) +
               QStringLiteral("\n\n") + tr("Unlock the phone.") + QLatin1Char(' ') + replug;
    case ConnectFailure::AdbNoAnswer:
        //: %1: the phone's name; %2: a number of seconds.
        return tr("adb gave no answer for %2 seconds while connecting %1.").arg(phone, seconds(failure.seconds)) +
               QLatin1Char(' ') + replug + QLatin1Char(' ') + restartAdb;
    case ConnectFailure::TunnelRefused:
        //: %1: the phone's name; %2: what adb said, in English.
        return tr("%1 refused both kinds of tunnel that QUIB+ asked adb for. adb said: %2")
                   .arg(phone, foreign(failure.detail)) +
               QStringLiteral("\n\n") + tr("Unplug the phone and plug it in again, or turn USB debugging off and on.");
    case ConnectFailure::NoLocalPort:
        return tr("Other programs hold the local ports QUIB+ offers the phone. Close programs that mirror phones and "
                  "connect again.");
    case ConnectFailure::LaunchFailed:
        //: %1: the phone's name; %2: what adb said, in English.
        return tr("adb could not run it on %1. adb said: %2").arg(phone, foreign(failure.detail)) +
               QStringLiteral("\n\n") + replug;
    case ConnectFailure::ServerEnded:
        if (failure.detail.isEmpty())
            //: %1: the phone's name; %2: a number of seconds.
            return tr("It ended on %1 %2 seconds after it started, without a word.")
                       .arg(phone, seconds(failure.seconds)) +
                   QStringLiteral("\n\n") + checkVersion;
        //: %1: the phone's name; %2: a number of seconds; %3: the last line the server printed, in English.
        return tr("It ended on %1 %2 seconds after it started. Its last words: %3")
                   .arg(phone, seconds(failure.seconds), foreign(failure.detail)) +
               QStringLiteral("\n\n") + checkVersion;
    case ConnectFailure::NeverConnected:
        //: %1: the phone's name; %2: a number of seconds.
        return tr("The phone server runs on %1, but it did not connect to QUIB+ within %2 seconds.")
                   .arg(phone, seconds(failure.seconds)) +
               QLatin1Char(' ') + next;
    case ConnectFailure::NoDeviceInfo:
        //: %1: the phone's name; %2: a number of seconds.
        return tr("The phone server on %1 connected, but did not tell its screen size within %2 seconds.")
                   .arg(phone, seconds(failure.seconds)) +
               QLatin1Char(' ') + next;
    case ConnectFailure::BadDeviceInfo:
        //: %1: the phone's name.
        return tr("The phone server on %1 connected, but broke off before it told a screen size that can be shown.")
                   .arg(phone) +
               QStringLiteral("\n\n") + checkVersion;
    case ConnectFailure::StreamEnded:
        //: %1: the phone's name.
        return tr("The phone server on %1 ended the picture's stream before its first picture.").arg(phone) +
               QLatin1Char(' ') + next;
    case ConnectFailure::NoPicture:
        //: %1: the phone's name; %2: a number of seconds.
        return tr("The phone server runs on %1, but no picture came within %2 seconds.")
                   .arg(phone, seconds(failure.seconds)) +
               QLatin1Char(' ') + next;
    case ConnectFailure::None:
        break;
    }
    //: %1: the phone's name.
    return tr("Could not connect to the phone %1.").arg(phone);
}

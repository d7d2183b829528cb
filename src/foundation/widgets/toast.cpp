#include "toast.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <limits>

namespace {

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Exactly two hexadecimal digits; a sign, a space or a short pair reads as 0.
int hexPair(const QString &color, int index)
{
    if (color.size() < index + 2)
        return 0;
    const int high = hexDigit(color.at(index));
    const int low = hexDigit(color.at(index + 1));
    return high < 0 || low < 0 ? 0 : high * 16 + low;
}

// One line of text on its bar, and the see-through room the window keeps
// around the bar.
constexpr int kLineHeight = 30;
// Room between the text and the ends of its bar.
constexpr int kTextMargin = 15;
constexpr int kWindowPadding = 30;
// A wrapped toast keeps this much room to the screen's edges, and some room
// above and below its lines.
constexpr int kScreenMargin = 40;
constexpr int kMinWrapWidth = 200;
// Longer lines than about this many average letters are hard to follow from
// one line to the next: a longer text wraps at this measure.
constexpr int kReadableLetters = 100;
constexpr int kWrapPadding = 12;
// A careful reader's pace on the toast's 12-point text, some 17 Latin letters
// or 8 wide (CJK) characters a second, and a moment to notice the toast; a
// toast stays no longer than the longest.
constexpr int kReadPixelsPerSecond = 120;
constexpr int kNoticeMs = 1500;
constexpr int kLongestMs = 30000;

} // namespace

Toast *Toast::instance()
{
    // Created once and never destroyed: the window must outlive every caller,
    // including those that report something while the application shuts down.
    static Toast *const s_instance = new Toast;
    return s_instance;
}

Toast::Toast()
    : QObject(nullptr)
{
    m_window = new QWidget;
    m_window->setFixedHeight(kLineHeight + kWindowPadding);
    // A toast must never take the keyboard from the device window in the middle
    // of a game.
    m_window->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                             Qt::WindowDoesNotAcceptFocus);
    m_window->setAttribute(Qt::WA_ShowWithoutActivating);
    m_window->setAttribute(Qt::WA_TranslucentBackground);

    m_label = new QLabel(m_window);
    m_label->setFixedHeight(kLineHeight);
    QFont font = m_label->font();
    font.setPointSize(12);
    m_label->setFont(font);
    m_label->setAlignment(Qt::AlignCenter);
    // Toasts quote names from key maps and files: show them as typed, and
    // measure the same text that is drawn.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setStyleSheet("color:white");

    auto *layout = new QHBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    m_window->setStyleSheet("border: none;background-color:black;border-radius:10px");

    m_timerStayOut = new QTimer(this);
    // A coarse timer may fire 5 % early: a toast shown for 500 ms went at 475.
    m_timerStayOut->setTimerType(Qt::PreciseTimer);
    m_timerStayOut->setInterval(3000);
    connect(m_timerStayOut, &QTimer::timeout, this, &Toast::onTimerStayOut);
}

void Toast::show(const QString &textColor, const QString &bgColor, const int &ms, const QString &text, bool beep)
{
    if (beep)
        QApplication::beep();

    // The whole virtual desktop, as the desktop widget would give it, and the
    // screen the toast is read on.
    QRect desktop(0, 0, 0, 0);
    QRect available(0, 0, 0, 0);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        desktop = screen->virtualGeometry();
        available = screen->availableGeometry();
    }

    // One line as wide as its text; a longer text (wider than the screen, or
    // than a line that reads well) wraps into more lines instead of being cut
    // at both ends.
    const QFontMetrics metrics(m_label->font());
    const int natural = metrics.boundingRect(text).width() + 2 * kTextMargin;
    const int readable = metrics.averageCharWidth() * kReadableLetters + 2 * kTextMargin;
    const int widest =
        available.width() > 0 ? qMax(kMinWrapWidth, qMin(readable, available.width() - 2 * kScreenMargin)) : natural;
    const int width = qMin(natural, widest);
    const bool wraps = natural > widest;
    int labelHeight = kLineHeight;
    if (wraps) {
        const QRect lines(0, 0, width - 2 * kTextMargin, std::numeric_limits<int>::max() / 2);
        labelHeight = metrics.boundingRect(lines, Qt::AlignCenter | Qt::TextWordWrap, text).height() + kWrapPadding;
    }
    m_label->setWordWrap(wraps);
    // Wrapped lines keep the same room to the bar's ends as one line has.
    const int margin = wraps ? kTextMargin : 0;
    m_label->setContentsMargins(margin, 0, margin, 0);
    m_window->setFixedSize(width, labelHeight + kWindowPadding);
    m_label->setFixedSize(width, labelHeight);
    m_label->setText(text);
    const QString background = "border: none;border-radius:3px;background-color:" + toRgba(bgColor);
    m_window->setStyleSheet(background);
    // The label paints the coloured bar. Qt does not hand a changed window
    // sheet down to a child that has a sheet of its own, so the label carries
    // the background itself.
    m_label->setStyleSheet("color:" + toRgba(textColor) + background);

    m_window->move(desktop.x() + (desktop.width() - m_window->width()) / 2,
                   desktop.y() + (desktop.height() - m_window->height()) / 2);
    m_window->show();

    m_timerStayOut->setInterval(ms);
    m_timerStayOut->stop();
    m_timerStayOut->start();
    emit shown(text);
}

void Toast::showError(const QString &text, const int &ms)
{
    show("FFFFFF", "F26140cc", ms, text, false);
}

void Toast::showSuccess(const QString &text, const int &ms)
{
    show("FFFFFF", "70B603cc", ms, text, false);
}

void Toast::showInfo(const QString &text, const int &ms)
{
    show("FFFFFF", "000000cc", ms, text, false);
}

void Toast::showWarning(const QString &text, const int &ms)
{
    show("FFFFFF", "EEA538cc", ms, text, false);
}

int Toast::readingTime(const QString &text, int least) const
{
    const QFontMetrics metrics(m_label->font());
    const qint64 ms = kNoticeMs + qint64(metrics.horizontalAdvance(text)) * 1000 / kReadPixelsPerSecond;
    return int(qBound<qint64>(least, ms, qMax(least, kLongestMs)));
}

QString Toast::toRgba(const QString &color)
{
    const int red = hexPair(color, 0);
    const int green = hexPair(color, 2);
    const int blue = hexPair(color, 4);
    const int alpha = color.size() >= 8 ? hexPair(color, 6) : 255;
    return QString("rgba(%1,%2,%3,%4);").arg(red).arg(green).arg(blue).arg(alpha);
}

void Toast::onTimerStayOut()
{
    m_timerStayOut->stop();
    m_window->hide();
}

#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QTimer;
class QWidget;

// The process-wide transient message: a small frameless window in the middle of
// the desktop that hides itself after the given time. A new toast replaces the
// one on screen; nothing is queued.
class Toast : public QObject
{
    Q_OBJECT
public:
    static Toast *instance();

    // Colours are "RRGGBB" or "RRGGBBAA" in hexadecimal.
    void show(const QString &textColor, const QString &bgColor, const int &ms, const QString &text, bool beep);

    void showError(const QString &text, const int &ms);
    void showSuccess(const QString &text, const int &ms);
    void showInfo(const QString &text, const int &ms);
    void showWarning(const QString &text, const int &ms);

    // How long a toast of the text stays so that it can be read with care, at
    // least `least` ms: long texts (several sentences) need more than the
    // few seconds a short note gets.
    int readingTime(const QString &text, int least) const;

    // "F26140cc" -> "rgba(242,97,64,204);"; a missing alpha pair is 255 and a
    // pair that is not hexadecimal reads as 0.
    static QString toRgba(const QString &color);

    // For tests and callers that need to look at what is shown.
    QWidget *window() const { return m_window; }
    QLabel *label() const { return m_label; }

signals:
    // Every toast as it is put up, for whoever keeps a record of them.
    void shown(const QString &text);

public slots:
    void onTimerStayOut();

private:
    Toast();

    QWidget *m_window = nullptr;
    QLabel *m_label = nullptr;
    QTimer *m_timerStayOut = nullptr;
};

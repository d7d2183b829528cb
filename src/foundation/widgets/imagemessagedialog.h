#pragma once

#include <QDialog>
#include <QString>

class QMovie;
class QPushButton;

namespace Ui {
class ImageMessageDialog;
}

// A modal message of a title, a picture (a still image or an animated GIF) and a
// description, with OK and Cancel unless the caller hides them. The caller owns
// the dialog: it runs exec() and deletes it afterwards; closing the window never
// deletes it.
class ImageMessageDialog : public QDialog
{
    Q_OBJECT
public:
    ImageMessageDialog(const QString &title, const QString &desc, const QString &imagePath, bool showButtons,
                       QWidget *parent = nullptr);
    ~ImageMessageDialog() override;

    // The running animation when the picture is a GIF, else null.
    QMovie *movie() const { return m_movie; }

private:
    Ui::ImageMessageDialog *ui;
    QMovie *m_movie = nullptr;
};

// The message dialog whose single button counts the seconds down and only
// becomes "OK" and clickable at zero, so a guide is read before it goes.
class CountDownImageMessageDialog : public QDialog
{
    Q_OBJECT
public:
    CountDownImageMessageDialog(const QString &title, const QString &desc, const QString &imagePath, int seconds,
                                QWidget *parent = nullptr);
    ~CountDownImageMessageDialog() override;

    QMovie *movie() const { return m_movie; }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    Ui::ImageMessageDialog *ui;
    QMovie *m_movie = nullptr;
    int m_secondsLeft = 3;
    QPushButton *m_countDownButton = nullptr;
    int m_timerId = 0;
};

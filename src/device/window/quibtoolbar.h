#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The title strip of the device window: logo, title and the buttons for the
// connection manager, settings, help, showing the tool box, minimise, maximise
// and close. Most buttons only emit a signal that the window handles.
class QUIBToolBar : public QWidget
{
    Q_OBJECT
public:
    explicit QUIBToolBar(QWidget *parent = nullptr);
    ~QUIBToolBar() override;

    void setTitle(QString title);
    QString title() const;
    // The "show tool box" button is offered only while the tool box is hidden.
    void setToolboxShown(bool shown);

    static QString restartNoticeText();

signals:
    void closeWinSignal();
    void showMinWinSignal();
    void showMaxWinSignal();
    void toolboxClick();
    void devicesClick();

private slots:
    void on_closeBtn_clicked();
    void on_maxBtn_clicked();
    void on_minBtn_clicked();
    void on_toolboxBtn_clicked();
    void on_devicesBtn_clicked();
    void on_questionBtn_clicked();
    void on_settingBtn_clicked();

private:
    QPushButton *addButton(QWidget *parent, const char *name, const QString &image, const QString &hoverImage,
                           const QString &toolTip);

    QWidget *m_main = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_frame = nullptr;
    QPushButton *m_toolboxBtn = nullptr;
};

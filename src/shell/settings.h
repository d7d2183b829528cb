#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QMutex>
#include <QPointer>
#include <QScreen>
#include <QStringList>

class QCloseEvent;

namespace Ui {
class Settings;
}

// The global settings dialog. It shows the user's preferences, and OK writes them
// all back; readers pick them up at their next start. Only the debug-log switch
// acts at once. One instance at a time, without parent, kept (hidden) after OK
// or Cancel and destroyed only when the window's close button closes it.
class Settings : public QDialog
{
    Q_OBJECT
public:
    explicit Settings(QWidget *parent = nullptr);
    ~Settings() override;

    // What the launcher's and the device window's settings buttons do: take the
    // one instance (created without parent when missing), put it on the screen
    // of `anchor` (the caller's window; may be null), raise it, run it modally,
    // and after an accepted dialog show the restart notice, once, on the same
    // screen. The caller translates the notice in its own context and passes it.
    //
    // Static on purpose: the caller's window may be destroyed while the dialog
    // runs (the phone is unplugged and its window closes), so the caller calls
    // this as the last thing its slot does and touches nothing of itself after.
    // Nothing here refers to the caller; the notice has no parent; the dialog is
    // held by a guarded pointer because its close button deletes it meanwhile.
    // Returns exec()'s result (Rejected when the dialog was already running).
    static int openModal(QWidget *anchor, const QString &restartNotice);

    // The instance the openers share; created under the mutex when missing.
    static Settings *sharedInstance();
    static Settings *currentInstance() { return s_instance; }

    // The language code for the system's interface languages: "-" becomes "_",
    // zh_HK and zh_TW give zh_TW, anything else is cut before its first "_";
    // the first that is one of the dialog's codes wins, else "en".
    static QString languageFromUiLanguages(const QStringList &uiLanguages);
    // The eleven codes in the combo box's order.
    static QStringList languageCodes();
    // Replaces QLocale::system().uiLanguages() for tests; an empty list restores it.
    static void setUiLanguagesForTesting(const QStringList &languages);

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_buttonBox_accepted();
    void onBitRateSliderValueChanged(int position);
    void onResolutionSliderValueChanged(int position);
    void on_showKeyAlphaSlider_valueChanged(int value);
    void on_mouseSensitivitySlider_valueChanged(int value);
    void on_fpsMaxButton_clicked();
    void on_pushButton_clicked();
    void on_logo_clicked();
    void on_updateCheckBtn_clicked();
    void on_label_3_linkActivated(const QString &link);
    void on_mobileModeLabel_linkActivated(const QString &link);

private:
    void loadLanguage();
    void scrollSettings();

    Ui::Settings *ui;
    QStringList bitRateLabels;
    QStringList bitRateValues;
    QStringList resolutionLabels;
    QStringList resolutionValues;
    bool highBitRateWarned = false;
    bool highResolutionWarned = false;

    static Settings *s_instance;
    static QMutex s_instanceMutex;
};

// The notice after an accepted settings dialog, with the program's look:
// frameless and dark like the launcher and the device window, a single OK
// button, and in the middle of the given screen, else the primary one (a window
// manager may leave a frameless window in a corner).
class RestartNotice : public QMessageBox
{
public:
    explicit RestartNotice(const QString &text, QScreen *screen = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPointer<QScreen> m_screen;
};

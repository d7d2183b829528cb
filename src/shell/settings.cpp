/*
 * Shows the stored settings in a dialog and writes them back to Config on OK. openModal() is the
 * way in: it runs the one shared dialog and, once that is accepted, a RestartNotice on the
 * opener's screen. The constructor fills the form from Config and only then connects the two
 * warning sliders; their positions are indexes into parallel label and value tables, which
 * on_buttonBox_accepted() reads back. Clicks on those sliders go through eventFilter(), while
 * ClickToPositionStyle keeps the sliders from paging. Closing the window gives up the shared
 * dialog, so the next opener builds a new one.
 */
#include "settings.h"

#include "foundation/config/config.h"
#include "foundation/config/quibconstants.h"
#include "foundation/log/runlog.h"
#include "foundation/webapi/quibapiclient.h"
#include "foundation/widgets/commonstyle.h"
#include "foundation/widgets/imagemessagedialog.h"
#include "foundation/widgets/screenplacement.h"
#include "foundation/widgets/toast.h"
#include "ui_settings.h"

#include <QCloseEvent>
#include <QDebug>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QIcon>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

// Null until sharedInstance() builds the dialog, and null again once closeEvent() has given it up.
Settings *Settings::s_instance = nullptr;
QMutex Settings::s_instanceMutex;

namespace {

// Empty means that loadLanguage() asks the system for its languages.
QStringList s_uiLanguagesForTesting;

// The program's own windows are frameless and dark: the notice after OK
// matches the launcher's colours.
const char kNoticeStyle[] = R"(
QMessageBox { background-color: rgb(36, 36, 36); border: 1px solid rgb(70, 70, 70); }
QMessageBox QLabel { color: rgb(220, 220, 220); padding: 10px 16px 4px 4px; }
QMessageBox QPushButton { color: rgb(255, 255, 255); background-color: rgb(12, 150, 190); border: none;
    border-radius: 4px; padding: 6px 14px; min-width: 64px; }
QMessageBox QPushButton:hover { background-color: rgb(12, 175, 215); }
QMessageBox QPushButton:pressed { background-color: rgb(10, 120, 155); }
)";

// One row of the language box. The row number is also the box's index, so loadLanguage() can pair
// names and codes by position.
struct Language
{
    const char *displayName;
    const char *code;
};

// Names stay in their own language so that a user can find theirs in any UI
// language; the codes are the suffixes of the translation files.
const Language kLanguages[] = {
    {"English", "en"},   {"简体中文", "zh"},  {"繁體中文", "zh_TW"}, {"español", "es"},
    {"Português", "pt"}, {"日本語", "ja"},    {"한국어", "ko"},      {"русский", "ru"},
    {"العربية", "ar"},   {"Indonesia", "in"}, {"Tiếng Việt", "vi"},
};

// The sliders' own styling: a thin grey groove, the accent colour for the part
// already chosen, and a round handle.
const char kDialogStyle[] = "QSlider::groove:horizontal { height: 4px; background: rgb(221, 221, 221); "
                            "border-radius: 2px; }\n"
                            "QSlider::sub-page:horizontal { background: rgb(12, 198, 233); border-radius: 2px; }\n"
                            "QSlider::handle:horizontal { width: 14px; height: 14px; margin: -5px 0; "
                            "border-radius: 7px; background: white; border: 2px solid rgb(12, 198, 233); }\n"
                            "QPushButton#updateCheckBtn { border: 1px solid rgb(12, 198, 233); border-radius: 3px; "
                            "color: rgb(12, 198, 233); padding: 2px 10px; background: white; }\n"
                            "QPushButton#updateCheckBtn:hover { background: rgb(230, 249, 253); }\n";

// A left click on the groove belongs to the dialog's click-to-position filter.
// Left to the slider, it would also page toward the click (a page is 10 of 6
// steps), jumping to an end and warning about a value nobody chose.
class ClickToPositionStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // With no button left for paging, a press on the groove moves the handle only through the
        // value that eventFilter() sets.
        if (hint == QStyle::SH_Slider_PageSetButtons)
            return Qt::NoButton;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

Settings::Settings(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Settings)
{
    // 1. Option tables, then the form (which also wires OK/Cancel and the
    // slots named after the widgets).
    bitRateLabels << "2 Mbps"
                  << "4 Mbps"
                  << "8 Mbps"
                  << "16 Mbps"
                  << "24 Mbps"
                  << "32 Mbps"
                  << "48 Mbps";
    // Kept in step with bitRateLabels: the slider position indexes both. A stored 16000000 is
    // found at 3, which shows "16 Mbps". They are strings because the constructor looks them up by
    // the number's text.
    bitRateValues << "2000000"
                  << "4000000"
                  << "8000000"
                  << "16000000"
                  << "24000000"
                  << "32000000"
                  << "48000000";
    resolutionLabels << "480P"
                     << "540P"
                     << "640P"
                     << "720P"
                     << "900P"
                     << "1080P" << tr("Max");
    // Same order as resolutionLabels: 1280 is at 3, shown as "720P". The last entry, 0, is what
    // gets stored for "Max".
    resolutionValues << "800"
                     << "960"
                     << "1024"
                     << "1280"
                     << "1600"
                     << "1920"
                     << "0";
    // Each warning is given once per dialog object, not once per opening.
    highBitRateWarned = false;
    highResolutionWarned = false;
    ui->setupUi(this);
    scrollSettings();
    setStyleSheet(QuibStyle::commonStyleSheet() + kDialogStyle);

    // 2.
    setWindowIcon(QIcon(":/assets/images/setting-icon.png"));
    setWindowTitle(tr("Settings"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ScreenPlacement::placeOnFirstShow(this);
    ui->versionLabel->setText(QString::fromLatin1(QUIBApi::kPackageVersion));
    ui->label_3->setText(QStringLiteral("<a href=\"%1\" style=\"color:#aaaaaa; text-decoration:underline;\">%2</a>")
                             .arg(QuibConstants::kVendorHomeUrl, QUrl(QuibConstants::kVendorHomeUrl).host()));
    ui->isWinOnTopBtn->setEnabled(false);
    ui->isKeepScreenOnBtn->setEnabled(false);

    Config *config = Config::instance();

    // 3. Boss key.
    const int bossIndex = ui->bossKeyCBox->findText(config->getBossKey(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // findText() gives -1 for a key the box does not list; the first entry then stands in.
    ui->bossKeyCBox->setCurrentIndex(bossIndex >= 0 ? bossIndex : 0);

    // 4. Orientation.
    const int orientation = config->getOrientation();
    // The stored number is the box's index itself, so only 0 to 3 are taken over; others show
    // entry 0.
    ui->orientationCBox->setCurrentIndex(orientation >= 0 && orientation <= 3 ? orientation : 0);

    // 5. Language.
    loadLanguage();

    // 6. Check boxes.
    ui->isWinOnTopBtn->setChecked(config->getWinOnTop());
    ui->isKeepScreenOnBtn->setChecked(config->getKeepScreenOn());
    ui->isShowFpsBtn->setChecked(config->getShowFPS());
    ui->isShowStatsBtn->setChecked(config->getShowStats());
    ui->isAccelBtn->setChecked(config->getPhoneAcc());
    ui->isExtremeBtn->setChecked(config->getExtremeMode());
    ui->isShowKeyPosBtn->setChecked(config->getShowKeysPosition());
    // Hidden, yet loaded above and written again on OK, so saving the dialog does not reset these
    // two settings.
    ui->isWinOnTopBtn->hide();
    ui->isKeepScreenOnBtn->hide();

    // 7.
    ui->bitRateSlider->setMaximum(bitRateLabels.size() - 1);
    // The label is not written here: on_mouseSensitivitySlider_valueChanged(), already wired by
    // the form, does it when the value changes.
    ui->mouseSensitivitySlider->setValue(config->getGlobalMouseSensitivity());

    // 8. Bit rate: an unknown value shows the highest.
    const int bitRateIndex = bitRateValues.indexOf(QString::number(config->getBitRate()));
    // Needs the maximum from step 7 to be set already: setValue() clamps to the range, so a
    // shorter range would cut off the upper positions.
    ui->bitRateSlider->setValue(bitRateIndex >= 0 ? bitRateIndex : ui->bitRateSlider->maximum());
    // Written by hand, since the slider's signal is not connected before step 12.
    ui->bitRateLabel->setText(bitRateLabels.value(ui->bitRateSlider->value()));

    // 9. Frame rate.
    const int maxFps = config->getMaxFPS();
    // Values without a button of their own go to the nearest rule: 45 shows as 60, and 120 shows
    // as the maximum, which OK then stores as 0.
    if (maxFps == 30)
        ui->fps30Button->setChecked(true);
    else if (maxFps == 0 || maxFps > 60)
        ui->fpsMaxButton->setChecked(true);
    else
        ui->fps60Button->setChecked(true);

    // 10. Transparency, truncated: a stored 0.29 shows 28.
    ui->showKeyAlphaSlider->setValue(static_cast<int>(config->getShowKeysAlpha() * 100));
    // setValue() signals only a change. If the slider already stood at this value, the label would
    // otherwise keep the form's text.
    ui->showKeysAlphaLabel->setText(QStringLiteral("%1%").arg(ui->showKeyAlphaSlider->value()));

    // 11. Resolution: an unknown value shows the lowest.
    const int resolutionIndex = resolutionValues.indexOf(QString::number(config->getResolution()));
    ui->resolutionSlider->setValue(resolutionIndex >= 0 ? resolutionIndex : 0);
    ui->resolutionLabel->setText(resolutionLabels.value(ui->resolutionSlider->value()));

    // 12. Connected only now, so that loading a high value never warns.
    connect(ui->bitRateSlider, &QSlider::valueChanged, this, &Settings::onBitRateSliderValueChanged);
    connect(ui->resolutionSlider, &QSlider::valueChanged, this, &Settings::onResolutionSliderValueChanged);
    // The filter sees mouse events before the slider does, which lets it set the value from the
    // click.
    ui->bitRateSlider->installEventFilter(this);
    ui->resolutionSlider->installEventFilter(this);
    auto *sliderStyle = new ClickToPositionStyle();
    // setStyle() does not take ownership. Both sliders share this style, so the dialog owns it and
    // deletes it.
    sliderStyle->setParent(this);
    ui->bitRateSlider->setStyle(sliderStyle);
    ui->resolutionSlider->setStyle(sliderStyle);
}

Settings::~Settings()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

QStringList Settings::languageCodes()
{
    QStringList codes;
    for (const Language &language : kLanguages)
        codes << QString::fromLatin1(language.code);
    return codes;
}

// Picks the first entry, in the user's order of preference, that has a translation. {"fr-FR",
// "pt-BR"} gives "pt": "fr" is not in the table, and "pt_BR" is cut to "pt". Taiwan and Hong Kong
// Chinese are matched before the cut, or both would end as "zh". With no match, or an empty list,
// the result is English.
QString Settings::languageFromUiLanguages(const QStringList &uiLanguages)
{
    const QStringList codes = languageCodes();
    for (QString language : uiLanguages) {
        language.replace('-', '_');
        if (language == "zh_HK" || language == "zh_TW")
            language = "zh_TW";
        else
            language = language.section('_', 0, 0);
        if (codes.contains(language))
            return language;
    }
    return QStringLiteral("en");
}

// Read while a Settings is being constructed, so it must be set before the dialog is built. An
// empty list brings back the system's languages.
void Settings::setUiLanguagesForTesting(const QStringList &languages)
{
    s_uiLanguagesForTesting = languages;
}

void Settings::loadLanguage()
{
    ui->languageCBox->clear();
    for (const Language &language : kLanguages)
        ui->languageCBox->addItem(QString::fromUtf8(language.displayName));

    QString code = Config::instance()->getLanguage();
    // No language chosen yet: the box proposes the system's, and nothing is stored until OK.
    if (code.isEmpty()) {
        const QStringList system =
            s_uiLanguagesForTesting.isEmpty() ? QLocale::system().uiLanguages() : s_uiLanguagesForTesting;
        code = languageFromUiLanguages(system);
    }

    // A code that matches no row leaves the first one, English, selected.
    int selected = 0;
    for (int i = 0; i < ui->languageCBox->count(); ++i) {
        const QByteArray itemCode(kLanguages[i].code);
        // The code travels with the entry as bytes; on_buttonBox_accepted() reads it back from the
        // selected entry.
        ui->languageCBox->setItemData(i, itemCode);
        if (code == QLatin1String(itemCode))
            selected = i;
    }
    ui->languageCBox->setCurrentIndex(selected);
}

void Settings::scrollSettings()
{
    // Everything above the buttons goes into a scroll area: the dialog is taller
    // than some screens (1024 x 600), where the settings scroll and OK and
    // Cancel stay in sight. Where there is room, nothing moves.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setSpacing(ui->mainLayout->spacing());
    // The form's main layout still puts its own margins around the scroll area; margins here would
    // add to them.
    column->setContentsMargins(0, 0, 0, 0);
    // Takes from the front each time, as takeAt() moves the rest up. It stops at the button box,
    // which stays outside the scroll area, or when the layout is empty.
    while (ui->mainLayout->count() > 0 && ui->mainLayout->itemAt(0)->widget() != ui->buttonBox) {
        // Read before takeAt(), which removes the stretch together with the item.
        const int stretch = ui->mainLayout->stretch(0);
        QLayoutItem *item = ui->mainLayout->takeAt(0);
        if (QWidget *widget = item->widget()) {
            column->addWidget(widget, stretch);
            // addWidget() makes an item of its own, and the one taken out now belongs to this
            // code.
            delete item;
        } else if (QLayout *layout = item->layout()) {
            // addLayout() accepts only a layout without a parent. The layout is itself the item
            // here, so it must not be deleted.
            layout->setParent(nullptr);
            column->addLayout(layout, stretch);
        } else {
            // A spacer: the column takes over the item itself.
            column->addItem(item);
        }
    }
    QScrollArea *area = ScreenPlacement::scrollingHost(content, this);
    area->setObjectName(QStringLiteral("settingsScrollArea"));
    // Index 0 puts the area above the buttons, and the stretch of 1 lets it take up spare height.
    ui->mainLayout->insertWidget(0, area, 1);
}

Settings *Settings::sharedInstance()
{
    if (!s_instance) {
        // Tested again under the lock: a caller that had to wait here finds the dialog the other
        // one built.
        QMutexLocker locker(&s_instanceMutex);
        if (!s_instance)
            s_instance = new Settings(nullptr);
    }
    return s_instance;
}

// Returns the dialog's result, or Rejected at once when it is already on screen. The notice runs
// before this returns, so the caller goes on only after the user has dismissed it.
int Settings::openModal(QWidget *anchor, const QString &restartNotice)
{
    // Guarded pointers, because exec() runs an event loop in which the dialog or the opener may be
    // deleted; they turn null then.
    QPointer<Settings> dialog = sharedInstance();
    QPointer<QWidget> opener = anchor;
    dialog->raise();
    // A second press while it runs (from another window's button) only raises it:
    // exec() on a running dialog would nest.
    if (dialog->isVisible()) {
        dialog->activateWindow();
        return QDialog::Rejected;
    }
    if (anchor)
        ScreenPlacement::place(dialog, anchor);
    const int result = dialog->exec();
    if (result == QDialog::Accepted) {
        // The opener's window may have gone meanwhile (its phone was unplugged):
        // then the screen the dialog was on.
        QScreen *screen = opener ? ScreenPlacement::screenFor(nullptr, opener) : nullptr;
        // May still end up null, in which case the notice goes to the primary screen.
        if (!screen && dialog)
            screen = dialog->screen();
        RestartNotice notice(restartNotice, screen);
        notice.exec();
    }
    return result;
}

RestartNotice::RestartNotice(const QString &text, QScreen *screen)
    : QMessageBox(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_screen(screen)
{
    setWindowIcon(QIcon(":/assets/images/logo-trim-s-bg-white.png"));
    // The text is shown as it is, with no markup interpreted.
    setTextFormat(Qt::PlainText);
    // The desktop theme's tick would sit oddly on the flat blue button.
    button(QMessageBox::Ok)->setIcon(QIcon());
    setStyleSheet(kNoticeStyle);
    ScreenPlacement::putOnScreen(this, screen);
}

void RestartNotice::showEvent(QShowEvent *event)
{
    // The message box takes its final size here, after the dialog placed it.
    QMessageBox::showEvent(event);
    const QScreen *screen = m_screen ? m_screen.data() : QGuiApplication::primaryScreen();
    // Centre on centre: on a 1920 x 1080 area at the origin, a 400 x 200 notice moves to 959 - 199
    // = 760 and 539 - 99 = 440. The available area leaves out panels and docks.
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
}

// Turns the widgets back into stored values. It shows no restart notice itself; openModal() does
// that after exec() returns.
void Settings::on_buttonBox_accepted()
{
    Config *config = Config::instance();
    int maxFps = 30;
    if (ui->fps60Button->isChecked())
        maxFps = 60;
    else if (ui->fpsMaxButton->isChecked())
        maxFps = 0;

    config->setLanguage(QString::fromLatin1(ui->languageCBox->currentData().toByteArray()));
    config->setBossKey(ui->bossKeyCBox->currentText());
    config->setWinOnTop(ui->isWinOnTopBtn->isChecked());
    config->setKeepScreenOn(ui->isKeepScreenOnBtn->isChecked());
    config->setShowFPS(ui->isShowFpsBtn->isChecked());
    config->setShowStats(ui->isShowStatsBtn->isChecked());
    config->setShowKeysPosition(ui->isShowKeyPosBtn->isChecked());
    config->setGlobalMouseSensitivity(ui->mouseSensitivitySlider->value());
    // From position back to value: 4 reads "24000000" and is stored as the number 24000000.
    config->setBitRate(bitRateValues.value(ui->bitRateSlider->value()).toInt());
    config->setMaxFPS(maxFps);
    config->setPhoneAcc(ui->isAccelBtn->isChecked());
    config->setExtremeMode(ui->isExtremeBtn->isChecked());
    // The slider counts whole percent and Config keeps a fraction, so 40 is stored as 0.4.
    // Dividing by an integer 100 would lose it.
    config->setShowKeysAlpha(ui->showKeyAlphaSlider->value() / 100.0);
    config->setResolution(resolutionValues.value(ui->resolutionSlider->value()).toInt());
    config->setOrientation(ui->orientationCBox->currentIndex());
    // Statistics are drawn beside the frame rate: one implies the other.
    if (ui->isShowStatsBtn->isChecked())
        config->setShowFPS(true);
}

void Settings::onBitRateSliderValueChanged(int position)
{
    ui->bitRateLabel->setText(bitRateLabels.value(position));
    // Position 3 is 16 Mbps, so the warning starts at 24 Mbps.
    if (position > 3 && !highBitRateWarned) {
        Toast::instance()->showInfo(tr("High bit rate may cause some phone connections to crash"), 3000);
        highBitRateWarned = true;
    }
}

void Settings::onResolutionSliderValueChanged(int position)
{
    ui->resolutionLabel->setText(resolutionLabels.value(position));
    // Only the last position, 6, is above 5: "Max" warns and 1080P does not.
    if (position > 5 && !highResolutionWarned) {
        Toast::instance()->showInfo(tr("High resolutions may cause some phone connections to crash"), 3000);
        highResolutionWarned = true;
    }
}

void Settings::on_showKeyAlphaSlider_valueChanged(int value)
{
    ui->showKeysAlphaLabel->setText(QStringLiteral("%1%").arg(value));
}

void Settings::on_mouseSensitivitySlider_valueChanged(int value)
{
    ui->mouseSensitivityLabel->setText(QStringLiteral("%1").arg(value));
}

void Settings::on_fpsMaxButton_clicked()
{
    // Whatever the click did to the button's state, it ends up checked.
    ui->fpsMaxButton->setChecked(true);
}

void Settings::on_pushButton_clicked()
{
    // The button's text is the switch's state: "-" turns logging on, "+" turns it off. The handler
    // is swapped along with the setting, so the change works at once; main() installs the same
    // handler at the next start if the setting is on.
    if (ui->pushButton->text() == "-") {
        ui->pushButton->setText("+");
        Config::instance()->setDebugLog(true);
        qInstallMessageHandler(runLogMessageHandler);
    } else {
        ui->pushButton->setText("-");
        Config::instance()->setDebugLog(false);
        // A null handler brings back Qt's own message output.
        qInstallMessageHandler(nullptr);
    }
}

void Settings::on_logo_clicked()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(Config::getRunLogPath()));
}

void Settings::on_updateCheckBtn_clicked()
{
    // Only opens the home page in the browser; no version is compared here.
    QDesktopServices::openUrl(QUrl(QuibConstants::kVendorHomeUrl));
}

void Settings::on_label_3_linkActivated(const QString &link)
{
    // The link is the address the constructor wrote into the label's text.
    QDesktopServices::openUrl(QUrl(link));
}

void Settings::on_mobileModeLabel_linkActivated(const QString &link)
{
    // The link only makes the text clickable; its target is not used.
    Q_UNUSED(link)
    CountDownImageMessageDialog dialog(tr("Display cursor on your phone"),
                                       tr("You can look at the screen of the phone and play without any lag"),
                                       "://assets/images/mouse-cursor.gif", 5, nullptr);
    dialog.setWindowTitle(tr("Mobile mode, no lag"));
    dialog.resize(360, 480);
    dialog.exec();
}

// Puts a bit rate or resolution slider where the left button is pressed, double-clicked or
// released. The event is not swallowed: the slider still receives it afterwards.
bool Settings::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    auto *slider = qobject_cast<QSlider *>(watched);
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
         type == QEvent::MouseButtonRelease) &&
        slider && (slider == ui->bitRateSlider || slider == ui->resolutionSlider)) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const int width = slider->width();
        // The width is a divisor below, so a slider without one is left alone.
        if (mouse->button() == Qt::LeftButton && width > 0) {
            const int range = slider->maximum() - slider->minimum();
            const int x = mouse->pos().x();
            // A third of a step to the right, so a click just left of a tick
            // still lands on it.
            const int offset = range > 0 ? width / (3 * range) : 0;
            // With a range of 6 and a width of 180, the offset is 180 / 18 = 10. A click at 80
            // gives 90 / 180 * 6 = 3; one at 79 gives 2.97, cut to 2. Near the right end the
            // result can pass the range, as at 180 with 6.33, and the cut or setValue()'s clamping
            // keeps it inside.
            const int value = slider->minimum() + static_cast<int>(double(offset + x) / width * range);
            qDebug() << "Settings::eventFilter" << range << value << x << width;
            slider->setValue(value);
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The shared pointer is cleared before the deferred deletion, so an opener that comes in between
// does not get the dying dialog. A dialog built apart from sharedInstance() leaves that pointer as
// it is.
void Settings::closeEvent(QCloseEvent *event)
{
    Q_UNUSED(event)
    // The close button ends this instance; the next opener builds a fresh one
    // from the stored settings. Deferred: exec() is still on the stack.
    if (s_instance == this)
        s_instance = nullptr;
    deleteLater();
}

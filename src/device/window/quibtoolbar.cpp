#include "quibtoolbar.h"

#include "device/window/deviceopeners.h"
#include "device/window/usageevents.h"
#include "foundation/tracking/analyticsnames.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpacerItem>
#include <QVariant>

#include <algorithm>

namespace {

const char kImages[] = ":/assets/images/";

// The title gives way to the buttons on a narrow window: it ends in an
// ellipsis rather than being cut off mid-letter. The full text stays readable
// through text() and as the tooltip.
class TitleLabel : public QLabel
{
public:
    explicit TitleLabel(QWidget *parent)
        : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setMinimumWidth(1);
    }
    void setFullText(const QString &text)
    {
        m_fullText = text;
        setToolTip(text);
        updateShown();
        // The hint is the whole text's: the layout must read it again.
        updateGeometry();
    }
    QString fullText() const { return m_fullText; }
    // A little over the text's advance: eliding measures a hair more than that.
    QSize sizeHint() const override
    {
        return QSize(fontMetrics().horizontalAdvance(m_fullText) + 4, QLabel::sizeHint().height());
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        updateShown();
    }

private:
    void updateShown() { setText(fontMetrics().elidedText(m_fullText, Qt::ElideRight, std::max(1, width()))); }

    QString m_fullText;
};

void sendBarEvent(const QString &action, const QString &label)
{
    DeviceUsage::sendEvent(AnalyticsNames::page_device, AnalyticsNames::category_interact, action, label, -1);
}

} // namespace

QUIBToolBar::QUIBToolBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("QUIBToolBar");
    resize(480, 32);
    setMinimumWidth(480);

    auto *outer = new QHBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    m_main = new QWidget(this);
    m_main->setObjectName("main");
    outer->addWidget(m_main);
    auto *mainLayout = new QHBoxLayout(m_main);
    mainLayout->setSpacing(8);
    mainLayout->setContentsMargins(8, 2, 2, 2);

    m_icon = new QLabel(m_main);
    m_icon->setObjectName("icon");
    m_icon->setFixedSize(24, 24);
    m_icon->setStyleSheet("image:url(:/assets/images/logo-trim-s-bg-white.png)");
    mainLayout->addWidget(m_icon);

    // The title carries the phone's name: never read as markup.
    m_title = new TitleLabel(m_main);
    m_title->setObjectName("title");
    static_cast<TitleLabel *>(m_title)->setFullText("QUIB+");
    mainLayout->addWidget(m_title);

    // No width of its own: on a narrow window the title keeps the room.
    mainLayout->addItem(new QSpacerItem(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_frame = new QWidget(m_main);
    m_frame->setObjectName("frame");
    auto *frameLayout = new QHBoxLayout(m_frame);
    frameLayout->setSpacing(4);
    frameLayout->setContentsMargins(2, 0, 2, 0);
    mainLayout->addWidget(m_frame);

    QPushButton *devices = addButton(m_frame, "devicesBtn", "wifi_white.png", QString(), tr("Connection manager"));
    // The prefix is the same in every language.
    devices->setToolTip(QStringLiteral("Wifi & ") + devices->toolTip());
    addButton(m_frame, "settingBtn", "btn_setting_normal.png", QString(), tr("Global settings"));
    addButton(m_frame, "questionBtn", "icon_question_normal.png", QString(), tr("FAQ & Contact us"));
    m_toolboxBtn = addButton(m_frame, "toolboxBtn", "toolsbox.png", QString(), tr("Show toolbox"));
    addButton(m_frame, "minBtn", "icon_minimaze_normal.png", QString(), QString());
    addButton(m_frame, "maxBtn", "icon_maxmaze_normal.png", QString(), QString());
    QPushButton *close = addButton(m_frame, "closeBtn", "icon_close_normal.png", "icon_close_hover.png", QString());
    close->setProperty("class", "btn");

    setStyleSheet("QWidget#main { background-image: url(:/assets/images/bg/color_bg_black.png); }"
                  "QLabel#title { color: #ffffff; }"
                  "QPushButton { border: none; color: rgb(255, 255, 255); }"
                  "QPushButton:hover { color: rgb(244, 244, 244); background-color: rgb(67, 76, 93); }"
                  "QPushButton:pressed { background-color: rgb(49, 117, 147); }");
    m_main->setStyleSheet("QWidget#main {background-color:rgb(36, 36, 36);}");
    m_toolboxBtn->hide();

    QMetaObject::connectSlotsByName(this);
}

QUIBToolBar::~QUIBToolBar() = default;

QPushButton *QUIBToolBar::addButton(QWidget *parent, const char *name, const QString &image, const QString &hoverImage,
                                    const QString &toolTip)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFixedSize(24, 24);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("class", "btn_3keys");
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    QString style = QString("QPushButton#%1 { border-image: url(%2%3); }").arg(name, kImages, image);
    if (!hoverImage.isEmpty())
        style += QString(" QPushButton#%1:hover { border-image: url(%2%3); }").arg(name, kImages, hoverImage);
    button->setStyleSheet(style);
    parent->layout()->addWidget(button);
    return button;
}

void QUIBToolBar::setTitle(QString title)
{
    static_cast<TitleLabel *>(m_title)->setFullText(title);
}

QString QUIBToolBar::title() const
{
    return static_cast<TitleLabel *>(m_title)->fullText();
}

void QUIBToolBar::setToolboxShown(bool shown)
{
    m_toolboxBtn->setVisible(!shown);
}

QString QUIBToolBar::restartNoticeText()
{
    return QCoreApplication::translate("QUIBToolBar", "Need to restart for the setting to take effect");
}

void QUIBToolBar::on_closeBtn_clicked()
{
    emit closeWinSignal();
}

void QUIBToolBar::on_maxBtn_clicked()
{
    sendBarEvent(AnalyticsNames::wp_device_btn_click, "bar_max");
    emit showMaxWinSignal();
}

void QUIBToolBar::on_minBtn_clicked()
{
    emit showMinWinSignal();
}

void QUIBToolBar::on_toolboxBtn_clicked()
{
    sendBarEvent(AnalyticsNames::wp_device_btn_click, "bar_showtools");
    emit toolboxClick();
}

void QUIBToolBar::on_devicesBtn_clicked()
{
    sendBarEvent(AnalyticsNames::wp_device_btn_click, "devices");
    emit devicesClick();
}

void QUIBToolBar::on_questionBtn_clicked()
{
    DeviceOpeners::openHelp(window());
}

void QUIBToolBar::on_settingBtn_clicked()
{
    sendBarEvent(AnalyticsNames::wp_launch_btn_click, "settings");
    // The opener shows the restart notice after OK. The dialog runs its own loop,
    // in which the session may end and delete this bar with its window: this is
    // the last statement.
    DeviceOpeners::openSettings(window(), restartNoticeText());
}

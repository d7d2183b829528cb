/*
 * Builds one row of the candidate list and turns its two button clicks into signals. The Ui class
 * creates the icon, label and buttons, and the widget forwards clicks as deleteItem and
 * settingButtonClick, without arguments and without changing itself. A receiver therefore finds
 * the row through sender() and its id. The row also watches its own enter and leave events to
 * switch between two style sheets.
 */
#include "smartkeyitem.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

namespace Ui {

class SmartKeyItem
{
    Q_DECLARE_TR_FUNCTIONS(SmartKeyItem)

public:
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widget = nullptr;
    QLabel *icon = nullptr;
    QLabel *text = nullptr;
    QPushButton *settingBtn = nullptr;
    QPushButton *delBtn = nullptr;

    void setupUi(QWidget *item)
    {
        item->setObjectName("SmartKeyItem");
        item->resize(352, 32);
        item->setMinimumWidth(320);
        verticalLayout = new QVBoxLayout(item);
        verticalLayout->setObjectName("verticalLayout");
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        widget = new QWidget(item);
        // Both style sheets in the header select "#widget", so the hover border depends on this
        // exact object name.
        widget->setObjectName("widget");
        auto *h = new QHBoxLayout(widget);
        h->setObjectName("horizontalLayout_3");
        h->setSpacing(4);
        h->setContentsMargins(4, 4, 4, 4);
        icon = new QLabel(widget);
        icon->setObjectName("icon");
        icon->setFixedSize(30, 24);
        icon->setBaseSize(24, 24);
        icon->setStyleSheet("image:url(:/assets/images/rule.png);");
        text = new QLabel(widget);
        text->setObjectName("text");
        // Descriptions come from key-map files, cloud ones included: never markup.
        text->setTextFormat(Qt::PlainText);
        text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        settingBtn = button("settingBtn", "image:url(:/assets/images/setting.png)");
        delBtn = button("delBtn", "image:url(:/assets/images/clear.png)");
        h->addWidget(icon);
        h->addWidget(text);
        h->addWidget(settingBtn);
        h->addWidget(delBtn);
        verticalLayout->addWidget(widget);
        retranslateUi(item);
        // Connects by object name: "settingBtn" and "delBtn" lead to on_settingBtn_clicked() and
        // on_delBtn_clicked(). It has to run after the children exist and carry their names.
        QMetaObject::connectSlotsByName(item);
    }

    void retranslateUi(QWidget *item)
    {
        item->setWindowTitle(QStringLiteral("Form"));
        widget->setProperty("class", QStringLiteral("border-lv1"));
        // Placeholder that stays until the owner of the row writes a position through text().
        text->setText(tr("Click setting button to setup"));
        settingBtn->setToolTip(tr("Settings"));
        delBtn->setToolTip(tr("Delete"));
    }

private:
    QPushButton *button(const char *name, const char *style)
    {
        auto *b = new QPushButton(widget);
        b->setObjectName(name);
        b->setFixedSize(24, 24);
        b->setBaseSize(16, 16);
        b->setStyleSheet(style);
        b->setFlat(false);
        b->setProperty("class", QString());
        return b;
    }
};

} // namespace Ui

SmartKeyItem::SmartKeyItem(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SmartKeyItem)
{
    ui->setupUi(this);
    m_text = ui->text;
    setStyleSheet(m_normalStyle);
    installEventFilter(this);
}

SmartKeyItem::~SmartKeyItem()
{
    // Frees just the struct of pointers; the widgets in it are children of the row and go with it.
    delete ui;
}

void SmartKeyItem::on_settingBtn_clicked()
{
    emit settingButtonClick();
}

void SmartKeyItem::on_delBtn_clicked()
{
    emit deleteItem();
}

// Installed on the row itself, so it sees events before the row handles them. It only swaps the
// style and passes the event to the base class, so nothing is swallowed.
bool SmartKeyItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::Enter)
            setStyleSheet(m_hoverStyle);
        else if (event->type() == QEvent::Leave)
            setStyleSheet(m_normalStyle);
    }
    return QWidget::eventFilter(watched, event);
}

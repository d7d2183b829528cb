/*
 * Builds the widget skeleton shared by the panels: a header area, a tree area and a button row
 * stacked inside one background frame. setupFrame creates the widgets and retranslateFrame then
 * fills in their texts and style classes, so the first must run before the second. Parts chosen by
 * option flags stay null when left out, and retranslateFrame tests those pointers instead of the
 * flags. The two free functions prepare a property tree and refresh a widget's styling.
 */
#include "panelform.h"

#include "propertybrowser/qttreepropertybrowser.h"
#include "propertybrowser/qtvariantproperty.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

void PanelForm::setupFrame(QWidget *panel, int options, bool horizontalHeader)
{
    // A name set by the caller is kept; otherwise the class name stands in, so that a style sheet
    // rule can still select the panel by name. metaObject() is virtual, and inside a constructor
    // it yields the class whose constructor is running.
    if (panel->objectName().isEmpty())
        panel->setObjectName(QString::fromLatin1(panel->metaObject()->className()));
    panel->resize(400, 300);
    verticalLayout_2 = new QVBoxLayout(panel);
    // The header layout below is called verticalLayout_3 in the vertical form and
    // horizontalLayout_2 in the horizontal one, so the outer name switches to keep the layout
    // names distinct within a panel.
    verticalLayout_2->setObjectName(horizontalHeader ? "verticalLayout_3" : "verticalLayout_2");
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);

    bg = new QFrame(panel);
    bg->setObjectName("bg");
    bg->setFrameShape(QFrame::StyledPanel);
    bg->setFrameShadow(QFrame::Raised);
    verticalLayout = new QVBoxLayout(bg);
    verticalLayout->setObjectName("verticalLayout");
    verticalLayout->setSpacing(8);
    const int margin = horizontalHeader ? 0 : 4;
    verticalLayout->setContentsMargins(margin, margin, margin, margin);

    diyProperties = new QWidget(bg);
    diyProperties->setObjectName("diyProperties");
    diyProperties->setMinimumSize(0, 0);
    if (horizontalHeader) {
        auto *h = new QHBoxLayout(diyProperties);
        h->setObjectName("horizontalLayout_2");
        h->setSpacing(8);
        diyLayout = h;
    } else {
        auto *v = new QVBoxLayout(diyProperties);
        v->setObjectName("verticalLayout_3");
        v->setSpacing(8);
        diyLayout = v;
    }
    diyLayout->setContentsMargins(0, 0, 0, 0);
    titleLbl = new QLabel(diyProperties);
    titleLbl->setObjectName("titleLbl");
    diyLayout->addWidget(titleLbl);

    // The flags combine as bits: WithDelete | KeyRowInFrame is 3, and 3 & 6 is 2, so the key row
    // is built; 3 & 2 picks the frame, and 3 & 1 adds the delete button further down. With both
    // key row flags set, the framed form wins.
    if (options & (KeyRowInFrame | KeyRowUnderTitle)) {
        QWidget *host = diyProperties;
        if (options & KeyRowInFrame) {
            frame = new QFrame(diyProperties);
            frame->setObjectName("frame");
            frame->setFrameShape(QFrame::StyledPanel);
            frame->setFrameShadow(QFrame::Raised);
            auto *v4 = new QVBoxLayout(frame);
            v4->setObjectName("verticalLayout_4");
            v4->setSpacing(0);
            v4->setContentsMargins(0, 0, 0, 0);
            host = frame;
        }
        frame_16 = new QFrame(host);
        frame_16->setObjectName("frame_16");
        frame_16->setFrameShape(QFrame::StyledPanel);
        frame_16->setFrameShadow(QFrame::Raised);
        auto *h22 = new QHBoxLayout(frame_16);
        h22->setObjectName("horizontalLayout_22");
        h22->setSpacing(16);
        h22->setContentsMargins(0, 0, 0, 0);
        label_60 = new QLabel(frame_16);
        label_60->setObjectName("label_60");
        label_60->setFixedWidth(80);
        label_60->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        icon = new QLabel(frame_16);
        icon->setObjectName("icon");
        icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        icon->setFixedSize(30, 24);
        icon->setBaseSize(24, 24);
        keyLbl = new QLabel(frame_16);
        keyLbl->setObjectName("keyLbl");
        keyLbl->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        keyLbl->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Label texts of keys come from key-map files: never markup.
        keyLbl->setTextFormat(Qt::PlainText);
        editButton = new QPushButton(frame_16);
        editButton->setObjectName("editButton");
        h22->addWidget(label_60);
        h22->addWidget(icon);
        h22->addWidget(keyLbl);
        h22->addWidget(editButton);
        // A non-null frame records that the framed form was chosen. This relies on setupFrame
        // running once on a fresh struct, since a frame left from an earlier call would be taken
        // for this one's.
        if (frame) {
            frame->layout()->addWidget(frame_16);
            diyLayout->addWidget(frame);
        } else {
            diyLayout->addWidget(frame_16);
        }
    }
    verticalLayout->addWidget(diyProperties);

    treeProperties = new QWidget(bg);
    treeProperties->setObjectName("treeProperties");
    // Expanding lets the tree area take the extra height, while the header and the buttons stay
    // near their natural size.
    treeProperties->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    treeLayout = new QVBoxLayout(treeProperties);
    treeLayout->setObjectName("treeLayout");
    treeLayout->setSpacing(8);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->addWidget(treeProperties);

    controlPanel = new QFrame(bg);
    controlPanel->setObjectName("controlPanel");
    controlPanel->setFrameShape(QFrame::StyledPanel);
    controlPanel->setFrameShadow(QFrame::Raised);
    controlPanel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    horizontalLayout = new QHBoxLayout(controlPanel);
    horizontalLayout->setObjectName("horizontalLayout");
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    backButton = new QPushButton(controlPanel);
    backButton->setObjectName("backButton");
    saveButton = new QPushButton(controlPanel);
    saveButton->setObjectName("saveButton");
    horizontalLayout->addWidget(backButton);
    horizontalLayout->addWidget(saveButton);
    if (options & WithDelete) {
        delBtn = new QPushButton(controlPanel);
        delBtn->setObjectName("delBtn");
        delBtn->setFixedSize(24, 24);
        delBtn->setSizeIncrement(0, 0);
        delBtn->setBaseSize(16, 16);
        delBtn->setStyleSheet("image:url(:/assets/images/clear.png)");
        delBtn->setFlat(false);
        delBtn->setProperty("class", QString());
        horizontalLayout->addWidget(delBtn);
    }
    verticalLayout->addWidget(controlPanel);
    verticalLayout_2->addWidget(bg);
}

void PanelForm::retranslateFrame(QWidget *panel, const char *context, const char *title)
{
    panel->setWindowTitle(QStringLiteral("Form"));
    // Style sheet rules that select on a dynamic property are matched when the widget is polished,
    // so a class changed on a widget already shown needs repolish() to take effect.
    bg->setProperty("class", QStringLiteral("bg-lv0"));
    titleLbl->setText(QCoreApplication::translate(context, title));
    titleLbl->setProperty("class", QStringLiteral("size-lv2"));
    //: Button: closes the panel.
    backButton->setText(tr("Back"));
    saveButton->setText(tr("Save"));
    if (delBtn)
        delBtn->setToolTip(tr("Delete"));
    if (frame_16) {
        //: Label: the keyboard or mouse key that works this on-screen key.
        label_60->setText(tr("Activate Key"));
        keyLbl->setProperty("class", QStringLiteral("text-lv1"));
        editButton->setText(tr("Edit Key"));
    }
}

void setUpPropertyTree(QtVariantPropertyManager *manager, QtVariantEditorFactory *factory,
                       QtTreePropertyBrowser *browser)
{
    factory->addPropertyManager(manager);
    browser->setFactoryForManager(manager, factory);
    browser->setPropertiesWithoutValueMarked(true);
    browser->setRootIsDecorated(false);
    // Doubles whatever the browser has now, so call this once per browser: 20 becomes 40, and a
    // second call would make it 80.
    browser->setIndentation(browser->indentation() * 2);
    browser->setHeaderVisible(false);
}

void repolish(QWidget *widget)
{
    // The style keeps the rules it matched earlier; unpolish drops them, polish matches again with
    // the current properties, and update schedules the repaint.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

/*
 * Builds the device window's widget tree in one pass and leaves pointers to its parts for the
 * window's code. Two vertical layouts and a horizontal one are nested: the outer one holds the
 * margin, the next stacks the bar over the content, and the last puts the picture beside the tool
 * box. The pointers are null until setupUi has run, and afterwards the widgets belong to the form
 * through Qt's parent chain, not to this object.
 */
#pragma once

#include "device/window/quibtoolbar.h"
#include "device/window/quibtoolbox.h"
#include "foundation/widgets/keepratiowidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace Ui {

// The device window's form: the tool bar above, the picture container and the
// tool box beside it, inside a 10-pixel margin that holds the shadow.
class VideoScreen
{
public:
    QVBoxLayout *videoScreenLayout = nullptr;
    QWidget *mainWidget = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QUIBToolBar *toolBarWidget = nullptr;
    QWidget *contentWidget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    KeepRatioWidget *keepRatioWigdet = nullptr;
    QUIBToolBox *toolBoxWidget = nullptr;

    // Call it once per form: a widget that already has a layout does not accept a second one.
    void setupUi(QWidget *form)
    {
        form->setObjectName("VideoScreen");
        // With the bar and the box visible this leaves the picture 400 - 20 - 32 = 348 by 800 - 20
        // - 32 = 748 pixels.
        form->resize(400, 800);
        // Fixed, so that the tool box stays right of the picture in right-to-left languages too.
        form->setLayoutDirection(Qt::LeftToRight);
        form->setStyleSheet("QToolTip {\n\tcolor: black;\n    background-color:white;\n}");

        videoScreenLayout = new QVBoxLayout(form);
        videoScreenLayout->setObjectName("videoScreenLayout");
        // showKeymappingGuide insets its layer by the same 10 pixels, so the two values must
        // change together.
        videoScreenLayout->setContentsMargins(10, 10, 10, 10);
        videoScreenLayout->setSpacing(0);

        mainWidget = new QWidget(form);
        mainWidget->setObjectName("mainWidget");
        verticalLayout = new QVBoxLayout(mainWidget);
        verticalLayout->setObjectName("verticalLayout");
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);

        toolBarWidget = new QUIBToolBar(mainWidget);
        toolBarWidget->setObjectName("toolBarWidget");
        toolBarWidget->setMinimumSize(360, 32);
        toolBarWidget->setFixedHeight(32);
        verticalLayout->addWidget(toolBarWidget);

        contentWidget = new QWidget(mainWidget);
        contentWidget->setObjectName("contentWidget");
        contentWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        contentWidget->setMinimumSize(0, 0);
        horizontalLayout = new QHBoxLayout(contentWidget);
        horizontalLayout->setObjectName("horizontalLayout");
        horizontalLayout->setSpacing(0);
        horizontalLayout->setContentsMargins(0, 0, 0, 0);

        keepRatioWigdet = new KeepRatioWidget(contentWidget);
        keepRatioWigdet->setObjectName("keepRatioWigdet");
        // The box has a fixed width, so extra width goes to the picture.
        keepRatioWigdet->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        horizontalLayout->addWidget(keepRatioWigdet);

        toolBoxWidget = new QUIBToolBox(contentWidget);
        toolBoxWidget->setObjectName("toolBoxWidget");
        toolBoxWidget->setMinimumSize(32, 400);
        toolBoxWidget->setFixedWidth(32);
        horizontalLayout->addWidget(toolBoxWidget);

        verticalLayout->addWidget(contentWidget);
        videoScreenLayout->addWidget(mainWidget);

        form->setWindowTitle(QStringLiteral("Form"));
    }
};

} // namespace Ui

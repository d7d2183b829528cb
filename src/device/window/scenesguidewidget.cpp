#include "scenesguidewidget.h"

#include "keymapping/keynames/keyname.h"
#include "ui_scenesguidewidget.h"

#include <QVector>

namespace {

const int kTitleMaxChars = 10;

// Cuts at code points, so a name of emoji or other astral characters never
// ends in half a surrogate pair.
QString sceneTitle(const QString &name)
{
    const QVector<uint> codePoints = name.toUcs4();
    if (codePoints.size() <= kTitleMaxChars)
        return name;
    return QString::fromUcs4(codePoints.constData(), kTitleMaxChars) + "...";
}

void fillShortcut(QLabel *label, const QString &storedKeyName)
{
    if (storedKeyName.isEmpty()) {
        label->setText(QString());
        return;
    }
    const QString keyLabel = KeyName::keyDisplayNameToLabel(KeyName::storedNameToDisplayName(storedKeyName));
    // The label goes into rich text: "<" or "&" must show as typed.
    QString text = label->text();
    label->setText(text.replace("%1", keyLabel.toHtmlEscaped()));
}

} // namespace

ScenesGuideWidget::ScenesGuideWidget(QWidget *parent)
    : QLabel(parent)
    , ui(new Ui::ScenesGuideWidget)
{
    ui->setupUi(this);
}

ScenesGuideWidget::~ScenesGuideWidget()
{
    delete ui;
}

void ScenesGuideWidget::setScenes(const QString &scene1Name, const QString &scene1Shortcut, const QString &scene2Name,
                                  const QString &scene2Shortcut)
{
    ui->scene1Title->setText(sceneTitle(scene1Name));
    fillShortcut(ui->scene1Shortcut, scene1Shortcut);
    ui->scene2Title->setText(sceneTitle(scene2Name));
    fillShortcut(ui->scene2Shortcut, scene2Shortcut);

    if (width() < height()) {
        ui->topDivLayout->removeWidget(ui->tipsLabel);
        ui->mainLayout->addWidget(ui->tipsLabel);
        ui->tipsLabel->setMaximumHeight(256);
    }
}

QRect ScenesGuideWidget::scenesRect() const
{
    return ui->scenesDiv->geometry();
}

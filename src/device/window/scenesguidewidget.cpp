#include "scenesguidewidget.h"

#include "keymapping/keynames/keyname.h"
#include "ui_scenesguidewidget.h"

#include <QCoreApplication>
#include <QLayout>
#include <QResizeEvent>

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
    // The label goes into rich text: "<" or "&" must show as typed. A narrow
    // column may wrap the line after the word before the key, never inside the
    // brackets.
    const QString key = keyLabel.toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
    QString text = label->text();
    if (text.contains(QLatin1String("[ %1 ]")))
        text.replace(QLatin1String("[ %1 ]"), QStringLiteral("[&nbsp;%1&nbsp;]").arg(key));
    else
        text.replace(QLatin1String("%1"), key);
    label->setText(text);
}

// The designed size of a text of the form, from its class.
int designedPointSize(const QWidget *label)
{
    const QString cls = label->property("class").toString();
    if (cls.contains(QLatin1String("size-lv0")))
        return 15;
    if (cls.contains(QLatin1String("size-lv1")))
        return 13;
    if (cls.contains(QLatin1String("size-lv2")))
        return 11;
    return 9;
}

constexpr int kSmallestPointSize = 6;

// Whole inside every widget that holds it, up to the guide.
bool wholeInside(const QWidget *widget, const QWidget *guide)
{
    for (const QWidget *w = widget; w && w != guide; w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        if (!parent || !parent->rect().contains(w->geometry()))
            return false;
    }
    return true;
}

// The label shows all its text: no line or word wider than it, no line below it.
bool textFits(const QLabel *label, const QWidget *guide)
{
    if (!wholeInside(label, guide) || label->width() < label->minimumSizeHint().width())
        return false;
    const int height = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
    return label->height() >= height;
}

// The shortcut on two lines: the word before the key above the bracket.
QString twoLines(const QString &oneLine)
{
    const int bracket = oneLine.indexOf(QLatin1String("[&nbsp;"));
    if (bracket < 0)
        return oneLine;
    const int span = oneLine.lastIndexOf(QLatin1String(" <span"), bracket);
    QString text = oneLine;
    if (span >= 0)
        text.replace(span, 1, QLatin1String("<br/>"));
    else
        text.insert(bracket, QLatin1String("<br/>"));
    return text;
}

} // namespace

ScenesGuideWidget::ScenesGuideWidget(QWidget *parent)
    : QLabel(parent)
    , ui(new Ui::ScenesGuideWidget)
{
    ui->setupUi(this);
    for (QLabel *label : {ui->tipsLabel, ui->scene1Title, ui->scene1Shortcut, ui->scene2Title, ui->scene2Shortcut}) {
        // The columns share the guide's width, whatever their texts ask for.
        label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
        m_fits.append({label, label->styleSheet(), QString(), designedPointSize(label), 0, false});
    }
    m_formReady = true;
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
    for (Fit &fit : m_fits) {
        if (fit.label == ui->scene1Shortcut || fit.label == ui->scene2Shortcut)
            fit.oneLine = fit.label->text();
    }

    if (width() < height()) {
        ui->topDivLayout->removeWidget(ui->tipsLabel);
        ui->mainLayout->addWidget(ui->tipsLabel);
        ui->tipsLabel->setMaximumHeight(256);
    }
    if (isVisible())
        fitTexts();
}

void ScenesGuideWidget::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // Until shown the frames inside are not laid out: showEvent fits then.
    if (m_formReady && isVisible())
        fitTexts();
}

void ScenesGuideWidget::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    fitTexts();
}

void ScenesGuideWidget::fitTexts()
{
    // A text that does not fit its place first breaks (a shortcut: the word
    // above the key), then gets a point smaller, until it fits: no language
    // and no window width cuts a word or a bracket off.
    for (Fit &fit : m_fits) {
        fit.size = fit.designed;
        fit.twoLines = false;
        applyFit(fit);
    }
    for (int round = 0; round < 24; ++round) {
        // A new font reaches the guide's layout through the layouts of the
        // frames between: each level posts its request to the next.
        for (int level = 0; level < 4; ++level)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        layout()->activate();
        bool allFit = true;
        for (Fit &fit : m_fits) {
            if (fit.label->text().isEmpty() || textFits(fit.label, this))
                continue;
            allFit = false;
            if (!fit.oneLine.isEmpty() && !fit.twoLines)
                fit.twoLines = true;
            else if (fit.size > kSmallestPointSize)
                --fit.size;
            applyFit(fit);
        }
        if (allFit)
            break;
    }
}

void ScenesGuideWidget::applyFit(Fit &fit)
{
    // The label's own sheet outranks the class sizes of the guide's sheet.
    const QString sheet = fit.baseSheet + QStringLiteral(" font-size: %1pt;").arg(fit.size);
    if (fit.label->styleSheet() != sheet)
        fit.label->setStyleSheet(sheet);
    if (!fit.oneLine.isEmpty()) {
        const QString text = fit.twoLines ? twoLines(fit.oneLine) : fit.oneLine;
        if (fit.label->text() != text)
            fit.label->setText(text);
    }
}

QRect ScenesGuideWidget::scenesRect() const
{
    return ui->scenesDiv->geometry();
}

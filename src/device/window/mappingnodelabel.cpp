#include "mappingnodelabel.h"

#include "foundation/config/config.h"

#include <algorithm>
#include <cmath>

MappingNodeLabel::MappingNodeLabel(QWidget *parent)
    : QLabel(parent)
{
    m_alpha = keysAlpha();
    m_textAlpha = std::min(0.85, m_alpha + 0.1);

    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // Key texts come from key maps of the web service: never read them as markup.
    setTextFormat(Qt::PlainText);
    setStyleSheet(QString("padding:2px; border: 1px solid rgba(0, 0, 0, %1); background-color: rgba(36, 36, 36, %2); "
                          "border-radius: 4px; color: rgba(255, 255, 255, %3); font-size:8pt;")
                      .arg(QString::number(m_alpha, 'g', 6), QString::number(m_alpha, 'g', 6),
                           QString::number(m_textAlpha, 'g', 6)));
}

MappingNodeLabel::~MappingNodeLabel() = default;

double MappingNodeLabel::keysAlpha()
{
    const double alpha = Config::instance()->getShowKeysAlpha();
    // Above 1 is not an opacity; a broken ini value (not a number, or below 0)
    // must not reach a style sheet either.
    if (!std::isfinite(alpha) || alpha < 0.0 || alpha > 1.0)
        return 0.75;
    return alpha;
}

void MappingNodeLabel::setKeyText(const QString &text)
{
    m_text = text;
    setText(text);
    // The style sheet's font and padding count only once the label is
    // polished; adjustSize polishes it first.
    adjustSize();
}

void MappingNodeLabel::setRedDot()
{
    setGeometry(0, 0, 4, 4);
    setStyleSheet("background-color: rgb(255, 0, 0); border-radius: 2px");
    m_isRedDot = true;
}

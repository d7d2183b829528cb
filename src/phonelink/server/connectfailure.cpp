/*
 * Joins a failure's fields into one line of text, leaving out the wait and the places when they
 * are unset.
 */
#include "phonelink/server/connectfailure.h"

#include <QMetaEnum>

QString ConnectFailure::describe() const
{
    QString text = QString::fromLatin1(QMetaEnum::fromType<Kind>().valueToKey(kind));
    // valueToKey gives null for a value that Kind does not declare, so the number stands in.
    if (text.isEmpty())
        text = QStringLiteral("kind %1").arg(int(kind));
    if (seconds > 0)
        text += QStringLiteral(" after %1 s").arg(seconds, 0, 'f', 2);
    text += QStringLiteral(": ");
    text += detail.isEmpty() ? QStringLiteral("(nothing said)") : detail;
    if (!places.isEmpty())
        text += QStringLiteral("; looked for at ") + places.join(QStringLiteral(", "));
    return text;
}

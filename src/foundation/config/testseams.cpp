/*
 * Feeds a test build its version, extra certificates and a time bound from outside; other builds
 * get an empty text, no change and 0.
 */
#include "testseams.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>

#ifndef QUIB_TEST_SEAMS
#define QUIB_TEST_SEAMS 0
#endif

namespace TestSeams {

bool enabled()
{
    return QUIB_TEST_SEAMS != 0;
}

QString versionOverride()
{
    if (!enabled())
        return QString();
    // Read once, on the first call: a later change to the file shows only after a restart.
    static const QString version = [] {
        QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/quib-test-version"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        // "2.10.3" passes, while "2." or "2.1-beta" counts as no version.
        const QString text = QString::fromLatin1(file.read(64)).trimmed();
        static const QRegularExpression dotted(QStringLiteral("^\\d{1,6}(\\.\\d{1,6}){0,5}$"));
        return dotted.match(text).hasMatch() ? text : QString();
    }();
    return version;
}

void trustTestCertificates()
{
    const QString file = qEnvironmentVariable("QUIB_TEST_CA_FILE");
    if (!enabled() || file.isEmpty())
        return;
    // Connections made with the default configuration pick this up only afterwards, so call it
    // before the first one.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificates(QSslCertificate::fromPath(file));
    QSslConfiguration::setDefaultConfiguration(ssl);
}

int lookupBoundMs()
{
    if (!enabled())
        return 0;
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("QUIB_TEST_LOOKUP_BOUND_MS", &ok);
    // Unset, unreadable, zero or negative gives 0; 900000 is cut to 600000.
    return ok && ms > 0 ? qMin(ms, 600000) : 0;
}

} // namespace TestSeams

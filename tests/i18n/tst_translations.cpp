// The translations measured against the sources. lupdate reads the sources into
// fresh files, as a refresh would; every language's file must hold exactly those
// texts, each finished and keeping its placeholders and markup. A text added to
// the program without translations, or a translation left behind by a removed
// text, fails here by name.
#include "translationcheck.h"

#include "support/testpaths.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace TranslationCheck;

Q_DECLARE_METATYPE(QVector<Message>)

namespace {

const QString kSourceLanguage = QStringLiteral("en");

QString sourceRoot()
{
    return QDir(QuibTest::sourceDir() + "/..").absolutePath();
}

QString tsPath(const QString &code)
{
    return sourceRoot() + "/src/resources/i18n/quib_zovo_pc_" + code + ".ts";
}

QString report(const QString &code, const QStringList &problems)
{
    return QStringLiteral("quib_zovo_pc_%1.ts, %2 problem(s) (refresh with scripts/translations.py):\n  %3")
        .arg(code)
        .arg(problems.size())
        .arg(problems.join(QStringLiteral("\n  ")));
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QVector<Message> m_fromSources;       // every text the sources translate
    QVector<Message> m_pluralFromSources; // those of them with plural forms
    QString m_lupdateReport;

    // lupdate into a new file, so that nothing of the committed files is kept.
    bool scanSources(const QStringList &options, const QString &name, QVector<Message> *messages)
    {
        const QString path = m_dir.path() + "/" + name;
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(QUIB_LUPDATE), QStringList{"-silent", "-no-obsolete", "-locations", "none"} +
                                                        options + QStringList{sourceRoot() + "/src", "-ts", path});
        if (!lupdate.waitForFinished(60000) || lupdate.exitCode() != 0) {
            qWarning() << "lupdate failed" << lupdate.readAll();
            return false;
        }
        m_lupdateReport += QString::fromLocal8Bit(lupdate.readAll());
        QString error;
        if (!readTs(path, messages, &error)) {
            qWarning().noquote() << error;
            return false;
        }
        return true;
    }

    static QStringList codes()
    {
        QStringList list;
        const QStringList names =
            QDir(sourceRoot() + "/src/resources/i18n").entryList({"quib_zovo_pc_*.ts"}, QDir::Files, QDir::Name);
        for (const QString &name : names)
            list << name.mid(int(strlen("quib_zovo_pc_"))).chopped(3);
        return list;
    }

    static void addLanguageRows()
    {
        QTest::addColumn<QString>("code");
        for (const QString &code : codes())
            QTest::newRow(qPrintable(code)) << code;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(scanSources({}, "sources.ts", &m_fromSources));
        QVERIFY(scanSources({"-pluralonly"}, "plural.ts", &m_pluralFromSources));
        // A reading that found nothing would pass every comparison below.
        const bool settingsTitle = std::any_of(m_fromSources.cbegin(), m_fromSources.cend(), [](const Message &m) {
            return m.context == QLatin1String("Settings") && m.source == QLatin1String("Settings");
        });
        QVERIFY(settingsTitle);
    }

    // The program offers eleven languages; each has its file.
    void everyOfferedLanguageHasATranslation()
    {
        QCOMPARE(codes(), QStringList({"ar", "en", "es", "in", "ja", "ko", "pt", "ru", "vi", "zh", "zh_TW"}));
    }

    // A tr() whose class lupdate cannot tie to a context (no Q_OBJECT) is looked
    // up at run time in another context than the one it is translated in.
    void sourcesTranslateInKnownContexts()
    {
        QVERIFY2(m_lupdateReport.trimmed().isEmpty(), qPrintable(m_lupdateReport));
    }

    void translationFollowsSources_data() { addLanguageRows(); }
    void translationFollowsSources()
    {
        QFETCH(QString, code);
        QVector<Message> translation;
        QString error;
        QVERIFY2(readTs(tsPath(code), &translation, &error), qPrintable(error));
        // English is the language of the sources: only plural forms need texts.
        const QStringList problems =
            staleness(code == kSourceLanguage ? m_pluralFromSources : m_fromSources, translation);
        QVERIFY2(problems.isEmpty(), qPrintable(report(code, problems)));
    }

    void everyTextTranslated_data() { addLanguageRows(); }
    void everyTextTranslated()
    {
        QFETCH(QString, code);
        QVector<Message> translation;
        QString error;
        QVERIFY2(readTs(tsPath(code), &translation, &error), qPrintable(error));
        const QStringList problems = faults(translation);
        QVERIFY2(problems.isEmpty(), qPrintable(report(code, problems)));
    }

    // The check itself: each kind of fault in a small translation is named.
    void checkNamesEachFault_data()
    {
        QTest::addColumn<QVector<Message>>("fromSources");
        QTest::addColumn<QVector<Message>>("translation");
        QTest::addColumn<QString>("expected");
        const Message connect{"Settings", "Connect %1", "", false, true, {"Подключить %1"}};
        const Message language{"Settings", "Language", "", false, true, {"Язык"}};
        const Message gone{"Settings", "Gone", "", false, true, {"Нет"}};
        const Message link{"Settings", "<a href=\"#m\">Try</a>", "", false, true, {"Попробуйте"}};
        const Message direction{"QGuiApplication", "QT_LAYOUT_DIRECTION", "c", false, true, {"справа"}};
        const Message rtl{"QGuiApplication", "QT_LAYOUT_DIRECTION", "c", false, true, {"RTL"}};
        const Message ltr{"QGuiApplication", "QT_LAYOUT_DIRECTION", "c", false, true, {"LTR"}};
        // The product's name in right-to-left text: with the mark after it, or
        // in a text of no right-to-left letters, it reads as it should.
        const Message name{"Settings", "QUIB+ helper", "", false, true, {QString::fromUtf8("مساعد QUIB+")}};
        const Message markedName{"Settings", "QUIB+ helper", "", false, true, {QString::fromUtf8("مساعد QUIB+\u200e")}};
        const Message latinName{"Settings", "QUIB+ | %1", "", false, true, {"QUIB+ | %1"}};
        Message unfinished = language;
        unfinished.finished = false;
        Message empty = language;
        empty.forms = QStringList{QString()};
        Message lost = connect;
        lost.forms = QStringList{"Подключить"};
        const QVector<Message> both{connect, language};

        QTest::newRow("missing") << both << QVector<Message>{connect} << "missing: Settings \"Language\"";
        QTest::newRow("stale") << both << QVector<Message>{connect, language, gone}
                               << "no longer in the sources: Settings \"Gone\"";
        QTest::newRow("unfinished") << both << QVector<Message>{connect, unfinished}
                                    << "not translated: Settings \"Language\"";
        QTest::newRow("empty") << both << QVector<Message>{connect, empty} << "not translated: Settings \"Language\"";
        QTest::newRow("placeholder lost") << both << QVector<Message>{lost, language} << "placeholders  in place of %1";
        QTest::newRow("markup lost") << QVector<Message>{link} << QVector<Message>{link} << "markup changed";
        QTest::newRow("direction") << QVector<Message>{direction} << QVector<Message>{direction}
                                   << "must be LTR or RTL";
        QTest::newRow("name turned") << QVector<Message>{rtl, name, latinName} << QVector<Message>{rtl, name, latinName}
                                     << "shows as +QUIB";
        QTest::newRow("name marked") << QVector<Message>{rtl, markedName, latinName}
                                     << QVector<Message>{rtl, markedName, latinName} << "";
        QTest::newRow("name left to right") << QVector<Message>{ltr, name} << QVector<Message>{ltr, name} << "";
    }

    void checkNamesEachFault()
    {
        QFETCH(QVector<Message>, fromSources);
        QFETCH(QVector<Message>, translation);
        QFETCH(QString, expected);
        const QStringList problems = staleness(fromSources, translation) + faults(translation);
        if (expected.isEmpty())
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        else
            QVERIFY2(problems.size() == 1 && problems.first().contains(expected), qPrintable(problems.join('\n')));
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"

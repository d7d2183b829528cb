// What the connecting page says for each way a connection fails, in every
// language: the page shows the translation of that kind's own sentences (read
// from the language's .ts file, as the translation check reads it), with every
// placeholder filled: the phone's name, the time really waited as the locale
// writes it, what adb or the phone's server said, the paths.
#include "phonelink/server/connectfailure.h"
#include "shell/connectingpage.h"
#include "shell/translation.h"

#include "foundation/config/config.h"
#include "translationcheck.h"

#include "support/testmain.h"
#include "support/testpaths.h"

#include <QDir>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

using namespace TranslationCheck;

namespace {

// This name fills the phone's placeholder. The page is started with the serial SERIAL01, so a
// sentence that shows the serial in place of the name is reported as lacking.
const QString kPhone = QStringLiteral("Pixel 7a");
// A wait that shows its decimals, as a real one does.
constexpr double kSeconds = 9.87;
// Reaches the page as the failure's detail and must come through unchanged. It may hold no percent
// sign followed by a digit, since the search for leftover placeholders covers the whole text of
// the page.
const QString kSaid = QStringLiteral("[server] ERROR: The server version (2.0) does not match the client (1.24)");
// Five kinds share this title, so what tells them apart is their first sentence.
const QString kNoPicture = QStringLiteral("No picture came from the phone");
const QString kNext = QStringLiteral("Unlock the phone and connect again; if it still fails, restart the phone.");
// Closes the rows that throw doubt on the server file itself: both ends of the server and the bad
// device information.
const QString kCheckVersion =
    QStringLiteral("Check that the server file is version %1, the one QUIB+ expects: %2 says how.");
const QString kReplug = QStringLiteral("Unplug the phone and plug it in again, then connect again.");
const QString kRestartAdb =
    QStringLiteral("If that does not help, restart adb: close QUIB+ and run \"adb kill-server\" in a terminal.");

// One sentence of the page: its English source and what fills its placeholders.
struct Sentence
{
    // Serves as the lookup key into the .ts file, so it must equal the text in the sources letter
    // for letter. A text not found there stays English and then fails against a translated page.
    QString source;
    // In the order of the placeholders' numbers, not the order in which they appear in the
    // sentence.
    QStringList args;
};

// One failure and what the page must say for it. The list of sentences may not be empty, and the
// one that tells the cause comes first, because the comparison between kinds takes the first.
struct Row
{
    const char *name;
    ConnectFailure failure;
    QString title;
    QList<Sentence> sentences;
};

// Every failure carries the wait and the places, whatever its kind, so the page has to pick what
// its kind needs. An empty detail is a case of its own: a server that ended then reads "without a
// word".
ConnectFailure failure(ConnectFailure::Kind kind, const QString &detail = QString(), double seconds = kSeconds)
{
    ConnectFailure f;
    f.kind = kind;
    f.detail = detail;
    f.seconds = seconds;
    // Two places, one with a space in its path, show that the page lists them all, one on each
    // line.
    f.places = QStringList{QStringLiteral("/opt/quib/tools/android-server"), QStringLiteral("/srv/a b/server")};
    return f;
}

} // namespace

// The table of failures is built once and then only read. Each language file is one test row, and
// within it a single page goes through the whole table.
class TestConnectFailureTexts : public QObject
{
    Q_OBJECT
    QVector<Row> m_rows;

    static QString sourceRoot() { return QDir(QuibTest::sourceDir() + "/..").absolutePath(); }

private slots:
    void initTestCase()
    {
        Config::instance()->init();
        // Where an installed copy keeps the file that tells about the server.
        const QString readme = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../tools/README.txt");
        // Three significant digits: 9.87 keeps both decimals, while 12.345 would become 12.3. The
        // text is made once, before a language is installed, and is expected in all of them.
        const QString secs = QLocale().toString(kSeconds, 'g', 3);
        const QString places = QStringLiteral("/opt/quib/tools/android-server\n/srv/a b/server");
        const Sentence check{kCheckVersion, {"1.24", readme}};
        const Sentence next{kNext, {}};
        // Sources stay in English here; the test looks up their translation for each language.
        // Only the last row makes its own text for the wait, 0.95, since the others use the common
        // one.
        m_rows = {
            {"server file missing",
             failure(ConnectFailure::ServerFileMissing),
             "The phone server file is missing",
             {{"QUIB+ sends this file to the phone to show its screen, and looked for it here:\n%1\n\nWhat the file "
               "is, where to get it and how to check it: %2",
               {places, readme}}}},
            {"push stalled",
             failure(ConnectFailure::PushStalled),
             "Sending to the phone stalled",
             {{"adb moved nothing to %1 for %2 seconds.", {kPhone, secs}}, {kReplug, {}}, {kRestartAdb, {}}}},
            {"push failed",
             failure(ConnectFailure::PushFailed, "remote couldn't create file"),
             "Could not send the phone server",
             {{"adb could not copy it to %1. adb said: %2", {kPhone, "remote couldn't create file"}},
              {"Unlock the phone.", {}}}},
            {"adb no answer",
             failure(ConnectFailure::AdbNoAnswer),
             "adb does not answer",
             {{"adb gave no answer for %2 seconds while connecting %1.", {kPhone, secs}}, {kRestartAdb, {}}}},
            {"tunnel refused",
             failure(ConnectFailure::TunnelRefused, "cannot bind listener"),
             "The phone refused the connection",
             {{"%1 refused both kinds of tunnel that QUIB+ asked adb for. adb said: %2",
               {kPhone, "cannot bind listener"}}}},
            {"no local port",
             failure(ConnectFailure::NoLocalPort),
             "No free local port",
             {{"Other programs hold the local ports QUIB+ offers the phone. Close programs that mirror phones and "
               "connect again.",
               {}}}},
            {"launch failed",
             failure(ConnectFailure::LaunchFailed, "device offline"),
             "Could not start the phone server",
             {{"adb could not run it on %1. adb said: %2", {kPhone, "device offline"}}, {kReplug, {}}}},
            {"server ended, with words",
             failure(ConnectFailure::ServerEnded, kSaid),
             "The phone server stopped",
             {{"It ended on %1 %2 seconds after it started. Its last words: %3", {kPhone, secs, kSaid}}, check}},
            {"server ended, without a word",
             failure(ConnectFailure::ServerEnded),
             "The phone server stopped",
             {{"It ended on %1 %2 seconds after it started, without a word.", {kPhone, secs}}, check}},
            {"never connected",
             failure(ConnectFailure::NeverConnected),
             kNoPicture,
             {{"The phone server runs on %1, but it did not connect to QUIB+ within %2 seconds.", {kPhone, secs}},
              next}},
            {"no device information",
             failure(ConnectFailure::NoDeviceInfo),
             kNoPicture,
             {{"The phone server on %1 connected, but did not tell its screen size within %2 seconds.", {kPhone, secs}},
              next}},
            {"bad device information",
             failure(ConnectFailure::BadDeviceInfo, "it told the picture size 0x1280"),
             kNoPicture,
             {{"The phone server on %1 connected, but broke off before it told a screen size that can be shown.",
               {kPhone}},
              check}},
            {"stream ended",
             failure(ConnectFailure::StreamEnded),
             kNoPicture,
             {{"The phone server on %1 ended the picture's stream before its first picture.", {kPhone}}, next}},
            {"no picture",
             failure(ConnectFailure::NoPicture),
             kNoPicture,
             {{"The phone server runs on %1, but no picture came within %2 seconds.", {kPhone, secs}}, next}},
            // A short wait is still a wait, not a server that stopped.
            {"no picture, under a second",
             failure(ConnectFailure::NoPicture, QString(), 0.95),
             kNoPicture,
             {{"The phone server runs on %1, but no picture came within %2 seconds.",
               {kPhone, QLocale().toString(0.95, 'g', 3)}},
              next}},
        };
    }

    void textsPerLanguage_data()
    {
        QTest::addColumn<QString>("code");
        const QStringList names =
            QDir(sourceRoot() + "/src/resources/i18n").entryList({"quib_zovo_pc_*.ts"}, QDir::Files, QDir::Name);
        // A wrong folder would give an empty list and nothing to test. A language added or removed
        // needs this number changed too.
        QCOMPARE(names.size(), 11);
        for (const QString &name : names) {
            // Cuts the prefix and the three characters of ".ts": "quib_zovo_pc_zh_TW.ts" gives
            // "zh_TW".
            const QString code = name.mid(int(qstrlen("quib_zovo_pc_"))).chopped(3);
            QTest::newRow(qPrintable(code)) << code;
        }
    }

    // Each kind's title and sentences, translated and filled; and no two kinds
    // share their first sentence, so that each says its own cause.
    void textsPerLanguage()
    {
        QFETCH(QString, code);
        QVector<Message> messages;
        QString error;
        QVERIFY2(readTs(sourceRoot() + "/src/resources/i18n/quib_zovo_pc_" + code + ".ts", &messages, &error),
                 qPrintable(error));
        QHash<QString, QString> translated;
        for (const Message &m : qAsConst(messages)) {
            // Unfinished and empty texts are left out, so their source is expected instead. The
            // disambiguation is not part of this key: of two messages with the same source, the
            // later one counts.
            if (m.context == QLatin1String("ConnectingPage") && m.finished && !m.forms.value(0).isEmpty())
                translated.insert(m.source, m.forms.value(0));
        }
        // Comes before the page is built, so that texts set during its construction are in this
        // language as well.
        QVERIFY(installTranslation(code));
        // English is the language of the sources: its file holds no texts. The
        // page reads without the marks that only steer a layout's direction.
        const auto inLanguage = [&](const QString &source) {
            QString text = translated.value(source, source);
            return text.remove(QChar(0x200E));
        };

        // Problems are gathered rather than failing at the first, so one run names every wrong row
        // of the language.
        QStringList problems;
        QHash<QString, int> firstSentences;
        ConnectingPage page;
        for (const Row &row : qAsConst(m_rows)) {
            page.start(QStringLiteral("SERIAL01"));
            page.setPhoneName(kPhone);
            page.showFailure(row.failure);
            const QString title = page.titleShown();
            const QString text = page.textShown();
            if (title != inLanguage(row.title))
                problems << QStringLiteral("%1: title \"%2\", not \"%3\"").arg(row.name, title, inLanguage(row.title));
            for (const Sentence &sentence : row.sentences) {
                QString expected = inLanguage(sentence.source);
                // Each call fills the lowest number left. In "adb gave no answer for %2 seconds
                // while connecting %1." the name goes to %1 first, though it stands last, and 9.87
                // then to %2.
                for (const QString &arg : sentence.args)
                    expected = expected.arg(arg);
                // Looks for the sentence anywhere in the text; the order of sentences and any
                // further words are not checked.
                if (!text.contains(expected))
                    problems << QStringLiteral("%1: \"%2\" lacks \"%3\"").arg(row.name, text, expected);
            }
            // Also covers sentences the row does not list. The report passes both values in one
            // call, which fills them in one pass, so a leftover %1 in the page's text is shown as
            // it is.
            if (text.contains(QRegularExpression("%\\d")))
                problems << QStringLiteral("%1: a placeholder is left: \"%2\"").arg(row.name, text);
            const QString first = inLanguage(row.sentences.first().source);
            // Compares the translated sentences before they are filled, so two kinds whose
            // translations fell together are caught even if the English differs. The two rows of
            // NoPicture share theirs rightly, as their kind is the same.
            if (firstSentences.contains(first) && firstSentences.value(first) != int(row.failure.kind))
                problems << QStringLiteral("%1 says what another kind says: \"%2\"").arg(row.name, first);
            firstSentences.insert(first, int(row.failure.kind));
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

QUIB_TEST_MAIN(TestConnectFailureTexts)
#include "tst_connectfailuretexts.moc"

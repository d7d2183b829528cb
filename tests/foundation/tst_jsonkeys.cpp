// The check for a key named twice in one JSON object, which every reader of
// outside JSON makes before Qt parses the text. Keys are equal as JSON defines
// them: after escapes, code unit for code unit, case and accents as they are.
#include "foundation/util/jsonkeys.h"

#include "support/testmain.h"

#include <QElapsedTimer>

namespace {

// Far beyond what one pass over these texts takes even under the sanitizers
// on a loaded machine; a pass that goes back over keys or nesting never ends
// within it.
constexpr int kSweepBoundMs = 60000;

} // namespace

class TestJsonKeys : public QObject
{
    Q_OBJECT
private slots:
    void repeatedKeys_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("key"); // the second naming as written, or null for none
        const QString none;
        QTest::newRow("flat") << QByteArray("{\"a\":1,\"a\":2}") << "a";
        QTest::newRow("arrays") << QByteArray("{\"a\":[1],\"a\":[2]}") << "a";
        QTest::newRow("objects, apart") << QByteArray("{\"a\":{\"x\":1},\"b\":0,\"a\":{\"y\":2}}") << "a";
        QTest::newRow("distinct") << QByteArray("{\"a\":1,\"b\":2,\"c\":{\"a\":3}}") << none;
        QTest::newRow("same key in sibling objects") << QByteArray("{\"a\":{\"a\":1},\"b\":{\"a\":2}}") << none;
        QTest::newRow("nested") << QByteArray("{\"x\":{\"y\":{\"a\":[1],\"a\":[2]}}}") << "a";
        QTest::newRow("inner repeats outer") << QByteArray("{\"a\":{\"a\":{\"a\":1}}}") << none;
        QTest::newRow("array of objects") << QByteArray("[{\"a\":1},{\"a\":2},{\"b\":1,\"b\":2}]") << "b";
        QTest::newRow("array of distinct objects") << QByteArray("[{\"a\":1},{\"a\":2}]") << none;
        QTest::newRow("strings in an array are no keys") << QByteArray("{\"a\":[\"a\",\"a\"],\"b\":1}") << none;
        QTest::newRow("key after an array value") << QByteArray("{\"a\":[1,\"a\",{\"a\":0}],\"a\":2}") << "a";
        QTest::newRow("values equal to keys") << QByteArray("{\"a\":\"a\",\"b\":\"a\",\"c\":\"b\"}") << none;
        QTest::newRow("escaped letter") << QByteArray("{\"\\u0061\":1,\"a\":2}") << "a";
        QTest::newRow("escaped upper hex") << QByteArray("{\"\\u00E9\":1,\"é\":2}") << "é";
        QTest::newRow("escaped slash") << QByteArray("{\"\\/\":1,\"/\":2}") << "/";
        QTest::newRow("escaped line end") << QByteArray("{\"x\\n\":1,\"x\\u000a\":2}") << "x\\u000a";
        QTest::newRow("escaped quote") << QByteArray("{\"a\\\"\":1,\"a\":2,\"a\\u0022\":3}") << "a\\u0022";
        QTest::newRow("escaped backslash") << QByteArray("{\"a\\\\\":1,\"a\":2}") << none;
        QTest::newRow("surrogate pair and raw")
            << QByteArray("{\"\\ud83d\\ude00\":1,\"\xF0\x9F\x98\x80\":2}") << QString::fromUtf8("\xF0\x9F\x98\x80");
        QTest::newRow("lone surrogates") << QByteArray("{\"\\ud83d\":1,\"\\ude00\":2,\"\\ud83d\":3}") << "\\ud83d";
        QTest::newRow("case") << QByteArray("{\"A\":1,\"a\":2}") << none;
        QTest::newRow("composed and decomposed") << QByteArray("{\"\\u00e9\":1,\"e\\u0301\":2}") << none;
        QTest::newRow("byte order mark inside") << QByteArray("{\"\357\273\277a\":1,\"a\":2}") << none;
        QTest::newRow("empty key") << QByteArray("{\"\":1,\"\":2}") << "";
        QTest::newRow("braces in strings")
            << QByteArray("{\"a\":\"}{\\\",\\\"a\\\":\",\"b\":\"{\\\"b\\\":1,\\\"b\\\":2}\"}") << none;
        QTest::newRow("brackets in keys") << QByteArray("{\"}\":1,\"{\":2,\"]\":{\"}\":3},\"}\":4}") << "}";
        QTest::newRow("spaces") << QByteArray(" {\n\t\"a\" : 1 ,\r\n \"a\"\t:\t2 } ") << "a";
        QTest::newRow("a scalar") << QByteArray("\"a\"") << none;
        QTest::newRow("empty") << QByteArray() << none;
    }
    void repeatedKeys()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, key);
        const QString error = jsonRepeatedKeyError(json);
        if (key.isNull()) {
            QCOMPARE(error, QString());
            return;
        }
        QVERIFY2(error.startsWith("the key \"" + key + "\" is named twice"), qPrintable(error));
    }

    // Where the second naming starts, so that a hand-edited file can be mended.
    void saysWhere()
    {
        const QByteArray json = "{\"scenes\":[{\"a\":1,\"b\":2,\"a\":3}]}";
        QVERIFY(jsonRepeatedKeyError(json).endsWith(QStringLiteral("(again at byte %1)").arg(json.indexOf("\"a\":3"))));
    }

    // Broken text is left to Qt: every cut of a document that names a key
    // twice ends, and reports the key once both namings are in.
    void everyCutEnds()
    {
        const QByteArray json = "{\"s\":[{\"k\":\"v\\\"}]\",\"n\":{\"a\":[1,2]},\"a\":{\"b\":[]},\"a\":[{}]}]}";
        const int second = json.lastIndexOf("\"a\"");
        for (int cut = 0; cut <= json.size(); ++cut) {
            const QString error = jsonRepeatedKeyError(json.left(cut));
            QCOMPARE(error.isEmpty(), cut < second + 3);
        }
        // Brackets that do not close what is open.
        for (const char *broken : {"]{\"a\":1,\"a\":2}", "{\"x\":1]{\"a\":1,\"a\":2}", "{\"a\":1,\"b\":[\"a\":2]}",
                                   "{\"a\":1,\"a", "\"\\", "{\"\\"}) {
            QVERIFY(jsonRepeatedKeyError(broken).isEmpty());
        }
    }

    // One pass, whatever the shape: many keys, deep nesting, long strings,
    // long keys that differ at their end only.
    void hugeTextsInOnePass_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("repeated");
        const int n = 400000;
        QByteArray manyKeys = "{";
        for (int i = 0; i < n; ++i)
            manyKeys += "\"k" + QByteArray::number(i) + "\":[" + QByteArray::number(i) + "],";
        QTest::newRow("many keys") << manyKeys + "\"end\":0}" << false;
        QTest::newRow("many keys, the last repeats the first") << manyKeys + "\"k0\":0}" << true;
        QTest::newRow("deep objects") << QByteArray("{\"a\":").repeated(n) + "1" + QByteArray("}").repeated(n) << false;
        QTest::newRow("deep objects, repeat at the bottom")
            << QByteArray("{\"a\":").repeated(n) + "{\"b\":1,\"b\":2}" + QByteArray("}").repeated(n) << true;
        QTest::newRow("deep arrays, never closed") << QByteArray(4 * n, '[') << false;
        QTest::newRow("long string of escapes")
            << "{\"a\":\"" + QByteArray("\\\"\\u0061{").repeated(n) + "\"}" << false;
        const QByteArray stem(4000, 'x');
        QByteArray longKeys = "{";
        for (int i = 0; i < 2000; ++i)
            longKeys += "\"" + stem + QByteArray::number(i) + "\":1,";
        QTest::newRow("long keys") << longKeys + "\"" + stem + "0\":2}" << true;
    }
    void hugeTextsInOnePass()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, repeated);
        QElapsedTimer spent;
        spent.start();
        QCOMPARE(!jsonRepeatedKeyError(json).isEmpty(), repeated);
        QVERIFY2(spent.elapsed() < kSweepBoundMs, qPrintable(QString::number(spent.elapsed())));
    }
};

QUIB_TEST_MAIN(TestJsonKeys)
#include "tst_jsonkeys.moc"

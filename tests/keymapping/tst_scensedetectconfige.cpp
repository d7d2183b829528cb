/*
 * Checks that encrypt and decrypt agree with OpenSSL's zero-padded output and undo each other.
 * Text is enciphered from its UTF-8 bytes into lower-case hex, and decrypt turns that hex back
 * into text. Both report through an int, 0 for success, and an out string that the tests preset to
 * "untouched" where they must show whether the call wrote to it. Each test builds its own object,
 * so the tests can run in any order.
 */
#include "keymapping/model/scensedetectconfige.h"

#include "support/opensslref.h"
#include "support/testmain.h"

class TestScenseDetectConfige : public QObject
{
    Q_OBJECT
private slots:
    void keyAndIvShape()
    {
        ScenseDetectConfige c;
        QCOMPARE(c.getKey().size(), 32);
        QCOMPARE(c.getIv().size(), 32);
        // Printable ASCII without the space takes one byte per character, so 32 characters are
        // also 32 bytes.
        for (QChar ch : c.getKey() + c.getIv())
            QVERIFY(ch.unicode() > 0x20 && ch.unicode() < 0x7f);
    }

    void matchesOpensslAndRoundTrips_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<int>("hexDigits");
        // The padding adds at least one zero byte, giving (bytes / 16 + 1) * 32 digits. Empty text
        // still fills one block, 16 bytes need a second one, and the 66 bytes of the finger print
        // row take five: 5 * 32 = 160.
        QTest::newRow("empty") << QString() << 32;
        QTest::newRow("15 chars") << "0123456789abcde" << 32;
        QTest::newRow("16 chars") << "0123456789abcdef" << 64;
        QTest::newRow("17 chars") << "0123456789abcdefg" << 64;
        QTest::newRow("finger print") << R"([{"colors":[{"color":"#ff8800","offset":"#101010"}],"pos_x":0.25}])" << 160;
        // 15 characters but 17 bytes: padding goes by bytes, so a zero byte
        // still ends the text and it comes back whole.
        QTest::newRow("utf-8") << QString::fromUtf8("开火0123456789ab") << 64;
    }
    void matchesOpensslAndRoundTrips()
    {
        QFETCH(QString, plain);
        QFETCH(int, hexDigits);
        ScenseDetectConfige c;
        QString hex;
        QCOMPARE(c.encrypt(c.getKey(), plain, c.getIv(), &hex), 0);
        QCOMPARE(hex.size(), hexDigits);
        QVERIFY(QRegularExpression("^[0-9a-f]+$").match(hex).hasMatch());
        // A round trip alone would pass if both directions shared the same mistake, so the cipher
        // text is also held against OpenSSL's.
        QCOMPARE(hex, QuibTest::opensslZeroPadEncrypt(c.getKey().toLatin1(), c.getIv().toLatin1(), plain.toUtf8()));
        QString back = "untouched";
        QCOMPARE(c.decrypt(c.getKey(), hex, c.getIv(), &back), 0);
        QCOMPARE(back, plain);
    }

    void ivBeyond16CharactersIsUnused()
    {
        ScenseDetectConfige c;
        const QString iv1 = c.getIv();
        // Still 32 characters long, so the length check passes and only the second half differs.
        const QString iv2 = iv1.left(16) + QString(16, 'x');
        QString a, b;
        QCOMPARE(c.encrypt(c.getKey(), "same text", iv1, &a), 0);
        QCOMPARE(c.encrypt(c.getKey(), "same text", iv2, &b), 0);
        QCOMPARE(a, b);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("iv");
        QTest::addColumn<QString>("cipherText");
        QTest::addColumn<int>("encryptResult");
        QTest::addColumn<int>("decryptResult");
        QTest::addColumn<QString>("message");
        const QString key = ScenseDetectConfige().getKey();
        const QString iv = ScenseDetectConfige().getIv();
        // 32 hex digits are 16 bytes, one whole block, so the rows using it are refused for their
        // key or IV and not for the cipher text.
        const QString block = QString(32, 'a');
        QTest::newRow("31-char key") << key.left(31) << iv << block << -1 << -1 << "scensedata len error!";
        QTest::newRow("16-char IV") << key << iv.left(16) << block << -1 << -1 << "scensedata len iv error!";
        QTest::newRow("64-bit key") << key.left(8) << iv.left(8) << block << -2 << -2 << "";
        // 30 digits make 15 bytes. encrypt never sees this field and succeeds; only decrypt
        // refuses.
        QTest::newRow("half a block") << key << iv << QString(30, 'a') << 0 << -4 << "";
    }
    void refusals()
    {
        QFETCH(QString, key);
        QFETCH(QString, iv);
        QFETCH(QString, cipherText);
        QFETCH(int, encryptResult);
        QFETCH(int, decryptResult);
        QFETCH(QString, message);
        ScenseDetectConfige c;
        if (!message.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, message.toLatin1());
        QString out = "untouched";
        QCOMPARE(c.encrypt(key, "text", iv, &out), encryptResult);
        if (encryptResult != 0)
            QCOMPARE(out, QString("untouched"));
        // The last row's encrypt succeeds and overwrites out, so it is set again before decrypt.
        out = "untouched";
        // An ignored message is used up by one match, and a missing one fails the test, so decrypt
        // needs its own.
        if (!message.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, message.toLatin1());
        QCOMPARE(c.decrypt(key, cipherText, iv, &out), decryptResult);
        QCOMPARE(out, QString("untouched"));
    }

    // A field with no cipher bytes at all (none, or only characters that are not
    // hex digits) holds no blocks: it deciphers to the empty text.
    void noBytesDecipherToNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("no text") << QString();
        QTest::newRow("only non-hex") << "zzzz";
    }
    void noBytesDecipherToNothing()
    {
        QFETCH(QString, field);
        ScenseDetectConfige c;
        QString out = "untouched";
        QCOMPARE(c.decrypt(c.getKey(), field, c.getIv(), &out), 0);
        QCOMPARE(out, QString());
    }

    void nonHexCharactersAreSkipped()
    {
        ScenseDetectConfige c;
        QString hex;
        QCOMPARE(c.encrypt(c.getKey(), "[1,2]", c.getIv(), &hex), 0);
        QString spaced;
        // The 5 bytes give 32 digits, which become 16 upper-case pairs with a space after each, so
        // this covers letter case as well as separators.
        for (int i = 0; i < hex.size(); i += 2)
            spaced += hex.mid(i, 2).toUpper() + ' ';
        QString back;
        QCOMPARE(c.decrypt(c.getKey(), spaced, c.getIv(), &back), 0);
        QCOMPARE(back, QString("[1,2]"));
    }
};

QUIB_TEST_MAIN(TestScenseDetectConfige)
#include "tst_scensedetectconfige.moc"

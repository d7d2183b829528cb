/*
 * Checks the text encryption against OpenSSL's output, and the big-endian stream helpers and the
 * colour parser against fixed values. Encrypted text goes back through decrypt in lower case, in
 * upper case and broken up by separators. The failure tests rest on one rule: a call that returns
 * an error code leaves its output string alone, which the word "untouched" placed there beforehand
 * brings to light.
 */
#include "foundation/util/bytestream.h"
#include "foundation/util/crpytutil.h"

#include "support/opensslref.h"
#include "support/testmain.h"

#include <QBuffer>

class TestCrpytUtil : public QObject
{
    Q_OBJECT
private slots:
    // The lengths lie around the 16-byte block. The utf-8 row shows that bytes count and not
    // characters: its 13 characters are 21 bytes, so it needs two blocks where 13 bytes would fit
    // in one.
    void matchesOpenssl_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("iv");
        QTest::addColumn<QString>("plain");
        const QString key = CrpytUtil::keyString();
        const QString iv = CrpytUtil::ivString();
        QTest::newRow("empty") << key << iv << QString();
        QTest::newRow("one char") << key << iv << "a";
        QTest::newRow("15 chars") << key << iv << "0123456789abcde";
        QTest::newRow("16 chars") << key << iv << "0123456789abcdef";
        QTest::newRow("json") << key << iv << R"([{"x":0.25,"y":0.5,"color":"#ff8800"}])";
        QTest::newRow("utf-8") << key << iv << QString::fromUtf8("开火键 ✓ 0123456");
        QTest::newRow("aes-128") << "0123456789abcdef"
                                 << "fedcba9876543210"
                                 << "hello world";
    }
    void matchesOpenssl()
    {
        QFETCH(QString, key);
        QFETCH(QString, iv);
        QFETCH(QString, plain);
        QString out;
        QCOMPARE(CrpytUtil::encrypt(key, plain, iv, &out), 0);
        QCOMPARE(out, QuibTest::opensslZeroPadEncrypt(key.toUtf8(), iv.toUtf8(), plain.toUtf8()));
        QCOMPARE(out.size() % 32, 0);
        // There is one block more than the whole blocks of the text, at 32 hex digits each: 15
        // bytes give 32 digits, and 16 bytes give 64. An empty text still gives one block.
        QCOMPARE(out.size(), (plain.toUtf8().size() / 16 + 1) * 32);
        QCOMPARE(out, out.toLower());

        // Not empty to begin with, so the "empty" row passes only if decrypt really writes an
        // empty result.
        QString back = "untouched";
        QCOMPARE(CrpytUtil::decrypt(key, out, iv, &back), 0);
        QCOMPARE(back, plain);
        QCOMPARE(CrpytUtil::decrypt(key, out.toUpper(), iv, &back), 0);
        QCOMPARE(back, plain);

        // A stored text broken into lines or spaced out still reads back: what is
        // not a hex digit is skipped.
        QString spaced;
        // Separators go between bytes, never inside a pair of digits. i % 32 is 30 at the last
        // byte of a block, which puts a line break after every 32 digits.
        for (int i = 0; i < out.size(); i += 2)
            spaced += out.mid(i, 2) + (i % 32 == 30 ? "\r\n" : " \t-");
        back.clear();
        QCOMPARE(CrpytUtil::decrypt(key, " " + spaced, iv, &back), 0);
        QCOMPARE(back, plain);
    }

    // Equal lengths are not enough: 24/24 is refused with -1 and 8/8 with -2.
    void keyAndIvLengths_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("iv");
        QTest::addColumn<int>("code");
        QTest::newRow("16/16") << "0123456789abcdef"
                               << "0123456789abcdef" << 0;
        QTest::newRow("16/32") << "0123456789abcdef" << CrpytUtil::ivString() << -1;
        QTest::newRow("8/8") << "01234567"
                             << "01234567" << -2;
        QTest::newRow("24/24") << QString(24, 'k') << QString(24, 'i') << -1;
        QTest::newRow("empty") << QString() << QString() << -1;
    }
    void keyAndIvLengths()
    {
        QFETCH(QString, key);
        QFETCH(QString, iv);
        QFETCH(int, code);
        QString out = "untouched";
        QCOMPARE(CrpytUtil::encrypt(key, "text", iv, &out), code);
        if (code != 0)
            QCOMPARE(out, QString("untouched"));
        QString plain = "untouched";
        // The 32 zeros are one whole block, so a refusal can only come from the key and the iv.
        QCOMPARE(CrpytUtil::decrypt(key, QString(32, '0'), iv, &plain), code);
        if (code != 0)
            QCOMPARE(plain, QString("untouched"));
    }

    // What counts is the number of digits left once other characters are skipped, and it has to
    // make whole blocks, at least one. "not hex" has 32 characters but only 30 digits, or 15
    // bytes.
    void hostileCipherText_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::newRow("empty") << QString();
        QTest::newRow("only separators") << " \n\t-zz ";
        QTest::newRow("block and a digit") << QString(33, 'a');
        QTest::newRow("not hex") << QString(30, 'a') + "zz";
        QTest::newRow("spaces") << QString(30, 'a') + "  ";
        QTest::newRow("half block") << QString(16, 'a');
        QTest::newRow("block and a byte") << QString(34, 'a');
        QTest::newRow("non-ascii") << QString(30, 'a') + QString::fromUtf8("é");
    }
    void hostileCipherText()
    {
        QFETCH(QString, hex);
        QString out = "untouched";
        QCOMPARE(CrpytUtil::decrypt(CrpytUtil::keyString(), hex, CrpytUtil::ivString(), &out),
                 int(CrpytUtil::BadCipherText));
        QCOMPARE(out, QString("untouched"));
    }

    void garbageBlocksDecryptWithoutOverrun()
    {
        // Whole blocks of random-looking data decipher to something; the result is
        // cut at the first NUL and never read past the buffer.
        QString out;
        // The test also fails if this message is missing, so the count is checked too: 64 digits
        // are 32 bytes.
        QTest::ignoreMessage(QtDebugMsg, "cmd size 32"); // the decoded byte count is traced
        QCOMPARE(CrpytUtil::decrypt(CrpytUtil::keyString(), QString(64, 'f'), CrpytUtil::ivString(), &out), 0);
        QVERIFY(out.size() <= 32); // invalid UTF-8 becomes replacement characters, one per byte at most
    }

    void bigEndianWriters()
    {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        writeUInt16BE(&buffer, 0x1234);
        writeUInt32BE(&buffer, 0xA1B2C3D4);
        writeUInt64BE(&buffer, 0x0102030405060708ULL);
        // 2 + 4 + 8 bytes with nothing between them, the highest byte of each number first.
        QCOMPARE(buffer.data().toHex(), QByteArray("1234a1b2c3d40102030405060708"));
    }

    void bigEndianReader()
    {
        QBuffer buffer;
        // The fourth byte is 80: widened as a signed number, it would turn the result into
        // FFFFFF80. The two bytes after it must stay unread.
        buffer.setData(QByteArray::fromHex("ff000080017f"));
        buffer.open(QIODevice::ReadOnly);
        QCOMPARE(readUInt32BE(&buffer), 0xFF000080u);
        QCOMPARE(buffer.pos(), 4);
        QCOMPARE(readUInt32BE(nullptr), 0xFFFFFFFFu);
    }

    // 0xFFFFFFFF is the answer to text that is no colour. Six digits leave the top byte 0, eight
    // fill all of it, and ten are refused because they do not fit in 32 bits.
    void hexColors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("value");
        QTest::newRow("hash") << "#00ff00" << 0x0000FF00u;
        QTest::newRow("bare") << "FF8800" << 0x00FF8800u;
        QTest::newRow("eight digits") << "#80112233" << 0x80112233u;
        QTest::newRow("two hashes") << "##00" << 0xFFFFFFFFu;
        QTest::newRow("empty") << "" << 0xFFFFFFFFu;
        QTest::newRow("null") << QString() << 0xFFFFFFFFu;
        QTest::newRow("not hex") << "#zzzzzz" << 0xFFFFFFFFu;
        QTest::newRow("too long") << "#1234567890" << 0xFFFFFFFFu;
    }
    void hexColors()
    {
        QFETCH(QString, text);
        QFETCH(quint32, value);
        QCOMPARE(parseHexColor(text), value);
    }
};

QUIB_TEST_MAIN(TestCrpytUtil)
#include "tst_crpytutil.moc"

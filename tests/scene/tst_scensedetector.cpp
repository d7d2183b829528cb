// The scene detector as a pure unit: key maps in their stored form (finger
// prints enciphered by our tool from clear-text fixtures), batches of samples
// as the GL view delivers them.
#include "keymapping/model/keymapobj.h"
#include "keymapping/scene/scensedetector.h"

#include "support/testmain.h"
#include "support/testpaths.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

using K = KeyMapObj;
using Positions = QHash<int, QPointF>;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A sample as the view reports it: red in the low byte.
SampledColor sample(quint32 rgb)
{
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

} // namespace

class TestScenseDetector : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    K m_keyMap;

    // The clear-text key map, edited, enciphered and loaded into m_keyMap.
    bool load(const QString &fixture, const QString &from = QString(), const QString &to = QString())
    {
        QString clear = QString::fromUtf8(readAll(QuibTest::fixturePath(fixture)));
        if (!from.isEmpty()) {
            if (!clear.contains(from))
                return false;
            clear.replace(from, to);
        }
        const QString in = m_dir.filePath("clear.json");
        const QString out = m_dir.filePath("stored.json");
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(clear.toUtf8()) < 0)
            return false;
        f.close();
        QProcess p;
        p.start(QuibTest::buildDir() + "/tests/keymapping/keymap_encipher", {in, out});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return false;
        const QByteArray stored = readAll(out);
        // The stored form carries no clear finger print.
        if (stored.contains("#aa0000"))
            return false;
        m_keyMap.loadFromJson(QString::fromUtf8(stored));
        return m_keyMap.getScenseCount() > 0 || clear.contains("\"scenes\": []");
    }

    int scense(const QString &name) { return m_keyMap.getScenseByName(name)->id; }
    int point(const QString &name, int index)
    {
        return m_keyMap.getScenseByName(name)->finger_print_points.at(index).id;
    }
    const K::KeyMapNode &node(const QString &scenseName, const QString &memo)
    {
        for (const K::KeyMapNode &n : m_keyMap.getScenseByName(scenseName)->key_mapping) {
            if (n.memo == memo)
                return n;
        }
        static const K::KeyMapNode none;
        return none;
    }
    int candidatePoint(const QString &scenseName, const QString &memo, int candidate, int index)
    {
        return node(scenseName, memo).pos_info.at(candidate).finger_print.at(index).id;
    }

    // A detector of the fixture whose current scene is Driving (the default).
    void driving(ScenseDetector &detector)
    {
        detector.loadScenses(&m_keyMap);
        const SampledColorHash none;
        detector.doEmitScenseChangeSignal(&none);
        QCOMPARE(detector.currentScenseId(), scense("Driving"));
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Offsets apply to the packed number, wrap modulo 2^32 and are clamped to
    // 24 bits; text that does not parse counts as 0xFFFFFFFF.
    void colorRange_data()
    {
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<uint>("lo");
        QTest::addColumn<uint>("hi");
        QTest::newRow("plain") << "#123456"
                               << "#000010" << 0x123446u << 0x123466u;
        QTest::newRow("not per channel") << "#123456"
                                         << "#010101" << 0x113355u << 0x133557u;
        QTest::newRow("low clamp") << "#000005"
                                   << "#000010" << 0x0u << 0x15u;
        QTest::newRow("high clamp") << "#FFFFF0"
                                    << "#000020" << 0xFFFFD0u << 0xFFFFFFu;
        QTest::newRow("no hash sign") << "abcdef"
                                      << "0" << 0xABCDEFu << 0xABCDEFu;
        QTest::newRow("alpha byte is no colour") << "#FF123456"
                                                 << "#000010" << 0x123446u << 0x123466u;
        QTest::newRow("eight digits of white") << "FFFFFFFF"
                                               << "00000000" << 0xFFFFFFu << 0xFFFFFFu;
        QTest::newRow("unparsable colour, no offset") << "red"
                                                      << "#000000" << 0x0u << 0xFFFFFFu;
        QTest::newRow("unparsable colour, offset") << "red"
                                                   << "#000010" << 0x0u << 0xFu;
        QTest::newRow("empty colour") << ""
                                      << "#000010" << 0x0u << 0xFu;
        QTest::newRow("unparsable offset matches nothing") << "#123456"
                                                           << "x" << 0x123457u << 0x123455u;
    }
    void colorRange()
    {
        QFETCH(QString, color);
        QFETCH(QString, offset);
        QFETCH(uint, lo);
        QFETCH(uint, hi);
        const ScenseDetector::ColorRange r = ScenseDetector::colorRange(color, offset);
        QCOMPARE(QString::number(r.lo, 16), QString::number(lo, 16));
        QCOMPARE(QString::number(r.hi, 16), QString::number(hi, 16));
    }

    // Loading tells nothing; the first batch, even an empty one, makes the
    // default current once. Null batches are empty ones.
    void emptyBatchMakesTheDefaultCurrentOnce()
    {
        QVERIFY(load("scene/data/scenes.clear.json"));
        ScenseDetector detector;
        QSignalSpy change(&detector, &ScenseDetector::scenseChange);
        detector.loadScenses(&m_keyMap);
        QCOMPARE(change.size(), 0);
        QCOMPARE(detector.currentScenseId(), -1);
        QCOMPARE(detector.defaultScenseId(), scense("Driving"));
        detector.doEmitScenseChangeSignal(nullptr);
        const SampledColorHash none;
        detector.doEmitScenseChangeSignal(&none);
        QCOMPARE(change.size(), 1);
        QCOMPARE(change.at(0).at(0).toInt(), scense("Driving"));
    }

    // A scene switches only when all its coloured points match within one
    // batch, and is announced once. A colourless point does not count.
    void partialAndCompleteMatches()
    {
        QVERIFY(load("scene/data/scenes.clear.json"));
        ScenseDetector detector;
        driving(detector);
        QSignalSpy change(&detector, &ScenseDetector::scenseChange);
        const int p0 = point("Lobby", 0);
        const int p1 = point("Lobby", 1);
        SampledColorHash batch{{p0, sample(0x102025)}, {p1, sample(0x405071)}, {4711, sample(0)}};
        detector.doEmitScenseChangeSignal(&batch);
        QCOMPARE(change.size(), 0);
        batch[p1] = sample(0xFFFFFF); // its second colour
        detector.doEmitScenseChangeSignal(&batch);
        QCOMPARE(change.size(), 1);
        QCOMPARE(change.at(0).at(0).toInt(), scense("Lobby"));
        detector.doEmitScenseChangeSignal(&batch);
        // Nothing matching falls back to nothing: the scene stays.
        const SampledColorHash none;
        detector.doEmitScenseChangeSignal(&none);
        QCOMPARE(change.size(), 1);
        QCOMPARE(detector.currentScenseId(), scense("Lobby"));
    }

    // A one-point scene switches on that point alone; the sample carries red
    // in its low byte and the top byte is no colour.
    void onePointSceneAndByteOrder()
    {
        QVERIFY(load("scene/data/scenes.clear.json"));
        ScenseDetector detector;
        driving(detector);
        QSignalSpy change(&detector, &ScenseDetector::scenseChange);
        SampledColorHash batch{{point("Swim", 0), 0x00112233}}; // read as 0x332211
        detector.doEmitScenseChangeSignal(&batch);
        QCOMPARE(change.size(), 0);
        batch[point("Swim", 0)] = 0xFF332211;
        detector.doEmitScenseChangeSignal(&batch);
        QCOMPARE(change.size(), 1);
        QCOMPARE(change.at(0).at(0).toInt(), scense("Swim"));
    }

    // A colour with an alpha byte must not make a point that matches every pixel.
    void alphaByteDoesNotMatchEverything()
    {
        QVERIFY(load("scene/data/scenes.clear.json", "\"#112233\"", "\"#FF112233\""));
        ScenseDetector detector;
        driving(detector);
        QSignalSpy change(&detector, &ScenseDetector::scenseChange);
        SampledColorHash batch{{point("Swim", 0), sample(0x000000)}};
        detector.doEmitScenseChangeSignal(&batch);
        QCOMPARE(change.size(), 0);
        batch[point("Swim", 0)] = sample(0x112233);
        detector.doEmitScenseChangeSignal(&batch);
        QCOMPARE(change.size(), 1);
    }

    void defaults_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("expected"); // scene name, or empty for none
        QTest::newRow("flagged") << QString() << QString() << "Driving";
        QTest::newRow("none flagged: the first") << "\"is_default\": true"
                                                 << "\"is_default\": false"
                                                 << "Lobby";
        QTest::newRow("several flagged: the last") << "\"is_default\": false"
                                                   << "\"is_default\": true"
                                                   << "Map";
    }
    void defaults()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, expected);
        QVERIFY(load("scene/data/scenes.clear.json", from, to));
        ScenseDetector detector;
        detector.loadScenses(&m_keyMap);
        QCOMPARE(detector.defaultScenseId(), scense(expected));
    }

    // Without scenes there is nothing to announce; a null key map keeps what
    // was loaded, current scene included.
    void noScenesAndNullKeyMap()
    {
        QVERIFY(load("scene/data/scenes.clear.json"));
        ScenseDetector detector;
        driving(detector);
        QSignalSpy change(&detector, &ScenseDetector::scenseChange);
        detector.loadScenses(nullptr);
        QCOMPARE(detector.currentScenseId(), scense("Driving"));
        SampledColorHash batch{{point("Swim", 0), sample(0x112233)}};
        detector.doEmitScenseChangeSignal(&batch);
        QCOMPARE(change.size(), 1);

        K empty;
        empty.loadFromJson("{\"scenes\": []}");
        detector.loadScenses(&empty);
        QCOMPARE(detector.currentScenseId(), -1);
        QCOMPARE(detector.defaultScenseId(), -1);
        const SampledColorHash none;
        detector.doEmitScenseChangeSignal(&none);
        detector.doEmitScenseChangeSignal(&batch);
        QCOMPARE(change.size(), 1);
    }

    // Smart keys of the detector's current scene: a complete candidate gives
    // its position; a key without one is to be cleared; a candidate with a
    // colourless point never completes; other scenes' points are ignored.
    void smartKeyPositions()
    {
        QVERIFY(load("scene/data/scenes.clear.json"));
        ScenseDetector detector;
        QSignalSpy update(&detector, &ScenseDetector::dynamicKeyPosUpdate);
        const int door = node("Driving", "door").id;
        const int loot = node("Driving", "loot").id;
        const int dive = node("Swim", "dive").id;
        const int a = candidatePoint("Driving", "door", 0, 0);
        const int b0 = candidatePoint("Driving", "door", 1, 0);
        const int b1 = candidatePoint("Driving", "door", 1, 1);
        const int lootPoint = candidatePoint("Driving", "loot", 0, 0);
        const int divePoint = candidatePoint("Swim", "dive", 0, 0);

        // No current scene yet: no scene's keys count.
        SampledColorHash batch{{a, sample(0xFFFFFF)}, {divePoint, sample(0xFFFFFF)}};
        detector.loadScenses(&m_keyMap);
        detector.updateDynamicKeyPos(&batch);
        QCOMPARE(update.size(), 0);

        driving(detector);
        batch.insert(lootPoint, sample(0xFFFFFF));
        batch.insert(b0, sample(0x0000FB));
        detector.updateDynamicKeyPos(&batch);
        QCOMPARE(update.size(), 1);
        auto positions = update.at(0).at(0).value<Positions>();
        QCOMPARE(positions, (Positions{{door, QPointF(0.2, 0.3)}}));
        QCOMPARE(update.at(0).at(1).value<QSet<int>>(), (QSet<int>{loot}));
        QVERIFY(!positions.contains(dive));

        // Both candidates complete: either position.
        batch.insert(b1, sample(0xFF00FF));
        detector.updateDynamicKeyPos(&batch);
        positions = update.at(1).at(0).value<Positions>();
        QCOMPARE(positions.size(), 1);
        QVERIFY(positions.value(door) == QPointF(0.2, 0.3) || positions.value(door) == QPointF(0.7, 0.8));

        // Nothing matches: both keys are cleared. A null batch says nothing.
        const SampledColorHash none;
        detector.updateDynamicKeyPos(&none);
        QVERIFY(update.at(2).at(0).value<Positions>().isEmpty());
        QCOMPARE(update.at(2).at(1).value<QSet<int>>(), (QSet<int>{door, loot}));
        detector.updateDynamicKeyPos(nullptr);
        QCOMPARE(update.size(), 3);

        // A scene without smart keys has nothing to say.
        SampledColorHash lobby{{point("Lobby", 0), sample(0x102030)}, {point("Lobby", 1), sample(0xFFFFFF)}};
        detector.doEmitScenseChangeSignal(&lobby);
        QCOMPARE(detector.currentScenseId(), scense("Lobby"));
        detector.updateDynamicKeyPos(&batch);
        QCOMPARE(update.size(), 3);
    }
};

QUIB_TEST_MAIN(TestScenseDetector)
#include "tst_scensedetector.moc"

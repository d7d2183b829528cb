/*
 * Checks the small script language attached to a key: parsing text into steps, writing the steps
 * back as text, and finding or moving the point a script clicks. parseScript draws ids from the
 * document and appends to the node's press or release list, chosen by its last argument;
 * formatScript reads the same lists. Parsed steps are compared through describe(), which turns a
 * list into one line of text.
 */
#include "keymapping/model/keymapobj.h"

#include "support/testmain.h"

using K = KeyMapObj;

namespace {

struct Step
{
    int type;
    double x;
    double y;
    int delay;
    QString name;
};

// Gives one item per step in list order, so a whole script compares as a single string.
// QString::arg prints a double with six significant digits, so smaller differences do not show
// here.
QString describe(const QVector<K::ScriptTask> &tasks)
{
    QStringList out;
    for (const K::ScriptTask &t : tasks) {
        switch (t.type) {
        case K::SIT_CLICK:
            out << QString("click(%1,%2)").arg(t.x).arg(t.y);
            break;
        case K::SIT_ACTIVE_SCENSE:
            out << "activate(" + t.scenseName + ")";
            break;
        case K::SIT_DELAY:
            out << QString("delay(%1)").arg(t.delay);
            break;
        case K::SIT_ENTER_SHOTTING_MODE:
            out << "enter";
            break;
        case K::SIT_EXIST_SHOTTING_MODE:
            out << "exit";
            break;
        default:
            out << "invalid";
            break;
        }
    }
    return out.join(' ');
}

K::ScriptTask click(double x, double y)
{
    K::ScriptTask t;
    t.type = K::SIT_CLICK;
    t.x = x;
    t.y = y;
    return t;
}

} // namespace

class TestKeyScript : public QObject
{
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("idsTaken");
        // Both numbers must be above 1 to be read as percentages: 50,60 becomes 0.5,0.6, but
        // 50,0.6 and 1,0.5 stay as written. The idsTaken column counts ids drawn from the
        // document, not steps: an unknown verb or a malformed click draws one although it adds no
        // step.
        QTest::newRow("percentages") << "click 50,60"
                                     << "click(0.5,0.6)" << 1;
        QTest::newRow("one above 1 is not a percentage") << "click 50,0.6"
                                                         << "click(50,0.6)" << 1;
        QTest::newRow("1 is not above 1") << "click 1,0.5"
                                          << "click(1,0.5)" << 1;
        QTest::newRow("blanks and plus around comma") << "click 0.2 , +0.3"
                                                      << "click(0.2,0.3)" << 1;
        // Blanks and line breaks around a comma do not separate words or lines, so this click
        // spans two lines and is still one step.
        QTest::newRow("comma joins lines") << "click 0.5,\n0.5"
                                           << "click(0.5,0.5)" << 1;
        QTest::newRow("display position") << "click displayX,displayY"
                                          << "click(0.25,0.75)" << 1;
        QTest::newRow("capital verb") << "Click 0.5,0.5"
                                      << "" << 1;
        QTest::newRow("delay not a number") << "delay abc"
                                            << "delay(0)" << 1;
        QTest::newRow("short delay") << "delay 15"
                                     << "delay(15)" << 1;
        QTest::newRow("template") << "click 0.5,0.5\ndelay 500\nenter shooting"
                                  << "click(0.5,0.5) delay(500) enter" << 3;
        QTest::newRow("CRLF lines") << "exit shooting\r\nactivate Drive"
                                    << "exit activate(Drive)" << 2;
        // As the \r does not end the line, this is one line with too many words; it is skipped and
        // draws no id.
        QTest::newRow("lone CR does not end a line") << "delay 30\rexit shooting"
                                                     << "" << 0;
        QTest::newRow("three words skipped") << "activate Big Car\ndelay 5"
                                             << "delay(5)" << 1;
        // An unknown word after enter still adds a step, of the invalid kind, whereas a malformed
        // click adds none.
        QTest::newRow("enter other") << "enter driving"
                                     << "invalid" << 1;
        QTest::newRow("click one piece") << "click 0.5"
                                         << "" << 1;
        QTest::newRow("click three pieces") << "click 1,2,3"
                                            << "" << 1;
        QTest::newRow("nan and inf count as 0") << "click nan,inf"
                                                << "click(0,0)" << 1;
        QTest::newRow("unreadable number") << "click x,0.4"
                                           << "click(0,0.4)" << 1;
        QTest::newRow("empty") << ""
                               << "" << 0;
        QTest::newRow("blank lines") << "\n\n  \n"
                                     << "" << 0;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, steps);
        QFETCH(int, idsTaken);
        K doc;
        K::KeyMapNode node;
        node.display_pos_x = 0.25;
        node.display_pos_y = 0.75;
        // Only the lone CR row meets these conditions. The warning is registered just for rows
        // that cause it, since an expected message that does not arrive fails the test.
        if (steps.isEmpty() && !text.trimmed().isEmpty() && idsTaken == 0)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("warning,the script line format error"));
        if (text.contains("Big Car"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("warning,the script line format error"));
        doc.parseScript(text, &node, true);
        QCOMPARE(describe(node.key_press_script), steps);
        QVERIFY(node.key_up_script.isEmpty());
        // Ids start at 1, so the next one is the number already drawn plus 1.
        QCOMPARE(doc.nextId(), idsTaken + 1);
    }

    void idsAndAppending()
    {
        K doc;
        K::KeyMapNode node;
        doc.parseScript("click 0.1,0.2\ndelay 30\nfly away", &node, false);
        // A second call adds to the steps of the first and continues the document's id count.
        doc.parseScript("exit shooting", &node, false);
        QCOMPARE(node.key_up_script.size(), 3);
        QCOMPARE(node.key_up_script.at(0).id, 1);
        QCOMPARE(node.key_up_script.at(1).id, -1); // delay steps keep -1
        QCOMPARE(node.key_up_script.at(2).id, 4);  // the unknown verb took 3
    }

    void format_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("formatted");
        QTest::newRow("template") << "click 0.5,0.5\ndelay 500\nenter shooting"
                                  << "click 0.5,0.5\ndelay 500\nenter shooting";
        // Numbers are written with six significant digits, so 0.1234567 is rounded to 0.123457.
        QTest::newRow("six digits") << "click 0.1234567,0.00001"
                                    << "click 0.123457,1e-05";
        QTest::newRow("display position") << "click displayX,displayY"
                                          << "click 0.25,0.75";
        QTest::newRow("invalid step vanishes") << "enter car\nexit shooting"
                                               << "exit shooting";
        QTest::newRow("empty") << ""
                               << "";
        // Both coordinates above 1 are written as percentages, or they would
        // shrink a hundredfold at each save and load.
        QTest::newRow("point beyond the picture") << "click 15000,20000"
                                                  << "click 15000,20000";
    }
    void format()
    {
        QFETCH(QString, text);
        QFETCH(QString, formatted);
        K doc;
        K::KeyMapNode node;
        node.display_pos_x = 0.25;
        node.display_pos_y = 0.75;
        doc.parseScript(text, &node, true);
        // The old content shows that the output is replaced, not appended to; the empty release
        // script below clears it.
        QString out = "old text";
        K::formatScript(node, out, true);
        QCOMPARE(out, formatted);
        K::formatScript(node, out, false);
        QCOMPARE(out, QString());

        // Formatting is a fixed point of parse-then-format.
        K::KeyMapNode again;
        // This node needs no display position, because formatted text holds plain numbers even
        // where the input said displayX. In the last row 15000,20000 is parsed as 150,200 and
        // written back times 100.
        doc.parseScript(formatted, &again, true);
        QString second;
        K::formatScript(again, second, true);
        QCOMPARE(second, formatted);
    }

    void clickPos()
    {
        K::KeyMapNode node;
        QCOMPARE(K::getScriptClickPos(node), QPointF(0, 0));
        K::ScriptTask delay;
        delay.type = K::SIT_DELAY;
        delay.delay = 30;
        node.key_press_script = {click(0.3, 0.4), delay};
        node.key_up_script = {click(0.3, 0.4)};
        // Only clicks matter, and they must agree across both lists; the delay is ignored. A
        // difference of 1e-15 counts as equal, while 0.31 against 0.3 gives 0,0, the same answer
        // as for a node without clicks.
        QCOMPARE(K::getScriptClickPos(node), QPointF(0.3, 0.4));
        node.key_up_script.append(click(0.3 + 1e-15, 0.4));
        QCOMPARE(K::getScriptClickPos(node), QPointF(0.3, 0.4));
        node.key_up_script.append(click(0.31, 0.4));
        QCOMPARE(K::getScriptClickPos(node), QPointF(0, 0));

        // Returns a changed copy in which the clicks of both lists are moved, including the one at
        // 0.31; if one were left behind, the clicks would disagree and the next line would get
        // 0,0.
        const K::KeyMapNode moved = K::setScriptClickPos(node, 0.7, 0.8);
        QCOMPARE(K::getScriptClickPos(moved), QPointF(0.7, 0.8));
        QCOMPARE(moved.key_press_script.at(1).type, K::SIT_DELAY);
        QCOMPARE(moved.key_press_script.at(1).delay, 30);
        QCOMPARE(moved.key_up_script.size(), 3);
        QCOMPARE(node.key_up_script.at(0).x, 0.3); // the original is untouched
    }
};

QUIB_TEST_MAIN(TestKeyScript)
#include "tst_keyscript.moc"

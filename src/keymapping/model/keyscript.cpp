/*
 * Converts between the text of a key's press or release script and its list of ScriptTask steps,
 * one step per line. parseScript appends steps to the node it is given, and formatScript writes a
 * list back as lines of the same syntax. The remaining methods read or move the position of the
 * clicks without going through text. Click numbers are read by scriptNumber and written by
 * formatClick, so the percentage rule has to stay the same in parseScript and formatClick.
 */
#include "keymapobj.h"

#include <QDebug>
#include <QRegularExpression>

#include <cmath>

namespace {

// A number of a click argument; what does not parse, and infinities or NaN,
// count as 0.
double scriptNumber(const QString &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

// Keeps six significant digits, so 0.12345678 is written as 0.123457.
QString formatNumber(double v)
{
    return QString::number(v, 'g', 6);
}

// Both coordinates above 1 are read as percentages. So that a saved click reads
// back as the same point, such a pair is written as percentages; the decision
// is made on the numbers as they will be read.
void formatClick(double x, double y, QString *sx, QString *sy)
{
    *sx = formatNumber(x);
    *sy = formatNumber(y);
    // Rounding can move a number onto the limit: 1.0000001 is written as "1", which is not above
    // 1, so its pair stays unscaled. The pair 1.5, 2 is written as "150,200" and read back as 1.5,
    // 2; written plainly it would be read as 0.015, 0.02.
    const double rx = scriptNumber(*sx);
    const double ry = scriptNumber(*sy);
    if (rx > 1.0 && ry > 1.0 && std::isfinite(rx * 100.0) && std::isfinite(ry * 100.0)) {
        *sx = formatNumber(rx * 100.0);
        *sy = formatNumber(ry * 100.0);
    }
}

bool fuzzyEqual(double a, double b)
{
    // With a zero on one side the relative test below would accept exact equality only, so an
    // absolute limit is used here.
    if (a == 0.0 || b == 0.0)
        return std::fabs(a - b) <= 1e-12;
    return std::fabs(a - b) * 1e12 <= std::min(std::fabs(a), std::fabs(b));
}

} // namespace

// Adds to the press or release list without emptying it first, so parsing twice into one node
// doubles the steps. A line that does not have exactly two words is reported and skipped, an
// unknown verb is skipped silently, and the lines after it are still read.
void KeyMapObj::parseScript(QString text, KeyMapNode *node, bool press)
{
    if (!node)
        return;
    text = text.trimmed();
    if (text.isEmpty())
        return;

    static const QRegularExpression comma(QStringLiteral("[\\s]*,[\\s+]*"));
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\n"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));

    // Must come before the split into words, where blanks around a comma would tear a click's
    // argument apart: "click 0.5 , 0.3" becomes "click 0.5,0.3". Plus signs after the comma are
    // removed too.
    text.replace(comma, QStringLiteral(","));
    QVector<ScriptTask> &tasks = press ? node->key_press_script : node->key_up_script;
    const QStringList lines = text.split(lineBreak, Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList words = line.split(blanks, Qt::SkipEmptyParts);
        if (words.size() != 2) {
            qWarning().nospace() << "warning,the script line format error " << words;
            continue;
        }
        ScriptTask task;
        task.id = nextId();
        const QString &verb = words.at(0);
        const QString &arg = words.at(1);
        if (verb == QLatin1String("click")) {
            const QStringList xy = arg.split(',', Qt::SkipEmptyParts);
            if (xy.size() != 2)
                continue;
            const QString px = xy.at(0).trimmed();
            const QString py = xy.at(1).trimmed();
            // displayX and displayY are resolved to the node's position at this moment. The step
            // holds plain numbers from then on, and formatScript writes numbers, not these words.
            double x = px == QLatin1String("displayX") ? node->display_pos_x : scriptNumber(px);
            double y = py == QLatin1String("displayY") ? node->display_pos_y : scriptNumber(py);
            // "50,25" becomes 0.5, 0.25. Both numbers must be above 1, so "1,50" is kept as 1, 50.
            if (x > 1.0 && y > 1.0) {
                x /= 100.0;
                y /= 100.0;
            }
            task.type = SIT_CLICK;
            task.x = x;
            task.y = y;
            tasks.append(task);
        } else if (verb == QLatin1String("activate")) {
            task.type = SIT_ACTIVE_SCENSE;
            task.scenseName = arg;
            tasks.append(task);
        } else if (verb == QLatin1String("enter")) {
            if (arg == QLatin1String("shooting"))
                task.type = SIT_ENTER_SHOTTING_MODE;
            tasks.append(task);
        } else if (verb == QLatin1String("exit")) {
            if (arg == QLatin1String("shooting"))
                task.type = SIT_EXIST_SHOTTING_MODE;
            tasks.append(task);
        } else if (verb == QLatin1String("delay")) {
            bool ok = false;
            const int ms = arg.toInt(&ok, 10);
            ScriptTask delay;
            delay.type = SIT_DELAY;
            // Text that is not a whole decimal number, or does not fit an int, gives a delay of 0;
            // the step itself stays.
            delay.delay = ok ? ms : 0;
            tasks.append(delay);
        }
    }
}

void KeyMapObj::formatScript(const KeyMapNode &node, QString &out, bool press)
{
    out.clear();
    const QVector<ScriptTask> &tasks = press ? node.key_press_script : node.key_up_script;
    // A step of no known type writes no line at all, not an empty one, so that
    // formatting what was parsed from formatted text gives the same text.
    for (const ScriptTask &task : tasks) {
        switch (task.type) {
        case SIT_CLICK: {
            QString sx, sy;
            formatClick(task.x, task.y, &sx, &sy);
            out += QStringLiteral("\nclick ") + sx + ',' + sy;
            break;
        }
        case SIT_ACTIVE_SCENSE:
            out += QStringLiteral("\nactivate ") + task.scenseName;
            break;
        case SIT_DELAY:
            out += QStringLiteral("\ndelay ") + QString::number(task.delay);
            break;
        case SIT_ENTER_SHOTTING_MODE:
            out += QStringLiteral("\nenter shooting");
            break;
        case SIT_EXIST_SHOTTING_MODE:
            out += QStringLiteral("\nexit shooting");
            break;
        default:
            break;
        }
    }
    // Each step was written with a newline in front, and this removes the first one.
    out = out.trimmed();
}

// Returns the point that the clicks of both lists share, or (0, 0) when there is no click or when
// they differ.
QPointF KeyMapObj::getScriptClickPos(const KeyMapNode &node)
{
    double x = 0.0;
    double y = 0.0;
    for (const QVector<ScriptTask> *list : {&node.key_press_script, &node.key_up_script}) {
        for (const ScriptTask &task : *list) {
            if (task.type != SIT_CLICK)
                continue;
            // (0, 0) doubles as "no click seen yet": clicks at the origin are passed over until
            // another point turns up, and one that follows it counts as a difference.
            if (x == 0.0 && y == 0.0) {
                x = task.x;
                y = task.y;
            } else if (!fuzzyEqual(x, task.x) || !fuzzyEqual(y, task.y)) {
                return QPointF(0.0, 0.0);
            }
        }
    }
    return QPointF(x, y);
}

// Moves the clicks of both lists to one point in a copy. The caller's node keeps its steps,
// because QVector detaches the copy's shared data on non-const access.
KeyMapObj::KeyMapNode KeyMapObj::setScriptClickPos(const KeyMapNode &node, double x, double y)
{
    KeyMapNode copy = node;
    for (QVector<ScriptTask> *list : {&copy.key_up_script, &copy.key_press_script}) {
        for (ScriptTask &task : *list) {
            if (task.type == SIT_CLICK) {
                task.x = x;
                task.y = y;
            }
        }
    }
    return copy;
}

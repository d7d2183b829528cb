/*
 * Turns a key map into lookup tables keyed by point, candidate and scene id, then judges batches
 * of colour samples against them. loadScenses has to run first, since a sample whose id is not in
 * the tables is ignored. doEmitScenseChangeSignal counts matching points per scene and sets the
 * current scene; updateDynamicKeyPos counts them per candidate position, but only for that current
 * scene. Both convert samples with sampleRgb and compare them with the ranges that colorRange
 * computed at load time.
 */
#include "scensedetector.h"

#include "foundation/util/bytestream.h"

#include <QDebug>
#include <QMetaType>

namespace {

constexpr quint32 kColorMask = 0xFFFFFF;

// parseHexColor answers 0xFFFFFFFF both for text it cannot read and for
// "FFFFFFFF"; the two must be told apart, so read the digits the same way here.
bool isHexColorText(const QString &text)
{
    QString digits = text;
    if (digits.startsWith('#'))
        digits.remove(0, 1);
    bool ok = false;
    digits.toUInt(&ok, 16);
    return ok && !text.isEmpty();
}

} // namespace

ScenseDetector::ScenseDetector(QObject *parent)
    : QObject(parent)
{
    // Queued connections copy signal arguments through the meta-type system and find the types by
    // name, hence the spelling without blanks, as Qt normalises signatures.
    qRegisterMetaType<QHash<int, QPointF>>("QHash<int,QPointF>");
    qRegisterMetaType<QSet<int>>("QSet<int>");
}

ScenseDetector::~ScenseDetector() = default;

// Color #102030 with offset 000100 gives 0x101F30 to 0x102130. Because the packed number is
// compared, 0x101FF0 fits as well, although its blue is far from 0x30.
ScenseDetector::ColorRange ScenseDetector::colorRange(const QString &color, const QString &offset)
{
    quint32 c = parseHexColor(color);
    // Eight digits carry an alpha byte in front; it is no colour, and left in it
    // would push the range past 0xFFFFFF, where the clamps make it accept
    // every pixel.
    if (isHexColorText(color))
        c &= kColorMask;
    const quint32 o = parseHexColor(offset);
    ColorRange range;
    // Unsigned subtraction wraps below zero: 0x10 - 0x20 gives 0xFFFFFFF0, which is above the mask
    // and so becomes 0. At the upper end 0xFFFFF0 + 0x20 is cut to 0xFFFFFF.
    range.lo = c - o;
    if (range.lo > kColorMask)
        range.lo = 0;
    range.hi = c + o;
    if (range.hi > kColorMask)
        range.hi = kColorMask;
    return range;
}

// Swaps red and blue and drops the top byte: 0xFF332211 becomes 0x112233.
quint32 ScenseDetector::sampleRgb(SampledColor sample)
{
    return ((sample & 0xFF) << 16) | (sample & 0xFF00) | ((sample >> 16) & 0xFF);
}

// The ranges are alternatives, so one that fits is enough; a point without ranges matches nothing.
bool ScenseDetector::matches(const SamplePoint &point, quint32 rgb)
{
    for (const ColorRange &r : point.ranges) {
        if (r.lo <= rgb && rgb <= r.hi)
            return true;
    }
    return false;
}

ScenseDetector::SamplePoint ScenseDetector::samplePoint(const KeyMapObj::FingerPrintPoint &point)
{
    SamplePoint p;
    p.id = point.id;
    p.x = point.pos_x;
    p.y = point.pos_y;
    p.ranges.reserve(point.colors.size());
    for (const KeyMapObj::ColorOffset &co : point.colors)
        p.ranges.append(colorRange(co.color, co.offset));
    return p;
}

// Emits no signal, so receivers do not learn from here that the current scene is gone.
void ScenseDetector::resetTables()
{
    m_scenseSamples.clear();
    m_pointScense.clear();
    m_scensePoints.clear();
    m_defaultScenseId = -1;
    m_currentScenseId = -1;
    m_dynPointScense.clear();
    m_dynPointCandidate.clear();
    m_candidatePointCount.clear();
    m_candidateKey.clear();
    m_dynPoints.clear();
    m_candidatePos.clear();
    m_scenseDynamicKeys.clear();
}

void ScenseDetector::loadScenses(KeyMapObj *keyMap)
{
    if (!keyMap)
        return;
    // Comes before the count is checked, so that a key map without scenes leaves empty tables and
    // not those of the previous one.
    resetTables();
    const int count = keyMap->getScenseCount();
    if (count <= 0)
        return;

    bool flagged = false;
    for (int i = 0; i < count; ++i) {
        const KeyMapObj::Scense *scense = keyMap->getScenseByIndex(i);
        if (!scense)
            continue;
        const int sid = scense->id;
        // If several scenes carry the flag, the last one wins.
        if (scense->is_default) {
            m_defaultScenseId = sid;
            flagged = true;
        }

        if (const QVector<KeyMapObj::FingerPrintPoint> *points = keyMap->getScenseFingerPrint(sid)) {
            ScenseSamples samples;
            samples.scenseId = sid;
            for (const KeyMapObj::FingerPrintPoint &fp : *points) {
                m_pointScense.insert(fp.id, sid);
                SamplePoint p = samplePoint(fp);
                // A point without colours can never match. It is left out of the list because the
                // length of that list is the number of matches the scene needs.
                if (p.ranges.isEmpty())
                    continue;
                // The table takes its copy first, because the move on the next line gives p's
                // contents away.
                m_scensePoints.insert(p.id, p);
                samples.points.append(std::move(p));
            }
            m_scenseSamples.insert(sid, samples);
        }

        for (const KeyMapObj::KeyMapNode &node : scense->key_mapping) {
            if (node.node_type != KeyMapObj::dymaic_pos_key)
                continue;
            m_scenseDynamicKeys[sid].insert(node.id);
            for (const KeyMapObj::PosInfo &candidate : node.pos_info) {
                // The number of matches that makes this candidate complete, as updateDynamicKeyPos
                // checks it.
                m_candidatePointCount.insert(candidate.id, candidate.finger_print.size());
                m_candidateKey.insert(candidate.id, node.id);
                m_candidatePos.insert(candidate.id, QPointF(candidate.pos_x, candidate.pos_y));
                for (const KeyMapObj::FingerPrintPoint &fp : candidate.finger_print) {
                    m_dynPoints.insert(fp.id, samplePoint(fp));
                    m_dynPointCandidate.insert(fp.id, candidate.id);
                    m_dynPointScense.insert(fp.id, sid);
                }
            }
        }
    }
    if (!flagged) {
        if (const KeyMapObj::Scense *first = keyMap->getScenseByIndex(0))
            m_defaultScenseId = first->id;
    }
}

void ScenseDetector::doEmitScenseChangeSignal(const SampledColorHash *samples)
{
    if (samples && !samples->isEmpty()) {
        QHash<int, int> matched;
        for (auto it = samples->constBegin(); it != samples->constEnd(); ++it) {
            const auto point = m_scensePoints.constFind(it.key());
            if (point == m_scensePoints.constEnd())
                continue;
            if (!matches(*point, sampleRgb(it.value())))
                continue;
            const int sid = m_pointScense.value(it.key(), -1);
            const int count = ++matched[sid];
            // A scene is recognised at its last missing point: with three points, the third match
            // gives 3 == 3. If two scenes are complete in one batch, the one completed first in
            // iteration order is taken.
            if (count != m_scenseSamples.value(sid).points.size())
                continue;
            if (sid == m_currentScenseId)
                return;
            m_currentScenseId = sid;
            qDebug() << "doEmitScenseChangeSignal" << sid;
            emit scenseChange(sid);
            return;
        }
    }
    // Reached when no scene matched in full, also for a null or empty batch. The default only
    // fills the gap while no scene is current; later batches without a match do not return to it.
    if (m_currentScenseId == -1 && m_defaultScenseId != -1) {
        m_currentScenseId = m_defaultScenseId;
        emit scenseChange(m_currentScenseId);
    }
}

void ScenseDetector::updateDynamicKeyPos(const SampledColorHash *samples)
{
    if (!samples)
        return;
    QHash<int, int> matched;
    for (auto it = samples->constBegin(); it != samples->constEnd(); ++it) {
        const auto point = m_dynPoints.constFind(it.key());
        if (point == m_dynPoints.constEnd())
            continue;
        // Depends on the current scene, so a scene batch has to be handled before the keys of a
        // newly shown scene can be located.
        if (m_dynPointScense.value(it.key(), -1) != m_currentScenseId)
            continue;
        if (matches(*point, sampleRgb(it.value())))
            ++matched[m_dynPointCandidate.value(it.key(), -1)];
    }

    // Starts with all smart keys of the scene, and each key with a complete candidate is taken
    // out. What remains has no known position, so an empty batch reports all of them for clearing.
    QSet<int> clearKey = m_scenseDynamicKeys.value(m_currentScenseId);
    QHash<int, QPointF> keyPos;
    for (auto it = matched.constBegin(); it != matched.constEnd(); ++it) {
        // Partial matches do not count: with 2 of 3 points matched for one candidate and 2 of 2
        // for another, only the second gives its key a position.
        if (it.value() != m_candidatePointCount.value(it.key(), -1))
            continue;
        const int key = m_candidateKey.value(it.key(), -1);
        clearKey.remove(key);
        keyPos.insert(key, m_candidatePos.value(it.key()));
    }
    // Nothing is emitted if the current scene has no smart keys.
    if (!keyPos.isEmpty() || !clearKey.isEmpty())
        emit dynamicKeyPosUpdate(keyPos, clearKey);
}

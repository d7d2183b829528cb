#pragma once

#include "keymapping/model/keymapobj.h"
#include "phonelink/render/sampledcolor.h"

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QVector>

// Decides from colour samples of the phone's picture which scene of a key map
// is current, and where each smart key's target is. Every scene may carry a
// finger print: points whose colours must all fall into their ranges for the
// scene to be recognised. A smart key has candidate positions, each with a
// finger print of its own; the complete one tells where to tap.
//
// The detector keeps no timer and no history beyond its current scene: a scene
// stays current until another matches in full within one batch. GUI thread only.
class ScenseDetector : public QObject
{
    Q_OBJECT
public:
    // Inclusive, over packed 0xRRGGBB values.
    struct ColorRange
    {
        quint32 lo = 0;
        quint32 hi = 0;
    };

    struct SamplePoint
    {
        int id = -1;
        double x = 0.0;
        double y = 0.0;
        QVector<ColorRange> ranges;
    };

    struct ScenseSamples
    {
        int scenseId = -1;
        QVector<SamplePoint> points;
    };

    explicit ScenseDetector(QObject *parent = nullptr);
    ~ScenseDetector() override;

    // Rebuilds every table from the key map; the current scene returns to none.
    // A null key map changes nothing.
    void loadScenses(KeyMapObj *keyMap);
    void resetTables();

    // Batches may be null. A scene finger-print batch decides the current scene;
    // a smart-key batch gives the positions of the current scene's smart keys.
    void doEmitScenseChangeSignal(const SampledColorHash *samples);
    void updateDynamicKeyPos(const SampledColorHash *samples);

    int currentScenseId() const { return m_currentScenseId; }
    int defaultScenseId() const { return m_defaultScenseId; }

    // The range one {color, offset} pair of a key map accepts. Tolerances apply
    // to the packed number, not per channel.
    static ColorRange colorRange(const QString &color, const QString &offset);
    // A sample (red in the low byte) as 0xRRGGBB.
    static quint32 sampleRgb(SampledColor sample);

signals:
    void scenseChange(int scenseId);
    void dynamicKeyPosUpdate(QHash<int, QPointF> keyPos, QSet<int> clearKey);

private:
    static bool matches(const SamplePoint &point, quint32 rgb);
    static SamplePoint samplePoint(const KeyMapObj::FingerPrintPoint &point);

    QHash<int, ScenseSamples> m_scenseSamples;
    QHash<int, int> m_pointScense;
    QHash<int, SamplePoint> m_scensePoints;
    int m_defaultScenseId = -1;
    int m_currentScenseId = -1;
    QHash<int, int> m_dynPointScense;
    QHash<int, int> m_dynPointCandidate;
    QHash<int, int> m_candidatePointCount;
    QHash<int, int> m_candidateKey;
    QHash<int, SamplePoint> m_dynPoints;
    QHash<int, QPointF> m_candidatePos;
    QHash<int, QSet<int>> m_scenseDynamicKeys;
};

#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

// What the launcher asks of one phone connection. Copied into the session and
// handed back with a failed start, so the launcher can retry with the same values.
struct DeviceParams
{
    QString serial;
    quint16 localPort = 27283;
    quint16 maxSize = 720;
    quint32 bitRate = 8000000;
    quint32 maxFps = 60;
    bool useReverse = true;
    // Without display only the server and the demuxer are made: no decoder,
    // window, input mapping or scene detection.
    bool display = true;
    // Key-map JSON for the input mapping; empty selects the plain mapping.
    QString gameScript;
    qint32 lockVideoOrientation = -1;
    bool stayAwake = false;
};

Q_DECLARE_METATYPE(DeviceParams)

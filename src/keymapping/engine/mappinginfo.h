#pragma once

#include <QMetaType>
#include <QString>
#include <QVector>

// One on-screen marker of the active scene: a key node (kind 0), a mouse-move
// node (kind 1) or the red dot (kind 2). Positions are fractions of the picture.
struct MappingNodePosInfo
{
    qint32 kind = 0;
    double x = 0.0;
    double y = 0.0;
    QString memo;
    qint32 type = 0;
    qint32 key = 0;
    qint32 modifier = 0;
    bool isKey = false;
    float radius = 0.0f;
    qint32 up = 0;
    qint32 down = 0;
    qint32 left = 0;
    qint32 right = 0;
};

// The key map's scenes and switch key, for the window's scene buttons.
struct KeyMapChangeInfo
{
    struct ScenseEntry
    {
        qint32 index = 0;
        qint32 id = -1;
        bool isDefault = false;
        QString name;
        QString memo;
        QString hotKey;
    };

    // True only in the description announced when no key map is loaded.
    bool isEmpty = true;
    QString switchKey;
    QVector<ScenseEntry> scenses;
};

Q_DECLARE_METATYPE(MappingNodePosInfo)
Q_DECLARE_METATYPE(KeyMapChangeInfo)

#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

class QKeyEvent;

// The keys that are down, told apart by the physical key: the platform's key
// code where the event names one (a Shift pressed meanwhile changes the Qt key
// of the release, not its key code), else the Qt key (events the program makes
// itself). GUI thread.
class HeldKeys
{
public:
    // What a held key's press said, to release it later as it was pressed.
    struct Key
    {
        quint64 id = 0;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode = 0;
        quint32 virtualKey = 0;
        quint32 nativeModifiers = 0;
        QString text;
    };

    static quint64 idOf(const QKeyEvent &event);

    bool isHeld(const QKeyEvent &event) const;
    // Notes a press; true when the key was held already, so the press is a repeat.
    bool press(const QKeyEvent &event);
    // Notes a release; false when the key was not held.
    bool release(const QKeyEvent &event);
    // Whether this key's last release came at the X server time of this press:
    // without detectable auto-repeat the server repeats a held key as a release
    // and a press at one time. Never so for events that name no key code.
    bool releasedAtTimeOf(const QKeyEvent &press) const;
    // The held keys in the order they were pressed; none held afterwards.
    QVector<Key> takeAll();
    bool isEmpty() const { return m_held.isEmpty(); }
    void clear();

private:
    int indexOf(quint64 id) const;

    QVector<Key> m_held;
    // The last release: the key's id and the server time. A repeat's press
    // follows its release at once.
    quint64 m_lastReleaseId = 0;
    ulong m_lastReleaseTime = 0;
};

/*
 * Keeps the held keys as a list in press order, searched by an id that presses, releases and
 * lookups all derive through idOf. A press adds an entry only for a new id; a release removes it
 * and leaves its id and time behind for releasedAtTimeOf.
 */
#include "heldkeys.h"

#include <QKeyEvent>

namespace {

// Above any 32-bit key code: a Qt key never stands for a physical one.
constexpr quint64 kQtKeyIds = quint64(1) << 32;

} // namespace

quint64 HeldKeys::idOf(const QKeyEvent &event)
{
    if (event.nativeScanCode() != 0)
        return event.nativeScanCode();
    // Key 0x41 without a scan code becomes 0x100000041, apart from scan code 0x41. The quint32
    // cast keeps a negative key from sign-extending over the marker bit.
    return kQtKeyIds | quint32(event.key());
}

int HeldKeys::indexOf(quint64 id) const
{
    for (int i = 0; i < m_held.size(); ++i) {
        if (m_held.at(i).id == id)
            return i;
    }
    return -1;
}

bool HeldKeys::isHeld(const QKeyEvent &event) const
{
    return indexOf(idOf(event)) >= 0;
}

bool HeldKeys::press(const QKeyEvent &event)
{
    const quint64 id = idOf(event);
    if (indexOf(id) >= 0)
        return true;
    Key key;
    key.id = id;
    key.key = event.key();
    key.modifiers = event.modifiers();
    key.scanCode = event.nativeScanCode();
    key.virtualKey = event.nativeVirtualKey();
    key.nativeModifiers = event.nativeModifiers();
    key.text = event.text();
    m_held.append(key);
    return false;
}

bool HeldKeys::release(const QKeyEvent &event)
{
    const quint64 id = idOf(event);
    // Noted even when the key is not held, so the comparison is with the latest release seen.
    m_lastReleaseId = id;
    m_lastReleaseTime = event.timestamp();
    const int index = indexOf(id);
    if (index < 0)
        return false;
    m_held.remove(index);
    return true;
}

bool HeldKeys::releasedAtTimeOf(const QKeyEvent &press) const
{
    return press.nativeScanCode() != 0 && press.timestamp() != 0 && m_lastReleaseId == idOf(press) &&
           m_lastReleaseTime == press.timestamp();
}

QVector<HeldKeys::Key> HeldKeys::takeAll()
{
    QVector<Key> keys;
    keys.swap(m_held);
    return keys;
}

void HeldKeys::clear()
{
    m_held.clear();
    m_lastReleaseId = 0;
    m_lastReleaseTime = 0;
}

/*
 * Turns the setting's text into modifier bits and builds the key object for them, falling back to
 * an inert one so that callers get an object either way.
 */
#include "bosskey.h"

BossKey::BossKey(QObject *parent)
    : QObject(parent)
{}

BossKey::~BossKey() = default;

int BossKey::modifiersFor(const QString &setting)
{
    // Matching is exact and case-sensitive: "Ctrl+Alt+Q" gives 1 | 2 = 3, while "ctrl+alt+q" falls
    // through to 0.
    if (setting == QLatin1String("Ctrl+Alt+Q"))
        return Control | Alt;
    if (setting == QLatin1String("Alt+Shift+Q"))
        return Alt | Shift;
    if (setting == QLatin1String("Ctrl+Q"))
        return Control;
    if (setting == QLatin1String("Alt+Q"))
        return Alt;
    return NoModifier;
}

namespace {
// Where nothing is registered; the tray still hides and restores.
class NoBossKey : public BossKey
{
public:
    explicit NoBossKey(QObject *parent)
        : BossKey(parent)
    {}
    bool isRegistered() const override { return false; }
};
} // namespace

BossKey *BossKey::create(const QString &setting, QObject *parent)
{
    const int modifiers = modifiersFor(setting);
    if (modifiers == NoModifier)
        return new NoBossKey(parent);
    // Null when not running on X11; a key whose grabs all failed still comes back, with
    // isRegistered() false.
    if (BossKey *key = createPlatform(modifiers, parent))
        return key;
    return new NoBossKey(parent);
}

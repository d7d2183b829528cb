#pragma once

#include <QObject>
#include <QString>

// The boss key: Q with the configured modifiers, heard by the program whichever
// window has the keyboard. One press (auto-repeat ignored) emits activated().
// The platform file registers it with the desktop and withdraws it when the
// object goes.
class BossKey : public QObject
{
    Q_OBJECT
public:
    enum Modifier { NoModifier = 0, Control = 1, Alt = 2, Shift = 4 };

    // The modifiers of a BossKey setting; 0 when the text is none of the offered
    // keys, and then no key is registered.
    static int modifiersFor(const QString &setting);

    // The platform's boss key for the setting, parented to parent. Registration
    // may fail (another program holds the key, no X server): isRegistered says so.
    static BossKey *create(const QString &setting, QObject *parent = nullptr);

    virtual bool isRegistered() const = 0;
    ~BossKey() override;

signals:
    void activated();

protected:
    explicit BossKey(QObject *parent);
    static BossKey *createPlatform(int modifiers, QObject *parent);
};

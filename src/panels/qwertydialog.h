#pragma once

#include <QDialog>
#include <QHash>
#include <QString>

class KeyMapObj;
class QRadioButton;

namespace Ui {
class QwertyDialog;
}

// The modal key picker: an on-screen keyboard, the thirty digit combinations and
// a mouse, one flat radio tile per key. A key is chosen by clicking its tile or
// by pressing it; keys already bound (in the given scene, or in any scene for
// scene id -1) are marked and cannot be chosen. exec() returns 1 when a key was
// chosen, 0 when the window was closed.
class QwertyDialog : public QDialog
{
    Q_OBJECT
public:
    QwertyDialog(QWidget *parent, KeyMapObj *keyMap, int sceneId);
    ~QwertyDialog() override;

    // What makes no sense for the key being edited; one of them at most, before exec.
    void disableComboKeys();
    void disableComboAndMouseButtonKeys();
    void disableComboAndLeftButtonKey();
    void disableComboAndWheelKeys();

    // The chosen key's display name: a pressed key wins over a checked tile.
    QString selectedKeyName() const;

    // The tile of a key display name, null when there is none (for tests and
    // the editor's help).
    QRadioButton *keyRadio(const QString &keyName) const { return m_keyRadios.value(keyName); }

public slots:
    void onKeyRadioButtonClicked(bool isChecked);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void initKeyRadios();
    void markUsedKeys();
    bool isKeyTaken(int modifiers, int key);
    void disableNames(const QStringList &names);

    Ui::QwertyDialog *ui;
    QString m_normalClass;
    QString m_settedClass;
    QHash<QString, QRadioButton *> m_keyRadios;
    KeyMapObj *m_keyMap = nullptr;
    int m_sceneId = -1;
    QString m_pressedKeyName;
};

#pragma once

#include "keymapping/model/keymapobj.h"

#include <QColor>
#include <QPointF>
#include <QString>
#include <QWidget>

class KeyIconLabel;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace Ui {
// The row's form: a bordered bar with the key's icon, its text and two buttons
// that show while the row is highlighted.
struct KeyItemBase
{
    QHBoxLayout *horizontalLayout = nullptr;
    QWidget *widget = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QLabel *icon = nullptr;
    QPushButton *text = nullptr;
    QPushButton *settingBtn = nullptr;
    QPushButton *delBtn = nullptr;

    void setupUi(QWidget *row);
    void retranslateUi(QWidget *row);
};
} // namespace Ui

// A key of the open scene as a row of the keys panel. It owns the key's stage
// icon, highlights row and icon together, writes a dragged icon's place into
// the key map, and hands settings and delete requests to the editor.
class KeyItemBase : public QWidget
{
    Q_OBJECT
public:
    explicit KeyItemBase(QWidget *parent = nullptr);
    ~KeyItemBase() override;

    void setKey(QPointF pos, const QString &keyName);
    void setKeyName(const QString &keyName);
    KeyIconLabel *iconLabel() const { return m_icon; }
    QString keyName() const { return m_keyName; }

    void setSceneId(int id) { m_sceneId = id; }
    int sceneId() const { return m_sceneId; }
    void setKeyMap(KeyMapObj *keyMap) { m_keyMap = keyMap; }
    void setKeyNode(const KeyMapObj::KeyMapNode &node) { m_keyNode = node; }
    void setMouseMoveNode(const KeyMapObj::MouseMoveNode &node) { m_mouseNode = node; }
    const KeyMapObj::KeyMapNode &keyNode() const { return m_keyNode; }
    const KeyMapObj::MouseMoveNode &mouseMoveNode() const { return m_mouseNode; }

    // The row's text: whole when it fits the text button, else cut at the end
    // with the whole text as the button's tool tip. The button's width changes
    // while the row is highlighted, and the cut follows it.
    void setText(const QString &text);
    QString text() const { return m_text; }
    QPushButton *textButton() const { return m_textButton; }
    QPushButton *settingButton() const;
    QPushButton *deleteButton() const;

    virtual QString typeName() const = 0;
    virtual QString focusedStyle() const = 0;
    virtual QString normalStyle() const = 0;
    virtual QColor color() const = 0;

signals:
    void deleteKeyTap(QString kn, KeyMapObj::KeyMapNode *node);
    void deleteMouseTap(QString kn, KeyMapObj::MouseMoveNode *node);
    void settingButtonClick();

public slots:
    void on_iconLabelMoved(QPointF pos);
    void on_iconLabelRightClick();
    void on_focusOn();
    void on_focusOff();
    void on_delBtn_clicked();
    void on_settingBtn_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    QPushButton *m_textButton = nullptr;
    int m_sceneId = -1;
    KeyMapObj *m_keyMap = nullptr;
    KeyMapObj::KeyMapNode m_keyNode;
    KeyMapObj::MouseMoveNode m_mouseNode;

private:
    void fitText();

    Ui::KeyItemBase *ui;
    QString m_keyName;
    QString m_text;
    KeyIconLabel *m_icon = nullptr;
};

class KeyItemTap : public KeyItemBase
{
    Q_OBJECT
public:
    using KeyItemBase::KeyItemBase;
    //: Kind of key in the editor's key list: touches one place of the screen.
    QString typeName() const override { return tr("Tap"); }
    QString focusedStyle() const override;
    QString normalStyle() const override;
    QColor color() const override { return QColor(QStringLiteral("#81d3f8")); }
};

class KeyItemFreeLook : public KeyItemBase
{
    Q_OBJECT
public:
    using KeyItemBase::KeyItemBase;
    //: Kind of key in the editor's key list: turns the view with the mouse.
    QString typeName() const override { return tr("FreeLook"); }
    QString focusedStyle() const override;
    QString normalStyle() const override;
    QColor color() const override { return QColor(QStringLiteral("#F59A23")); }
};

class KeyItemScriptTap : public KeyItemBase
{
    Q_OBJECT
public:
    using KeyItemBase::KeyItemBase;
    //: Kind of key in the editor's key list: runs a small script.
    QString typeName() const override { return tr("Script"); }
    QString focusedStyle() const override;
    QString normalStyle() const override;
    QColor color() const override { return QColor(QStringLiteral("#70B603")); }
};

class KeyItemSmartTap : public KeyItemBase
{
    Q_OBJECT
public:
    using KeyItemBase::KeyItemBase;
    //: Kind of key in the editor's key list: touches one of several places, chosen by what the screen shows.
    QString typeName() const override { return tr("SmartTap"); }
    QString focusedStyle() const override;
    QString normalStyle() const override;
    QColor color() const override { return QColor(QStringLiteral("#C280FF")); }
};

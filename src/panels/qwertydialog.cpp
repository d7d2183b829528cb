/*
 * Shows a keyboard and a mouse as tiles and gives back the name of the one key the user picks. The
 * form is built from the tables below; the constructor then stamps the tiles with their key names,
 * indexes them by name and turns off those without a key or with a key the key map already uses.
 * The disable functions switch off further tiles on an opener's request. A click on a tile or a
 * press of the real key accepts the dialog, after which selectedKeyName holds the result.
 */
#include "qwertydialog.h"

#include "foundation/widgets/messageboxes.h"
#include "foundation/widgets/screenplacement.h"
#include "keymapping/keynames/keyname.h"
#include "keymapping/model/keymapobj.h"
#include "panelform.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// One entry of a keyboard row: a tile (object name, text, key name, width
// range), a stretching gap (no object name) or an empty 48 x 48 label (object
// name without text and key name, starting with "label").
struct Tile
{
    const char *object;
    // Only what the tile shows; the result is keyName, and the two may differ: the tile ~ stands
    // for ` and Enter for Return.
    const char *text;
    const char *keyName; // null: a tile that is never chosen
    // Tiles are 48 high; a maximum above the minimum lets a tile such as Tab take up spare width
    // in its row.
    int minWidth = 48;
    int maxWidth = 48;
};

const Tile kGap{nullptr, nullptr, nullptr};

const QVector<Tile> kFuncRow = {
    {"keyEscRadio", "Esc", "Esc"},
    kGap,
    {"keyF1Radio", "F1", "F1"},
    {"keyF2Radio", "F2", "F2"},
    {"keyF3Radio", "F3", "F3"},
    {"keyF4Radio", "F4", "F4"},
    kGap,
    {"keyF5Radio", "F5", "F5"},
    {"keyF6Radio", "F6", "F6"},
    {"keyF7Radio", "F7", "F7"},
    {"keyF8Radio", "F8", "F8"},
    kGap,
    {"keyF9Radio", "F9", "F9"},
    {"keyF10Radio", "F10", "F10"},
    {"keyF11Radio", "F11", "F11"},
    {"keyF12Radio", "F12", "F12"},
};

const QVector<Tile> kDigitRow = {
    {"keyQuoteLeftRadio", "~", "`"}, {"key1Radio", "1", "1"},
    {"key2Radio", "2", "2"},         {"key3Radio", "3", "3"},
    {"key4Radio", "4", "4"},         {"key5Radio", "5", "5"},
    {"key6Radio", "6", "6"},         {"key7Radio", "7", "7"},
    {"key8Radio", "8", "8"},         {"key9Radio", "9", "9"},
    {"key0Radio", "0", "0"},         {"keyMinusRadio", "-", "-"},
    {"keyEqualRadio", "+", "="},     {"keyBackspaceRadio", "Backsp", "Backspace", 48, 156},
};

const QVector<Tile> kTopRow = {
    {"keyTabRadio", "Tab", "Tab", 48, 160},
    {"keyQRadio", "Q", "Q"},
    {"keyWRadio", "W", "W"},
    {"keyERadio", "E", "E"},
    {"keyRRadio", "R", "R"},
    {"keyTRadio", "T", "T"},
    {"keyYRadio", "Y", "Y"},
    {"keyURadio", "U", "U"},
    {"keyIRadio", "I", "I"},
    {"keyORadio", "O", "O"},
    {"keyPRadio", "P", "P"},
    {"keyLBracketRadio", "[", "["},
    {"keyRBracketRadio", "]", "]"},
    {"keyBackslashRadio", "\\", "\\", 48, 160},
};

const QVector<Tile> kHomeRow = {
    {"keyCapsRadio", "Caps", "CapsLock", 48, 160},
    {"keyARadio", "A", "A"},
    {"keySRadio", "S", "S"},
    {"keyDRadio", "D", "D"},
    {"keyFRadio", "F", "F"},
    {"keyGRadio", "G", "G"},
    {"keyHRadio", "H", "H"},
    {"keyJRadio", "J", "J"},
    {"keyKRadio", "K", "K"},
    {"keyLRadio", "L", "L"},
    {"keySemicolonRadio", ";", ";"},
    {"keyQuotationRadio", "'", "'"},
    {"keyEnterRadio", "Enter", "Return", 48, 156},
};

// Only the left Shift carries a key name, as Qt reports Key_Shift for both; the right tile is
// drawn but cannot be chosen.
const QVector<Tile> kBottomRow = {
    {"keyLShiftRadio", "Shift", "Shift", 48, 160},
    {"keyZRadio", "Z", "Z"},
    {"keyXRadio", "X", "X"},
    {"keyCRadio", "C", "C"},
    {"keyVRadio", "V", "V"},
    {"keyBRadio", "B", "B"},
    {"keyNRadio", "N", "N"},
    {"keyMRadio", "M", "M"},
    {"keyCommaRadio", ",", ","},
    {"keyDotRadio", ".", "."},
    {"keySlashRadio", "/", "/"},
    {"keyRShiftRadio", "Shift", nullptr, 48, 156},
};

// The empty labels on both sides of Up match Left and Right in the next row, which keeps Up above
// Down. Win, right Alt and right Ctrl have no key name, and the constructor disables them.
const QVector<Tile> kSpaceRow = {
    {"keyLCtrlRadio", "Ctrl", "Ctrl", 72, 72},
    {"keyWinRadio", "Win", nullptr},
    {"keyLAltRadio", "Alt", "Alt"},
    {"keySpaceRadio", "Space", "Space", 282, 400},
    {"keyRAltRadio", "Alt", nullptr},
    {"keyRCtrlRadio", "Ctrl", nullptr},
    {"label_2", nullptr, nullptr},
    {"keyUpRadio", "\u2191", "Up"},
    {"label_3", nullptr, nullptr},
};

const QVector<Tile> kArrowRow = {
    kGap,
    {"keyLeftRadio", "\u2190", "Left"},
    {"keyDownRadio", "\u2193", "Down"},
    {"keyRightRadio", "\u2192", "Right"},
};

const char *const kDigits = "1234567890";

// Must spell the object names as setupUi does: keyCtr1Radio to keyCtr0Radio, then the same for
// keyAlt and keySht, 30 in all. disableNames skips a name it does not find, so a mismatch would
// leave a tile enabled without any error.
QStringList comboObjects()
{
    QStringList names;
    for (const char *prefix : {"keyCtr", "keyAlt", "keySht"}) {
        for (int i = 0; i < 10; ++i)
            names << QString("%1%2Radio").arg(prefix).arg(QChar(kDigits[i]));
    }
    return names;
}

// Rule order and selector strength matter here. A used key has both classes and is disabled, so it
// matches two equally strong rules and the later one, with the yellow background, wins. The rules
// for W, A, S and D name an object and outrank the class rules, so those four keep their bluish
// colours even when their key is used.
const char kStyleSheet[] = R"(* { font-family: "微软雅黑", "宋体"; color: rgb(51, 51, 51); }
QRadioButton[class~="key-radio"] { color: rgb(51, 51, 51); background: white; border: 1px solid rgb(170, 170, 170); spacing: 8px; }
QRadioButton[class~="key-radio"]::indicator { width: 0px; height: 0px; image: none; border: none; }
QRadioButton[class~="key-radio"]:checked { color: white; background: #81D3F8; border: 1px solid #027DB4; }
QRadioButton[class~="key-radio"]:disabled { color: #D7D7D7; background: #F2F2F2; border: 1px solid #D7D7D7; }
QRadioButton[class~="key-radio"]:unchecked:hover, QRadioButton[class~="key-radio"]:checked:hover { color: white; background: #80FFFF; border: 1px solid #0000BF; }
#keyWRadio:disabled, #keyARadio:disabled, #keySRadio:disabled, #keyDRadio:disabled { color: rgb(153, 172, 255); background: rgb(219, 238, 255); border: 1px solid rgb(153, 172, 255); }
#QwertyDialog { background: rgb(245, 245, 245); }
#keyWRadio, #keyARadio, #keySRadio, #keyDRadio { border: 1px solid rgb(85, 0, 255); color: rgb(85, 0, 255); }
QRadioButton[class~="key-radio-setted"]:disabled { color: #D7D7D7; background: rgb(255, 244, 189); border: 1px solid #D7D7D7; }
)";

} // namespace

namespace Ui {

// The dialog's form, built in code from the tile tables above.
class QwertyDialog
{
    Q_DECLARE_TR_FUNCTIONS(QwertyDialog)

public:
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *widget = nullptr;
    QWidget *widget_2 = nullptr;
    QGroupBox *funcGroup = nullptr;
    QGroupBox *qwertyGroup = nullptr;
    QGroupBox *comboGroup = nullptr;
    QGroupBox *mouseGroup = nullptr;
    QLabel *label = nullptr;
    QButtonGroup *buttonGroup = nullptr;
    // Every tile by object name, and the key name each carries in the form.
    QHash<QString, QRadioButton *> radios;
    QHash<QRadioButton *, QString> formKeyNames;
    QList<QRadioButton *> order;

    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName("QwertyDialog");
        dialog->resize(1024, 624);
        dialog->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        dialog->setMinimumSize(1024, 600);
        dialog->setMaximumSize(1024, 624);
        dialog->setStyleSheet(QString::fromUtf8(kStyleSheet));
        // Must exist before the first tile() call, which adds to it. Radio buttons exclude each
        // other by themselves only among siblings, and the tiles sit in many row widgets, so this
        // one group is what makes them a single choice.
        buttonGroup = new QButtonGroup(dialog);
        buttonGroup->setObjectName("buttonGroup");
        buttonGroup->setExclusive(true);

        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName("verticalLayout");
        verticalLayout->setSpacing(8);
        verticalLayout->setContentsMargins(16, 16, 16, 16);
        widget = new QWidget(dialog);
        // A keyboard and a mouse look the same in every language: the keys keep
        // their places in right-to-left ones too.
        widget->setLayoutDirection(Qt::LeftToRight);
        widget->setObjectName("widget");
        auto *outer = new QHBoxLayout(widget);
        outer->setSpacing(8);
        outer->setContentsMargins(0, 0, 0, 0);
        // The keyboard is as wide as some screens: there it scrolls.
        QScrollArea *area = ScreenPlacement::scrollingHost(widget, dialog);
        area->setObjectName("keysScrollArea");
        verticalLayout->addWidget(area);

        widget_2 = new QWidget(widget);
        widget_2->setObjectName("widget_2");
        widget_2->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto *keys = new QVBoxLayout(widget_2);
        keys->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(widget_2);

        funcGroup = group(widget_2, "funcGroup");
        addRow(funcGroup, new QHBoxLayout, kFuncRow, "funcRow");
        keys->addWidget(funcGroup);

        qwertyGroup = group(widget_2, "qwertyGroup");
        auto *stack = new QVBoxLayout(qwertyGroup);
        stack->setSpacing(2);
        // The two arrays and the count of six go together. A new row also has to be listed in
        // retranslateUi, or its tiles stay without text.
        const QVector<Tile> *rows[] = {&kDigitRow, &kTopRow, &kHomeRow, &kBottomRow, &kSpaceRow, &kArrowRow};
        const char *rowNames[] = {"widget_7", "widget_5", "widget_25", "widget_26", "widget_27", "widget_28"};
        for (int i = 0; i < 6; ++i) {
            auto *rowWidget = new QWidget(qwertyGroup);
            rowWidget->setObjectName(rowNames[i]);
            auto *row = new QHBoxLayout(rowWidget);
            addTiles(rowWidget, row, *rows[i]);
            stack->addWidget(rowWidget);
        }
        keys->addWidget(qwertyGroup);

        comboGroup = group(widget_2, "comboGroup");
        comboGroup->setMinimumHeight(150);
        auto *comboStack = new QVBoxLayout(comboGroup);
        comboStack->setSpacing(2);
        // Parallel arrays, one entry per row: with g = 0 and digit 1 the object is keyCtr1Radio,
        // the tile reads "Ctr + 1" and the chosen name is "Ctrl+1".
        const char *comboGroups[] = {"ctrlGroup", "altGroup", "shtGroup"};
        const char *comboPrefixes[] = {"keyCtr", "keyAlt", "keySht"};
        const char *comboTexts[] = {"Ctr + %1", "Alt + %1", "Sht + %1"};
        const char *comboNames[] = {"Ctrl+%1", "Alt+%1", "Shift+%1"};
        for (int g = 0; g < 3; ++g) {
            auto *rowWidget = new QWidget(comboGroup);
            rowWidget->setObjectName(comboGroups[g]);
            auto *row = new QHBoxLayout(rowWidget);
            row->setSpacing(2);
            row->setContentsMargins(0, 0, 0, 0);
            for (int i = 0; i < 10; ++i) {
                const QChar digit(kDigits[i]);
                QRadioButton *r = tile(rowWidget, QString("%1%2Radio").arg(comboPrefixes[g]).arg(digit),
                                       QString(comboNames[g]).arg(digit));
                r->setText(QString(comboTexts[g]).arg(digit));
                r->setFixedSize(64, 48);
                row->addWidget(r);
            }
            row->addStretch();
            comboStack->addWidget(rowWidget);
        }
        comboStack->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        keys->addWidget(comboGroup);

        mouseGroup = group(widget, "mouseGroup");
        auto *mouse = new QVBoxLayout(mouseGroup);
        mouse->setSpacing(24);
        label = new QLabel(mouseGroup);
        label->setObjectName("label");
        label->setMinimumSize(184, 256);
        label->setStyleSheet("image:url(:/assets/images/mouse-show.png);");
        mouse->addWidget(label);
        struct MouseTile
        {
            const char *object;
            const char *keyName;
            const char *image;
        };
        // The buttons sit as on a mouse: the three buttons above the two wheel
        // steps; the picture shows which is which.
        const MouseTile mouseTiles[] = {
            {"keyWheelUpRadio", "WhlUp", "wheelup"},
            {"keyLmbRadio", "LMB", "lmb"},
            {"keyMmbRadio", "MMB", "mmb"},
            {"keyRmbRadio", "RMB", "rmb"},
            {"keyWheelDownRadio", "WhlDn", "wheeldown"},
        };
        auto *buttons = new QHBoxLayout;
        auto *wheel = new QHBoxLayout;
        buttons->setSpacing(2);
        wheel->setSpacing(2);
        // The first letter of the image name picks the row: wheelup and wheeldown go to the wheel
        // row, lmb, mmb and rmb to the buttons row, each in table order. The image must therefore
        // not be null in this table.
        for (const MouseTile &m : mouseTiles) {
            QRadioButton *r = tile(mouseGroup, m.object, m.keyName);
            r->setStyleSheet(QString("image:url(:/assets/images/key-icons/%1.png)").arg(m.image));
            (m.image[0] == 'w' ? wheel : buttons)->addWidget(r);
        }
        mouse->addLayout(buttons);
        mouse->addLayout(wheel);
        // These two carry text instead of a picture, which is why they have their own loop; they
        // may widen to 156 pixels for it.
        for (const MouseTile &m :
             {MouseTile{"keyFmbRadio", "FMB", nullptr}, MouseTile{"keyBmbRadio", "BMB", nullptr}}) {
            QRadioButton *r = tile(mouseGroup, m.object, m.keyName);
            r->setMinimumSize(48, 48);
            r->setMaximumSize(156, 48);
            mouse->addWidget(r);
        }
        mouse->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        outer->addWidget(mouseGroup);

        // Leaves the group with a checked tile from the start, so checkedButton() finds W until
        // another tile is chosen.
        radios.value("keyWRadio")->setChecked(true);
        retranslateUi(dialog);
    }

    // Plain tiles get their texts from the tables, while the combination tiles got theirs in
    // setupUi. Each tile's class is set back to key-radio, so a call after markUsedKeys would lose
    // the marks of used keys.
    void retranslateUi(QDialog *dialog)
    {
        dialog->setWindowTitle(QStringLiteral("Dialog"));
        for (const QVector<Tile> *rowTiles :
             {&kFuncRow, &kDigitRow, &kTopRow, &kHomeRow, &kBottomRow, &kSpaceRow, &kArrowRow}) {
            for (const Tile &t : *rowTiles) {
                if (t.object && t.text)
                    radios.value(t.object)->setText(QString::fromUtf8(t.text));
            }
        }
        radios.value("keyFmbRadio")->setText(tr("Forward (FMB)"));
        radios.value("keyBmbRadio")->setText(tr("Back (BMB)"));
        for (QRadioButton *r : qAsConst(order))
            r->setProperty("class", QStringLiteral("key-radio"));
    }

private:
    QGroupBox *group(QWidget *parent, const char *name)
    {
        auto *g = new QGroupBox(parent);
        g->setObjectName(name);
        g->setFlat(true);
        return g;
    }

    QRadioButton *tile(QWidget *parent, const QString &object, const char *keyName)
    {
        return tile(parent, object, keyName ? QString::fromUtf8(keyName) : QString());
    }

    // Creates the tile and enters it in the lookups. One without a key name stays out of
    // formKeyNames and therefore gets no click handler in initKeyRadios.
    QRadioButton *tile(QWidget *parent, const QString &object, const QString &keyName)
    {
        auto *r = new QRadioButton(parent);
        r->setObjectName(object);
        // Without focus the tiles leave arrow keys and Space to the dialog's keyPressEvent instead
        // of handling them themselves.
        r->setFocusPolicy(Qt::NoFocus);
        r->setLayoutDirection(Qt::LeftToRight);
        r->setFixedSize(48, 48);
        buttonGroup->addButton(r);
        radios.insert(object, r);
        order.append(r);
        if (!keyName.isEmpty())
            formKeyNames.insert(r, keyName);
        return r;
    }

    void addTiles(QWidget *parent, QHBoxLayout *row, const QVector<Tile> &tiles)
    {
        row->setSpacing(2);
        row->setContentsMargins(0, 0, 0, 0);
        for (const Tile &t : tiles) {
            if (!t.object) {
                row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
            } else if (!t.text) {
                auto *l = new QLabel(parent);
                l->setObjectName(t.object);
                l->setFixedSize(48, 48);
                row->addWidget(l);
            } else {
                QRadioButton *r = tile(parent, t.object, t.keyName);
                // tile() fixed the size at 48 x 48; these two calls replace its limits, for
                // example with 282 to 400 for Space.
                r->setMinimumSize(t.minWidth, 48);
                r->setMaximumSize(t.maxWidth, 48);
                row->addWidget(r);
            }
        }
    }

    void addRow(QGroupBox *box, QHBoxLayout *row, const QVector<Tile> &tiles, const char *name)
    {
        row->setObjectName(name);
        box->setLayout(row);
        addTiles(box, row, tiles);
    }
};

} // namespace Ui

// The order of steps counts: the key map and the scene must be set and the tiles indexed before
// markUsedKeys, which reads all three. A null key map marks nothing, and a scene id of -1 stands
// for all scenes.
QwertyDialog::QwertyDialog(QWidget *parent, KeyMapObj *keyMap, int sceneId)
    : QDialog(parent)
    , ui(new Ui::QwertyDialog)
    , m_normalClass(QStringLiteral("key-radio"))
    , m_settedClass(QStringLiteral("key-radio key-radio-setted"))
{
    ui->setupUi(this);
    setWindowIcon(QIcon(":/assets/images/keyboard.png"));
    setWindowTitle(tr("Select the mapping key"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // On its opener's screen and wholly on it.
    ScreenPlacement::placeOnFirstShow(this);
    m_keyMap = keyMap;
    m_sceneId = sceneId;
    initKeyRadios();
    for (const char *off : {"keyWinRadio", "keyRAltRadio", "keyRCtrlRadio", "keyRShiftRadio"})
        ui->radios.value(off)->setEnabled(false);
    markUsedKeys();
    setFocusPolicy(Qt::WheelFocus);
}

QwertyDialog::~QwertyDialog()
{
    delete ui;
}

// Copies the key names onto the tiles as the keyName property that selectedKeyName reads, then
// builds the lookup by name that markUsedKeys walks. Only tiles in that lookup are connected.
void QwertyDialog::initKeyRadios()
{
    for (auto it = ui->formKeyNames.cbegin(); it != ui->formKeyNames.cend(); ++it)
        it.key()->setProperty("keyName", it.value());
    for (QRadioButton *r : qAsConst(ui->order)) {
        const QString name = r->property("keyName").toString();
        if (!name.isEmpty())
            m_keyRadios.insert(name, r);
    }
    for (QRadioButton *r : qAsConst(m_keyRadios))
        connect(r, &QRadioButton::clicked, this, &QwertyDialog::onKeyRadioButtonClicked);
}

// Asks the one scene, or with scene id -1 each scene in turn until one has the key. Without a key
// map no key counts as taken. The node id that findKey fills in is not needed.
bool QwertyDialog::isKeyTaken(int modifiers, int key)
{
    if (!m_keyMap)
        return false;
    int nodeId = -1;
    if (m_sceneId != -1)
        return m_keyMap->findKey(m_sceneId, modifiers, key, &nodeId);
    for (int i = 0; i < m_keyMap->getScenseCount(); ++i) {
        const KeyMapObj::Scense *s = m_keyMap->getScenseByIndex(i);
        if (s && m_keyMap->findKey(s->id, modifiers, key, &nodeId))
            return true;
    }
    return false;
}

// Translates each tile's name back to codes and asks isKeyTaken, the same test keyPressEvent uses,
// so clicking and pressing go by the same rule.
void QwertyDialog::markUsedKeys()
{
    if (!m_keyMap)
        return;
    for (auto it = m_keyRadios.cbegin(); it != m_keyRadios.cend(); ++it) {
        int modifiers = -1;
        int key = -1;
        keyDisplayNameToCode(it.key(), &modifiers, &key);
        if (!isKeyTaken(modifiers, key))
            continue;
        it.value()->setEnabled(false);
        it.value()->setProperty("class", m_settedClass);
        // A changed property does not restyle a widget by itself, so the new class needs this call
        // to show.
        repolish(it.value());
    }
}

// Adds to what is already disabled and never enables a tile, so the disable functions can be
// combined. It concerns the tiles alone: keyPressEvent judges pressed keys without looking at
// them.
void QwertyDialog::disableNames(const QStringList &objects)
{
    for (const QString &name : objects) {
        if (QRadioButton *r = ui->radios.value(name))
            r->setEnabled(false);
    }
}

void QwertyDialog::disableComboKeys()
{
    disableNames(comboObjects());
}

// The wheel tiles stay as they are here, while disableComboAndWheelKeys leaves the mouse buttons
// alone.
void QwertyDialog::disableComboAndMouseButtonKeys()
{
    disableNames(comboObjects() << "keyLmbRadio"
                                << "keyRmbRadio"
                                << "keyMmbRadio"
                                << "keyFmbRadio"
                                << "keyBmbRadio");
}

void QwertyDialog::disableComboAndLeftButtonKey()
{
    disableNames(comboObjects() << "keyLmbRadio");
}

void QwertyDialog::disableComboAndWheelKeys()
{
    disableNames(comboObjects() << "keyWheelUpRadio"
                                << "keyWheelDownRadio");
}

// Connected to clicked, which is also sent for a tile that is already checked, so the preselected
// W can be chosen too.
void QwertyDialog::onKeyRadioButtonClicked(bool isChecked)
{
    if (isChecked)
        accept();
}

// Takes a real key press as the choice. The base class handler is not called, so Esc and Enter are
// treated as keys to choose, not as cancel and default button. A refused key leaves the dialog
// open.
void QwertyDialog::keyPressEvent(QKeyEvent *event)
{
    qDebug() << "QwertyDialog::keyPressEvent" << event->modifiers() << event->key();
    int modifiers = int(event->modifiers());
    const int key = event->key();
    // Keys without a tile are refused: the Windows key (Meta; Super under X11),
    // whose tile is always off, and Hyper and Menu, which have none. Qt clears
    // the Meta modifier on that key's own press, which the modifier rule below
    // would otherwise let through.
    static const int kNoTile[] = {Qt::Key_Meta,    Qt::Key_Super_L, Qt::Key_Super_R,
                                  Qt::Key_Hyper_L, Qt::Key_Hyper_R, Qt::Key_Menu};
    if (std::find(std::begin(kNoTile), std::end(kNoTile), key) != std::end(kNoTile))
        return;
    // The comparisons are exact, so each is true only when that modifier is held alone. Ctrl and
    // Alt together match none of them and go on with their modifiers unchanged.
    const bool ctrl = modifiers == Qt::ControlModifier;
    const bool alt = modifiers == Qt::AltModifier;
    const bool shift = modifiers == Qt::ShiftModifier;
    // Pressing Ctrl itself arrives with the Ctrl modifier set; clearing it makes the lookups below
    // ask for the plain key. Ctrl held with 1 ends in the return instead.
    if ((ctrl && key == Qt::Key_Control) || (alt && key == Qt::Key_Alt) || (shift && key == Qt::Key_Shift))
        modifiers = 0;
    else if (ctrl || alt || shift)
        return; // combinations come only from their tiles
    const QString name = keyCodeToDisplayName(modifiers, key);
    if (name.isEmpty())
        return;
    if (isKeyTaken(modifiers, key)) {
        // Nothing of this dialog is touched after the box: it may be gone.
        MessageBoxes::tell(tr("[ %1 ] key is occupied.").arg(name));
        return;
    }
    // Kept apart from the tiles, because pressing a key does not check its tile and the group may
    // still hold W.
    m_pressedKeyName = name;
    accept();
}

// Meaningful only after the dialog was accepted: W is checked from the start, so a dialog
// cancelled without a choice still gives W. For the same reason a pressed key is looked at before
// the checked tile.
QString QwertyDialog::selectedKeyName() const
{
    if (!m_pressedKeyName.isEmpty())
        return m_pressedKeyName;
    if (QAbstractButton *checked = ui->buttonGroup->checkedButton())
        return checked->property("keyName").toString();
    return QString();
}

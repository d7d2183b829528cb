/*
 * Builds and runs the panel that edits a key binding whose press and release each run a small text
 * script. setData turns a stored node into editable text and a key label. Saving reads both back,
 * parses them into a copy of that node and overwrites the entry found in the key map by scene and
 * node id. Until then edits live in the widgets alone, including a key picked in the dialog. The
 * host learns the outcome through settingSaved or settingClose, and setData has to come first,
 * since it supplies the map and the ids.
 */
#include "scriptkeypropertysetting.h"

#include "foundation/config/quibconstants.h"
#include "foundation/widgets/messageboxes.h"
#include "keybinding.h"
#include "keymapping/keynames/keyname.h"
#include "panelform.h"
#include "qwertydialog.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

namespace Ui {

// Holds the widget pointers and builds the layout, while the behaviour stays in the outer class of
// the same name. Members used here but not declared, such as diyProperties, bg and controlPanel,
// come from PanelForm.
class ScriptKeyPropertySetting : public PanelForm
{
    // Gives this class tr() with the context name without the namespace, the same one the
    // QT_TRANSLATE_NOOP entries below use. If the two differed, those texts would not be found in
    // the translation.
    Q_DECLARE_TR_FUNCTIONS(ScriptKeyPropertySetting)

public:
    QFrame *frame_2 = nullptr;
    QLabel *label_61 = nullptr, *label_63 = nullptr, *label_62 = nullptr;
    QPlainTextEdit *keyDownEdit = nullptr, *keyUpEdit = nullptr;
    QLineEdit *descEdit = nullptr;
    QFrame *referenceFrame = nullptr;
    QLabel *tutorialLink = nullptr;
    // Filled in creation order and later read by index, so the order in which setupUi creates the
    // labels decides which text each one gets.
    QList<QLabel *> headings, explanations, examples;

    // Builds the base frame first, then the editors, then the command reference. Texts and signal
    // connections come last because both need the finished widgets.
    void setupUi(QWidget *panel)
    {
        panel->setObjectName("ScriptKeyPropertySetting");
        setupFrame(panel, WithDelete | KeyRowUnderTitle);
        panel->resize(400, 538);

        frame_2 = new QFrame(diyProperties);
        frame_2->setObjectName("frame_2");
        auto *box = new QVBoxLayout(frame_2);
        box->setContentsMargins(4, 4, 4, 4);
        keyDownEdit = new QPlainTextEdit(frame_2);
        keyDownEdit->setObjectName("keyDownEdit");
        keyUpEdit = new QPlainTextEdit(frame_2);
        keyUpEdit->setObjectName("keyUpEdit");
        descEdit = new QLineEdit(frame_2);
        descEdit->setObjectName("descEdit");
        // addRow appends to the box, so the order of these calls is the order on screen: key down,
        // key up, description.
        label_61 = addRow(box, "frame_3", "label_61", keyDownEdit);
        label_63 = addRow(box, "frame_5", "label_63", keyUpEdit);
        label_62 = addRow(box, "frame_4", "label_62", descEdit);
        diyLayout->addWidget(frame_2);

        referenceFrame = new QFrame(bg);
        referenceFrame->setObjectName("frame");
        auto *grid = new QGridLayout(referenceFrame);
        grid->setObjectName("gridLayout");
        grid->setContentsMargins(6, 6, 6, 6);
        grid->setColumnStretch(0, 30);
        grid->setColumnStretch(1, 70);
        tutorialLink = new QLabel(referenceFrame);
        tutorialLink->setObjectName("tutorialLink");
        tutorialLink->setTextFormat(Qt::RichText);
        tutorialLink->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Has to be the first heading created: retranslateUi gives index 0 the title and matches
        // the later ones to the commands.
        grid->addWidget(heading("label_4"), 0, 0);
        grid->addWidget(tutorialLink, 0, 1);
        // One entry per script command: the heading and explanation share a row, and the example
        // sits in column 1 further down. For "label_7" that means row 5 for the pair and row 7 for
        // the example, with row 6 left empty. Entry order must match the text arrays in
        // retranslateUi.
        const struct
        {
            int row;
            const char *heading;
            const char *explanation;
            const char *example;
            int exampleRow;
        } rows[] = {{1, "label_2", "label_3", "example1Lbl", 2},
                    {3, "label_12", "label_9", "example2Lbl", 4},
                    {5, "label_7", "label_10", "example3Lbl", 7},
                    {8, "label_14", "label_13", "example4Lbl", 9},
                    {10, "label_17", "label_16", "example5Lbl", 11}};
        for (const auto &r : rows) {
            grid->addWidget(heading(r.heading), r.row, 0);
            auto *explanation = markdown(r.explanation);
            explanations << explanation;
            grid->addWidget(explanation, r.row, 1);
            auto *example = markdown(r.example);
            // Overrides the Markdown format set by markdown(), because the example text is an HTML
            // span that carries its colour.
            example->setTextFormat(Qt::RichText);
            example->setTextInteractionFlags(Qt::TextSelectableByMouse);
            examples << example;
            grid->addWidget(example, r.exampleRow, 1);
        }
        // Inserting at the index of controlPanel puts the reference directly above it.
        verticalLayout->insertWidget(verticalLayout->indexOf(controlPanel), referenceFrame);
        retranslateUi(panel);
        // Connects slots named on_<object>_<signal> to children by object name. It must run after
        // the children exist and are named, and renaming "tutorialLink", for one, would silently
        // cut off its slot.
        QMetaObject::connectSlotsByName(panel);
    }

    void retranslateUi(QWidget *panel)
    {
        retranslateFrame(panel, "ScriptKeyPropertySetting",
                         QT_TRANSLATE_NOOP("ScriptKeyPropertySetting", "Script Key setting"));
        frame_2->setProperty("class", QStringLiteral("bg-box-lv0"));
        referenceFrame->setProperty("class", QStringLiteral("bg-box-lv0"));
        label_61->setText(tr("Key down"));
        label_63->setText(tr("Key up"));
        label_62->setText(tr("Description"));
        keyDownEdit->setPlaceholderText(tr("Write your actions while Key is down."));
        keyUpEdit->setPlaceholderText(tr("Write your actions while Key is up."));
        // The %1 stays in the text here and is filled in by the panel's constructor after setupUi.
        // The "#" target only makes the label emit linkActivated.
        tutorialLink->setText(
            QStringLiteral("<html><head/><body><p><a href=\"#\"><span style=\" font-size:14px; font-weight:600; "
                           "text-decoration: underline; color:#03a7f6;\">%1</span></a></p></body></html>"));
        //: Markdown heading over the list of script commands; keep the "### ".
        headings.at(0)->setText(tr("### Commends"));
        // The commands and the examples are the script language itself, which
        // reads the same in every language.
        const char *commandHeadings[] = {"#### click", "#### delay", "#### enter shooting", "#### exit shooting",
                                         "#### activate"};
        // Starts at 1 because index 0 is the title, hence the i - 1: headings.at(3) gets
        // commandHeadings[2], "#### enter shooting". A new command needs an entry in the rows
        // table and in all three text arrays, or these loops read past an array's end.
        for (int i = 1; i < headings.size(); ++i)
            headings.at(i)->setText(QString::fromLatin1(commandHeadings[i - 1]));
        const char *explanationTexts[] = {
            QT_TRANSLATE_NOOP("ScriptKeyPropertySetting", "Tap on screen for one time"),
            QT_TRANSLATE_NOOP("ScriptKeyPropertySetting", "Make next action late for (n)ms"),
            QT_TRANSLATE_NOOP("ScriptKeyPropertySetting", "Enter the shooting mode"),
            QT_TRANSLATE_NOOP("ScriptKeyPropertySetting", "Exit the shooting mode"),
            QT_TRANSLATE_NOOP("ScriptKeyPropertySetting", "Activate the scene you are set.")};
        const char *exampleTexts[] = {"click 0.65,0.45", "delay 30", "enter shooting", "exit shooting",
                                      "activate Drive"};
        for (int i = 0; i < explanations.size(); ++i) {
            explanations.at(i)->setText(tr(explanationTexts[i]));
            examples.at(i)->setText(QStringLiteral("<html><head/><body><p><span style=\" color:#5090ff;\">%1</span></p>"
                                                   "</body></html>")
                                        .arg(QString::fromLatin1(exampleTexts[i])));
            examples.at(i)->setToolTip(tr("Code is selectable."));
        }
    }

private:
    // Wraps a caption and an editor in a frame of their own and returns the caption so that
    // retranslateUi can set its text. The fixed caption width makes the editors of all rows start
    // at the same x position.
    QLabel *addRow(QVBoxLayout *box, const char *frameName, const char *labelName, QWidget *editor)
    {
        auto *row = new QFrame(frame_2);
        row->setObjectName(frameName);
        auto *h = new QHBoxLayout(row);
        h->setSpacing(16);
        h->setContentsMargins(0, 0, 0, 0);
        auto *label = new QLabel(row);
        label->setObjectName(labelName);
        label->setFixedWidth(80);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The editor was created under frame_2 and moves to the row here, so the row now owns it.
        editor->setParent(row);
        h->addWidget(label);
        h->addWidget(editor);
        box->addWidget(row);
        return label;
    }
    QLabel *markdown(const char *name)
    {
        auto *label = new QLabel(referenceFrame);
        label->setObjectName(name);
        label->setTextFormat(Qt::MarkdownText);
        label->setWordWrap(true);
        return label;
    }
    // Also records the label in headings, so each call takes the next index there.
    QLabel *heading(const char *name)
    {
        auto *label = markdown(name);
        label->setAlignment(Qt::AlignCenter);
        headings << label;
        return label;
    }
};

} // namespace Ui

ScriptKeyPropertySetting::ScriptKeyPropertySetting(QWidget *parent)
    : PropertySetting(parent)
    , ui(new Ui::ScriptKeyPropertySetting)
{
    ui->setupUi(this);
    for (QLabel *example : qAsConst(ui->examples))
        example->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ui->tutorialLink->setText(ui->tutorialLink->text().arg(tr("Toturial & Examples")));
}

ScriptKeyPropertySetting::~ScriptKeyPropertySetting()
{
    // Frees the holder object; the widgets created in setupUi have Qt parents under the panel and
    // are destroyed with it.
    delete ui;
}

void ScriptKeyPropertySetting::setData(KeyMapObj *keyMap, KeyMapObj::Scense scense, KeyMapObj::KeyMapNode node)
{
    m_keyMap = keyMap;
    m_scense = scense;
    m_node = node;
    ui->descEdit->setText(node.memo);
    const QString keyName = keyCodeToDisplayName(node.key.modifiers, node.key.key);
    QString script;
    KeyMapObj::formatScript(node, script, true);
    ui->keyDownEdit->setPlainText(script);
    KeyMapObj::formatScript(node, script, false);
    ui->keyUpEdit->setPlainText(script);
    showKey(keyName);
}

void ScriptKeyPropertySetting::showKey(const QString &keyName)
{
    showKeyInRow(ui->icon, ui->keyLbl, keyName);
}

// Returns the trimmed lines that would be lost on saving, in their original order; an empty list
// means that every non-blank line was taken.
QStringList ScriptKeyPropertySetting::rejectedScriptLines(const QString &text)
{
    // Each line alone through the real parser: a line is taken when it gives a
    // step of a known kind.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\n"));
    QStringList rejected;
    const QStringList lines = text.split(lineBreak, Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // SkipEmptyParts drops only zero-length lines, so lines made of spaces are skipped here
        // instead of being reported.
        if (line.trimmed().isEmpty())
            continue;
        // A new map and node for each line keep steps from adding up, which the size test below
        // depends on. Passing true puts the step in key_press_script whichever editor the line
        // came from.
        KeyMapObj scratch;
        KeyMapObj::KeyMapNode node;
        scratch.parseScript(line, &node, true);
        // The size check comes first so that at(0) is never reached on an empty script.
        const bool taken =
            node.key_press_script.size() == 1 && node.key_press_script.at(0).type != KeyMapObj::SIT_INVLIDE;
        if (!taken)
            rejected << line.trimmed();
    }
    return rejected;
}

void ScriptKeyPropertySetting::on_saveButton_clicked()
{
    if (!m_keyMap)
        return;
    const QString downText = ui->keyDownEdit->toPlainText();
    const QString upText = ui->keyUpEdit->toPlainText();

    // Lines the parser does not take are not stored; say which, so that a typo
    // does not vanish unnoticed.
    const QStringList rejected = rejectedScriptLines(downText) + rejectedScriptLines(upText);
    if (!rejected.isEmpty()) {
        // The message can let events run while it is open, and the panel may be destroyed
        // meanwhile; the guard prevents touching members afterwards.
        QPointer<ScriptKeyPropertySetting> self(this);
        MessageBoxes::tell(tr("These lines are not understood and are not saved:") + QStringLiteral("\n") +
                           rejected.join(QStringLiteral("\n")));
        if (!self)
            return;
    }

    // Starting from the loaded node keeps the fields this panel does not edit, such as the id.
    KeyMapObj::KeyMapNode node = m_node;
    node.memo = ui->descEdit->text();
    // The key is read back from the label, which is where showKey put either the loaded key or a
    // newly picked one.
    node.key = bindingOfKeyRow(ui->keyLbl);
    node.key_press_script.clear();
    node.key_up_script.clear();
    m_keyMap->parseScript(downText, &node, true);
    m_keyMap->parseScript(upText, &node, false);
    // The parsed steps are turned back into text for the log line only.
    QString down;
    QString up;
    KeyMapObj::formatScript(node, down, true);
    KeyMapObj::formatScript(node, up, false);
    qDebug() << "ScriptKeyPropertySetting::on_saveButton_clicked" << down << up;
    const QPointF click = KeyMapObj::getScriptClickPos(node);
    // isNull is true only when both coordinates are 0; the node then keeps its previous display
    // position.
    if (!click.isNull()) {
        node.display_pos_x = click.x();
        node.display_pos_y = click.y();
    }

    // Looked up again by id at save time, because the node may have been removed since setData. In
    // that case the panel closes and stores nothing.
    KeyMapObj::KeyMapNode *stored = m_keyMap->getKeyMapNode(m_scense.id, m_node.id);
    if (!stored) {
        qWarning() << "ScriptKeyPropertySetting::on_saveButton_clicked node gone" << m_scense.id << m_node.id;
        emit settingClose();
        return;
    }
    *stored = node;
    // Runs after the node is overwritten, so the tables are built from the new key, and before
    // settingSaved, so listeners find them up to date.
    m_keyMap->rebuildLookupTables();
    emit settingSaved();
}

void ScriptKeyPropertySetting::on_backButton_clicked()
{
    emit settingClose();
}

void ScriptKeyPropertySetting::on_editButton_clicked()
{
    QPointer<ScriptKeyPropertySetting> self(this);
    // The dialog gets the scene id so that it can mark keys already bound there. exec() runs its
    // own event loop, in which the panel, and the dialog as its child, may be destroyed; both
    // pointers are therefore checked before use.
    QPointer<QwertyDialog> dialog = new QwertyDialog(this, m_keyMap, m_scense.id);
    dialog->disableComboAndMouseButtonKeys();
    const int result = dialog->exec();
    if (!self || !dialog)
        return;
    // Only the label changes here; the binding is stored on save. Closing the window returns 0 and
    // leaves the shown key alone.
    if (result == 1)
        showKey(dialog->selectedKeyName());
    // Without this, each dialog would stay alive as a child until the panel itself is destroyed.
    dialog->deleteLater();
}

void ScriptKeyPropertySetting::on_delBtn_clicked()
{
    if (m_keyMap)
        m_keyMap->removeKeyMapNode(m_scense.id, m_node.id, true);
    // A deletion is announced with the same signal as a save, so a listener cannot tell the two
    // apart from it.
    emit settingSaved();
}

void ScriptKeyPropertySetting::on_tutorialLink_linkActivated(const QString &link)
{
    // The link is always the "#" from the label text; the real address is the base URL followed by
    // the translatable path.
    Q_UNUSED(link)
    //: Path of the script tutorial on the web site. Keep it unless the site has a page in this language.
    QDesktopServices::openUrl(QUrl(QLatin1String(QuibConstants::kApiBaseUrl) + tr("/a/l/script-keys-tutorial-en/")));
}

// Key-script text: parse, format, parse the formatted text again. The steps must
// survive (invalid ones vanish) and formatting must be a fixed point.
#include "keymapping/model/keymapobj.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

// Keeps order and repeats, so comparing two results checks the sequence of steps; only types are
// compared here, and a step's parameters count only through the text comparison later.
QVector<int> validTypes(const QVector<KeyMapObj::ScriptTask> &tasks)
{
    QVector<int> types;
    for (const KeyMapObj::ScriptTask &t : tasks) {
        if (t.type != KeyMapObj::SIT_INVLIDE)
            types.append(t.type);
    }
    return types;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A static initialiser runs once per process, so the handler is installed on the first input
    // only.
    static const bool silenced = (qInstallMessageHandler(quiet), true);
    (void)silenced;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));

    KeyMapObj doc;
    KeyMapObj::KeyMapNode node;
    node.display_pos_x = 0.25;
    node.display_pos_y = 0.75;
    // The parity of the input length picks the script: 8 bytes go to key_press_script, 7 to
    // key_up_script.
    doc.parseScript(text, &node, size % 2 == 0);
    const bool press = size % 2 == 0;

    QString out;
    KeyMapObj::formatScript(node, out, press);
    KeyMapObj::KeyMapNode again;
    doc.parseScript(out, &again, press);
    const QVector<KeyMapObj::ScriptTask> &before = press ? node.key_press_script : node.key_up_script;
    const QVector<KeyMapObj::ScriptTask> &after = press ? again.key_press_script : again.key_up_script;
    if (validTypes(before) != validTypes(after))
        std::abort();
    QString out2;
    KeyMapObj::formatScript(again, out2, press);
    // Compared with the first formatted text, not the input, which may hold invalid steps.
    if (out2 != out)
        std::abort();

    const QPointF p = KeyMapObj::getScriptClickPos(node);
    const KeyMapObj::KeyMapNode moved = KeyMapObj::setScriptClickPos(node, 0.5, 0.5);
    // A null point, both coordinates zero, skips the check, so a script without a click position
    // passes.
    if (!p.isNull() && KeyMapObj::getScriptClickPos(moved) != QPointF(0.5, 0.5))
        std::abort();
    return 0;
}

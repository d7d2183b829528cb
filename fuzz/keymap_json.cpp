// Key-map JSON from anywhere (a file, the web service): load, save, load the
// saved text again and save it once more; the two saves must be the same bytes.
#include "keymapping/model/keymapobj.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

QByteArray saveAndRead(KeyMapObj &doc, const QString &path)
{
    if (!doc.save(path))
        std::abort();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    return f.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool silenced = (qInstallMessageHandler(quiet), true);
    static QTemporaryDir dir;
    (void)silenced;
    const QString path = dir.filePath("keymap.json");

    KeyMapObj doc;
    doc.loadFromJson(QString::fromUtf8(reinterpret_cast<const char *>(data), int(size)));
    // The lookups of every scene, as the engine would make them.
    for (int i = 0; i < doc.getScenseCount(); ++i) {
        const KeyMapObj::Scense *s = doc.getScenseByIndex(i);
        doc.activateScense(s->id);
        for (const KeyMapObj::KeyMapNode &n : s->key_mapping) {
            doc.findKeyNode(n.key.key);
            doc.findMouseButtonNode(n.key.key);
            doc.findCtrlKeyNode(n.key.key);
            int nodeId = 0;
            doc.findKey(s->id, n.key.modifiers, n.key.key, &nodeId);
        }
        doc.getCurrentFireNode();
    }

    const QByteArray first = saveAndRead(doc, path);
    KeyMapObj again;
    again.loadFromJson(QString::fromUtf8(first));
    if (again.getScenseCount() != doc.getScenseCount())
        std::abort();
    const QByteArray second = saveAndRead(again, path);
    if (second != first)
        std::abort();
    return 0;
}

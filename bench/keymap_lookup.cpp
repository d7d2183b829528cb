// The key-map lookups made on every key press, against a bare hash lookup
// measured side by side: prints nanoseconds per lookup and the ratio.
#include "keymapping/model/keymapobj.h"

#include <QElapsedTimer>
#include <QHash>

#include <cstdio>

namespace {

constexpr int kRounds = 200000;

// Times kRounds passes over the keys A to Z, 200000 x 26 = 5.2 million calls, and returns the mean
// per call, loop overhead included. The results are summed into sink, which main prints, so the
// compiler cannot drop the lookups as unused.
template <typename F>
double nanosPerLookup(F &&lookup, long *sink)
{
    QElapsedTimer timer;
    timer.start();
    long found = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
            found += lookup(key);
    }
    *sink += found;
    // The 26 is the number of keys from A to Z and must change with the inner loop's bounds.
    return double(timer.nsecsElapsed()) / (double(kRounds) * 26);
}

} // namespace

int main()
{
    KeyMapObj doc;
    KeyMapObj::Scense scene;
    int sceneId = -1;
    doc.addScense(scene, &sceneId);
    QHash<int, int> bare;
    // Steps by two, so A, C, ... Y are mapped and B, D, ... Z are not: 13 hits and 13 misses per
    // pass.
    for (int key = Qt::Key_A; key <= Qt::Key_Z; key += 2) {
        KeyMapObj::KeyMapNode node;
        node.node_type = KeyMapObj::press_release;
        node.key.type = KeyMapObj::AT_KEY;
        node.key.key = key;
        int id = -1;
        doc.addKeyMapNode(sceneId, &node, &id, false);
        // The same key and id as in the document, so both sides hold the same entries.
        bare.insert(key, id);
    }
    doc.rebuildLookupTables();
    doc.activateScense(sceneId);

    long sink = 0;
    const double baseline = nanosPerLookup([&](int key) { return bare.value(key, -1) > 0; }, &sink);
    // The result is dereferenced unchecked, so even an unmapped key such as B must yield a node.
    const double findKeyNode = nanosPerLookup([&](int key) { return doc.findKeyNode(key)->id > 0; }, &sink);
    const double findCtrl = nanosPerLookup([&](int key) { return doc.findCtrlKeyNode(key)->id > 0; }, &sink);
    const double viewKey = nanosPerLookup([&](int key) { return doc.hasViewNodeForKey(key); }, &sink);
    std::printf("bare QHash lookup      %6.2f ns\n", baseline);
    std::printf("findKeyNode            %6.2f ns  (%.2fx)\n", findKeyNode, findKeyNode / baseline);
    std::printf("findCtrlKeyNode (miss) %6.2f ns  (%.2fx)\n", findCtrl, findCtrl / baseline);
    std::printf("hasViewNodeForKey      %6.2f ns  (%.2fx)\n", viewKey, viewKey / baseline);
    std::printf("(%ld hits)\n", sink);
    return 0;
}

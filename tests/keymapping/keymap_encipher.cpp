// Turns a key map kept in clear text (finger prints and smart-key candidates as
// JSON arrays) into the stored form, where those two members are ciphered text.
//   keymap_encipher <clear.json> <stored.json>
#include "foundation/util/crpytutil.h"
#include "keymapping/model/scensedetectconfige.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// The layout is part of what gets ciphered: shooterRoundTrip compares the ciphered strings as they
// are, so this text must match what the key map writer enciphers, white space included.
QString indented(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: keymap_encipher <clear.json> <stored.json>\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &error);
    // A parse error yields a null document, so this one test turns away both broken JSON and a
    // root that is not an object.
    if (!doc.isObject()) {
        std::fprintf(stderr, "not a key map: %s\n", qPrintable(error.errorString()));
        return 1;
    }

    ScenseDetectConfige sceneCipher;
    QJsonObject root = doc.object();
    QJsonArray scenes = root.value("scenes").toArray();
    for (int i = 0; i < scenes.size(); ++i) {
        QJsonObject scene = scenes.at(i).toObject();
        const QJsonArray points = scene.value("finger_print").toArray();
        QString fingerPrint;
        // A missing or empty list skips the cipher and is stored as "". A failed encryption ends
        // the run before the output file is opened, so no half-made file appears.
        if (!points.isEmpty() &&
            sceneCipher.encrypt(sceneCipher.getKey(), indented(points), sceneCipher.getIv(), &fingerPrint) != 0)
            return 1;
        scene.insert("finger_print", fingerPrint);

        QJsonArray nodes = scene.value("key_mapping").toArray();
        for (int j = 0; j < nodes.size(); ++j) {
            QJsonObject node = nodes.at(j).toObject();
            // Unlike finger_print, which is written for each scene, pos_info is touched only where
            // it is an array; other nodes pass through unchanged.
            if (!node.value("pos_info").isArray())
                continue;
            const QJsonArray candidates = node.value("pos_info").toArray();
            QString posInfo;
            if (!candidates.isEmpty() &&
                CrpytUtil::encrypt(CrpytUtil::keyString(), indented(candidates), CrpytUtil::ivString(), &posInfo) != 0)
                return 1;
            node.insert("pos_info", posInfo);
            // toObject() and toArray() hand out copies, so each changed level must be put back
            // into its parent: node, node list, scene, scene list, root.
            nodes[j] = node;
        }
        scene.insert("key_mapping", nodes);
        scenes[i] = scene;
    }
    root.insert("scenes", scenes);

    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(root).toJson(QJsonDocument::Indented)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

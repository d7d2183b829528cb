// Both ciphers of key-map files deciphering arbitrary text (a damaged or hostile
// file), and enciphering it back: what goes in comes out up to its first NUL.
#include "foundation/util/crpytutil.h"
#include "keymapping/model/scensedetectconfige.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool silenced = (qInstallMessageHandler(quiet), true);
    (void)silenced;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));

    ScenseDetectConfige sceneCipher;
    const QString key = sceneCipher.getKey();
    const QString iv = sceneCipher.getIv();
    QString out;
    sceneCipher.decrypt(key, text, iv, &out);
    CrpytUtil::decrypt(CrpytUtil::keyString(), text, CrpytUtil::ivString(), &out);

    const int nul = text.indexOf(QChar(0));
    const QString expected = nul < 0 ? text : text.left(nul);
    QString hex, back;
    if (sceneCipher.encrypt(key, text, iv, &hex) != 0 || sceneCipher.decrypt(key, hex, iv, &back) != 0 ||
        back != expected)
        std::abort();
    hex.clear();
    back.clear();
    if (CrpytUtil::encrypt(CrpytUtil::keyString(), text, CrpytUtil::ivString(), &hex) != 0 ||
        CrpytUtil::decrypt(CrpytUtil::keyString(), hex, CrpytUtil::ivString(), &back) != 0 || back != expected)
        std::abort();
    return 0;
}

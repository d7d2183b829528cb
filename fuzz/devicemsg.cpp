// The phone's messages on the control socket, as the controller reads them:
// arbitrary bytes arriving in arbitrary pieces. Every step must consume exactly
// one whole message, wait for a message that is truly incomplete, skip a
// message over the cap by its declared length, or, after a message of unknown
// type, read nothing more; the buffer never grows past one capped message.
#include "keymapping/control/ctlmsgparser.h"
#include "keymapping/control/devicemsgstream.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

quint32 lengthAt(const QByteArray &b)
{
    return (quint32(quint8(b[1])) << 24) | (quint32(quint8(b[2])) << 16) | (quint32(quint8(b[3])) << 8) |
           quint32(quint8(b[4]));
}

void check(bool ok)
{
    if (!ok)
        abort();
}

// The stream as it should be, worked out apart from the code under test.
struct Model
{
    QByteArray pending;
    quint64 skip = 0;
    bool dead = false;

    void append(const char *bytes, int size)
    {
        if (dead)
            return;
        const int dropped = int(qMin<quint64>(skip, quint64(size)));
        skip -= quint64(dropped);
        pending.append(bytes + dropped, size - dropped);
    }

    void dropSkipped()
    {
        const int dropped = int(qMin<quint64>(skip, quint64(pending.size())));
        skip -= quint64(dropped);
        pending.remove(0, dropped);
    }

    // What the next step gives: bytes of the message handed out, 0 or -1.
    int step()
    {
        for (;;) {
            if (dead)
                return -1;
            if (pending.size() < 5)
                return 0;
            const int type = static_cast<qint8>(pending[0]);
            if (type == 99)
                return 1;
            if (type != 0 && type != 90) {
                dead = true;
                pending.clear();
                return -1;
            }
            const quint32 length = lengthAt(pending);
            if (length <= CtlMsgParser::kMaxPayloadLength)
                return pending.size() - 5 >= qint64(length) ? int(5 + length) : 0;
            pending.remove(0, 5);
            skip = length;
            dropSkipped();
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool installed = (qInstallMessageHandler(quiet), true);
    (void)installed;

    DeviceMsgStream stream;
    Model model;
    size_t at = 0;
    while (at < size) {
        // The first byte of each piece tells its length (1..256): the splits are fuzzed too.
        const size_t piece = qMin<size_t>(size - at - 1, size_t(data[at]) + 1);
        const char *bytes = reinterpret_cast<const char *>(data + at + 1);
        at += 1 + piece;
        if (piece == 0)
            break;
        stream.append(bytes, qint64(piece));
        model.append(bytes, int(piece));
        check(stream.buffered() == model.pending.size());
        check(stream.skipping() == model.skip);
        check(stream.buffered() <= qint64(CtlMsgParser::kMaxPayloadLength) + 5 + DeviceMsgStream::kReadChunk);

        for (;;) {
            CtlMsgParser parser;
            const int expected = model.step();
            const int used = stream.next(&parser);
            check(used == expected);
            check(stream.isUnreadable() == model.dead);
            check(stream.skipping() == model.skip);
            if (used <= 0) {
                check(stream.buffered() == model.pending.size());
                break;
            }
            check(parser.type() == 0 || parser.type() == 90 || parser.type() == 99);
            check(parser.discardLength() == 0);
            if (parser.type() != 99)
                check(parser.clipboardText() == QString::fromUtf8(model.pending.mid(5, used - 5)));
            int w = 0, h = 0, r = 0;
            parser.getScreen(w, h, r);
            model.pending.remove(0, used);
            check(stream.buffered() == model.pending.size());
        }
    }
    return 0;
}

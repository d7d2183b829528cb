// A key map and a script of input replayed through the key-map-driven mapping:
// keys, mouse buttons, motion, the wheel, the clock, scene changes and resizes.
// Input: the key-map JSON, a NUL byte, then events of four bytes each.
// Every touch that reaches the controller must name a finger 0..9 (or the mouse
// pointer), lie on the screen it names, and keep each finger's down, moves and
// up in order; releasing everything must leave no finger down.
#include "keymapping/control/controlmsg.h"
#include "keymapping/control/inputmappingcontroller.h"
#include "keymapping/engine/customscriptkeymapping.h"

#include "../tests/support/manualclock.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <array>
#include <cstdint>
#include <cstdlib>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

quint64 be64(const QByteArray &b, int at)
{
    quint64 v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | quint8(b[at + i]);
    return v;
}

qint32 be32(const QByteArray &b, int at)
{
    return qint32((quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) |
                  (quint32(quint8(b[at + 2])) << 8) | quint32(quint8(b[at + 3])));
}

quint16 be16(const QByteArray &b, int at)
{
    return quint16((quint8(b[at]) << 8) | quint8(b[at + 1]));
}

// Checks each touch as the phone would receive it.
class Sink : public InputMappingController
{
public:
    Sink()
        : InputMappingController(QString())
    {}
    std::array<bool, CustomScriptKeyMapping::kFingerCount> down{};

    bool event(QEvent *e) override
    {
        if (e->type() != static_cast<QEvent::Type>(ControlMsg::kEventType))
            return InputMappingController::event(e);
        const QByteArray bytes = static_cast<ControlMsg *>(e)->serialize();
        if (bytes.isEmpty() || bytes[0] != ControlMsg::CMT_INJECT_TOUCH_EVENT)
            return true;
        if (bytes.size() != 28)
            std::abort();
        const int action = quint8(bytes[1]);
        const quint64 id = be64(bytes, 2);
        const qint32 x = be32(bytes, 10);
        const qint32 y = be32(bytes, 14);
        const int w = be16(bytes, 18);
        const int h = be16(bytes, 20);
        if (x < 0 || y < 0 || x > w || y > h)
            std::abort();
        if (id == ~quint64(0))
            return true; // the plain mouse pointer
        if (id >= down.size())
            std::abort();
        if (action == ControlMsg::AMOTION_EVENT_ACTION_DOWN) {
            if (down[id])
                std::abort();
            down[id] = true;
        } else {
            if (!down[id])
                std::abort();
            if (action == ControlMsg::AMOTION_EVENT_ACTION_UP)
                down[id] = false;
        }
        return true;
    }
};

const int kKeys[] = {
    Qt::Key_A,      Qt::Key_D,     Qt::Key_S,         Qt::Key_W,       Qt::Key_R,      Qt::Key_G,   Qt::Key_F,
    Qt::Key_H,      Qt::Key_Space, Qt::Key_Tab,       Qt::Key_1,       Qt::Key_Exclam, Qt::Key_F1,  Qt::Key_F2,
    Qt::Key_F11,    Qt::Key_F12,   Qt::Key_QuoteLeft, Qt::Key_Control, Qt::Key_Shift,  Qt::Key_Alt, Qt::Key_B,
    Qt::Key_C,      Qt::Key_E,     Qt::Key_Q,         Qt::Key_Z,       Qt::Key_X,      Qt::Key_2,   Qt::Key_At,
    Qt::Key_Escape, Qt::Key_Left,  Qt::Key_unknown,   Qt::Key_Minus,
};
const Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::RightButton,   Qt::MiddleButton,
                                    Qt::BackButton, Qt::ForwardButton, Qt::NoButton};
const QSize kSizes[] = {QSize(1080, 2400), QSize(2400, 1080), QSize(540, 1200), QSize(1, 1),
                        QSize(0, 0),       QSize(65535, 1),   QSize(1, 65535),  QSize(-5, 10)};

template <typename T, size_t N>
const T &pick(const T (&table)[N], int byte)
{
    return table[size_t(byte) % N];
}

// ---- shooting mode and free look ----
// Ops 0xF0 and above: relative mouse motion (the way a held cursor moves, with
// the warp back applied), the shooting-mode key, the view keys and buttons of
// the scene in force, the mapping switch, and releasing everything.
struct Aim
{
    QPoint cursor{600, 270};
};

void aimStep(CustomScriptKeyMapping &mapping, Aim &aim, int op, int a, int b, int c, const QSize &frame,
             const QSize &shown)
{
    KeyMapObj *doc = mapping.getKeyMapObj();
    switch (op & 3) {
    case 0: {
        aim.cursor += QPoint(b - 128, c - 128) * (1 + (a & 3));
        const QPointF pos(aim.cursor);
        QMouseEvent e(QEvent::MouseMove, pos, pos, pos, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        mapping.mouseEvent(&e, frame, shown);
        break;
    }
    case 1: {
        const int key = (a & 1) ? doc->getForceMouseMoveReleaseKey() : doc->getForceMappingSwitchKey();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        mapping.keyEvent(&press, frame, shown);
        mapping.keyEvent(&release, frame, shown);
        break;
    }
    case 2: {
        const KeyMapObj::Scense *scense = doc->getScenseByIndex(doc->getCurrentScenseIndex());
        if (!scense || scense->mouse_move_mapping.isEmpty())
            break;
        const KeyMapObj::ActionKey &k = scense->mouse_move_mapping.at(b % scense->mouse_move_mapping.size()).active_key;
        const bool down = (a & 1) == 0;
        if (k.type == KeyMapObj::AT_MOUSE) {
            const QPointF pos(aim.cursor);
            const Qt::MouseButton button = Qt::MouseButton(k.key);
            QMouseEvent e(down ? ((a & 2) ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress)
                               : QEvent::MouseButtonRelease,
                          pos, pos, pos, button, down ? Qt::MouseButtons(button) : Qt::NoButton, Qt::NoModifier);
            mapping.mouseEvent(&e, frame, shown);
        } else {
            QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, k.key, Qt::NoModifier);
            mapping.keyEvent(&e, frame, shown);
        }
        break;
    }
    case 3:
        mapping.releaseAll();
        break;
    }
}

// Outside shooting mode, or with mapping off, no finger may be held for the aim,
// and the aim never holds more than two.
void checkAim(const CustomScriptKeyMapping &mapping)
{
    int held = 0;
    for (int slot = 0; slot < CustomScriptKeyMapping::kFingerCount; ++slot)
        held += mapping.fingerHolder(slot) == CustomScriptKeyMapping::kMouseMoveHolder ? 1 : 0;
    if (held > 2 || (held > 0 && (mapping.isMouseFree() || !mapping.isMappingOn())))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_mapping";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    static const bool silenced = (qInstallMessageHandler(quiet), true);
    (void)app;
    (void)silenced;

    const QByteArray input(reinterpret_cast<const char *>(data), int(size));
    const int split = input.indexOf('\0');
    const QByteArray json = split < 0 ? input : input.left(split);
    const QByteArray script = split < 0 ? QByteArray() : input.mid(split + 1);

    Sink sink;
    auto *clock = new QuibTest::ManualClock;
    QVector<int> picks;
    for (int i = 0; i < qMin(8, script.size()); ++i)
        picks << quint8(script[i]);
    {
        CustomScriptKeyMapping mapping(&sink, nullptr, std::unique_ptr<MappingClock>(clock),
                                       std::make_unique<QuibTest::ScriptedRandom>(picks));
        mapping.setDesktopHeight(script.isEmpty() ? 1080 : quint8(script[0]) * 8);
        mapping.setKeyMapJson(QString::fromUtf8(json));
        mapping.activateDefaultScense();

        QSize frame(2400, 1080);
        QSize shown(1200, 540);
        Aim aim;
        mapping.setCursorWarp([&aim](const QPoint &delta) { aim.cursor += delta; });
        for (int at = 0; at + 4 <= script.size() && at < 4 * 2000; at += 4) {
            const int op = quint8(script[at]);
            const int a = quint8(script[at + 1]);
            const int b = quint8(script[at + 2]);
            const int c = quint8(script[at + 3]);
            const QPointF pos(b * 5.0, c * 3.0);
            Qt::KeyboardModifiers mods;
            if (a & 0x40)
                mods |= Qt::ShiftModifier;
            if (a & 0x80)
                mods |= Qt::ControlModifier;
            if (b & 0x80)
                mods |= Qt::AltModifier;
            // The aim's own ops stand apart from the others.
            if (op >= 0xF0)
                aimStep(mapping, aim, op, a, b, c, frame, shown);
            switch (op >= 0xF0 ? -1 : op % 10) {
            case 0:
            case 1: {
                const int key = pick(kKeys, a & 0x3F);
                QKeyEvent e(op % 10 == 0 ? QEvent::KeyPress : QEvent::KeyRelease, key, mods, quint32(b), quint32(c), 0,
                            QString(), (b & 1) != 0);
                mapping.keyEvent(&e, frame, shown);
                break;
            }
            case 2:
            case 3:
            case 4: {
                static const QEvent::Type types[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                                     QEvent::MouseButtonDblClick};
                const Qt::MouseButton button = pick(kButtons, a);
                const QEvent::Type type = op % 10 == 4 ? types[a % 3] : types[op % 10 - 2];
                QMouseEvent e(type, pos, pos, pos, button, Qt::MouseButtons(a >> 3), mods);
                mapping.mouseEvent(&e, frame, shown);
                break;
            }
            case 5: {
                QMouseEvent e(QEvent::MouseMove, pos, pos, pos, Qt::NoButton, Qt::MouseButtons(a & 0x1F), mods);
                mapping.mouseEvent(&e, frame, shown);
                break;
            }
            case 6: {
                QWheelEvent e(pos, pos, QPoint(), QPoint(a - 128, c - 128), Qt::NoButton, mods, Qt::NoScrollPhase,
                              false);
                mapping.wheelEvent(&e, frame, shown);
                break;
            }
            case 7:
                clock->advance(a * 4 + (b & 3));
                break;
            case 8:
                if (a % 3 == 0)
                    mapping.activateDefaultScense();
                else
                    mapping.activateScense((b % (mapping.getKeyMapObj()->getScenseCount() + 2)) - 1 +
                                           (a % 3 == 2 ? 100 : 0));
                break;
            case 9:
                frame = pick(kSizes, a);
                shown = pick(kSizes, b);
                break;
            }
            QCoreApplication::sendPostedEvents(&sink, 0);
            checkAim(mapping);
            bool dpadFinger = false;
            for (int slot = 0; slot < CustomScriptKeyMapping::kFingerCount; ++slot)
                dpadFinger = dpadFinger || mapping.fingerHolder(slot) == CustomScriptKeyMapping::kDpadHolder;
            if (dpadFinger != mapping.isDpadActive())
                std::abort();
        }
        mapping.releaseAll();
        QCoreApplication::sendPostedEvents(&sink, 0);
        for (int slot = 0; slot < CustomScriptKeyMapping::kFingerCount; ++slot) {
            if (mapping.fingerHolder(slot) != 0 || sink.down[size_t(slot)])
                std::abort();
        }
        // Pending lifts must die with the mapping.
    }
    QCoreApplication::sendPostedEvents(&sink, 0);
    return 0;
}

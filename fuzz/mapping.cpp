// A key map and a script of input replayed through the key-map-driven mapping:
// keys, mouse buttons, motion, the wheel, the clock, scene changes and resizes,
// and the scene detector fed with colour samples.
// Input: the key-map JSON, a NUL byte, then events of four bytes each.
// Every touch that reaches the controller must name a finger 0..9 (or the mouse
// pointer), lie on the screen it names, and keep each finger's down, moves and
// up in order; releasing everything must leave no finger down.
#include "keymapping/control/controlmsg.h"
#include "keymapping/control/inputmappingcontroller.h"
#include "keymapping/engine/customscriptkeymapping.h"
#include "keymapping/scene/scensedetector.h"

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

// ---- scripts, smart keys, wheel timing and the scene detector ----
// Event codes from kSceneOps to below kAimOps drive these; the detector is wired to the
// mapping as a session wires it to the controller.
constexpr int kSceneOps = 0xF0;
constexpr int kAimOps = 0xF8;

// A sample of a point: its own first colour (so scenes and candidates really
// complete) or bytes of the script.
SampledColor pointSample(const KeyMapObj::FingerPrintPoint &p, int a, int b, int c)
{
    if ((a & 1) && !p.colors.isEmpty()) {
        const QString digits = p.colors.first().color.mid(p.colors.first().color.startsWith('#') ? 1 : 0);
        const quint32 rgb = digits.toUInt(nullptr, 16);
        return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    }
    return SampledColor(a) | (SampledColor(b) << 8) | (SampledColor(c) << 16) | (SampledColor(p.id) << 24);
}

void sceneEvent(int op, int a, int b, int c, CustomScriptKeyMapping &mapping, ScenseDetector &detector,
                QuibTest::ManualClock &clock, const QSize &frame, const QSize &shown)
{
    KeyMapObj &doc = *mapping.getKeyMapObj();
    const int count = doc.getScenseCount();
    switch (op % 5) {
    case 0: { // a scene finger-print batch of one scene, or none at all
        SampledColorHash batch;
        if (count > 0) {
            for (const KeyMapObj::FingerPrintPoint &p : doc.getScenseByIndex(a % count)->finger_print_points)
                batch.insert(p.id, pointSample(p, b + p.id, c, a));
        }
        detector.doEmitScenseChangeSignal(c == 0 ? nullptr : &batch);
        break;
    }
    case 1: { // a smart-key batch over every candidate of every scene
        SampledColorHash batch;
        for (int i = 0; i < count; ++i) {
            for (const KeyMapObj::KeyMapNode &n : doc.getScenseByIndex(i)->key_mapping) {
                for (const KeyMapObj::PosInfo &candidate : n.pos_info) {
                    for (const KeyMapObj::FingerPrintPoint &p : candidate.finger_print)
                        batch.insert(p.id, pointSample(p, a ^ p.id, b, c));
                }
            }
        }
        detector.updateDynamicKeyPos(c == 0 ? nullptr : &batch);
        break;
    }
    case 2: { // positions straight from the controller, any node id
        QHash<int, QPointF> keyPos{{a, QPointF(b / 100.0 - 0.5, c / 100.0 - 0.5)}};
        QSet<int> clearKey{b};
        mapping.onDynamicKeyUpdate(keyPos, clearKey);
        break;
    }
    case 3: { // a wheel notch shortly after the last, sometimes before any picture
        clock.advance(b % 40);
        const QPointF pos(b * 5.0, c * 3.0);
        QWheelEvent e(pos, pos, QPoint(), QPoint(0, (a & 1) ? 120 : -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        mapping.wheelEvent(&e, frame, (c & 0x80) ? QSize(0, 0) : shown);
        break;
    }
    case 4: { // a key bound in the current scene, script and smart keys among them
        const KeyMapObj::Scense *scense = doc.getScenseByIndex(doc.getCurrentScenseIndex());
        if (!scense || scense->key_mapping.isEmpty())
            break;
        const KeyMapObj::KeyMapNode &node = scense->key_mapping.at(a % scense->key_mapping.size());
        if (node.key.type != KeyMapObj::AT_KEY)
            break;
        QKeyEvent e((b & 1) ? QEvent::KeyRelease : QEvent::KeyPress, node.key.key, Qt::NoModifier);
        mapping.keyEvent(&e, frame, shown);
        break;
    }
    }
}

// ---- shooting mode and free look ----
// Ops from kAimOps up: relative mouse motion (the way a held cursor moves, with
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
        ScenseDetector detector;
        detector.loadScenses(mapping.getKeyMapObj());
        QObject::connect(&detector, &ScenseDetector::scenseChange, &mapping,
                         [&mapping](int id) { mapping.activateScense(id); });
        QObject::connect(&detector, &ScenseDetector::dynamicKeyPosUpdate, &mapping,
                         &CustomScriptKeyMapping::onDynamicKeyUpdate);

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
            // Each group of ops stands apart from the others.
            if (op >= kAimOps)
                aimStep(mapping, aim, op, a, b, c, frame, shown);
            switch (op >= kSceneOps ? -1 : op % 10) {
            case -1:
                if (op < kAimOps)
                    sceneEvent(op, a, b, c, mapping, detector, *clock, frame, shown);
                break;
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
            // All receivers, as an event loop would: a call for one receiver
            // never compacts Qt's posted-event list, whose spent entries then
            // pile up over inputs and make every call slower.
            QCoreApplication::sendPostedEvents();
            checkAim(mapping);
            bool dpadFinger = false;
            for (int slot = 0; slot < CustomScriptKeyMapping::kFingerCount; ++slot)
                dpadFinger = dpadFinger || mapping.fingerHolder(slot) == CustomScriptKeyMapping::kDpadHolder;
            if (dpadFinger != mapping.isDpadActive())
                std::abort();
        }
        mapping.releaseAll();
        QCoreApplication::sendPostedEvents();
        for (int slot = 0; slot < CustomScriptKeyMapping::kFingerCount; ++slot) {
            if (mapping.fingerHolder(slot) != 0 || sink.down[size_t(slot)])
                std::abort();
        }
        // Nothing pending may put a finger down again: no script step, no swipe.
        clock->advance(5000);
        QCoreApplication::sendPostedEvents();
        for (int slot = 0; slot < CustomScriptKeyMapping::kFingerCount; ++slot) {
            if (mapping.fingerHolder(slot) != 0 || sink.down[size_t(slot)])
                std::abort();
        }
        // Pending lifts must die with the mapping.
    }
    QCoreApplication::sendPostedEvents();
    return 0;
}

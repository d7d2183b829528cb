#pragma once

#include "keymapping/engine/normalkeymapping.h"
#include "keymapping/model/keymapobj.h"

#include <QEvent>
#include <QHash>
#include <QPointF>
#include <QRecursiveMutex>
#include <QSet>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class MappingClock;
class MappingRandom;

// The strategy of a loaded key map: keys and mouse buttons of the active scene
// become touches of up to ten fingers, a D-pad glides one finger around its
// centre, and the three global keys switch mapping, scenes and shooting mode.
// Positions inside are fractions of the picture: (0, 0) top left, (1, 1) bottom
// right. GUI thread only.
class CustomScriptKeyMapping : public NormalKeyMapping
{
    Q_OBJECT
public:
    static constexpr int kFingerCount = 10;
    // Holders of the strategy's own pointers; key and button nodes hold their
    // fingers under their Qt key or button value.
    static constexpr int kDpadHolder = 0x0FFFFFFF;
    static constexpr int kMouseMoveHolder = 0x0FFFFFFC;
    static constexpr int kWheelSwipeHolder = 0x0FFFFFCC;

    static constexpr int kDpadStepMs = 20;
    static constexpr int kClickLiftMs = 20;
    static constexpr int kClickLiftSpreadMs = 10;

    CustomScriptKeyMapping(InputMappingController *controller, QObject *parent);
    // With the time and randomness given; the strategy owns both.
    CustomScriptKeyMapping(InputMappingController *controller, QObject *parent, std::unique_ptr<MappingClock> clock,
                           std::unique_ptr<MappingRandom> random);
    ~CustomScriptKeyMapping() override;

    void setKeyMapJson(QString json);
    // Height of the screen whose proportions the phone's moves are given in;
    // taken from the primary screen unless set.
    void setDesktopHeight(int height) { m_desktopHeight = height; }

    KeyMapObj *getKeyMapObj() override;
    void activateScense(int sceneId) override;
    int activateDefaultScense() override;
    void mouseEvent(const QMouseEvent *from, QSize frameSize, QSize showSize) override;
    void wheelEvent(const QWheelEvent *from, QSize frameSize, QSize showSize) override;
    void keyEvent(const QKeyEvent *from, QSize frameSize, QSize showSize) override;
    void releaseAll() override;
    void releaseCursor() override;

    // Fingers. touchDown takes the first free slot (returned, -1 when all ten are
    // held: nothing is sent); move and up act on the first slot of the holder.
    int touchDown(int holder, double x, double y);
    void touchMove(int holder, double x, double y);
    void touchUp(int holder, double x, double y);
    void sendTouchEvent(int slot, double x, double y, int action);
    void clearAllFingers(int nextSceneId);
    void setCursorFree(bool free);

    bool isMappingOn() const { return m_mappingOn; }
    bool isMouseFree() const { return m_mouseFree; }
    bool isCursorFree() const { return m_cursorFree; }
    bool isDpadActive() const { return m_dpad.active; }
    int fingerHolder(int slot) const { return slot >= 0 && slot < kFingerCount ? m_fingers[slot] : 0; }

    // Scripts, smart keys and the wheel.
    void processScriptKey(const KeyMapObj::KeyMapNode &node, const QKeyEvent &keyEvent);
    void onDynamicKeyUpdate(QHash<int, QPointF> keyPos, QSet<int> clearKey) override;
    bool hasPendingScript(int key, bool press);
    QHash<int, QPointF> dynamicKeyPositions() const { return m_dynamicKeyPos; }

    // How the aim moves the cursor back into the picture: by a distance in
    // logical pixels. The program moves the system cursor; tests watch.
    void setCursorWarp(std::function<void(const QPoint &delta)> warp) { m_cursorWarp = std::move(warp); }

private:
    struct DpadState
    {
        // left, right, down, up
        std::array<bool, 4> held{};
        bool active = false;
        double centreX = 0.0;
        double centreY = 0.0;
        double upOffset = 0.0;
        int releaseDelay = 0;
        double curX = 0.0;
        double curY = 0.0;
        double targetX = 0.0;
        double targetY = 0.0;
        double angle = 0.0;
        double offsetX = 0.0;
        double offsetY = 0.0;
        int stepTimer = 0;
        int releaseTimer = 0;
        // The D-pad whose keys are held while every finger is taken; 0 for none.
        int waitingNodeId = 0;
    };

    void init();
    void storeSizes(const QSize &frameSize, const QSize &showSize);
    void setCursorFree(bool free, const QSize &frameSize);
    bool handleForceKey(const QKeyEvent &event, const QSize &frameSize, const QSize &showSize);
    void switchToNextScense();
    void toggleMapping(const QSize &frameSize, const QSize &showSize);
    void toggleMouseFree(const QSize &frameSize, const QSize &showSize);
    void click(int holder, double x, double y);
    int findSlot(int holder) const;
    void liftSlot(int slot);

    // The drag finger of shooting mode and free look, and the settings of the
    // mouse-move node that steers it.
    struct MouseMoveState
    {
        // MMT_INVLIDE when the scene has no such node: motion then sends nothing.
        int nodeType = KeyMapObj::MMT_INVLIDE;
        double centreX = 0.0;
        double centreY = 0.0;
        bool hasBoundary = false;
        bool twoFingerRecenter = false;
        double boundaryRadius = 0.0;
        int switchDelay = 0;
        int enterDelay = 0;
        int exitDelay = 0;
        bool autoRelease = false;
        int autoReleaseMs = 0;
        double sensitivityX = 0.5;
        double sensitivityY = 0.5;
        bool fingerDown = false;
        double curX = 0.0;
        double curY = 0.0;
        bool hasLastMouse = false;
        QPointF lastMouse;
        bool inputEnabled = true;
        int autoReleaseTimer = 0;
        int secondSlot = -1;
        int primarySlot = -1;
        double parkedX = -1.0;
        double parkedY = -1.0;
        // Pending single shots: each puts a finger down or lifts it later, so
        // each dies when the reason for it goes.
        int switchUpShot = 0;
        int switchDownShot = 0;
        int enterShot = 0;
        int exitShot = 0;
    };

    // Shooting mode, free look, scripts, smart keys and the wheel's own handling
    // come in through these.
    void enterShootingMode(const QSize &frameSize, const QSize &showSize);
    void leaveShootingMode();
    void freeLookEvent(int keyOrButton, QEvent::Type type, bool isMouse);
    bool mouseMoveEvent(const QMouseEvent &event);
    void releaseMouseMoveFinger(int slot);
    void loadMouseMoveNode(const KeyMapObj::MouseMoveNode &node);
    void putDownMouseMoveFinger();
    void releaseMouseMoveDrag();
    void cancelMouseMoveShots();
    int mouseMoveSlot() const;
    void noteMouseMoveSlot(int slot);
    void mouseMoveSlotFreed(int slot);

    // D-pad.
    void dpadKeyEvent(const KeyMapObj::KeyMapNode &node, int key, bool press);
    void dpadStep();
    void releaseDpad();
    void dpadFingerFreed();
    void dpadForgetWaiting();
    void stopTimer(int *id);

    // Scripts, smart keys and the wheel.
    struct ScriptQueue
    {
        // Recursive: a step that activates a scene may lead back here on the
        // same thread.
        QRecursiveMutex mutex;
        QHash<int, QVector<KeyMapObj::ScriptTask>> pending; // key -> steps still to run
        QHash<int, int> timers;                             // delay timer -> key
    };
    struct WheelState
    {
        int clickTimer = 0;
        int swipeTimer = 0;
        bool armed = false;
        qint64 lastWheelMs = 0;
        double posX = 0.0;
        double posY = 0.0;
        double stepX = 0.0;
        double stepY = 0.0;
        int count = 0;
    };
    ScriptQueue &scriptQueue(bool press) { return press ? m_pressScripts : m_releaseScripts; }
    void runScript(int key, bool press);
    void runScriptTask(int key, const KeyMapObj::ScriptTask &task);
    void dropPendingScripts();
    void dynamicPosKeyEvent(const KeyMapObj::KeyMapNode &node, int holder, bool press);
    void liftClick(int slot, quint64 touch, int holder, double x, double y);
    void wheelSwipe(const QWheelEvent &event, const QSize &showSize);
    void wheelSwipeTick();
    void cancelWheel();

    void publishMarkers(int sceneId);
    KeyMapChangeInfo keyMapChangeInfo() const;
    QSize moveScreenSize() const;

    std::unique_ptr<MappingClock> m_clock;
    std::unique_ptr<MappingRandom> m_random;
    KeyMapObj m_keyMap;

    bool m_mappingOn = true;
    bool m_mouseFree = true;
    bool m_cursorFree = true;
    // Empty, not invalid, until an event brings them: a touch sent before then
    // names no screen rather than a 65535-pixel one.
    QSize m_frameSize{0, 0};
    QSize m_showSize{0, 0};
    int m_desktopHeight = 0;

    std::array<int, kFingerCount> m_fingers{};
    QHash<int, QPointF> m_lastFingerPos;
    DpadState m_dpad;

    // Counts touch downs per slot, so a late lift can tell its own finger from
    // a later one in the same slot.
    std::array<quint64, kFingerCount> m_touchCount{};
    ScriptQueue m_pressScripts;
    ScriptQueue m_releaseScripts;
    QHash<int, QPointF> m_dynamicKeyPos;
    WheelState m_wheel;
    MouseMoveState m_mouseMove;
    std::function<void(const QPoint &delta)> m_cursorWarp;
};

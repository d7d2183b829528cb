#pragma once

#include "keymapping/engine/normalkeymapping.h"
#include "keymapping/model/keymapobj.h"

#include <QEvent>
#include <QHash>
#include <QPointF>
#include <QSize>
#include <QString>

#include <array>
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

    // Shooting mode, free look, scripts, smart keys and the wheel's own handling
    // come in through these.
    void enterShootingMode(const QSize &frameSize, const QSize &showSize);
    void leaveShootingMode();
    void freeLookEvent(int keyOrButton, QEvent::Type type, bool isMouse);
    bool mouseMoveEvent(const QMouseEvent &event);
    void releaseMouseMoveFinger(int slot);

    // D-pad.
    void dpadKeyEvent(const KeyMapObj::KeyMapNode &node, int key, bool press);
    void dpadStep();
    void releaseDpad();
    void dpadFingerFreed();
    void dpadForgetWaiting();
    void stopTimer(int *id);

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
};

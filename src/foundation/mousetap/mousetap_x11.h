#pragma once

#include "mousetap.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVector>

class QWindow;
struct _XDisplay;

// Capture on X11. The pointer is held by an active pointer grab confined to an
// input-only window over the rectangle, made on Qt's own connection: a grab
// from another connection would send every pointer event there and Qt's
// windows would see none. The confining window is a child of the Qt window
// under the rectangle, so the server drops the grab by itself when that window
// is unmapped; hiding, minimising or deactivating it releases the capture here,
// and the capture comes back when the window is active again.
// The speed is the core pointer acceleration, and on devices driven by libinput
// (which ignore the core setting) its "libinput Accel Speed" property.
class X11MouseTap : public QObject, public MouseTap
{
    Q_OBJECT
public:
    X11MouseTap();
    ~X11MouseTap() override;

    void initialize() override;
    void shutdown() override;
    void grabCursor(QRect rect, bool grab) override;
    QRect screenRect(QWindow *window, const QRect &area) override;

    bool isCaptured() const { return m_captured; }
    // The speed that releases go back to, taken at creation.
    int savedSpeed() const { return m_savedSpeed; }

    // The core acceleration of a speed is accelNumerator(speed) / kAccelDenominator:
    // 1/32 at speed 1, 1 at 10, 3.5 at 20 (the steps of the usual desktop scale).
    static constexpr int kAccelDenominator = 32;
    static int accelNumerator(int speed);
    // The speed whose acceleration lies nearest to numerator / denominator.
    static int speedOfAcceleration(int numerator, int denominator);
    // libinput's speed runs from -1 to 1 with 0 neutral.
    static float libinputSpeedOf(int speed);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct PointerControl
    {
        int numerator = 0;
        int denominator = 1;
        int threshold = 0;
    };
    struct DeviceSpeed
    {
        int device = 0;
        float value = 0.0f;
    };

    // Frees the pointer and forgets the capture.
    void release();
    // Holds the pointer in the watched window's area.
    void confine();
    // Frees the pointer while the window is away; resume captures it again.
    void suspend();
    void resume();
    void freePointer();
    bool readPointerControl(PointerControl *out) const;
    void writePointerControl(const PointerControl &control);
    int readSpeed() const;
    void setLibinputSpeeds(int speed);
    void restoreLibinputSpeeds();
    void watchWindow(QWindow *window);
    void unwatchWindow();
    void destroyConfineWindow();

    // Our own connection for the pointer speed, which is server-wide state: its
    // errors stay apart from Qt's.
    _XDisplay *m_control = nullptr;
    PointerControl m_saved;
    int m_savedSpeed = kNeutralSpeed;
    QVector<DeviceSpeed> m_savedDevices;
    bool m_devicesSaved = false;

    bool m_captured = false;
    bool m_suspended = false;
    // The captured rectangle in the window's own coordinates, in the server's
    // pixels.
    QRect m_localRect;
    // The same on the screen when it was held, in the server's pixels.
    QRect m_heldOnScreen;
    // Tries again while another client holds the pointer.
    QTimer m_grabRetry;
    int m_grabTries = 0;
    bool m_initialized = false;
    quint32 m_confineWindow = 0;
    quint32 m_confineParent = 0;
    QPointer<QWindow> m_window;
    QVector<QMetaObject::Connection> m_windowConnections;
};

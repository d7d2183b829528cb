#pragma once

#include <QRect>

class QWindow;

// Holds the system pointer inside the phone picture while the mouse aims in a
// game, and sets the pointer speed the user chose for that. One instance per
// process, GUI thread only.
class MouseTap
{
public:
    // Created on first use, never destroyed. Where the platform cannot hold the
    // pointer (Wayland, offscreen) the instance says so once and does nothing.
    static MouseTap *getInstance();

    // Called once at start-up; from then on quitting the application releases
    // a capture and puts the pointer speed back.
    virtual void initialize() = 0;
    // Frees the pointer and restores the speed saved at creation. The program
    // must call it on its way out: the speed is the X server's, not ours, and
    // would otherwise stay changed for the rest of the desktop session.
    virtual void shutdown() = 0;
    // Captures (grab true) or frees the pointer. The rectangle is in Qt's global
    // coordinates as the window system has them now (see screenRect); an empty
    // one captures nothing. It must lie wholly in one of the program's shown
    // windows, which from then on holds the pointer in that part of it wherever
    // the window moves; one that does not is refused with a warning, as is
    // holding the pointer for a window that does not have the keys (the player
    // could not let it go), until that window is active.
    virtual void grabCursor(QRect rect, bool grab) = 0;
    // Where `area`, in the window's own coordinates, lies on the screen now, in
    // Qt's global coordinates: asked of the window system, as the toolkit's own
    // record of a window's place can lag behind where the window manager put
    // it. Empty when the window is not shown.
    virtual QRect screenRect(QWindow *window, const QRect &area) = 0;
    virtual ~MouseTap();

    // Speeds are on a scale of 1 (slowest) to 20, 10 moving the pointer as far as
    // the hand; the configured sensitivity is clamped onto it.
    static constexpr int kMinSpeed = 1;
    static constexpr int kMaxSpeed = 20;
    static constexpr int kNeutralSpeed = 10;
    // A slower pointer at start-up is raised to this.
    static constexpr int kLowestSavedSpeed = 4;

protected:
    // The implementation for the running platform (one per OS, each in its own file).
    static MouseTap *createPlatformMouseTap();
    // The stand-in where capture is not possible.
    static MouseTap *createUnavailable(const QString &platform);
};

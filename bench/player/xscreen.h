#pragma once

// What bench_player sees of the X server: the frame number a player shows, read
// back from the screen (after the compositor) many times a second, and key
// presses sent through XTest.

#include <QByteArray>
#include <QRect>
#include <QString>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

typedef struct _XDisplay Display;

namespace PlayerBench {

// The marker every frame of the benchmark clip carries in a band near its top: twelve
// cells with the frame number's bits (white = 1, least significant first), then
// a green, a red and a blue cell that let a reader find the band on screen and
// tell a whole band from a torn or covered one.
struct Marker
{
    static constexpr int kBits = 12;
    static constexpr int kCells = kBits + 3;
    static constexpr int kCellWidth = 72; // in clip pixels: 15 cells fill 1080
    static constexpr int kBandHeight = 96;
    // Below the top edge, where a player may lay labels over the picture.
    static constexpr int kBandTop = 240;
    // The ffmpeg filter that draws it (after any noise, so it stays clean).
    static QString filter();
};

struct ShownFrame
{
    int64_t ns = 0; // CLOCK_MONOTONIC when the reader first saw it
    int index = -1; // frame number within the clip
};

qint64 monotonicNs();

// Reads the marker of one window's picture in a thread of its own.
class ScreenReader
{
public:
    explicit ScreenReader(const QByteArray &display);
    ~ScreenReader();

    // Looks for a top-level window whose name contains `title`, finds the band in
    // it and records every change of the frame number until stop().
    void start(const QString &title, int pollUs);
    void stop();
    // Changes seen so far, in order (copy).
    std::vector<ShownFrame> frames() const;
    // Where the band was found last, in root coordinates (empty before).
    QRect band() const;

private:
    void run();
    bool locate();
    int readOnce();

    QByteArray m_displayName;
    Display *m_display = nullptr;
    QString m_title;
    int m_pollUs = 2000;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<ShownFrame> m_frames;
    // The band: left edge, cell width and the row read, in root coordinates.
    double m_left = 0, m_cellWidth = 0;
    int m_row = -1, m_bandTop = 0, m_bandHeight = 0;
    bool m_located = false;
};

// XTest and window lookups on a connection of the caller's thread.
class XControl
{
public:
    explicit XControl(const QByteArray &display);
    ~XControl();
    bool isOpen() const { return m_display != nullptr; }
    // The first top-level client window whose name contains `title`; 0 when none.
    unsigned long findWindow(const QString &title);
    void focus(unsigned long window);
    // A press or release of the key of `keysym`, flushed to the server.
    void key(unsigned long keysym, bool press);

private:
    Display *m_display = nullptr;
};

// Lets a bench thread run ahead of busy loops when the process may (root).
bool raiseThreadPriority();

} // namespace PlayerBench

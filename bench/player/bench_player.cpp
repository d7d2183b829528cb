// What a player feels: the built quib program against the phone simulator
// (through Debian's adb) on an X server of its own with openbox and xcompmgr,
// streaming a 1080x2400, 60 fps, 8 Mbit/s clip whose frames carry their number
// in a band of cells, read back from the X server as the compositor shows it.
// The phone sends at the full frame rate from its first frame on, shown or not,
// and the clip comes as phones send it: one slice per frame (phones' hardware
// encoders), and beside it four slices per frame (x264's zero-latency mode).
// Beside it, in the same rounds: ffplay showing the same stream from the same
// kind of socket, each frame as soon as it is decoded (-vf setpts=0: no pacing
// by timestamps against a clock started at its first picture), and, while
// ffplay plays, a bare Xlib program that writes one byte per key press; and,
// when asked, another build of quib (say the one before a change).
//
// Per round and program: frames shown per second, gaps over 50 ms, the longest
// frozen picture, the share of the window the picture on screen was more than
// 250 ms old and the oldest it got, picture latency (frame due on the wire ->
// its number on the screen) p50 / p99 / max, CPU per shown frame (the player
// alone, and with the X server and compositor), minor page faults per second,
// resident memory, forks and spawns per second (counted by a preloaded
// library), key press (XTest) -> touch at the phone p50 / p99, start -> first
// frame shown, and the machine's load while it ran. Prints min / median / max
// over interleaved rounds and the ratios to the baselines. Passes or fails
// nothing.
//
//   bench_player [--rounds N] [--seconds S] [--busy] [--loops L[,L...]] [--slices S[,S...]] [--quib PATH]
//                [--before PATH] [--clip-dir DIR]
//
// --loops runs L busy loops on every core this process may run on (its CPU
// affinity: taskset narrows it) for the whole of a mode's rounds; a list runs
// one mode after the other, each with its own table (0 = none, 1 = busy, 2 =
// busy with two, 4 = overload). --busy is --loops 1. --slices names the clips
// (slices per frame), each run through every mode.

#include "benchstats.h"
#include "pacedwriter.h"
#include "xscreen.h"

#include "support/phonesim/controlrecorder.h"
#include "support/phonesim/deviceserversim.h"
#include "support/phonesim/phonesimulator.h"
#include "support/phonesim/videostreamfixture.h"
#include "support/privatexserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <X11/keysym.h>

#include <algorithm>
#include <arpa/inet.h>
#include <cstdio>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sched.h>
#include <signal.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace PlayerBench;

namespace {

using BenchStats::percentile;
using BenchStats::spread;
using BenchStats::Spread;

const char *const kPackage = "com.example.bench";
const char *const kPhoneName = "BenchPhone";
constexpr int kWidth = 1080;
constexpr int kHeight = 2400;
constexpr int kFps = 60;
constexpr int kBitRate = 8000000;
// A key frame every 10 s and nowhere else, as phones send them.
constexpr int kKeyInterval = 600;
constexpr int kGapNs = 50 * 1000 * 1000;
// A picture on screen older than this counts as stale.
constexpr qint64 kStaleNs = 250 * 1000 * 1000;
constexpr int kKeyPeriodMs = 250;
constexpr int kPollUs = 2000;
// How long a program may take to start, connect or show its first frame: under
// four busy loops on every core of a machine that other work loads too, a
// process gets a small share of a core.
constexpr int kStartMs = 120000;

struct Options
{
    int rounds = 3;
    int seconds = 20;
    int warmupSeconds = 3;
    QString quib;
    QString before; // another build, measured in the same rounds; empty for none
    QString clipDir;
    bool unprivileged = false;
};

// The cores this process may run on; busy loops and players inherit them.
int usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    return QThread::idealThreadCount();
}

// Slice NAL units (types 1 and 5) in one access unit.
int sliceCount(const QByteArray &au)
{
    int slices = 0;
    for (int i = 0; i + 3 < au.size(); ++i) {
        if (au.at(i) == 0 && au.at(i + 1) == 0 && au.at(i + 2) == 1) {
            const int type = au.at(i + 3) & 0x1f;
            slices += type == 1 || type == 5;
            i += 2;
        }
    }
    return slices;
}

// ---- the clip ----

bool makeClip(const Options &o, int frames, int slices, Clip *clip, QString *error)
{
    QDir().mkpath(o.clipDir);
    const QString path = QDir(o.clipDir).filePath(QStringLiteral("player-%1x%2-%3fps-%4-%5f-key600-%6slices-v4.h264")
                                                      .arg(kWidth)
                                                      .arg(kHeight)
                                                      .arg(kFps)
                                                      .arg(kBitRate)
                                                      .arg(frames)
                                                      .arg(slices));
    if (!QFileInfo::exists(path)) {
        std::printf("encoding the clip (%d frames, %d slices each, once; kept in %s)\n", frames, slices,
                    qPrintable(o.clipDir));
        const QString filter = QStringLiteral("testsrc2=size=%1x%2:rate=%3,format=yuv420p,noise=alls=24:allf=t,")
                                   .arg(kWidth)
                                   .arg(kHeight)
                                   .arg(kFps) +
                               Marker::filter();
        const QString rate = QString::number(kBitRate);
        QProcess ffmpeg;
        ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", filter, "-frames:v",
                                QString::number(frames), "-c:v", "libx264", "-preset", "veryfast", "-tune",
                                "zerolatency", "-bf", "0", "-g", QString::number(kKeyInterval),
                                // The slices asked for, whatever the encoding machine's cores.
                                "-x264-params",
                                QStringLiteral("keyint=%1:scenecut=0:slices=%2:sliced-threads=%3:threads=%4")
                                    .arg(kKeyInterval)
                                    .arg(slices)
                                    .arg(slices > 1 ? 1 : 0)
                                    .arg(std::max(slices, 2)),
                                "-b:v", rate, "-maxrate", rate, "-bufsize", rate, "-pix_fmt", "yuv420p", "-f", "h264",
                                path + ".part"});
        if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0 || !QFile::rename(path + ".part", path)) {
            *error = "ffmpeg could not make the clip";
            return false;
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = "cannot read " + path;
        return false;
    }
    clip->width = kWidth;
    clip->height = kHeight;
    clip->fps = kFps;
    if (!PhoneSim::splitAnnexB(file.readAll(), &clip->config, &clip->frames, &clip->keyFrames)) {
        *error = "no frames in " + path;
        return false;
    }
    return true;
}

// ---- process figures from /proc ----

struct ProcStat
{
    qint64 cpuTicks = 0;
    qint64 minorFaults = 0;
    qint64 rssKb = 0;
    int threads = 0;
};

ProcStat procStat(qint64 pid)
{
    ProcStat s;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.readAll();
        // Fields after the command name, which may hold spaces: state is field 3.
        const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (f.size() > 20) {
            s.minorFaults = f.at(7).toLongLong();
            s.cpuTicks = f.at(11).toLongLong() + f.at(12).toLongLong();
            s.threads = f.at(17).toInt();
        }
    }
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                s.rssKb = line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return s;
}

double ticksToMs(qint64 ticks)
{
    return ticks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

struct ForkCounts
{
    int forks = 0;
    int spawns = 0;
};

ForkCounts countForks(const QString &log, qint64 pid, qint64 fromNs, qint64 toNs)
{
    ForkCounts c;
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return c;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() < 3 || f.at(0).toLongLong() != pid)
            continue;
        const qint64 t = f.at(2).toLongLong();
        if (t < fromNs || t > toNs)
            continue;
        if (f.at(1) == "fork")
            ++c.forks;
        else
            ++c.spawns;
    }
    return c;
}

// ---- one program's run ----

struct Figures
{
    bool ok = false;
    QString error;
    double startMs = 0; // program started -> first frame on the screen
    double shownPerS = 0;
    int gaps = 0;
    double longestFrozenMs = 0; // the longest the picture on screen stood still
    double stalePercent = 0;    // of the window, the picture on screen was over 250 ms old
    double oldestMs = 0;        // the oldest the picture on screen got
    double latencyP50 = 0, latencyP99 = 0, latencyMax = 0;
    double cpuPerFrameMs = 0;
    double desktopCpuPerFrameMs = 0; // with the X server, window manager and compositor
    double minorFaultsPerS = 0;
    double rssMb = 0;
    double forksPerS = 0, spawnsPerS = 0;
    double keyP50 = 0, keyP99 = 0;
    int keysMissed = 0;
    int keys = 0;
    double loadAvg = 0;  // the one-minute load average at the end
    double runnable = 0; // threads running or ready, on average while measuring
};

// Shown frames -> global frame numbers (the clip loops): the smallest number not
// below the previous one that has the shown clip frame.
std::vector<qint64> unwrap(const std::vector<ShownFrame> &shown, int clipFrames)
{
    std::vector<qint64> global;
    qint64 previous = 0;
    for (const ShownFrame &s : shown) {
        qint64 g = previous - previous % clipFrames + s.index;
        if (g < previous)
            g += clipFrames;
        global.push_back(g);
        previous = g;
    }
    return global;
}

// The picture's figures over [fromNs, toNs]; every frame seen goes to `log`
// (ms since the window's start, frame number, ms since it was due).
void pictureFigures(const std::vector<ShownFrame> &shown, const PacedWriter &writer, int clipFrames, qint64 fromNs,
                    qint64 toNs, const QString &log, Figures *f)
{
    const std::vector<qint64> global = unwrap(shown, clipFrames);
    QFile out(log);
    if (out.open(QIODevice::WriteOnly | QIODevice::Text)) {
        for (size_t i = 0; i < shown.size(); ++i) {
            const qint64 due = writer.dueNs(int(global[i]));
            out.write(QStringLiteral("%1 %2 %3\n")
                          .arg((shown[i].ns - fromNs) / 1e6, 0, 'f', 1)
                          .arg(global[i])
                          .arg(due > 0 ? (shown[i].ns - due) / 1e6 : -1.0, 0, 'f', 1)
                          .toLatin1());
        }
    }
    std::vector<double> latency;
    int count = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const qint64 t = shown[i].ns;
        if (t < fromNs || t > toNs)
            continue;
        ++count;
        const qint64 due = writer.dueNs(int(global[i]));
        if (due > 0)
            latency.push_back((t - due) / 1e6);
    }
    // What stood on screen, piece by piece: from each change (or the window's
    // start) to the next change (or its end), with the age it had meanwhile.
    qint64 staleNs = 0;
    qint64 longest = 0;
    qint64 oldest = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const qint64 from = std::max<qint64>(shown[i].ns, fromNs);
        const qint64 to = std::min<qint64>(i + 1 < shown.size() ? shown[i + 1].ns : toNs, toNs);
        if (to <= from)
            continue;
        const qint64 length = to - from;
        if (length > kGapNs)
            ++f->gaps;
        longest = std::max(longest, length);
        const qint64 due = writer.dueNs(int(global[i]));
        if (due <= 0)
            continue;
        oldest = std::max(oldest, to - due);
        staleNs += std::max<qint64>(0, to - std::max(from, due + kStaleNs));
    }
    if (shown.empty() || shown.front().ns >= toNs) {
        ++f->gaps;
        longest = toNs - fromNs;
    }
    const double seconds = (toNs - fromNs) / 1e9;
    f->shownPerS = count / seconds;
    f->longestFrozenMs = longest / 1e6;
    f->stalePercent = 100.0 * double(staleNs) / double(toNs - fromNs);
    f->oldestMs = oldest / 1e6;
    f->latencyP50 = percentile(latency, 0.5);
    f->latencyP99 = percentile(latency, 0.99);
    f->latencyMax = latency.empty() ? 0 : *std::max_element(latency.begin(), latency.end());
}

class Desktop
{
public:
    bool start()
    {
        QuibTest::PrivateXServer::Options options;
        options.screen = "1920x1200x24";
        options.windowManager = true;
        options.compositor = true;
        return m_x.start(options);
    }
    QByteArray display() const { return m_x.display(); }
    QByteArray error() const { return m_x.error(); }
    qint64 cpuTicks() const
    {
        qint64 t = procStat(m_x.serverPid()).cpuTicks;
        for (pid_t p : m_x.helperPids())
            t += procStat(p).cpuTicks;
        return t;
    }

private:
    QuibTest::PrivateXServer m_x;
};

void stopProcess(QProcess &p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished(3000);
    }
}

// A socket listening on a free loopback port for one connection, or -1.
int listenOnLoopback(quint16 *port)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0 ||
        ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr *>(&addr), &len) != 0) {
        if (listener >= 0)
            ::close(listener);
        return -1;
    }
    *port = ntohs(addr.sin_port);
    return listener;
}

void sleepMs(int ms)
{
    QThread::msleep(ulong(ms));
}

bool waitUntil(const std::function<bool()> &done, int ms)
{
    const qint64 until = monotonicNs() + qint64(ms) * 1000000;
    while (!done()) {
        if (monotonicNs() > until)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        sleepMs(5);
    }
    return true;
}

struct Stats
{
    qint64 ns = 0;
    ProcStat player;
    qint64 desktopTicks = 0;
};

Stats sample(const Desktop &desktop, qint64 pid)
{
    return {monotonicNs(), procStat(pid), desktop.cpuTicks()};
}

void processFigures(const Stats &a, const Stats &b, const QString &forkLog, qint64 pid, Figures *f)
{
    const double seconds = (b.ns - a.ns) / 1e9;
    const double shown = std::max(1.0, f->shownPerS * seconds);
    const double cpu = ticksToMs(b.player.cpuTicks - a.player.cpuTicks);
    f->cpuPerFrameMs = cpu / shown;
    f->desktopCpuPerFrameMs = (cpu + ticksToMs(b.desktopTicks - a.desktopTicks)) / shown;
    f->minorFaultsPerS = (b.player.minorFaults - a.player.minorFaults) / seconds;
    f->rssMb = b.player.rssKb / 1024.0;
    const ForkCounts forks = countForks(forkLog, pid, a.ns, b.ns);
    f->forksPerS = forks.forks / seconds;
    f->spawnsPerS = forks.spawns / seconds;
}

// Presses R every 250 ms (with a little jitter) for `ms`; returns the press times.
std::vector<qint64> pressKeys(XControl &x, int ms, std::mt19937 &random)
{
    std::vector<qint64> presses;
    const qint64 end = monotonicNs() + qint64(ms) * 1000000;
    std::uniform_int_distribution<int> jitter(0, 40);
    while (monotonicNs() < end) {
        presses.push_back(monotonicNs());
        x.key(XK_r, true);
        sleepMs(40);
        x.key(XK_r, false);
        sleepMs(kKeyPeriodMs - 40 + jitter(random));
    }
    return presses;
}

// Each press against the first arrival after it and before the next press.
void keyFigures(const std::vector<qint64> &presses, std::vector<qint64> arrivals, Figures *f)
{
    std::sort(arrivals.begin(), arrivals.end());
    std::vector<double> latency;
    for (size_t i = 0; i < presses.size(); ++i) {
        const qint64 next = i + 1 < presses.size() ? presses[i + 1] : presses[i] + 1000000000LL;
        const auto it = std::lower_bound(arrivals.begin(), arrivals.end(), presses[i]);
        if (it != arrivals.end() && *it < next)
            latency.push_back((*it - presses[i]) / 1e6);
        else
            ++f->keysMissed;
    }
    f->keys = int(presses.size());
    f->keyP50 = percentile(latency, 0.5);
    f->keyP99 = percentile(latency, 0.99);
}

// The load while a program is measured: the one-minute average at the end, and
// the threads running or ready to run (the kernel's own count), sampled.
class LoadSampler
{
public:
    LoadSampler()
        : m_thread([this] { run(); })
    {}
    ~LoadSampler() { finish(); }

    void stop(Figures *f)
    {
        finish();
        double load[3] = {0, 0, 0};
        getloadavg(load, 3);
        f->loadAvg = load[0];
        f->runnable = m_samples > 0 ? double(m_sum) / m_samples : 0;
    }

private:
    void finish()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

    void run()
    {
        while (!m_stop) {
            QFile stat(QStringLiteral("/proc/stat"));
            if (stat.open(QIODevice::ReadOnly)) {
                for (const QByteArray &line : stat.readAll().split('\n')) {
                    if (line.startsWith("procs_running ")) {
                        m_sum += line.mid(14).trimmed().toLongLong();
                        ++m_samples;
                    }
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    std::atomic<bool> m_stop{false};
    qint64 m_sum = 0;
    int m_samples = 0;
    std::thread m_thread;
};

// The bare key program: a window out of the players' way that writes a byte per
// key press to a socket read here.
struct KeyProbe
{
    QProcess process;
    std::unique_ptr<XControl> x;
    int fd = -1;
    std::thread reader;
    std::mutex mutex;
    std::vector<qint64> arrivals;

    ~KeyProbe() { stop(); }

    // Empty, or what went wrong.
    QString start(const QProcessEnvironment &env, const QByteArray &display)
    {
        quint16 port = 0;
        const int listener = listenOnLoopback(&port);
        if (listener < 0)
            return "cannot listen for the key probe";
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(QUIB_BENCH_KEYPROBE), {QString::number(port), "1600", "1000"});
        pollfd p{listener, POLLIN, 0};
        if (!process.waitForStarted(kStartMs) || ::poll(&p, 1, kStartMs) != 1) {
            ::close(listener);
            stopProcess(process);
            return "the key probe did not connect";
        }
        fd = ::accept(listener, nullptr, nullptr);
        ::close(listener);
        reader = std::thread([this] {
            raiseThreadPriority();
            char c;
            while (::recv(fd, &c, 1, 0) == 1) {
                const qint64 now = monotonicNs();
                std::lock_guard<std::mutex> lock(mutex);
                arrivals.push_back(now);
            }
        });
        x.reset(new XControl(display));
        unsigned long window = 0;
        waitUntil([&] { return (window = x->findWindow(QStringLiteral("keyprobe"))) != 0; }, kStartMs);
        if (!window)
            return "the key probe's window did not show";
        x->focus(window);
        sleepMs(300);
        return QString();
    }

    // The arrival times; ends the program.
    std::vector<qint64> stop()
    {
        if (fd >= 0) {
            sleepMs(200);
            ::shutdown(fd, SHUT_RDWR);
        }
        if (reader.joinable())
            reader.join();
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        stopProcess(process);
        std::lock_guard<std::mutex> lock(mutex);
        return arrivals;
    }
};

class Bench
{
public:
    Bench(const Options &options, Desktop &desktop, const QString &work)
        : m_o(options)
        , m_desktop(desktop)
        , m_work(work)
        , m_random(12345)
    {
        m_forkLog = work + "/forks.log";
        // An installed layout of its own for each build: the program takes the
        // device-side server from the tools folder beside its own, and the
        // simulated phone takes any file as that server.
        QStringList builds{options.quib};
        if (!options.before.isEmpty())
            builds << options.before;
        for (int i = 0; i < builds.size(); ++i) {
            const QString app = work + QStringLiteral("/app%1").arg(i);
            QDir().mkpath(app + "/bin");
            QDir().mkpath(app + "/tools");
            m_quib << app + "/bin/quib";
            QFile::copy(builds.at(i), m_quib.back());
            QFile jar(app + "/tools/android-server");
            if (jar.open(QIODevice::WriteOnly))
                jar.write(QByteArray("PK\x03\x04 bench ") + QByteArray(60000, 'j'));
        }
        // One key: R taps the lower right of the picture.
        const QString keymaps = work + "/data/quib/key_mappings/" + kPackage;
        QDir().mkpath(keymaps);
        QFile keymap(keymaps + "/default.json");
        if (keymap.open(QIODevice::WriteOnly))
            keymap.write(QByteArray(R"({"force_mapping_switch":"Key_F12","force_mouse_move_release":"Key_QuoteLeft",)"
                                    R"("force_scenes_switch":"Key_F11","match_pkg":")") +
                         kPackage +
                         R"(","version_num":1,"scenes":[{"scene_name":"Bench","hot_key":"Key_F1",)"
                         R"("wheel_for_swipe":false,"is_show_dot":false,"dot_pos_x":0.5,"dot_pos_y":0.5,)"
                         R"("finger_print_verion_num":1,"memo":"","is_default":true,"finger_print":[],)"
                         R"("key_mapping":[{"display_pos_x":0.7,"display_pos_y":0.85,"memo":"tap",)"
                         R"("node_type":"single_click","key":"Key_R","node_pos_x":0.7,"node_pos_y":0.85}],)"
                         R"("mouse_move_mapping":[]}]})");
    }

    int maxFrames() const { return (m_o.seconds + m_o.warmupSeconds + kStartMs / 1000 + 30) * kFps; }

    QProcessEnvironment playerEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_work + "/home");
        env.insert("XDG_CONFIG_HOME", m_work + "/config");
        env.insert("XDG_DATA_HOME", m_work + "/data");
        env.insert("XDG_CACHE_HOME", m_work + "/cache");
        env.insert("XDG_RUNTIME_DIR", m_work + "/runtime");
        env.insert("DISPLAY", QString::fromLatin1(m_desktop.display()));
        env.insert("LD_PRELOAD", QStringLiteral(QUIB_BENCH_FORKCOUNT));
        env.insert("QUIB_FORKCOUNT_FILE", m_forkLog);
        env.remove("QT_QPA_PLATFORM");
        return env;
    }

    void setClip(const Clip *clip) { m_clip = clip; }

    // build: 0 the program measured, 1 the one before it.
    Figures runQuib(int build)
    {
        Figures f;
        PhoneSim::PhoneSimulator sim;
        PhoneSim::Phone phone;
        phone.serial = QStringLiteral("BENCH0001");
        phone.model = QString::fromLatin1(kPhoneName);
        phone.foregroundActivity = QString::fromLatin1(kPackage) + "/.Main";
        sim.addPhone(phone);
        PhoneSim::DeviceServerSim server(&sim);
        server.setDeviceInfo(kPhoneName, kWidth, kHeight);
        PacedWriter writer(*m_clip, PacedWriter::Framing::Device, maxFrames());
        std::atomic<bool> streaming{false};
        server.setVideoWriter([&](int fd) {
            if (streaming.exchange(true)) {
                ::close(fd);
                return;
            }
            writer.start(fd);
        });
        std::mutex touchMutex;
        std::vector<qint64> touches;
        std::atomic<bool> raised{false};
        server.setControlObserver([&](const PhoneSim::ControlRecord &record) {
            const qint64 now = monotonicNs();
            if (!raised.exchange(true))
                raiseThreadPriority();
            // A touch going down (inject touch event, action down).
            if (record.type == 2 && record.action == 0) {
                std::lock_guard<std::mutex> lock(touchMutex);
                touches.push_back(now);
            }
        });
        if (!sim.start()) {
            f.error = "the phone simulator did not start";
            return f;
        }
        for (const char *dir : {"/home", "/config", "/cache", "/runtime"})
            QDir().mkpath(m_work + dir);
        QFile::setPermissions(m_work + "/runtime",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = playerEnvironment();
        env.insert("ANDROID_ADB_SERVER_ADDRESS", "127.0.0.1");
        env.insert("ANDROID_ADB_SERVER_PORT", QString::number(sim.port()));
        env.insert("QUIB_DEFAULT_ADB_EXEC_PATH", "/usr/bin/adb");
        // No web service: its requests fail at once on a closed port.
        env.insert("QUIB_API_BASE_URL", "https://127.0.0.1:1");
        env.insert("QUIB_ANALYTICS_BASE_URL", "https://127.0.0.1:1");

        ScreenReader reader(m_desktop.display());
        reader.start(QStringLiteral("QUIB+ | "), kPollUs);
        QProcess quib;
        quib.setProcessEnvironment(env);
        quib.setStandardOutputFile(QProcess::nullDevice());
        quib.setStandardErrorFile(m_work + "/quib.err");
        const qint64 started = monotonicNs();
        if (m_o.unprivileged) {
            // As an ordinary user: no right to raise a thread above the
            // others (root's CAP_SYS_NICE dropped; the nice limit stays 0).
            quib.start("setpriv", {"--inh-caps=-sys_nice", "--bounding-set=-sys_nice", m_quib.value(build)});
        } else {
            quib.start(m_quib.value(build), QStringList());
        }
        const qint64 pid = quib.waitForStarted(kStartMs) ? quib.processId() : 0;
        const bool shown = pid > 0 && waitUntil([&] { return !reader.frames().empty(); }, kStartMs);
        if (!shown) {
            f.error = "quib showed no frame (see " + m_work + "/quib.err)";
            stopProcess(quib);
            return f;
        }
        f.startMs = (reader.frames().front().ns - started) / 1e6;
        std::printf("TPBENCH started %.3f first frame %.3f (frame %d)\n", started / 1e6,
                    reader.frames().front().ns / 1e6, reader.frames().front().index);

        // Keys reach the window with the focus; the key map is in force once a
        // press comes back as a touch.
        XControl x(m_desktop.display());
        x.focus(x.findWindow(QStringLiteral("QUIB+ | ")));
        const qint64 keysReady = monotonicNs() + qint64(kStartMs) * 1000000;
        auto touchCount = [&] {
            std::lock_guard<std::mutex> lock(touchMutex);
            return touches.size();
        };
        while (touchCount() == 0 && monotonicNs() < keysReady) {
            pressKeys(x, 1, m_random);
            waitUntil([] { return false; }, 200);
        }
        waitOutWarmup(reader.frames().front().ns);
        const Stats a = sample(m_desktop, pid);
        LoadSampler load;
        const std::vector<qint64> presses = pressKeys(x, m_o.seconds * 1000, m_random);
        const Stats b = sample(m_desktop, pid);
        load.stop(&f);
        stopProcess(quib);
        reader.stop();
        writer.stop();

        pictureFigures(reader.frames(), writer, m_clip->frames.size(), a.ns, b.ns, logName(build ? "before" : "quib"),
                       &f);
        processFigures(a, b, m_forkLog, pid, &f);
        {
            std::lock_guard<std::mutex> lock(touchMutex);
            keyFigures(presses, touches, &f);
        }
        if (touchCount() == 0)
            f.error = "no touch reached the phone";
        f.ok = f.error.isEmpty();
        return f;
    }

    // ffplay and, while it plays, the bare key program: both figures of a round
    // come from the same run, under the same load.
    Figures runFfplay(Figures *bare)
    {
        Figures f;
        quint16 port = 0;
        const int listener = listenOnLoopback(&port);
        if (listener < 0) {
            f.error = "cannot listen for ffplay";
            return f;
        }
        PacedWriter writer(*m_clip, PacedWriter::Framing::Raw, maxFrames());
        ScreenReader reader(m_desktop.display());
        reader.start(QStringLiteral("bench-ffplay"), kPollUs);
        QProcess ffplay;
        ffplay.setProcessEnvironment(playerEnvironment());
        ffplay.setStandardOutputFile(QProcess::nullDevice());
        ffplay.setStandardErrorFile(m_work + "/ffplay.err");
        const int showHeight = 1200 - 160;
        const int showWidth = showHeight * kWidth / kHeight;
        const qint64 started = monotonicNs();
        // The low-delay flag, a short look at the stream before it plays (whose
        // packets are kept: dropped, as -fflags nobuffer does, they take the
        // only key frame for ten seconds with them), and every frame shown as soon as it is decoded rather than paced
        // by its timestamp against a clock that started at the first picture (setpts=0); the video as the master clock,
        // since without sound ffplay would drop every frame whose stamp lies behind its external clock before the
        // filter zeroes it.
        QStringList args = QStringLiteral("-hide_banner -loglevel error -flags low_delay -framedrop "
                                          "-sync video -probesize 32 -analyzeduration 0 -fpsprobesize 0 -an -sn "
                                          "-vf setpts=0 -f h264")
                               .split(' ');
        args << "-framerate" << QString::number(kFps) << "-window_title"
             << "bench-ffplay"
             << "-left"
             << "0"
             << "-top"
             << "0"
             << "-x" << QString::number(showWidth) << "-y" << QString::number(showHeight)
             << QStringLiteral("tcp://127.0.0.1:%1").arg(port);
        ffplay.start("ffplay", args);
        const qint64 pid = ffplay.waitForStarted(kStartMs) ? ffplay.processId() : 0;
        pollfd p{listener, POLLIN, 0};
        if (pid <= 0 || ::poll(&p, 1, kStartMs) != 1) {
            f.error = "ffplay did not connect";
            ::close(listener);
            stopProcess(ffplay);
            return f;
        }
        writer.start(::accept(listener, nullptr, nullptr));
        ::close(listener);
        if (!waitUntil([&] { return !reader.frames().empty(); }, kStartMs)) {
            f.error = "ffplay showed no frame (see " + m_work + "/ffplay.err)";
            stopProcess(ffplay);
            return f;
        }
        f.startMs = (reader.frames().front().ns - started) / 1e6;
        KeyProbe probe;
        const QString probeError = probe.start(playerEnvironment(), m_desktop.display());
        waitOutWarmup(reader.frames().front().ns);
        const Stats a = sample(m_desktop, pid);
        LoadSampler load;
        std::vector<qint64> presses;
        if (probeError.isEmpty())
            presses = pressKeys(*probe.x, m_o.seconds * 1000, m_random);
        else
            waitUntil([] { return false; }, m_o.seconds * 1000);
        const Stats b = sample(m_desktop, pid);
        load.stop(&f);
        stopProcess(ffplay);
        reader.stop();
        writer.stop();
        pictureFigures(reader.frames(), writer, m_clip->frames.size(), a.ns, b.ns, logName("ffplay"), &f);
        processFigures(a, b, m_forkLog, pid, &f);
        f.ok = true;
        bare->error = probeError;
        if (probeError.isEmpty())
            keyFigures(presses, probe.stop(), bare);
        bare->loadAvg = f.loadAvg;
        bare->runnable = f.runnable;
        bare->ok = bare->error.isEmpty();
        return f;
    }

private:
    // The measuring starts a while after the first frame was shown.
    void waitOutWarmup(qint64 firstFrameNs) const
    {
        const qint64 measureFrom = firstFrameNs + qint64(m_o.warmupSeconds) * 1000000000;
        waitUntil([&] { return monotonicNs() >= measureFrom; }, m_o.warmupSeconds * 1000 + 20000);
    }

    QString logName(const char *who)
    {
        return QStringLiteral("%1/%2-frames-%3.txt").arg(m_work).arg(QLatin1String(who)).arg(++m_runs);
    }

    const Options &m_o;
    const Clip *m_clip = nullptr;
    Desktop &m_desktop;
    QString m_work;
    QString m_forkLog;
    QStringList m_quib;
    std::mt19937 m_random;
    int m_runs = 0;
};

// ---- printing ----

struct Row
{
    const char *label;
    std::function<double(const Figures &)> value;
    const char *baseline; // "ffplay" or "bare"
};

// Each program's figures over the rounds of one mode (a vector per program,
// in round order; "before" empty when only one build is measured).
struct ModeFigures
{
    std::vector<Figures> quib, before, ffplay, bare;
};

void printTable(const ModeFigures &m)
{
    const std::vector<Row> rows = {
        {"frames shown per s (60 sent)", [](const Figures &f) { return f.shownPerS; }, "ffplay"},
        {"gaps over 50 ms", [](const Figures &f) { return double(f.gaps); }, "ffplay"},
        {"longest frozen picture (ms)", [](const Figures &f) { return f.longestFrozenMs; }, "ffplay"},
        {"picture over 250 ms old (% of time)", [](const Figures &f) { return f.stalePercent; }, "ffplay"},
        {"oldest picture on screen (ms)", [](const Figures &f) { return f.oldestMs; }, "ffplay"},
        {"picture latency p50 (ms)", [](const Figures &f) { return f.latencyP50; }, "ffplay"},
        {"picture latency p99 (ms)", [](const Figures &f) { return f.latencyP99; }, "ffplay"},
        {"picture latency max (ms)", [](const Figures &f) { return f.latencyMax; }, "ffplay"},
        {"CPU per shown frame (ms)", [](const Figures &f) { return f.cpuPerFrameMs; }, "ffplay"},
        {"  with X server + compositor (ms)", [](const Figures &f) { return f.desktopCpuPerFrameMs; }, "ffplay"},
        {"minor page faults per s", [](const Figures &f) { return f.minorFaultsPerS; }, "ffplay"},
        {"resident memory (MB)", [](const Figures &f) { return f.rssMb; }, "ffplay"},
        {"forks per s", [](const Figures &f) { return f.forksPerS; }, "ffplay"},
        {"spawns per s (no copy)", [](const Figures &f) { return f.spawnsPerS; }, "ffplay"},
        {"key -> touch p50 (ms)", [](const Figures &f) { return f.keyP50; }, "bare"},
        {"key -> touch p99 (ms)", [](const Figures &f) { return f.keyP99; }, "bare"},
        {"keys without a touch", [](const Figures &f) { return double(f.keysMissed); }, "bare"},
        {"start -> first frame shown (ms)", [](const Figures &f) { return f.startMs; }, "ffplay"},
        {"load average (1 min) at the end", [](const Figures &f) { return f.loadAvg; }, "ffplay"},
        {"threads runnable, mean", [](const Figures &f) { return f.runnable; }, "ffplay"},
    };
    const bool withBefore = !m.before.empty();
    std::printf("\n%-36s %-24s ", "", "QUIB+ min / median / max");
    if (withBefore)
        std::printf("%-24s ", "before min / median / max");
    std::printf("%-8s %-24s %-22s", "baseline", "baseline min/median/max", "QUIB+/baseline min/med/max");
    std::printf("%s\n", withBefore ? "  QUIB+/before min/med/max" : "");
    // The spread of one program's value, and of its ratio to another's within
    // each round where both ran.
    auto values = [](const std::vector<Figures> &runs, const Row &row) {
        std::vector<double> v;
        for (const Figures &f : runs) {
            if (f.ok)
                v.push_back(row.value(f));
        }
        return spread(v);
    };
    auto ratios = [](const std::vector<Figures> &a, const std::vector<Figures> &b, const Row &row) {
        std::vector<double> r;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            if (a[i].ok && b[i].ok && row.value(b[i]) != 0)
                r.push_back(row.value(a[i]) / row.value(b[i]));
        }
        return r;
    };
    auto printRatios = [](const std::vector<double> &r) {
        if (r.empty()) {
            std::printf("  %-22s", "-");
            return;
        }
        const Spread s = spread(r);
        std::printf("  %6.2f %6.2f %6.2f   ", s.min, s.median, s.max);
    };
    for (const Row &row : rows) {
        const std::vector<Figures> &base = QByteArray(row.baseline) == "bare" ? m.bare : m.ffplay;
        const Spread sq = values(m.quib, row), sb = values(base, row);
        std::printf("%-36s %7.1f %7.1f %7.1f  ", row.label, sq.min, sq.median, sq.max);
        if (withBefore) {
            const Spread so = values(m.before, row);
            std::printf("%7.1f %7.1f %7.1f  ", so.min, so.median, so.max);
        }
        std::printf("%-8s %7.1f %7.1f %7.1f", row.baseline, sb.min, sb.median, sb.max);
        printRatios(ratios(m.quib, base, row));
        if (withBefore)
            printRatios(ratios(m.quib, m.before, row));
        std::printf("\n");
    }
}

void printRun(const char *who, int round, const Figures &f)
{
    if (!f.ok) {
        std::printf("round %d %-7s FAILED: %s\n", round, who, qPrintable(f.error));
        return;
    }
    if (f.shownPerS == 0) {
        std::printf("round %d %-7s keys p50 %5.1f p99 %5.1f ms (%d/%d missed)  load %.1f, %.1f runnable\n", round, who,
                    f.keyP50, f.keyP99, f.keysMissed, f.keys, f.loadAvg, f.runnable);
        return;
    }
    std::printf("round %d %-7s shown %5.1f/s gaps %3d frozen %6.0f ms  old>250ms %5.1f %%  oldest %6.0f ms  latency "
                "p50 %6.1f p99 %6.1f max %7.1f ms  cpu/frame %5.1f (+X %5.1f) ms  rss %5.0f MB  forks %.2f/s "
                "spawns %.2f/s  keys p50 %5.1f p99 %5.1f ms (%d/%d missed)  start %6.0f ms  load %.1f, %.1f "
                "runnable\n",
                round, who, f.shownPerS, f.gaps, f.longestFrozenMs, f.stalePercent, f.oldestMs, f.latencyP50,
                f.latencyP99, f.latencyMax, f.cpuPerFrameMs, f.desktopCpuPerFrameMs, f.rssMb, f.forksPerS, f.spawnsPerS,
                f.keyP50, f.keyP99, f.keysMissed, f.keys, f.startMs, f.loadAvg, f.runnable);
}

// One mode: its busy loops for all of its rounds, then its table.
void runMode(const Options &o, int loops, const QString &clipName, Bench &bench)
{
    const int cores = usableCores();
    std::vector<std::unique_ptr<QProcess>> busy;
    for (int i = 0; i < cores * loops; ++i) {
        busy.emplace_back(new QProcess);
        busy.back()->start("sh", {"-c", "while :; do :; done"});
    }
    std::printf("\n== %s, %s ==\n", qPrintable(clipName),
                loops == 0
                    ? "no busy loops (other work on the machine counts: see the load)"
                    : qPrintable(QStringLiteral("%1 busy loop(s) on each of the %2 cores").arg(loops).arg(cores)));
    ModeFigures m;
    for (int round = 1; round <= o.rounds; ++round) {
        double load[3] = {0, 0, 0};
        getloadavg(load, 3);
        std::printf("round %d (load %.1f)\n", round, load[0]);
        m.bare.emplace_back();
        // Each program goes first in turn, so drift of the machine hits all.
        std::vector<std::function<void()>> runs;
        runs.push_back([&] {
            m.quib.push_back(bench.runQuib(0));
            printRun("QUIB+", round, m.quib.back());
        });
        if (!o.before.isEmpty()) {
            runs.push_back([&] {
                m.before.push_back(bench.runQuib(1));
                printRun("before", round, m.before.back());
            });
        }
        runs.push_back([&] {
            m.ffplay.push_back(bench.runFfplay(&m.bare.back()));
            printRun("ffplay", round, m.ffplay.back());
        });
        std::rotate(runs.begin(), runs.begin() + (round - 1) % int(runs.size()), runs.end());
        for (const auto &run : runs)
            run();
        printRun("bare", round, m.bare.back());
    }
    for (auto &p : busy) {
        p->kill();
        p->waitForFinished(3000);
    }
    printTable(m);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    setvbuf(stdout, nullptr, _IOLBF, 0);
    QCommandLineParser parser;
    parser.setApplicationDescription("What a player feels: QUIB+ beside ffplay and a bare key program.");
    parser.addHelpOption();
    parser.addOption({"rounds", "Interleaved rounds (at least 3 for a spread).", "n", "3"});
    parser.addOption({"seconds", "Measured seconds per program and round.", "s", "20"});
    parser.addOption({"busy", "A busy loop on every core for the whole run (--loops 1)."});
    parser.addOption({"loops",
                      "Busy loops on every core, for each mode in turn: 0 none, 1 busy, 2 busy with two, 4 overload.",
                      "l[,l...]", "0"});
    parser.addOption({"slices", "The clips: slices per frame of each (1 as phones' encoders send, 4 as x264's).",
                      "s[,s...]", "1,4"});
    parser.addOption({"keep", "Keep the work folder (logs, settings) at the end."});
    parser.addOption({"unprivileged", "Start quib without the right to raise a thread's priority (as an ordinary "
                                      "user; needs setpriv)."});
    parser.addOption({"quib", "The quib program.", "path", QStringLiteral(QUIB_BENCH_QUIB)});
    parser.addOption(
        {"before", "Another quib program, measured in the same rounds (say the build before a change).", "path"});
    parser.addOption({"clip-dir", "Where the encoded clip is kept between runs.", "dir",
                      QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/quib-bench"});
    parser.process(app);
    Options o;
    o.rounds = std::max(1, parser.value("rounds").toInt());
    o.seconds = std::max(5, parser.value("seconds").toInt());
    std::vector<int> modes;
    for (const QString &l : parser.value("loops").split(','))
        modes.push_back(std::max(0, l.toInt()));
    if (parser.isSet("busy"))
        modes = {1};
    std::vector<int> sliceCounts;
    for (const QString &n : parser.value("slices").split(','))
        sliceCounts.push_back(qBound(1, n.toInt(), 32));
    o.quib = parser.value("quib");
    o.before = parser.value("before");
    o.clipDir = parser.value("clip-dir");
    o.unprivileged = parser.isSet("unprivileged");
    for (const QString &program : {o.quib, o.before}) {
        if (!program.isEmpty() && !QFileInfo(program).isExecutable()) {
            std::fprintf(stderr, "no quib program at %s (build it, or give --quib)\n", qPrintable(program));
            return 1;
        }
    }

    // Thirty seconds each; longer runs see it loop, which the frame numbers allow for.
    const int clipFrames = 30 * kFps;
    std::vector<Clip> clips(sliceCounts.size());
    for (size_t i = 0; i < sliceCounts.size(); ++i) {
        QString error;
        if (!makeClip(o, clipFrames, sliceCounts[i], &clips[i], &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    Desktop desktop;
    if (!desktop.start()) {
        std::fprintf(stderr, "Xvfb, openbox or xcompmgr did not start: %s\n", desktop.error().constData());
        return 1;
    }
    QTemporaryDir work;
    work.setAutoRemove(!parser.isSet("keep"));
    if (parser.isSet("keep"))
        std::printf("work folder: %s\n", qPrintable(work.path()));
    Bench bench(o, desktop, work.path());

    std::printf("bench_player: %s%s against ffplay and a bare Xlib key program%s\n", qPrintable(o.quib),
                o.before.isEmpty() ? "" : qPrintable(" and " + o.before),
                o.unprivileged ? "; quib without the right to raise a thread's priority" : "");
    std::printf("%dx%d, %d fps, %d Mbit/s, sent at the frame rate from the first frame on; %d rounds of %d s "
                "measured after %d s\n",
                kWidth, kHeight, kFps, kBitRate / 1000000, o.rounds, o.seconds, o.warmupSeconds);
    std::printf("picture latency: frame due on the wire -> its number read back from the X server after the "
                "compositor (polled every %d us)\n",
                kPollUs);
    std::vector<QString> clipNames;
    for (const Clip &clip : clips) {
        // What the clip holds, not what was asked of the encoder.
        QStringList keyFrames;
        for (int i = 0; i < clip.keyFrames.size(); ++i) {
            if (clip.keyFrames.at(i))
                keyFrames << QString::number(i);
        }
        const int slices = clip.frames.size() > 1 ? sliceCount(clip.frames.at(1)) : 0;
        clipNames.push_back(QStringLiteral("%1 slice(s) per frame").arg(slices));
        std::printf("clip: %s, %d frames (looping), key frames at frames %s\n", qPrintable(clipNames.back()),
                    clip.frames.size(), qPrintable(keyFrames.join(", ")));
    }
    for (const int loops : modes) {
        for (size_t i = 0; i < clips.size(); ++i) {
            bench.setClip(&clips[i]);
            runMode(o, loops, clipNames[i], bench);
        }
    }
    return 0;
}

/*
 * Writes a crash dump from inside a signal handler and then lets the same signal end the process.
 * install does ahead of time what the handler cannot do: it stores folder and version in fixed
 * buffers, opens the probe pipe, sets up an alternate stack and registers onCrashSignal. On a
 * crash that handler builds the file name with PathBuilder, has writeDump send the report through
 * Out, calls the callback and finishes in dieBy. The static buffers are the link between the two
 * phases, so they must be filled before the handlers are registered.
 */
#include "crashcapture.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

// Everything reached from onCrashSignal runs in signal context, possibly while
// another thread holds the allocator's or Qt's locks: only async-signal-safe
// calls (open, read, write, close, clock_gettime, getpid, sigaction,
// pthread_sigmask, raise, nanosleep, _exit), no allocation, no stdio.

namespace {

// Used twice by install: as the signals to handle and as the ones blocked while the handler runs.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// Room for the handler when the crash is a stack overflow of the thread that
// installed it (other threads run the handler on their own stack).
constexpr size_t kAltStackBytes = 64 * 1024;
constexpr size_t kStackDumpBytes = 1024;
constexpr size_t kMapsMaxBytes = 1024 * 1024;

alignas(16) char s_altStack[kAltStackBytes];
// Holds the encoded path with its terminating zero, so install accepts at most 4095 bytes.
char s_folder[4096];
char s_version[64];
CrashCapture::DumpCallback s_callback = nullptr;
// A pipe through which memory is copied by the kernel: a bad address gives
// EFAULT instead of a second fault in the handler.
int s_probe[2] = {-1, -1};
// Set by the first crashing thread and never reset, so one process writes at most one dump.
std::atomic<int> s_entered{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler needs a lock-free flag");

// write may take only part of the data, so this goes on with the rest and retries after EINTR. A
// result of 0 counts as failure, which keeps the loop from spinning forever.
bool writeAll(int fd, const char *p, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        p += w;
        n -= size_t(w);
    }
    return true;
}

// Text into a fixed buffer, flushed to a descriptor.
class Out
{
public:
    // The descriptor stays the caller's to close. There is no flush on destruction, so flush has
    // to be called after the last output.
    explicit Out(int fd)
        : m_fd(fd)
    {}
    void put(char c)
    {
        if (m_len == sizeof m_buf)
            flush();
        m_buf[m_len++] = c;
    }
    void str(const char *s)
    {
        while (*s)
            put(*s++);
    }
    // Digits come out lowest first and are emitted in reverse. 24 characters are enough for the 20
    // digits of the largest 64-bit value, and the do loop makes 0 print as "0".
    void dec(unsigned long long v)
    {
        char t[24];
        int n = 0;
        do {
            t[n++] = char('0' + v % 10);
            v /= 10;
        } while (v);
        while (n)
            put(t[--n]);
    }
    void sdec(long long v)
    {
        if (v < 0) {
            put('-');
            // Negated as unsigned, because the most negative long long has no positive counterpart
            // and negating it as signed would overflow.
            dec(0ULL - static_cast<unsigned long long>(v));
        } else {
            dec(static_cast<unsigned long long>(v));
        }
    }
    // Prints exactly the given number of digits, highest first, and drops higher bits: 0xab with 2
    // digits takes shift 4 for "a", then shift 0 for "b".
    void hexDigits(unsigned long long v, int digits)
    {
        for (int i = digits - 1; i >= 0; --i)
            put("0123456789abcdef"[(v >> (i * 4)) & 0xf]);
    }
    void hex(unsigned long long v)
    {
        str("0x");
        hexDigits(v, 16);
    }
    void raw(const char *p, size_t n)
    {
        // Buffered text goes out first, otherwise the raw bytes would land ahead of it in the
        // file.
        flush();
        if (!writeAll(m_fd, p, n))
            m_failed = true;
    }
    void flush()
    {
        // A failed write is remembered and its text dropped, so that later sections are still
        // attempted and the failure shows in the final result.
        if (m_len && !writeAll(m_fd, m_buf, m_len))
            m_failed = true;
        m_len = 0;
    }
    bool failed() const { return m_failed; }

private:
    int m_fd;
    char m_buf[1024];
    size_t m_len = 0;
    bool m_failed = false;
};

// A bounded string builder on the stack, for the dump's path.
struct PathBuilder
{
    // The 64 spare bytes are enough for the name: "/", date, "-", time, "-", a ten-digit pid and
    // ".dmp" take 1+8+1+6+1+10+4 = 31.
    char text[sizeof s_folder + 64];
    size_t len = 0;
    bool overflow = false;
    void put(char c)
    {
        // Keeps one byte for the terminating zero. Characters beyond the end are dropped and
        // flagged, and onCrashSignal then opens no file.
        if (len + 1 >= sizeof text) {
            overflow = true;
            return;
        }
        text[len++] = c;
        text[len] = '\0';
    }
    void str(const char *s)
    {
        while (*s)
            put(*s++);
    }
    // Pads with zeros on the left: 7 with width 2 collects "7", then "0", and is written as "07".
    // The width must not exceed the 24 characters of t.
    void dec(unsigned long long v, int width)
    {
        char t[24];
        int n = 0;
        do {
            t[n++] = char('0' + v % 10);
            v /= 10;
        } while (v);
        while (n < width)
            t[n++] = '0';
        while (n)
            put(t[--n]);
    }
};

// Days since 1970-01-01 to a civil date (proleptic Gregorian); gmtime is not
// safe in a signal handler.
void civilFromDays(long long days, long long *y, unsigned *m, unsigned *d)
{
    // Moves the start to 1 March of year 0, so that a leap day is the last day of its year. For
    // day 0 this gives era 4, year 369 of the era, day 306 and month index 10, which is 1 January
    // 1970.
    days += 719468;
    // An era is 400 years or 146097 days. The correction makes the division round down for
    // negative values, so -1 falls into era -1.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = unsigned(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, so the indexes 10 and 11 are January and February of the
    // following civil year.
    const unsigned mp = (5 * doy + 2) / 153;
    *d = doy - (153 * mp + 2) / 5 + 1;
    *m = mp < 10 ? mp + 3 : mp - 9;
    *y = era * 400 + yoe + (*m <= 2 ? 1 : 0);
}

const char *signalName(int sig)
{
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "?";
    }
}

// Copies n bytes from an address that may be unmapped, by writing them into the pipe and reading
// them back. It reports success only if the whole range was readable.
bool probeRead(uintptr_t address, unsigned char *buf, size_t n)
{
    if (s_probe[1] < 0)
        return false;
    // The raw system call: the stack holds memory that sanitizers poison on
    // purpose, and their write() wrapper would stop at it.
    const ssize_t w = ::syscall(SYS_write, s_probe[1], reinterpret_cast<const void *>(address), n);
    if (w <= 0)
        return false;
    // After a partial write the bytes are still drained, or they would turn up in front of the
    // next probe's data.
    size_t got = 0;
    while (got < size_t(w)) {
        const ssize_t r = ::read(s_probe[0], buf + got, size_t(w) - got);
        if (r <= 0)
            return false;
        got += size_t(r);
    }
    return size_t(w) == n;
}

// The architecture's register file, in the order of its context structure.
#if defined(__x86_64__)
uintptr_t stackPointer(const ucontext_t *uc)
{
    return uintptr_t(uc->uc_mcontext.gregs[REG_RSP]);
}
void writeRegisters(Out &out, const ucontext_t *uc)
{
    static const char *const names[] = {"r8",  "r9",  "r10",    "r11", "r12",    "r13",     "r14", "r15",
                                        "rdi", "rsi", "rbp",    "rbx", "rdx",    "rax",     "rcx", "rsp",
                                        "rip", "efl", "csgsfs", "err", "trapno", "oldmask", "cr2"};
    // The names are matched to registers by index alone, so the table must have as many entries as
    // gregs.
    static_assert(sizeof names / sizeof names[0] == NGREG, "one name per register");
    for (int i = 0; i < NGREG; ++i) {
        out.str(names[i]);
        out.put(' ');
        out.hex(static_cast<unsigned long long>(uc->uc_mcontext.gregs[i]));
        out.put('\n');
    }
}
#elif defined(__aarch64__)
uintptr_t stackPointer(const ucontext_t *uc)
{
    return uintptr_t(uc->uc_mcontext.sp);
}
void writeRegisters(Out &out, const ucontext_t *uc)
{
    for (int i = 0; i < 31; ++i) {
        out.put('x');
        out.dec(unsigned(i));
        out.put(' ');
        out.hex(uc->uc_mcontext.regs[i]);
        out.put('\n');
    }
    out.str("sp ");
    out.hex(uc->uc_mcontext.sp);
    out.str("\npc ");
    out.hex(uc->uc_mcontext.pc);
    out.str("\npstate ");
    out.hex(uc->uc_mcontext.pstate);
    out.put('\n');
}
#else
uintptr_t stackPointer(const ucontext_t *)
{
    // Zero makes writeStack stop after its heading.
    return 0;
}
void writeRegisters(Out &out, const ucontext_t *)
{
    out.str("(not recorded on this architecture)\n");
}
#endif

void writeStack(Out &out, uintptr_t sp)
{
    out.str("stack from ");
    out.hex(sp);
    out.put('\n');
    if (!sp)
        return;
    // Probing in pieces keeps what is readable: if the stack's mapping ends within the 1 KiB, the
    // chunks before that point are still written.
    constexpr size_t kChunk = 256;
    for (size_t offset = 0; offset < kStackDumpBytes; offset += kChunk) {
        unsigned char chunk[kChunk];
        if (!probeRead(sp + offset, chunk, kChunk))
            break;
        for (size_t line = 0; line < kChunk; line += 16) {
            out.hex(sp + offset + line);
            out.put(':');
            for (size_t j = 0; j < 16; ++j) {
                out.put(' ');
                out.hexDigits(chunk[line + j], 2);
            }
            out.put('\n');
        }
    }
}

// If the file cannot be opened, only the heading is written and the dump goes on.
void writeMaps(Out &out)
{
    out.str("maps\n");
    const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    char buf[4096];
    size_t total = 0;
    while (total < kMapsMaxBytes) {
        // One read may return less than the buffer holds, so only 0 or an error other than EINTR
        // ends the loop.
        const ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            break;
        out.raw(buf, size_t(r));
        total += size_t(r);
    }
    ::close(fd);
}

// Either pointer may be null: code and address are then written as 0, the registers left out and
// the stack reduced to its heading.
bool writeDump(int fd, int sig, const siginfo_t *info, const ucontext_t *uc, long long now)
{
    Out out(fd);
    out.str("QUIB+ crash dump 1\nversion ");
    out.str(s_version);
    out.str("\npid ");
    out.sdec(::getpid());
    out.str("\ntid ");
    out.sdec(::syscall(SYS_gettid));
    out.str("\ntime ");
    out.sdec(now);
    out.str("\nsignal ");
    out.sdec(sig);
    out.put(' ');
    out.str(signalName(sig));
    out.str("\ncode ");
    out.sdec(info ? info->si_code : 0);
    out.str("\naddress ");
    out.hex(info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0);
    out.str("\nregisters\n");
    if (uc)
        writeRegisters(out, uc);
    writeStack(out, uc ? stackPointer(uc) : 0);
    writeMaps(out);
    // Comes last, so a dump without this line was cut short.
    out.str("end\n");
    out.flush();
    return !out.failed();
}

// The order matters. The signal is blocked while its handler runs, so raise would leave it
// pending; and the default action must be in place before unblocking, or the handler could be
// entered again. If the process survives even that, it exits with 128 + sig, which is 139 for
// SIGSEGV (11).
[[noreturn]] void dieBy(int sig)
{
    struct sigaction dfl;
    std::memset(&dfl, 0, sizeof dfl);
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    // Never back into the faulting instruction: the signal is sent again with
    // its default action, which ends the process (with a core where enabled).
    ::raise(sig);
    ::_exit(128 + sig);
}

void onCrashSignal(int sig, siginfo_t *info, void *context)
{
    if (s_entered.exchange(1) != 0) {
        // Another thread is writing the dump and will end the process; give it
        // time, bounded.
        const timespec pause = {0, 10 * 1000 * 1000};
        // 500 pauses of 10 ms make about 5 seconds, after which this thread ends the process
        // itself.
        for (int i = 0; i < 500; ++i)
            ::nanosleep(&pause, nullptr);
        dieBy(sig);
    }
    timespec now = {0, 0};
    ::clock_gettime(CLOCK_REALTIME, &now);
    long long y = 0;
    unsigned mo = 0, d = 0;
    // Rounds down for times before 1970 too: -1 gives day -1 and second 86399, so secs stays
    // within 0 to 86399.
    const long long days = now.tv_sec >= 0 ? now.tv_sec / 86400 : (now.tv_sec - 86399) / 86400;
    const long long secs = now.tv_sec - days * 86400;
    civilFromDays(days, &y, &mo, &d);

    PathBuilder path;
    path.str(s_folder);
    path.put('/');
    path.dec(static_cast<unsigned long long>(y < 0 ? 0 : y), 4);
    path.dec(mo, 2);
    path.dec(d, 2);
    path.put('-');
    // Second 45296 of the day gives 12, 34 and 56, written as "123456".
    path.dec(static_cast<unsigned long long>(secs / 3600), 2);
    path.dec(static_cast<unsigned long long>(secs / 60 % 60), 2);
    path.dec(static_cast<unsigned long long>(secs % 60), 2);
    path.put('-');
    path.dec(static_cast<unsigned long long>(::getpid()), 1);
    path.str(".dmp");

    bool ok = false;
    if (!path.overflow) {
        // O_EXCL refuses an existing name, so an earlier dump is not overwritten, and O_NOFOLLOW
        // refuses a symbolic link. Mode 0600 limits access to the owner, as the dump contains
        // process memory.
        const int fd = ::open(path.text, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) {
            ok = writeDump(fd, sig, info, static_cast<const ucontext_t *>(context), now.tv_sec);
            // close stands on the left so that it runs even after a failed dump; its own error
            // also makes the result false.
            ok = ::close(fd) == 0 && ok;
        }
    }
    // Called even if no file could be created, with false as the second argument. Its return value
    // does not change how the process ends.
    if (s_callback)
        s_callback(path.text, ok);
    dieBy(sig);
}

} // namespace

namespace CrashCapture {

// Returns false for an empty or overlong folder before any handler is changed. A longer version
// text is cut to 63 bytes instead.
bool install(const QString &folder, const QString &version, DumpCallback callback)
{
    const QByteArray f = QFile::encodeName(folder);
    if (f.isEmpty() || size_t(f.size()) >= sizeof s_folder)
        return false;
    std::memcpy(s_folder, f.constData(), size_t(f.size()));
    s_folder[f.size()] = '\0';
    const QByteArray v = version.toLatin1().left(int(sizeof s_version) - 1);
    std::memcpy(s_version, v.constData(), size_t(v.size()));
    s_version[v.size()] = '\0';
    s_callback = callback;

    // A second call reuses the open pipe. It is non-blocking so that the handler cannot hang on
    // it, and without a pipe the dump merely lacks the stack bytes.
    if (s_probe[0] < 0 && ::pipe2(s_probe, O_CLOEXEC | O_NONBLOCK) != 0) {
        s_probe[0] = -1;
        s_probe[1] = -1;
    }

    stack_t altStack;
    std::memset(&altStack, 0, sizeof altStack);
    altStack.ss_sp = s_altStack;
    altStack.ss_size = sizeof s_altStack;
    ::sigaltstack(&altStack, nullptr);

    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = onCrashSignal;
    // SA_SIGINFO passes the fault details and register context to the handler, and SA_ONSTACK runs
    // it on the stack set above.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // A second fault while the dump is written ends the process at once.
    sigemptyset(&action.sa_mask);
    for (int sig : kSignals)
        sigaddset(&action.sa_mask, sig);
    for (int sig : kSignals) {
        if (::sigaction(sig, &action, nullptr) != 0)
            return false;
    }
    return true;
}

// The text must be zero-terminated and not null; a failed write is ignored.
void writeStderr(const char *text)
{
    writeAll(STDERR_FILENO, text, std::strlen(text));
}

} // namespace CrashCapture

/* Loaded into a program with LD_PRELOAD, it holds one GL step of one thread
 * for as long as a test wants: the step stands for a GL that stalls (a busy
 * software GL, a driver or compositor that keeps a swap).
 *
 *   QUIB_TEST_GL_HOLD_FILE    while this file exists, it names the step to hold
 *       and which of its calls, as "<step> <n>" (n from 1): glLinkProgram,
 *       glClear or glFinish (reached through glXGetProcAddress[ARB], as Qt
 *       resolves them), glXMakeCurrent or glXSwapBuffers (called directly).
 *       Calls are counted from when the file appeared; the call waits while
 *       the file exists. "<file>.held" is made when it starts waiting and
 *       "<file>.released" when it goes on. A test arms the hold again by
 *       making the file again.
 *   QUIB_TEST_GL_HOLD_THREAD  the thread's name (default "picture").
 *   QUIB_TEST_GL_HOLD_MAX_MS  a bound of the wait (default 300000), so that a
 *       test that dies never leaves a program held for ever.
 * Calls of other threads and steps go straight through.
 *
 * A process that uses GLX also keeps Mesa's GL driver loaded to its end:
 * unloaded, the driver's own lifetime allocations would show to LeakSanitizer
 * from a module no suppression can name, and a program held here has its
 * leaks checked. Its other processes (adb) load nothing more. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef void (*ProcAddress)(void);
typedef unsigned long Drawable; /* GLXDrawable, an XID */

static char step[64];
static const char *file;
static atomic_long calls;

/* The armed step and call number, or 0 when no hold is armed. */
static int armed(char *armed_step, size_t size, long *nth)
{
    const int fd = open(file, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[128];
    const ssize_t length = read(fd, text, sizeof text - 1);
    close(fd);
    if (length <= 0)
        return 0;
    text[length] = '\0';
    char format[16];
    snprintf(format, sizeof format, "%%%zus %%ld", size - 1);
    *nth = 1;
    return sscanf(text, format, armed_step, nth) >= 1;
}

static long now_ms(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

static void mark(const char *suffix)
{
    char path[4096];
    snprintf(path, sizeof path, "%s%s", file, suffix);
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        char line[96];
        const int length = snprintf(line, sizeof line, "%s %ld\n", step, (long)getpid());
        if (length > 0 && write(fd, line, (size_t)length) < 0) {
            /* the test then waits in vain and says so */
        }
        close(fd);
    }
}

static void maybe_hold(const char *called)
{
    /* Read at each call: a test may name the file after its first GL call. */
    const char *wanted = getenv("QUIB_TEST_GL_HOLD_THREAD");
    char name[16] = "";
    pthread_getname_np(pthread_self(), name, sizeof name);
    if (strcmp(name, wanted ? wanted : "picture") != 0)
        return;
    file = getenv("QUIB_TEST_GL_HOLD_FILE");
    if (!file)
        return;
    long nth = 1;
    if (!armed(step, sizeof step, &nth)) {
        atomic_store(&calls, 0);
        return;
    }
    if (strcmp(called, step) != 0 || atomic_fetch_add(&calls, 1) + 1 != nth)
        return;
    mark(".held");
    const char *bound = getenv("QUIB_TEST_GL_HOLD_MAX_MS");
    const long deadline = now_ms() + (bound ? strtol(bound, NULL, 10) : 300000L);
    while (access(file, F_OK) == 0 && now_ms() < deadline) {
        const struct timespec pause = {0, 10 * 1000 * 1000};
        nanosleep(&pause, NULL);
    }
    atomic_store(&calls, 0);
    mark(".released");
}

static pthread_once_t driver_kept = PTHREAD_ONCE_INIT;

static void keep_gl_driver(void)
{
    const char *const libraries[] = {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
    for (size_t i = 0; i < sizeof libraries / sizeof *libraries; ++i)
        dlopen(libraries[i], RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

static void *real(const char *name)
{
    return dlsym(RTLD_NEXT, name);
}

static void (*real_glLinkProgram)(unsigned int);
static void (*real_glClear)(unsigned int);
static void (*real_glFinish)(void);

static void held_glLinkProgram(unsigned int program)
{
    maybe_hold("glLinkProgram");
    real_glLinkProgram(program);
}

static void held_glClear(unsigned int mask)
{
    maybe_hold("glClear");
    real_glClear(mask);
}

static void held_glFinish(void)
{
    maybe_hold("glFinish");
    real_glFinish();
}

static ProcAddress wrap(const char *name, ProcAddress found)
{
    if (!found)
        return found;
    if (strcmp(name, "glLinkProgram") == 0) {
        real_glLinkProgram = (void (*)(unsigned int))found;
        return (ProcAddress)held_glLinkProgram;
    }
    if (strcmp(name, "glClear") == 0) {
        real_glClear = (void (*)(unsigned int))found;
        return (ProcAddress)held_glClear;
    }
    if (strcmp(name, "glFinish") == 0) {
        real_glFinish = (void (*)(void))found;
        return (ProcAddress)held_glFinish;
    }
    return found;
}

ProcAddress glXGetProcAddressARB(const unsigned char *name)
{
    pthread_once(&driver_kept, keep_gl_driver);
    ProcAddress (*next)(const unsigned char *) = (ProcAddress(*)(const unsigned char *))real("glXGetProcAddressARB");
    return next ? wrap((const char *)name, next(name)) : NULL;
}

ProcAddress glXGetProcAddress(const unsigned char *name)
{
    pthread_once(&driver_kept, keep_gl_driver);
    ProcAddress (*next)(const unsigned char *) = (ProcAddress(*)(const unsigned char *))real("glXGetProcAddress");
    return next ? wrap((const char *)name, next(name)) : NULL;
}

int glXMakeCurrent(void *display, Drawable drawable, void *context)
{
    pthread_once(&driver_kept, keep_gl_driver);
    int (*next)(void *, Drawable, void *) = (int (*)(void *, Drawable, void *))real("glXMakeCurrent");
    maybe_hold("glXMakeCurrent");
    return next(display, drawable, context);
}

void glXSwapBuffers(void *display, Drawable drawable)
{
    pthread_once(&driver_kept, keep_gl_driver);
    void (*next)(void *, Drawable) = (void (*)(void *, Drawable))real("glXSwapBuffers");
    maybe_hold("glXSwapBuffers");
    next(display, drawable);
}

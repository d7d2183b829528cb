// Mesa unloads its GL driver when the last X display closes. Under LeakSanitizer
// the driver's own process-lifetime allocations then show up from an unknown
// module that no suppression can name, so the driver is pinned for the whole
// test process. Missing libraries are fine: the tests then use whatever GL loads.
#include <dlfcn.h>

namespace {

struct KeepGlDrivers
{
    KeepGlDrivers()
    {
        const char *const libraries[] = {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
        for (const char *library : libraries)
            dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
};

const KeepGlDrivers s_keepGlDrivers;

} // namespace

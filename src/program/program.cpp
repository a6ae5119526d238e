// program.cpp -- program entry: start-up by machine role, the run, the shut-down in reverse
#include "program/program.h"

#include <sys/stat.h>
#include <xmmintrin.h>

#include <cstring>
#include <string>

#include "app/appmain.h"
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/display.h"
#include "app/glext/glext.h"
#include "app/sysinfo.h"
#include "devices/jvsio.h"
#include "host/runner.h"
#include "host/sysroot.h"
#include "platform/am_misc.h"
#include "program/myapp.h"
#include "program/registry.h"

namespace {

constexpr uint32_t kFlushToZero = 0x8000;
const char kTitle[] = "object3d_dual_corv(JB-CORV)";

// What each machine role runs and shows.
struct Role {
    int32_t role;
    const char* startLog; // null: none
    const char* initScript;
    const char* exitScript;
    int32_t displayRow;
};
const Role kRoles[] = {
    {MACHINE_ROLE_LIVE, nullptr, "/home/disk1//etc/arcade/server_init", "/home/disk1//etc/arcade/server_exit",
     DISPLAY_MODE_LIVE},
    {MACHINE_ROLE_DAREDAZUV, "Client Server Start", "/home/disk1//etc/arcade/client_init",
     "/home/disk1//etc/arcade/client_exit", DISPLAY_MODE_CLIENT},
};

const Role& RoleOf(int32_t role) { return role == MACHINE_ROLE_LIVE ? kRoles[0] : kRoles[1]; }

// Paths lie under the system root and are quoted; the exit codes are not examined.
void RunScript(const char* path) { Cmd_System("/bin/sh " + Cmd_Quote(SysRoot_Path(path))); }

// Everything after the application object is gone, in reverse order of the start-up.
void TearDown(const Role& role)
{
    CConfigMgr::Destroy();
    JvsIo_Destroy();
    App_SetPlatformFlags(0, 0); // the platform devices are closed
    RunScript(role.exitScript);
    SysInfo_Destroy();
}

} // namespace

const char* const APP_USAGE = "usage: wzsatl_corv [-t]\n  -t  start in the test mode of the cabinet's role\n";

bool App_CheckArgs(int argc, char** argv, std::string* why)
{
    why->clear();
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "-t") != 0) {
            *why += std::string(why->empty() ? "unknown argument" : ",") + " \"" + argv[i] + "\"";
        }
    }
    return why->empty();
}

int App_Main(int argc, char** argv)
{
    // The services reach the floors above them through the links the program puts in.
    Program_WireLinks();
    // Files the program makes (markers, logs, reports) are never writable by others.
    umask(022);
    // Denormal results become zero for the whole process.
    _mm_setcsr(_mm_getcsr() | kFlushToZero);
    Display_Init(argc, argv);
    App_SetPlatformFlags(1, 0);
    JvsIo_Create();
    JvsIo_WaitPlatformReady();
    SysInfo_Create();
    SysInfo_ParseArgs(argc, argv);

    const Role& role = RoleOf(SysInfo_GetMachineRole());
    if (role.startLog != nullptr) {
        DebugLog("%s", role.startLog);
    }
    RunScript(role.initScript);
    Display_SetMode(role.displayRow);

    int32_t width = 0, height = 0;
    Display_GetSize(&width, &height);
    CConfigMgr::Create(width, height);
    MyApp* app = new MyApp(kTitle, width, height, width, height, 60, argc, argv);
    App_SetApp(app);
    if (!app->Init(0)) {
        // No display, no GLX visual or no video mode: stop cleanly instead of running on null handles.
        DebugLog("wzsatl_corv: no window could be made (display, GLX or video mode); stopping.");
        App_SetApp(nullptr);
        delete app;
        TearDown(role);
        return 1;
    }
    GlExt_Load(0);
    const int status = app->Run();

    App_SetApp(nullptr);
    delete app;
    TearDown(role);
    Cmd_System("touch " + Cmd_Quote(SysRoot_Path("/tmp/toviboot/test")));
    if (reboot != 0) {
        Cmd_System("/bin/sync ; /bin/umount " + Cmd_Quote(SysRoot_Path("/dev/hdb5")));
        Platform_HardReset();
    }
    return status;
}

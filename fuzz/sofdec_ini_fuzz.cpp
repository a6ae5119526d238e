// sofdec_ini_fuzz.cpp -- libFuzzer target: any delivered movie configuration through the movie
// manager (load with its removals, the advertisement and time-signal choice, the missing download);
// every file name kept is a plain name, and nothing outside the delivered folder is removed
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "framework/file/vqfileserver.h"
#include "framework/task/pntask.h"
#include "fuzz/fuzz_support.h"
#include "host/sysroot.h"
#include "resource/sofdecmgr.h"

namespace {

// Must survive every input. It lies one level above the delivered folder, just where a name such
// as ../keep.sfd would lead.
const char kOutside[] = "/home/disk1/share/keep.sfd";
// A configuration may remove this one, so its survival is not checked. Its 10 bytes agree with the
// size = 10 of the seeds.
const char kInside[] = "/home/disk1/share/fdc/ad.sfd";

// Builds the file server, the delivered folder, its device and the task root on the first call and
// reuses them for later inputs. The folder is made before the device is assigned to it.
PnTask* Root()
{
    static PnTaskSystem* system = [] {
        VqFileServerCreate();
        SysRoot_MakeDirs("/home/disk1/share/fdc/");
        VqFileServerAssign("sofdec2+", VQFS_DEVICE_HOST, SysRoot_Path("/home/disk1/share/fdc").c_str(), VQFS_MODE_ADX);
        return new PnTaskSystem();
    }();
    static PnTask* root = new PnTask(system);
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    PnTask* root = Root();
    // Both are written again for each input, since an earlier one may have removed the inner file.
    WzFuzzWriteFile(kOutside, "x");
    WzFuzzWriteFile(kInside, "0123456789");
    WzFuzzWriteFile(SOFDEC_INI_DELIVERED, data, size);
    SofdecMgr m(root);
    m.LoadConfig(SOFDEC_INI_DELIVERED);
    for (const SofdecEntry& e : m.m_entries) {
        const size_t n = strnlen(e.fileName, sizeof(e.fileName));
        // n equal to the field size means no terminator was found. Both kinds of slash are
        // refused, so ad.sfd passes and ../keep.sfd traps.
        if (n == sizeof(e.fileName) || memchr(e.fileName, '/', n) || memchr(e.fileName, '\\', n)) {
            __builtin_trap();
        }
    }
    m.SelectAdv();
    m.SelectTimeSignal(0);
    m.SelectTimeSignal(5);
    m.GetMissingDownload();
    struct stat st;
    // Only existence is tested, after the load and the selections have had their chance to remove
    // files.
    if (stat(SysRoot_Path(kOutside).c_str(), &st) != 0) {
        __builtin_trap();
    }
    return 0;
}

// The 2000 to 2099 periods keep the first two entries current for a long time. The third seed asks
// for the removal of a parent path, a plain name and a bare slash, and names a movie by a parent
// path.
WZ_FUZZ_SEEDS
{
    WzFuzzSeed("adv.ini", "[Const]\nversion = 3\n[adv0]\ndownversion = 21\nfilename = ad.sfd\nsize = 10\n"
                          "start = 2000 1 1 0 0\nend = 2099 1 1 0 0\nplace = 13 27\ngroup = 5\n");
    WzFuzzSeed("jihou.ini", "[Const]\nversion = 1234567\n[adv7]\nfilename = ad.sfd\nsize = 10\n"
                            "start = 2000 1 1 0 0\nend = 2099 1 1 0 0\njihou0 = 120000 240011 995999\n"
                            "jihou1 = 1 2 3\n");
    WzFuzzSeed("delete.ini", "[Const]\ndeletefile00 = ../keep.sfd\ndeletefile01 = ad.sfd\ndeletefile99 = /\n"
                             "[adv1]\nfilename = ../keep.sfd\n");
}

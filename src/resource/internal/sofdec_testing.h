// sofdec_testing.h -- fixture of the movie manager tests: the movie wrapper's fixture (kit, file
// server, manual clock) with the delivered drive, a system root, a working folder from which
// "../../data/conf" reaches the shipped configuration, Japan time, and a manager under a task root
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "framework/task/pntask.h"
#include "graphics/testkit/objects_testing.h"
#include "host/clock.h"
#include "movie/sfd_testing.h"
#include "resource/inifile.h"
#include "resource/sofdecmgr.h"
#include "testing/testing.h"

namespace wztest {

// Runs the movie manager against hooks that answer from one global, so a test changes what the
// manager is told by writing to g_sofdec. SetUp resets that global, switches time zone and working
// folder and builds the task tree; Create then puts the manager under it. TearDown deletes the
// tree first, while the hooks still answer, and then restores the process-wide settings.
struct SofdecSeen {
    int32_t place = 0;
    int32_t group = 0;
    uint32_t advertise = 1;
    uint32_t offsetOn = 0;
    int32_t offset[3] = {0, 0, 0};
    // Borrowed: SetUp points it at the fixture's own m_env.
    HyEnv* env = nullptr;
    int32_t window[2] = {1024, 768};
    // While null, the load hook answers 0.
    uint32_t (*load)(const char*) = nullptr;
};
inline SofdecSeen g_sofdec;

// Filled by position, so the order must follow the fields of SofdecHooks. The lambdas capture
// nothing, which is why their values live in a global.
inline const SofdecHooks kSofdecTestHooks = {
    [](int32_t* w, int32_t* h) {
        *w = g_sofdec.window[0];
        *h = g_sofdec.window[1];
    },
    [] { return g_sofdec.advertise; },
    [] { return g_sofdec.offsetOn; },
    [](int32_t i) { return g_sofdec.offset[i]; },
    [] { return g_sofdec.place; },
    [] { return g_sofdec.group; },
    [](const char* name) { return g_sofdec.load ? g_sofdec.load(name) : 0u; },
    [](int32_t) { return g_sofdec.env; },
    nullptr, // the test's manual clock
};

class SofdecTest : public SfdTest {
protected:
    void SetUp() override
    {
        SfdTest::SetUp();
        g_sofdec = SofdecSeen();
        g_sofdec.env = &m_env;
        m_oldTz = getenv("TZ") ? getenv("TZ") : "";
        // POSIX counts the offset westward, so "JST-9" is nine hours ahead of UTC.
        setenv("TZ", "JST-9", 1);
        tzset();
        // mkdir makes one level at a time, so a parent must stand before its children in the list.
        for (const char* d : {"fdc", "run", "run/bin", "data", "data/conf"}) {
            ::mkdir((m_dir / d).c_str(), 0755);
        }
        ::mkdir((m_root.Path() + "/home").c_str(), 0755);
        ::mkdir((m_root.Path() + "/home/disk1").c_str(), 0755);
        ::mkdir((m_root.Path() + "/home/disk1/share").c_str(), 0755);
        ::mkdir((m_root.Path() + "/home/disk1/share/conf").c_str(), 0755);
        ASSERT_EQ(VqFileServerAssign("sofdec2+", VQFS_DEVICE_HOST, (m_dir / "fdc").c_str(), VQFS_MODE_ADX), 1);
        // Must be taken before the chdir below, since TearDown goes back to it.
        ASSERT_NE(getcwd(m_oldCwd, sizeof(m_oldCwd)), nullptr);
        ASSERT_EQ(chdir((m_dir / "run/bin").c_str()), 0);
        SofdecMgr_ResetGlobals();
        SofdecMgr_SetHooks(&kSofdecTestHooks);
        m_system = new PnTaskSystem();
        m_root_task = new PnTask(m_system);
    }
    void TearDown() override
    {
        delete m_system; // the manager with it
        PnSfdSystemUpdate();
        SofdecMgr_SetHooks(nullptr);
        SofdecMgr_ResetGlobals();
        IniNodePool_Destroy();
        EXPECT_EQ(chdir(m_oldCwd), 0);
        setenv("TZ", m_oldTz.c_str(), 1);
        tzset();
        SfdTest::TearDown();
    }
    SofdecMgr* Create()
    {
        SofdecMgr_Create(m_root_task);
        return SofdecMgr_Get();
    }
    void Shipped(const std::string& text) { Write(m_dir / "data/conf/sfd35.ini", text); }
    void Delivered(const std::string& text) { Write(m_root.Host("/home/disk1/share/conf/sfd35.ini"), text); }
    // The ASSERT needs a void function and leaves only Write when it fails; the calling test runs
    // on. An older file of that name is replaced.
    static void Write(const std::string& path, const std::string& text)
    {
        FILE* f = fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(text.data(), 1, text.size(), f);
        fclose(f);
    }
    // The content is just the letter m repeated, so such a file serves by its name and size, not
    // as a playable movie.
    void PutDelivered(const std::string& name, size_t size) { Write(m_dir / ("fdc/" + name), std::string(size, 'm')); }
    // Moves the manual clock to a Japan-time moment.
    void At(int y, int mo, int d, int h, int mi, int s)
    {
        // tm counts years from 1900 and months from 0. mktime reads the zone set in SetUp:
        // 2000-01-01 09:00:00 gives 946684800 s, passed on as 946684800000000 microseconds.
        tm t = {};
        t.tm_year = y - 1900;
        t.tm_mon = mo - 1;
        t.tm_mday = d;
        t.tm_hour = h;
        t.tm_min = mi;
        t.tm_sec = s;
        t.tm_isdst = -1;
        Clock_SetManual(int64_t(mktime(&t)) * 1000000);
    }

    ScopedSysRoot m_root;
    hytest::FrameAreasScope m_areas;
    HyEnv m_env;
    PnTaskSystem* m_system = nullptr;
    PnTask* m_root_task = nullptr;
    std::string m_oldTz;
    char m_oldCwd[4096] = {};
};

} // namespace wztest

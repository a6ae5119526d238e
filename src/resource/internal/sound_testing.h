// sound_testing.h -- fixture of the audio-port and sound-manager tests: a frozen clock, a file
// server with "bgm+" on a temporary folder, the framework's ADX layer and the port layer started
// as the application starts them (15 ports), and a frame that runs the services in their order
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "framework/adx/vqadx.h"
#include "framework/file/vqfileserver.h"
#include "hostsim/kit/adxkit.h"
#include "hostsim/kit/kittest.h"
#include "resource/arport.h"
#include "testing/testing.h"
#include "tools/kit/kitwriters.h"

namespace wztest {

class ArTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KitTest_Reset();
        ASSERT_EQ(VqFileServerCreate(), 1);
        ASSERT_EQ(VqFileServerAssign("bgm+", VQFS_DEVICE_HOST, m_dir.Path().c_str(), VQFS_MODE_STD), 1);
        const uint32_t out[2] = {0, 0};
        ASSERT_EQ(Ar_InitOutput(out), 1);
        VqAdxSystemConfig cfg = {};
        cfg.maxOpenFiles = 15;
        ASSERT_EQ(VqAdxSystemInit(&cfg, 0), 1);
        const uint32_t ports[2] = {0, 15};
        ASSERT_EQ(Ar_Init(ports), 0);
    }
    void TearDown() override
    {
        Ar_Finish();
        VqAdxSystemFinish();
        Ar_FinishOutput();
        VqFileServerDestroy();
        KitTest_Reset();
    }
    // A sound of a second (mono) under the folder.
    void PutSound(const std::string& name, uint32_t channels = 1)
    {
        const std::string path = m_dir / name;
        const size_t slash = path.rfind('/');
        MakeDirs(path.substr(0, slash));
        ASSERT_TRUE(WzWriteFile(path, WzWavTone(channels, 44100, 44100)));
    }
    void Put(const std::string& name, const KitBytes& bytes) { ASSERT_TRUE(WzWriteFile(m_dir / name, bytes)); }
    static void MakeDirs(const std::string& dir)
    {
        for (size_t i = 1; i <= dir.size(); ++i) {
            if (i == dir.size() || dir[i] == '/') {
                ::mkdir(dir.substr(0, i).c_str(), 0755);
            }
        }
    }
    // The services of one frame: files, the kit, the ports; the clock moves on 1/60 s.
    void Frame()
    {
        VqFileServerUpdate();
        VqAdxSystemUpdate();
        Ar_Server();
        m_clock.Advance(16667);
    }

    ScopedManualClock m_clock{1'800'000'000'000'000};
    TempDir m_dir;
};

} // namespace wztest

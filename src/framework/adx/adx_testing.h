// adx_testing.h -- fixture of the audio-kit wrapper tests: own heap, a file server with the
// letter "bgm+" in the kit's mode on a temporary directory, a started ADX system
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/adx/vqadx.h"
#include "framework/file/vqfileserver.h"
#include "framework/prop/prop_testing.h"
#include "hostsim/kit/kittest.h"
#include "testing/testing.h"
#include "tools/kit/kitwriters.h"

namespace wztest {

class AdxTest : public OwnHeapTest {
protected:
    void SetUp() override
    {
        OwnHeapTest::SetUp();
        KitTest_Reset();
        ASSERT_EQ(VqFileServerCreate(), 1);
        ASSERT_EQ(VqFileServerAssign("bgm+", VQFS_DEVICE_HOST, m_dir.Path().c_str(), VQFS_MODE_ADX), 1);
        VqAdxSystemConfig cfg = {};
        cfg.maxOpenFiles = 15;
        ASSERT_EQ(VqAdxSystemInit(&cfg, 0), 1);
    }
    void TearDown() override
    {
        VqAdxSystemFinish();
        VqFileServerDestroy();
        KitTest_Reset();
        OwnHeapTest::TearDown();
    }
    std::string Put(const std::string& name, const KitBytes& data)
    {
        EXPECT_TRUE(WzWriteFile(m_dir / name, data));
        return m_dir / name;
    }
    // One frame of the services that move file requests on.
    static void Frame()
    {
        VqFileServerUpdate();
        VqAdxSystemUpdate();
    }

    TempDir m_dir;
};

inline KitBytes Pattern(size_t n, uint8_t seed = 0)
{
    KitBytes b(n);
    for (size_t i = 0; i < n; i++) {
        b[i] = uint8_t(i * 7 + i / 251 + seed);
    }
    return b;
}

} // namespace wztest

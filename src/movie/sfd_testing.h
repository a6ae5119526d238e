// sfd_testing.h -- fixtures of the movie wrapper tests: the audio-kit fixture with a movie letter,
// a started movie system and the manual clock; a control whose output and work the test watches
#pragma once

#include <cstdlib>
#include <vector>

#include "framework/adx/adx_testing.h"
#include "movie/pnsfdplayer.h"

namespace wztest {

class SfdTest : public AdxTest {
protected:
    void SetUp() override
    {
        AdxTest::SetUp();
        ASSERT_EQ(VqFileServerAssign("sofdec+", VQFS_DEVICE_HOST, m_dir.Path().c_str(), VQFS_MODE_ADX), 1);
        ASSERT_EQ(PnSfdSystemCreate(59.94f, 1), 1);
    }
    void TearDown() override
    {
        PnSfdSystemDestroy();
        AdxTest::TearDown();
    }
    // One frame of the services the movie objects depend on.
    static void MovieFrame()
    {
        VqFileServerUpdate();
        VqAdxSystemUpdate();
        PnSfdSystemUpdate();
    }

    ScopedManualClock m_clock{3000000000000};
};

// A control whose output and work memory are recorded.
class TestControl : public PnSfdControl {
public:
    ~TestControl() override { ReleasePlayer(); }
    int CreateOutput() override
    {
        outputs++;
        return outputOk;
    }
    void ReleaseOutput() override { released++; }
    void OnFrame(MWPLY, MwsfdFrmInf* f) override
    {
        frames.push_back({f->concat_cnt, f->fno_per_file, static_cast<const uint8_t*>(f->bufadr)[1]});
    }
    int IsWorkTooLarge(uint32_t) override { return tooLarge; }
    void* AllocWork(uint32_t size, uint32_t alignment) override
    {
        allocs.push_back(size);
        alignments.push_back(alignment);
        return aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    }
    void FreeWork(void* block) override
    {
        frees++;
        free(block);
    }

    struct Frame {
        int32_t concat, fno;
        uint8_t y1; // second Y byte: tells the test patterns' frames apart
        bool operator==(const Frame& o) const { return concat == o.concat && fno == o.fno && y1 == o.y1; }
    };
    int outputOk = 1;
    int outputs = 0;
    int released = 0;
    int tooLarge = 0;
    int frees = 0;
    std::vector<Frame> frames;
    std::vector<uint32_t> allocs, alignments;
};

// Start parameters of the game's movie manager, with a plane buffer.
inline PnSfdStartParam GameStartParam()
{
    return PnSfdStartParam{0x1E00000, 5, 1, MWSFD_COMPO_OPAQ, MWSFD_BUFFMT_PLN_YCC420, 0, 0, 0, 0, 0};
}

} // namespace wztest

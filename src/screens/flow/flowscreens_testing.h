// flowscreens_testing.h -- what the tests of the screens into a match share (tests only): the
// banks, the frames until a screen reaches a state or gives up a bank, how often a sound played, the
// genre records sent
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/partysession.h"
#include "quiz/modes/quizcomm.h"
#include "resource/databank.h"
#include "testing/partykit.h"
#include "testing/screenkit.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/widgetsdata.h"

namespace flowtest {

// One frame a frame, the development banks of these screens and of the widgets, the devices ready.
inline void UseFlowScreenBanks(wztest::ScreenEnv& env)
{
    wztest::SetFrameDelta(1.0f);
    wzbank::Drive drive;
    wzdev::AddFlowBanks(&drive);
    wzdev::AddWidgetBanks(&drive);
    env.UseBanks(drive);
    env.UseDevices();
}

// How far the sprite's frame moved in each of n frames stepped where it stayed in its clip and did
// not wrap round (a sprite's pace against the frame delta).
inline std::vector<float> FrameAdvances(wztest::ScreenEnv& env, const CSprite& sprite, int n)
{
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
        const int32_t clip = sprite.GetClip();
        const float before = sprite.GetFrame();
        env.Step();
        if (sprite.GetClip() == clip && sprite.GetFrame() > before) {
            out.push_back(sprite.GetFrame() - before);
        }
    }
    return out;
}

// Frames stepped until the screen's state is the one asked (-1: not within the limit).
template <typename Screen>
int UntilState(wztest::ScreenEnv& env, const Screen* screen, int32_t state, int limit)
{
    for (int n = 1; n <= limit; ++n) {
        env.Step();
        if (screen != nullptr && wztest::StateOf(*screen) == state) {
            return n;
        }
    }
    return -1;
}

// A screen whose bank was released before it was read (so it never comes), stepped until it
// reports its end: the frames it took (-1: not within the limit) and what the diagnostic lines
// wrote meanwhile.
struct BankGivenUp {
    int frames;
    std::string log;
};
template <typename Ended>
BankGivenUp UntilBankGivenUp(wztest::ScreenEnv& env, const char* bank, Ended ended, int limit)
{
    DataBankMgr_ReqFree(bank, 0);
    EXPECT_EQ(DataBankMgr_IsLoaded(bank), 0);
    testing::internal::CaptureStderr();
    int frames = -1;
    for (int n = 1; n <= limit && frames < 0; ++n) {
        env.Step();
        frames = ended() ? n : -1;
    }
    return {frames, testing::internal::GetCapturedStderr()};
}

// How often the sound has played since the recorder was last cleared.
inline int Plays(wztest::ScreenEnv& env, const char* path)
{
    int n = 0;
    for (const SoundPlayCall& c : env.Sounds().Calls()) {
        n += c.path == path ? 1 : 0;
    }
    return n;
}

// The genre records this cabinet sent: (member number or slot, genre).
inline std::vector<std::pair<int32_t, int32_t>> SentGenreRecords(wztest::PartyKit& party)
{
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const wztest::PartySent& r : party.SentOf(REFLECT_TM_SEQUENCE)) {
        QuizComm c;
        c.Unpack(r.values);
        if (c.m_Code == 1) {
            out.emplace_back(c.m_ValueA, c.m_ValueB);
        }
    }
    return out;
}

} // namespace flowtest

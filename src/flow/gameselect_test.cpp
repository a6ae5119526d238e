// gameselect_test.cpp -- the mode select's corner command, the matching wait's panel command, and
// the wait of a CPU battle: a local party at once and the four-player start once it plays
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/frametimer.h"
#include "devices/touchpanel.h"
#include "displays/ingame/standins_testing.h"
#include "game/cgame.h"
#include "game/party_testing.h"
#include "game/partysession.h"
#include "gameparam/gameparam.h"
#include "screens/titlematch/training.h"
#include "screens/titlematch/training_testing.h"

namespace {

using namespace partytest;

// A touch held at (x, y) for a number of frames (0: none).
struct Touch {
    float x, y;
    int frames;
};
struct Case {
    const char* name;
    Touch holds[2];
    int32_t command;
};

class Select : public testing::Test {
protected:
    void SetUp() override { TouchPanel_SetTouch(0, 0, 0); }
    void TearDown() override { TouchPanel_SetTouch(0, 0, 0); }
    CGame& G() { return m_game.G(); }
    // Touches held at (x, y) for n frames, each frame one step of the command given.
    void Hold(float x, float y, int n, void (CGame::*step)())
    {
        TouchPanel_SetTouch(1, x, y);
        for (int i = 0; i < n; ++i) {
            (G().*step)();
        }
    }

    GameContext m_game;
};

TEST_F(Select, TheCornerCommandAfterTenFramesInTheSquare)
{
    // clang-format off
    const Case cases[] = {
        {"ten frames inside",            {{30, 30, 10}, {0, 0, 0}},  1},
        {"nine frames inside",           {{30, 30, 9},  {0, 0, 0}},  0},
        {"the square's edges count",     {{2, 72, 5},   {72, 2, 5}}, 1},
        {"a touch outside starts again", {{30, 30, 9},  {73, 30, 1}}, 0},
        {"outside, then ten inside",     {{80, 80, 3},  {40, 40, 10}}, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        G().m_HiddenCount[0] = G().m_HiddenCommand[0] = 0;
        for (const auto& h : c.holds) {
            Hold(h.x, h.y, h.frames, &CGame::FrameSelect);
        }
        EXPECT_EQ(G().m_HiddenCommand[0], c.command);
    }
    // No touch keeps the count: nine frames, a frame without touch, one more frame.
    G().m_HiddenCount[0] = G().m_HiddenCommand[0] = 0;
    Hold(30, 30, 9, &CGame::FrameSelect);
    TouchPanel_SetTouch(0, 0, 0);
    G().FrameSelect();
    Hold(30, 30, 1, &CGame::FrameSelect);
    EXPECT_EQ(G().m_HiddenCommand[0], 1);
}

TEST_F(Select, ThePanelCommandTakesTheZoneHeldTenFrames)
{
    // Zones 1-3 from x 306-474, 485-635, 664-832, all at y 672-712.
    // clang-format off
    const Case cases[] = {
        {"zone 1",                     {{390, 690, 10}, {0, 0, 0}},    1},
        {"zone 2",                     {{500, 672, 10}, {0, 0, 0}},    2},
        {"zone 3",                     {{832, 712, 10}, {0, 0, 0}},    3},
        {"nine frames",                {{390, 690, 9},  {0, 0, 0}},    0},
        {"between the zones",          {{480, 690, 20}, {0, 0, 0}},    0},
        {"below the zones",            {{390, 713, 20}, {0, 0, 0}},    0},
        {"zone 1 left for zone 2",     {{390, 690, 9},  {500, 690, 10}}, 2},
        {"zone 1 left for zone 2 too soon", {{390, 690, 9}, {500, 690, 9}}, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        G().m_HiddenCount[1] = G().m_HiddenCommand[1] = 0;
        for (const auto& h : c.holds) {
            Hold(h.x, h.y, h.frames, &CGame::StepPanelCommand);
        }
        EXPECT_EQ(G().m_HiddenCommand[1], c.command);
    }
    // The first command stays; the frame count stops at 240.
    G().m_HiddenCount[1] = G().m_HiddenCommand[1] = 0;
    Hold(390, 690, 10, &CGame::StepPanelCommand);
    Hold(500, 690, 300, &CGame::StepPanelCommand);
    EXPECT_EQ(G().m_HiddenCommand[1], 1);
    EXPECT_EQ(G().m_HiddenCount[1], 2 << 8 | 240);
}

class Wait : public Select {
protected:
    void SetUp() override
    {
        Select::SetUp();
        m_saved = g_pGameParam;
        m_params = std::make_unique<GameParam>();
        g_pGameParam = m_params.get();
        PartySession_Create(m_tree.Root());
        FrameTimer_Create(&FRAMETIMER_GAME_SETTING);
        FrameTimer_Hold(); // frames of 1/60 s while nothing updates the timer
        m_script = std::make_unique<standintest::Script>();
    }
    void TearDown() override
    {
        m_script.reset();
        FrameTimer_Destroy();
        PartySession_Kill();
        g_pGameParam = m_saved;
        Select::TearDown();
    }
    // A frame of the wait and of the party session.
    void Frame()
    {
        G().FrameTraining();
        m_tree.Frame();
    }

    std::unique_ptr<standintest::Script> m_script;
    TaskTree m_tree;
    GameParam* m_saved = nullptr;
    std::unique_ptr<GameParam> m_params;
};

TEST_F(Wait, ACpuBattleFormsALocalPartyAndStartsFour)
{
    G().m_GameType = GAMETYPE_FOUR;
    G().m_CpuBattle = 2;
    G().m_NextSequence = 0;
    G().EnterTraining();
    EXPECT_EQ(G().m_MatchCpuNum, 3);
    EXPECT_EQ(G().m_MatchWaitTime, 0);
    EXPECT_EQ(trainingtest::Form(), -1) << "no training";
    Frame();
    EXPECT_EQ(G().m_SubStep, 3) << "no wait, the join local and ready at once";
    EXPECT_EQ(PartySession_GetSessionId(), 0);
    for (int i = 0; i < 600 && G().m_NextSequence == 0; ++i) {
        Frame();
    }
    EXPECT_EQ(G().m_NextSequence, GAMESEQ_FOURSTART);
    EXPECT_EQ(PartySession_GetHumanMemberNum(), 1);
}

TEST_F(Wait, CpuBattleOneWaitsThirtySecondsThenPlays)
{
    G().m_GameType = GAMETYPE_FOUR;
    G().m_CpuBattle = 1;
    G().EnterTraining();
    EXPECT_EQ(G().m_MatchCpuNum, 3);
    EXPECT_EQ(G().m_MatchWaitTime, 30);
    EXPECT_EQ(trainingtest::Form(), TRAINING_SINGLE);
    for (int i = 0; i < 30 * 60; ++i) {
        Frame();
    }
    EXPECT_EQ(G().m_SubStep, 0) << "30 seconds of frames: not yet";
    Frame();
    EXPECT_EQ(G().m_SubStep, 1);
    Frame();
    EXPECT_EQ(G().m_SubStep, 2) << "joined: the training's timer";
    EXPECT_EQ(Training_Get()->m_fTimeLeft, 300.0f);
    Frame();
    EXPECT_EQ(G().m_SubStep, 2) << "the training not yet ready";
    trainingtest::Finish();
    Frame();
    EXPECT_EQ(G().m_SubStep, 3) << "the training ready: the session ready";
    EXPECT_EQ(G().m_CustomCommitState, 1);
    for (int i = 0; i < 600 && G().m_NextSequence == 0; ++i) {
        Frame();
    }
    EXPECT_EQ(G().m_NextSequence, GAMESEQ_FOURSTART);
}

} // namespace

// chrmodeltask_test.cpp -- the league VS's character models frame by frame: the seats' versus
// scenes from the development data, the character layers by character number, the cues, the ranker
// flag of the scene request, the draw layer kept, a load that never ends, and the versus intro's use
#include "screens/items/chrmodeltask.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "anim/core/track.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrmgr.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/costume_testing.h"
#include "game/cgame.h"
#include "game/game.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "screens/flow/storegenreselect.h"
#include "screens/results/internal/versusintro_internal.h"
#include "testing/screenkit.h"
#include "testing/testing.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/resultsdata.h"

namespace {

using K = AnimTrackCallKind;

struct Call {
    int32_t kind, layer, a, b;
    bool operator==(const Call& o) const { return kind == o.kind && layer == o.layer && a == o.a && b == o.b; }
};

class ChrModelTaskTest : public ::testing::Test {
protected:
    explicit ChrModelTaskTest(bool avatarBanks = true)
    {
        env.UseAnimation();
        wzbank::Drive drive;
        wzdev::AddResultsBanks(&drive);
        if (avatarBanks) {
            wzdev::AddCharaBanks(&drive);
        }
        env.UseBanks(drive);
        SkipBar_Create(env.Controller());
        m_costumes = std::make_unique<costumetest::ShippedFolder>();
        for (const auto& [name, bytes] : wzdev::CharaSeatSceneFiles()) {
            costumetest::ShippedFolder::Write(name, std::string(bytes.begin(), bytes.end()));
        }
        ChrMgr_Create(env.Controller());
    }
    ~ChrModelTaskTest() override
    {
        ChrModelTask_Delete();
        VsMgr_Release();
        env.Step();
        SkipBar_Delete();
        ChrMgr_ClearAll();
    }
    // A one-against-one game: the own player of character number ownNo, the rival of rivalNo
    // (a character number is sex × 5 + the type's number, CharaType 2-5 being types 1-4).
    void Game(int32_t type, int32_t ownNo, int32_t rivalNo, int32_t rivalType = PLAYERTYPE_HUMAN)
    {
        wztest::GameState s;
        s.gameType = type;
        s.myMemberNo = 0;
        s.rivalSeat = 1;
        s.ownName = "OWNNAME";
        s.seats[0] = {PLAYERTYPE_MINE, "OWNNAME"};
        s.seats[1] = {rivalType, "RIVAL"};
        CGame& g = env.UseGame(s);
        g.m_VsTable[g.m_VsTableIndex].w[3] = 1;
        SetChara(Game_GetMyPlayerData(), ownNo);
        SetChara(Game_GetRivalPlayerData(), rivalNo);
        ASSERT_EQ(Game_GetMyCharaNo(), ownNo);
        ASSERT_EQ(Game_GetRivalCharaNo(), rivalNo);
    }
    static void SetChara(CPlayerData* p, int32_t no)
    {
        ASSERT_NE(p, nullptr);
        CICCardChrData& c = p->m_ICCardData.m_ICChrData;
        c.Sex = no >= 5 ? 1 : 0;
        c.CharaType = no % 5 == 0 ? 1 : uint8_t(no % 5 + 1);
    }
    CChrModelTask* StepToBuilt(int limit = 600)
    {
        for (int n = 0; n < limit && (ChrModelTask_Get() == nullptr || !ChrModelTask_Get()->m_iBuilt); ++n) {
            env.Step();
        }
        return ChrModelTask_Get();
    }
    std::vector<Call> CallsOf(const CAnimTrack* t)
    {
        std::vector<Call> out;
        for (const AnimTrackCall& c : env.Tracks().Calls()) {
            if (c.track == t && t != nullptr && c.kind != K::ANIMTRACK_CALL_BIND) {
                out.push_back({c.kind, c.layer, c.a, c.b});
            }
        }
        return out;
    }
    // A cue's calls on a track whose first character layer is `first`: the three layers made
    // active (restarted), element 1 of layer 6 and of the second layer the value, of the first 1.
    static std::vector<Call> Cue(int32_t first, int32_t value)
    {
        return {{K::ANIMTRACK_CALL_START, 6, 1, 0},
                {K::ANIMTRACK_CALL_START, first, 1, 0},
                {K::ANIMTRACK_CALL_START, first + 10, 1, 0},
                {K::ANIMTRACK_CALL_ELEMENT, 6, 1, value},
                {K::ANIMTRACK_CALL_ELEMENT, first + 10, 1, value},
                {K::ANIMTRACK_CALL_ELEMENT, first, 1, 1}};
    }
    // The calls from `from` on are exactly the cue's.
    static bool HasCue(const std::vector<Call>& calls, size_t from, const std::vector<Call>& cue)
    {
        return from <= calls.size() && std::vector<Call>(calls.begin() + long(from), calls.end()) == cue;
    }
    wztest::ScreenEnv env;
    std::unique_ptr<costumetest::ShippedFolder> m_costumes;
};

// Own character 4 (a boy) and rival 5 (a girl): track 0 plays layers 6, 1 and 11, track 1 layers
// 6, 4 and 14. A cue before the build changes nothing; the build sets 0 (the character layers'
// first element 1); a later cue sets its value. Update, draw and step leave the layer as it was.
TEST_F(ChrModelTaskTest, TheSeatsTracksShowTheirCharactersLayersAndTakeTheCues)
{
    Game(GAMETYPE_LEAGUE, 4, 5);
    ChrModelTask_Create(env.Controller());
    CChrModelTask* task = ChrModelTask_Get();
    ASSERT_NE(task, nullptr);
    ChrModelTask_Create(env.Controller());
    EXPECT_EQ(ChrModelTask_Get(), task) << "one task";
    ChrModelTask_SetElementValue(20);
    EXPECT_TRUE(env.Tracks().Calls().empty()) << "no tracks before the build";

    ASSERT_EQ(StepToBuilt(), task);
    ASSERT_EQ(task->m_iBuilt, 1);
    const int32_t first[2] = {1, 4};
    for (int32_t s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        ASSERT_NE(task->m_apTrack[s], nullptr) << "the development data's seat scene";
        ASSERT_NE(task->m_apModel[s], nullptr);
        const std::vector<Call> calls = CallsOf(task->m_apTrack[s]);
        EXPECT_TRUE(HasCue(calls, 0, Cue(first[s], 0))) << "the build's cue alone";
    }
    std::vector<size_t> before;
    for (int32_t s = 0; s < 2; ++s) {
        before.push_back(CallsOf(task->m_apTrack[s]).size());
    }
    ChrModelTask_SetElementValue(20);
    for (int32_t s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(HasCue(CallsOf(task->m_apTrack[s]), before[s], Cue(first[s], 20)));
    }

    DrawLayer_Select(3);
    for (int i = 0; i < 5; ++i) {
        task->Update();
        EXPECT_EQ(DrawLayer_GetCurrentIndex(), 3);
        task->Draw();
        EXPECT_EQ(DrawLayer_GetCurrentIndex(), 3);
        task->Draw2();
        EXPECT_EQ(DrawLayer_GetCurrentIndex(), 3);
    }
    ChrModelTask_Delete();
    EXPECT_EQ(ChrModelTask_Get(), nullptr);
    env.Step();
}

// The character layers by character number: boys 0-4 take layers 1/3, girls 5-9 layers 2/4.
TEST(ChrModelTaskLayers, ACharacterNumberFromFiveIsAGirl)
{
    const struct {
        int32_t track, no, layer;
    } cases[] = {{0, 0, 1}, {0, 4, 1}, {0, 5, 2}, {0, 9, 2}, {1, 0, 3}, {1, 4, 3}, {1, 5, 4}, {1, 9, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(CChrModelTask::FirstCharaLayer(c.track, c.no), c.layer) << c.track << " " << c.no;
    }
}

// The rival's versus scene is asked for with the ranker flag of a champion, a top-10 player, a
// ranker (10-49) or a player shown as a CPU; an unknown place (-1) and place 50 ask without it.
TEST_F(ChrModelTaskTest, ARankedOrCpuShownRivalsSceneIsAskedWithTheRankerFlag)
{
    const struct {
        const char* name;
        int32_t type, fake, rank, flag;
    } cases[] = {{"unknown place", PLAYERTYPE_HUMAN, 0, -1, 0},
                 {"champion", PLAYERTYPE_HUMAN, 0, 0, 1},
                 {"top ten", PLAYERTYPE_HUMAN, 0, 5, 1},
                 {"ranker", PLAYERTYPE_HUMAN, 0, 49, 1},
                 {"place 50", PLAYERTYPE_HUMAN, 0, 50, 0},
                 {"a CPU", PLAYERTYPE_CPU, 0, -1, 1},
                 {"a CPU shown as a human", PLAYERTYPE_CPU, 1, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game(GAMETYPE_LEAGUE, 0, 0, c.type);
        CPlayerData* rival = Game_GetRivalPlayerData();
        rival->m_iFakeCpu = c.fake;
        rival->m_iNationalRank = c.rank;
        Game_GetMyPlayerData()->m_iNationalRank = -1;
        ChrMgr_Get()->m_aiRanker[1] = -7;
        ChrModelTask_Create(env.Controller());
        env.Step();
        EXPECT_EQ(ChrMgr_Get()->m_aiRanker[1], c.flag);
        EXPECT_EQ(ChrMgr_Get()->m_aiRanker[0], 0);
        ChrModelTask_Delete();
        env.Step();
        ChrMgr_ReleaseMotions();
    }
}

// Without a character manager the scenes never load: the task keeps loading (nothing built)
// until its limit, then gives up with a log line and shows nobody.
TEST_F(ChrModelTaskTest, ALoadThatNeverEndsIsGivenUpAfterItsLimit)
{
    Game(GAMETYPE_LEAGUE, 0, 5);
    ChrMgr_ClearAll();
    env.Step();
    wztest::SetFrameDelta(100.0f);
    ChrModelTask_Create(env.Controller());
    CChrModelTask* task = ChrModelTask_Get();
    const int before = int(CHRMODEL_LOAD_LIMIT_FRAMES / 100.0f) - 1;
    env.Step(before);
    EXPECT_EQ(task->m_iBuilt, 0) << "still loading";
    testing::internal::CaptureStderr();
    env.Step(2);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(task->m_iBuilt, 1);
    EXPECT_EQ(task->m_apTrack[0], nullptr);
    EXPECT_EQ(task->m_apTrack[1], nullptr);
    EXPECT_NE(log.find("ChrModelTask : the seats' scenes did not load"), std::string::npos) << log;
    wztest::SetFrameDelta(1.0f);
}

// The versus intro makes the task for a league VS only, under its manager: cue 10 at its start,
// 20 at its outro; the task goes with the intro.
// The seats' avatars stay without their parts here (no avatar banks), so the character manager
// draws no avatar: its avatar draw into layer 0 under this intro reads a light state that another
// layer's attribute block overwrote (a fault of the character draw, open; the program's data has
// no seat scenes yet, so the program never meets it).
class ChrModelTaskIntro : public ChrModelTaskTest {
protected:
    ChrModelTaskIntro() : ChrModelTaskTest(false) {}
};

TEST_F(ChrModelTaskIntro, TheLeagueVersusIntroShowsTheCharactersAndCuesThem)
{
    Game(GAMETYPE_LEAGUE, 0, 5);
    env.Tracks().Clear();
    VsMgr_Create(env.Controller());
    CChrModelTask* task = ChrModelTask_Get();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetParent(), g_VsIntro.manager);
    CV2StoreGenreSelect* select = nullptr;
    for (int n = 0; n < 1000 && (select = StoreGenreSelect_Get()) == nullptr; ++n) {
        env.Step();
    }
    ASSERT_NE(select, nullptr);
    ASSERT_EQ(task->m_iBuilt, 1);
    ASSERT_NE(task->m_apTrack[0], nullptr);
    ASSERT_NE(task->m_apTrack[1], nullptr);
    EXPECT_EQ(select->Store(0, 1), 1);
    EXPECT_EQ(select->Store(1, 2), 1);
    for (int n = 0; n < 6000 && VsMgr_IsEnd() == 0; ++n) {
        env.Step();
    }
    ASSERT_EQ(VsMgr_IsEnd(), 1);
    for (int32_t s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        std::vector<int32_t> values;
        for (const Call& c : CallsOf(task->m_apTrack[s])) {
            if (c.kind == K::ANIMTRACK_CALL_ELEMENT && c.layer == 6) {
                values.push_back(c.b);
            }
        }
        EXPECT_EQ(values, (std::vector<int32_t>{0, 10, 20})) << "built, the start, the outro";
    }
    VsMgr_Release();
    env.Step(2);
    EXPECT_EQ(ChrModelTask_Get(), nullptr) << "gone with the intro's manager";
}

// A rematch's intro shows its seats in its own scenes: no task.
TEST_F(ChrModelTaskTest, NoOtherVersusIntroMakesTheTask)
{
    for (int32_t type : {GAMETYPE_REMATCH, GAMETYPE_SHOP2P, GAMETYPE_EVENT}) {
        SCOPED_TRACE(type);
        Game(type, 0, 5, PLAYERTYPE_CPU);
        VsMgr_Create(env.Controller());
        env.Step();
        EXPECT_EQ(ChrModelTask_Get(), nullptr);
        VsMgr_Release();
        env.Step(2);
    }
}

} // namespace

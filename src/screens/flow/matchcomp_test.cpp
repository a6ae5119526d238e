// matchcomp_test.cpp -- the match composition frame by frame: its data (the prefecture voices, the
// top-rate flags with ties, the special-player record and the store game's kinds), the phase paths
// of a league, a four-player match, the store game and the survival battle, the darkening; the
// seats' render targets, scenes and plates and what the screen gives back when it ends; the
// special-player marks' pacing and modes; the special-match notice's prize and skip
#include "screens/flow/matchcomp.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "anim/core/track.h"
#include "game/cgame.h"
#include "game/player/playerdata.h"
#include "graphics/objects/hyenv.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"
#include "screens/chara/chara.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/flowscreens_testing.h"
#include "screens/flow/fourstartmarks.h"
#include "screens/flow/v2smnotice.h"
#include "testing/screenkit.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/fourstartdata.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

TEST(MatchCompData, EveryPrefectureHasItsOwnVoice)
{
    char path[48];
    int32_t column = 0;
    ASSERT_TRUE(MatchComp_PrefVoice(40, path, sizeof path, &column));
    EXPECT_STREQ(path, "system_mirk/700000050.adx");
    EXPECT_EQ(column, 908);
    ASSERT_TRUE(MatchComp_PrefVoice(11, path, sizeof path, &column));
    EXPECT_STREQ(path, "system_mirk/700000096.adx");
    EXPECT_EQ(column, 954);
    std::set<std::string> files;
    for (int32_t c = 1; c <= 47; ++c) {
        ASSERT_TRUE(MatchComp_PrefVoice(c, path, sizeof path, &column)) << c;
        files.insert(path);
        EXPECT_EQ(column, 858 + std::stoi(std::string(path).substr(19, 2))) << c;
    }
    EXPECT_EQ(files.size(), 47u) << "the files 700000050 ... 700000096, one a code";
    EXPECT_EQ(*files.begin(), "system_mirk/700000050.adx");
    EXPECT_EQ(*files.rbegin(), "system_mirk/700000096.adx");
    for (int32_t c : {0, 48, -1}) {
        EXPECT_FALSE(MatchComp_PrefVoice(c, path, sizeof path, &column)) << c;
    }
}

TEST(MatchCompData, TopRateFlagsEveryTiedOpponentAboveTheOwnPlayer)
{
    struct Case {
        int32_t rates[4];
        bool flags[4];
    };
    const Case cases[] = {
        {{5000, 6000, 6000, 3000}, {false, true, true, false}},
        {{5000, 4000, 6000, 3000}, {false, false, true, false}},
        {{7000, 6000, 6000, 3000}, {false, false, false, false}}, // the own player on top
        {{6000, 6000, 0, 0}, {false, false, false, false}},       // level with the own player
        {{0, 0, 0, 0}, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        MatchCompSeat seats[4];
        for (int32_t p = 0; p < 4; ++p) {
            seats[p].rate = c.rates[p];
        }
        bool flags[4];
        MatchComp_TopRateFlags(seats, flags);
        for (int32_t p = 0; p < 4; ++p) {
            EXPECT_EQ(flags[p], c.flags[p]) << c.rates[1] << " " << p;
        }
    }
}

TEST(MatchCompData, TheSpecialPlayerRecordCountsMarksAndTitles)
{
    MatchCompMarks m;
    m.proKind = 2;
    m.proTitle = 700;
    m.proPosition = 42;
    const uint16_t kinds[5] = {5, 0, 28, 32, 29}, titles[5] = {501, 0, 502, 503, 504};
    for (int32_t i = 0; i < 5; ++i) {
        m.kind[i] = kinds[i];
        m.title[i] = titles[i];
    }
    const SpecialPlayerInfo all = MatchComp_SpecialInfo(m, false, false);
    EXPECT_EQ(all.markCount, 4) << "the pro badge and three marks: the scan stops after four entries";
    EXPECT_EQ(all.titleCount, 4);
    EXPECT_EQ(all.proKind, 2);
    EXPECT_EQ(all.titleId[0], 700);
    EXPECT_EQ(all.markKind[0], 0);
    EXPECT_EQ(all.markKind[1], 5);
    EXPECT_EQ(all.markKind[3], 32);

    const SpecialPlayerInfo shop = MatchComp_SpecialInfo(m, false, true);
    EXPECT_EQ(shop.proKind, 0) << "no pro badge in the store game";
    EXPECT_EQ(shop.markCount, 2) << "kinds 28 and 32 only";
    EXPECT_EQ(shop.titleCount, 1) << "a title only with kind 28 (or 29)";
    EXPECT_EQ(shop.markKind[0], 28);
    EXPECT_EQ(shop.markKind[1], 32);

    const SpecialPlayerInfo local = MatchComp_SpecialInfo(m, true, false);
    EXPECT_EQ(local.proKind, 0) << "no pro badge during a local event";
    EXPECT_EQ(local.markCount, 4);
}

class MatchCompScreen : public ::testing::Test {
protected:
    MatchCompScreen() : env(MODE_GAME)
    {
        wztest::SetFrameDelta(1.0f);
        env.UseAnimation();
        wzbank::Drive drive;
        wzdev::AddFlowBanks(&drive);
        wzdev::AddFourStartBanks(&drive);
        wzdev::AddNamePlateBanks(&drive);
        wzdev::AddWidgetBanks(&drive);
        env.UseBanks(drive);
        env.UseDevices();
        SkipBar_Create(env.Controller());
    }
    CGame& Play(int32_t type, int32_t battle = 0)
    {
        wztest::GameState s;
        s.gameType = type;
        s.myMemberNo = 0;
        s.ownName = "OWN";
        s.seats[0] = {PLAYERTYPE_MINE, "OWN", 0};
        s.seats[1] = {PLAYERTYPE_CPU, "CPU1", 0};
        s.seats[2] = {PLAYERTYPE_CPU, "CPU2", 0};
        s.seats[3] = {PLAYERTYPE_CPU, "CPU3", 0};
        CGame& g = env.UseGame(s);
        g.m_BattleType = battle;
        if (CPlayerData* own = Game_GetMyPlayerData()) {
            own->m_ICCardData.m_PlayerStatus.SetEtcDispFlag(11);
            own->m_ICCardData.m_PlayerStatus.SetEtcDispFlag(12);
        }
        return g;
    }
    std::vector<int32_t> Phases(CMatchComp* c, float* maxDark = nullptr)
    {
        std::vector<int32_t> seen;
        for (int i = 0; i < 6000 && !c->IsEnd(); ++i) {
            if (seen.empty() || seen.back() != c->m_iState) {
                seen.push_back(c->m_iState);
            }
            if (maxDark != nullptr) {
                *maxDark = std::max(*maxDark, c->m_fDark);
            }
            env.Step();
        }
        seen.push_back(c->m_iState);
        return seen;
    }
    wztest::ScreenEnv env;
};

TEST_F(MatchCompScreen, EachGameTakesItsPathOfPhases)
{
    struct Case {
        const char* name;
        int32_t type, battle;
        std::vector<int32_t> phases;
    };
    const std::vector<Case> cases = {
        {"four-player", GAMETYPE_FOUR, 0, {0, 1, 2, 3, 5, 4, 6, 7, 8, 7, 8, 7, 8, 7, 8, 9, 10, 11, 12, 14}},
        {"league", GAMETYPE_LEAGUE, 0, {0, 1, 2, 3, 5, 4, 6, 7, 8, 7, 8, 7, 8, 7, 8, 9, 10, 11, 13, 14}},
        {"store", GAMETYPE_SHOP4P, 0, {0, 1, 2, 3, 5, 4, 6, 7, 8, 7, 8, 7, 8, 7, 8, 9, 10, 11, 12, 14}},
        {"survival", GAMETYPE_FOUR, 1, {0, 1, 2, 3, 5, 4, 6, 7, 8, 7, 8, 7, 8, 7, 8, 9, 10, 12, 14}},
    };
    for (const Case& c : cases) {
        Play(c.type, c.battle);
        auto* comp = new CMatchComp(env.Controller());
        float dark = 0.0f;
        EXPECT_EQ(Phases(comp, &dark), c.phases) << c.name;
        EXPECT_EQ(dark, 255.0f) << c.name << ": the darkening rises to 255 and stops there";
        EXPECT_TRUE(comp->IsEnd());
        delete comp;
        env.Step();
    }
}

TEST_F(MatchCompScreen, TheOpponentsPrefecturesAreCalledOutButNotInTheStoreGame)
{
    for (int32_t type : {GAMETYPE_FOUR, GAMETYPE_SHOP4P}) {
        Play(type);
        const int32_t areas[4] = {13, 40, 11, 0}; // position 3 without a prefecture
        Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus.AreaId = uint16_t(areas[0]);
        for (int32_t p = 1; p < 4; ++p) {
            Game_GetPlayerDataByPos(p)->m_ICCardData.m_PlayerStatus.AreaId = uint16_t(areas[p]);
        }
        env.Sounds().Clear();
        auto* comp = new CMatchComp(env.Controller());
        Phases(comp);
        int voices = 0;
        for (const SoundPlayCall& s : env.Sounds().Calls()) {
            voices +=
                s.path.rfind("system_mirk/7000000", 0) == 0 && s.row == 3 && s.path != "system_mirk/700000168.adx";
        }
        EXPECT_EQ(voices, type == GAMETYPE_FOUR ? 3 : 0) << type;
        EXPECT_EQ(flowtest::Plays(env, "se/VS_slide.adx"), 4);
        delete comp;
        env.Step();
    }
}

TEST_F(MatchCompScreen, TheSeatsDrawIntoTheirOwnTargetsUntilTheScreenEnds)
{
    Play(GAMETYPE_FOUR);
    HyScreen* screens[4];
    for (int32_t i = 0; i < 4; ++i) {
        screens[i] = DrawLayer_Get(7 + i)->m_pScreen;
        ASSERT_EQ(DrawLayer_GetTexture(7 + i), nullptr) << "no target before the screen";
    }
    auto* comp = new CMatchComp(env.Controller());
    env.Step();
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_NE(DrawLayer_GetTexture(7 + i), nullptr) << "layer " << 7 + i;
    }
    EXPECT_EQ(ChrMgr_GetPerSeatLayer(), 1);
    // The layout: the matching scene's 2D and board tracks and the map's; the map goes with the first
    // seat's entry, each seat brings its background and its plate.
    for (int i = 0; i < 3000 && comp->m_iState < 3; ++i) {
        env.Step();
    }
    ASSERT_EQ(comp->m_iState, 3);
    EXPECT_NE(comp->m_pTrack[0], nullptr);
    EXPECT_NE(comp->m_pTrack[1], nullptr);
    EXPECT_NE(comp->m_pMapTrack, nullptr);
    EXPECT_EQ(comp->m_pTrack[2], nullptr) << "the backgrounds come with the seats";
    for (int32_t seat = 0; seat < 4; ++seat) {
        for (int i = 0; i < 3000 && !(comp->m_iState == 8 && comp->m_iSeat == seat); ++i) {
            env.Step();
        }
        EXPECT_EQ(comp->m_pMapTrack, nullptr) << seat;
        EXPECT_NE(comp->m_pTrack[2 + seat], nullptr) << seat;
        EXPECT_NE(comp->m_pPlate[seat], nullptr) << seat;
        EXPECT_NE(comp->m_pTrack[1]->IsLayerRunning(51 + seat), 0) << seat << ": the board's layer of the seat";
        for (int32_t later = seat + 1; later < 4; ++later) {
            EXPECT_EQ(comp->m_pPlate[later], nullptr) << seat << " " << later;
        }
    }
    EXPECT_TRUE(comp->m_bBoard);
    Phases(comp);
    delete comp;
    env.Step();
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(DrawLayer_GetTexture(7 + i), nullptr) << "layer " << 7 + i << " released";
        EXPECT_EQ(DrawLayer_Get(7 + i)->m_pScreen, screens[i]) << "layer " << 7 + i << " restored";
    }
    EXPECT_EQ(ChrMgr_GetPerSeatLayer(), 0);
}

TEST_F(MatchCompScreen, TheSurvivalTutorialRunsOncePerCardPageByPage)
{
    Play(GAMETYPE_FOUR, 1);
    PlayerStatus& st = Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus;
    st.ClearEtcDispFlag(11);
    auto* comp = new CMatchComp(env.Controller());
    EXPECT_EQ(comp->m_iTutorialKind, 1);
    std::vector<float> turns; // the countdown as each page comes
    int32_t page = 0;
    int tutorialFrames = 0;
    for (int i = 0; i < 8000 && !comp->IsEnd(); ++i) {
        env.Step();
        if (comp->m_iState == 10 && comp->m_iStep == 4) {
            ++tutorialFrames;
        }
        if (comp->m_iPage != page) {
            page = comp->m_iPage;
            turns.push_back(comp->m_fTimer);
        }
    }
    EXPECT_EQ(turns, (std::vector<float>{2015.0f, 1595.0f, 1175.0f, 690.0f}));
    EXPECT_NEAR(tutorialFrames, 2015, 2);
    EXPECT_NE(st.IsEtcDispFlag(11), 0) << "shown once per card";
    delete comp;
    env.Step();

    comp = new CMatchComp(env.Controller());
    EXPECT_EQ(comp->m_iTutorialKind, 0);
    bool through98 = false, through4 = false;
    for (int i = 0; i < 8000 && !comp->IsEnd(); ++i) {
        env.Step();
        through98 = through98 || (comp->m_iState == 10 && comp->m_iStep == 98);
        through4 = through4 || (comp->m_iState == 10 && comp->m_iStep == 4);
    }
    EXPECT_TRUE(through98);
    EXPECT_FALSE(through4);
    delete comp;
}

TEST_F(MatchCompScreen, ASkipTurnsTheSurvivalTutorialsPage)
{
    Play(GAMETYPE_FOUR, 1);
    Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus.ClearEtcDispFlag(11);
    auto* comp = new CMatchComp(env.Controller());
    for (int i = 0; i < 8000 && !(comp->m_iState == 10 && comp->m_iStep == 4); ++i) {
        env.Step();
    }
    ASSERT_EQ(comp->m_iPage, 1);
    env.Step(80); // the skip bar opens as the countdown passes 1955
    env.Press(wztest::SWITCH_A, 1);
    for (int i = 0; i < 10 && comp->m_iPage == 1; ++i) {
        env.Step();
    }
    EXPECT_EQ(comp->m_iPage, 2);
    EXPECT_LE(comp->m_fTimer, 1595.0f);
    EXPECT_GT(comp->m_fTimer, 1580.0f) << "the countdown jumps to page 2's mark";
    delete comp;
}

TEST_F(MatchCompScreen, TheRoundRobinTutorialRunsOnceInALeague)
{
    Play(GAMETYPE_LEAGUE);
    PlayerStatus& st = Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus;
    st.ClearEtcDispFlag(12);
    auto* comp = new CMatchComp(env.Controller());
    EXPECT_EQ(comp->m_iTutorialKind, 2);
    int tutorialFrames = 0;
    for (int i = 0; i < 8000 && !comp->IsEnd(); ++i) {
        env.Step();
        tutorialFrames += comp->m_iState == 10 && comp->m_iStep == 4 ? 1 : 0;
    }
    EXPECT_NEAR(tutorialFrames, 900, 2);
    EXPECT_NE(st.IsEtcDispFlag(12), 0);
    EXPECT_EQ(comp->m_iState, 14);
    delete comp;
}

class SpecialPlayerMarks : public MatchCompScreen {
protected:
    SpecialPlayerMarks()
    {
        DataBankMgr_ReqLoad("fourstart_intro", 0, 0);
        for (int i = 0; i < 100 && DataBankMgr_IsLoaded("fourstart_intro") == 0; ++i) {
            env.Step();
        }
    }
};

TEST_F(SpecialPlayerMarks, MarksComeOneByOneAndModesAreTakenOnlyWhenIdle)
{
    SpecialPlayerInfo info;
    info.markCount = 2;
    info.proKind = 1;
    info.proPosition = 7;
    info.markKind[1] = 29; // no picture, still a mark
    auto* p = new CFourStartSpecialPlayer(env.Controller());
    p->m_iSeat = 1;
    p->SetInfo(&info);
    env.Sounds().Clear();
    env.Step();
    ASSERT_EQ(p->m_iPhase, 1);
    EXPECT_FALSE(p->m_bHas[3]) << "kind 29 has no sprite";
    p->SetMode(1);
    EXPECT_EQ(p->m_iPhase, 1) << "no mode while the marks come";
    int frames = 0;
    while (p->m_iPhase == 1 && frames < 500) {
        env.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 1 + 60 + 1 + 15) << "each mark a frame, then 60 frames after the badge, 15 after the mark";
    EXPECT_EQ(flowtest::Plays(env, "se/379_special_player.adx"), 1) << "only the badge has a sprite";
    EXPECT_TRUE(p->IsIdle());
    p->SetMode(7);
    EXPECT_EQ(p->m_iPhase, 2);
    p->SetMode(2);
    EXPECT_EQ(p->m_iPhase, 4);
    env.Step(20);
    EXPECT_EQ(p->m_iPhase, 6);
    EXPECT_TRUE(p->IsIdle());
    delete p;
}

class SmNotice : public MatchCompScreen {
protected:
    SmNotice()
    {
        Play(GAMETYPE_FOUR);
        DataBankMgr_ReqLoad("v2_sm_notice", 0, 0);
        for (int i = 0; i < 100 && DataBankMgr_IsLoaded("v2_sm_notice") == 0; ++i) {
            env.Step();
        }
    }
};

TEST_F(SmNotice, TheLimitedMatchShowsItsPrizeAndASkipCutsTheAnnouncer)
{
    const int32_t block[11] = {3, 2, 0, 12, 4, 77, 78, 0, 0, 0, 0};
    auto* n = new CV2SmNotice(env.Controller());
    n->SetBlock(block);
    env.Step(2);
    EXPECT_EQ(n->m_iPrizeKind, 6) << "a prize kind above 9 is kind 6";
    EXPECT_EQ(n->m_Prize.m_iId, 77);
    int frames = 0;
    while (n->m_iPhase < 3 && frames < 1000) {
        env.Step();
        ++frames;
    }
    ASSERT_EQ(n->m_iPhase, 3);
    env.Step(70); // the skip bar opened
    env.Press(wztest::SWITCH_A, 1);
    frames = 0;
    while (n->m_iPhase == 3 && frames < 1000) {
        env.Step();
        ++frames;
    }
    EXPECT_LT(frames, 30) << "well before 180 frames";
    frames = 0;
    while (!n->IsEnd() && frames < 1000) {
        env.Step();
        ++frames;
    }
    EXPECT_TRUE(n->IsEnd());
    delete n;
}

TEST_F(SmNotice, EachKindPlaysItsAnnouncerLine)
{
    struct Case {
        int32_t kind, sub;
        const char* line;
    };
    const Case cases[] = {{1, 3, "system_mirk/500000172.adx"},
                          {1, 1, "system_mirk/500000174.adx"},
                          {2, 2, "system_mirk/500000176.adx"},
                          {3, 1, "system_mirk/500000029.adx"}};
    for (const Case& c : cases) {
        const int32_t block[11] = {c.kind, c.sub};
        auto* n = new CV2SmNotice(env.Controller());
        n->SetBlock(block);
        env.Sounds().Clear();
        for (int i = 0; i < 2000 && !n->IsEnd(); ++i) {
            env.Step();
        }
        EXPECT_TRUE(n->IsEnd());
        EXPECT_EQ(flowtest::Plays(env, c.line), 1) << c.kind << " " << c.sub;
        EXPECT_EQ(flowtest::Plays(env, "se/423_special_match.adx"), 1);
        delete n;
    }
}

} // namespace

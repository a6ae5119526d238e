// continuemap_test.cpp -- the continue map: this play's stamps presented in their order (defeated
// opponents, stamping, a region's conquest with its reward, bonus stamps over a full card), the end
// reasons in their order with their messages, a paid YES continuing with the continue's stamps on
// the card, YES refused without credit, NO and the countdown's end leaving everything as it was
#include "screens/gameover/continuemap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "app/services/closetime.h"
#include "app/services/credit.h"
#include "app/services/reboot.h"
#include "game/titles/titles_testing.h"
#include "graphics/hyapplication.h"
#include "graphics/hycamera.h"
#include "graphicscore/jbmatrix.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "screens/gameover/gameover_testing.h"
#include "screens/items/nicknameget.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/titleplatedata.h"

namespace {

using gameovertest::BeatThree;
using gameovertest::Results;

class ContinueMap : public Results {
protected:
    explicit ContinueMap(void (*moreBanks)(wzbank::Drive*, const wzdev::QuizBankOptions&) = nullptr)
        : Results(true, moreBanks)
    {
        ForTheGameOver();
        m_game->m_GameType = GAMETYPE_FOUR;
        m_game->m_ICCardUser = 0;
        m_params->StampNumHour_Tbl[12][1] = 2; // the first continue's stamps at noon
        MapStamp_TakeSnapshot();
        CloseTime_Create(env.Controller());
        RebootScheduler_Create(env.Controller());
    }
    ~ContinueMap() override
    {
        ContinueMap_Kill();
        env.Step();
    }
    // Opens the screen and runs it to the offer, answering the end message when one is given.
    CContinueMap* ToTheOffer(int32_t message)
    {
        wztest::DialogAnswerer answers;
        if (message != 0) {
            answers.Answer(1, message, 0);
        }
        ContinueMap_Create(m_game);
        CContinueMap* s = ContinueMap_Get();
        EXPECT_NE(s, nullptr);
        Until([&] { return ContinueMap_Get() == nullptr || s->m_Phase.Phase() == 10; }, 1500);
        return ContinueMap_Get();
    }
    void Touch(float x, float y)
    {
        env.Touch(x, y);
        env.Step(2);
        env.Release();
        env.Step();
    }
};

void Stamp(AppData* a, std::initializer_list<int32_t> prefs)
{
    for (const int32_t p : prefs) {
        a->MapStat[p / 8] = uint8_t(a->MapStat[p / 8] | (1 << (p % 8)));
    }
}

class ContinueMapShow : public ContinueMap {
protected:
    // The states passed through until the offer, answering the offline notice.
    std::vector<int32_t> States()
    {
        wztest::DialogAnswerer answers;
        answers.Answer(1, 61, 0);
        MapStamp_TakeSnapshot();
        ContinueMap_Create(m_game);
        CContinueMap* s = ContinueMap_Get();
        std::vector<int32_t> states;
        for (int n = 0; n < 6000 && s->m_Phase.Phase() != 10; ++n) {
            if (states.empty() || states.back() != s->m_Phase.Phase()) {
                states.push_back(s->m_Phase.Phase());
            }
            env.Step();
        }
        states.push_back(s->m_Phase.Phase());
        return states;
    }
    // Nobody beaten; the first play's five bonus stamps onto a card holding 14.
    void FirstPlayOntoANearlyFullCard()
    {
        BeatThree(m_game, 0, 0, 0);
        m_game->m_MemberResult[0] = 3;
        m_params->StampNum_Tbl[0] = 5;
        m_game->m_FourFirstFlag = 1;
        Own().m_ServData.m_AppData.Clear();
        Own().m_ServData.m_AppData.StampNum = 14;
    }
};

TEST_F(ContinueMapShow, WithoutOpponentsOrBonusStampsTheLevelLeadsToTheEnd)
{
    BeatThree(m_game, 0, 0, 0);
    m_game->m_MemberResult[0] = 3; // last: nobody beaten
    Own().m_ServData.m_AppData.Clear();
    wztest::PhaseRecorder phases;
    EXPECT_EQ(States(), (std::vector<int32_t>{-1, 0, 1, 37, 9, 10}));
    // The level without its introduction: 60 frames, then the end's message.
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CContinueMap");
    ASSERT_GE(course.size(), 3u);
    EXPECT_EQ(course[1], (std::pair<std::string, int32_t>{"level", 60}));
    EXPECT_EQ(course[2].first, "end message");
}

TEST_F(ContinueMapShow, ARegionConqueredIsAnnouncedAndRewardedBeforeTheOffer)
{
    // 7, 12, 19 and 27 make area 7: beating someone from 27 conquers it; 7 was stamped before.
    BeatThree(m_game, 27, 7, 20);
    AppData& app = Own().m_ServData.m_AppData;
    app.Clear();
    Stamp(&app, {7, 12, 19});
    const std::vector<int32_t> states = States();
    // After the reward nothing is left to announce: 30 passes on to the reaches (none) at once.
    EXPECT_EQ(states, (std::vector<int32_t>{-1, 0, 1, 3, 4, 5, 6, 29, 30, 31, 32, 29, 36, 37, 9, 10}));
    CContinueMap* s = ContinueMap_Get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_aStatus[0], 0);
    EXPECT_EQ(s->m_aStatus[1], 1) << "stamped before";
    EXPECT_EQ(s->m_aStatus[2], 0);
    EXPECT_EQ(s->m_Map.m_Card.IsStamped(27), 1) << "the icons stamped the map";
    EXPECT_EQ(s->m_Card.GetCount(), 1) << "the opponent from a stamped prefecture: a card stamp";
    EXPECT_EQ(MapStamp_IsSaved(), 1) << "the reward settled the play";
    EXPECT_EQ((app.MapStat[27 / 8] >> (27 % 8)) & 1, 1);
    EXPECT_EQ((app.MapStat[20 / 8] >> (20 % 8)) & 1, 1);
    EXPECT_EQ(app.StampNum, 1u);
}

// A conquered region sparkles at its caption's word positions (two for area 7) while it is
// announced; the sparkles fade out with the caption and are gone 16 frames later.
TEST_F(ContinueMapShow, AConquestSparklesAtItsWordPositionsUntilItFades)
{
    BeatThree(m_game, 27, 7, 20);
    AppData& app = Own().m_ServData.m_AppData;
    app.Clear();
    Stamp(&app, {7, 12, 19});
    wztest::DialogAnswerer answers;
    answers.Answer(1, 61, 0);
    MapStamp_TakeSnapshot();
    ContinueMap_Create(m_game);
    CContinueMap* s = ContinueMap_Get();
    ASSERT_NE(s, nullptr);
    ASSERT_GE(Until([&] { return s->m_Phase.Phase() == CMAP_ANNOUNCE_AREA; }, 6000), 0);
    env.Step();
    const CSprite& words = s->m_Sprites[CM_JP_WORDPOS]; // two positions
    for (int32_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const CSprite& sparkle = s->m_Sprites[CM_JP_SPARKLE + i];
        EXPECT_EQ(sparkle.IsVisible() != 0, i < 2);
        if (i < 2) {
            const SpriteElementValues* at = words.GetElementValues(2 + 2 * i);
            ASSERT_NE(at, nullptr);
            jbMatrix m;
            sparkle.GetMatrix(&m);
            EXPECT_FLOAT_EQ(m.m[12], at->x);
            EXPECT_FLOAT_EQ(m.m[13], at->y);
        }
    }
    ASSERT_GE(Until([&] { return s->m_Phase.Phase() == CMAP_ANNOUNCE_LEAVE; }, 1000), 0);
    env.Step(8);
    EXPECT_NE(s->m_Sprites[CM_JP_SPARKLE].IsVisible(), 0) << "fading";
    EXPECT_LT(s->m_Sprites[CM_JP_SPARKLE].GetAlpha(), 1.0f);
    env.Step(9);
    EXPECT_EQ(s->m_Sprites[CM_JP_SPARKLE].IsVisible(), 0) << "faded";
}

TEST_F(ContinueMapShow, ACardPlayersRewardedPlayIsSavedBeforeTheOfferWhichAFailedSaveAnnounces)
{
    BeatThree(m_game, 27, 7, 20);
    AppData& app = Own().m_ServData.m_AppData;
    app.Clear();
    Stamp(&app, {7, 12, 19});
    Own().m_iCardKind = 1;
    wztest::DialogAnswerer answers;
    answers.Answer(1, 61, 0);
    answers.Answer(2, 67, 0);
    MapStamp_TakeSnapshot();
    ContinueMap_Create(m_game);
    CContinueMap* s = ContinueMap_Get();
    ASSERT_NE(s, nullptr);
    ASSERT_GE(Until([&] { return s->m_iSaveDisplay != 0; }, 3000), 0) << "asked for with the last reward";
    EXPECT_EQ(s->m_Guide.IsVisible(), 1) << "the guide shows while it saves";
    ASSERT_GE(Until([&] { return s->m_Phase.Phase() == 10; }, 6000), 0);
    // The kit's cabinet has no card reader: the card save fails, and its message came first.
    EXPECT_EQ(s->m_iSaveDisplay, 4);
    EXPECT_EQ(Sounds("se/save_not_end.adx"), 1);
    EXPECT_EQ(Dialogs(2, 67), 1);
}

TEST_F(ContinueMapShow, TheDefeatScenesClearColourAndLayersAreGivenBackWhenTheScreenGoes)
{
    const bool ownCameras = CameraMgr_Get() == nullptr;
    if (ownCameras) {
        CameraMgr_Create();
    }
    // What the scenes find: another screen's viewports, cameras and clear colour.
    for (int32_t k = 0; k < 3; ++k) {
        CameraMgr_GetViewport(k)->SetViewport(10.0f, 20.0f, 110.0f, 220.0f);
        CameraMgr_GetCamera(k)->SetPosition(1.0f, 2.0f, 3.0f);
        CameraMgr_GetCamera(k)->SetFovy(8192);
    }
    BeatThree(m_game, 5, 6, 8);
    Own().m_ServData.m_AppData.Clear();
    HySetClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    MapStamp_TakeSnapshot();
    ContinueMap_Create(m_game);
    CContinueMap* s = ContinueMap_Get();
    ASSERT_NE(s, nullptr);
    ASSERT_GE(Until([&] { return s->m_Phase.Phase() == 4; }, 600), 0);
    float c[4];
    HyGetClearColor(c);
    EXPECT_FLOAT_EQ(c[1], 0.796f) << "the defeat scenes' colour";
    // Each opponent's scene: its model, a 232 x 174 picture on layer 7 + i of a square logical
    // screen 768 wide, camera i 17 units before the model's middle at 12.2 with 3640 of view.
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s->m_aMotion[i].active, 1);
        EXPECT_NE(s->m_aMotion[i].model, nullptr) << "made by the development data";
        EXPECT_NE(DrawLayer_GetTexture(7 + i), nullptr);
        float x0, y0, x1, y1;
        CameraMgr_GetViewport(i)->GetViewport(&x0, &y0, &x1, &y1);
        EXPECT_EQ((std::vector<float>{x0, y0, x1, y1}), (std::vector<float>{0.0f, 0.0f, 768.0f, 768.0f}));
        CameraMgr_GetViewport(i)->GetScissor(&x0, &y0, &x1, &y1);
        EXPECT_EQ((std::vector<float>{x0, y0, x1, y1}), (std::vector<float>{0.0f, 0.0f, 232.0f, 174.0f}));
        jbVector4 eye = {}, at = {};
        CameraMgr_GetCamera(i)->GetPositionVector(&eye);
        CameraMgr_GetCamera(i)->GetTargetVector(&at);
        EXPECT_EQ((std::vector<float>{eye.x, eye.y, eye.z, at.x, at.y, at.z}),
                  (std::vector<float>{0.0f, 12.2f, 17.0f, 0.0f, 12.2f, 0.0f}));
        EXPECT_EQ(CameraMgr_GetCamera(i)->GetFovy(), 3640);
    }
    EXPECT_EQ(DrawLayer_GetTexture(10), nullptr) << "three opponents, three layers";
    // While the panel idles the scenes are drawn, each on its layer and its picture on the result
    // layer; the beaten opponents' costumes show from the second frame.
    ASSERT_GE(Until([&] { return s->m_aMotion[0].draws >= 3; }, 300), 0);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s->m_Sprites[CM_GEKIHA_R + i].IsVisible(), 1) << i;
        EXPECT_GE(s->m_aMotion[i].draws, 3) << i;
    }
    ContinueMap_Kill();
    env.Step(2);
    HyGetClearColor(c);
    EXPECT_FLOAT_EQ(c[0], 0.25f);
    EXPECT_FLOAT_EQ(c[1], 0.5f);
    EXPECT_FLOAT_EQ(c[2], 0.75f);
    EXPECT_FLOAT_EQ(c[3], 1.0f);
    for (int32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(DrawLayer_GetTexture(7 + k), nullptr) << "the scene's target released";
        float x0, y0, x1, y1;
        CameraMgr_GetViewport(k)->GetViewport(&x0, &y0, &x1, &y1);
        EXPECT_EQ((std::vector<float>{x0, y0, x1, y1}), (std::vector<float>{10.0f, 20.0f, 110.0f, 220.0f}));
        jbVector4 eye = {};
        CameraMgr_GetCamera(k)->GetPositionVector(&eye);
        EXPECT_EQ((std::vector<float>{eye.x, eye.y, eye.z}), (std::vector<float>{1.0f, 2.0f, 3.0f}));
        EXPECT_EQ(CameraMgr_GetCamera(k)->GetFovy(), 8192);
    }
    if (ownCameras) {
        CameraMgr_Destroy();
    }
}

TEST_F(ContinueMapShow, EachDefeatedOpponentHasANamePlateFromThePanelUntilTheStamping)
{
    struct Case {
        int32_t ownPlace;
        std::vector<float> xs;
    } cases[] = {{0, {258.0f, 512.0f, 766.0f}}, {1, {332.0f, 692.0f}}, {2, {512.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ownPlace);
        BeatThree(m_game, 5, 6, 8);
        m_game->m_MemberResult[0] = c.ownPlace; // tied with the one it is level with: not beaten
        Own().m_ServData.m_AppData.Clear();
        MapStamp_TakeSnapshot();
        ContinueMap_Create(m_game);
        CContinueMap* s = ContinueMap_Get();
        ASSERT_NE(s, nullptr);
        ASSERT_GE(Until([&] { return s->m_Phase.Phase() == 4; }, 600), 0);
        ASSERT_EQ(s->m_iDefeated, int32_t(c.xs.size()));
        for (int32_t i = 0; i < 3; ++i) {
            const bool shown = i < s->m_iDefeated;
            EXPECT_EQ(s->m_aPlateOn[i], shown ? 1 : 0) << i;
            if (shown) {
                EXPECT_EQ(s->m_aPlates[i].GetKind(), 8);
                EXPECT_FLOAT_EQ(s->m_aPlatePos[i][0], c.xs[size_t(i)]);
                EXPECT_FLOAT_EQ(s->m_aPlatePos[i][1], 540.0f);
            }
        }
        ASSERT_GE(Until([&] { return s->m_Phase.Phase() == 6; }, 600), 0);
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(s->m_aPlateOn[i], 0) << "released when the stamping starts";
        }
        ContinueMap_Kill();
        env.Step(2);
    }
}

TEST_F(ContinueMapShow, TheWholeCountryBringsTheVipCardAfterItsLastRegionsReward)
{
    BeatThree(m_game, 27, 7, 20);
    AppData& app = Own().m_ServData.m_AppData;
    app.Clear();
    for (int32_t p = 1; p <= 47; ++p) {
        if (p != 27) {
            Stamp(&app, {p});
        }
    }
    app.MapRound = 4;
    wztest::DialogAnswerer answers;
    answers.Answer(1, 61, 0);
    MapStamp_TakeSnapshot();
    ContinueMap_Create(m_game);
    CContinueMap* s = ContinueMap_Get();
    ASSERT_NE(s, nullptr);
    std::vector<int32_t> states;
    bool vipCard = false;
    for (int n = 0; n < 8000 && ContinueMap_Get() != nullptr && s->m_Phase.Phase() != 10; ++n) {
        if (states.empty() || states.back() != s->m_Phase.Phase()) {
            states.push_back(s->m_Phase.Phase());
        }
        vipCard = vipCard || (s->m_Phase.Phase() == 33 && NickNameGet_Get() != nullptr);
        env.Step();
    }
    ASSERT_NE(ContinueMap_Get(), nullptr);
    // The region (area 7) with its reward, then the country's VIP card, then the end.
    const std::vector<int32_t> head(states.begin(), states.begin() + std::min<size_t>(states.size(), 15));
    EXPECT_EQ(head, (std::vector<int32_t>{-1, 0, 1, 3, 4, 5, 6, 29, 30, 31, 32, 29, 30, 31, 33}));
    EXPECT_TRUE(vipCard) << "the title get's VIP card while in state 33";
    EXPECT_EQ(s->m_Phase.Phase(), 10) << "the offer follows once it has ended";
}

TEST_F(ContinueMapShow, InALaterCycleOnlyAChampionStampsANewPrefecture)
{
    m_params->MapStampParam_Tbl[0] = 1;
    BeatThree(m_game, 20, 25, 30);
    m_game->m_Seat[2].m_iSubRank = 0; // the sub-ranking's champion
    m_game->m_Seat[2].m_ICCardData.m_PlayerStatus.RankV3 = 45;
    Own().m_ServData.m_AppData.Clear();
    Own().m_ServData.m_AppData.MapRound = 6;
    MapStamp_TakeSnapshot();
    ContinueMap_Create(m_game);
    CContinueMap* s = ContinueMap_Get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_aStatus[0], 2);
    EXPECT_EQ(s->m_aStatus[1], 0);
    EXPECT_EQ(s->m_aStatus[2], 2);
    EXPECT_EQ(s->m_iBigLevel, 6);
    EXPECT_EQ(s->m_iSmallLevel, 5);
}

TEST_F(ContinueMapShow, BonusStampsStopAtAFullCardShowItsBonusAndGoOn)
{
    FirstPlayOntoANearlyFullCard();
    const std::vector<int32_t> states = States();
    // The first-play service: the level's introduction (2), the explanation left to its time (23, 25).
    EXPECT_EQ(states, (std::vector<int32_t>{-1, 0, 1, 2, 7, 8, 26, 27, 28, 8, 23, 25, 37, 9, 10}));
    EXPECT_EQ(ContinueMap_Get()->m_Card.GetCount(), 3) << "two filled the card, three on the new one";
}

// The first play's five bonus stamps onto a card holding 14, then NO: each state holds its frames by
// the screen's table: the level's introduction 180 and its shrink 90, the service panel 150, a
// stamp every 10 frames (two fill the card), the full card 60, its bonus 360 and its end 60, the
// other three stamps and the wait of 90 from the frame after the last, the explanation left to its
// "more than 420" and its leave "more than 30"; the offline message (answered at once), the save's
// wait 60, the decision 40 and the close 30 before the screen goes.
TEST_F(ContinueMapShow, TheFirstPlaysBonusStampsOverAFullCardHoldEachStatesFramesToANo)
{
    FirstPlayOntoANearlyFullCard();
    wztest::PhaseRecorder phases;
    States();
    CContinueMap* s = ContinueMap_Get();
    ASSERT_NE(s, nullptr);
    Touch(624.0f, 560.0f);
    ASSERT_GE(Until([&] { return s->m_Phase.Phase() == CMAP_CLOSE; }, 100), 0);
    EXPECT_EQ(Until([] { return ContinueMap_Get() == nullptr; }, 100), 30) << "the close";
    wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CContinueMap");
    const wztest::PhaseCourse want = {{"map", 30},
                                      {"level", 180},
                                      {"level shrink", 90},
                                      {"service panel", 150},
                                      {"service stamps", 2 * 10},
                                      {"card full", 60},
                                      {"full bonus", 360},
                                      {"full bonus end", 60},
                                      {"service stamps", 3 * 10 + 1 + 90},
                                      {"stamp info", 421},
                                      {"stamp info leave", 31},
                                      {"end message", 1},
                                      {"save wait", 60},
                                      {"decision", 40}};
    // The offer holds until the touch.
    const auto offer = std::find_if(course.begin(), course.end(), [](const auto& row) { return row.first == "offer"; });
    ASSERT_NE(offer, course.end());
    course.erase(offer);
    EXPECT_EQ(course, want);
}

TEST_F(ContinueMap, TheEndReasonsComeInOrderAndTheFirstTwoOfferNoContinue)
{
    struct Case {
        const char* name;
        int32_t rest, closing, countdown, maintenance;
        int32_t reason, message;
        bool offered;
    } cases[] = {
        {"a full card before closing time", 300, 2, 1, 0, CM_END_FULL, 15, false},
        {"closing time before the reboot", 0, 2, 1, 1, CM_END_CLOSING, 16, false},
        {"the reboot's countdown before maintenance", 0, 0, 1, 1, CM_END_REBOOT, 31, true},
        {"offline", 0, 0, 0, 0, CM_END_OFFLINE, 61, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.Dialogs().Clear();
        Status().Rest = uint16_t(c.rest);
        CloseTime_Get()->m_iStatus = c.closing;
        RebootScheduler_Get()->m_iNotice = c.countdown;
        RebootScheduler_Get()->m_iMaintenance = c.maintenance;
        wztest::DialogAnswerer answers;
        answers.Answer(1, c.message, 0);
        ContinueMap_Create(m_game);
        CContinueMap* s = ContinueMap_Get();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->m_iEndReason, c.reason);
        ASSERT_GE(Until([&] { return ContinueMap_Get() == nullptr || s->m_Phase.Phase() == 10; }, 1500), 0);
        EXPECT_EQ(Dialogs(1, c.message), 1);
        EXPECT_EQ(ContinueMap_Get() != nullptr, c.offered);
        EXPECT_EQ(ContinueMap_IsContinued(), 0);
        ContinueMap_Kill();
        env.Step();
    }
}

// With the store network up, a card of 291 to 299 plays is warned with message 14 before the
// offer; 290 plays is no end reason at all.
TEST_F(ContinueMap, OnlineARestFrom291To299GivesMessage14BeforeTheOffer)
{
    env.UseOnlineStore();
    const struct {
        int32_t rest, reason;
        bool warned;
    } cases[] = {{290, CM_END_NONE, false}, {291, CM_END_NEARFULL, true}, {299, CM_END_NEARFULL, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rest);
        env.Dialogs().Clear();
        Status().Rest = uint16_t(c.rest);
        wztest::DialogAnswerer answers;
        answers.Answer(1, 14, 0);
        ContinueMap_Create(m_game);
        CContinueMap* s = ContinueMap_Get();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->m_iEndReason, c.reason);
        ASSERT_GE(Until([&] { return ContinueMap_Get() == nullptr || s->m_Phase.Phase() == 10; }, 1500), 0);
        EXPECT_EQ(Dialogs(1, 14), c.warned ? 1 : 0);
        EXPECT_NE(ContinueMap_Get(), nullptr) << "the offer follows";
        ContinueMap_Kill();
        env.Step();
    }
}

TEST_F(ContinueMap, APaidYesContinuesWithTheContinuesStampsOnTheCard)
{
    Own().m_ServData.m_AppData.Clear();
    Own().m_ServData.m_AppData.StampNum = 3;
    CContinueMap* s = ToTheOffer(61);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_iCountdown, 11);
    EXPECT_EQ(s->m_iContinueStamps, 2);
    // Without credit YES is refused and the offer stays.
    Touch(400.0f, 560.0f);
    EXPECT_EQ(s->m_Phase.Phase(), 10);
    env.Coin();
    env.Coin();
    env.Step(2);
    const int32_t credits = Credit_GetCredits(0);
    Touch(400.0f, 560.0f);
    EXPECT_EQ(s->m_iDecision, 1);
    EXPECT_LT(Credit_GetCredits(0), credits) << "paid";
    ASSERT_GE(Until([] { return ContinueMap_Get() == nullptr; }, 1200), 0);
    EXPECT_EQ(ContinueMap_IsContinued(), 1);
    EXPECT_EQ(Continue_IsContinued(), 1);
    EXPECT_EQ(Own().m_ServData.m_AppData.StampNum, 5u) << "two continue stamps";
    EXPECT_EQ(Own().m_ServData.m_AppData.StampStat[0], 0x40) << "slot 3 of kind 1";
    EXPECT_EQ(Own().m_ServData.m_AppData.StampStat[1], 0x01) << "slot 4 of kind 1";
}

// Without the credits of a continue the offer's credits' line says what it counts and the credits
// still needed (tools/devdata/gameoverdata.h): the cabinet's default settings price a continue at
// one credit (their service cap of nine is no price); the coin that pays it takes the line away.
TEST_F(ContinueMap, TheOffersCreditsLineShowsTheCreditsStillNeeded)
{
    Own().m_ServData.m_AppData.Clear();
    CContinueMap* s = ToTheOffer(61);
    ASSERT_NE(s, nullptr);
    env.Step(30);
    const CSprite* line = &s->m_Sprites[CM_CONTINUE_BASE];
    ASSERT_EQ(line->IsVisible(), 1);
    EXPECT_EQ(wztest::WordsOf(line, "continue", "Wz_Continue_Stamp"), wzdev::kContinueCreditsWords);
    EXPECT_EQ(wztest::WordsOf(line, "continue", "Wz_Continue_Stamp", 1), "1");
    env.Coin();
    env.Step(60);
    EXPECT_EQ(line->IsVisible(), 0) << "paid: no line";
}

// The stamps a continue offers follow how often this credit has continued: none yet kind 2, once
// kind 3, twice kind 4, more kind 5 (the hour table's columns 1-4 at noon).
TEST_F(ContinueMap, TheContinuesStampsFollowHowOftenTheCreditContinued)
{
    const int32_t byKind[4] = {2, 3, 4, 6};
    for (int32_t k = 0; k < 4; ++k) {
        m_params->StampNumHour_Tbl[12][1 + k] = byKind[k];
    }
    for (const auto& [continued, stamps] :
         {std::pair{0, 2}, std::pair{1, 3}, std::pair{2, 4}, std::pair{3, 6}, std::pair{6, 6}}) {
        SCOPED_TRACE(continued);
        Own().m_ServData.m_AppData.Clear();
        m_game->m_ContinueCount[0] = continued;
        CContinueMap* s = ToTheOffer(61);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->m_iContinueStamps, stamps);
        ContinueMap_Kill();
        env.Step();
    }
}

TEST_F(ContinueMap, NoOrTheCountdownsEndLeavesTheCardAndTheCreditsAlone)
{
    for (const bool touchNo : {true, false}) {
        SCOPED_TRACE(touchNo);
        Own().m_ServData.m_AppData.Clear();
        env.Sounds().Clear();
        env.Coin();
        env.Coin();
        CContinueMap* s = ToTheOffer(61);
        ASSERT_NE(s, nullptr);
        const int32_t credits = Credit_GetCredits(0);
        if (touchNo) {
            Touch(624.0f, 560.0f);
        }
        const int frames = Until([] { return ContinueMap_Get() == nullptr; }, 1500);
        ASSERT_GE(frames, 0);
        if (!touchNo) {
            EXPECT_EQ(Sounds("se/count_down1.adx"), 7) << "10 to 4";
            EXPECT_EQ(Sounds("se/count_down2.adx"), 4) << "3 to 0";
        }
        EXPECT_EQ(ContinueMap_IsContinued(), 0);
        EXPECT_EQ(Credit_GetCredits(0), credits);
        EXPECT_EQ(Own().m_ServData.m_AppData.StampNum, 0u);
    }
}

// ---- the day-title notice beside the offer

// With the title plates' banks (the notice's plate).
class ContinueMapDayTitle : public ContinueMap {
protected:
    ContinueMapDayTitle()
        : ContinueMap([](wzbank::Drive* d, const wzdev::QuizBankOptions& o) { wzdev::AddTitlePlateBanks(d, o); })
    {
        Load("titleplate_a");
    }
};

// One win short of the champion day's next level (title 121 its reward, 30 its bonus): at the offer
// the panel shows with its sound, the notice's text and the title's plate 13 pixels left of and 128
// above the panel's element 48 (no licence); held at that level already, the bonus alone; a day
// section missing, nothing. The decision takes the panel away and fades the plate out.
TEST_F(ContinueMapDayTitle, TheNextDayTitlesNoticeShowsAtTheOfferWithItsRewardsPlate)
{
    for (const gameovertest::DayTitleCase& c : gameovertest::kDayTitleCases) {
        SCOPED_TRACE(c.what);
        titletest::Files files;
        gameovertest::PrepareDayTitle(&files, &Own(), c);
        BeatThree(m_game, 0, 0, 0);
        m_game->m_MemberResult[0] = 3;
        Own().m_ServData.m_AppData.Clear();
        MapStamp_TakeSnapshot();
        const int levelUps = Sounds("se/GP_Levelup.adx");
        const size_t printsBefore = env.Texts().Prints().size();
        CContinueMap* s = ToTheOffer(61);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->m_aDayBonus[0], c.code);
        EXPECT_EQ(s->m_aDayBonus[1], c.title);
        EXPECT_EQ(s->m_aDayBonus[2], c.bonus);
        env.Step(2);
        const CSprite& panel = s->m_Sprites[CM_DAY_BONUS];
        EXPECT_EQ(panel.IsVisible(), c.code != 0 ? 1 : 0);
        EXPECT_EQ(Sounds("se/GP_Levelup.adx") - levelUps, c.code != 0 ? 1 : 0);
        EXPECT_EQ(s->m_TitlePlate.m_iActive != 0 && s->m_TitlePlate.m_iTitle == 121, c.title != 0);
        if (c.title != 0) {
            const SpriteElementValues* at = s->m_Sprites[CM_DAY_BONUS].GetElementValues(48);
            ASSERT_NE(at, nullptr);
            EXPECT_FLOAT_EQ(s->m_TitlePlate.m_fX, at->x - 13.0f);
            EXPECT_FLOAT_EQ(s->m_TitlePlate.m_fY, at->y - 128.0f);
        }
        bool printed = false;
        const std::vector<FontPrintCall> prints = env.Texts().Prints();
        for (size_t i = printsBefore; i < prints.size(); ++i) {
            printed = printed || prints[i].text == gameovertest::kDayTitleNotice;
        }
        EXPECT_EQ(printed, c.code != 0) << "the notice's text, its %d the level's value";
        if (c.title != 0) {
            Touch(624.0f, 560.0f); // NO
            bool faded = false;
            for (int n = 0; n < 900 && ContinueMap_Get() == s && !faded; ++n) {
                faded = s->m_Phase.Phase() != 10 && s->m_Phase.Phase() != 11 && s->m_TitlePlate.m_iHiding != 0 &&
                        s->m_Sprites[CM_DAY_BONUS].GetClip() == 1;
                env.Step();
            }
            EXPECT_TRUE(faded) << "past the offer the panel leaves and the plate fades out";
        }
        ContinueMap_Kill();
        env.Step();
    }
}

} // namespace

// shortresult_test.cpp -- the short results: the rank clips, the common form's way to the game
// over with its countdown and skip, the easy form's finished flag and VIP milestone, the
// shortcut from the result top, the special-match result's records and its 20-second choice
#include "screens/gameover/shortresult.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "app/links.h"
#include "displays/chara/costume_testing.h"
#include "game/playlog.h"
#include "game/titles/titles_testing.h"
#include "screens/gameover/gameover_testing.h"
#include "screens/gameover/gameresult.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/gameover/smresult.h"
#include "screens/notices/notices.h"
#include "tools/dds/ddswriter.h"
#include "tools/devdata/totalresultdata.h"

namespace {

using gameovertest::Answers;
using gameovertest::Results;

TEST(ShortResultRank, TheRankClipAndFrameOfEachBand)
{
    struct Case {
        int32_t rank, clip, frame;
    } cases[] = {{0, 3, 10}, {9, 3, 1},  {10, 4, 1},  {19, 4, 10}, {20, 6, 10},
                 {29, 6, 1}, {30, 7, 1}, {39, 7, 10}, {40, 5, 0},  {46, 5, 6}};
    for (const Case& c : cases) {
        int32_t clip = -1, frame = -1;
        gameover::RankClip(c.rank, &clip, &frame);
        EXPECT_EQ(clip, c.clip) << c.rank;
        EXPECT_EQ(frame, c.frame) << c.rank;
    }
}

class ShortResults : public Results {
protected:
    ShortResults() { m_game->m_ICCardUser = 0; }
};

TEST_F(ShortResults, TheCommonFormCountsDownThenAsksForTheGameOver)
{
    Status().RankV3 = 29;
    Own().m_iRankAtStart = 28;
    V2GameResultCom_New(env.Controller(), nullptr);
    CShortResult* s = V2GameResultCom_Get();
    ASSERT_NE(s, nullptr);
    ASSERT_GE(Until([&] { return s->m_Phase.Phase() == 5; }), 0);
    EXPECT_EQ(s->m_Sprites[SHORT_RANK].IsVisible(), 1);
    EXPECT_EQ(Sounds("se/Levelup.adx"), 1) << "the rank went up";
    m_game->m_SeqRequest = 0;
    const int countdown = Until([&] { return s->m_Phase.Phase() != 5; });
    EXPECT_EQ(countdown, 601);
    EXPECT_EQ(s->m_iCountSecond, -1) << "ticks at 10, 9, ..., 0";
    ASSERT_GE(Until([&] { return m_game->m_SeqRequest != 0; }), 0);
    EXPECT_EQ(m_game->m_NextSequence, GAMESEQ_GAMEOVER2);
    EXPECT_EQ(s->m_Phase.Phase(), 15);
}

// The common form's states and its extra's steps, each on its frames: a frame passed in the first
// state (from its first run) and the next, more than 60, the stripped licence's notice a frame and
// more than 180, the save done at once without a card, the countdown's 601st frame, a frame each
// around the title get's and the item get's ends, more than 60 frames, then the game over asked for.
TEST_F(ShortResults, TheCommonFormsStatesAndExtraStepsHoldTheirFrames)
{
    Own().m_iRankAtStart = Status().RankV3 = 45;
    Own().m_iLicenceAtStart = 0;
    Status().Licence = 0;
    Own().m_iLicencePending = 0;
    wztest::PhaseRecorder phases;
    V2GameResultCom_New(env.Controller(), nullptr);
    CShortResult* s = V2GameResultCom_Get();
    ASSERT_NE(s, nullptr);
    m_game->m_SeqRequest = 0;
    ASSERT_GE(Until([&] { return m_game->m_SeqRequest != 0; }), 0);
    EXPECT_EQ(m_game->m_NextSequence, GAMESEQ_GAMEOVER2);
    EXPECT_EQ(Sounds("se/Extra_Shippai.adx"), 1);
    // Frames 0: a wait on another screen or a sprite, its length not this screen's.
    const wztest::PhaseCourse want = {
        {"open", 2},         {"show", 1},           {"wait save", 61},    {"extra", 0},           {"saving", 1},
        {"countdown", 601},  {"close", 1},          {"title get end", 1}, {"title get ended", 0}, {"a frame", 1},
        {"item get end", 1}, {"item get ended", 0}, {"a frame", 1},       {"game over next", 61}};
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CShortResult");
    ASSERT_EQ(course.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(course[i].first, want[i].first) << i;
        if (want[i].second != 0) {
            EXPECT_EQ(course[i].second, want[i].second) << want[i].first;
        }
    }
    const wztest::PhaseCourse steps = wztest::StepTrace(phases, "CShortResult");
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0], (std::pair<std::string, int32_t>{"extra: begin", 1}));
    EXPECT_EQ(steps[1], (std::pair<std::string, int32_t>{"extra: stripped", 1}));
    EXPECT_EQ(steps[2], (std::pair<std::string, int32_t>{"extra: stripped held", 181}));
    EXPECT_EQ(steps[3].first, "extra: stripped out");
    EXPECT_EQ(steps[4], (std::pair<std::string, int32_t>{"extra: end", 1})) << "done in its first frame";
    // The extra state: its steps' frames and the end's one.
    EXPECT_EQ(course[3].second, 1 + 1 + 181 + steps[3].second + 1);
}

TEST_F(ShortResults, ASkipDuringTheCountdownEndsItAndNoMoreTicksSound)
{
    V2GameResultCom_New(env.Controller(), nullptr);
    CShortResult* s = V2GameResultCom_Get();
    ASSERT_GE(Until([&] { return s->m_Phase.Phase() == 5; }), 0);
    env.Step(130); // 10, 9 and 8 ticked
    Skip();
    ASSERT_GE(Until([&] { return s->m_Phase.Phase() == 6; }, 3), 0);
    EXPECT_EQ(s->m_iCountSecond, 7) << "10, 9 and 8 ticked";
    env.Step(200);
    EXPECT_EQ(s->m_iCountSecond, 7) << "no tick after the skip";
}

TEST_F(ShortResults, TheCommonFormsLicenceTestWaitsForItsDialogAfterOneHundredEightyFrames)
{
    Own().m_iLicenceAtStart = 0;
    Status().Licence = 1;
    V2GameResultCom_New(env.Controller(), nullptr);
    CShortResult* s = V2GameResultCom_Get();
    ASSERT_GE(Until([&] { return s->m_Phase.Phase() == 3; }), 0);
    const int dialog = Until([&] { return Dialogs(1, 55) > 0; });
    EXPECT_GE(dialog, 181);
    EXPECT_LE(dialog, 184);
    EXPECT_EQ(Sounds("system_mirk/400000203.adx"), 1);
    env.Step(300);
    EXPECT_EQ(s->m_Phase.Phase(), 3) << "the box holds it";
    env.AnswerDialog(1, 55, 0);
    EXPECT_GE(Until([&] { return s->m_Phase.Phase() >= 4; }), 0);
}

// The common form's other extras: the not-qualified and the stripped notices slide in with their
// sound, hold 180 frames and slide out; a licence kept opens box 55 at once and holds until it closes.
TEST_F(ShortResults, TheCommonFormsNoticesHoldOneHundredEightyFramesAndAKeptLicenceItsBox)
{
    struct Case {
        const char* shown;
        int32_t rank, pending;
    };
    const Case cases[] = {{"se/slide_in.adx", 20, 2}, {"se/Extra_Shippai.adx", 45, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Status().RankV3 = uint8_t(c.rank);
        Own().m_iRankAtStart = c.rank;
        Own().m_iLicenceAtStart = 0;
        Status().Licence = 0;
        Own().m_iLicencePending = c.pending;
        const int shown = Sounds(c.shown), out = Sounds("se/slide_out.adx");
        V2GameResultCom_New(env.Controller(), nullptr);
        CShortResult* s = V2GameResultCom_Get();
        ASSERT_NE(s, nullptr);
        ASSERT_GE(Until([&] { return Sounds(c.shown) > shown; }), 0);
        EXPECT_EQ(Until([&] { return Sounds("se/slide_out.adx") > out; }), 181);
        EXPECT_GE(Until([&] { return s->m_Phase.Phase() >= SHORTRESULT_SAVING; }), 0);
        EXPECT_EQ(Dialogs(1, 55), 0);
        V2GameResultCom_Delete();
        env.Step();
    }
    Own().m_iLicenceAtStart = 1;
    Status().Licence = 1;
    Own().m_iLicencePending = 0;
    Own().m_iRankAtStart = Status().RankV3 = 20;
    V2GameResultCom_New(env.Controller(), nullptr);
    CShortResult* s = V2GameResultCom_Get();
    ASSERT_GE(Until([&] { return Dialogs(1, 55) > 0; }), 0);
    env.Step(300);
    EXPECT_EQ(s->m_Phase.Phase(), SHORTRESULT_EXTRA) << "the box holds it";
    env.AnswerDialog(1, 55, 0);
    EXPECT_GE(Until([&] { return s->m_Phase.Phase() >= SHORTRESULT_SAVING; }), 0);
}

TEST_F(ShortResults, TheEasyFormRaisesItsFlagAndGrantsTheLargestVipMilestone)
{
    // Titles 3 new (one each), the player's count now 20:
    // counts 18, 19, 20; steps of 10 below 100.
    m_params->VipCardParam1_Tbl[0][1] = 10;
    m_params->VipCardParam1_Tbl[1][0] = 100;
    m_params->VipCardParam1_Tbl[2][0] = 200;
    m_params->VipCardParam2_Tbl[0] = 3;
    titletest::Files titles;
    titles.Write(titletest::kMain, titletest::Const(1) + titletest::Title(19) + titletest::Title(28));
    titles.Write(titletest::kEtc1Shipped,
                 titletest::Const(1) + titletest::Title(1001) + titletest::Title(1011) + titletest::Title(1021));
    titles.Create();
    // Granted after the match as the round passes grant theirs: the play's list holds them.
    const uint16_t gained[] = {1021, 1001, 1011};
    uint16_t pending[16] = {};
    for (uint16_t id : gained) {
        NickNameMgr_AddRoundTitle(id, pending, 0);
    }
    NickNameMgr_GiveRoundTitles(&Own(), 0);
    // Owned titles weighing 17 before (the levels 9 and 8); the three new ones weigh 1 each.
    for (uint16_t id : {19, 28}) {
        Own().AddOwnedTitleNoCheck(id);
    }
    BonusChanceResultRing got;
    V2GameResultEasy_New(env.Controller(), 1, &got);
    CShortResult* s = V2GameResultEasy_Get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_iTitleCount, 3);
    EXPECT_EQ((std::vector<uint16_t>(s->m_Titles, s->m_Titles + 4)), (std::vector<uint16_t>{1001, 1011, 1021, 0}))
        << "ascending";
    for (uint16_t id : gained) {
        EXPECT_NE(Own().HasTitle(id), 0) << id << " registered to the player";
    }
    EXPECT_EQ(s->m_iVipMilestone, 20);
    EXPECT_EQ(s->m_TitlePager.m_iPageCount, 0) << "laid out later";
    EXPECT_EQ(V2GameResultEasy_IsEnd(), 0);
    ASSERT_GE(Until([&] { return V2GameResultEasy_IsEnd() != 0; }), 0);
    EXPECT_EQ(s->m_TitlePager.m_iPageCount, 1);
    int vipCards = 0; // the title get screen showed the VIP card of the 20th title
    for (const SoundPlayCall& c : env.Sounds().Calls()) {
        vipCards += c.path == "se/465_vipcard.adx" ? 1 : 0;
    }
    EXPECT_EQ(vipCards, 1);
    V2GameResultEasy_Delete();
    env.Step();
    EXPECT_EQ(V2GameResultEasy_Get(), nullptr);
}

// The easy form's page buttons hang where the short total result's do (one touch group serves
// both, tools/devdata/totalresultdata.h).
TEST_F(ShortResults, TheEasyFormsPageButtonsStandWhereTheirTouchAreasAre)
{
    BonusChanceResultRing got;
    V2GameResultEasy_New(env.Controller(), 1, &got);
    CShortResult* s = V2GameResultEasy_Get();
    ASSERT_NE(s, nullptr);
    ASSERT_GE(Until([&] { return s->m_TitlePager.m_Down.IsVisible() != 0; }), 0);
    env.Step(30);
    env.Sprites().Clear();
    env.Step();
    const CSprite* buttons[4] = {&s->m_ItemPager.m_Up, &s->m_ItemPager.m_Down, &s->m_TitlePager.m_Up,
                                 &s->m_TitlePager.m_Down};
    for (int32_t k = 0; k < 4; ++k) {
        const wzdev::ShortPagerPlace& p = wzdev::kShortPagerPlaces[k];
        EXPECT_EQ(wztest::DrawnAt(env.Sprites(), *buttons[k]), std::make_pair(int32_t(p.x), int32_t(p.y))) << k;
    }
    V2GameResultEasy_Delete();
    env.Step();
}

// The easy form's league hint from the card's league record: three first places in league 5 with
// a promotion mark of 20 leave 5 x 20 - 30 - 40 = 30 to make, a promotion one game away (reach
// 1): the league above, count 2 x 1 + 1, upward. Else a demotion in reach h: the league below,
// count 2 h, downward (a demotion mark of 13 leaves 5 x 13 - 30 - 10 = 25, reach 1; 15 leaves 35,
// reach 0). A mark no game can reach leaves no hint, and the common form never shows one.
TEST_F(ShortResults, TheEasyFormsLeagueHintFollowsThePromotionOrTheDemotionInReach)
{
    ThreeFirstPlacesInLeague5(10);
    struct Case {
        int32_t mark, downMark, easy;
        int32_t shown, league, count, up;
    };
    for (const Case& c : {Case{20, 0, 1, 1, 6, 3, 1}, Case{15, 0, 1, 0, 0, 0, 0}, Case{20, 0, 0, 0, 0, 0, 0},
                          Case{15, 13, 1, 1, 4, 2, 0}, Case{15, 15, 1, 1, 4, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.mark << " " << c.downMark << " " << c.easy);
        m_params->LeagueUpParam_Tbl[5] = c.mark;
        m_params->LeagueDownParam_Tbl[5] = c.downMark;
        BonusChanceResultRing got;
        if (c.easy != 0) {
            V2GameResultEasy_New(env.Controller(), 1, &got);
        } else {
            V2GameResultCom_New(env.Controller(), nullptr);
        }
        CShortResult* s = c.easy != 0 ? V2GameResultEasy_Get() : V2GameResultCom_Get();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->m_iHintShown, c.shown);
        if (c.shown != 0) {
            EXPECT_EQ(s->m_iHintLeague, c.league);
            EXPECT_EQ(s->m_iHintCount, c.count);
            EXPECT_EQ(s->m_iHintDirection, c.up);
        }
        s->Kill();
        env.Step();
    }
}

TEST_F(ShortResults, TheShortcutClosesThePagesAndOpensTheEasyForm)
{
    Status().RankV3 = 20;
    CV2GameResult* r = CV2GameResult_Create(env.Controller(), 0);
    ASSERT_GE(Until([&] { return r->m_Phase.Phase() == GAMERESULT_PAGES; }), 0);
    // A touch of the button: the state the button's hit leads to.
    r->m_Phase.Go(GAMERESULT_SHORTCUT);
    ASSERT_GE(Until([&] { return V2GameResultEasy_Get() != nullptr; }), 0);
    EXPECT_EQ(r->m_pTotalPage, nullptr);
    EXPECT_EQ(r->m_iShortcutTaken, 1);
    m_game->m_SeqRequest = 0;
    std::vector<int32_t> states;
    for (int n = 0; n < 5000 && m_game->m_SeqRequest == 0; ++n) {
        if (states.empty() || states.back() != r->m_Phase.Phase()) {
            states.push_back(r->m_Phase.Phase());
        }
        env.Step();
    }
    EXPECT_EQ(states,
              (std::vector<int32_t>{GAMERESULT_SHORTCUT, GAMERESULT_ITEM_GET, GAMERESULT_SP_CHALLENGE, GAMERESULT_END}))
        << "the easy form's own save replaces the result top's";
}

// ---- the special-match result

class SpMatch : public Results {
protected:
    SpMatch()
    {
        m_current[0] = 0; // a prize choice
        m_current[1] = 2; // the required result
        m_current[2] = 300;
        LimitedSpMatch_SetStandIn(m_current);
        // The limited special match without a file: the result moves the player's SpMatchStat
        // once the lottery is enabled.
        LimitedSpMatch_Create(env.Controller());
        LimitedSpMatch_Get()->m_iLotteryEnabled = 1;
        Load("v2_sm_result");
    }
    ~SpMatch() override
    {
        LimitedSpMatch_SetStandIn(nullptr);
        LimitedSpMatch_Delete();
        PlayLog().Begin(0, 0, 0);
    }
    // A tap at the point (held two frames), read by the page's touch step.
    void Touch(float x, float y)
    {
        env.Touch(x, y);
        env.Step(2);
        env.Release();
        env.Step();
    }
    int32_t m_current[3] = {};
};

TEST_F(SpMatch, SuccessAndFailureAreRecordedAndAFailureEndsAfterTheStamp)
{
    for (const int32_t level : {2, 1}) {
        SCOPED_TRACE(level);
        Own().SetResult(level); // the game flow's record of the match's result
        Own().m_ICCardData.m_PlayerStatus.SpMatchStat = 0;
        env.StandIns().Clear();
        PlayLog().Begin(7, 0, 0);
        New_V2SmResult(env.Controller());
        V2SmResult* sm = V2SmResult_Get();
        EXPECT_EQ(sm->m_iFailed, level < 2 ? 1 : 0);
        // The play log's record 74 (a match of prize choice or gold): 1 success, 2 failure.
        const std::string record = std::string("74\n") + (level < 2 ? "2" : "1") + "\n0\n0\n0\n";
        EXPECT_NE(std::string(PlayLog().Text()).find(record), std::string::npos) << PlayLog().Text();
        EXPECT_EQ(LimitedSpMatch_Get()->m_iLastResult, level < 2 ? 0 : 1);
        EXPECT_EQ(Own().m_ICCardData.m_PlayerStatus.SpMatchStat, level < 2 ? -1 : 1) << "moved once";
        if (level < 2) {
            ASSERT_GE(Until([&] { return V2SmResult_IsEnd() != 0; }), 0);
            EXPECT_EQ(sm->m_Phase.Phase(), 27);
        }
        Delete_V2SmResult();
        env.Step();
    }
}

// The prize gold's road, state by state with the frames of the state table ("after a frame" 1,
// "after more than n frames" n + 1; the first state, entered before the page's first update, a frame
// more), then the end's 60 frames before the page is finished.
TEST_F(SpMatch, ThePrizeGoldsRoadHoldsEachStateItsFramesAndEndsAfterSixtyMore)
{
    constexpr int32_t kFrame = 1;
    const auto over = [](int32_t n) { return n + 1; };
    m_current[0] = 2; // the prize gold
    Own().SetResult(2);
    wztest::PhaseRecorder phases;
    New_V2SmResult(env.Controller());
    V2SmResult* sm = V2SmResult_Get();
    ASSERT_EQ(sm->m_iRewardKind, SMRESULT_GOLD);
    ASSERT_GE(Until([&] { return sm->m_Phase.Phase() == 27; }), 0);
    const wztest::PhaseCourse want = {
        {"start", kFrame + 1},    {"open", kFrame},         {"result open", kFrame}, {"result", over(120)},
        {"result close", kFrame}, {"verdict open", kFrame}, {"verdict", over(120)},  {"verdict close", kFrame},
        {"reward", kFrame},       {"gold open", kFrame},    {"gold", over(180)},     {"gold close", kFrame},
    };
    EXPECT_EQ(wztest::PhaseTrace(phases, "V2SmResult"), want);
    EXPECT_EQ(Until([&] { return V2SmResult_IsEnd() != 0; }), over(60));
    Delete_V2SmResult();
    env.Step();
}

TEST_F(SpMatch, TheChoiceDecidesItselfAfterTwentySeconds)
{
    Own().SetResult(3);
    ASSERT_NE(CConfigMgr::Get(), nullptr);
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    book->specialPrize[0] = book->specialPrize[1] = 0;
    New_V2SmResult(env.Controller());
    V2SmResult* sm = V2SmResult_Get();
    ASSERT_GE(Until([&] { return sm->m_Phase.Phase() == 18; }), 0);
    const int decided = Until([&] { return sm->m_iDecided != 0; });
    EXPECT_GE(decided, 1200);
    EXPECT_LE(decided, 1202);
    EXPECT_EQ(sm->m_iSelected, SMRESULT_LOTTERY) << "no genre prize: the lottery";
    env.Step(2);
    EXPECT_EQ(book->specialPrize[0] + book->specialPrize[1], 1) << "the lottery counted in the book once";
    EXPECT_EQ(sm->m_iCountSecond, 0) << "ticks at 20, 19, ..., 1";
    ASSERT_GE(Until([&] { return V2SmResult_IsEnd() != 0; }), 0);
}

// A genre prize chosen and won: the plate shows its picture over a black square and its name, the
// window the category's heading, the name, the closing words and where to change it, and the
// count plate moves from the prize's place i to i + 1 as the window opens. Genre 2 holds two
// costumes, the first already owned (i = 1 of n = 2); genre 5 one accessory (i = 0 of n = 1).
TEST_F(SpMatch, TheWonPrizeShowsItsPictureNameAndWindowAndTheCountMovesOn)
{
    costumetest::Files costumes;
    costumes.Shipped(costumetest::Const(1) +
                     costumetest::Part("Costume-0000", 1110, 0, 5, 0, 0, "get_genre=2\nget_titlelevel=0\n") +
                     costumetest::Part("Costume-0001", 1111, 0, 5, 0, 0, "get_genre=2\nget_titlelevel=0\n") +
                     costumetest::Part("Accessory-0000", 2001, 0, 0, 0, 0,
                                       "abefilename=acc2001\nget_col=1\nget_genre=5\nget_titlelevel=0\n") +
                     costumetest::Guard());
    costumes.Create();
    ChrCosMgr_PossessCostumeSet(1110);
    ASSERT_NE(ChrCosMgr_IsPartPossessed(0, 1110), 0);
    const DdsBytes dds = DdsWriteSolid(4, 4, {0xFF204080u});
    ForTheGameOver(); // the page's touch areas
    struct Case {
        int32_t genre, kind, id, i, n;
        const char* name;
        const char* heading;
        const char* note;
    } cases[] = {
        {2, 0, 1111, 1, 2, "P1111", "新しいコスチューム", "※コスチュームはトレーニング中に変更できます。"},
        {5, 1, 2001, 0, 1, "P2001", "共有アイテム", "※アイテムはトレーニング中に変更できます。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char picture[256];
        ASSERT_GT(ChrMgr_GetPartTextureName(picture, c.kind, c.id, 0), 0);
        costumetest::ShippedFolder::Write(picture, std::string(dds.begin(), dds.end()));
        Own().SetResult(3);
        New_V2SmResult(env.Controller());
        V2SmResult* sm = V2SmResult_Get();
        ASSERT_NE(sm, nullptr);
        EXPECT_EQ(sm->m_NextPrize[c.genre], c.i);
        EXPECT_EQ(sm->m_PrizeCount[c.genre], c.n);
        ASSERT_GE(Until([&] { return sm->m_Phase.Phase() == SMR_CHOICE; }), 0);
        const SpriteElementValues* button = sm->m_Pos.GetElementValues(c.genre);
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->x, wzdev::SmResultButtonX(c.genre)) << "the touch area is where the button stands";
        Touch(wzdev::SmResultButtonX(c.genre), wzdev::kSmResultButtonY);
        ASSERT_EQ(sm->m_iSelected, c.genre);
        ASSERT_GE(Until([&] { return sm->m_Plate.GetClip() == 3 && sm->m_PrizeItem.GetImage() != nullptr; }, 200), 0);
        EXPECT_EQ(wztest::CellOf(&sm->m_CountPlate, 4), c.i) << "clip 6: the prize's place";
        EXPECT_EQ(wztest::CellOf(&sm->m_CountPlate, 2), c.n) << "clip 4: the genre's count";

        // The plate: the picture centred on element 3, 150 square, over a black square of 154.
        const SpriteElementValues* pic = sm->m_Plate.GetElementValues(3);
        ASSERT_NE(pic, nullptr);
        ASSERT_EQ(pic->x, wzdev::kSmResultPictureX);
        env.Texts().Clear();
        const std::vector<HyPrimTrace> prims = wztest::TracedDraw(gameover::kResultLayer, [&] { sm->Draw(); });
        int pictures = 0, squares = 0;
        for (const HyPrimTrace& t : prims) {
            for (const HyPrimBatch& batch : t.batches) {
                if (batch.vertices.size() != 4) {
                    continue;
                }
                const auto& v = batch.vertices;
                const float cx = (v[0].x + v[3].x) / 2.0f, cy = (v[0].y + v[3].y) / 2.0f, w = v[3].x - v[0].x;
                if (t.textureSet == sm->m_PrizeItem.GetImage()) {
                    ++pictures;
                    EXPECT_FLOAT_EQ(cx, wzdev::kSmResultPictureX);
                    EXPECT_FLOAT_EQ(cy, wzdev::kSmResultPlateY);
                    EXPECT_FLOAT_EQ(w, 150.0f * pic->scaleX);
                    EXPECT_EQ(v[0].colour, 0xFFFFFFFFu);
                } else if (t.textureSet == nullptr && v[0].colour == 0xFF000000u) {
                    ++squares;
                    EXPECT_NEAR(cx, wzdev::kSmResultPictureX, 1.0f);
                    EXPECT_NEAR(w, 154.0f * pic->scaleX, 1.0f);
                }
            }
        }
        EXPECT_EQ(pictures, 1);
        EXPECT_EQ(squares, 1);
        // The name on element 4, in black.
        bool named = false;
        for (const FontPrintCall& p : env.Texts().Prints()) {
            if (p.text == c.name && p.x == int32_t(wzdev::kSmResultNameX) && p.y == int32_t(wzdev::kSmResultPlateY)) {
                named = true;
                EXPECT_EQ(p.font, 1);
                EXPECT_EQ(p.priority, sm->m_Plate.GetPriority() - 2);
                EXPECT_FLOAT_EQ(p.r + p.g + p.b, 0.0f);
                EXPECT_GT(p.a, 0.0f);
            }
        }
        EXPECT_TRUE(named) << "the prize's name on the plate";

        // Decided: the window opens at state 21 and the count moves on to i + 1.
        Touch(wzdev::kSmResultDecideX, wzdev::kSmResultDecideY);
        ASSERT_EQ(sm->m_iDecided, 1);
        ASSERT_GE(Until([&] { return sm->m_Phase.Phase() == SMR_PRIZE_OPEN; }, 100), 0);
        EXPECT_EQ(wztest::CellOf(&sm->m_CountPlate, 4), c.i) << "not before the window";
        ASSERT_GE(Until([&] { return sm->m_Phase.Phase() == SMR_PRIZE; }, 5), 0);
        env.Step();
        EXPECT_EQ(wztest::CellOf(&sm->m_CountPlate, 4), c.i + 1);
        EXPECT_EQ(wztest::CellOf(&sm->m_CountPlate, 2), c.n);
        EXPECT_EQ(sm->m_CountPlate.GetClip(), 3);
        EXPECT_EQ(sm->m_Window.IsVisible(), 1);
        env.Texts().Clear();
        wztest::TracedDraw(gameover::kResultLayer, [&] { sm->Draw(); });
        const std::vector<FontPrintCall> prints = env.Texts().Prints();
        const struct {
            std::string text;
            int32_t columns;
        } lines[4] = {{c.heading, 38}, {c.name, 22}, {"を獲得しました。", -2}, {c.note, 48}};
        for (int32_t line = 0; line < 4; ++line) {
            SCOPED_TRACE(line);
            const auto it = std::find_if(prints.begin(), prints.end(), [&](const FontPrintCall& p) {
                return p.text == lines[line].text && p.x == 512 && p.y == int32_t(wzdev::SmResultWindowLineY(line));
            });
            ASSERT_NE(it, prints.end()) << "on the window's element " << 21 + line;
            EXPECT_EQ(it->priority, sm->m_Window.GetPriority() - 2);
            EXPECT_EQ(it->hAlign, 1);
            EXPECT_EQ(it->vAlign, 1);
            if (lines[line].columns > 0) {
                EXPECT_EQ(it->maxColumns, lines[line].columns);
            }
        }
        ASSERT_GE(Until([&] { return V2SmResult_IsEnd() != 0; }), 0);
        Delete_V2SmResult();
        env.Step();
    }
}

} // namespace

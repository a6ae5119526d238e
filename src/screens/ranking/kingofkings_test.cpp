// kingofkings_test.cpp -- the national top 50 and the King of Kings on the development bank and
// the shipped list, frame by frame: the plates of ranks 46-50 first (the order title on 46), each
// page's frames and entry delays, the rank-change frames, the King's entry set-up (sex, face,
// parts, shop line, number plates), the character load and its error path, the end at 390
// frames, and the single King screen that never ends by itself
#include "screens/ranking/kingofkings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "anim/core/track.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/costume_testing.h"
#include "resource/databank.h"
#include "screens/ranking/rankevent.h"
#include "screens/ranking/ranking_testing.h"
#include "screens/ranking/rankingsprites.h"
#include "testing/screenkit.h"
#include "tools/devdata/quizstagedata.h"
#include "tools/devdata/rankingdata.h"

namespace {

using Places = std::map<int32_t, int32_t>;

class KingScreen : public ::testing::Test {
protected:
    KingScreen()
    {
        wzbank::Drive drive;
        wzdev::AddRankingBanks(&drive);
        env.UseBanks(drive);
        env.UseAnimation();
        DataBankMgr_ReqLoad(RANKING_BANK, 0, 0);
        for (int n = 0; n < 20 && !DataBankMgr_IsLoaded(RANKING_BANK); ++n) {
            env.Step();
        }
        // The banks are in; "data+" now holds the shipped list.
        drives = std::make_unique<ranktest::Drives>();
        drives->Shipped("defaultrank.txt", wzdev::KingRankFileText(50));
        // The King's seat motion: the shared ranking scene of the shipped costume folder.
        shipped = std::make_unique<costumetest::ShippedFolder>();
        shipped->Pair(kKingScene, scene.vbd, scene.vbr);
        ChrMgr_Create(env.Controller());
    }
    ~KingScreen() override
    {
        KingOfKingsRanking_Kill();
        KingOfKingsSingle_Kill();
        env.Step();
        ChrMgr_ClearAll();
        shipped.reset();
    }
    static constexpr char kKingScene[] = "default/Ranking_default";
    CKingOfKingsRanking* Screen() { return KingOfKingsRanking_Get(); }
    // Frames until the screen's state is left (or the limit).
    int StepThrough(int32_t state, int limit = 3000)
    {
        int n = 0;
        while (Screen() != nullptr && Screen()->m_Phase.Phase() == state && n < limit) {
            env.Step();
            ++n;
        }
        return n;
    }
    wztest::ScreenEnv env;
    std::unique_ptr<ranktest::Drives> drives;
    std::unique_ptr<costumetest::ShippedFolder> shipped;
    wzdev::QuizScenePair scene = wzdev::QuizSceneData(wzdev::kRankingEffectLayers, -1.0f);
    ranktest::DigitRecorder digits;
};

TEST_F(KingScreen, CountsDownFiveAtATimeThenShowsTheKing)
{
    EXPECT_EQ(KingOfKingsRanking_IsEnd(), 1); // no screen yet
    wztest::PhaseRecorder phases;
    KingOfKingsRanking_Create(env.Controller());
    CKingOfKingsRanking* s = Screen();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(TotalRanking_IsFinished(), 0);
    // The first page: positions 46-50, the order title on 46 only, above its row.
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(s->m_Rows[i].m_pRecord->m_iPos, 45 + i);
        EXPECT_EQ(s->m_Rows[i].m_iHasTitle, i == 0 ? 1 : 0);
    }
    EXPECT_EQ(s->m_Rows[0].m_sprOrderTitle.GetPriority(), 3010);
    EXPECT_STREQ(s->m_Rows[4].m_pRecord->m_szName, "プレイヤー50");
    // Entry delays: slot 4 first, then every 5 frames up to slot 0.
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(s->m_Rows[i].m_sprPlate.GetDelay(), float((4 - i) * 5)) << i;
    }
    // Header date from the list: 2026/12/1.
    EXPECT_EQ(g_iRankYear * 10000 + g_iRankMonth * 100 + g_iRankDay, 20261201);
    EXPECT_EQ(digits.Of(&s->m_Header[KING_HEADER_MONTH]), (Places{{0, 2}, {1, 1}}));
    EXPECT_EQ(digits.Of(&s->m_Header[KING_HEADER_DAY]), (Places{{0, 1}}));

    env.Step(); // the King's record is laid out
    EXPECT_EQ(s->m_pChild->m_pRecord, &g_KingRankTable[0]);
    const int title = StepThrough(CKingOfKingsRanking::TITLE);
    EXPECT_EQ(title, s->m_Header[KING_HEADER].GetClipLength());
    ASSERT_EQ(s->m_Phase.Phase(), CKingOfKingsRanking::PLATES);

    // Each page: 160 frames (positions 1-5: 400) and the leave clip, then the next five.
    const int leave = s->m_Rows[0].m_sprPlate.GetClipLength();
    for (int32_t page = 9; page >= 0; --page) {
        ASSERT_EQ(s->m_Rows[0].m_pRecord->m_iPos, page * 5);
        int frames = 0;
        const int32_t before = s->m_Rows[0].m_pRecord->m_iPos;
        while (s->m_Phase.Phase() == CKingOfKingsRanking::PLATES && s->m_Rows[0].m_pRecord->m_iPos == before &&
               frames < 1000) {
            env.Step();
            ++frames;
        }
        EXPECT_EQ(frames, (page == 0 ? 401 : 161) + leave) << "page " << page;
    }
    ASSERT_EQ(s->m_Phase.Phase(), CKingOfKingsRanking::KING);
    CKingOfKings* king = s->m_pChild;
    EXPECT_EQ(king->m_iActive, 1);
    EXPECT_EQ(king->m_sprTitle.IsVisible(), 1);

    // The fade once the King has shown 360 frames, the end after 390 (at 390 exactly not yet): the
    // King's frames counted from its first active one.
    env.Fades().Clear();
    int frames = 0, fadedAt = 0;
    while (KingOfKingsRanking_IsEnd() == 0 && frames < 1000) {
        const bool faded = !env.Fades().Calls().empty();
        env.Step();
        ++frames;
        if (!faded && !env.Fades().Calls().empty()) {
            fadedAt = frames;
            EXPECT_EQ(env.Fades().Calls()[0].mode, 2);
            EXPECT_EQ(env.Fades().Calls()[0].speed, 8.0f);
        }
    }
    const wztest::PhaseCourse held = wztest::PhaseTrace(phases, "CKingOfKings");
    // The fade in the King's 361st frame, the end in its 391st.
    EXPECT_EQ(held, (wztest::PhaseCourse{{"shown", 360 + 1}, {"fading", 390 - 360}}));
    EXPECT_EQ(frames - fadedAt, 390 - 360) << "the end 30 frames after the fade";
    EXPECT_EQ(env.Fades().Calls().size(), 1u);
    EXPECT_EQ(king->m_iLoaded, 1);
    KingOfKingsRanking_Kill();
    env.Step();
    EXPECT_EQ(KingOfKingsRanking_Get(), nullptr);
    EXPECT_EQ(KingOfKingsRanking_IsEnd(), 1);
}

TEST_F(KingScreen, TheTitleAndTheTenGroupsHoldTheirFramesBeforeTheKing)
{
    wztest::PhaseRecorder phases;
    KingOfKingsRanking_Create(env.Controller());
    CKingOfKingsRanking* s = Screen();
    ASSERT_NE(s, nullptr);
    const int title = s->m_Header[KING_HEADER].GetClipLength();
    const int leave = s->m_Rows[0].m_sprPlate.GetClipLength();
    for (int n = 0; n < 9000 && s->m_Phase.Phase() != CKingOfKingsRanking::KING; ++n) {
        env.Step();
    }
    ASSERT_EQ(s->m_Phase.Phase(), CKingOfKingsRanking::KING);
    // The records handed over in one frame; the title until its clip ends; each of the nine groups
    // of ranks 6-50 once 160 frames have passed and its leave clip, the group of ranks 1-5 400.
    const wztest::PhaseCourse want = {
        {"setup", 1}, {"title", title}, {"plates", 9 * (160 + 1 + leave) + (400 + 1 + leave)}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CKingOfKingsRanking"), want);
    wztest::PhaseCourse steps;
    for (int group = 9; group >= 0; --group) {
        steps.push_back({group == 0 ? "plates: top page" : "plates: page", (group == 0 ? 400 : 160) + 1});
        steps.push_back({"plates: leaving", leave});
    }
    EXPECT_EQ(wztest::StepTrace(phases, "CKingOfKingsRanking"), steps);
}

TEST_F(KingScreen, PlateValuesAndRankChanges)
{
    KingRankRecord r;
    r.Reset(9); // rank 10
    r.m_iLastPos = 12;
    r.m_iRank = 39;
    r.m_iGetPtRate = 50;
    r.m_ullPower = 0;
    r.m_iKingCnt = 120;
    r.m_iCharaId = 4;
    r.m_iHairColor = 4002;
    r.m_iEyeColor = 4020;
    CKingOfKingsRow row;
    row.Setup(&r);
    EXPECT_EQ(digits.Of(&row.m_sprRanking), (Places{{0, 0}, {1, 1}}));
    EXPECT_EQ(digits.Of(&row.m_sprArrow), (Places{{0, 1}}));
    EXPECT_EQ(digits.Of(&row.m_sprRate), (Places{{0, 0}, {1, 5}, {2, 0}}));
    EXPECT_EQ(digits.Of(&row.m_sprGold), (Places{{0, 0}}));
    EXPECT_EQ(digits.Of(&row.m_sprQuizPower), (Places{{0, 0}, {1, 2}, {2, 1}}));
    EXPECT_EQ(digits.Of(&row.m_sprFace), (Places{{0, 3 + 10}, {1, 270}}));
    EXPECT_EQ(digits.Of(&row.m_sprPlate).at(5), 0); // grade below 40
    EXPECT_EQ(digits.Of(&row.m_sprPlate).at(4), 4);
    EXPECT_FLOAT_EQ(row.m_sprPlate.GetDelay(), float((4 - 4) * 5));

    const struct {
        int32_t pos, last, grade, arrow, plateFrame, rankFrame;
        float delay;
    } cases[] = {
        {6, 0, 40, 0, 1, 4, 15.0f},   // rank 7: no tens place, no previous rank
        {0, 51, 10, 0, 0, 1, 185.0f}, // rank 1: plate clip 4 frame 1, the longest delay
        {1, 2, 10, 3, 0, 2, 125.0f},  // rank 2, unchanged
        {2, 1, 10, 2, 0, 3, 65.0f},   // rank 3, down from 1
        {45, 50, 10, 1, 0, 4, 20.0f}, // rank 46, up from 50
    };
    for (const auto& c : cases) {
        KingRankRecord k;
        k.Reset(c.pos);
        k.m_iLastPos = c.last;
        k.m_iRank = c.grade;
        digits.Clear();
        row.Setup(&k);
        EXPECT_EQ(digits.Of(&row.m_sprArrow).at(0), c.arrow) << c.pos;
        EXPECT_EQ(digits.Of(&row.m_sprPlate).at(5), c.plateFrame) << c.pos;
        EXPECT_EQ(digits.Of(&row.m_sprPlate).at(4), c.rankFrame) << c.pos;
        EXPECT_FLOAT_EQ(row.m_sprPlate.GetDelay(), c.delay) << c.pos;
        const Places ranking = digits.Of(&row.m_sprRanking);
        if (c.pos + 1 >= 4) {
            EXPECT_EQ(ranking.count(1), (c.pos + 1) / 10 ? 1u : 0u) << c.pos;
            EXPECT_EQ(ranking.at(0), (c.pos + 1) % 10);
        } else {
            EXPECT_EQ(ranking.count(0), 0u) << c.pos; // ranks 1-3 show no number
        }
    }
}

// A plate's states by name: entering through its start delay (rank 7: 15 frames) and its clip 0,
// shown until its screen asks it to leave, leaving through its clip 2 (ranks below 5); then done.
TEST_F(KingScreen, APlateEntersHoldsAndLeavesByItsClips)
{
    wztest::PhaseRecorder phases;
    KingRankRecord r;
    r.Reset(6);
    CKingOfKingsRow row;
    row.Setup(&r);
    const int enter = row.m_sprPlate.GetClipLength();
    SetSpriteClipFrame(&row.m_sprPlate, 2, 0);
    const int leave = row.m_sprPlate.GetClipLength();
    SetSpriteClipFrame(&row.m_sprPlate, 0, 0);
    const int asked = 100 + enter; // the frame the screen asks it to leave
    int done = -1;
    for (int n = 0; n <= asked + leave + 5; ++n) {
        row.m_iLeave = n == asked ? 1 : 0;
        row.Update();
        if (done < 0 && row.m_iDone) {
            done = n;
        }
    }
    const wztest::PhaseCourse want = {{"entering", 15 + enter}, {"shown", asked + 1 - (15 + enter)}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CKingOfKingsRow"), want);
    EXPECT_EQ(done - asked, leave) << "done as its leave clip ends";
}

TEST_F(KingScreen, TheKingsEntrySetUp)
{
    costumetest::Files catalogue;
    catalogue.Shipped(costumetest::Const(1) + costumetest::Part("Costume-0000", 1111, 1, 3, 2, 1, "ranker=4\n") +
                      costumetest::Part("Head-0000", 5001, 0, 7, 0, 0) +
                      costumetest::Part("Head-0001", 5002, 255, 8, 1, 2, "ranker=5\n") + costumetest::Guard());
    catalogue.Create();
    KingOfKingsRanking_Create(env.Controller());
    CKingOfKings* king = Screen()->m_pChild;
    KingRankRecord r;
    r.Reset(0);
    strcpy(r.m_szShop, "ABC\nDEF");
    r.m_iCharaId = 10;
    r.m_iClotheType = 1113;
    r.m_iClotheColor = 4005;
    r.m_iHeadType = 5001; // made for men: a woman wears head 0 (none here)
    r.m_iHairColor = 4007;
    r.m_iEyeColor = 4003;
    r.m_iDayOfKing = 7;
    r.m_iKingCnt = 120;
    r.m_ullPower = 0;
    r.m_iAccessory = 2000;
    env.Tracks().Clear();
    digits.Clear();
    king->SetupEntry(&r);
    EXPECT_STREQ(king->m_szName, "ABCDEF");
    EXPECT_EQ(r.m_iClotheType, 1111);
    EXPECT_EQ(king->m_iSex, 1);
    EXPECT_EQ(king->m_ChrData[0], 1);
    EXPECT_EQ(king->m_ChrData[1], 5);
    EXPECT_EQ(king->m_ChrData[9], 5);
    EXPECT_EQ(king->m_ChrData[3], 3); // the costume's type, version, ranker, variation
    EXPECT_EQ(king->m_ChrData[4], 2);
    EXPECT_EQ(king->m_ChrData[2], 4);
    EXPECT_EQ(king->m_ChrData[5], 1);
    EXPECT_EQ(king->m_ChrData[6], 5); // colour 4005
    EXPECT_EQ(king->m_ChrData[12], 7);
    EXPECT_EQ(king->m_ChrData[17], 3);
    EXPECT_NE(king->m_ChrData[8], 7); // not the men's head
    EXPECT_EQ(digits.Of(&king->m_sprDefence), (Places{{0, 0}, {3, 7}}));
    EXPECT_EQ(digits.Of(&king->m_sprQuizPower), (Places{{0, 0}, {3, 0}, {4, 2}, {5, 1}}));
    EXPECT_EQ(digits.Of(&king->m_sprGold), (Places{{0, 0}, {3, 0}}));
    EXPECT_EQ(king->m_sprTitle.IsVisible(), 0);
    bool femaleLayer = false;
    for (const AnimTrackCall& c : env.Tracks().Calls()) {
        femaleLayer = femaleLayer || (c.track == king->m_pTrack && c.kind == ANIMTRACK_CALL_START && c.layer == 2);
    }
    EXPECT_TRUE(femaleLayer);

    // A head made for both sexes stays in use; a man's face counts 1-5 from character 1.
    r.m_iHeadType = 5002;
    r.m_iCharaId = 1;
    king->SetupEntry(&r);
    EXPECT_EQ(king->m_iSex, 0);
    EXPECT_EQ(king->m_ChrData[1], 1);
    EXPECT_EQ(king->m_ChrData[8], 8);
    EXPECT_EQ(king->m_ChrData[7], 5);
    r.m_iCharaId = 6;
    king->SetupEntry(&r);
    EXPECT_EQ(king->m_iSex, 1);
    EXPECT_EQ(king->m_ChrData[1], 1);

    // The part ids folded onto their first variant, in the record itself.
    const int32_t folds[][2] = {{1112, 1111}, {1113, 1111}, {1114, 1114}, {1115, 1114}, {1116, 1114}, {1117, 1117},
                                {5112, 5111}, {5113, 5111}, {5115, 5114}, {5116, 5114}, {5110, 5110}};
    for (const auto& f : folds) {
        int32_t& field = f[0] < 5000 ? r.m_iClotheType : r.m_iHeadType;
        field = f[0];
        king->SetupEntry(&r);
        EXPECT_EQ(field, f[1]) << f[0];
    }
}

TEST_F(KingScreen, TheCharacterLoadAndItsErrorPath)
{
    KingOfKingsRanking_Create(env.Controller());
    CKingOfKings* king = Screen()->m_pChild;
    env.Step();
    wztest::LogCapture log(3);
    // Polled once a frame until the seat motion is read: "not yet" at first, then the model.
    const auto pollWhileStepping = [&] {
        int32_t frames = 0;
        for (; !king->m_iLoaded && frames < 100; ++frames) {
            king->LoadCharacter();
            env.Step();
        }
        return frames;
    };
    king->LoadCharacter();
    EXPECT_EQ(king->m_iLoaded, 0) << "the files asked for, not read yet";
    EXPECT_GT(pollWhileStepping(), 0);
    EXPECT_EQ(king->m_iLoaded, 1);
    EXPECT_NE(king->m_pTrack2, nullptr);
    EXPECT_TRUE(log.Contains("RANKING : King Of Kings LoadCharactor OK"));
    king->LoadCharacter(); // loaded: nothing more
    EXPECT_EQ(log.Text().find("LoadCharactor OK"), log.Text().rfind("LoadCharactor OK"));

    // Motions that never come (the files are never read): polled on, frame after frame, without
    // giving up.
    ChrMgr_PurgeCaches();
    king->m_iLoaded = 0;
    for (int32_t polls = 0; polls < 1000; ++polls) {
        king->LoadCharacter();
    }
    EXPECT_EQ(king->m_iLoaded, 0);
    EXPECT_EQ(log.Text().find("LoadCharactor Error"), std::string::npos);
    ChrMgr_ReleaseMotions();

    // No scene in the folder: the model is given up at once.
    env.Step(2);
    ChrMgr_PurgeCaches();
    costumetest::ShippedFolder::Remove(std::string(kKingScene) + ".vbd");
    king->m_iLoaded = 0;
    pollWhileStepping();
    EXPECT_EQ(king->m_iLoaded, 1);
    EXPECT_EQ(king->m_pTrack2, nullptr);
    EXPECT_TRUE(log.Contains("RANKING : King Of Kings LoadCharactor Error - Accessory2000"));
}

TEST_F(KingScreen, TheSingleKingNeverEndsByItself)
{
    EXPECT_EQ(KingOfKingsSingle_IsEnd(), 1);
    KingRankRecord r;
    r.Reset(0);
    r.m_iRank = 77;
    r.m_iCharaId = 3;
    strcpy(r.m_szName, "%s%n");
    strcpy(r.m_szPlace, "PLACE");
    strcpy(r.m_szShop, "SHOP#1");
    r.m_szShop[4] = '\n';
    KingOfKingsSingle_Create(env.Controller(), &r);
    ASSERT_NE(KingOfKingsSingle_Get(), nullptr);
    env.Texts().Clear();
    env.Step();
    CKingOfKings* king = KingOfKingsSingle_Get()->m_pChild;
    EXPECT_EQ(r.m_iRank, 0); // checked on the first update
    EXPECT_EQ(king->m_iActive, 1);
    EXPECT_EQ(king->m_iNoFade, 1);
    // The name large, the shop on one line, the place; plain text, fading in by 0.1 a frame.
    const std::vector<FontPrintCall> prints = env.Texts().Prints();
    ASSERT_EQ(prints.size(), 3u);
    EXPECT_EQ(prints[0].text, "%s%n");
    EXPECT_FLOAT_EQ(prints[0].sx, 45.0f / 28.0f);
    EXPECT_EQ(prints[1].text, "SHOP1");
    EXPECT_FLOAT_EQ(prints[1].sx, 24.0f / 28.0f);
    EXPECT_EQ(prints[2].text, "PLACE");
    EXPECT_FLOAT_EQ(prints[0].a, 0.1f);
    EXPECT_EQ(prints[0].maxColumns, 100);
    EXPECT_EQ(prints[0].priority, 2990);
    env.Fades().Clear();
    env.Step(450);
    EXPECT_EQ(KingOfKingsSingle_IsEnd(), 0);
    EXPECT_TRUE(env.Fades().Calls().empty());
    EXPECT_EQ(king->m_iLoaded, 1);
    KingOfKingsSingle_Kill();
    env.Step();
    EXPECT_EQ(KingOfKingsSingle_Get(), nullptr);
}

TEST_F(KingScreen, WithoutAnyListTheResetTableShows)
{
    drives = std::make_unique<ranktest::Drives>(); // empty drives
    KingOfKingsRanking_Create(env.Controller());
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Screen()->m_Rows[i].m_pRecord->m_iPos, 45 + i);
        EXPECT_STREQ(Screen()->m_Rows[i].m_pRecord->m_szName, "---");
    }
    env.Step();
    EXPECT_EQ(Screen()->m_pChild->m_pRecord, &g_KingRankTable[0]);
}

} // namespace

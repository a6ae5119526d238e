// nameplate_test.cpp -- the team icon and the name plate on the development banks, frame by frame:
// the icon's numbers, parallel reads, quads and failures; the plate's intake, build states,
// positions and texts; the score count with its sound, the clamps, the added points and the marks
#include "displays/plates/nameplate.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "displays/plates/plates_testing.h"
#include "displays/plates/teamicon.h"
#include "game/game.h"
#include "game/game_testing.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/sprite.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "testing/quizscreenkit.h"
#include "tools/devdata/nameplatedata.h"

namespace {

constexpr const char* kPlateBanks[] = {"nameplateV2_a", "nameplateV2_b", "nameplateV2_c", "nameplateV2_d",
                                       "nameplateV2_e"};

// The program runs two folders below the checkout's data: "../../data/team" is the team folder.
class PlateFixture : public ::testing::Test {
protected:
    PlateFixture() : env(wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME), ground(env)
    {
        record.Clear();
        PlayerStatus& st = Status();
        snprintf(st.Name, sizeof st.Name, "%s", "ナマエ");
        st.Power = 1234;
        st.RankV3 = 12;
    }
    void Write(const std::string& name, const std::vector<uint8_t>& bytes) { ground.Write(name, bytes); }
    void Remove(const std::string& name) { ground.Remove(name); }
    void LoadPlateBanks()
    {
        for (const char* bank : kPlateBanks) {
            wztest::QuizScreen::LoadBank(bank);
        }
    }
    PlayerStatus& Status() { return record.m_ICCardData.m_PlayerStatus; }
    void GiveTeam(uint16_t emblem, uint8_t frame, const char* name)
    {
        Status().Customize.TeamId = 77;
        Status().Customize.TeamEmblem = emblem;
        Status().Customize.EmblemFrame = frame;
        snprintf(Status().Customize.TeamName, sizeof Status().Customize.TeamName, "%s", name);
    }
    // A plate of the kind for the seat, stepped until it is built (or the frames are spent).
    CNamePlateV2* Plate(int32_t kind, int32_t seat = 0, int frames = 2)
    {
        plate = std::make_unique<CNamePlateV2>();
        plate->Init(kind);
        plate->SetData(seat, &record);
        Frames(frames);
        return plate.get();
    }
    // Frames of the owner: update and draw the plate, then step the program.
    void Frames(int n, const float* at = nullptr)
    {
        for (int i = 0; i < n; ++i) {
            plate->Update();
            plate->Draw(at);
            env.Step();
        }
    }
    std::vector<FontPrintCall> PrintsOf(const std::string& text)
    {
        std::vector<FontPrintCall> out;
        for (const FontPrintCall& c : env.Texts().Prints()) {
            if (c.text == text) {
                out.push_back(c);
            }
        }
        return out;
    }
    wztest::ScreenEnv env;
    wztest::PlateGround ground;
    CPlayerData record;
    std::unique_ptr<CNamePlateV2> plate;
};

// ---- the team icon ----

using TeamIcon = PlateFixture;

TEST_F(TeamIcon, NumbersPickTheFilesAndRefuseWhatIsTooBig)
{
    const struct {
        uint16_t emblem;
        uint8_t frame;
        const char* emblemFile;
        const char* frameFile;
        int32_t error;
        const char* log;
    } cases[] = {
        {187, 3, "Emblem_dds/TeamEmblem_072.dds", "Flame_dds/TeamEmblem_Flame_03.dds", 0, nullptr},
        {185, 10, "Emblem_dds/TeamEmblem_072.dds", "Flame_dds/TeamEmblem_Flame_10.dds", 0, nullptr},
        {241, 0, "Emblem_dds/TeamEmblem_241.dds", "Flame_dds/TeamEmblem_Flame_00.dds", 0, nullptr},
        {242, 1, "Emblem_dds/TeamEmblem_000.dds", "Flame_dds/TeamEmblem_Flame_01.dds", 1,
         "[CTeamIconV2]TeamEmblem Number is too Big : 242"},
        {7, 11, "Emblem_dds/TeamEmblem_007.dds", "Flame_dds/TeamEmblem_Flame_00.dds", 1,
         "[CTeamIconV2]TeamFrame Number is too Big : 11"},
    };
    for (const auto& c : cases) {
        wztest::StderrCapture log;
        CTeamIconV2 icon;
        icon.SetData(c.emblem, c.frame);
        char name[64];
        icon.FileName(0, name, sizeof name);
        EXPECT_STREQ(name, c.emblemFile) << c.emblem;
        icon.FileName(1, name, sizeof name);
        EXPECT_STREQ(name, c.frameFile) << int(c.frame);
        EXPECT_EQ(icon.m_bError, c.error) << c.emblem;
        if (c.log != nullptr) {
            EXPECT_TRUE(log.Contains(c.log)) << log.Text();
        }
        icon.Load();
        EXPECT_EQ(icon.m_pFile[0] != nullptr, c.error == 0) << "a refused icon never reads";
    }
    wztest::StderrCapture log;
    CTeamIconV2 both;
    both.SetData(300, 20);
    EXPECT_TRUE(log.Contains("TeamEmblem Number is too Big : 300"));
    EXPECT_TRUE(log.Contains("TeamFrame Number is too Big : 20")) << "both checks run";
}

TEST_F(TeamIcon, ReadsBothPicturesAtOnceAndDrawsTwoQuadsCentredOnThePoint)
{
    CTeamIconV2 icon;
    icon.SetData(72, 3);
    icon.Load();
    EXPECT_NE(icon.m_pFile[0], nullptr);
    EXPECT_NE(icon.m_pFile[1], nullptr) << "the two reads run in parallel";
    for (int i = 0; i < 10 && !(icon.m_pTex[0] != nullptr && icon.m_pTex[1] != nullptr); ++i) {
        env.Step();
        icon.Load();
    }
    ASSERT_TRUE(icon.IsReady());
    EXPECT_EQ(icon.m_pFile[0], nullptr);
    EXPECT_EQ(icon.m_pFile[1], nullptr);
    icon.SetAlpha(0.5f);
    icon.SetPriority(1000);
    icon.SetScale(1.75f, -1.75f);
    const float at[2] = {100.0f, 200.0f};
    TeamIconQuad q[2];
    ASSERT_EQ(icon.Quads(at, q), 2);
    EXPECT_EQ(q[0].picture, 0);
    EXPECT_FLOAT_EQ(q[0].w, 84.0f);
    EXPECT_FLOAT_EQ(q[0].h, -38.5f);
    EXPECT_EQ(q[0].order, 996) << "the emblem in front";
    EXPECT_FLOAT_EQ(q[1].w, 133.0f);
    EXPECT_FLOAT_EQ(q[1].h, -49.0f);
    EXPECT_EQ(q[1].order, 998);
    for (const TeamIconQuad& quad : q) {
        EXPECT_EQ(quad.x, 100.0f);
        EXPECT_EQ(quad.y, 200.0f);
        EXPECT_EQ(quad.colour, 0x7FFFFFFFu) << "alpha 0.5 is byte 127";
    }
    EXPECT_EQ(icon.Quads(nullptr, q), 0) << "no position, nothing";
    icon.Draw(at); // on the real renderer: nothing to check but that it draws
}

TEST_F(TeamIcon, AMissingOrBrokenPictureLeavesTheIconOffWithoutAMessage)
{
    Remove("Flame_dds/TeamEmblem_Flame_02.dds");
    Write("Emblem_dds/TeamEmblem_003.dds", {'n', 'o', 't', ' ', 'd', 'd', 's'});
    const struct {
        uint16_t emblem;
        uint8_t frame;
        const char* log;
    } cases[] = {{1, 2, "a missing frame"}, {3, 1, "an emblem that is no picture"}};
    for (const auto& c : cases) {
        wztest::StderrCapture log;
        CTeamIconV2 icon;
        icon.SetData(c.emblem, c.frame);
        for (int i = 0; i < 10; ++i) {
            icon.Load();
            env.Step();
        }
        EXPECT_EQ(icon.m_bError, 1) << c.log;
        EXPECT_FALSE(icon.IsReady()) << "never drawn, even with one picture in";
        const float at[2] = {0, 0};
        TeamIconQuad q[2];
        EXPECT_EQ(icon.Quads(at, q), 0);
        EXPECT_FALSE(log.Contains("[CTeamIconV2]")) << log.Text();
        EXPECT_EQ(icon.m_pFile[c.frame == 2 ? 1 : 0], nullptr) << "the failed read is gone";
    }
}

TEST_F(TeamIcon, SetDataOnAUsedIconGivesItsPicturesBackFirst)
{
    CTeamIconV2 icon;
    icon.SetData(1, 1);
    for (int i = 0; i < 10 && !icon.IsReady(); ++i) {
        icon.Load();
        env.Step();
    }
    ASSERT_NE(icon.m_pTex[0], nullptr);
    icon.SetData(2, 2);
    EXPECT_EQ(icon.m_pTex[0], nullptr);
    EXPECT_EQ(icon.m_pTex[1], nullptr);
    EXPECT_EQ(icon.m_bLoaded, 0);
    for (int i = 0; i < 10 && !icon.IsReady(); ++i) {
        icon.Load();
        env.Step();
    }
    EXPECT_TRUE(icon.IsReady()) << "and loads the new ones";
}

// ---- the plate: intake and build ----

using NamePlate = PlateFixture;

TEST_F(NamePlate, WaitsForItsGroupBuildsOnceAPlayerIsSetAndGivesUpOnABankThatNeverComes)
{
    wztest::StderrCapture log;
    CNamePlateV2 never;
    never.Init(8);
    never.SetData(0, &record);
    for (int i = 0; i < NAMEPLATE_LOAD_LIMIT + 5; ++i) {
        never.Update();
    }
    EXPECT_EQ(never.m_iState, NAMEPLATE_GAVEUP);
    EXPECT_FALSE(never.IsReady());
    EXPECT_TRUE(log.Contains("did not load")) << log.Text();
    CNamePlateV2 p;
    p.Init(8);
    p.Update();
    EXPECT_EQ(p.m_iState, NAMEPLATE_WAIT);
    LoadPlateBanks();
    p.Update();
    EXPECT_EQ(p.m_iState, NAMEPLATE_BUILD) << "no player yet";
    p.SetData(4, &record);
    p.Update();
    EXPECT_EQ(p.m_iState, NAMEPLATE_BUILD) << "seat 4 is no seat";
    p.SetData(1, nullptr);
    p.Update();
    EXPECT_EQ(p.m_iState, NAMEPLATE_BUILD);
    p.SetData(1, &record);
    p.Update();
    EXPECT_EQ(p.m_iState, NAMEPLATE_READY);
    EXPECT_TRUE(p.IsReady());
    EXPECT_NE(p.Part(44), nullptr);
    EXPECT_EQ(p.Part(0), nullptr) << "only the kind's parts";
    p.ChangeKind(3);
    EXPECT_EQ(p.m_iState, NAMEPLATE_WAIT);
    EXPECT_EQ(p.Part(44), nullptr);
    EXPECT_STREQ(p.Text(0), "") << "the texts go with the kind";
    EXPECT_EQ(p.m_iSeat, 1) << "the player fields stay";
    p.Update();
    EXPECT_EQ(p.m_iState, NAMEPLATE_READY);
    EXPECT_NE(p.Part(19), nullptr);
}

// A built plate made again (Init on the same object, as a screen that shows its plates anew does)
// gives its parts back before it builds again: they were dropped without being freed.
TEST_F(NamePlate, InitAgainGivesTheBuiltPartsBack)
{
    LoadPlateBanks();
    CNamePlateV2* p = Plate(8, 1);
    ASSERT_EQ(p->m_iState, NAMEPLATE_READY);
    ASSERT_NE(p->Part(44), nullptr);
    p->Init(8);
    EXPECT_EQ(p->m_iState, NAMEPLATE_WAIT);
    EXPECT_EQ(p->Part(44), nullptr) << "the built parts go with the new start";
    p->SetData(1, &record);
    Frames(2);
    EXPECT_EQ(p->m_iState, NAMEPLATE_READY);
    EXPECT_NE(p->Part(44), nullptr) << "built again";
}

TEST_F(NamePlate, FillsFromTheRecordByTheRules)
{
    LoadPlateBanks();
    const struct {
        uint32_t power;
        uint8_t rank;
        uint8_t licence, spPlayer;
        int32_t type, fake;
        int32_t wantPower, wantClass, wantIcon, wantFrame;
    } cases[] = {
        {uint32_t(-5), 5, 0, 0, PLAYERTYPE_HUMAN, 0, 0, 5, 0, 0},
        {1234567, 52, 0, 0, PLAYERTYPE_HUMAN, 0, 999999, 49, 0, 13},
        {10, 40, 0, 0, PLAYERTYPE_HUMAN, 0, 10, 40, 0, 4},
        {10, 25, 1, 3, PLAYERTYPE_HUMAN, 0, 10, 25, 2, 2}, // licence beats special guest
        {10, 25, 0, 3, PLAYERTYPE_HUMAN, 0, 10, 25, 3, 15},
        {10, 35, 0, 0, PLAYERTYPE_CPU, 0, 10, 35, 0, 14},
        {10, 35, 0, 0, PLAYERTYPE_CPU, 1, 10, 35, 0, 3}, // the fake CPU counts as a human
    };
    for (const auto& c : cases) {
        Status().Power = c.power;
        Status().RankV3 = c.rank;
        Status().Licence = c.licence;
        Status().SpPlayerId = c.spPlayer;
        record.m_iPlayerType = c.type;
        record.m_iFakeCpu = c.fake;
        CNamePlateV2 p;
        p.Init(8);
        p.SetData(2, &record);
        EXPECT_EQ(p.m_iPower, c.wantPower) << c.power;
        EXPECT_EQ(p.m_ucClass, c.wantClass) << int(c.rank);
        EXPECT_EQ(p.m_iIconKind, c.wantIcon) << int(c.licence);
        EXPECT_EQ(p.ClassColourFrame(), c.wantFrame) << int(c.rank);
        EXPECT_EQ(p.m_iSeat, 2);
        EXPECT_EQ(p.m_iColour, 2);
    }
    const struct {
        int32_t area, want;
    } areas[] = {{0, 0}, {1, 1}, {47, 47}, {48, 0}};
    for (const auto& a : areas) {
        record.m_iAreaId = a.area;
        CNamePlateV2 p;
        p.Init(8);
        p.SetData(0, &record);
        EXPECT_EQ(p.m_usArea, a.want) << a.area;
    }
}

TEST_F(NamePlate, ShopNamesJoinTheirFirstTwoPiecesAndTeamsGetLabelNameAndIcon)
{
    const struct {
        const char* shop;
        const char* want;
    } shops[] = {{"Aaa#Bbb#Ccc", "AaaBbb"}, {"#Xx#Yy", "XxYy"}, {"Aa##Bb", "AaBb"}, {"Plain", "Plain"}, {"Aa#", "Aa"}};
    for (const auto& s : shops) {
        snprintf(record.GetShopName(), 32, "%s", s.shop);
        CNamePlateV2 p;
        p.Init(8);
        p.SetData(0, &record);
        EXPECT_STREQ(p.Text(1), s.want) << s.shop;
        EXPECT_EQ(p.m_Text[1].w, 14.0f);
    }
    CNamePlateV2 none;
    none.Init(2);
    none.SetData(0, &record);
    EXPECT_EQ(none.TeamIcon(), nullptr);
    EXPECT_STREQ(none.Text(2), "");
    EXPECT_EQ(none.m_Text[0].w, 30.0f) << "the large plate's name";

    GiveTeam(72, 3, "");
    memcpy(Status().Customize.TeamName, "0123456789012345678901234567890123", 32); // no terminator in the field
    CNamePlateV2 p;
    p.Init(8);
    p.SetData(0, &record);
    EXPECT_STREQ(p.Text(2), "チーム");
    EXPECT_EQ(std::string(p.Text(3)), "【" + std::string("01234567890123456789012345678901") + "】")
        << "the team name is cut at its 32 bytes";
    EXPECT_EQ(p.m_Text[2].w, 11.0f);
    EXPECT_EQ(p.m_Text[3].w, 14.0f);
    ASSERT_NE(p.TeamIcon(), nullptr);
    EXPECT_EQ(p.TeamIcon()->m_usEmblem, 72);
}

// The development banks show a standard plate's team: its label and name where the store-team
// part's elements put them, on the line below the player's name (not over it), and seen; its
// store's name on the line above.
TEST_F(NamePlate, OnTheDevelopmentBanksAStandardPlatesTeamPrintsBelowItsNameAndItsStoreAbove)
{
    LoadPlateBanks();
    GiveTeam(187, 3, "DEVTEAM");
    snprintf(record.GetShopName(), 32, "%s", "DEVSTORE");
    Plate(8, 0, 1);
    plate->OpenDetail();
    const float at[2] = {122.0f, 596.0f};
    Frames(70, at); // the detail's clip in, then its idle
    env.Texts().Clear();
    Frames(1, at);
    const std::vector<FontPrintCall> name = PrintsOf("ナマエ"), label = PrintsOf("チーム"),
                                     team = PrintsOf("【DEVTEAM】");
    ASSERT_FALSE(name.empty());
    ASSERT_FALSE(label.empty());
    ASSERT_FALSE(team.empty());
    EXPECT_GT(name.back().a, 0.0f) << "the name is seen";
    EXPECT_GT(label.back().a, 0.0f) << "the label is seen";
    EXPECT_GT(team.back().a, 0.0f) << "the team's name is seen";
    EXPECT_EQ(label.back().x, int32_t(at[0] + wzdev::kNamePlateTeamLabelX));
    EXPECT_EQ(team.back().x, int32_t(at[0] + wzdev::kNamePlateTeamNameX));
    EXPECT_EQ(team.back().y, int32_t(at[1] + wzdev::kNamePlateTeamY));
    EXPECT_EQ(label.back().y, team.back().y);
    EXPECT_GE(team.back().y - name.back().y, (26 + 14) / 2) << "the team's line clear of the name's glyphs";
    const std::vector<FontPrintCall> store = PrintsOf("DEVSTORE");
    ASSERT_FALSE(store.empty());
    EXPECT_GT(store.back().a, 0.0f) << "the store's name is seen";
    EXPECT_EQ(store.back().x, int32_t(at[0] + wzdev::kNamePlateStoreX));
    EXPECT_EQ(store.back().y, int32_t(at[1] + wzdev::kNamePlateStoreY));
    EXPECT_GE(name.back().y - store.back().y, (26 + 14) / 2) << "the store's line clear of the name's glyphs";
    ASSERT_NE(plate->TeamIcon(), nullptr);
    EXPECT_EQ(plate->TeamIcon()->m_usEmblem, 72);
    EXPECT_TRUE(plate->TeamIcon()->IsReady()) << "its pictures read from the team folder";
}

// A plate drawn while a layer after the text layer is current (the overlay draws in whatever
// layer the screens left) keeps its texts in that layer: in the text layer its own parts, drawn
// later, would cover them. Drawn in an earlier layer its texts stay in the text layer. Either way
// the text layer is current afterwards, as the texts leave it.
TEST_F(NamePlate, ItsTextsAreNotLeftBehindItsPartsInALaterLayer)
{
    LoadPlateBanks();
    Plate(8, 0, 1);
    plate->OpenDetail();
    const float at[2] = {122.0f, 596.0f};
    Frames(3, at);
    const struct {
        int32_t owner, text;
    } cases[] = {{DRAWLAYER_SCREEN, FONTPRINT_LAYER}, {FONTPRINT_LAYER, FONTPRINT_LAYER}, {64, 64}};
    for (const auto& c : cases) {
        DrawLayer_Select(c.owner);
        env.Texts().Clear();
        plate->Update();
        plate->Draw(at);
        const std::vector<FontPrintCall> name = PrintsOf("ナマエ");
        ASSERT_FALSE(name.empty()) << c.owner;
        EXPECT_EQ(name.back().layer, c.text) << c.owner;
        EXPECT_EQ(DrawLayer_GetCurrentIndex(), FONTPRINT_LAYER) << c.owner;
    }
}

TEST_F(NamePlate, OnlyAPlayerWhoIsNoPlainCpuGetsATitlePlate)
{
    record.SetNowTitle(4011);
    const struct {
        int32_t type, fake;
        bool plate;
    } cases[] = {{PLAYERTYPE_HUMAN, 0, true}, {PLAYERTYPE_CPU, 0, false}, {PLAYERTYPE_CPU, 1, true}};
    for (const auto& c : cases) {
        record.m_iPlayerType = c.type;
        record.m_iFakeCpu = c.fake;
        CNamePlateV2 p;
        p.Init(8);
        p.SetData(0, &record);
        EXPECT_EQ(p.TitlePlate() != nullptr, c.plate) << c.type << " " << c.fake;
        EXPECT_EQ(p.m_usTitle, 4011);
    }
}

// The VIP mark is hidden in the event and store modes and during a local event, unless the mode
// select's mode monitor is open.
TEST_F(NamePlate, TheVipMarkHidesInTheEventAndStoreModesUnlessTheModeMonitorIsOpen)
{
    record.m_ICCardData.m_PlayData.VipStart = 1;
    record.m_ICCardData.m_PlayData.VipLimit = 0xFFFF;
    ASSERT_EQ(record.IsVip(), 1);
    gametest::ScopedGame game; // the game type is the game's
    const struct {
        int32_t type, monitor, vip;
    } cases[] = {
        {GAMETYPE_LEAGUE, 0, 1}, {GAMETYPE_SHOP2P, 0, 0}, {GAMETYPE_SHOP4P, 0, 0},
        {GAMETYPE_EVENT, 0, 0},  {GAMETYPE_EVENT, 1, 1},  {GAMETYPE_SHOP2P, 1, 1},
    };
    for (const auto& c : cases) {
        Game_SetGameType(c.type);
        NamePlate_SetModeMonitorOpen(c.monitor);
        CNamePlateV2 p;
        p.Init(8);
        p.SetData(0, &record);
        EXPECT_EQ(p.m_bVip, c.vip) << c.type << " " << c.monitor;
    }
    NamePlate_SetModeMonitorOpen(0);
}

TEST_F(NamePlate, StandsWhereTheRulesPutItAndPrintsItsTextsPlainAndCut)
{
    LoadPlateBanks();
    snprintf(Status().Name, sizeof Status().Name, "%s", "100%d");
    Plate(8, 2, 1);
    float at[2];
    plate->BasePosition(nullptr, false, at);
    EXPECT_EQ(at[0], 639.0f);
    EXPECT_EQ(at[1], 670.0f);
    const float passed[2] = {300.0f, 400.0f};
    plate->BasePosition(passed, false, at);
    EXPECT_EQ(at[0], 300.0f);
    const float explicitPos[4] = {100.0f, 200.0f, 0.0f, 1.0f};
    plate->SetPos(explicitPos);
    plate->BasePosition(passed, false, at);
    EXPECT_EQ(at[0], 100.0f);
    EXPECT_EQ(at[1], 200.0f) << "the explicit position wins";
    plate->SetPos(nullptr);

    plate->OpenDetail();
    env.Texts().Clear();
    Frames(3);
    const std::vector<FontPrintCall> name = PrintsOf("100%d");
    ASSERT_FALSE(name.empty()) << "the name prints as it stands";
    const SpriteElementValues* e4 = plate->Part(44)->GetElementValues(4);
    ASSERT_NE(e4, nullptr);
    EXPECT_EQ(name.back().x, int32_t(639.0f + e4->x));
    EXPECT_EQ(name.back().y, int32_t(670.0f + e4->y));
    EXPECT_EQ(name.back().maxColumns, 14) << "cut at 14 columns";
    EXPECT_EQ(name.back().priority, 5000 - 10);

    // A score plate of kind 3 stands at its position part's element of the seat.
    Plate(3, 1, 1);
    const SpriteElementValues* e1 = plate->Part(19)->GetElementValues(1);
    ASSERT_NE(e1, nullptr);
    plate->BasePosition(nullptr, true, at);
    EXPECT_EQ(at[0], e1->x);
    EXPECT_EQ(at[1], e1->y);
    plate->BasePosition(nullptr, false, at);
    EXPECT_EQ(at[0], 385.0f) << "the emblem and title keep the seat's place";
}

// ---- the score plate ----

TEST_F(NamePlate, TheCountRunsThirtyFramesWithItsSoundAndClamps)
{
    LoadPlateBanks();
    Plate(3);
    ASSERT_TRUE(plate->IsReady());
    plate->SetScore(30);
    std::vector<int32_t> shown;
    // (the kit runs no sound manager: the count sound's port stays -1 here)
    for (int i = 0; i < 33; ++i) {
        Frames(1);
        shown.push_back(plate->m_iScoreShown);
    }
    // update 1 starts (shows 0), updates 2-31 count 0 ... 29, update 32 reaches 30
    for (int32_t v = 0; v < 30; ++v) {
        EXPECT_EQ(shown[size_t(v) + 1], v) << v;
    }
    EXPECT_EQ(shown[31], 30);
    EXPECT_EQ(plate->m_iScoreState, 1) << "finished";
    EXPECT_EQ(plate->m_iScoreSe, -1);

    const struct {
        int32_t kind, score, want;
    } clamps[] = {{3, 1234, 999}, {3, -5000, -999}, {5, 1234, 99}, {5, -100, -99}, {0, 1000, 999}};
    for (const auto& c : clamps) {
        Plate(c.kind);
        plate->SetScore(c.score);
        EXPECT_EQ(plate->m_iScoreTarget, c.want) << c.kind << " " << c.score;
    }

    Plate(3);
    plate->SetScore(50);
    Frames(3);
    plate->SetScore(80);
    EXPECT_EQ(plate->m_iScoreState, 1) << "a second score ends the count";
    Frames(1);
    EXPECT_EQ(plate->m_iScoreShown, 80);
    EXPECT_EQ(plate->m_iScoreSe, -1);
}

// The digits part shows the shown value's sign and digits, baked into its digit clips (the
// development digits part shows clip c's digit in its element c - 2): the units always, the tens
// and hundreds when not 0 or inside the number; the places above the first digit keep what they
// showed last: the count's last value that wrote them).
TEST_F(NamePlate, TheDigitsShowTheSignAndTheWrittenPlacesOnly)
{
    LoadPlateBanks();
    constexpr int32_t kUnset = -1; // a place no value has written yet (not read here: no cell values)
    const struct {
        int32_t kind, score;
        std::vector<int32_t> cells; // units, tens, hundreds ..., the sign last
    } cases[] = {
        {3, 5, {5, kUnset, kUnset, 0}}, // a new plate: the units and the sign
        {3, 105, {5, 0, 1, 0}},         // a zero inside the number
        {3, 5, {5, 1, 1, 0}},           // counted down: the tens last written at 10, the hundreds at 100
        {3, -7, {7, 1, 1, 1}},          // the minus sign; the tens and hundreds as they were
        {5, 1234, {9, 9, 0}},           // two places, clamped to 99; the sign in clip 5
        {5, -100, {9, 9, 1}},
    };
    int32_t kind = -1;
    for (const auto& c : cases) {
        if (c.kind != kind) {
            Plate(c.kind);
            ASSERT_TRUE(plate->IsReady()) << c.kind;
            kind = c.kind;
        }
        plate->SetScore(c.score);
        Frames(35); // the count and its finish
        const CSprite* digits = plate->Part(c.kind == 3 ? 16 : 33);
        ASSERT_NE(digits, nullptr);
        for (size_t e = 0; e < c.cells.size(); ++e) {
            if (c.cells[e] == kUnset) {
                continue;
            }
            EXPECT_EQ(wztest::CellOf(digits, int32_t(e) + 1), c.cells[e])
                << c.kind << " " << c.score << " element " << e + 1;
        }
        EXPECT_EQ(digits->GetClip(), 2) << "the digits part shows clip 2";
    }
}

TEST_F(NamePlate, AddedPointsHoldThirtyFiveFramesAndTypeTwentyShowsNothing)
{
    LoadPlateBanks();
    Plate(3);
    plate->ShowAddPoint(20, 20);
    for (int32_t slot : {18, 20, 21}) {
        EXPECT_EQ(plate->Part(slot)->IsVisible(), 0) << slot;
    }
    plate->ShowAddPoint(-3, 24);
    EXPECT_EQ(plate->Part(21)->IsVisible(), 1) << "the penalty";
    EXPECT_EQ(plate->Part(21)->GetClip(), 0);
    plate->ShowAddPoint(12, 1);
    CSprite* fig = plate->Part(18);
    EXPECT_EQ(fig->IsVisible(), 1);
    EXPECT_EQ(plate->Part(21)->IsVisible(), 0) << "one figure at a time";
    int held = 0;
    for (int i = 0; i < 200 && fig->GetClip() != 1; ++i) {
        Frames(1);
        held += fig->GetClip() == 2 ? 1 : 0;
    }
    EXPECT_EQ(fig->GetClip(), 1) << "played out";
    EXPECT_EQ(held, 36) << "the middle clip held 35 frames (and the frame it ends in)";
}

// A single-colour plate bakes its seat's colour frame into its base (Red 2, Blue 0, Green 1,
// Yellow 3); the added points stand 12 steps below the plate in kind 3, 16 in kind 4, 8 in 5-7.
TEST_F(NamePlate, TheSeatsColourFrameAndTheAddedPointsPriorityByKind)
{
    LoadPlateBanks();
    const int32_t frames[4] = {2, 0, 1, 3};
    for (int32_t seat = 0; seat < 4; ++seat) {
        wztest::CellRecorder cells;
        Plate(1, seat);
        const CSprite* base = plate->Part(3);
        ASSERT_NE(base, nullptr);
        int32_t baked = -1;
        for (const WzMisc::SpriteCellCall& c : cells.Calls()) {
            baked = c.sprite == base && c.clip == 5 ? int32_t(c.frame) : baked;
        }
        EXPECT_EQ(baked, frames[seat]) << "seat " << seat;
    }
    const int32_t offsets[][2] = {{3, -12}, {4, -16}, {5, -8}, {7, -8}};
    for (const auto& o : offsets) {
        Plate(o[0]);
        EXPECT_EQ(plate->m_iPartPriority[18], o[1]) << "kind " << o[0];
    }
}

TEST_F(NamePlate, PositionMarksBakeAtTheirFramesAndTheCrownPlaysOnlyOnAChange)
{
    LoadPlateBanks();
    Plate(4);
    plate->Open();
    plate->ShowPositionMark(2, 0);
    CSprite* base = plate->Part(23);
    EXPECT_EQ(base->GetClip(), 5);
    int frames = 0;
    while (plate->m_bMarkDone[0] == 0 && frames < 300) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(plate->m_bMarkDone[0], 1);
    EXPECT_GE(base->GetFrame(), 135.0f);
    EXPECT_LT(base->GetFrame(), 137.0f);
    plate->ShowPositionMark(1, 1);
    EXPECT_EQ(plate->m_bMarkDone[0], 0) << "re-armed";
    while (plate->m_bMarkDone[0] == 0 && frames < 600) {
        Frames(1);
        ++frames;
    }
    EXPECT_GE(base->GetFrame(), 38.0f);

    Plate(0);
    CSprite* crown = plate->Part(2);
    ASSERT_NE(crown, nullptr);
    plate->SetRank(1);
    EXPECT_EQ(crown->GetClip(), 0);
    Frames(5);
    const float f = crown->GetFrame();
    plate->SetRank(1);
    EXPECT_EQ(crown->GetFrame(), f) << "the same rank plays nothing";
    plate->SetRank(0);
    EXPECT_EQ(crown->GetClip(), 1);
    EXPECT_EQ(plate->m_cRank, 0);
}

} // namespace

// versusintro_test.cpp -- the versus intro frame by frame on the screen kit: the special-match
// codes, the announcement of each code, the opening sounds after the presentation starts (none
// under a championship intro), its end for every game type that creates it, the event panel's
// exchange of the risk choices, and the championship's panels
#include "app/config/configmgr.h"
#include "screens/results/versusintro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrmgr.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/costume_testing.h"
#include "displays/ingame/standins_testing.h"
#include "displays/widgets/stepsprite.h"
#include "game/cgame.h"
#include "game/events/eventdata.h"
#include "game/events/events_testing.h"
#include "game/partysession.h"
#include "gameparam/gameparam.h"
#include "player/eventdata.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "resource/databank.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "screens/flow/storegenreselect.h"
#include "screens/notices/infobar.h"
#include "screens/results/internal/results_testing.h"
#include "screens/results/internal/versusintro_internal.h"
#include "testing/partykit.h"
#include "testing/screenkit.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/noticesdata.h"
#include "tools/devdata/quizstagedata.h"
#include "tools/devdata/resultsdata.h"

namespace {

TEST(VsIntroCodes, GenresAndEventFloorsGiveTheSpecialMatch)
{
    struct Genre {
        int32_t own, rival, code;
    };
    // Equal genres 1-8: that genre; 9 keeps -1; any other equal value 0; unequal keep -1.
    const Genre genres[] = {{4, 4, 4}, {1, 1, 1}, {8, 8, 8}, {9, 9, -1}, {0, 0, 0}, {12, 12, 0}, {3, 5, -1}};
    for (const Genre& g : genres) {
        EXPECT_EQ(VsMgr_GenreCode(-1, g.own, g.rival), g.code) << g.own << " " << g.rival;
    }
    struct Event {
        bool rival;
        int32_t category;
        bool atTop;
        int32_t code, second;
    };
    const Event events[] = {{true, 1, false, 17, 16}, {true, 3, true, 16, 18},  {true, 2, false, 16, -1},
                            {false, 1, true, 17, -1}, {false, 3, true, 18, -1}, {false, 3, false, -1, -1}};
    for (const Event& e : events) {
        int32_t code = 0, second = 0;
        VsMgr_EventCodes(e.rival, e.category, e.atTop, &code, &second);
        EXPECT_EQ(code, e.code) << e.rival << " " << e.category << " " << e.atTop;
        EXPECT_EQ(second, e.second) << e.rival << " " << e.category << " " << e.atTop;
    }
}

TEST(VsIntroCodes, TheAnnouncementOfEachCode)
{
    struct Row {
        int32_t code, layer, text;
        const char* voice;
        int32_t column;
    };
    // clang-format off
    const Row rows[] = {
        {0, 10, 0, "system_mirk/mirk_100000015.adx", 1378}, {4, 14, 0, "system_mirk/mirk_100000019.adx", 1382},
        {8, 18, 0, "system_mirk/mirk_100000023.adx", 1386}, {9, 19, 0, nullptr, 0},
        {10, 20, 1, "system_mirk/mirk_100000024.adx", 1387}, {11, 21, 2, "system_mirk/mirk_100000027.adx", 1390},
        {12, 22, 3, "system_mirk/mirk_100000025.adx", 1388}, {13, 23, 4, "system_mirk/mirk_100000026.adx", 1389},
        {14, 25, 0, nullptr, 0},
        {16, 26, 5, "system_mirk/200000050.adx", 50}, {17, 27, 6, "system_mirk/200000048.adx", 48},
        {18, 28, 7, "system_mirk/200000049.adx", 49}, {19, 29, 8, "system_mirk/800000003.adx", 1149},
        {-1, -1, 0, nullptr, 0}, {20, -1, 0, nullptr, 0},
    };
    // clang-format on
    for (const Row& r : rows) {
        const VsAnnounceRow& a = VsIntro_AnnounceRow(r.code);
        EXPECT_EQ(a.layer, r.layer) << r.code;
        EXPECT_EQ(a.textKind, r.text) << r.code;
        EXPECT_EQ(a.voice == nullptr ? std::string() : std::string(a.voice), r.voice == nullptr ? "" : r.voice)
            << r.code;
        EXPECT_EQ(a.column, r.column) << r.code;
    }
    EXPECT_EQ(VsIntro_AnnounceRow(15).layer, -2) << "code 15 keeps the layer before";
    EXPECT_STREQ(VsIntro_TextFormat(1, 0), "全国王者に挑戦！");
    EXPECT_STREQ(VsIntro_TextFormat(6, 39), "勝てば突破＆%dゴールド獲得！");
    EXPECT_STREQ(VsIntro_TextFormat(6, 40), "勝てば突破＆%d万パワー獲得！");
    EXPECT_STREQ(VsIntro_TextFormat(9, 0), " ");
}

// Kind 8's bonus power: column 21 of the own league group's row (league 5: group 2); a league
// group past the table's rows reads row 0.
TEST(VsIntroCodes, TheProClassMatchAnnouncesTheLeagueGroupsBonusPower)
{
    GameParam param{};
    param.BonusPow_Tbl[2][21] = 30;
    param.BonusPow_Tbl[0][21] = 7;
    GameParam* old = g_pGameParam;
    g_pGameParam = &param;
    CPlayerData own;
    own.m_ICCardData.m_PlayerStatus.League = 5;
    EXPECT_EQ(VsIntro_BonusPower(&own), 30);
    EXPECT_EQ(VsIntro_BonusPower(nullptr), 7);
    g_pGameParam = old;
}

class VsIntro : public ::testing::Test {
protected:
    VsIntro()
    {
        env.UseAnimation();
        wzbank::Drive drive;
        wzdev::AddResultsBanks(&drive);
        wzdev::AddCharaBanks(&drive);  // the avatars' bases, for the seats a test builds
        wzdev::AddNoticeBanks(&drive); // the information bar's
        env.UseBanks(drive);
        SkipBar_Create(env.Controller());
        m_costumes = std::make_unique<costumetest::ShippedFolder>(); // after the file server
        ChrMgr_Create(env.Controller());                             // the game root's
    }
    ~VsIntro() override
    {
        VsChampionship_Release();
        VsMgr_Release();
        env.Step();
        SkipBar_Delete();
        ChrMgr_ClearAll();
    }
    // A track's calls as (kind, layer, a, b), in order.
    struct Call {
        int32_t kind, layer, a, b;
        bool operator==(const Call& o) const { return kind == o.kind && layer == o.layer && a == o.a && b == o.b; }
    };
    std::vector<Call> CallsOf(const CAnimTrack* t)
    {
        std::vector<Call> out;
        for (const AnimTrackCall& c : env.Tracks().Calls()) {
            if (c.track == t && t != nullptr) {
                out.push_back({c.kind, c.layer, c.a, c.b});
            }
        }
        return out;
    }
    // The calls come in this order (others between them).
    static bool InOrder(const std::vector<Call>& calls, const std::vector<Call>& want)
    {
        size_t k = 0;
        for (const Call& c : calls) {
            if (k < want.size() && c == want[k]) {
                ++k;
            }
        }
        return k == want.size();
    }
    CGame& Game(int32_t type, int32_t rivalType = PLAYERTYPE_CPU)
    {
        wztest::GameState s;
        s.gameType = type;
        s.myMemberNo = 0;
        s.rivalSeat = 1;
        s.ownName = "OWNNAME";
        s.seats[0] = {PLAYERTYPE_MINE, "OWNNAME"};
        s.seats[1] = {rivalType, "RIVALCPU"};
        CGame& g = env.UseGame(s);
        g.m_VsTable[g.m_VsTableIndex].w[3] = 1;
        return g;
    }
    // Frames until the intro reports its end (at most limit); the frames taken.
    int StepToEnd(int limit = 3000)
    {
        int n = 0;
        while (VsMgr_IsEnd() == 0 && n < limit) {
            env.Step();
            ++n;
        }
        return n;
    }
    // Frames until the intro has made its genre select (at most limit); the screen or null.
    CV2StoreGenreSelect* StepToGenreSelect(int limit = 1000)
    {
        for (int n = 0; StoreGenreSelect_Get() == nullptr && n < limit; ++n) {
            env.Step();
        }
        return StoreGenreSelect_Get();
    }
    int Count(const std::string& path)
    {
        int n = 0;
        for (const auto& c : env.Sounds().Calls()) {
            n += c.path == path ? 1 : 0;
        }
        return n;
    }
    bool Printed(const std::string& text)
    {
        for (const auto& c : env.Texts().Prints()) {
            if (c.text == text) {
                return true;
            }
        }
        return false;
    }

    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    std::unique_ptr<costumetest::ShippedFolder> m_costumes; // the seats' scenes
    standintest::Script m_script;
};

// The direct path (REMATCH against a CPU): the opening sounds come on the cue's first frame (the
// one the presentation starts in) and its 30th, and the intro ends (the sides' name plates:
// TheScenesTakeTheirLayersFromTheOpeningToTheOutro).
TEST_F(VsIntro, TheOpeningSoundsFollowTheStartAndTheIntroEnds)
{
    Game(GAMETYPE_REMATCH);
    ASSERT_EQ(VsMgr_Create(env.Controller()), 1);
    EXPECT_EQ(VsMgr_Create(env.Controller()), 0) << "one manager";
    int frames = 0;
    while (VsMgr_GetSceneState() != VSSCENE_OPENING && frames < 100) {
        EXPECT_EQ(Count("se/VS_slide.adx"), 0) << "not before the start";
        env.Step();
        ++frames;
    }
    ASSERT_EQ(VsMgr_GetSceneState(), VSSCENE_OPENING);
    EXPECT_EQ(VsMgr_IsSkipAllowed(), 1) << "a plain CPU rival";
    // The frame the presentation starts is the sound cue's frame 1.
    EXPECT_EQ(Count("se/VS_slide.adx"), 1);
    EXPECT_EQ(Count("se/ex_fire_loop.adx"), 1);
    EXPECT_EQ(Count("se/03_Matching.adx"), 0);
    env.Step(28);
    EXPECT_EQ(Count("se/03_Matching.adx"), 0);
    env.Step();
    EXPECT_EQ(Count("se/03_Matching.adx"), 1) << "frame 30";
    StepToEnd();
    EXPECT_EQ(VsMgr_IsEnd(), 1);
    EXPECT_EQ(VsMgr_GetSpecialMatch(), VSMGR_NO_SPECIAL);
    EXPECT_EQ(Count("se/VS_Fadeout.adx"), 1) << "the outro";
    EXPECT_EQ(Count("system_mirk/mirk_100000019.adx"), 0) << "no code, no voice";
    EXPECT_EQ(VsMgr_Release(), 1);
    env.Step();
    EXPECT_EQ(VsMgr_Release(), 0);
    EXPECT_EQ(VsMgr_IsEnd(), 1);
    // The light set it made lives on: the layers keep its lights for the next scene's draw.
    EXPECT_NE(LightSet_Get(), nullptr);
}

// The presentation's states on the direct path (REMATCH against a CPU, no special match): the opening
// from 180 frames until 240, the title match's start and its run, the outro's 120 frames,
// then 180 frames until the connecting indicator.
TEST_F(VsIntro, ThePresentationsStatesHoldTheirFramesOneAfterAnother)
{
    Game(GAMETYPE_REMATCH);
    wztest::PhaseRecorder phases;
    ASSERT_EQ(VsMgr_Create(env.Controller()), 1);
    StepToEnd();
    ASSERT_EQ(VsMgr_IsEnd(), 1);
    for (int n = 0; VsMgr_GetSceneState() != VSSCENE_CONNECTING && n < 300; ++n) {
        env.Step();
    }
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CVsIntroScene", "opening");
    ASSERT_EQ(course.size(), 5u) << ::testing::PrintToString(course);
    EXPECT_EQ(course[0], (std::pair<std::string, int32_t>("opening", 60)));
    EXPECT_EQ(course[1], (std::pair<std::string, int32_t>("title match", 1)));
    EXPECT_EQ(course[2].first, "title match run") << "until the playoff's end";
    EXPECT_EQ(wztest::PhaseTrace(phases, "CVsIntroScene", "outro"),
              (wztest::PhaseCourse{{"outro", 120}, {"done", 180}}));
    EXPECT_EQ(VsMgr_Release(), 1);
    env.Step();
}

// The scenes through the direct path (REMATCH against a CPU, no special match): the 2D scene opens
// its layers 7 and 8, runs them at 1100 from the start and 2100 in the outro; the 3D background and
// each seat's scene go from 10 to 20, a seat's character layer giving way to its outro layer; the
// connecting indicator comes 180 frames after the end, in layer 64.
TEST_F(VsIntro, TheScenesTakeTheirLayersFromTheOpeningToTheOutro)
{
    // The seats' scene pairs as the character manager reads them from the shipped costume folder
    // (the CPU rival's the ranker's default).
    const wzdev::QuizScenePair seat = wzdev::QuizSceneData({1, 2, 3, 4, 6, 11, 12, 13, 14}, -1.0f);
    for (const char* stem : {"default/VS_2P_default", "ranker_cpu/VS_2P_ranker_cpu"}) {
        costumetest::ShippedFolder::Pair(stem, seat.vbd, seat.vbr);
    }
    Game(GAMETYPE_REMATCH);
    VsMgr_Create(env.Controller());
    StepToEnd();
    ASSERT_EQ(VsMgr_IsEnd(), 1);
    const CVsIntroScene& scene = g_VsIntro.manager->m_Scene;
    // The seats' camera on layer 49 and the two name plates drawn where they stand.
    EXPECT_EQ(DrawLayer_Get(49)->GetCamera(), CameraMgr_GetCamera(11));
    for (const CNamePlateV2* plate : g_VsIntro.manager->m_pNamePlate) {
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->m_iKind, 8);
        EXPECT_GT(plate->m_iDraws, 0);
    }
    EXPECT_FLOAT_EQ(g_VsIntro.manager->m_pNamePlate[1]->m_lastPosition.x, 916.0f);
    const CAnimTrack* main = scene.m_Track[CVsIntroScene::TRACK_MAIN].track;
    const CAnimTrack* back = scene.m_Track[CVsIntroScene::TRACK_3D].track;
    ASSERT_NE(main, nullptr) << "VS_2P_2d of the development data";
    ASSERT_NE(back, nullptr);
    using K = AnimTrackCallKind;
    EXPECT_TRUE(InOrder(CallsOf(main), {{K::ANIMTRACK_CALL_START, 7, 0, 0},
                                        {K::ANIMTRACK_CALL_START, 8, 0, 0},
                                        {K::ANIMTRACK_CALL_ELEMENT, -1, 1, 0},
                                        {K::ANIMTRACK_CALL_ELEMENT, -1, 1, 1100},
                                        {K::ANIMTRACK_CALL_ELEMENT, 7, 1, 2100}}));
    EXPECT_TRUE(InOrder(CallsOf(back), {{K::ANIMTRACK_CALL_ELEMENT, 6, 1, 0},
                                        {K::ANIMTRACK_CALL_ELEMENT, 6, 1, 10},
                                        {K::ANIMTRACK_CALL_ELEMENT, 6, 1, 20}}));
    // Two boys: the own character layer 1, the rival's 3, each with its outro layer 10 above.
    EXPECT_EQ(scene.m_iSeatLayer[0], 1);
    EXPECT_EQ(scene.m_iSeatLayer[1], 3);
    for (int32_t s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        const CAnimTrack* t = scene.m_Track[CVsIntroScene::TRACK_SEAT0 + s].track;
        ASSERT_NE(t, nullptr) << "the seat's scene pair";
        const int32_t l = scene.m_iSeatLayer[s], pose = scene.m_iPose[s];
        EXPECT_TRUE(InOrder(CallsOf(t), {{K::ANIMTRACK_CALL_SUSPEND, l, 0, 0},
                                         {K::ANIMTRACK_CALL_START, l + 10, 0, 0},
                                         {K::ANIMTRACK_CALL_ELEMENT, 6, 1, 10},
                                         {K::ANIMTRACK_CALL_ELEMENT, l, 1, pose},
                                         {K::ANIMTRACK_CALL_ELEMENT, l + 10, 1, 10},
                                         {K::ANIMTRACK_CALL_ELEMENT, l + 10, 1, 20},
                                         {K::ANIMTRACK_CALL_ELEMENT, 6, 1, 20}}));
    }
    EXPECT_FALSE(scene.m_iPose[0] == 2 && scene.m_iPose[1] == 2) << "the second pose for one seat at most";
    const auto connecting = [&] {
        for (const SpriteDrawCall& c : env.Sprites().Calls()) {
            if (c.sprite == &scene.m_Connecting && c.layer == 64) {
                return true;
            }
        }
        return false;
    };
    env.Step(179);
    EXPECT_FALSE(connecting());
    env.Step(3);
    EXPECT_TRUE(connecting()) << "180 frames after the end";
}

// The development data's seat scenes stand each seat's avatar where its outro layer places it and
// play the layer's motion on it: once the presentation runs, the two built avatars are at their
// places, moving, and counted as shown.
TEST_F(VsIntro, TheSeatsScenesPlaceAndAnimateTheAvatars)
{
    for (const auto& [name, bytes] : wzdev::CharaSeatSceneFiles()) {
        costumetest::ShippedFolder::Write(name, std::string(bytes.begin(), bytes.end()));
    }
    Game(GAMETYPE_REMATCH);
    for (const char* bank : {"zpm00_V2", "zpw00_V2"}) {
        DataBankMgr_ReqLoad(bank, 0, 0);
    }
    DataBankMgr_Flush();
    for (int32_t seat = 0; seat < 2; ++seat) {
        ChrMgr_SetCharacter(seat, nullptr);
    }
    VsMgr_Create(env.Controller());
    for (int n = 0; n < 600 && VsMgr_GetSceneState() != VSSCENE_OPENING; ++n) {
        env.Step();
    }
    ASSERT_EQ(VsMgr_GetSceneState(), VSSCENE_OPENING);
    env.Step(5);
    for (int32_t seat = 0; seat < 2; ++seat) {
        SCOPED_TRACE(seat);
        const jbMatrix* at = ChrMgr_GetSeatMatrix(seat);
        ASSERT_NE(at, nullptr);
        EXPECT_FLOAT_EQ(at->m[12], wzdev::kCharaVsSeatAt[seat][0]);
        EXPECT_FLOAT_EQ(at->m[14], wzdev::kCharaVsSeatAt[seat][2]);
        const CChrAvatar* a = ChrMgr_GetAvatar(seat);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->m_iActive, 1) << "the layer's motion plays";
        EXPECT_NE(a->m_apSlot[a->m_iCurrentSlot], nullptr);
    }
}

// A LEAGUE VS whose two genre choices are equal (4): code 4, its voice and the genre effect.
TEST_F(VsIntro, EqualGenresAnnounceTheirGenre)
{
    Game(GAMETYPE_LEAGUE, PLAYERTYPE_HUMAN);
    VsMgr_Create(env.Controller());
    // Both players' records of genre 4 come in to the genre select the intro made.
    CV2StoreGenreSelect* select = StepToGenreSelect();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->Store(0, 4), 1);
    EXPECT_EQ(select->Store(1, 4), 1);
    StepToEnd();
    ASSERT_EQ(VsMgr_IsEnd(), 1);
    EXPECT_EQ(VsMgr_GetSpecialMatch(), 4);
    EXPECT_EQ(Count("system_mirk/mirk_100000019.adx"), 1);
    EXPECT_EQ(Count("se/VS_Genre.adx"), 1);
    // Its layer 14 in the 2D scene, from 1100 to 2100 in the outro; layers 8 and 2 stop.
    using K = AnimTrackCallKind;
    const std::vector<Call> main = CallsOf(g_VsIntro.manager->m_Scene.m_Track[CVsIntroScene::TRACK_MAIN].track);
    EXPECT_TRUE(InOrder(main, {{K::ANIMTRACK_CALL_END, 8, 0, 0},
                               {K::ANIMTRACK_CALL_START, 14, 0, 0},
                               {K::ANIMTRACK_CALL_ELEMENT, 14, 1, 1100},
                               {K::ANIMTRACK_CALL_END, 2, 0, 0},
                               {K::ANIMTRACK_CALL_ELEMENT, 14, 1, 2100}}));
    EXPECT_EQ(VsMgr_IsSkipAllowed(), 0) << "a human rival";
    int32_t a = -1, b = -1;
    Game_GetCurVsRivalInfo(&a, &b);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 4);
}

// The intro ends for every game type that creates it: without groups of its own (SHOP2P, FOUR),
// without the genre window's choices (LEAGUE: the choices never come), and with its groups missing
// from the data.
TEST_F(VsIntro, TheIntroEndsForEveryGameTypeAndWithoutItsGenresOrGroups)
{
    struct Case {
        const char* name;
        int32_t type;
        bool noGenres;
        int limit;
        bool noCharacters = false;
    };
    // The last case ends the character manager first (as the league board and the play-off
    // select do): the seats' scenes can then never load.
    const Case cases[] = {{"store fight", GAMETYPE_SHOP2P, false, 1500},
                          {"four players", GAMETYPE_FOUR, false, 1500},
                          {"league without genres", GAMETYPE_LEAGUE, true, 6000},
                          {"four players without a character manager", GAMETYPE_FOUR, false, 1500, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game(c.type);
        if (c.noCharacters) {
            ChrMgr_ClearAll();
            env.Step();
        }
        VsMgr_Create(env.Controller());
        if (c.noGenres) {
            // The genre select the intro made goes away: its choices never come.
            ASSERT_NE(StepToGenreSelect(), nullptr);
            StoreGenreSelect_Delete();
        }
        StepToEnd(c.limit);
        EXPECT_EQ(VsMgr_IsEnd(), 1);
        VsMgr_Release();
        env.Step();
    }
    // No groups at all: the load limit.
    wztest::ScreenEnv bare{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    wztest::GameState s;
    s.gameType = GAMETYPE_REMATCH;
    bare.UseGame(s);
    VsMgr_Create(bare.Controller());
    int n = 0;
    while (VsMgr_IsEnd() == 0 && n < 2000) {
        bare.Step();
        ++n;
    }
    EXPECT_EQ(VsMgr_IsEnd(), 1);
    EXPECT_GT(n, int(VSMGR_LOAD_LIMIT)) << "it waited for the groups first";
    VsMgr_Release();
    bare.Step();
}

// The event's intro builds its panel for the own current floor: from floor 20 on a human rival's
// match offers the risk choice; below it no choice (-1), and a floor of kind 1 its own choice 2.
struct EventFloorCase {
    int32_t floor, kind;
    int32_t noChoice, ownChoice;
};
class VsIntroEventFloor : public VsIntro, public ::testing::WithParamInterface<EventFloorCase> {};

TEST_P(VsIntroEventFloor, ThePanelTakesTheOwnCurrentFloor)
{
    const EventFloorCase& c = GetParam();
    CGame* g = &Game(GAMETYPE_EVENT, PLAYERTYPE_HUMAN);
    CEventParam* p = eventtest::MakeList(1);
    p->m_Conf.floorEvent[c.floor][0] = c.kind;
    EventPlayerData& me = g->m_MyPlayerData.m_ServData.m_Event[1];
    me.Floor = c.floor;
    me.FloorMax = c.floor;
    g->m_EventData.m_pEvent = p;
    g->m_EventData.m_pPlayer = &me;
    VsMgr_Create(env.Controller());
    for (int n = 0; g_VsIntro.eventPanel == nullptr && n < 1500; ++n) {
        env.Step();
    }
    ASSERT_NE(g_VsIntro.eventPanel, nullptr) << "the event panel came";
    EXPECT_EQ(VsMgr_IsRivalCpu(), 0);
    EXPECT_EQ(g_VsIntro.eventPanel->m_iFloor, c.floor);
    EXPECT_EQ(g_VsIntro.eventPanel->m_iNoChoice, c.noChoice);
    EXPECT_EQ(g_VsIntro.eventPanel->m_iOwnChoice, c.ownChoice);
    VsMgr_Release();
    env.Step();
    g->m_EventData.m_pEvent = nullptr;
    g->m_EventData.m_pPlayer = nullptr;
    eventtest::DropList();
}

INSTANTIATE_TEST_SUITE_P(Floors, VsIntroEventFloor,
                         ::testing::Values(EventFloorCase{25, EVENTFLOOR_PLAIN, 0, -1},
                                           EventFloorCase{20, EVENTFLOOR_PLAIN, 0, -1},
                                           EventFloorCase{19, EVENTFLOOR_PLAIN, 1, -1},
                                           EventFloorCase{39, EVENTFLOOR_CHECKPOINT, 1, 2}));

// The event's special match from its floors: the rival on a checkpoint, the own floor's category
// and, on a best-mark floor, whether the own player stands at his best; kind 6 announces the own
// floor's gold below class 40, else its power.
struct EventCodeCase {
    int32_t ownFloor, ownKind, ownBest, rivalKind;
    int32_t code, second;
};
class VsIntroEventCodes : public VsIntro, public ::testing::WithParamInterface<EventCodeCase> {};

TEST_P(VsIntroEventCodes, TheEventFloorsGiveTheSpecialMatchAndKindSixsReward)
{
    const EventCodeCase& c = GetParam();
    EXPECT_EQ(VsIntro_FloorReward(39), 0) << "no event";
    CGame* g = &Game(GAMETYPE_EVENT, PLAYERTYPE_HUMAN);
    CEventParam* p = eventtest::MakeList(1);
    p->m_Conf.floorEvent[c.ownFloor][0] = c.ownKind;
    p->m_Conf.floorEvent[c.ownFloor][1] = 119; // gold
    p->m_Conf.floorEvent[c.ownFloor][2] = 5;   // power
    p->m_Conf.floorEvent[59][0] = c.rivalKind;
    EventPlayerData& me = g->m_MyPlayerData.m_ServData.m_Event[1];
    me.Floor = c.ownFloor;
    me.FloorMax = c.ownBest;
    g->m_Seat[1].m_ServData.m_Event[1].Floor = 59;
    g->m_EventData.m_pEvent = p;
    g->m_EventData.m_pPlayer = &me;
    VsMgr_Create(env.Controller());
    for (int n = 0; g_VsIntro.eventPanel == nullptr && n < 1500; ++n) {
        env.Step();
    }
    ASSERT_NE(g_VsIntro.eventPanel, nullptr);
    EXPECT_EQ(g_VsIntro.special, c.code);
    EXPECT_EQ(g_VsIntro.second, c.second);
    EXPECT_EQ(VsIntro_FloorReward(39), 119);
    EXPECT_EQ(VsIntro_FloorReward(40), 5);
    VsMgr_Release();
    env.Step();
    g->m_EventData.m_pEvent = nullptr;
    g->m_EventData.m_pPlayer = nullptr;
    eventtest::DropList();
}

INSTANTIATE_TEST_SUITE_P(Floors, VsIntroEventCodes,
                         ::testing::Values(EventCodeCase{39, EVENTFLOOR_CHECKPOINT, 39, EVENTFLOOR_CHECKPOINT, 17, 16},
                                           EventCodeCase{25, EVENTFLOOR_PLAIN, 25, EVENTFLOOR_CHECKPOINT, 16, -1},
                                           EventCodeCase{40, EVENTFLOOR_BESTMARK, 40, EVENTFLOOR_CHECKPOINT, 16, 18},
                                           EventCodeCase{40, EVENTFLOOR_BESTMARK, 40, EVENTFLOOR_PLAIN, 18, -1},
                                           EventCodeCase{40, EVENTFLOOR_BESTMARK, 45, EVENTFLOOR_PLAIN, -1, -1},
                                           EventCodeCase{39, EVENTFLOOR_CHECKPOINT, 39, EVENTFLOOR_PLAIN, 17, -1}));

// A rematch of two pros (RankV3 at least 40) of one ranking class is the pro-class match, counted
// once in the bookkeeping; a player below 40, another class or a CPU rival make none.
TEST_F(VsIntro, ARematchOfTwoProsOfOneRankingClassIsTheProClassMatchAndCounted)
{
    struct Case {
        const char* name;
        int32_t rivalType, ownRank, rivalRank, ownClass, rivalClass;
        int32_t proClass;
    } cases[] = {
        {"two pros of class 3", PLAYERTYPE_HUMAN, 40, 45, 1203, 1303, 1},
        {"the rival at 39", PLAYERTYPE_HUMAN, 40, 39, 1203, 1303, 0},
        {"another class", PLAYERTYPE_HUMAN, 45, 45, 1203, 1204, 0},
        {"a CPU rival", PLAYERTYPE_CPU, 45, 45, 1203, 1203, 0},
    };
    env.UseDevices(); // the bookkeeping on backup memory
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGame& g = Game(GAMETYPE_REMATCH, c.rivalType);
        for (CPlayerData* p : {&g.m_MyPlayerData, &g.m_Seat[0]}) {
            p->m_ICCardData.m_PlayerStatus.RankV3 = uint8_t(c.ownRank);
            p->m_ServData.m_ProRanking.RankingId = c.ownClass;
        }
        g.m_Seat[1].m_ICCardData.m_PlayerStatus.RankV3 = uint8_t(c.rivalRank);
        g.m_Seat[1].m_ServData.m_ProRanking.RankingId = c.rivalClass;
        BookkeepingExtData& e = *CConfigMgr::GetBookkeepingExt();
        std::fill(std::begin(e.proRankingMatch), std::end(e.proRankingMatch), uint16_t(0));
        VsMgr_Create(env.Controller());
        EXPECT_EQ(VsMgr_GetSpecialMatch() == VSMGR_SPECIAL_PRO_CLASS ? 1 : 0, c.proClass);
        EXPECT_EQ(VsMgr_GetSpecialMatch() == VSMGR_SPECIAL_PRO_CLASS ? 1 : 0, c.proClass) << "asked again";
        int32_t counted = 0;
        for (uint16_t v : e.proRankingMatch) {
            counted += v;
        }
        EXPECT_EQ(counted, c.proClass) << "once";
        VsMgr_Release();
        env.Step();
    }
}

// A REMATCH or LEAGUE intro of the own player shows the information bar's message from its start
// (the delivered infobar35.ini) and stops it at the outro; a store fight's shows none.
TEST_F(VsIntro, ARematchShowsTheInformationBarAndAStoreFightNone)
{
    SysRoot_MakeDirs("/home/disk1/share/info/");
    wztest::WriteFile(env.Root().Host("/home/disk1/share/info/infobar35.ini"),
                      "[Const]\nversion=3\n[00]\nstart=20261201\nend=20261231\ntype=0\nuser_00=1\nuser_01=1\n"
                      "user_02=1\nswitch_01=1\nswitch_02=1\ntext=BAR NEWS\n");
    for (const int32_t type : {GAMETYPE_REMATCH, GAMETYPE_SHOP2P}) {
        SCOPED_TRACE(type);
        Game(type);
        VsMgr_Create(env.Controller());
        int printed = 0;
        int32_t runningAtEnd = -1;
        for (int n = 0; VsMgr_IsEnd() == 0 && n < 1500; ++n) {
            env.Texts().Clear();
            env.Step();
            printed += Printed("BAR NEWS") ? 1 : 0;
            const CVsIntroScene& scene = g_VsIntro.manager->m_Scene;
            runningAtEnd = scene.m_pInfobar != nullptr ? scene.m_pInfobar->m_iRunning : -1;
        }
        ASSERT_EQ(VsMgr_IsEnd(), 1);
        if (type == GAMETYPE_REMATCH) {
            EXPECT_GT(printed, 60) << "the bar's message through the intro";
            EXPECT_EQ(runningAtEnd, 0) << "stopped at the outro";
        } else {
            EXPECT_EQ(printed, 0);
            EXPECT_EQ(runningAtEnd, -1) << "no bar";
        }
        VsMgr_Release();
        env.Step();
    }
}

// Under a championship intro the versus intro it creates plays none of its opening sounds; the
// championship's two panels run their phases first.
TEST_F(VsIntro, AChampionshipIntroSilencesTheOpeningSounds)
{
    Game(GAMETYPE_SHOP2P);
    ASSERT_EQ(VsChampionship_Create(env.Controller()), 1);
    EXPECT_EQ(VsMgr_IsChampionshipActive(), 1);
    int n = 0;
    while (VsChampionship_IsEnd() == 0 && n < 5000) {
        env.Step();
        ++n;
    }
    EXPECT_EQ(VsChampionship_IsEnd(), 1);
    EXPECT_GT(n, 570 + 450 + 220 + 450) << "both panels ran";
    // The finals scene shows the own side's layer (a boy: 1) with the shared layer 5, then the
    // rival's (3) with every layer at 1000; the panels' sprites are drawn.
    // The finals' track: the one whose first layer started is the own side's.
    const CAnimTrack* finals = nullptr;
    for (const AnimTrackCall& c : env.Tracks().Calls()) {
        finals = finals == nullptr && c.kind == ANIMTRACK_CALL_START && c.layer == 1 ? c.track : finals;
    }
    ASSERT_NE(finals, nullptr) << "wz_ev_finals of the development data";
    using K = AnimTrackCallKind;
    EXPECT_TRUE(InOrder(CallsOf(finals), {{K::ANIMTRACK_CALL_START, 1, 0, 0},
                                          {K::ANIMTRACK_CALL_START, 5, 0, 0},
                                          {K::ANIMTRACK_CALL_ELEMENT, -1, 1, 0},
                                          {K::ANIMTRACK_CALL_START, 3, 0, 0},
                                          {K::ANIMTRACK_CALL_ELEMENT, -1, 1, 1000}}));
    int32_t panels = 0;
    for (const SpriteDrawCall& c : env.Sprites().Calls()) {
        panels += c.layer == 61 ? 1 : 0;
    }
    EXPECT_GT(panels, 0) << "the panels' sprites";
    EXPECT_EQ(Count("se/VS_slide.adx"), 0);
    EXPECT_EQ(Count("se/03_Matching.adx"), 0);
    EXPECT_EQ(Count("se/VS_Fadeout.adx"), 1) << "the fade-out still plays";
    EXPECT_EQ(VsChampionship_Release(), 1);
    EXPECT_EQ(VsMgr_IsChampionshipActive(), 0);
    EXPECT_EQ(VsMgr_IsEnd(), 1) << "its versus intro released with it";
}

// The championship's phases: the scene until 570 frames from the load (its first 88 the countdown,
// before the phases run: 483 of the phases' frames, the first counted), the own panel 450, the pause
// 220, the rival's panel 450, then its end (finished: the phases run no more).
TEST_F(VsIntro, TheChampionshipsPhasesHoldTheirFramesOneAfterAnother)
{
    Game(GAMETYPE_SHOP2P);
    wztest::PhaseRecorder phases;
    ASSERT_EQ(VsChampionship_Create(env.Controller()), 1);
    for (int n = 0; VsChampionship_IsEnd() == 0 && n < 5000; ++n) {
        env.Step();
    }
    const wztest::PhaseCourse want = {
        {"scene", 570 - 88 + 1}, {"own panel", 450}, {"pause", 220}, {"rival panel", 450}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CVsChampionship"), want);
    EXPECT_EQ(VsChampionship_Release(), 1);
    env.Step();
}

TEST(VsChampionshipPanels, RankFramesAndThePowerShown)
{
    struct Row {
        int32_t rank, frame, clip;
    };
    const Row rows[] = {{9, 0, 14}, {10, 1, 13}, {39, 1, 13}, {40, 2, 3}};
    for (const Row& r : rows) {
        EXPECT_EQ(VsChampionship_BaseFrame(r.rank), r.frame) << r.rank;
        EXPECT_EQ(VsChampionship_PowerClip(r.rank), r.clip) << r.rank;
    }
    EXPECT_EQ(VsChampionship_ShownPower(123456), 99999);
    EXPECT_EQ(VsChampionship_ShownPower(99999), 99999);
    EXPECT_EQ(VsChampionship_ShownPower(5), 5);
}

// A side's four sprites as the panel plays them: the clips and frames each is evaluated at.
struct RecordingStep : CStepSprite {
    int32_t Evaluate(int32_t) override
    {
        seen.emplace_back(GetClip(), int32_t(GetFrame()));
        return 1;
    }
    std::vector<std::pair<int32_t, int32_t>> seen;
};

TEST(VsChampionshipPanels, ASidesSpritesShowItsRankAndPower)
{
    using Seen = std::vector<std::pair<int32_t, int32_t>>;
    CPlayerData strong;
    strong.m_ICCardData.m_PlayerStatus.Power = 123456;
    struct Case {
        int32_t rank;
        const CPlayerData* player;
        Seen base, power;
    };
    const Case cases[] = {
        {9, nullptr, {{3, 0}, {0, 0}}, {{14, 9}, {0, 0}}},
        {25, nullptr, {{3, 1}, {0, 0}}, {{13, 15}, {0, 0}}},
        // From RankV3 40 the power digit by digit (capped at 99999), then its unit marks.
        {40,
         &strong,
         {{3, 2}, {0, 0}},
         {{3, 9}, {4, 9}, {5, 9}, {6, 9}, {7, 9}, {8, 0}, {9, 0}, {10, 0}, {11, 0}, {12, 1}, {0, 0}}},
        {40, nullptr, {{3, 2}, {0, 0}}, {{3, 1}, {8, 1}, {0, 0}}},
    };
    for (const Case& c : cases) {
        RecordingStep s[4];
        VsChampionship_BuildPanel({&s[0], &s[1], &s[2], &s[3]}, c.rank, c.player);
        EXPECT_EQ(s[0].seen, c.base) << c.rank;
        EXPECT_EQ(s[1].seen, c.power) << c.rank;
        EXPECT_EQ(s[2].seen, (Seen{{3, 0}, {4, 0}, {5, 0}, {8, 0}, {13, 0}, {0, 0}})) << c.rank;
        EXPECT_EQ(s[3].seen, (Seen{{3, 0}, {0, 0}})) << c.rank;
        EXPECT_EQ(s[0].GetPriority(), 5000);
        EXPECT_EQ(s[1].GetPriority(), 4980);
    }
}

// A side's figures from its event record: 12 human wins and 3 losses (80.00 per cent), floor 57
// the highest reached (58 shown), no ranking position; an empty record.
TEST(EventPanelFigures, WinsLossesRateFloorAndRanking)
{
    using Seen = std::vector<std::pair<int32_t, int32_t>>;
    EventPlayerData e = {};
    e.HumanWin = 12;
    e.HumanLose = 3;
    e.FloorMax = 57;
    RecordingSprite wins, rate, rank, floor;
    EventVs_WriteFigures(&wins, &rate, &rank, &floor, &e, -1);
    EXPECT_EQ(wins.seen, (Seen{{1, 2}, {2, 1}, {6, 3}}));
    EXPECT_EQ(rate.seen, (Seen{{1, 0}, {2, 0}, {3, 0}, {4, 8}, {6, 0}}));
    EXPECT_EQ(rank.seen, (Seen{{5, 0}}));
    EXPECT_EQ(floor.seen, (Seen{{3, 0}, {0, 8}, {1, 5}}));
    RecordingSprite w2, r2, k2, f2;
    EventVs_WriteFigures(&w2, &r2, &k2, &f2, nullptr, 4);
    EXPECT_EQ(w2.seen, (Seen{{1, 0}, {6, 0}}));
    EXPECT_EQ(r2.seen, (Seen{{1, 0}, {2, 0}, {3, 0}, {6, 0}}));
    EXPECT_EQ(k2.seen, (Seen{{0, 5}})) << "position 4: the fifth";
    EXPECT_EQ(f2.seen, (Seen{{3, 0}, {0, 1}}));
}

// The event panel's records: its own choice sent as (0xDEADBEEF, member, choice); the rival's taken
// from its record, the own one coming back and one of another marker ignored; no touch until the
// gauge ends chooses low risk; a rival that never answers counts as low risk after the wait.
class EventPanel : public ::testing::Test {
protected:
    EventPanel()
    {
        env.UseAnimation();
        wzbank::Drive drive;
        wzdev::AddResultsBanks(&drive);
        env.UseBanks(drive);
        DataBankMgr_ReqLoad("vs4", 0, 0);
        env.UseDevices();
        env.UseTouchAreas(wzdev::ResultsTouchGroups());
        wztest::GameState s;
        s.gameType = GAMETYPE_EVENT;
        s.myMemberNo = 0;
        s.rivalSeat = 1;
        s.ownName = "OWNNAME";
        CGame& g = env.UseGame(s);
        m_game = &g;
        Party();
        g.m_VsTable[g.m_VsTableIndex].w[3] = 1;
        // The card has seen the panel's explanation (a test of its own clears the mark).
        Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus.SetEtcDispFlag(3);
        env.Step(2);
    }
    void Tap(CEvent_VS& panel, int32_t button)
    {
        env.Touch(wzdev::EventVsButtonX(button), wzdev::EventVsButtonY(button));
        Run(panel, 2);
        env.Release();
        Run(panel, 1);
    }
    void Party()
    {
        m_party = std::make_unique<wztest::PartyKit>(*m_game, env.Controller(), 0, std::array<int32_t, 4>{1, 2, 0, 0},
                                                     1, GAMETYPE_EVENT);
    }
    ~EventPanel() override
    {
        m_game->m_EventData.m_pEvent = nullptr;
        m_game->m_EventData.m_pPlayer = nullptr;
        eventtest::DropList();
    }
    // The own player stands on the floor of the event (of the kind in its floor table), which the
    // panel takes as its floor.
    CEventParam* OnFloor(int32_t floor, int32_t kind = EVENTFLOOR_PLAIN)
    {
        if (m_event == nullptr) {
            m_event = eventtest::MakeList(1);
        }
        m_event->m_Conf.floorEvent[floor][0] = kind;
        EventPlayerData& me = m_game->m_MyPlayerData.m_ServData.m_Event[1];
        me.Floor = floor;
        me.FloorMax = std::max(int32_t(me.FloorMax), floor);
        m_game->m_EventData.m_pEvent = m_event;
        m_game->m_EventData.m_pPlayer = &me;
        return m_event;
    }
    std::vector<wztest::PartySent> Sent() { return m_party->SentOf(REFLECT_TM_SEQUENCE); }
    void Run(CEvent_VS& panel, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            env.Step();
            panel.Update();
        }
    }

    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    CGame* m_game = nullptr;
    CEventParam* m_event = nullptr;
    std::unique_ptr<wztest::PartyKit> m_party;
};

TEST_F(EventPanel, TheChoicesAreExchangedAndTheTimeOutIsLowRisk)
{
    OnFloor(25);
    CEvent_VS panel(3400.0f);
    panel.Build();
    Run(panel, 31);
    ASSERT_EQ(panel.m_Phase.Phase(), 10) << "the count-down";
    // A record of another marker and the own record's echo are no rival's choice.
    m_party->Push(REFLECT_TM_SEQUENCE, {0x12345678, 1, 1, 0, 0, 0});
    Run(panel, 2);
    EXPECT_EQ(panel.m_iRivalDone, 0);
    Run(panel, 620);
    EXPECT_EQ(panel.m_iOwnChoice, 0) << "the gauge ran out: low risk";
    const uint16_t* steps = CConfigMgr::Get()->m_pBook->eventVsStep;
    EXPECT_EQ(steps[0] + steps[1] * 10 + steps[2] * 100 + steps[3] * 1000 + steps[4] * 10000, 10)
        << "the bookkeeping's low risk, and nothing else";
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(uint32_t(sent[0].values[0]), EVENTVS_MARKER);
    EXPECT_EQ(sent[0].values[1], 0);
    EXPECT_EQ(sent[0].values[2], 0);
    EXPECT_EQ(panel.m_iRivalDone, 0) << "the own record came back and was ignored";
    m_party->Push(REFLECT_TM_SEQUENCE, {int32_t(EVENTVS_MARKER), 1, 1, 0, 0, 0});
    Run(panel, 2);
    EXPECT_EQ(panel.m_iRivalChoice, 1);
    EXPECT_EQ(panel.m_iRivalRisk, 2) << "high";
    Run(panel, 130);
    EXPECT_EQ(panel.m_iDoneRequest, 1);
}

// A card that never saw the panel gets its explanation once, closed by its button; then the high
// risk button takes the choice, and both choices show on the risk panels.
TEST_F(EventPanel, TheExplanationComesOncePerCardAndTheButtonTakesTheRisk)
{
    Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus.ClearEtcDispFlag(3);
    OnFloor(25);
    CEvent_VS panel(3400.0f);
    panel.Build();
    EXPECT_EQ(panel.m_iExplain, 1);
    EXPECT_EQ(Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus.IsEtcDispFlag(3), 1) << "marked on the card";
    OnFloor(25);
    CEvent_VS again(3400.0f);
    EXPECT_EQ(again.m_iExplain, 0) << "once per card";
    Run(panel, 121);
    ASSERT_EQ(panel.m_Phase.Phase(), 5);
    EXPECT_EQ(panel.m_Part[CEvent_VS::P_WINDOW].IsVisible(), 1);
    Tap(panel, 2);
    EXPECT_EQ(panel.m_Phase.Phase(), 7) << "the explanation's button";
    Run(panel, 60 + 30 + 31);
    ASSERT_EQ(panel.m_Phase.Phase(), 10) << "the count-down after the explanation";
    EXPECT_EQ(panel.m_Part[CEvent_VS::P_WINDOW].IsVisible(), 0);
    EXPECT_EQ(panel.m_Part[CEvent_VS::P_HIGH].IsVisible(), 1);
    Tap(panel, 0);
    EXPECT_EQ(panel.m_iOwnChoice, 1) << "high risk";
    EXPECT_EQ(CConfigMgr::Get()->m_pBook->eventVsStep[0], 1);
    ASSERT_FALSE(Sent().empty());
    EXPECT_EQ(Sent().back().values[2], 1);
    EXPECT_EQ(panel.m_Part[CEvent_VS::P_HIGH].GetClip(), 3);
    m_party->Push(REFLECT_TM_SEQUENCE, {int32_t(EVENTVS_MARKER), 1, 0, 0, 0, 0});
    Run(panel, 30);
    EXPECT_EQ(panel.m_Phase.Phase(), 40);
    EXPECT_EQ(panel.m_Part[CEvent_VS::P_RISK_OWN].IsVisible(), 1);
    EXPECT_EQ(panel.m_Part[CEvent_VS::P_RISK_RIVAL].IsVisible(), 1);
    // The close: the buttons and the base leave.
    panel.Close();
    EXPECT_EQ(panel.m_Part[CEvent_VS::P_BASE].GetAutoHide(), 1);
    EXPECT_EQ(panel.m_Part[CEvent_VS::P_HIGH].GetClip(), 1);
}

// Untouched against a rival that never answers: the panel opens for 30 frames, counts down its 610,
// holds the low risk 20, waits 1800 for the rival, shows both sides 120, then asks the intro on.
TEST_F(EventPanel, TheUntouchedPanelsStatesHoldTheirFramesOneAfterAnother)
{
    OnFloor(25);
    wztest::PhaseRecorder phases;
    CEvent_VS panel(3400.0f);
    panel.Build();
    Run(panel, 30 + 610 + 20 + 1800 + 120 + 3);
    const wztest::PhaseCourse want = {{"open", 30},         {"countdown", 610},  {"decided", 20},
                                      {"wait rival", 1800}, {"both shown", 120}, {"done", 1}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CEvent_VS"), want);
    EXPECT_EQ(panel.m_iDoneRequest, 1);
    EXPECT_EQ(panel.m_iOwnChoice, 0) << "low risk";
}

// An explanation left untouched closes by itself: due 120 frames after the panel opens, shown 600,
// its close 60 and 30 more, then the panel opens again for the countdown's 30.
TEST_F(EventPanel, AnUntouchedExplanationHoldsItsFramesAndClosesByItself)
{
    Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus.ClearEtcDispFlag(3);
    OnFloor(25);
    wztest::PhaseRecorder phases;
    CEvent_VS panel(3400.0f);
    panel.Build();
    Run(panel, 120 + 600 + 60 + 30 + 30 + 1);
    const wztest::PhaseCourse want = {
        {"open", 120}, {"explain", 600}, {"explain close", 60}, {"explain closed", 30}, {"open", 30}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CEvent_VS"), want);
    int taken = 0;
    for (const auto& c : env.Sounds().Calls()) {
        taken += c.path == "se/20_Kettei.adx" && c.column == 22 ? 1 : 0;
    }
    EXPECT_EQ(taken, 1) << "the explanation taken as its frames end";
    EXPECT_EQ(panel.m_Part[CEvent_VS::P_WINDOW].IsVisible(), 0);
}

// Against a CPU the panel counts the CPU rival (the event VS counter 3, nothing else), takes no
// choice, closes after 480 frames and asks the intro on 30 frames later.
TEST_F(EventPanel, ACpuRivalIsCountedAndThePanelClosesAfter480Frames)
{
    OnFloor(25);
    VSMGR* manager = new VSMGR(env.Controller());
    ASSERT_EQ(VsMgr_SetRivalCpu(), 1);
    uint16_t* steps = CConfigMgr::Get()->m_pBook->eventVsStep;
    std::fill(steps, steps + 5, 0);
    wztest::PhaseRecorder phases;
    CEvent_VS panel(3400.0f);
    manager->Kill();
    EXPECT_EQ(std::vector<uint16_t>(steps, steps + 5), (std::vector<uint16_t>{0, 0, 0, 1, 0}));
    panel.Build();
    Run(panel, 480 + 30 + 2);
    const wztest::PhaseCourse want = {{"open", 480}, {"cpu close", 30}, {"done", 1}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CEvent_VS"), want);
    EXPECT_EQ(panel.m_iDoneRequest, 1);
    EXPECT_TRUE(Sent().empty()) << "nothing to send to a CPU";
}

TEST_F(EventPanel, ARivalThatNeverAnswersCountsAsLowRiskAfterTheWait)
{
    OnFloor(25);
    CEvent_VS panel(3400.0f);
    panel.Build();
    Run(panel, 31 + 620 + 25);
    ASSERT_EQ(panel.m_Phase.Phase(), 30);
    Run(panel, int(EVENTVS_RIVAL_WAIT) - 40);
    EXPECT_EQ(panel.m_iRivalDone, 0);
    Run(panel, 60);
    EXPECT_EQ(panel.m_iRivalDone, 1);
    EXPECT_EQ(panel.m_iRivalChoice, 0);
    EXPECT_EQ(panel.m_iTimedOut, 1);
}

TEST_F(EventPanel, AFloorOfKindOneSendsItsNoChoiceAtOnce)
{
    OnFloor(25, EVENTFLOOR_CHECKPOINT);
    CEvent_VS panel(3400.0f);
    EXPECT_EQ(CConfigMgr::Get()->m_pBook->eventVsStep[2], 1) << "counted as a floor of kind 1";
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].values[2], 2);
    EXPECT_EQ(panel.m_iNoChoice, 1);
    OnFloor(19);
    CEvent_VS low(3400.0f);
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[1].values[2], -1) << "below floor 20: no choice";
    EXPECT_EQ(CConfigMgr::Get()->m_pBook->eventVsStep[4], 1) << "counted as a floor below 20";
}

// The event VS's special matches are counted by their code, the match's or its second: 16 in the
// book's first side counter, 18 in its second.
TEST_F(EventPanel, TheSpecialCodesSixteenAndEighteenAreCountedEachInItsSide)
{
    uint16_t* sides = CConfigMgr::Get()->m_pBook->eventVsSide;
    struct Case {
        int32_t special, second;
        uint16_t first, other;
    };
    for (const Case c : {Case{16, VSMGR_NO_SPECIAL, 1, 0}, Case{VSMGR_NO_SPECIAL, 18, 0, 1}, Case{18, 16, 1, 1},
                         Case{VSMGR_NO_SPECIAL, VSMGR_NO_SPECIAL, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.special << " " << c.second);
        sides[0] = sides[1] = 0;
        g_VsIntro.special = c.special;
        g_VsIntro.second = c.second;
        OnFloor(25);
        CEvent_VS panel(3400.0f);
        EXPECT_EQ(sides[0], c.first);
        EXPECT_EQ(sides[1], c.other);
    }
    g_VsIntro.special = g_VsIntro.second = VSMGR_NO_SPECIAL;
}

// A record the session did not take (no session yet) goes out on the next update once it can.
TEST_F(EventPanel, ARecordTheSessionDidNotTakeIsSentAgain)
{
    m_party.reset();
    OnFloor(25, EVENTFLOOR_CHECKPOINT);
    CEvent_VS panel(3400.0f);
    panel.Build();
    Party();
    EXPECT_TRUE(Sent().empty());
    Run(panel, 1);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(uint32_t(sent[0].values[0]), EVENTVS_MARKER);
    EXPECT_EQ(sent[0].values[2], 2) << "the floor of kind 1's no-choice record";
    Run(panel, 5);
    EXPECT_EQ(Sent().size(), 1u) << "once taken, not again";
}

// Each risk icon shows its move: the icon's index, the units, the tens from 10, the sign, and where
// the move lands by that floor's kind (a checkpoint; a best-floor mark below or at the best floor
// reached; a special floor with its word; any other floor). Against a human each risk has the own
// floor's moves, high risk those against a human, low risk the plain ones, each kept inside the
// floor's block of 20; against a CPU the one set is the area's moves against a CPU.
TEST_F(EventPanel, TheRiskIconsShowEachMoveAndWhereItLands)
{
    CEventParam* p = OnFloor(25); // area 1 (floors 20-59), block 20-39
    m_game->m_MyPlayerData.m_ServData.m_Event[1].FloorMax = 30;
    p->m_Conf.floorEvent[37][0] = EVENTFLOOR_CHECKPOINT;
    p->m_Conf.floorEvent[22][0] = EVENTFLOOR_BESTMARK;
    p->m_Conf.floorEvent[31][0] = EVENTFLOOR_BESTMARK;
    p->m_Conf.floorEvent[26][0] = EVENTFLOOR_SPECIAL;
    p->m_Conf.floorEvent[26][1] = 7;
    const int32_t row[6] = {3, -8, 1, 20, -2, 0}; // columns 3-8 of floor 25
    std::copy(row, row + 6, &p->m_Conf.floorEvent[25][3]);
    CEvent_VS panel(3400.0f);
    const struct {
        int32_t icon, move;
        Cells seen;
    } cases[] = {
        {0, 12, {{0, 0}, {1, 2}, {2, 1}, {3, 0}, {5, 0}}}, // 37: a checkpoint
        {1, -3, {{0, 1}, {1, 3}, {3, 1}, {6, 0}}},         // 22: a mark below the best floor
        {2, 6, {{0, 2}, {1, 6}, {3, 0}, {5, 1}}},          // 31: a mark above it
        {0, 1, {{0, 0}, {1, 1}, {3, 0}, {4, 7}}},          // 26: a special floor, its word
        {1, 2, {{0, 1}, {1, 2}, {3, 0}, {6, 0}}},          // 27: a plain floor
    };
    for (const auto& c : cases) {
        RecordingSprite icon;
        panel.ShowMove(&icon, c.icon, c.move);
        EXPECT_EQ(icon.seen, c.seen) << "move " << c.move;
    }
    using Moves = std::vector<int32_t>;
    EXPECT_EQ(Moves(panel.m_aHighMoves, panel.m_aHighMoves + 3), (Moves{14, -2, 0})) << "a win of 20 stops at 39";
    EXPECT_EQ(Moves(panel.m_aLowMoves, panel.m_aLowMoves + 3), (Moves{3, -5, 1})) << "a loss of 8 stops at 20";
    p->m_Conf.vscomTbl[1][0] = 4;
    p->m_Conf.vscomTbl[1][1] = -2;
    p->m_Conf.vscomTbl[1][2] = 3;
    p->m_Conf.vscomTbl[0][0] = 9;
    panel.m_iCpuRival = 1;
    int32_t high[3] = {}, low[3] = {};
    panel.RiskMoves(high, low);
    EXPECT_EQ(Moves(low, low + 3), (Moves{4, -2, 3})) << "area 1's row";
    EXPECT_EQ(Moves(high, high + 3), (Moves{0, 0, 0}));
}

// Before the code 17 match (breaking through) the panel readies the next checkpoint's reward: the
// title of the area's top floor, the item of the floor after it, the gold below class 40; both
// risks go into the event's battle record, the own as chosen, the rival's when the panel is done.
TEST_F(EventPanel, TheBreakThroughShowsTheCheckpointsRewardAndTheRisksAreRecorded)
{
    CEventParam* p = OnFloor(45);
    p->m_Conf.floorEvent[59][0] = EVENTFLOOR_CHECKPOINT;
    p->m_Conf.floorEvent[59][1] = 1234;
    p->m_Conf.titleTbl[1] = 123; // area 1's title: its top floor 59's
    m_game->m_EventData.BeginVs();
    g_VsIntro.special = 17;
    CEvent_VS panel(3400.0f);
    panel.Build();
    EXPECT_NE(panel.m_pCheckpointTitle, nullptr) << "the area's title is a reward";
    EXPECT_EQ(panel.m_Part[CEvent_VS::P_CHECKPOINT].IsVisible(), 0) << "hidden until the choices show";
    Run(panel, 31);
    Tap(panel, 0);
    const EventVsRecord* vs = m_game->m_EventData.GetCurrentVs();
    ASSERT_NE(vs, nullptr);
    EXPECT_EQ(vs->ownRisk, 2) << "high";
    m_party->Push(REFLECT_TM_SEQUENCE, {int32_t(EVENTVS_MARKER), 1, 0, 0, 0, 0});
    env.Sounds().Clear();
    Run(panel, 30 + 125);
    EXPECT_EQ(panel.m_Phase.Phase(), 51);
    EXPECT_EQ(panel.m_Part[CEvent_VS::P_CHECKPOINT].IsVisible(), 1);
    EXPECT_EQ(vs->rivalRisk, 1) << "the rival's low risk";
    g_VsIntro.special = VSMGR_NO_SPECIAL;
    // The reward's frame by its kinds (the kinds' list) and its amount, digits from the units.
    const struct {
        int32_t flags, amount;
        Cells seen;
    } rewards[] = {{7, 1234, {{8, 0}, {3, 4}, {4, 3}, {5, 2}, {6, 1}}},
                   {4, 5, {{8, 9}, {3, 5}}},
                   {8, 120000, {{8, 10}, {3, 9}, {4, 9}, {5, 9}, {6, 9}, {7, 9}}},
                   {2, 0, {{8, 8}, {3, 0}}}};
    for (const auto& r : rewards) {
        RecordingSprite part;
        EventVs_WriteCheckpoint(&part, r.flags, r.amount);
        EXPECT_EQ(part.seen, r.seen) << r.flags;
    }
    EXPECT_EQ(EventVs_CheckpointFrame(11), 1);
    EXPECT_EQ(EventVs_CheckpointFrame(6), 5);
}

// The checkpoint reward's kind and amount by the own class: gold while RankV3 is below 40, power from
// 40 on (the kinds' frame of clip 8: title 2 + gold 4 = 6 at index 5, title 2 + power 8 = 10 at 6).
TEST_F(EventPanel, TheCheckpointRewardIsGoldBelowClass40AndPowerFrom40)
{
    CEventParam* p = OnFloor(45);
    p->m_Conf.floorEvent[59][0] = EVENTFLOOR_CHECKPOINT;
    p->m_Conf.floorEvent[59][1] = 1234; // gold
    p->m_Conf.floorEvent[59][2] = 567;  // power
    p->m_Conf.floorEvent[60][0] = EVENTFLOOR_PLAIN;
    p->m_Conf.titleTbl[1] = 123;
    g_VsIntro.special = 17;
    struct Case {
        uint8_t rank;
        Cells seen;
    };
    const Case cases[] = {{39, {{8, 5}, {3, 4}, {4, 3}, {5, 2}, {6, 1}}}, {40, {{8, 6}, {3, 7}, {4, 6}, {5, 5}}}};
    for (const Case& c : cases) {
        m_game->m_MyPlayerData.m_ICCardData.m_PlayerStatus.RankV3 = c.rank;
        env.Cells().Clear();
        CEvent_VS panel(3400.0f);
        panel.Build();
        Cells seen;
        for (const WzMisc::SpriteCellCall& call : env.Cells().Calls()) {
            if (call.sprite == &panel.m_Part[CEvent_VS::P_CHECKPOINT]) {
                seen.emplace_back(call.clip, int32_t(call.frame));
            }
        }
        EXPECT_EQ(seen, c.seen) << "RankV3 " << int(c.rank);
    }
    g_VsIntro.special = VSMGR_NO_SPECIAL;
}

// Each side's ranking position is the tower's count of the players at or above its best floor
// (one who has not played the event yet: behind all the others).
TEST_F(EventPanel, EachSidesRankingPositionIsTheTowersCount)
{
    OnFloor(25);
    CEventData& e = m_game->m_EventData;
    int32_t counts[21] = {};
    counts[30 - 20] = 5;
    counts[35 - 20] = 7;
    e.TakeFloorStatus(20, 40, counts, 7, 40);
    EventPlayerData played = {};
    played.VsWin = 1;
    played.FloorMax = 30;
    EXPECT_EQ(EventVs_RankingOf(&played), 7 + 5 + 7);
    played.FloorMax = 36;
    EXPECT_EQ(EventVs_RankingOf(&played), 7);
    EventPlayerData fresh = {};
    EXPECT_EQ(EventVs_RankingOf(&fresh), e.GetPlayerCount() - 1);
    EXPECT_EQ(EventVs_RankingOf(nullptr), -1);
}

// Without a choice the one icon set stands on the base's elements 14-16; the labels at their elements' places on the
// screen, in the panel's layer, the floor's only against a human. The figures go under the automatic choice (a CPU).
TEST_F(EventPanel, TheIconsAndLabelsStandOnTheirElements)
{
    OnFloor(19);
    CEvent_VS panel(3400.0f);
    panel.Build();
    Run(panel, 40);
    const auto place = [&](int32_t part, int32_t element) {
        float x = 0.0f, y = 0.0f;
        EXPECT_TRUE(panel.m_Part[part].GetElementPlace(element, &x, &y)) << part << " " << element;
        return std::pair<int32_t, int32_t>{int32_t(x), int32_t(y)};
    };
    const auto draws = [&] {
        env.Texts().Clear();
        env.Sprites().Clear();
        panel.Draw();
        std::map<int32_t, std::pair<int32_t, int32_t>> at;
        for (const SpriteDrawCall& c : env.Sprites().Calls()) {
            for (int32_t i = 0; i < CEvent_VS::P_PARTS; ++i) {
                if (&panel.m_Part[i] == c.sprite) {
                    at[i] = {int32_t(c.x), int32_t(c.y)};
                }
            }
        }
        return at;
    };
    auto at = draws();
    for (int32_t k = 0; k < 3; ++k) {
        EXPECT_EQ(at[CEvent_VS::P_ICON + k], place(CEvent_VS::P_BASE, 14 + k)) << "icon " << k;
        EXPECT_EQ(at.count(CEvent_VS::P_ICON + 3 + k), 0u) << "no second set";
    }
    EXPECT_EQ(at.count(CEvent_VS::P_WINS_OWN), 1u);
    std::vector<std::pair<std::string, std::pair<int32_t, int32_t>>> labels;
    for (const FontPrintCall& c : env.Texts().Prints()) {
        EXPECT_EQ(c.layer, 62) << c.text;
        labels.push_back({c.text, {c.x, c.y}});
    }
    const auto shifted = [](std::pair<int32_t, int32_t> p) {
        return std::pair<int32_t, int32_t>{p.first + 2, p.second + 1};
    };
    EXPECT_EQ(labels, (std::vector<std::pair<std::string, std::pair<int32_t, int32_t>>>{
                          {"最高到達フロア", shifted(place(CEvent_VS::P_DETAILS, 18))},
                          {"大会対人勝率（勝敗数）", shifted(place(CEvent_VS::P_DETAILS, 6))}}));
    panel.m_iAutoChosen = panel.m_iCpuRival = 1; // as against a CPU
    at = draws();
    for (int32_t part :
         {int32_t(CEvent_VS::P_DETAILS), int32_t(CEvent_VS::P_WINS_OWN), int32_t(CEvent_VS::P_RATE_OWN)}) {
        EXPECT_EQ(at.count(part), 0u) << part;
    }
    ASSERT_EQ(env.Texts().Prints().size(), 1u);
    EXPECT_EQ(env.Texts().Prints()[0].text, "大会対人勝率（勝敗数）");
}

// Each of the panel's buttons is drawn where its touch area is: the risk buttons hang on the base's
// elements 12 and 13, the explanation's button on the window's element 2 (an attached part stands
// on its parent element's value record), and each of the risk icons stands on its button; the
// details' figures, hung on its elements, stand on the window.
TEST_F(EventPanel, TheButtonsAndTheirIconsStandOnTheirTouchAreas)
{
    Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus.ClearEtcDispFlag(3);
    OnFloor(25);
    CEvent_VS panel(3400.0f);
    panel.Build();
    const std::vector<QuizPack::TouchGroup> groups = wzdev::ResultsTouchGroups();
    const auto rectOf = [&](const char* group, uint32_t id) {
        for (const QuizPack::TouchGroup& g : groups) {
            for (const QuizPack::TouchRect& r : g.rects) {
                if (g.name == group && r.id == id) {
                    return r;
                }
            }
        }
        ADD_FAILURE() << group << " " << id;
        return QuizPack::TouchRect{};
    };
    // The middle of a part's root where it is drawn (its attach, then its own matrix).
    const auto drawnAt = [&](int32_t part, int32_t parent, int32_t element) {
        const CSprite& s = panel.m_Part[part];
        jbMatrix attach, own, place;
        s.GetAttachMatrix(&panel.m_Part[parent], element, &attach);
        s.GetMatrix(&own);
        jbMultiplyMatrixAB(&place, &attach, &own);
        const SpriteElementValues* root = s.GetElementValues(0);
        const float x = root != nullptr ? root->x : 0.0f, y = root != nullptr ? root->y : 0.0f;
        return std::pair<float, float>{place.m[0] * x + place.m[4] * y + place.m[12],
                                       place.m[1] * x + place.m[5] * y + place.m[13]};
    };
    const auto inside = [](const QuizPack::TouchRect& r, float x, float y) {
        return x >= float(r.left) && x <= float(r.right) && y >= float(r.top) && y <= float(r.bottom);
    };
    const auto middle = [](const QuizPack::TouchRect& r) {
        return std::pair<float, float>{(float(r.left) + float(r.right) + 1.0f) / 2.0f,
                                       (float(r.top) + float(r.bottom) + 1.0f) / 2.0f};
    };
    Run(panel, 121);
    ASSERT_EQ(panel.m_Phase.Phase(), 5) << "the explanation";
    {
        const auto at = drawnAt(CEvent_VS::P_YES, CEvent_VS::P_WINDOW, 2);
        const auto want = middle(rectOf("vs/vs2", 0));
        EXPECT_NEAR(at.first, want.first, 1.0f) << "the explanation's button";
        EXPECT_NEAR(at.second, want.second, 1.0f) << "the explanation's button";
    }
    Tap(panel, 2);
    Run(panel, 60 + 30 + 31);
    ASSERT_EQ(panel.m_Phase.Phase(), 10) << "the count-down";
    std::map<int32_t, std::pair<float, float>> icons;
    env.Sprites().Clear();
    panel.Draw();
    for (const SpriteDrawCall& c : env.Sprites().Calls()) {
        for (int32_t k = 0; k < 6; ++k) {
            if (c.sprite == &panel.m_Part[CEvent_VS::P_ICON + k]) {
                icons[k] = {c.x, c.y};
            }
        }
    }
    for (int32_t b = 0; b < 2; ++b) {
        SCOPED_TRACE(b == 0 ? "the high risk button" : "the low risk button");
        const QuizPack::TouchRect r = rectOf("vs/vs", uint32_t(b));
        const auto at = drawnAt(CEvent_VS::P_HIGH + b, CEvent_VS::P_BASE, 12 + b);
        EXPECT_NEAR(at.first, middle(r).first, 1.0f);
        EXPECT_NEAR(at.second, middle(r).second, 1.0f);
        for (int32_t k = 0; k < 3; ++k) {
            ASSERT_EQ(icons.count(3 * b + k), 1u) << "icon " << k;
            const auto [x, y] = icons[3 * b + k];
            EXPECT_TRUE(inside(r, x, y)) << "icon " << k << " at " << x << ", " << y;
        }
    }
    // The details' figures hang on its elements too: each drawn on the window, below its row's
    // label (the record's on element 6, the best floor's on 18).
    const struct {
        int32_t part, element, label;
    } figures[] = {{CEvent_VS::P_WINS_OWN, 4, 6},    {CEvent_VS::P_WINS_RIVAL, 5, 6},
                   {CEvent_VS::P_RATE_OWN, 4, 6},    {CEvent_VS::P_RATE_RIVAL, 5, 6},
                   {CEvent_VS::P_RANK_OWN, 16, 18},  {CEvent_VS::P_RANK_RIVAL, 17, 18},
                   {CEvent_VS::P_FLOOR_OWN, 16, 18}, {CEvent_VS::P_FLOOR_RIVAL, 17, 18}};
    for (const auto& fig : figures) {
        const auto [x, y] = drawnAt(fig.part, CEvent_VS::P_DETAILS, fig.element);
        float lx = 0.0f, ly = 0.0f;
        ASSERT_TRUE(panel.m_Part[CEvent_VS::P_DETAILS].GetElementPlace(fig.label, &lx, &ly));
        EXPECT_TRUE(x >= 0.0f && x < 1024.0f && y > ly && y < 768.0f)
            << "part " << fig.part << " at " << x << ", " << y << ", its label at " << ly;
    }
    // A touch on the high button's middle takes the high risk.
    Tap(panel, 0);
    EXPECT_EQ(panel.m_iOwnChoice, 1);
}

} // namespace

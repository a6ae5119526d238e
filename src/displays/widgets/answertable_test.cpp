// answertable_test.cpp -- the answer tables frame by frame: the tables of each match kind, the
// parts' loading with its fall-backs, the score digits, the round-point add sequence, the survival
// lives, the walls, the monitor pages and a touch that switches them
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/ingame/qualifystate.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/answertable_testing.h"
#include "displays/widgets/itemmgr.h"
#include "game/cgame.h"
#include "game/game.h"
#include "game/gamemgr2_task.h"
#include "game/gamemgr2_testing.h"
#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphics/hyscreen.h"
#include "graphics/hytexture.h"
#include "graphics/hytexunit.h"
#include "graphicscore/jbmatrix.h"
#include "host/sysroot.h"
#include "player/playerdata.h"
#include "player/playerservices.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/tabledata.h"

namespace {

// The program's working directory <root>/run/bin, so that "../../data/table" lies under the root.
class ScopedCwd {
public:
    explicit ScopedCwd(const std::string& dir)
    {
        char buf[4096];
        m_old = getcwd(buf, sizeof buf) != nullptr ? buf : ".";
        std::filesystem::create_directories(dir);
        EXPECT_EQ(chdir(dir.c_str()), 0);
    }
    ~ScopedCwd() { EXPECT_EQ(chdir(m_old.c_str()), 0); }

private:
    std::string m_old;
};

void WriteFiles(const std::string& dir, const wzdev::DevFiles& files)
{
    for (const auto& [name, bytes] : files) {
        const std::filesystem::path path = std::filesystem::path(dir) / name;
        std::filesystem::create_directories(path.parent_path());
        FILE* fp = fopen(path.c_str(), "wb");
        ASSERT_NE(fp, nullptr) << path;
        fwrite(bytes.data(), 1, bytes.size(), fp);
        fclose(fp);
    }
}

wzbank::Drive TableBanks()
{
    wzbank::Drive d;
    wzdev::AddAnswerTableBanks(&d);
    return d;
}

// A camera on the tables' layer 49, at (0, 10, 75) looking at (0, 10, 0) with a field of 45
// degrees, and the whole window as layer 61's viewport: the four-player tables' touch areas then
// lie (from their corners (-7, 25.4, -5) and (14, -8, 0), about 927 pixels a unit at a distance of
// 75, turned a little towards the middle) between y 205 and 600, position 1's from x 340 to 585 and
// position 3's from 715 to 990.
class TableCamera {
public:
    TableCamera()
    {
        const jbVector eye = {0.0f, 10.0f, 75.0f}, target = {0.0f, 10.0f, 0.0f};
        m_camera = new HyCamera(&eye, &target, 0);
        m_camera->SetFovy(8192);
        m_camera->SetNear(1.0f);
        m_camera->SetFar(1000.0f);
        m_screen.SetViewport(0.0f, 0.0f, 1024.0f, 768.0f);
        m_screen.SetCenter(512.0f, 384.0f);
        m_oldCamera = DrawLayer_Get(49)->m_pCamera;
        m_oldScreen = DrawLayer_Get(61)->m_pScreen;
        DrawLayer_Get(49)->m_pCamera = m_camera;
        DrawLayer_Get(61)->m_pScreen = &m_screen;
    }
    ~TableCamera()
    {
        DrawLayer_Get(49)->m_pCamera = m_oldCamera;
        DrawLayer_Get(61)->m_pScreen = m_oldScreen;
        m_camera->Release();
    }
    TableCamera(const TableCamera&) = delete;
    TableCamera& operator=(const TableCamera&) = delete;

private:
    HyCamera* m_camera = nullptr;
    HyCamera* m_oldCamera = nullptr;
    HyScreen m_screen;
    HyScreen* m_oldScreen = nullptr;
};

class AnswerTables : public ::testing::Test {
protected:
    explicit AnswerTables(const wzbank::Drive& drive = TableBanks()) : m_cwd(env.Root().Path() + "/run/bin")
    {
        wztest::SetFrameDelta(1.0f);
        env.UseBanks(drive);
        wztest::GameState s;
        s.gameType = GAMETYPE_FOUR;
        s.myMemberNo = 0;
        s.rivalSeat = 2;
        for (auto& seat : s.seats) {
            seat.type = PLAYERTYPE_HUMAN;
            seat.name = "SEAT";
        }
        env.UseGame(s);
        WriteFiles(Shipped(), wzdev::AnswerTablePartFiles());
        wztest::WriteFile(Shipped() + "/item35.ini", AnswerTable_TestCatalogue());
        new_ItemMgr(env.Controller());
        const char* const banks[] = {"v2_tablestar", "v2_tablestar_sb", "kaitoudai_ds", "survival_battle",
                                     "v2_tablescore"};
        for (const char* bank : banks) {
            DataBankMgr_ReqLoad(bank, 0, 0);
        }
        // In before the tables: a table of a match goes on without the star sprites that are not
        // in yet when its parts are.
        for (int i = 0; i < 60 && !std::all_of(std::begin(banks), std::end(banks),
                                               [](const char* b) { return DataBankMgr_IsLoaded(b) != 0; });
             i++) {
            env.Step();
        }
    }
    ~AnswerTables() override
    {
        delete_TableDspMgr();
        delete_ItemMgr();
        ChrMgr_ClearAll();
        env.Step();
    }
    std::string Shipped() { return env.Root().Path() + "/data/table"; }
    std::string Delivered() { return env.Root().Host("/home/disk1/share/table"); }
    CPlayerData& Seat(int32_t s) { return *Game_GetSeatPlayerData(s); }
    // The manager with the tables of the kind, stepped until they are ready.
    void Tables(int32_t kind, int32_t count = 0)
    {
        new_TableDspMgr(env.Controller());
        TableDspMgr_NewTables(kind, count);
        Ready();
    }
    void Ready()
    {
        for (int i = 0; i < 60 && !TableDspMgr_IsReady(); i++) {
            env.Step();
        }
        ASSERT_EQ(TableDspMgr_IsReady(), 1);
    }
    int Sounds(const char* path)
    {
        int n = 0;
        for (const auto& s : env.Sounds().Calls()) {
            n += s.path == path;
        }
        return n;
    }

    wztest::ScreenEnv env;
    ScopedCwd m_cwd;
};

TEST_F(AnswerTables, EachMatchKindMakesItsTablesAndKeepsThoseThatExist)
{
    EXPECT_EQ(TableDspMgr_IsReady(), 1) << "no manager";
    new_TableDspMgr(env.Controller());
    EXPECT_EQ(TableDspMgr_IsReady(), 1) << "no tables";
    TableDspMgr_NewTables(0, 0);
    EXPECT_EQ(TableDspMgr_IsReady(), 0) << "the parts load over frames";
    std::vector<bool> present;
    for (int32_t s = 0; s < 4; s++) {
        present.push_back(AnswerTable_Of(s) != nullptr);
    }
    EXPECT_EQ(present, (std::vector<bool>{true, false, true, false})) << "kind 0: own and rival only";
    CAnswerTable* own = AnswerTable_Of(0);
    TableDspMgr_NewTables(0, 0);
    EXPECT_EQ(AnswerTable_Of(0), own) << "the table that exists stays";
    TableDspMgr_NewTables(2, 8);
    for (int32_t s = 0; s < 4; s++) {
        ASSERT_NE(AnswerTable_Of(s), nullptr);
    }
    EXPECT_EQ(AnswerTable_Of(0), own);
    EXPECT_EQ(AnswerTable_Of(1)->m_iKind, 2);
    EXPECT_EQ(AnswerTable_Of(1)->m_iLifeCapacity, 8);
    EXPECT_EQ(TableDspMgr_Get()->m_iMonitorPage, 0) << "a survival table resets the page";
    Ready();
    // Seats outside 0-3 reach no table and index nothing.
    for (int32_t seat : {-2, -1, 4, 99}) {
        TableDspMgr_SetScore(seat, 5);
        TableDspMgr_SetRoundPoint(seat, 5);
        TableDspMgr_SetPoint(seat, 5);
        TableDspMgr_SetDropOut(seat);
        TableDspMgr_SetOverlayHidden(seat, 1);
        TableDspMgr_SetCutInMode(seat, 1);
        EXPECT_EQ(TableDspMgr_GetDrawLayer(seat), -1);
        EXPECT_EQ(TableDspMgr_GetTableMatrix(seat), nullptr);
    }
    TableDspMgr_DeleteTables();
    EXPECT_EQ(AnswerTable_Of(0), nullptr);
    EXPECT_EQ(TableDspMgr_GetDrawLayer(0), -1);
}

// The parts are the item manager's records: a national champion's body is its frame's ranking
// variant (frame 5: item 156), loaded from the files that entry names whatever its number; a frame
// the catalogue lacks shows item 0.
TEST_F(AnswerTables, ThePartsAreTheEquippedItemsOfTheCatalogueWithTheFilesTheyName)
{
    delete_ItemMgr();
    wztest::WriteFile(Shipped() + "/item35.ini", AnswerTable_TestCatalogue() +
                                                     "[Type0-0156]\nname=CHAMPION\nmodel=champ\ntexture=champ\n"
                                                     "motion=champ\n");
    wzdev::DevFiles champ = wzdev::AnswerTablePartFile(0, 156, 3, 0xFFFFFF00u);
    for (auto& f : champ) {
        f.first = "table_a/champ" + f.first.substr(f.first.rfind('.'));
    }
    WriteFiles(Shipped(), champ);
    new_ItemMgr(env.Controller());
    for (int32_t s = 0; s < 4; s++) {
        Seat(s).m_ICCardData.m_PlayerStatus.Customize.TableFrame = 5;
        Seat(s).m_iNationalRank = s == 1 ? 0 : -1;
    }
    Tables(1);
    CAnswerTable* champion = AnswerTable_Of(1);
    EXPECT_EQ(champion->m_aPartId[TABLEPARTS_MAIN], 156);
    EXPECT_STREQ(champion->m_aItem[TABLEPARTS_MAIN].model, "champ");
    EXPECT_NE(champion->m_pObject[TABLEPARTS_MAIN], nullptr) << "its files loaded";
    EXPECT_EQ(AnswerTable_Of(0)->m_aPartId[TABLEPARTS_MAIN], 0) << "frame 5 is not in the catalogue";
    EXPECT_NE(AnswerTable_Of(0)->m_pObject[TABLEPARTS_MAIN], nullptr);
}

// Per part: what lies in the delivered and shipped folders, and what the table ends on.
struct LoadCase {
    const char* name;
    bool deliveredGood, deliveredBadCount, shippedGood;
    int32_t usesShipped, endId;
    bool drawn;
};

TEST_F(AnswerTables, APartFallsBackFromDeliveredToShippedToItemZeroAndOtherwiseStaysUndrawn)
{
    const LoadCase cases[] = {
        {"delivered", true, false, false, 0, 7, true},
        {"a delivered set with the wrong texture count: once more from shipped", false, true, true, 1, 7, true},
        {"missing everywhere: item 0 on shipped", false, false, false, 1, 0, true},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(Delivered());
        std::filesystem::remove_all(Shipped() + "/table_c/c0007.ddm");
        if (c.deliveredGood) {
            WriteFiles(Delivered(), wzdev::AnswerTablePartFile(2, 7, 2, 0xFF00FF00u));
        }
        if (c.deliveredBadCount) {
            wzdev::DevFiles f = wzdev::AnswerTablePartFile(2, 7, 2, 0xFF00FF00u);
            f[0] = wzdev::AnswerTablePartFile(2, 7, 1, 0xFF00FF00u)[0]; // one texture, the model lists two
            WriteFiles(Delivered(), f);
        }
        if (c.shippedGood) {
            WriteFiles(Shipped(), wzdev::AnswerTablePartFile(2, 7, 2, 0xFF00FF00u));
        }
        Seat(0).m_ICCardData.m_PlayerStatus.Customize.BoardFrame = 7; // the back part (item type 2)
        Tables(1);
        CAnswerTable* t = AnswerTable_Of(0);
        EXPECT_EQ(t->m_aUseShipped[TABLEPARTS_BACK], c.usesShipped);
        EXPECT_EQ(t->m_aPartId[TABLEPARTS_BACK], c.endId);
        EXPECT_EQ(t->m_pObject[TABLEPARTS_BACK] != nullptr, c.drawn);
        EXPECT_EQ(t->m_aUseShipped[TABLEPARTS_MAIN], 1) << "item 0 lies only in the shipped folder";
        EXPECT_NE(t->m_pObject[TABLEPARTS_MAIN], nullptr);
        EXPECT_EQ(t->m_pObject[TABLEPARTS_MARK], nullptr) << "the mark loads but never gets an object";
        EXPECT_NE(t->m_pModel[TABLEPARTS_MARK], nullptr);
        delete_TableDspMgr();
        env.Step();
    }
    // A part that fails with item 0 on shipped data stays without model; the table is ready.
    std::filesystem::remove(Shipped() + "/table_e/e0000.lno");
    Tables(1);
    EXPECT_EQ(AnswerTable_Of(0)->m_pObject[TABLEPARTS_BACKBOARD], nullptr);
    EXPECT_EQ(AnswerTable_Of(0)->IsReady(), 1);
}

// The podium's monitor shows the monitor layer's picture: the body's third texture is the layer's
// target while the table has its parts, and the body's own again when they go (a reset after a
// failing part, the table's end), so the set never releases the target as its own.
TEST_F(AnswerTables, TheBodysThirdTextureIsTheMonitorLayersPictureWhileThePartsLast)
{
    Tables(0);
    for (int32_t seat : {0, 2}) {
        SCOPED_TRACE(seat);
        CAnswerTable* t = AnswerTable_Of(seat);
        const HyTexSetFile* target = DrawLayer_GetTexture(11 + seat);
        ASSERT_NE(target, nullptr);
        ASSERT_NE(target->GetUnit(), nullptr);
        HyTexture* set = t->m_pTexSet[TABLEPARTS_MAIN];
        ASSERT_NE(set, nullptr);
        ASSERT_EQ(set->GetCount(), 3);
        EXPECT_EQ(set->GetUnit(wzdev::kTableMonitorTexture), target->GetUnit());
        EXPECT_NE(set->GetUnit(0), target->GetUnit());
        ASSERT_NE(t->m_pOwnMonitorUnit, nullptr);
        EXPECT_NE(t->m_pOwnMonitorUnit, target->GetUnit());
        HyTexUnit* own = t->m_pOwnMonitorUnit;
        t->ReleaseMonitorSurface();
        EXPECT_EQ(set->GetUnit(wzdev::kTableMonitorTexture), own) << "the set's own texture back";
        t->TakeMonitorSurface(DrawLayer_GetTexture(11 + seat));
        EXPECT_EQ(set->GetUnit(wzdev::kTableMonitorTexture), target->GetUnit());
        EXPECT_EQ(t->m_pOwnMonitorUnit, own) << "taken twice: the set's own texture is still the one kept";
    }
}

TEST_F(AnswerTables, DoublesTablesShareOnePairBodyAndAnOutOfRangeIdBecomesZero)
{
    Seat(1).m_ICCardData.m_PlayerStatus.Customize.BoardWallPaper = 522; // "no board": the member's own
    Seat(2).m_ICCardData.m_PlayerStatus.Customize.BoardWallPaper = 1003;
    Seat(3).m_ICCardData.m_PlayerStatus.Customize.TableCore = 60000; // replaced in doubles anyway
    Tables(3);
    const int32_t want[4][TABLEPARTS_NUM] = {
        {1000, 0, 1000, 1000, 1000},
        {1000, 0, 1000, 1000, 1001},
        {1001, 0, 1001, 1001, 1003},
        {1001, 0, 1001, 1001, 1003},
    };
    for (int32_t s = 0; s < 4; s++) {
        CAnswerTable* t = AnswerTable_Of(s);
        ASSERT_EQ(t->m_iPos, s);
        EXPECT_EQ(std::vector<int32_t>(t->m_aPartId, t->m_aPartId + TABLEPARTS_NUM),
                  std::vector<int32_t>(want[s], want[s] + TABLEPARTS_NUM))
            << "seat " << s;
    }
    delete_TableDspMgr();
    env.Step();
    Seat(1).m_ICCardData.m_PlayerStatus.Customize.TableFrame = 60000; // the body (item type 0)
    Tables(1);
    EXPECT_EQ(AnswerTable_Of(1)->m_aPartId[TABLEPARTS_MAIN], 0) << "above the item table";
}

TEST_F(AnswerTables, TheScoreShowsItsDigitsAndSignAndLeavesHigherPlacesAlone)
{
    Tables(1);
    CSprite& score = AnswerTable_Of(1)->m_Score;
    // The cell an element shows, on the sheet's grid of 4 x 4 cells.
    auto digit = [&](int32_t element) {
        const SpriteRect& r = score.GetElementState(element)->cell;
        return int32_t(r.ua * 4.0f + 0.5f) + 4 * int32_t(r.va * 4.0f + 0.5f);
    };
    struct Case {
        int32_t value, ones, tens, hundreds, sign;
    } cases[] = {
        {123, 3, 2, 1, 0},
        {-45, 5, 4, 1, 1}, // the hundreds stay as they were
        {7, 7, 4, 1, 0},
        {999, 9, 9, 9, 0},
    };
    for (const Case& c : cases) {
        TableDspMgr_SetScore(1, c.value);
        EXPECT_EQ(digit(1), c.ones) << c.value;
        EXPECT_EQ(digit(2), c.tens) << c.value;
        EXPECT_EQ(digit(3), c.hundreds) << c.value;
        EXPECT_EQ(digit(4), c.sign) << c.value;
        EXPECT_EQ(score.GetClip(), 2) << "back to the idle clip";
    }
}

// Every frame each podium shows its seat's place in the round being played, by the scores: the
// best 1, equal scores share the better place (the places after them are skipped). The rank
// sprite's element 1 shows the development sheet's cell n (of four by four), which says "n位".
TEST_F(AnswerTables, EachPodiumShowsItsSeatsPlaceByTheScores)
{
    Tables(1);
    gametest::ScopedGameMgr2 mgr;
    mgr.SetFinal(true);
    auto shown = [](int32_t seat) {
        const SpriteRect& r = AnswerTable_Of(seat)->m_Rank.GetElementState(1)->cell;
        return int32_t(r.ua * 4.0f + 0.5f) + 4 * int32_t(r.va * 4.0f + 0.5f);
    };
    struct Case {
        int32_t scores[4], places[4];
    } cases[] = {
        {{0, 261, 235, 163}, {4, 1, 2, 3}}, {{50, 80, 50, 80}, {3, 1, 3, 1}}, {{100, 90, 90, 10}, {1, 2, 2, 4}},
        {{10, 10, 10, 10}, {1, 1, 1, 1}},   {{-5, 0, 7, 7}, {4, 3, 1, 1}},
    };
    for (const Case& c : cases) {
        mgr.SetScores(c.scores);
        mgr.Step();
        env.Step();
        for (int32_t seat = 0; seat < 4; seat++) {
            EXPECT_EQ(shown(seat), c.places[seat]) << "seat " << seat << " of " << c.scores[0] << "/" << c.scores[1]
                                                   << "/" << c.scores[2] << "/" << c.scores[3];
        }
    }
    TableDspMgr_SetRankSleep(1); // held: new scores leave the podiums as they were
    mgr.SetScores({4, 3, 2, 1});
    mgr.Step();
    env.Step();
    EXPECT_EQ(shown(0), 4);
    EXPECT_EQ(shown(3), 1);
}

// The development data's board (tools/devdata/tabledata.h) clears the places a number lacks, also
// where the number before had them, and gives the sign cells of their own: none for 0 and up, the
// minus below.
class DevelopmentBoards : public AnswerTables {
protected:
    static wzbank::Drive Banks()
    {
        wzdev::QuizBankOptions o;
        for (const char* number : {"Wzv2_Tokuten_Num", "kaitoudai_Monitor_P5_Num"}) {
            o.leadingBlanks.insert(number);
            o.signCells[number] = wzdev::kQuizCellPlus;
        }
        wzbank::Drive d;
        wzdev::AddAnswerTableBanks(&d, o);
        return d;
    }
    DevelopmentBoards() : AnswerTables(Banks()) {}
    // The cell of the development number sheet (four by four) an element of the sprite shows.
    static int32_t Cell(const CSprite& s, int32_t element)
    {
        const SpriteRect& r = s.GetElementState(element)->cell;
        return int32_t(r.ua * 4.0f + 0.5f) + 4 * int32_t(r.va * 4.0f + 0.5f);
    }
};

TEST_F(DevelopmentBoards, TheScoreShowsOnlyThePlacesItsNumberHas)
{
    Tables(1);
    CSprite& score = AnswerTable_Of(1)->m_Score;
    auto cell = [&](int32_t element) { return Cell(score, element); };
    constexpr int32_t B = wzdev::kQuizCellBlank, P = wzdev::kQuizCellPlus, M = wzdev::kQuizCellMinus;
    EXPECT_EQ((std::vector<int32_t>{cell(1), cell(2), cell(3), cell(4)}), (std::vector<int32_t>{0, B, B, P}))
        << "the table's first score, 0";
    struct Case {
        int32_t value, ones, tens, hundreds, sign;
    } cases[] = {
        {123, 3, 2, 1, P}, {-45, 5, 4, B, M}, {7, 7, B, B, P}, {100, 0, 0, 1, P}, {-9, 9, B, B, M},
    };
    for (const Case& c : cases) {
        TableDspMgr_SetScore(1, c.value);
        for (int32_t frames : {0, 30}) { // and through the idle loop
            env.Step(frames);
            EXPECT_EQ(cell(1), c.ones) << c.value << " after " << frames;
            EXPECT_EQ(cell(2), c.tens) << c.value << " after " << frames;
            EXPECT_EQ(cell(3), c.hundreds) << c.value << " after " << frames;
            EXPECT_EQ(cell(4), c.sign) << c.value << " after " << frames;
        }
    }
}

// The title page's count: its sprite is hidden until the page shows, and a hidden sprite evaluates
// nothing, so the count's places must be set once it is shown (set before, the plates showed no
// digit); a later, shorter count leaves no place of the one before.
TEST_F(DevelopmentBoards, TheTitlePageShowsTheCountsPlaces)
{
    Tables(1);
    CSprite& count = AnswerTable_Of(1)->m_Monitor[CAnswerTable::MON_TITLENUM];
    auto cell = [&](int32_t element) { return Cell(count, element); };
    constexpr int32_t B = wzdev::kQuizCellBlank;
    struct Case {
        int32_t titles, ones, tens, hundreds;
    } cases[] = {{57, 7, 5, B}, {120, 0, 2, 1}, {3, 3, B, B}, {0, 0, B, B}, {1500, 9, 9, 9}};
    for (const Case& c : cases) {
        Seat(1).m_iTitleCount = c.titles;
        TableDspMgr_Get()->m_iMonitorPage = 2; // away, until the title page's sprites are gone
        env.Step(40);
        ASSERT_FALSE(count.IsVisible()) << c.titles;
        TableDspMgr_Get()->m_iMonitorPage = 6;
        for (int32_t frames : {1, 30}) { // its entry, and through the idle loop
            env.Step(frames);
            EXPECT_EQ(cell(1), c.ones) << c.titles << " after " << frames;
            EXPECT_EQ(cell(2), c.tens) << c.titles << " after " << frames;
            EXPECT_EQ(cell(3), c.hundreds) << c.titles << " after " << frames;
        }
    }
}

// The other pages' figures on their development places (tools/devdata/tabledata.h): the class in
// element 1 of the rank sprite (as it reads, the class itself), the rate's five places with its
// mark left of them, the points, the quiz kind's average place, and the genre with the page's
// strong or weak beside it. A page with no value poses frame 10, the places' blank; a shorter
// number after a longer shows none of its places (the development figures' ones blank the others).
TEST_F(DevelopmentBoards, TheOtherPagesShowTheirFiguresOnTheirPlaces)
{
    Tables(1);
    CAnswerTable* t = AnswerTable_Of(1);
    constexpr int32_t B = wzdev::kQuizCellBlank;
    const struct {
        int32_t page, rank;
        std::vector<int32_t> codes; // the plays, the last one last
        int32_t sprite;
        std::vector<int32_t> cells; // elements 1 up
        uint32_t power = 0;
    } cases[] = {
        {1, 3, {}, CAnswerTable::MON_RANK, {3}},
        {1, 14, {}, CAnswerTable::MON_RANK, {14}},
        // a pro's quiz power, ones first, clear above its highest place, then its mark (1: none)
        {1, 45, {}, CAnswerTable::MON_POWER, {0, B, B, B, B, B, 1}, 0},
        {1, 45, {}, CAnswerTable::MON_POWER, {4, 0, 3, B, B, B, 0}, 304},
        {2, 0, {}, CAnswerTable::MON_RATENUM, {B, B, B, B, B, 0}},
        // top two places 4 of 8: 5000, mark 0; the last five 3, 2, 1, 0, 3: (1 + 2 + 3 + 4 + 1) x 20
        {2, 0, {1, 0, 3, 3, 0, 1, 2, 3}, CAnswerTable::MON_RATENUM, {0, 0, 0, 5, B, 0}},
        {2, 0, {3, 2, 3, 3}, CAnswerTable::MON_RATENUM, {0, 0, 0, 0, 1, 2}},
        {2, 0, {3, 2, 0, 1, 1, 3, 2, 3, 2, 1, 3}, CAnswerTable::MON_RATENUM, {3, 6, 3, 6, B, 1}}, // 7 of 11: 6363
        {3, 0, {}, CAnswerTable::MON_POINTSNUM, {B, B, B}},
        {3, 0, {1, 0, 3, 3, 0, 1, 2, 3}, CAnswerTable::MON_POINTSNUM, {0, 2, 2}},
        {4, 0, {}, CAnswerTable::MON_KINDRANK, {B, B, B}}, // no four-player kind current
        {7, 0, {}, CAnswerTable::MON_GENRE, {5, 0}},
        {8, 0, {}, CAnswerTable::MON_GENRE, {2, 1}},
    };
    for (const auto& c : cases) {
        CPlayerData& p = Seat(1);
        p.m_ICCardData.m_PlayData = PlayData{};
        for (const int32_t code : c.codes) {
            p.m_ICCardData.m_PlayData.AddResult(code, 0);
        }
        p.m_ICCardData.m_PlayerStatus.RankV3 = uint8_t(c.rank);
        p.m_ICCardData.m_PlayerStatus.Power = c.power;
        p.m_ICCardData.m_PlayerStatus.StrongGenre = 5;
        p.m_ICCardData.m_PlayerStatus.WeakGenre = 2;
        TableDspMgr_Get()->m_iMonitorPage = 0; // away, until the page's sprites are gone
        env.Step(40);
        TableDspMgr_Get()->m_iMonitorPage = c.page;
        CSprite& s = t->m_Monitor[c.sprite];
        for (int32_t frames : {1, 30}) { // its entry, and through the idle loop
            env.Step(frames);
            for (size_t e = 0; e < c.cells.size(); ++e) {
                EXPECT_EQ(Cell(s, int32_t(e + 1)), c.cells[e])
                    << "page " << c.page << " element " << e + 1 << " after " << frames;
            }
        }
    }
}

// The base marks the frame its page poses by that number's cell on its element 1 (the class's or
// the page's number, one higher for the best of the seats); the page's figure stands in a cell of
// another colour, so that a reading of the figure's places by its colour takes in no mark.
TEST_F(DevelopmentBoards, EachPagesFigureStandsInACellItsPagesMarkNeverShows)
{
    Tables(1);
    CAnswerTable* t = AnswerTable_Of(1);
    const struct {
        int32_t page, rank;
        std::vector<int32_t> own, other; // the plays of seat 1 and of seat 2, the last one last
        int32_t titles, sprite, frame;
    } cases[] = {
        {1, 45, {}, {}, 0, CAnswerTable::MON_RANK, 2}, // a pro class, with its quiz power
        {1, 45, {}, {}, 0, CAnswerTable::MON_POWER, 2},
        {1, 3, {}, {}, 0, CAnswerTable::MON_RANK, 0},
        {2, 0, {0, 2, 3}, {0}, 0, CAnswerTable::MON_RATENUM, 6}, // 6666 against 0: the best
        {2, 0, {0}, {3}, 0, CAnswerTable::MON_RATENUM, 5},
        {3, 0, {}, {0}, 0, CAnswerTable::MON_POINTSNUM, 6}, // 0 against 400: the lowest
        {6, 0, {}, {}, 9, CAnswerTable::MON_TITLENUM, 10},  // 9 titles against 0: the best
        {7, 0, {}, {}, 0, CAnswerTable::MON_GENRE, 11},
    };
    for (const auto& c : cases) {
        for (int32_t seat = 0; seat < 4; ++seat) {
            Seat(seat).m_ICCardData.m_PlayData = PlayData{};
            Seat(seat).m_iTitleCount = 0;
        }
        for (const int32_t code : c.own) {
            Seat(1).m_ICCardData.m_PlayData.AddResult(code, 0);
        }
        for (const int32_t code : c.other) {
            Seat(2).m_ICCardData.m_PlayData.AddResult(code, 0);
        }
        Seat(1).m_ICCardData.m_PlayerStatus.RankV3 = uint8_t(c.rank);
        Seat(1).m_iTitleCount = c.titles;
        TableDspMgr_Get()->m_iMonitorPage = 0; // away, until the page's sprites are gone
        env.Step(40);
        TableDspMgr_Get()->m_iMonitorPage = c.page;
        env.Step(30);
        const int32_t mark = Cell(t->m_Monitor[CAnswerTable::MON_BASE], 1);
        EXPECT_EQ(mark, c.frame) << "page " << c.page;
        EXPECT_NE(Cell(t->m_Monitor[c.sprite], 0), mark) << "page " << c.page << " frame " << c.frame;
    }
}

// Where the rank page's quiz power is drawn: on the rank sprite's element 17 while that element
// shows (its root taking the element's place), else where its own animation puts it. The
// development rank sprite's element 17 holds the power on its own row (tools/devdata/tabledata.h),
// so the power stands about the pages' middle as the other page sprites, and the element draws
// nothing; a board whose element 17
// stands 30 to the right and 20 lower moves it by as much (the page is drawn upside down: y less).
class MovedPowerElement : public AnswerTables {
protected:
    static wzbank::Drive Banks()
    {
        wzdev::QuizBankOptions o;
        o.placeElements[wzdev::kTableRankFigure.anim][wzdev::kTableRankPowerElement] = {
            30.0f, wzdev::kTablePowerFigure.y + 20.0f};
        wzbank::Drive d;
        wzdev::AddAnswerTableBanks(&d, o);
        return d;
    }
    MovedPowerElement() : AnswerTables(Banks()) {}
};
// Seat 1's table shows the rank page of a pro class, with its quiz power.
void ShowProRankPage(wztest::ScreenEnv& env, CPlayerData& seat)
{
    seat.m_ICCardData.m_PlayerStatus.RankV3 = 45;
    TableDspMgr_Get()->m_iMonitorPage = 1;
    env.Step(30);
}
// The place (x, y) the power of seat 1's table is drawn at.
bool PowerDrawnAt(wztest::ScreenEnv& env, float* x, float* y)
{
    env.Sprites().Clear();
    TableDspMgr_DrawTables();
    for (const SpriteDrawCall& c : env.Sprites().Calls()) {
        if (c.sprite == &AnswerTable_Of(1)->m_Monitor[CAnswerTable::MON_POWER]) {
            *x = c.x;
            *y = c.y;
            return true;
        }
    }
    return false;
}
TEST_F(DevelopmentBoards, TheQuizPowerStandsOnTheRankSpritesElement17)
{
    Tables(1);
    ShowProRankPage(env, Seat(1));
    const SpriteElementValues* at =
        AnswerTable_Of(1)->m_Monitor[CAnswerTable::MON_RANK].GetElementValues(wzdev::kTableRankPowerElement);
    ASSERT_NE(at, nullptr) << "the development rank sprite's element 17";
    EXPECT_EQ(at->hide, 0);
    // A place only: neither it nor the elements between the class and it draw anything.
    const CSprite& rank = AnswerTable_Of(1)->m_Monitor[CAnswerTable::MON_RANK];
    for (int32_t e = 2; e <= wzdev::kTableRankPowerElement; ++e) {
        EXPECT_EQ(rank.GetElementState(e)->visible, 0) << e;
    }
    float x = 0.0f, y = 0.0f;
    ASSERT_TRUE(PowerDrawnAt(env, &x, &y));
    EXPECT_EQ(x, 256.0f);
    EXPECT_EQ(y, 640.0f);
}
TEST_F(MovedPowerElement, TheQuizPowerFollowsElement17WhileItShows)
{
    Tables(1);
    ShowProRankPage(env, Seat(1));
    float x = 0.0f, y = 0.0f;
    ASSERT_TRUE(PowerDrawnAt(env, &x, &y));
    EXPECT_EQ(x, 256.0f + 30.0f);
    EXPECT_EQ(y, 640.0f - 20.0f);
    // Hidden, the element places nothing: the power's own place.
    AnswerTable_Of(1)->m_Monitor[CAnswerTable::MON_RANK].GetElementValues(wzdev::kTableRankPowerElement)->hide = 1;
    ASSERT_TRUE(PowerDrawnAt(env, &x, &y));
    EXPECT_EQ(x, 256.0f);
    EXPECT_EQ(y, 640.0f);
}

// The monitor's pages are drawn into the seat's monitor layer about (256, 640), the touch prompt
// (no page yet: on display position 0's table) 8 pixels lower; nothing of them while the overlay
// is hidden, nor on a doubles table, whose monitor shows the pair's figures.
TEST_F(AnswerTables, ThePagesAreDrawnIntoEachSeatsMonitorLayer)
{
    Tables(1);
    const auto drawnAt = [&](const CSprite& s, int32_t* layer, float* x, float* y) {
        env.Sprites().Clear();
        TableDspMgr_DrawTables();
        for (const SpriteDrawCall& c : env.Sprites().Calls()) {
            if (c.sprite == &s) {
                *layer = c.layer;
                *x = c.x;
                *y = c.y;
                return true;
            }
        }
        return false;
    };
    int32_t layer = -1;
    float x = 0.0f, y = 0.0f;
    ASSERT_TRUE(drawnAt(AnswerTable_Of(0)->m_Monitor[CAnswerTable::MON_TOUCH], &layer, &x, &y));
    EXPECT_EQ(layer, 11);
    EXPECT_EQ(x, 256.0f);
    EXPECT_EQ(y, 648.0f);
    EXPECT_FALSE(drawnAt(AnswerTable_Of(1)->m_Monitor[CAnswerTable::MON_TOUCH], &layer, &x, &y));

    TableDspMgr_Get()->m_iMonitorPage = 6;
    env.Step();
    for (int32_t seat = 0; seat < 4; seat++) {
        for (int32_t sprite : {CAnswerTable::MON_BASE, CAnswerTable::MON_TITLECAPTION, CAnswerTable::MON_TITLENUM}) {
            ASSERT_TRUE(drawnAt(AnswerTable_Of(seat)->m_Monitor[sprite], &layer, &x, &y)) << seat << " " << sprite;
            EXPECT_EQ(layer, 11 + seat);
            EXPECT_EQ(x, 256.0f);
            EXPECT_EQ(y, 640.0f);
        }
    }
    TableDspMgr_SetOverlayHidden(1, 1);
    EXPECT_FALSE(drawnAt(AnswerTable_Of(1)->m_Monitor[CAnswerTable::MON_TITLENUM], &layer, &x, &y));
    EXPECT_TRUE(drawnAt(AnswerTable_Of(2)->m_Monitor[CAnswerTable::MON_TITLENUM], &layer, &x, &y));

    delete_TableDspMgr();
    Tables(3);
    TableDspMgr_Get()->m_iMonitorPage = 2;
    env.Step();
    env.Sprites().Clear();
    TableDspMgr_DrawTables();
    for (const SpriteDrawCall& c : env.Sprites().Calls()) {
        EXPECT_NE(c.sprite, &AnswerTable_Of(0)->m_Monitor[CAnswerTable::MON_BASE]) << "a doubles monitor";
    }
}

// The star total plays its change clip 5, then the idle look of the value: clip 2 below 11, 3 up
// to 20, 4 above. A doubles gauge shows a count below 10 looping in clip 2; from 10 on it plays
// clip 0 once from frame 999 (full) and is flagged.
TEST_F(AnswerTables, TheStarTotalAndTheDoublesGaugesTakeTheirClipsByTheValue)
{
    Tables(1);
    CAnswerTable* t = AnswerTable_Of(1);
    const struct {
        int32_t v, idle;
    } totals[] = {{-3, 2}, {10, 2}, {11, 3}, {20, 3}, {21, 4}, {99, 4}};
    for (const auto& c : totals) {
        t->m_StarTotal.SetClip(2); // not in the change clip: the rule runs
        TableDspMgr_SetRoundPoint(1, c.v);
        EXPECT_EQ(t->m_StarTotal.GetClip(), 5) << c.v;
        EXPECT_EQ(t->m_StarTotal.GetNextClip(), c.idle) << c.v;
    }
    delete_TableDspMgr();
    env.Step();
    Tables(3);
    CAnswerTable* d = AnswerTable_Of(1);
    const struct {
        int32_t v, clip, loop, flag;
    } gauges[] = {{-2, 2, 1, 0}, {0, 2, 1, 0}, {9, 2, 1, 0}, {10, 0, 0, 1}, {15, 0, 0, 1}};
    for (const auto& c : gauges) {
        TableDspMgr_SetRoundPoint(1, c.v);
        for (int32_t g = 0; g < 2; ++g) {
            EXPECT_EQ(d->m_DsGauge[g].GetClip(), c.clip) << c.v << " gauge " << g;
            EXPECT_EQ(d->m_DsGauge[g].GetLoop(), c.loop) << c.v << " gauge " << g;
            EXPECT_EQ(d->m_aDsGaugeFlag[g], c.flag) << c.v << " gauge " << g;
        }
        if (c.clip == 0) {
            EXPECT_GE(d->m_DsGauge[0].GetFrame(), float(d->m_DsGauge[0].GetClipLength())) << "from its last frame";
        }
    }
}

TEST_F(AnswerTables, TheAddSequencePausesThenCountsOneStarAStep)
{
    Tables(1);
    env.Sounds().Clear();
    TableDspMgr_AddRoundPoint(1, 2, -3, 0);
    CAnswerTable* t = AnswerTable_Of(1);
    EXPECT_EQ(t->m_iAddStart, 5);
    EXPECT_EQ(t->m_iAddSteps, -3);
    // The frames: stars start 1 frame on, the pause ends past 60 frames (61), the bonus and the
    // step test take a frame each, the step runs the next frame: 65; then past 25 frames (26),
    // and three frames to the next step: every 29 frames.
    std::vector<int> at;
    std::vector<int32_t> shown;
    for (int f = 1; f <= 200; f++) {
        env.Sounds().Clear();
        env.Step();
        if (Sounds("se/336_star_subtract.adx") == 1) {
            at.push_back(f);
            shown.push_back(t->m_iAddShown);
        }
        EXPECT_EQ(Sounds("se/335_star_add.adx"), 0);
    }
    EXPECT_EQ(at, (std::vector<int>{65, 94, 123}));
    EXPECT_EQ(shown, (std::vector<int32_t>{4, 3, 2}));
    EXPECT_FALSE(t->IsAddRunning());
    // Clamps: eight added are five steps; the start is held to -99..99.
    const struct {
        int32_t total, added, start, steps;
    } clamps[] = {{150, 8, 99, 5}, {-150, -2, -99, -2}, {3, -9, 12, -5}};
    for (const auto& c : clamps) {
        TableDspMgr_AddRoundPoint(1, c.total, c.added, 0);
        EXPECT_EQ(t->m_iAddStart, c.start) << c.total;
        EXPECT_EQ(t->m_iAddSteps, c.steps) << c.added;
    }
}

TEST_F(AnswerTables, ABonusSoundsOnlyForTheOwnSeatAndATouchNeverSwitchesThePageDuringTheSequence)
{
    env.UseDevices();
    TableCamera camera;
    Tables(1);
    TableDspMgr_DrawTables();
    for (int32_t seat : {0, 1}) {
        env.Sounds().Clear();
        TableDspMgr_AddRoundPoint(seat, 3, 1, 1);
        env.Step(3);
        EXPECT_EQ(Sounds("se/349_bonus.adx"), seat == 0 ? 1 : 0) << seat;
    }
    const int32_t before = TableDspMgr_Get()->m_iMonitorPage;
    env.Touch(450.0f, 400.0f); // the table of position 1
    env.Step(2);
    env.Release();
    env.Step(2);
    EXPECT_EQ(TableDspMgr_Get()->m_iMonitorPage, before);
}

TEST_F(AnswerTables, ATouchOnATableStepsThePageWithTheSwitchSoundButNotOnAnAvatar)
{
    env.UseDevices();
    Tables(1);
    auto touch = [&](float x, float y) {
        env.Sounds().Clear();
        env.Touch(x, y);
        env.Step(2);
        env.Release();
        env.Step(2);
        return TableDspMgr_Get()->m_iMonitorPage;
    };
    ASSERT_EQ(TableDspMgr_Get()->m_iMonitorPage, -1);
    EXPECT_EQ(touch(450.0f, 400.0f), -1) << "no camera on the tables' layer: no area";
    TableCamera camera;
    TableDspMgr_DrawTables(); // as the quiz screen draws them: their matrices taken
    EXPECT_EQ(touch(450.0f, 400.0f), 6) << "from no page: page 1's next";
    EXPECT_EQ(Sounds("se/446_info_switch.adx"), 1);
    EXPECT_EQ(touch(900.0f, 580.0f), 2) << "position 3's table";
    const struct {
        float x, y;
        const char* where;
    } kMisses[] = {
        {450.0f, 150.0f, "above the tables"}, {450.0f, 660.0f, "below them"}, {1010.0f, 400.0f, "right of them"}};
    for (const auto& m : kMisses) {
        EXPECT_EQ(touch(m.x, m.y), 2) << m.where;
    }
    // While a qualifying result is up, no touch turns the page.
    QualifyState_SetUp(QUALIFY_FOUR, 1);
    EXPECT_EQ(touch(450.0f, 400.0f), 2) << "a qualifying result up";
    QualifyState_SetUp(QUALIFY_DOUBLES, 1);
    QualifyState_SetUp(QUALIFY_FOUR, 0);
    EXPECT_EQ(touch(450.0f, 400.0f), 3) << "the four-player result gone (the doubles one counts in DOUBLES only)";
    QualifyState_SetUp(QUALIFY_DOUBLES, 0);
    // The rectangles a quiz mode gives the character manager cancel the hit (the second one here).
    ASSERT_EQ(ChrMgr_Create(env.Controller()), 1);
    const float rects[8] = {0, 0, 10, 10, 400, 350, 500, 450};
    ChrMgr_SetTouchExclusion(rects);
    EXPECT_EQ(touch(450.0f, 400.0f), 3) << "inside a rectangle of the characters";
    EXPECT_EQ(Sounds("se/446_info_switch.adx"), 0);
}

// After page 4 a touch shows page 5, the kind's statistic, only while the match manager's quiz
// kind is a four-player kind (16-28); for any other it goes on to page 7.
TEST_F(AnswerTables, PageFiveFollowsPageFourOnlyWhileTheQuizKindIsAFourPlayerKind)
{
    env.UseDevices();
    Tables(1);
    TableCamera camera;
    TableDspMgr_DrawTables();
    gametest::ScopedGameMgr2 mgr;
    const int32_t cases[][2] = {{15, 7}, {16, 5}, {28, 5}, {29, 7}}; // quiz kind, page after 4
    for (const auto& c : cases) {
        mgr->m_QuizKind = c[0];
        TableDspMgr_Get()->m_iMonitorPage = 4;
        env.Touch(450.0f, 400.0f);
        env.Step(2);
        env.Release();
        env.Step(2);
        EXPECT_EQ(TableDspMgr_Get()->m_iMonitorPage, c[1]) << "quiz kind " << c[0];
    }
}

TEST(AnswerTablePages, TheNextPageOfEveryPageAndKind)
{
    // {1, 6, 3, 4, 5, 7, 2, 8, 0} indexed by the page; -1 counts as 1; 5 skipped outside the
    // four-player kinds; doubles count 0-3, from round index 2 on 3 and above wrap.
    const struct {
        int32_t page, doubles, round, fourKind, next;
    } cases[] = {
        {-1, 0, 0, 1, 6}, {0, 0, 0, 1, 1}, {1, 0, 0, 1, 6}, {2, 0, 0, 1, 3}, {3, 0, 0, 1, 4}, {4, 0, 0, 1, 5},
        {5, 0, 0, 1, 7},  {6, 0, 0, 1, 2}, {7, 0, 0, 1, 8}, {8, 0, 0, 1, 0}, {4, 0, 0, 0, 7}, {3, 0, 0, 0, 4},
        {-1, 1, 0, 1, 2}, {0, 1, 0, 1, 1}, {2, 1, 0, 1, 3}, {3, 1, 0, 1, 0}, {2, 1, 2, 1, 0}, {1, 1, 2, 1, 2},
    };
    for (const auto& c : cases) {
        const int32_t next = TableDspMgr_NextPage(c.page, c.doubles, c.round, c.fourKind);
        EXPECT_EQ(next, c.next) << c.page << " doubles " << c.doubles << " round " << c.round;
        EXPECT_NE(next, c.page) << "no page maps to itself";
    }
}

TEST(AnswerTablePages, TheMonitorsValuesMarksAndBestMarker)
{
    const struct {
        int32_t rate, mark;
    } marks[] = {{0, 0}, {5499, 0}, {5500, 1}, {6499, 1}, {6500, 2}, {10000, 2}};
    for (const auto& m : marks) {
        EXPECT_EQ(AnswerTable_RateMark(m.rate), m.mark) << m.rate;
    }
    CPlayerData p;
    int32_t v = -1;
    EXPECT_EQ(AnswerTable_PageValue(2, &p, 0, &v), 0) << "no history, no rate";
    // Eight plays: codes 3, 2, 1, 0, 3, 3, 0, 1 (the last one first): top two places 4 of 8.
    for (int32_t code : {1, 0, 3, 3, 0, 1, 2, 3}) {
        p.m_ICCardData.m_PlayData.AddResult(code, 0);
    }
    ASSERT_EQ(AnswerTable_PageValue(2, &p, 0, &v), 1);
    EXPECT_EQ(v, 5000);
    ASSERT_EQ(AnswerTable_PageValue(3, &p, 0, &v), 1);
    EXPECT_EQ(v, (1 + 2 + 3 + 4 + 1) * 100 / 5) << "the mean of 4 - code over the last five";
    // A level-1 CPU in league 2: 3 + id mod 6, so 3 to 8; a league beyond 3 counts as 3.
    for (int32_t id = 0; id < 30; id++) {
        const int32_t n = AnswerTable_CpuTitleCount(2, id);
        EXPECT_GE(n, 3);
        EXPECT_LE(n, 8);
        EXPECT_EQ(AnswerTable_CpuTitleCount(9, id), 7 + id % 9);
    }
    const int32_t has[4] = {1, 1, 1, 0};
    const int32_t same[4] = {50, 50, 50, 99};
    EXPECT_EQ(AnswerTable_IsBest(same, has, 0, 1), 0) << "a value all seats share marks nothing";
    const int32_t spread[4] = {70, 50, 60, 99};
    EXPECT_EQ(AnswerTable_IsBest(spread, has, 0, 1), 1);
    EXPECT_EQ(AnswerTable_IsBest(spread, has, 1, 0), 1) << "lowest";
    EXPECT_EQ(AnswerTable_IsBest(spread, has, 2, 1), 0);
    EXPECT_EQ(AnswerTable_IsBest(spread, has, 3, 1), 0) << "a seat without value";
}

TEST_F(AnswerTables, ThePagesSetTheirBaseFramesAndThePageOneToggleComesEvery180Frames)
{
    Seat(1).m_ICCardData.m_PlayerStatus.RankV3 = 45;
    Tables(1);
    TableDspMgr_Get()->m_iMonitorPage = 1;
    env.Step();
    CAnswerTable* t = AnswerTable_Of(1);
    EXPECT_EQ(t->m_iBaseFrame, 2) << "class 40 and above";
    EXPECT_TRUE(t->m_Monitor[CAnswerTable::MON_POWER].IsVisible()) << "quiz power from class 40";
    EXPECT_EQ(t->m_iRankToggle, 0);
    env.Step(180);
    EXPECT_EQ(t->m_iRankToggle, 0) << "180 frames are not past 180";
    env.Step();
    EXPECT_EQ(t->m_iRankToggle, 1);
    TableDspMgr_Get()->m_iMonitorPage = 7;
    env.Step();
    EXPECT_EQ(t->m_iBaseFrame, 11);
    EXPECT_FALSE(t->m_Monitor[CAnswerTable::MON_RANK].IsVisible()) << "hidden at once on a change";
}

// A player's per-kind summary as his profile brings it: the average place x 100 of kind k at byte
// 2 (k - 16), the kind's statistic at byte 42 + 2 (k - 16) (-1: not played), little-endian.
void PutSummary(CPlayerData& p, int32_t kind, int16_t average, int16_t statistic)
{
    p.m_iSummaryValid = 1;
    memcpy(&p.m_Summary[2 * (kind - 16)], &average, 2);
    memcpy(&p.m_Summary[42 + 2 * (kind - 16)], &statistic, 2);
}

// Pages 4 and 5 show a seat's summary of the current four-player kind (17: a rate, the highest
// best, mark 1): a kind not played shows no statistic, another kind's figures are not read; page 6
// the title count, the own one from the title manager, another cabinet's from his profile.
TEST_F(AnswerTables, TheKindPagesAndTheTitleCountShowEachSeatsOwnFigures)
{
    const int16_t averages[4] = {250, 180, 0, 320}, statistics[4] = {4500, 6000, -1, 3000};
    for (int32_t seat = 0; seat < 4; seat++) {
        PutSummary(Seat(seat), 17, averages[seat], statistics[seat]);
        PutSummary(Seat(seat), 18, 100, 9999);
    }
    const struct {
        int32_t page, seat, kind, found, value;
    } values[] = {{4, 0, 17, 1, 250}, {4, 2, 17, 1, 0},    {4, 3, 18, 1, 100}, {5, 1, 17, 1, 6000},
                  {5, 2, 17, 0, 0},   {5, 3, 18, 1, 9999}, {5, 3, 29, 0, 0},   {4, 3, 29, 1, 0}};
    for (const auto& c : values) {
        int32_t v = 0;
        EXPECT_EQ(AnswerTable_PageValue(c.page, &Seat(c.seat), c.kind, &v), c.found) << c.page << " " << c.seat;
        if (c.found) {
            EXPECT_EQ(v, c.value) << c.page << " " << c.seat << " kind " << c.kind;
        }
    }
    const struct {
        int32_t kind, mark, highest;
    } kinds[] = {{16, 0, 0}, {17, 1, 1}, {18, 1, 1}, {19, 2, 1}, {20, 0, 0}, {23, 1, 0},
                 {24, 1, 1}, {25, 1, 1}, {26, 1, 0}, {27, 1, 1}, {28, 0, 0}};
    for (const auto& k : kinds) {
        EXPECT_EQ(AnswerTable_KindStatMark(k.kind), k.mark) << k.kind;
        EXPECT_EQ(AnswerTable_PageHighestIsBest(5, k.kind), k.highest) << k.kind;
    }
    EXPECT_EQ(AnswerTable_PageHighestIsBest(4, 17), 0) << "the lowest place";
    EXPECT_EQ(AnswerTable_PageHighestIsBest(6, 16), 1);

    Seat(0).m_iPlayerType = PLAYERTYPE_MINE;
    Seat(0).m_iTitleCount = 3;
    Seat(1).m_iTitleCount = 57;
    PlayerServices titles = PlayerSvc();
    titles.getTitleCount = [](const CPlayerData*) { return 120; };
    PlayerServices_Set(&titles);
    Tables(1);
    TableDspMgr_Get()->m_iMonitorPage = 6;
    env.Step();
    const int32_t frames[4] = {10, 9, 9, 9}; // the own 120 is the best
    for (int32_t seat = 0; seat < 4; seat++) {
        EXPECT_EQ(AnswerTable_Of(seat)->m_iBaseFrame, frames[seat]) << seat;
    }
    EXPECT_EQ(Seat(0).m_iTitleCount, 120) << "the own count from the title manager, kept with the record";
    EXPECT_EQ(Seat(1).m_iTitleCount, 57) << "another cabinet's as his profile brought it";
    PlayerServices_Set(nullptr);
    // Without a four-player manager no kind is current: page 4 shows every seat blank, page 5 none.
    TableDspMgr_Get()->m_iMonitorPage = 4;
    env.Step();
    EXPECT_EQ(AnswerTable_Of(1)->m_iBaseFrame, 7);
    EXPECT_TRUE(AnswerTable_Of(1)->m_Monitor[CAnswerTable::MON_KINDRANK].IsVisible());
}

TEST_F(AnswerTables, TheLifeCapacityTakesOneOfFourLayouts)
{
    const struct {
        int32_t count, capacity;
    } cases[] = {{6, 6}, {8, 8}, {7, 10}, {3, 10}, {10, 10}, {12, 12}, {15, 12}};
    for (const auto& c : cases) {
        Tables(2, c.count);
        EXPECT_EQ(AnswerTable_Of(0)->m_iLifeCapacity, c.capacity) << c.count;
        delete_TableDspMgr();
        env.Step();
    }
}

TEST_F(AnswerTables, LivesGoOutWithExplosionsAndOneSoundPerFlag)
{
    Tables(2, 10);
    CAnswerTable* t = AnswerTable_Of(1);
    TableDspMgr_InitPoint(1, 5);
    TableDspMgr_InitPoint(2, 5);
    env.Step();
    env.Sounds().Clear();
    TableDspMgr_SetPoint(1, 3);
    TableDspMgr_SetPoint(2, 3);
    for (int32_t i = 0; i < 3; i++) {
        EXPECT_EQ(t->m_LifeIcon[i].GetClip(), 6) << "lit icons play the loss " << i;
    }
    for (int32_t i = 3; i < 5; i++) {
        EXPECT_EQ(t->m_LifeIcon[i].GetClip(), 1) << "out " << i;
        EXPECT_TRUE(t->m_Explosion[i].IsVisible());
        EXPECT_FLOAT_EQ(t->m_Explosion[i].GetDelay(), 10.0f);
    }
    EXPECT_FALSE(t->m_Explosion[5].IsVisible()) << "was out already";
    env.Step();
    EXPECT_EQ(Sounds("se/510_life_bossyu.adx"), 1) << "two tables, one flag, one sound";
    env.Sounds().Clear();
    TableDspMgr_SetPoint(1, 3);
    env.Step();
    EXPECT_EQ(Sounds("se/510_life_bossyu.adx"), 0) << "the same count again";
    TableDspMgr_SetPoint(1, 40);
    EXPECT_EQ(t->m_iLives, 10) << "held to the capacity";
    EXPECT_TRUE(t->m_LifeFull.IsVisible());
    env.Step();
    EXPECT_EQ(Sounds("se/510_life_haifu.adx"), 1);
    // Holding keeps the loss animation off.
    TableDspMgr_HoldLives(1);
    EXPECT_EQ(t->m_iLifeHold, 1010);
    TableDspMgr_PlayLifeLoss(2);
    EXPECT_NE(t->m_LifeIcon[9].GetClip(), 6);
    EXPECT_EQ(AnswerTable_Of(2)->m_LifeIcon[2].GetClip(), 6) << "the table that does not hold";
}

// A doubles pair's total is the sum its two members' score plates of the quiz screen show, while
// both plates are up; a pair with a plate down keeps the total it showed.
TEST_F(AnswerTables, APairsTotalIsWhatItsMembersScorePlatesShow)
{
    wztest::QuizScreen quiz{env};
    g_pGame->m_GameType = GAMETYPE_DOUBLES;
    Tables(3);
    for (int32_t pos = 0; pos < 4; pos++) {
        quiz.Start(DSP_NAMEPLATE_SEAT_0 + pos);
    }
    const int32_t scores[4] = {30, 12, 7, 5};
    for (int32_t member = 0; member < 4; member++) {
        CNamePlateV2* plate = ScrDspMgr_FindNamePlate(member, 1);
        ASSERT_NE(plate, nullptr) << member;
        plate->m_iState = NAMEPLATE_READY;
        plate->m_iScoreShown = scores[member];
    }
    env.Step();
    EXPECT_EQ(AnswerTable_Of(0)->m_iPairShown, 42);
    EXPECT_EQ(AnswerTable_Of(1)->m_iPairShown, 42);
    EXPECT_EQ(AnswerTable_Of(2)->m_iPairShown, 12);
    EXPECT_EQ(AnswerTable_Of(3)->m_iPairShown, 12);
    ScrDspMgr_FindNamePlate(3, 1)->m_iState = NAMEPLATE_GAVEUP; // down for good
    ScrDspMgr_FindNamePlate(2, 1)->m_iScoreShown = 20;
    ScrDspMgr_FindNamePlate(0, 1)->m_iScoreShown = 40;
    env.Step();
    EXPECT_EQ(AnswerTable_Of(0)->m_iPairShown, 52);
    EXPECT_EQ(AnswerTable_Of(2)->m_iPairShown, 12) << "a plate down: the total stays";
}

// The qualifying-result cameras' display mode is the mode every table is drawn in: 3 places the
// tables as the doubles boards stand, 0 again as the two seats.
TEST_F(AnswerTables, TheDisplayModeIsTheModeTheTablesAreDrawnIn)
{
    Tables(1);
    TableDspMgr_SetDisplayMode(3);
    TableDspMgr_DrawTables();
    const jbMatrix* m = TableDspMgr_GetTableMatrix(3);
    ASSERT_NE(m, nullptr);
    EXPECT_NEAR(m->m[12], 21.9227f, 1e-3f) << "position 3's back board";
    TableDspMgr_PrepareForGame(); // a play starts with the display mode 0
    TableDspMgr_DrawTables();
    EXPECT_NEAR(TableDspMgr_GetTableMatrix(3)->m[12], 24.1582f, 1e-3f) << "the other seat of two";
    EXPECT_NEAR(TableDspMgr_GetTableMatrix(0)->m[12], -24.1582f, 1e-3f) << "the own seat of two";
}

TEST_F(AnswerTables, WallsByTypeAndKind)
{
    Tables(1);
    struct Case {
        int32_t type, kind;
        bool visible[3];
        int32_t clip; // of the chosen walls, -1 unchanged
    } cases[] = {
        {1, 1, {true, false, false}, 0},   {2, 0, {true, true, false}, 3},    {3, 1, {true, true, true}, 0},
        {4, 3, {false, false, true}, -1},  {3, 2, {false, false, true}, 1},   {3, 3, {false, false, false}, -1},
        {5, 1, {false, false, false}, -1}, {1, 9, {false, false, false}, -1},
    };
    CAnswerTable* t = AnswerTable_Of(3);
    for (const Case& c : cases) {
        TableDspMgr_SetWallEffect(3, c.type, c.kind);
        for (int32_t w = 0; w < 3; w++) {
            EXPECT_EQ(bool(t->m_Wall[w].IsVisible()), c.visible[w]) << c.type << "/" << c.kind << " wall " << w;
        }
        if (c.clip >= 0) {
            EXPECT_EQ(t->m_Wall[c.type == 4 ? 0 : c.type - 1].GetClip(), c.clip) << c.type << "/" << c.kind;
        }
    }
    TableDspMgr_SetWallEffect(-1, 2, 1);
    for (int32_t s = 0; s < 4; s++) {
        EXPECT_TRUE(AnswerTable_Of(s)->m_Wall[1].IsVisible()) << "seat -1 reaches every table " << s;
    }
    TableDspMgr_SetWallEffect(4, 1, 1);
    for (int32_t s = 0; s < 4; s++) {
        EXPECT_FALSE(AnswerTable_Of(s)->m_Wall[0].IsVisible()) << "seat 4 reaches none " << s;
    }
}

} // namespace

namespace {

// The texts the tables print into a monitor layer, drawn after the frames as the quiz screen does.
std::vector<std::string> MonitorTexts(wztest::ScreenEnv& env, int32_t layer, int32_t frames)
{
    env.Step(frames);
    env.Texts().Clear();
    TableDspMgr_DrawTables();
    std::vector<std::string> out;
    for (const FontPrintCall& c : env.Texts().Prints()) {
        if (c.layer == layer) {
            out.push_back(c.text);
        }
    }
    return out;
}

bool Has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

} // namespace

// The kind pages name the quiz kind on their caption, page 4 with the average place's heading and
// page 5 with the kind's statistic (none for a kind outside 16-28); the other pages print none.
TEST_F(DevelopmentBoards, TheKindPagesPrintTheKindAndTheirHeading)
{
    Tables(1);
    const int32_t layer = 11 + 1; // seat 1's monitor layer
    const char* kind = QuizMgr_GetQuizKindName(AnswerTable_CurrentKind());
    ASSERT_STRNE(kind, "");
    for (const int32_t page : {2, 4, 5}) {
        TableDspMgr_Get()->m_iMonitorPage = 0; // away, until the page's sprites are gone
        env.Step(40);
        TableDspMgr_Get()->m_iMonitorPage = page;
        const std::vector<std::string> texts = MonitorTexts(env, layer, 2);
        EXPECT_EQ(Has(texts, kind), page != 2) << "page " << page;
        EXPECT_EQ(Has(texts, "平均順位"), page == 4) << "page " << page;
    }
    const struct {
        int32_t kind;
        const char* caption;
    } captions[] = {{16, "平均早押しタイム"}, {17, "かぶりなし正解率"}, {18, "ビンゴ率"},      {19, "平均選択数"},
                    {22, "平均早押しタイム"}, {23, "誤答率"},           {24, "1st正解率"},     {25, "ウソつき率"},
                    {26, "爆破ペナルティ率"}, {27, "ひとり占め率"},     {28, "平均奪取タイム"}};
    for (const auto& c : captions) {
        ASSERT_NE(AnswerTable_KindCaption(c.kind), nullptr) << c.kind;
        EXPECT_STREQ(AnswerTable_KindCaption(c.kind), c.caption) << c.kind;
    }
    EXPECT_EQ(AnswerTable_KindCaption(15), nullptr);
    EXPECT_EQ(AnswerTable_KindCaption(29), nullptr);
}

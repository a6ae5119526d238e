// quizscreenkit.cpp -- the quiz screen's banks and manager for tests
#include "testing/quizscreenkit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "game/game_testing.h"

#include "displays/chara/charaflow.h"
#include "displays/chara/chrtoon.h"
#include "resource/databank.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/nameplatedata.h"

namespace wztest {

namespace {

// Both fixtures below build their drive here, so a test with only the banks and a test with the
// whole screen see the same data for the same options.
wzbank::Drive QuizDrive(const wzdev::QuizStageOptions& options)
{
    wzbank::Drive drive;
    wzdev::AddQuizScreenBanks(&drive, options.sprites);
    wzdev::AddQuizStageBanks(&drive, options);
    wzdev::AddQuiz4PBanks(&drive, options);
    wzdev::AddMatchStagingBanks(&drive, options);
    wzdev::AddNamePlateBanks(&drive, options.sprites);
    wzdev::AddCharaSurvivalScenes(&drive); // the survival battle's reactions the seat motions play
    return drive;
}

// Only the sprite options are taken over; the other stage options keep their defaults.
wzdev::QuizStageOptions WithSprites(const wzdev::QuizBankOptions& sprites)
{
    wzdev::QuizStageOptions o;
    o.sprites = sprites;
    return o;
}

// Copies the bits and does not convert the number: 1.0f becomes 0x3F800000, not 1. The display
// requests carry their arguments as 32-bit integers, and memcpy moves the bits without breaking
// the aliasing rules.
int32_t FloatWord(float f)
{
    int32_t w;
    memcpy(&w, &f, sizeof w);
    return w;
}

// Every bank of the drive, loaded now.
void LoadAll()
{
    for (const char* bank : {"quiz_common", "quiz_commonV2", "quiz_explosion", "quiz_fasttech", "common",
                             "quiz_v2_carddash", "quiz_carddash_card"}) {
        DataBankMgr_ReqLoad(bank, 0, 0);
    }
    DataBankMgr_Flush();
}

} // namespace

QuizScreenBanks::QuizScreenBanks(const wzdev::QuizBankOptions& options, bool load)
    : QuizScreenBanks(WithSprites(options), load)
{
}

QuizScreenBanks::QuizScreenBanks(const wzdev::QuizStageOptions& options, bool load)
    : m_banks(std::make_unique<wzbank::TestBanks>(QuizDrive(options)))
{
    // The drive is already in place here, since m_banks is made in the initialiser list. With load
    // false the test requests the banks itself.
    if (load) {
        LoadAll();
    }
}

QuizScreenBanks::~QuizScreenBanks() = default;

QuizScreen::QuizScreen(ScreenEnv& env, const wzdev::QuizBankOptions& options, bool load)
    : QuizScreen(env, WithSprites(options), load)
{
}

// The drive is set up before any bank is requested, and the managers are created after the
// optional load. With load false no frame is stepped here, so the test decides when banks arrive
// and when the managers first run.
QuizScreen::QuizScreen(ScreenEnv& env, const wzdev::QuizStageOptions& options, bool load) : m_env(env)
{
    env.UseAnimation();
    env.UseBanks(QuizDrive(options));
    if (load) {
        LoadAll();
    }
    ScrDspMgr_Create(env.Controller());
    // This has to be read before the create call, after which the pointer is set either way. It
    // records whether the object was absent, so that the destructor destroys it only if this
    // screen brought it into being.
    m_ownToon = ChrToon_Get() == nullptr;
    ChrToon_Create();
    ChrToon_Get()->m_iPreloadDone = 1;
    ChrMgr_Create(env.Controller());
    if (load) {
        env.Step(2); // the manager sees the banks and makes its groups
    }
}

QuizScreen::~QuizScreen()
{
    ScrDspMgr_Delete();
    ChrMgr_ClearAll();
    // An object that existed before this screen is left in place for whoever made it; one made
    // here goes last, after the characters are cleared.
    if (m_ownToon) {
        ChrToon_Destroy();
    }
}

void QuizScreen::LoadBank(const char* bank)
{
    DataBankMgr_ReqLoad(bank, 0, 0);
    DataBankMgr_Flush();
}

// A request is five words: word0, the position as three float bit patterns, and a final zero.
// Change and Stop send the same length with the unused words zero.
int32_t QuizScreen::Start(int32_t slot, int32_t word0, float x, float y, float z)
{
    const int32_t words[5] = {word0, FloatWord(x), FloatWord(y), FloatWord(z), 0};
    return ScrDspMgr_Request(slot, SCRDSP_START, words);
}

int32_t QuizScreen::Change(int32_t slot, int32_t word0)
{
    const int32_t words[5] = {word0, 0, 0, 0, 0};
    return ScrDspMgr_Request(slot, SCRDSP_CHANGE, words);
}

int32_t QuizScreen::Stop(int32_t slot)
{
    const int32_t words[5] = {};
    return ScrDspMgr_Request(slot, SCRDSP_STOP, words);
}

// The state is read before each step, so an idle slot returns 0 without running a frame. A result
// equal to limit is ambiguous: the slot may have become idle on the last step or may still be
// busy, so a test that needs to know checks State afterwards.
int QuizScreen::StepUntilIdle(int32_t slot, int limit)
{
    int n = 0;
    while (State(slot) != 0 && n < limit) {
        m_env.Step();
        ++n;
    }
    return n;
}

int QuizScreen::Plays(const char* path) const
{
    int n = 0;
    for (const SoundPlayCall& c : m_env.Sounds().Calls()) {
        n += c.path == path;
    }
    return n;
}

// ---- what the tracks and the stand-ins were asked ----

int TrackCalls(const TrackRecorder& r, const CAnimTrack* track, int32_t kind, int32_t layer)
{
    int n = 0;
    for (const AnimTrackCall& c : r.Calls()) {
        // Layer -2 matches every layer; any other value, -1 included, has to equal the recorded
        // layer.
        n += c.track == track && c.kind == kind && (layer == -2 || c.layer == layer);
    }
    return n;
}

// Layers come in call order and repeats are kept, so a layer started twice appears twice.
std::vector<int32_t> LayersOf(const TrackRecorder& r, const CAnimTrack* track, int32_t kind)
{
    std::vector<int32_t> out;
    for (const AnimTrackCall& c : r.Calls()) {
        if (c.track == track && c.kind == kind) {
            out.push_back(c.layer);
        }
    }
    return out;
}

std::vector<int32_t> StartedLayers(const TrackRecorder& r, const CAnimTrack* track)
{
    return LayersOf(r, track, ANIMTRACK_CALL_START);
}

// The last matching call wins: values 3 and then 7 for the same layer give 7. Calls whose a is not
// 1 are passed over, and kNoValue means that none matched.
int32_t ElementValue(const TrackRecorder& r, const CAnimTrack* track, int32_t layer)
{
    int32_t v = kNoValue;
    for (const AnimTrackCall& c : r.Calls()) {
        if (c.track == track && c.kind == ANIMTRACK_CALL_ELEMENT && c.layer == layer && c.a == 1) {
            v = c.b;
        }
    }
    return v;
}

std::vector<std::pair<int32_t, int32_t>> StandInCalls(const StandInRecorder& r, const char* fn)
{
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const StandInCall& c : r.Calls()) {
        if (strcmp(c.fn, fn) == 0) {
            out.emplace_back(c.a, c.b);
        }
    }
    return out;
}

// The inverse of QuizSheetCell, from the cell's upper left corner: ua 0.5 and va 0.25 give column
// 2 and row 1, so 2 + 4 * 1 = 6. Rounding absorbs small float errors that truncation would turn
// into the neighbouring cell. The element has to exist.
int32_t CellOf(const CSprite* s, int32_t element)
{
    const SpriteElementValues* v = s->GetElementValues(element);
    return int32_t(std::lround(v->cell.ua * 4.0f)) + 4 * int32_t(std::lround(v->cell.va * 4.0f));
}

const wzdev::Caption* CaptionOf(const CSprite* s, const char* bank, const char* sheet, int32_t element)
{
    const SpriteElementValues* v = s != nullptr ? s->GetElementValues(element) : nullptr;
    if (v == nullptr) {
        return nullptr;
    }
    // The lookup uses the middle of the cell, well away from the edges it shares with its
    // neighbours.
    return wzdev::CaptionShown(bank, sheet, v->texture, (v->cell.ua + v->cell.ub) / 2.0f,
                               (v->cell.va + v->cell.vb) / 2.0f);
}

// An empty result can mean a missing sprite, element or caption, as well as a caption without
// text; CaptionOf tells these apart.
std::string WordsOf(const CSprite* s, const char* bank, const char* sheet, int32_t element)
{
    const wzdev::Caption* c = CaptionOf(s, bank, sheet, element);
    return c != nullptr ? c->text : std::string();
}

class QuizGameImpl {
public:
    gametest::ScopedGame game;
};

QuizGame::QuizGame() : m_game(std::make_unique<QuizGameImpl>())
{
    m_game->game->m_GameType = GAMETYPE_SHOP2P; // a one-against-one game
    SetRivalSeat(1);
}
// Defined here because destroying the held object needs the complete QuizGameImpl, which only this
// source file defines.
QuizGame::~QuizGame() = default;

// The rival's value goes to every seat, so it holds whichever seat SetRivalSeat names, before or
// after this call. SetAccessory works the same way.
void QuizGame::SetSexes(int32_t ownFemale, int32_t rivalFemale)
{
    CGame& g = *m_game->game;
    g.m_MyPlayerData.m_ICCardData.m_ICChrData.Sex = uint8_t(ownFemale);
    for (CPlayerData& seat : g.m_Seat) {
        seat.m_ICCardData.m_ICChrData.Sex = uint8_t(rivalFemale);
    }
}

void QuizGame::SetLeague(int32_t league) { m_game->game->m_GameLeague = league; }

void QuizGame::SetAccessory(int32_t own, int32_t rival)
{
    CGame& g = *m_game->game;
    g.m_MyPlayerData.m_ICCardData.m_ICChrData.Accessory = uint16_t(own);
    for (CPlayerData& seat : g.m_Seat) {
        seat.m_ICCardData.m_ICChrData.Accessory = uint16_t(rival);
    }
}

void QuizGame::SetRivalSeat(int32_t seat) { m_game->game->m_RivalSeat = seat; }

QuizGame4P::QuizGame4P(int32_t gameType) : m_game(std::make_unique<QuizGameImpl>())
{
    m_game->game->m_MyMemberNo = 0;
    SetType(gameType);
}
QuizGame4P::~QuizGame4P() = default;

void QuizGame4P::SetType(int32_t gameType) { m_game->game->m_GameType = gameType; }
void QuizGame4P::SetBattleType(int32_t battleType) { m_game->game->m_BattleType = battleType; }

void QuizGame4P::SetFemale(int32_t pos, int32_t female)
{
    CGame& g = *m_game->game;
    // Position 0 is the own record, which is stored apart from the seats. Other positions are
    // mapped to a member number first, so pos is not a seat index.
    CPlayerData& p = pos == 0 ? g.m_MyPlayerData : g.m_Seat[Game_PosToMemberNo(pos)];
    p.m_ICCardData.m_ICChrData.Sex = uint8_t(female);
    // The other 27 bytes are zero. The character manager is given this record as well as the game
    // data, so that both agree on the position's sex.
    uint8_t record[28] = {uint8_t(female)};
    ChrMgr_SetCustomData(pos, record);
}

// A null name empties the seat: it becomes inactive and its name is cleared. An empty string is
// not null, so it leaves the seat active without a name.
void QuizGame4P::SetMemberName(int32_t member, const char* name)
{
    CPlayerData* p = Game_GetSeatPlayerData(member);
    p->m_iActive = name != nullptr ? 1 : 0;
    p->m_ICCardData.m_PlayerStatus.SetName(name != nullptr ? name : "");
}

// The sheet is four cells wide and four high, counted row by row: cell 6 is column 2, row 1,
// giving the corners (0.5, 0.25) and (0.75, 0.5).
SpriteRect QuizSheetCell(int32_t cell)
{
    return SpriteRect{float(cell % 4) / 4.0f, float(cell / 4) / 4.0f, float(cell % 4 + 1) / 4.0f,
                      float(cell / 4 + 1) / 4.0f};
}

// Element first + p has to show digits[p]. With places 3 and digits {4, 2}, the first two elements
// show 4 and 2, and the third must show none of the digits 0 to 9. Every place needs an element,
// even one above the count.
void ExpectDigitPlaces(const CSprite& sprite, int32_t first, int32_t places, const std::vector<int32_t>& digits)
{
    const auto same = [](const SpriteRect& a, const SpriteRect& b) {
        return std::abs(a.ua - b.ua) < 1e-4f && std::abs(a.va - b.va) < 1e-4f && std::abs(a.ub - b.ub) < 1e-4f &&
               std::abs(a.vb - b.vb) < 1e-4f;
    };
    for (int32_t p = 0; p < places; ++p) {
        const SpriteElementValues* e = sprite.GetElementValues(first + p);
        if (e == nullptr) {
            ADD_FAILURE() << "place " << p << ": no element " << first + p;
            continue;
        }
        if (size_t(p) < digits.size()) {
            EXPECT_TRUE(same(e->cell, QuizSheetCell(digits[size_t(p)]))) << "place " << p;
            continue;
        }
        // A place without a digit may show another part of the sheet, such as cells 10 to 15; only
        // the ten digit cells are ruled out.
        for (int32_t d = 0; d < 10; ++d) {
            EXPECT_FALSE(same(e->cell, QuizSheetCell(d))) << "place " << p << " above the count shows " << d;
        }
    }
}

} // namespace wztest

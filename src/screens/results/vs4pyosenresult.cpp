// vs4pyosenresult.cpp -- the qualifying result of a four-player contest (league, four-player
// match, store four-player game): the placings' plates and panels, the tie reveal, the judgement
// banner, map-stamp marks, the titles got, music and voice; the store game's record board
//
//   four-player: 0 (120) 1 (60) 2 (50) 3 (320) 4 (240) 5 (fade or 240) Kill
//   store: 0 1 2 6 (120) 7 (360) 8 (board closed) 3 4 5; sole drop-out: 2 3 4 5
//   league: 9 (160) 10 x 4 (60 each, the last 120) 11 (300) 12 (40) Kill
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/frametimer.h"
#include "app/misc/calendar.h"
#include "app/misc/draw.h"
#include "app/playlog/booklog.h"
#include "devices/cabinet.h"
#include "devices/lamp.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/ingame/qualifystate.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "player/playerdata.h"
#include "quiz/modes/quizsound.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/items/resulttitles.h"
#include "screens/notices/localevent.h"
#include "screens/results/internal/resultparts.h"
#include "screens/results/internal/yosenneeds.h"
#include "screens/results/vsresult.h"
#include "screens/results/yosenresult_internal.h"

namespace {

// The qualifying bank is loaded for each run of this screen; the stage bank is loaded only for a
// league and the title bank only when a title was won. The destructor frees them under the same
// conditions, so a change to one side needs the same change on the other.
constexpr char kBank[] = "vs_4pyosen_result";
constexpr char kStageBank[] = "stage12";
constexpr char kTitleBank[] = "titleplate_b";
constexpr int32_t kLayer = 61;
// Indices into m_Main. I_PLATE, I_PANEL and I_STAMP each start a run of four, one per placing:
// placing 2 has its plate at 5, its panel at 9 and its stamp at 13. The gaps between the values
// are therefore in use and must not be given to new items.
enum : int32_t {
    I_MATCH_TITLE = 0,
    I_TITLE = 1,
    I_BASE = 2,
    I_PLATE = 3,
    I_PANEL = 7,
    I_STAMP = 11,
    I_RANK = 15,
    I_WINNER = 16,
    I_RUNNER_UP = 17,
    I_ANCHOR = 18,
    I_BANNER_FIRST = 27,
    I_BANNER_LAST = 34,
};
// The states' waits (frames; left once the timer is above them).
constexpr float kLastRollUp = 120.0f;
// The tie reveal moves on one step each time this much time has gathered, so the second value
// appears after 90 frames and the third after 180.
constexpr float kRevealFrames = 90.0f;
constexpr float kStampDelay = 60.0f;
// Counted down from the entry into the stamps state; the plates with equal scores replay when it
// runs out.
constexpr float kTieFlash = 48.0f;

// Set by the constructor and cleared by the destructor, not by Kill, so it stays set until the
// object is really gone. Null is what Vs4PYosenResult_IsEnd reports as the end.
CVs4PYosenResult* g_pYosen = nullptr;

constexpr auto Request = YosenResult_RequestDisplay;

// Plays clip 0 from its first frame and queues clip 2 behind it. A null sprite is ignored, which
// lets callers pass the result of GetSprite directly.
void Open(CSprite* s)
{
    if (s == nullptr) {
        return;
    }
    s->SetVisible(1);
    s->SetClip(0);
    s->SetNextClip(2);
    s->SetFrame(0.0f);
}

// Plays clip 1 once as the counterpart of Open. The queued clip has to be cleared, or the clip 2
// left by Open would follow the closing one; the auto-hide flag then takes the sprite away.
void Close(CSprite* s)
{
    if (s == nullptr) {
        return;
    }
    s->SetClip(1);
    s->ClearNextClip();
    s->SetFrame(0.0f);
    s->SetAutoHide(1);
}

void Cell(CSprite* s, int32_t clip, int32_t frame)
{
    if (s != nullptr) {
        WzMisc::DrawSpriteCell(s, clip, frame);
    }
}

void Number(CSprite* s, int32_t clip, int32_t value, int32_t digits)
{
    if (s != nullptr) {
        WzMisc::DrawNumber(s, clip, value, digits);
    }
}

// The plate of placing p on the rank table: its placing numeral, the own placing's colours, opened
// on the anchor's row.
void RevealPlate(CSprite* plate, CSprite* anchor, int32_t p, int32_t own)
{
    if (plate == nullptr) {
        return;
    }
    plate->SetVisible(1);
    // Clip 3 selects the placing numeral and clip 5 the colours, where 1 marks the own placing.
    Cell(plate, 3, p);
    Cell(plate, 5, p == own ? 1 : 0);
    Cell(plate, 4, 0);
    Open(plate);
    // Element p of the anchor carries the plate, so moving the anchor's animation moves the rows
    // with it.
    plate->AttachTo(anchor, p);
    plate->Evaluate(0);
}

// The subtitles' colour prefixes by area 0-8.
const char* const kAreaColours[9] = {nullptr,    "00baffff", "ff489eff", "4d66ffff", "3cd400ff",
                                     "ffa800ff", "bf5bffff", "00965cff", "e45000ff"};

// Builds the pair of control codes that colour the text after it. An area outside 1-8 gives an
// empty prefix, which leaves the text uncoloured and also keeps the null entry 0 of the table away
// from the format call.
std::string ColourPrefix(int32_t area)
{
    if (area < 1 || area > 8) {
        return {};
    }
    char buf[64];
    // The literal is split after \x1A because d is a hexadecimal digit and would otherwise be read
    // as part of the escape. The result takes 24 characters plus the terminator, well inside the
    // buffer.
    std::snprintf(buf, sizeof buf,
                  "\x1Au[%s]\x1A"
                  "d[%s]",
                  kAreaColours[area], kAreaColours[area]);
    return buf;
}

// The judgement banners: the first rule that holds opens its item with its effect and voice.
struct BannerRule {
    int32_t survival; // 1 survival battle, 0 the others (never the store game)
    // Returns nonzero when the rule applies. The lambdas in the table capture nothing, which is
    // what lets them convert to this plain function pointer.
    int32_t (*holds)(const YosenRanking& r, const CPlayerData* p);
    int32_t item;
    const char* se;
    int32_t seColumn;
    const char* voice;
    int32_t voiceColumn;
};

// Order is priority, since EnterResult stops at the first row that holds. In a normal match with
// scores 12, 7, 5, 1 the winner gets item 29, as 12 >= 7 + 4, unless the comeback or all-top row
// above it holds first. Item 30 goes to a loser close to second place: with 10, 8, 7, 2 the third
// has 7 >= 8 - 1. In survival the loser must equal the second score exactly.
const BannerRule kBannerRules[] = {
    {1, [](const YosenRanking&, const CPlayerData* p) { return p != nullptr ? results::IsFlawlessResult(p) : 0; }, 32,
     "se/524_allround.adx", 168, "system_mirk/700000012.adx", 870},
    {1, [](const YosenRanking& r, const CPlayerData*) { return int32_t(GameMgr2_GetRound() <= 2 && r.own < 2); }, 34,
     "se/524_allround.adx", 168, "system_mirk/700000282.adx", 1140},
    {1, [](const YosenRanking& r, const CPlayerData*) { return int32_t(r.own < 2 && r.score[r.own] >= 5); }, 33,
     "se/525_yoyu.adx", 169, "system_mirk/700000013.adx", 871},
    {1, [](const YosenRanking& r, const CPlayerData*) { return int32_t(r.own >= 2 && r.score[r.own] == r.score[1]); },
     30, "se/526_haitai.adx", 170, "system_mirk/700000010.adx", 868},
    {0, [](const YosenRanking& r, const CPlayerData* p) { return int32_t(r.own < 2 && results::IsComebackResult(p)); },
     27, "se/523_gyakuten.adx", 167, "system_mirk/500000003.adx", 548},
    {0, [](const YosenRanking& r, const CPlayerData* p) { return int32_t(r.own == 0 && results::IsAllTopResult(p)); },
     28, "se/524_allround.adx", 168, "system_mirk/500000004.adx", 549},
    {0, [](const YosenRanking& r, const CPlayerData*) { return int32_t(r.own == 0 && r.score[0] >= r.score[1] + 4); },
     29, "se/525_yoyu.adx", 169, "system_mirk/500000005.adx", 550},
    {0,
     [](const YosenRanking& r, const CPlayerData*) { return int32_t(r.own >= 2 && r.score[r.own] >= r.score[1] - 1); },
     30, "se/526_haitai.adx", 170, "system_mirk/700000010.adx", 868},
};

} // namespace

// ---- the placings

void YosenRanking::Read(int32_t gameType)
{
    // The three flags steer the whole screen. League and store exclude each other because both
    // come from the game type, while survival can be combined with store but not with league.
    league = gameType == GAMETYPE_LEAGUE ? 1 : 0;
    store = gameType == GAMETYPE_SHOP4P ? 1 : 0;
    survival = !league && Game_IsBattleSurvival() != 0 ? 1 : 0;
    own = 0;
    ownFound = 0;
    for (int32_t p = 0; p < 4; ++p) {
        // A member of -1 marks a placing nobody was found for. Readers test for it before they
        // look up a seat, or fall back to member 0.
        member[p] = -1;
        score[p] = secondKey[p] = thirdKey[p] = standing[p] = 0;
    }
    if (league) {
        for (int32_t p = 0; p < 4; ++p) {
            for (int32_t m = 0; m < 4; ++m) {
                // Game_Get4PResult maps a member to a placing, and this loop inverts it. Results
                // of 2, 0, 3, 1 for members 0 to 3 give member[] = 1, 3, 0, 2.
                if (Game_Get4PResult(m) == p) {
                    member[p] = m;
                    break;
                }
            }
            int32_t w = 0, l = 0, d = 0, diff = 0, points = 0;
            // A placing without a member reads the record of member 0, so the call gets a valid
            // index. The scores stay 0 in a league; the goal of this pass is only the difference
            // and the points.
            results::LeagueRecordOf(member[p] >= 0 ? member[p] : 0, &w, &l, &d, &diff, &points);
            secondKey[p] = diff;
            thirdKey[p] = points;
        }
        // A result outside 0-3 leaves own at 0 with ownFound cleared. Code that must tell a real
        // first place from this default has to test ownFound too.
        const int32_t mine = Game_Get4PResult(Game_GetMyMemberNo());
        own = mine >= 0 && mine <= 3 ? mine : 0;
        ownFound = mine >= 0 && mine <= 3 ? 1 : 0;
    } else {
        for (int32_t p = 0; p < 4; ++p) {
            int32_t m = 0, s = 0, t = 0;
            // A placing without a ranking entry is skipped and keeps the -1 and zeros set above.
            if (GameMgr2_GetRanking(p, &m, &s, &t) == 0) {
                continue;
            }
            member[p] = m & 3;
            score[p] = s;
            thirdKey[p] = t;
            // The second key decides between equal scores: the survival drop value in a survival
            // battle, otherwise the sum of the scores for round indices 0 and 1.
            secondKey[p] =
                survival ? yosen::SurvivalDrop(m) : GameMgr2_GetRoundScore(0, m) + GameMgr2_GetRoundScore(1, m);
            standing[p] = yosen::SurvivalStanding(m);
            // Only the first placing that belongs to the local player is taken. If none does, own
            // stays 0 and ownFound stays 0.
            if (!ownFound && Game_GetSeatPlayerType(m & 3) == PLAYERTYPE_MINE) {
                own = p;
                ownFound = 1;
            }
        }
    }
    for (int32_t p = 0; p < 4; ++p) {
        // Placings outside a league are turned back into display positions by searching for the
        // position whose member matches; without a match the position stays 0. A league uses the
        // placing itself.
        displayPos[p] = league ? p : 0;
        if (!league) {
            for (int32_t d = 0; d < 4; ++d) {
                if (Game_PosToMemberNo2(d) == member[p]) {
                    displayPos[p] = d;
                }
            }
        }
        const CPlayerData* pd = member[p] >= 0 ? Game_GetSeatPlayerData(member[p]) : nullptr;
        if (pd != nullptr) {
            // The limit is the smaller of the destination's size and the source's size plus one
            // for the terminator, so the copy is bounded by both arrays.
            results::PlainText(pd->m_ICCardData.m_PlayerStatus.Name, name[p],
                               std::min(sizeof name[p], sizeof pd->m_ICCardData.m_PlayerStatus.Name + 1));
        } else {
            std::snprintf(name[p], sizeof name[p], "-");
        }
    }
}

// Gives the placing of a member. A league passes on the game's result unchecked, so EnterLeague
// clamps it before using it as an index. Elsewhere the table is searched, and a member that is not
// in it gives 0, the same value as first place.
int32_t YosenRanking::MemberRank(int32_t m) const
{
    if (league) {
        return Game_Get4PResult(m);
    }
    for (int32_t p = 0; p < 4; ++p) {
        if (member[p] == m) {
            return p;
        }
    }
    return 0;
}

// ---- entry points

CVs4PYosenResult* Vs4PYosenResult_Get() { return g_pYosen; }

// Hands doubles games to the pair version, as the two functions below also do, so callers need
// only this one set of entry points. The new object is not stored here because its constructor
// registers itself in g_pYosen.
void Vs4PYosenResult_Create(PnTask* parent)
{
    if (Game_GetGameType() == GAMETYPE_DOUBLES) {
        VsPairYosenResult_Create(parent);
        return;
    }
    // One screen at a time: an old one still in the tree goes first.
    if (g_pYosen != nullptr) {
        g_pYosen->Kill();
    }
    new CVs4PYosenResult(parent);
}

// Also returns 1 before the first Create, so it tells that no screen exists and not that one has
// been finished.
int32_t Vs4PYosenResult_IsEnd()
{
    if (Game_GetGameType() == GAMETYPE_DOUBLES) {
        return VsPairYosenResult_IsEnd();
    }
    return g_pYosen == nullptr ? 1 : 0;
}

void Vs4PYosenResult_Kill()
{
    if (Game_GetGameType() == GAMETYPE_DOUBLES) {
        VsPairYosenResult_Kill();
    } else if (g_pYosen != nullptr) {
        g_pYosen->Kill();
    }
}

// ---- the screen

CVs4PYosenResult::CVs4PYosenResult(PnTask* parent) : CPhaseTask(parent)
{
    // Registered first, even while an older screen may still await destruction. The older one's
    // destructor then sees a pointer that is not its own and leaves the shared state of this one
    // alone.
    g_pYosen = this;
    QualifyState_SetUp(QUALIFY_FOUR, 1);
    for (int32_t seat = 0; seat < 4; ++seat) {
        ChrMgr_SetExpression(seat, 0);
    }
    // The placings must be read before anything below, because the league and store flags and the
    // own placing decide which banks, records, titles and first state follow.
    m_Rank.Read(Game_GetGameType());
    DataBankMgr_ReqLoad(kBank, 0, 0);
    DataBankMgr_Flush();
    if (m_Rank.league) {
        DataBankMgr_ReqLoad(kStageBank, 0, 0);
        DataBankMgr_Flush();
        Request(38, SCRDSP_START, 0);
        ChrMgr_SetCharacter(0, nullptr);
        Request(77, SCRDSP_START, 0);
        // Keeps wins, losses, draws and difference by placing for the league panels and tie tests.
        // The points are dropped here because Read has already stored them in thirdKey.
        for (int32_t p = 0; p < 4; ++p) {
            int32_t points = 0;
            results::LeagueRecordOf(m_Rank.member[p] >= 0 ? m_Rank.member[p] : 0, &m_aWins[p], &m_aLosses[p],
                                    &m_aDraws[p], &m_aDiff[p], &points);
        }
    }
    m_Main.Create(79);
    m_Banner.Create(80);
    for (CSpriteGroup& g : m_TitleBacks) {
        g.Create(81);
    }
    for (int32_t d = 0; d < 4; ++d) {
        const CPlayerData* p = Game_GetSeatPlayerData(Game_PosToMemberNo(d));
        // Slots 101 to 104 follow the display position and not the placing; position 2, for
        // example, changes slot 103 when its player is advanced.
        if (p != nullptr && yosen::IsAdvanced(p)) {
            Request(101 + d, SCRDSP_CHANGE, 0);
        }
    }
    // The subtitles: the prefecture's colour, then its champion or top-ten line or its name.
    for (int32_t pl = 0; pl < 4; ++pl) {
        // Subtitles are stored by placing, in step with m_Rank.name, since Draw prints both for
        // the same row. A placing without player data gets a fixed line for prefecture 12.
        const CPlayerData* p = m_Rank.member[pl] >= 0 ? Game_GetSeatPlayerData(m_Rank.member[pl]) : nullptr;
        char text[160];
        if (p == nullptr) {
            std::snprintf(text, sizeof text,
                          "\x1Au[bf5bffff]\x1A"
                          "d[bf5bffff]%s\x19u[9809]\x19"
                          "d[9209]の王",
                          WzMisc::GetPrefName(12));
        } else {
            const int32_t pref = p->m_ICCardData.m_PlayerStatus.AreaId;
            const std::string prefix = ColourPrefix(WzMisc::GetPrefArea(pref));
            const char* prefName = WzMisc::GetPrefName(pref);
            // The champion test comes first, so a player for whom both tests hold gets the
            // champion line. Here too the literals are split before d, which would otherwise
            // extend the \x19 escape.
            if (p->IsSubRankChampion() == 1) {
                std::snprintf(text, sizeof text,
                              "%s%s\x19u[9809]\x19"
                              "d[9209]の王",
                              prefix.c_str(), prefName);
            } else if (p->IsSubRankTop10() == 1) {
                std::snprintf(text, sizeof text,
                              "%s%s\x19u[8889]\x19"
                              "d[2229]トップ１０",
                              prefix.c_str(), prefName);
            } else {
                std::snprintf(text, sizeof text, "%s%s", prefix.c_str(), prefName);
            }
        }
        m_Subtitle[pl] = text;
    }
    // The titles of the own placing (1st to 3rd).
    int32_t list[6] = {};
    // Up to six titles come back, and 0 marks an empty entry. Entries 0-2 belong to the first row
    // and 3-5 to the second, so a list with entries 0, 1 and 3 filled gives row counts of 2 and 1.
    if (m_Rank.own <= 2 && NickNameMgr_JudgeResultTitles(list, m_Rank.own) != 0) {
        for (int32_t k = 0; k < 6; ++k) {
            if (list[k] != 0) {
                m_aTitle[k] = list[k];
                m_aTitleShown[k] = 1;
                m_iTitlesExist = 1;
                ++m_aRowCount[k < 3 ? 0 : 1];
            }
        }
    }
    // Holds when the own player is last with nothing left while the third still has something, as
    // with survival scores 5, 3, 1, 0. With 5, 3, 0, 0 two players are out and the normal flow is
    // used.
    const int32_t dropOut = m_Rank.survival && m_Rank.own == 3 && m_Rank.score[3] == 0 && m_Rank.score[2] >= 1;
    m_iSoleDropOut = dropOut ? 1 : 0;
    if (m_iTitlesExist) {
        DataBankMgr_ReqLoad(kTitleBank, 0, 0);
        DataBankMgr_Flush();
        CSprite* anchor = m_Main.GetSprite(I_ANCHOR);
        for (int32_t r = 0; r < 2 && anchor != nullptr; ++r) {
            const int32_t n = m_aRowCount[r];
            if (n <= 0) {
                continue;
            }
            m_iPlatesActive = 1;
            anchor->SetVisible(1);
            // The anchor serves as a ruler here: it is posed in clip 3 at the frame for n titles
            // and evaluated, so that its elements hold the positions for a row of that length.
            Cell(anchor, 3, n - 1);
            anchor->SetClip(3);
            anchor->SetFrame(float(n - 1));
            anchor->Evaluate(0);
            for (int32_t j = 0; j < n; ++j) {
                // Title k of row r reads element 4 + k. The third title of the second row has r =
                // 1 and j = 2, which gives k = 5 and element 9.
                const int32_t k = 3 * r + j;
                if (!m_aTitleShown[k]) {
                    continue;
                }
                const SpriteElementValues* e = anchor->GetElementValues(4 + 3 * r + j);
                const float x = e != nullptr ? e->x : 0.0f, y = e != nullptr ? e->y : 0.0f;
                if (CSprite* back = m_TitleBacks[k].GetSprite(0)) {
                    jbMatrix m;
                    jbIdentityMatrix(&m);
                    jbTranslateMatrixXYZ(&m, &m, x, y, 0.0f);
                    back->SetMatrix(&m);
                }
                m_Plates[k].Set(m_aTitle[k], 1, 2980, 1, 0);
                // The plate is placed at an offset from the same point as its back, so both have
                // to move together if the layout changes.
                m_Plates[k].SetPos(x + 170.0f, y + 31.0f, 1.0f, 1.0f);
            }
        }
        // The measuring pose is undone and the anchor hidden again, because the rows of placings
        // hang on the same sprite and it must start from clip 0 when they are shown.
        if (anchor != nullptr) {
            anchor->SetClip(0);
            anchor->SetFrame(0.0f);
            anchor->Evaluate(0);
            anchor->SetVisible(0);
        }
    }
    if (m_Rank.store) {
        yosen::RecordOwnPlacing();
    }
    // A league has its own chain of states. A sole drop-out starts directly at the result, without
    // the match title and its closing; the others begin with the title.
    Enter(m_Rank.league ? YOSEN_LEAGUE : m_iSoleDropOut ? YOSEN_RESULT : YOSEN_MATCH_TITLE);
}

// Undoes what the constructor and the states switched on: display slots, banks, a sound still on
// its port, the per-seat layer, lamp, skip bar and title plates. It also covers an early Kill, so
// the stops do not depend on which state was reached.
CVs4PYosenResult::~CVs4PYosenResult()
{
    if (!m_Rank.league) {
        results::CountPlayEnd();
    }
    // Not on the screen base: its creator makes a new one while one is still up.
    if (g_pYosen == this) {
        g_pYosen = nullptr;
        QualifyState_SetUp(QUALIFY_FOUR, 0);
    }
    if (m_Rank.league) {
        Request(38, SCRDSP_STOP, 0);
        DataBankMgr_ReqFree(kStageBank, 0);
    }
    for (int32_t slot : {110, 106, 107, 108}) {
        Request(slot, SCRDSP_STOP, 0);
    }
    Request(109, SCRDSP_STOP, 1);
    DataBankMgr_ReqFree(kBank, 0);
    if (m_iTitlesExist) {
        DataBankMgr_ReqFree(kTitleBank, 0);
    }
    // The port is negative when no sound was kept; otherwise a long cheer or drum roll could
    // outlast the screen.
    if (m_iPort >= 0) {
        SoundMgr_StopPort(m_iPort);
    }
    ScreenFade_Start(SCREENFADE_SOLID, 0, 8.0f);
    ChrMgr_SetPerSeatLayer(m_iSavedPerSeatLayer);
    Lamp_Stop();
    SkipBar_Close(1);
    for (CTitlePlate& p : m_Plates) {
        p.Release();
    }
}

// Stops slot 126 and clears the characters of the four seats before the base class ends the task.
// The other resources are left to the destructor.
void CVs4PYosenResult::Kill()
{
    Request(126, SCRDSP_STOP, 0);
    for (int32_t seat = 0; seat < 4; ++seat) {
        ChrMgr_SetCharacter(seat, nullptr);
    }
    PnTask::Kill();
}

// Writes one log line per placing with the display position, name, score and third key.
// EnterResult and EnterLeague call it once each, so either chain of states logs its ranking.
void CVs4PYosenResult::RankLines()
{
    for (int32_t p = 0; p < 4; ++p) {
        BookLog_Printf("!RANK %d,%s,%d,%d", m_Rank.displayPos[p], m_Rank.name[p], m_Rank.score[p], m_Rank.thirdKey[p]);
    }
}

// Each change of state goes through the table, which is what runs the entry and leave actions of
// the rows.
void CVs4PYosenResult::Enter(int32_t state) { ChangePhase(kPhases, state); }

// Builds the result display in one go: the judgement banner or a placing label, four rows on the
// anchor, the tie marks for the reveal, then the display slots and the sound. The banner has to be
// chosen before the music, which differs when one is shown.
void CVs4PYosenResult::EnterResult()
{
    const int32_t o = m_Rank.own;
    const CPlayerData* me = Game_GetMyPlayerData();
    CharaTouch_SetEnable(0);
    SkipBar_Open(2000, 932.0f, 688.0f);
    Open(m_Main.GetSprite(I_TITLE));
    Open(m_Main.GetSprite(I_BASE));
    Lamp_SetPattern(20);
    // A store game outside survival skips the rules, so it falls through to the winner, runner-up
    // or rank label below.
    if (m_Rank.survival || !m_Rank.store) {
        for (const BannerRule& rule : kBannerRules) {
            if (rule.survival != m_Rank.survival || rule.holds(m_Rank, me) == 0) {
                continue;
            }
            results::PlaySe(rule.se, rule.seColumn);
            results::PlayVoice(rule.voice, rule.voiceColumn);
            Open(m_Main.GetSprite(rule.item));
            m_iBannerItem = rule.item;
            m_iBannerShown = 1;
            break;
        }
    }
    if (!m_iBannerShown) {
        // EnterClose repeats this choice to close the same sprite; the two expressions must stay
        // alike. A store game whose own placing was not found shows the winner label.
        const int32_t label = !m_Rank.store                  ? I_RANK
                              : (o == 0 || !m_Rank.ownFound) ? I_WINNER
                              : o == 1                       ? I_RUNNER_UP
                                                             : I_RANK;
        if (CSprite* rank = m_Main.GetSprite(I_RANK)) {
            rank->SetVisible(1);
            Cell(rank, 3, o);
        }
        Open(m_Main.GetSprite(label));
        if (CSprite* s = m_Main.GetSprite(label)) {
            s->Evaluate(0);
        }
    }
    CSprite* anchor = m_Main.GetSprite(I_ANCHOR);
    if (anchor != nullptr) {
        anchor->SetVisible(1);
        anchor->SetLoop(0);
    }
    // Logged here, when the ranking is first displayed, from the values Read fixed in the
    // constructor.
    RankLines();
    for (int32_t p = 0; p < 4; ++p) {
        const int32_t s = m_Rank.score[p];
        RevealPlate(m_Main.GetSprite(I_PLATE + p), anchor, p, o);
        CSprite* panel = m_Main.GetSprite(I_PANEL + p);
        Open(panel);
        if (m_Rank.survival) {
            Cell(panel, 3, 3);
            Cell(panel, 16, 0);
            Number(panel, 10, s, 2);
            if (s < 1) {
                Cell(panel, 29, 0);
            }
        } else {
            Cell(panel, 3, 0);
            Cell(panel, 14, 0);
            // A negative score is split into its size and a separate sign: -3 draws 3 in clip 4
            // and 1 in clip 6, while 3 draws 3 and 0.
            Number(panel, 4, s < 0 ? -s : s, 2);
            Number(panel, 6, s < 0 ? 1 : 0, 1);
        }
        for (int32_t q = 0; q < 4; ++q) {
            // Marks a placing as tied when another has the same score. With 8, 6, 6, 2 placings 1
            // and 2 are marked. Survival also asks for the same standing, so players who are equal
            // at 0 but differ in standing are not tied.
            if (q != p && m_Rank.score[q] == s && (!m_Rank.survival || m_Rank.standing[q] == m_Rank.standing[p])) {
                m_aTied[p] = 1;
            }
        }
        if (panel != nullptr) {
            panel->SetFrame(0.0f);
            panel->AttachTo(anchor, p);
            panel->Evaluate(0);
        }
    }
    // Only the fourth row matters to a sole drop-out, since the other three are still playing.
    // Their panels are not drawn, their plates show cell 4 in place of a numeral, and the text
    // limit keeps their names from being printed.
    if (m_iSoleDropOut) {
        for (int32_t p = 0; p < 3; ++p) {
            if (CSprite* panel = m_Main.GetSprite(I_PANEL + p)) {
                panel->SetDrawEnable(0);
            }
            Cell(m_Main.GetSprite(I_PLATE + p), 3, 4);
        }
        m_iTextLimit = 2;
        for (int32_t seat = 1; seat < 4; ++seat) {
            ChrMgr_SetPartsVisible(seat, 0);
        }
    }
    // Starts the tie reveal that Update drives; a negative value means that it is idle.
    m_iReveal = 0;
    m_fRevealTimer = 0.0f;
    for (int32_t slot : {74, 70, 71, 72, 73}) {
        Request(slot, SCRDSP_PAUSE, 0);
    }
    for (int32_t slot : {110, 106, 107, 108, 109}) {
        Request(slot, SCRDSP_START, 0);
    }
    // Kept so that the destructor can restore it after the result has switched the per-seat layer
    // off.
    m_iSavedPerSeatLayer = ChrMgr_GetPerSeatLayer();
    ChrMgr_SetPerSeatLayer(0);
    ChrMgr_SetSeatLighting(8, -1);
    // Values from 11 up are used while the result is shown, and EnterClose later sends the same
    // value less 10. First place gives 11 here and 1 there; a sole drop-out has o = 3 and gives
    // 16, then 6.
    Request(110, SCRDSP_CHANGE, 11 + o + (m_iSoleDropOut ? 2 : 0));
    Request(106, SCRDSP_CHANGE, 11 + o);
    const bool top = o <= 1;
    if (m_Rank.store && top) {
        // The port is remembered so the cheer can be stopped when the screen goes away.
        m_iPort = results::PlaySe("se/Kansei_Long.adx", 288);
        if (o == 0 || !m_Rank.ownFound) {
            QuizBgm_Play(3);
        } else {
            SoundMgr_PlayBgm(37);
        }
    } else if (!top) {
        results::PlaySe("se/11_Zannen.adx", 12);
        // Depends on m_iBannerShown from the rule loop above, so a loser with a banner hears a
        // different track from one without.
        SoundMgr_PlayBgm(m_iBannerShown ? 25 : 24);
        Lamp_SetSelectColor(2);
    } else {
        m_iPort = results::PlaySe("se/Kansei_Long.adx", 288);
        QuizBgm_Play(m_iBannerShown ? 5 : 4);
        Lamp_SetPattern(20);
    }
}

// Marks newly won prefectures outside the store game and then brings in the titles. Returns 1 when
// titles were shown and 0 when there were none to place. Both the normal and the league chain use
// it.
int32_t CVs4PYosenResult::ShowStampsAndTitles()
{
    if (!m_Rank.store) {
        yosen::StampCard card;
        card.Load(Game_GetMyPlayerData());
        // Indexed by prefecture 1-47, with entry 0 unused. It keeps two opponents from the same
        // prefecture from both opening a stamp.
        int32_t marked[48] = {};
        for (int32_t p = 0; p < 4; ++p) {
            const int32_t m = m_Rank.member[p];
            const CPlayerData* q = m >= 0 ? Game_GetSeatPlayerData(m) : nullptr;
            if (q == nullptr) {
                continue;
            }
            const int32_t a = q->m_ICCardData.m_PlayerStatus.AreaId;
            // An opponent counts as beaten if recorded as defeated, or if placed below the own
            // player in third or fourth. For an own second place that covers placings 2 and 3; for
            // an own first place, placing 1 needs the recorded defeat.
            const bool beaten = yosen::IsMemberDefeated(m) || (m_Rank.own < p && p >= 2);
            // The range test must stay first because it guards the card lookup and the marked
            // index that follow. A stamp is also refused if the prefecture is already on the card,
            // a local event is active, or the card's count is over and the opponent's RankV3 is
            // below 40.
            if (a < 1 || a > 47 || card.IsStamped(a) || LocalEventCtrl_GetActiveEvent() != 0 ||
                (card.IsCountOver() && q->m_ICCardData.m_PlayerStatus.RankV3 < 40) || !beaten || marked[a]) {
                continue;
            }
            marked[a] = 1;
            m_aStamped[a] = 1;
            if (CSprite* stamp = m_Main.GetSprite(I_STAMP + p)) {
                Open(stamp);
                stamp->SetDelay(kStampDelay);
                stamp->AttachTo(m_Main.GetSprite(I_ANCHOR), p);
            }
        }
    }
    if (!m_iPlatesActive) {
        return 0;
    }
    for (int32_t k = 0; k < kTitles; ++k) {
        if (!m_aTitleShown[k]) {
            continue;
        }
        Open(m_TitleBacks[k].GetSprite(0));
        m_Plates[k].FadeIn(0);
        // Sprites 5 and 6 are the plates of placings 2 and 3. A title in the first row makes the
        // former play clip 6 and one in the second row the latter; several titles in a row only
        // set the same start again.
        if (CSprite* plate = m_Main.GetSprite(k < 3 ? 5 : 6)) {
            plate->SetClip(6);
            plate->SetNextClip(2);
            plate->SetFrame(0.0f);
        }
    }
    results::PlaySe("se/Rank_2nd.adx", 337);
    results::PlayVoice("system_mirk/mirk_100000079.adx", 1392);
    return 1;
}

// Reverses ShowStampsAndTitles for the titles alone; the stamps are left as they are.
void CVs4PYosenResult::HideTitlePlates()
{
    for (int32_t k = 0; k < kTitles; ++k) {
        if (m_aTitleShown[k]) {
            Close(m_TitleBacks[k].GetSprite(0));
            m_Plates[k].FadeOut(0);
        }
    }
}

// Shows one further value on the panels of tied placings: step 0 the second key, step 1 the third.
// It prepares the digits and picks the clips, and Update then plays them. Step 0 also narrows
// m_aTied, so step 1 reaches only those the second value could not separate.
void CVs4PYosenResult::RevealStep(int32_t step)
{
    const bool league = m_Rank.league != 0, survival = m_Rank.survival != 0;
    int32_t v[4] = {};
    bool still[4] = {};
    for (int32_t p = 0; p < 4; ++p) {
        // Cleared for every placing first, so that a panel animated in step 0 does not run on in
        // step 1 after its tie is settled.
        m_aAnimating[p] = 0;
        if (!m_aTied[p]) {
            continue;
        }
        CSprite* panel = m_Main.GetSprite(I_PANEL + p);
        if (panel != nullptr) {
            panel->SetFrame(0.0f);
        }
        if (step == 0) {
            if (survival) {
                if (m_Rank.score[p] >= 1) {
                    // Survivors have no drop value to compare, so they skip this step but stay
                    // marked as tied, and step 1 shows their third value.
                    still[p] = true; // keeps its tie for the time without a panel change
                    continue;
                }
                v[p] = m_Rank.secondKey[p];
                Number(panel, 10, v[p] < 0 ? -v[p] : v[p], 3);
                Cell(panel, 28, 2);
                m_aRevealClip[0] = 13;
                // A clip number of 0 means that the second animation is not used, and Update
                // passes over it.
                m_aRevealClip[1] = 0;
            } else {
                v[p] = league ? m_aDiff[p] : m_Rank.secondKey[p];
                Cell(panel, 17, v[p] < 0 ? 1 : 0);
                Number(panel, 18, v[p] < 0 ? -v[p] : v[p], 3);
                Cell(panel, 28, league ? 1 : 0);
                m_aRevealClip[0] = 13;
                m_aRevealClip[1] = league ? 15 : 14;
            }
        } else {
            const int32_t t = m_Rank.thirdKey[p];
            if (survival) {
                Cell(panel, 28, m_Rank.score[p] >= 1 ? 3 : 2);
            }
            // The last two digits go to cells of their own and the rest is drawn as a number: 4567
            // gives 7 in clip 27, 6 in clip 26 and 45 in clip 23.
            Cell(panel, 27, t % 10);
            Cell(panel, 26, (t % 100) / 10);
            Number(panel, 23, t / 100, 3);
            m_aRevealClip[0] = 21;
            m_aRevealClip[1] = survival ? 30 : 22;
        }
        m_aAnimating[p] = 1;
    }
    // Both steps rewind the shared frame counter, so all the panels chosen here start together.
    m_fRevealFrame = 0.0f;
    if (step != 0) {
        return;
    }
    // Who stays tied for the third value.
    for (int32_t p = 0; p < 4; ++p) {
        if (!m_aTied[p] || still[p]) {
            continue;
        }
        bool tied = false;
        for (int32_t q = 0; q < 4; ++q) {
            if (q == p || !m_aTied[q] || still[q] || v[q] != v[p]) {
                continue;
            }
            // An equal difference is not enough in a league, as two separate groups can be tied at
            // once. A player with 2 wins and 1 loss must not be matched with one who has 1 win and
            // 2 losses because both differences are 5.
            if (league) {
                tied = tied || (m_aWins[q] == m_aWins[p] && m_aLosses[q] == m_aLosses[p] && m_aDraws[q] == m_aDraws[p]);
            } else if (survival) {
                tied = tied || m_Rank.standing[q] == m_Rank.standing[p];
            } else {
                tied = true;
            }
        }
        // Writing into the array while later placings still read it is possible because the match
        // is mutual: an entry is cleared only if nobody matches it, so no later entry could have
        // relied on it.
        m_aTied[p] = tied ? 1 : 0;
    }
}

// ---- the states
//
// Each row: the frames the state waits (over once more than these have passed: the state clock
// counts after the step), the state after, what it does each frame (a skip goes on early) and as it
// is entered and left. The roll-up enters its state again for each place and waits 120 frames after
// the last (its step's), the fades end the screen.

const ScreenPhase<CVs4PYosenResult> CVs4PYosenResult::kPhases[] = {
    {YOSEN_MATCH_TITLE, "match title", 120.0f, YOSEN_TITLE_CLOSE, nullptr, &CVs4PYosenResult::EnterMatchTitle},
    {YOSEN_TITLE_CLOSE, "title close", 60.0f, YOSEN_RESULT, nullptr, &CVs4PYosenResult::EnterTitleClose},
    {YOSEN_RESULT, "result", 50.0f, YOSEN_STAMPS, &CVs4PYosenResult::StepResult, &CVs4PYosenResult::EnterResult},
    {YOSEN_STAMPS, "stamps", 320.0f, YOSEN_CLOSE, &CVs4PYosenResult::Skippable, &CVs4PYosenResult::EnterStamps},
    {YOSEN_CLOSE, "close", 240.0f, YOSEN_FADE, &CVs4PYosenResult::Skippable, &CVs4PYosenResult::EnterClose},
    {YOSEN_FADE, "fade", 240.0f, YOSEN_FADE, &CVs4PYosenResult::StepFade, &CVs4PYosenResult::EnterFade},
    {YOSEN_STORE, "store", 120.0f, YOSEN_STORE_SHOWN, nullptr, &CVs4PYosenResult::EnterStore},
    {YOSEN_STORE_SHOWN, "store shown", 360.0f, YOSEN_STORE_CLOSE, &CVs4PYosenResult::Skippable, nullptr,
     &CVs4PYosenResult::CloseStore},
    {YOSEN_STORE_CLOSE, "store close", 0.0f, YOSEN_STAMPS, &CVs4PYosenResult::StepStoreClose},
    {YOSEN_LEAGUE, "league", 160.0f, YOSEN_ROLL_UP, &CVs4PYosenResult::Skippable, &CVs4PYosenResult::EnterLeague},
    {YOSEN_ROLL_UP, "roll up", 60.0f, YOSEN_ROLL_UP, &CVs4PYosenResult::StepRollUp, &CVs4PYosenResult::EnterRollUp},
    {YOSEN_LEAGUE_RESULT, "league result", 300.0f, YOSEN_LEAGUE_FADE, nullptr, &CVs4PYosenResult::EnterLeagueResult},
    {YOSEN_LEAGUE_FADE, "league fade", 40.0f, YOSEN_LEAGUE_FADE, &CVs4PYosenResult::StepLeagueFade,
     &CVs4PYosenResult::EnterLeagueFade},
};

void CVs4PYosenResult::EnterMatchTitle()
{
    // The store game shows its title through a display slot, the other matches through the title
    // sprite.
    if (m_Rank.store) {
        Request(50, SCRDSP_START, 0);
    } else {
        Open(m_Main.GetSprite(I_MATCH_TITLE));
    }
    SoundMgr_PlayBgm(80);
    results::PlaySe("se/gong4.adx", 410);
}

void CVs4PYosenResult::EnterTitleClose() { Close(m_Main.GetSprite(I_MATCH_TITLE)); }

void CVs4PYosenResult::EnterStamps()
{
    ShowStampsAndTitles();
    // Starts the countdown after which Update replays the plates of equal scores.
    m_fTieFlash = kTieFlash;
}

// Takes the result display down and switches the slots to their final values. It can be reached
// early by a skip, so it also cancels whatever the stamps state may still have running.
void CVs4PYosenResult::EnterClose()
{
    const int32_t o = m_Rank.own;
    const bool top = o <= 1;
    SkipBar_Open(2000, 932.0f, 688.0f);
    HideTitlePlates();
    // Without this, a skip within the first 48 frames would let the countdown finish here and
    // reopen plates that are being closed.
    m_fTieFlash = 0.0f;
    if (CSprite* base = m_Main.GetSprite(I_BASE)) {
        base->SetVisible(1);
    }
    Close(m_Main.GetSprite(I_TITLE));
    Close(m_Main.GetSprite(I_BASE));
    const int32_t label = !m_Rank.store                  ? I_RANK
                          : (o == 0 || !m_Rank.ownFound) ? I_WINNER
                          : o == 1                       ? I_RUNNER_UP
                                                         : I_RANK;
    Close(m_Main.GetSprite(label));
    if (CSprite* anchor = m_Main.GetSprite(I_ANCHOR)) {
        anchor->SetClip(1);
        anchor->ClearNextClip();
        anchor->SetFrame(0.0f);
    }
    // Closes the whole range of banner items, so it need not know which rule had chosen one.
    for (int32_t i = I_BANNER_FIRST; i <= I_BANNER_LAST; ++i) {
        Close(m_Main.GetSprite(i));
    }
    if (top && !m_Rank.store) {
        SoundMgr_StopAllVoice();
        results::PlayVoice("system_mirk/400000213.adx", 541);
        Open(m_Banner.GetSprite(0));
    }
    for (int32_t p = 0; p < 4; ++p) {
        Close(m_Main.GetSprite(I_PLATE + p));
    }
    // Each display position gets the placing of its member counted from 1, so a member in third
    // place sends 3. For a sole drop-out only the member in fourth place is updated, because the
    // others' placings are still open.
    for (int32_t d = 0; d < 4; ++d) {
        const int32_t m = Game_PosToMemberNo2(d);
        if (m_iSoleDropOut && m_Rank.MemberRank(m) != 3) {
            continue;
        }
        Request(106 + d, SCRDSP_CHANGE, m_Rank.MemberRank(m) + 1);
    }
    Request(110, SCRDSP_CHANGE, o + 1 + (m_iSoleDropOut ? 2 : 0));
}

// Closes the skip bar and the banner that EnterClose may have opened, then starts the fade whose
// end StepFade waits for.
void CVs4PYosenResult::EnterFade()
{
    const int32_t o = m_Rank.own;
    const bool top = o <= 1;
    SkipBar_Close(0);
    if (top || !m_Rank.ownFound) {
        Close(m_Banner.GetSprite(0));
    }
    ScreenFade_Start(SCREENFADE_OUT, 0, 8.0f);
}

// The board is a child task of this screen. The pointer is kept so that the later states can close
// it and ask whether it has finished.
void CVs4PYosenResult::EnterStore() { m_pStore = new CVs4PStoreResult(this); }

// Sets up the league table before any placing is revealed: the record panels, the ties on equal
// wins, losses and draws, and the facts that choose the later banner. The rows hang on the anchor,
// which EnterRollUp then animates place by place.
void CVs4PYosenResult::EnterLeague()
{
    const int32_t o = m_Rank.own;
    ScreenFade_Start(SCREENFADE_IN, 0, 8.0f);
    Request(126, SCRDSP_START, 1000);
    if (CSprite* title = m_Main.GetSprite(I_TITLE)) {
        title->SetVisible(1);
        title->SetClip(4);
        title->SetNextClip(2);
        title->SetFrame(0.0f);
    }
    Open(m_Main.GetSprite(I_BASE));
    // The drum roll gets a port of its own, so that EnterRollUp can stop it when first place is
    // shown.
    m_iPort = SoundMgr_GetPortSe();
    SoundMgr_StopBgm();
    SoundMgr_PlayPort(m_iPort, "se/TimpaniRoll.adx", 2, 351, 512.0f, 0);
    results::PlayVoice("system_mirk/mirk_000000132.adx", 1366);
    RankLines();
    for (int32_t p = 0; p < 4; ++p) {
        CSprite* plate = m_Main.GetSprite(I_PLATE + p);
        CSprite* panel = m_Main.GetSprite(I_PANEL + p);
        CSprite* anchor = m_Main.GetSprite(I_ANCHOR);
        RevealPlate(plate, anchor, p, o);
        if (panel != nullptr) {
            panel->SetVisible(1);
            Cell(panel, 3, 1);
            Cell(panel, 15, 0);
            Cell(panel, 7, m_aWins[p]);
            Cell(panel, 8, m_aLosses[p]);
            Cell(panel, 9, m_aDraws[p]);
            Open(panel);
            panel->AttachTo(anchor, p);
            panel->Evaluate(0);
        }
        Cell(anchor, 7, 0);
        for (int32_t q = 0; q < 4; ++q) {
            if (q != p && m_aWins[q] == m_aWins[p] && m_aLosses[q] == m_aLosses[p] && m_aDraws[q] == m_aDraws[p]) {
                m_aTied[p] = 1;
            }
        }
    }
    // The own placing is found through display position 0. The clamp is needed because MemberRank
    // may pass on a league result outside 0-3, and the value indexes the record arrays.
    const int32_t mine = std::clamp(m_Rank.MemberRank(Game_PosToMemberNo(0)), 0, 3);
    // Each of the four players meets three opponents, so three wins mean that all were beaten.
    m_iAllWins = m_aWins[mine] == 3 ? 1 : 0;
    m_iTieLost = mine >= 2 && m_aWins[mine] == m_aWins[2] && m_aLosses[mine] == m_aLosses[2] ? 1 : 0;
}

// Runs once for each place, from fourth to first, with m_iRollUp counting 0 to 3. Each entry
// restarts the anchor with the next clip, 7, 6, 5 and finally 4, and the last also starts the tie
// reveal.
void CVs4PYosenResult::EnterRollUp()
{
    const int32_t o = m_Rank.own;
    const bool top = o <= 1;
    const int32_t k = m_iRollUp;
    if (CSprite* anchor = m_Main.GetSprite(I_ANCHOR)) {
        anchor->SetClip(7 - k);
        anchor->SetFrame(0.0f);
        anchor->SetVisible(1);
        anchor->SetLoop(0);
    }
    static constexpr struct {
        const char* se;
        int32_t column;
    } kRollSe[3] = {{"se/Ochehit_4th.adx", 326}, {"se/Ochehit_3rd.adx", 325}, {"se/Ochehit_2nd.adx", 324}};
    if (k < 3) {
        results::PlaySe(kRollSe[k].se, kRollSe[k].column);
        // Step k shows placing 3 - k. An own second place (o = 1) is reached at k = 2 and queues
        // 3000; third and fourth queue 4000. The request is sent 15 frames later by Update, after
        // the hit sound.
        if (o == 3 - k) {
            m_iPendingJudge = k == 2 ? 3000 : 4000;
            m_fJudgeDelay = 15.0f;
        }
    } else {
        if (m_iPort >= 0) {
            SoundMgr_StopPort(m_iPort);
        }
        if (top) {
            results::PlaySe("se/Ochehit_1st.adx", 323);
        } else {
            results::PlaySe("se/Roll_Finish.adx", 340);
        }
        // First place sends its request at once, with no delay.
        if (o == 0) {
            Request(126, SCRDSP_START, 2000);
        }
        // The ties were marked in EnterLeague, but their values are revealed only after all the
        // places are visible.
        m_iReveal = 0;
        m_fRevealTimer = 0.0f;
    }
}

// Shows the stamps and titles, then either a banner or the rank sprite. All wins takes priority
// over the tie banner, and without either the rank sprite is shifted sideways by an amount that
// depends on the placing.
void CVs4PYosenResult::EnterLeagueResult()
{
    const int32_t o = m_Rank.own;
    const bool top = o <= 1;
    ShowStampsAndTitles();
    if (m_iAllWins || m_iTieLost) {
        m_iBannerItem = m_iAllWins ? 31 : 30;
        Open(m_Main.GetSprite(m_iBannerItem));
        results::PlayVoice(m_iAllWins ? "system_mirk/700000011.adx" : "system_mirk/700000010.adx",
                           m_iAllWins ? 869 : 868);
        m_iBannerShown = 1;
    } else if (CSprite* rank = m_Main.GetSprite(I_RANK)) {
        const float dx = o == 0 ? 230.0f : o == 1 ? 200.0f : 175.0f;
        rank->SetVisible(1);
        Cell(rank, 3, o);
        rank->SetClip(0);
        rank->SetNextClip(2);
        rank->SetFrame(0.0f);
        jbMatrix m;
        jbIdentityMatrix(&m);
        jbTranslateMatrixXYZ(&m, &m, dx, 0.0f, 0.0f);
        rank->SetMatrix(&m);
        rank->Evaluate(0);
    }
    if (!top) {
        SoundMgr_PlayBgm(88);
        Lamp_SetSelectColor(2);
    } else {
        m_iPort = results::PlaySe("se/Kansei_Long.adx", 288);
        QuizBgm_Play(8);
        if (!m_Rank.store) {
            SoundMgr_StopAllVoice();
            results::PlayVoice("system_mirk/400000213.adx", 541);
        }
        Lamp_SetSelectColor(6);
    }
}

void CVs4PYosenResult::EnterLeagueFade() { ScreenFade_Start(SCREENFADE_OUT, 0, 8.0f); }

// Step action of states that a player may cut short. Without a skip it does nothing, and the wait
// in the state's table row decides.
void CVs4PYosenResult::Skippable()
{
    if (m_bSkip) {
        GoOn();
    }
}

// The table names the stamps state as the successor. A store game is sent to its record board
// first, on the timeout as well as on a skip, and joins the stamps state after the board has
// closed.
void CVs4PYosenResult::StepResult()
{
    if (m_Rank.store && (RowOver() || m_bSkip)) {
        Enter(YOSEN_STORE);
    } else {
        Skippable();
    }
}

void CVs4PYosenResult::StepFade()
{
    // The row names itself as its successor, so the state ends only by this Kill. The row's wait
    // is a limit in case the fade does not report its end.
    if (ScreenFade_IsDone() != 0 || RowOver()) {
        Kill();
    }
}

// Runs as the leave action of the board's state, so a timeout and a skip both close the board.
void CVs4PYosenResult::CloseStore()
{
    if (m_pStore != nullptr) {
        m_pStore->Close();
    }
}

void CVs4PYosenResult::StepStoreClose()
{
    // Waits for the closing animation. Without a board there is nothing to wait for, and the
    // screen goes on at once.
    if (m_pStore == nullptr || m_pStore->IsClosed()) {
        GoOn();
    }
}

void CVs4PYosenResult::StepRollUp()
{
    // The first three places use the row's 60 frames, the last needs more than 120, and a skip
    // ends either wait. Re-entering the same state runs EnterRollUp for the next place.
    if (m_iRollUp < 3 ? (RowOver() || m_bSkip) : (m_Phase.Frames() > kLastRollUp || m_bSkip)) {
        if (m_iRollUp < 3) {
            ++m_iRollUp;
            Enter(YOSEN_ROLL_UP);
        } else {
            Enter(YOSEN_LEAGUE_RESULT);
        }
    }
}

void CVs4PYosenResult::StepLeagueFade()
{
    if (RowOver()) {
        Kill();
    }
}

// Reads the skip first, runs the state table, then advances the timers that are independent of the
// states: title plates, tie flash, delayed request and tie reveal.
void CVs4PYosenResult::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    // Must be read before RunRows, since the step actions test m_bSkip. States before YOSEN_RESULT
    // ignore the skip, which keeps the match title from being cut short.
    m_bSkip = m_Phase.Phase() >= YOSEN_RESULT && SkipBar_CheckSkip() != 0;
    RunRows(kPhases);
    if (m_iTitlesExist && m_iPlatesActive) {
        for (CTitlePlate& p : m_Plates) {
            p.Update();
        }
    }
    if (m_fTieFlash > 0.0f) {
        m_fTieFlash -= dt;
        // Fires once when the countdown crosses zero; the outer test then keeps it from running
        // again until EnterStamps sets a new time.
        if (m_fTieFlash <= 0.0f) {
            for (int32_t p = 0; p < 4; ++p) {
                for (int32_t q = 0; q < 4; ++q) {
                    if (q != p && m_Rank.score[q] == m_Rank.score[p]) {
                        if (CSprite* plate = m_Main.GetSprite(I_PLATE + p)) {
                            plate->SetVisible(1);
                            plate->SetClip(7);
                            plate->SetNextClip(2);
                            plate->SetFrame(0.0f);
                            plate->Evaluate(0);
                        }
                        // One equal score is enough; with three equal players the plate would
                        // otherwise be started twice.
                        break;
                    }
                }
            }
            m_fTieFlash = 0.0f;
        }
    }
    // A value of -1 means that no request is waiting, so it is reset as soon as the request is
    // sent.
    if (m_iPendingJudge >= 0) {
        m_fJudgeDelay -= dt;
        if (m_fJudgeDelay <= 0.0f) {
            Request(126, SCRDSP_START, m_iPendingJudge);
            m_iPendingJudge = -1;
            m_fJudgeDelay = 0.0f;
        }
    }
    // A sole drop-out gets no tie reveal, as the other three panels are hidden and the last
    // placing has no rival there.
    if (m_iReveal >= 0 && !(m_Rank.survival && m_iSoleDropOut)) {
        m_fRevealTimer += dt;
        if (m_fRevealTimer >= kRevealFrames) {
            // Only steps 0 and 1 exist. The counter runs on past them without effect.
            if (m_iReveal <= 1) {
                RevealStep(m_iReveal);
            }
            ++m_iReveal;
            m_fRevealTimer = 0.0f;
        }
    }
    if (m_aRevealClip[0] > 0 || m_aRevealClip[1] > 0) {
        for (int32_t p = 0; p < 4; ++p) {
            CSprite* panel = m_Main.GetSprite(I_PANEL + p);
            // Only panels that RevealStep prepared are animated; the others keep their current
            // cells.
            if (!m_aAnimating[p] || panel == nullptr) {
                continue;
            }
            for (int32_t clip : m_aRevealClip) {
                if (clip > 0) {
                    WzMisc::DrawSpriteCellF(panel, clip, m_fRevealFrame);
                }
            }
        }
        // Advanced after drawing, so the first pass after a RevealStep shows frame 0.
        m_fRevealFrame += dt;
    }
}

void CVs4PYosenResult::UpdatePost()
{
    m_Main.Evaluate();
    m_Main.UpdateScaled(1.0f);
    m_Banner.Evaluate();
    m_Banner.UpdateScaled(1.0f);
    for (CSpriteGroup& g : m_TitleBacks) {
        g.Evaluate();
        g.UpdateScaled(1.0f);
    }
}

// Prints the names and subtitles from the positions of the animated sprites, then draws the sprite
// groups and title plates on their layer. The text follows the rows because its place is worked
// out anew on each call.
void CVs4PYosenResult::Draw()
{
    CSprite* anchor = m_Main.GetSprite(I_ANCHOR);
    for (int32_t p = 0; p < 4; ++p) {
        CSprite* plate = m_Main.GetSprite(I_PLATE + p);
        const SpriteElementValues* e = anchor != nullptr ? anchor->GetElementValues(p) : nullptr;
        const float ex = e != nullptr ? e->x : 0.0f, ey = e != nullptr ? e->y : 0.0f;
        // The top byte of the element's colour is its opacity: 0x80FFFFFF gives 128, so the plate
        // is set to about 0.5. Without an element the row is fully opaque.
        const int32_t alpha = e != nullptr ? int32_t(e->colour >> 24) : 255;
        if (plate == nullptr) {
            continue;
        }
        plate->SetAlpha(float(alpha) / 255.0f);
        // A limit of 2 leaves only the fourth row's text, as set for a sole drop-out. The alpha is
        // set before this test, so the plates fade with the anchor even where no text is printed.
        if (p <= m_iTextLimit || plate->IsVisible() == 0) {
            continue;
        }
        const SpriteElementValues* at = plate->GetElementValues(15);
        const float px = at != nullptr ? at->x : 0.0f, py = at != nullptr ? at->y : 0.0f;
        FontPrint_Reset();
        FontPrint_SetFont(1);
        FontPrint_SetColor(0, 0, 0, alpha);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetScale(1.25f, 1.25f);
        FontPrint_SetPriority(plate->GetPriority() - 2);
        // The position is the sum of the anchor's row and the plate's own element 15, so the name
        // moves with both. The subtitle below uses the same sum, shifted by 5 and up by 51.
        FontPrint_PrintfF(ex + px, ey + py, "%s", m_Rank.name[p]);
        FontPrint_SetScale(0.75f, 0.75f);
        FontPrint_SetColorF(0.2f, 0.0f, 0.0f, 1.0f);
        FontPrint_PrintfF(ex + 5.0f + px, ey - 51.0f + py, "%s", m_Subtitle[p].GetText());
    }
    // The layer selection is global state, so the earlier one is put back at the end.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Main.Draw();
    m_Banner.Draw();
    for (CSpriteGroup& g : m_TitleBacks) {
        g.Draw();
    }
    if (m_iTitlesExist && m_iPlatesActive) {
        for (CTitlePlate& p : m_Plates) {
            p.Draw();
        }
    }
    DrawLayer_Select(old);
}

// ---- the store's record board

CVs4PStoreResult::CVs4PStoreResult(PnTask* parent) : PnTask(parent)
{
    // Entry 0 is the base and the others are the three counters in the order of m_aValue; the last
    // uses the gold animation and shows the first places.
    static constexpr const char* kAnims[4] = {"vs_4pyosen_result/PXA/Wzv3_4P_Store_Result_Base",
                                              "vs_4pyosen_result/PXA/Wzv3_4P_Store_Result_Counter_Normal",
                                              "vs_4pyosen_result/PXA/Wzv3_4P_Store_Result_Counter_Normal",
                                              "vs_4pyosen_result/PXA/Wzv3_4P_Store_Result_Counter_Gold"};
    for (int32_t i = 0; i < 4; ++i) {
        CSprite& s = m_Sprites[i];
        // The sprites use resources of the bank that the result screen loaded and frees in its
        // destructor, so this board depends on its parent for them.
        s.Setup(DataBankMgr_GetPxc("vs_4pyosen_result/PXC/Wzv3_4P_Store_Result"), DataBankMgr_GetPxa(kAnims[i]),
                DataBankMgr_GetTex("vs_4pyosen_result/TEX/Wzv3_4P_Store_Result"), 1, 1.0f, i == 0 ? 4000 : 3998);
        s.SetClip(0);
        s.SetFrame(0.0f);
        s.SetLoop(0);
        if (i > 0) {
            // Counters 1 to 3 hang on elements 23 to 25 of the base and move with it.
            s.AttachTo(&m_Sprites[0], 22 + i);
        }
    }
    results::PlaySe("se/412_results.adx", 70);
    if (CPlayerData* p = Game_GetMyPlayerData()) {
        const ServPlayData& d = p->m_ServData.m_PlayData;
        // The number of games is not read as such but added up from the four placings: 3 firsts, 2
        // seconds, 1 third and 4 fourths show 10.
        m_aValue[0] = int32_t(d.Shop4p1st + d.Shop4p2nd + d.Shop4p3rd + d.Shop4p4th);
        m_aValue[1] = int32_t(d.Shop4pPlayHum);
        m_aValue[2] = int32_t(d.Shop4p1st);
    }
    for (int32_t i = 0; i < 3; ++i) {
        WzMisc::DrawNumber(&m_Sprites[i + 1], 2, m_aValue[i], 4);
    }
}

void CVs4PStoreResult::Update()
{
    for (CSprite& s : m_Sprites) {
        s.Evaluate(0);
        s.UpdateScaled(1.0f);
    }
}

void CVs4PStoreResult::Draw()
{
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    for (CSprite& s : m_Sprites) {
        s.Draw(nullptr);
    }
    DrawLayer_Select(old);
}

// Starts the closing clip on all four sprites. Only the base gets the auto-hide, as the counters
// are attached to it. StepStoreClose asks afterwards whether the board has finished.
void CVs4PStoreResult::Close()
{
    for (int32_t i = 0; i < 4; ++i) {
        CSprite& s = m_Sprites[i];
        s.SetClip(1);
        s.SetFrame(0.0f);
        s.SetLoop(0);
        if (i == 0) {
            s.ClearNextClip();
            s.SetAutoHide(1);
        }
    }
}

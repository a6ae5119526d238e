// gamemgrquiz.cpp -- GameMgr's quiz exchange: the master draws each question and packs it into a
// control record; both cabinets unpack it, start it and draw the next answer type alike
//
// Quiz record (GMCMD_QUIZ, five words):
//   word 0: 31-24 kind 1, 23-20 bonus code, 19-16 last-quiz flag, 15-0 0
//   word 1: 31-16 quiz number, 15-8 quiz type, 7-0 genre
//   word 2: 31-8 level 0-5 (read from bits 11-8), 3-0 level setting
//   word 3: question id; word 4: question seed
#include <algorithm>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/errors/errlog.h"
#include "displays/chara/seats.h"
#include "flow/gamemgr_flow.h"
#include "game/cgame.h"
#include "game/netcheckmgr.h"
#include "game/quizfinish.h"
#include "game/tutorialstate.h"
#include "game/vsdetaillog.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quizdata/quizmgr.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/events/eventfloor.h"
#include "screens/notices/storefight.h"
#include "screens/results/versus.h"
#include "system/netmgr.h"

namespace {

// Both ends of the range are allowed. A value outside it becomes 0 rather than the nearer end, so
// league 6 with hi 5 reads row 0, not row 5, and leaves a log line.
int32_t Checked(int32_t v, int32_t hi)
{
    if (v < 0 || v > hi) {
        DebugLog("This value is out of range!! %d, %d, %d", v, 0, hi);
        return 0;
    }
    return v;
}

// The millions part of an id tells a news quiz: 99000007 / 1000000 is 99, with 7 left as the
// number of the news quiz.
bool IsNewsQuiz(int32_t id) { return id / 1000000 == 99; }

// An event takes the setting from its own data and leaves the league out of it; any other game
// reads the parameter table by league and kind. Without the data or the table the setting is 0.
int32_t QuizLevelSetting(int32_t league, int32_t kind)
{
    if (Game_GetGameType() == GAMETYPE_EVENT) {
        const CEventData* e = Game_GetEventData();
        return e != nullptr ? e->GetQuizLevel(kind) : 0;
    }
    return g_pGameParam != nullptr ? g_pGameParam->QuizLevel_Tbl[Checked(league, 5)][Checked(kind, 12)] : 0;
}

// The detail log's event of the current quiz.
void DetailEvent(int32_t code, int32_t value) { VsDetailLog_AddEvent(code, value); }

} // namespace

// ---- packing (master)

void GameMgr::QuizPack(int32_t out[5])
{
    const RoundSchedule& s = Schedule();
    // Only the index into the schedule is clamped. The last-quiz test and the record keep the raw
    // m_PackQuizNo.
    const int32_t n = std::clamp(m_PackQuizNo, 0, RoundSchedule::MAX - 1);
    int32_t last = 0;
    if (m_ScheduleLimited == 1) {
        DebugLog("LastQuiz Check %d %d", m_PackQuizNo, s.count);
        // The number counts from 0, so with three quizzes scheduled number 2 is the last: 2 + 1 >=
        // 3. Without a limited schedule the flag stays 0.
        last = m_PackQuizNo + 1 >= s.count ? 1 : 0;
    }
    const int32_t scheduled = s.genre[n];
    // The record has no value for a missing genre, so it goes out as genre 0; the receiver has to
    // tell a genreless quiz by other means, as EnterQuizStart does.
    m_PackGenre = scheduled == GENRE_NONE ? 0 : scheduled;
    const int32_t bonus = s.owner[n] == BALL_BONUS_15 ? 1 : s.owner[n] == BALL_BONUS_20 ? 2 : 0;
    const int32_t type = Game_GetGameType();
    const int32_t row = type == GAMETYPE_REMATCH || type == GAMETYPE_EVENT ? 1 : type == GAMETYPE_SHOP2P ? 2 : 0;
    const int32_t league = Game_GetGameLeague();
    const int32_t setting = QuizLevelSetting(league, m_PackQuizType);
    int32_t level = 0;
    int32_t id;
    m_PackLeague = league;
    // A non-zero fixed id bypasses both draws: the question goes out as scheduled, at level 0 and
    // under the cabinet's own league.
    if (s.fixedQuizId[n] != 0) {
        id = s.fixedQuizId[n];
    } else if (type == GAMETYPE_EVENT) {
        const CEventData* e = Game_GetEventData();
        const int32_t area = Game_CalcGameArea();
        const int32_t* w = e == nullptr                 ? nullptr
                           : scheduled == GENRE_SPECIAL ? e->GetQueLvRatioSpG(area, m_PackQuizType)
                                                        : e->GetQueLvRatio(area, m_PackQuizType);
        // Without event data or a weight row the level falls back to 0, and the question is still
        // drawn.
        level = w != nullptr ? Game_LotIndexByWeight(w, 6) : 0;
        const int32_t seed = QuizMgr_GetRandomSeed();
        if (scheduled == GENRE_SPECIAL) {
            const int32_t* c = e != nullptr ? e->GetGenreSubRatio(area) : nullptr;
            const int32_t category = c != nullptr ? Game_LotIndexByWeight(c, 10) : 0;
            id = QuizMgr_LotQuizSpGenre(m_PackQuizType, -1, category, level, seed);
        } else {
            id = QuizMgr_LotQuiz(m_PackQuizType, -1, m_PackGenre, level, seed, -1);
        }
    } else {
        if (Game_GetCpuBattle() == 2) {
            // This shift moves only the league that picks the weight row and is reported at the
            // end. The level setting and the level adjustment keep the unshifted league. The clamp
            // holds it in 0-5, so league 5 with an offset of 1 stays 5.
            m_PackLeague = std::clamp(league + GameParam_GetCpuBtLeagueOffset(1, Checked(league, 5)), 0, 5);
        }
        const int32_t* w = g_pGameParam == nullptr ? nullptr
                           : scheduled == GENRE_SPECIAL
                               ? GameParam_GetQueLvRatioKindSpGRow(g_pGameParam, m_PackQuizType, row, m_PackLeague)
                               : GameParam_GetQueLvRatioKindRow(g_pGameParam, m_PackQuizType, row, m_PackLeague);
        if (w != nullptr) {
            for (int32_t i = 0; i < 6; ++i) {
                DebugLog("quediff %d", w[i]);
            }
            // m_LevelAdjust is left by the outcome of the quiz before; when set, the level is
            // drawn with the league's adjustment as a limit on the same six weights.
            level = m_LevelAdjust != 0
                        ? Game_LotIndexByWeightLimited(w, GameParam_GetQueLvAdjust(Checked(league, 5)), 6)
                        : Game_LotIndexByWeight(w, 6);
        }
        id = QuizMgr_LotQuiz(m_PackQuizType, -1, m_PackGenre, level, 0, -1);
    }
    // Drawn once by the master and sent in word 4, so that both cabinets start the question with
    // the same seed.
    const int32_t seed = QuizMgr_GetRandomSeed();
    out[0] = int32_t(1u << 24 | uint32_t(bonus & 0xF) << 20 | uint32_t(last & 0xF) << 16);
    out[1] = int32_t(uint32_t(m_PackQuizNo & 0xFFFF) << 16 | uint32_t(m_PackQuizType & 0xFF) << 8 |
                     uint32_t(m_PackGenre & 0xFF));
    out[2] = int32_t(uint32_t(level) << 8 | uint32_t(setting & 0xF));
    out[3] = id;
    out[4] = seed;
    DebugLog("QuizPack  %x,%x,%x,%d,%x", out[0], out[1], out[2], out[3], out[4]);
    Game_ReportQuizDrawn(m_PackLeague, id);
}

// m_PackQuizNo and m_PackQuizType must be set beforehand, as packing reads them and does not
// advance them. The current quiz's fields change only when the record is received and unpacked, on
// the master too.
void GameMgr::SendNextQuiz()
{
    int32_t w[5];
    QuizPack(w);
    SendCommand(GMCMD_QUIZ, w[0], w[1], w[2], w[3], w[4]);
}

void GameMgr::QuizUnPack(const GameMgrCommand& c)
{
    // The shift binds before the mask: 0x210000 gives bonus code 2 here and last-quiz flag 1
    // below.
    m_BonusCode = c.param1 >> 20 & 0xF;
    m_LastQuiz = c.param1 >> 16 & 0xF;
    m_PackSpare = c.param1 & 0xFFFF;
    // Shifted as unsigned, so a number with its top bit set is not sign-extended: 0x8000 reads as
    // 32768.
    m_QuizNo = int32_t(uint32_t(c.param2) >> 16);
    m_QuizType = c.param2 >> 8 & 0xFF;
    m_Genre = c.param2 & 0xFF;
    m_QuizLevel = c.param3 >> 8 & 0xF;
    m_LevelSetting = c.param3 & 0xF;
    // Taken as received, with no check here; EnterQuizStart and EnterVsQuiz2 each test the id
    // before they use it.
    m_QuizId = c.param4;
    m_QuizSeed = c.param5;
    DebugLog("QuizUnPack  %x,%x,%x,%d,%x", c.param1, c.param2, c.param3, c.param4, c.param5);
    DebugLog("ReqCheck QuizUnPack  %d, %d, %d, %d, %d, %d", m_BonusCode, m_PackSpare, m_LastQuiz, m_QuizNo, m_QuizType,
             m_Genre);
    RequestMode(GMMODE_QUIZSTART);
}

// ---- VSSTART, VSSTART2ND

void GameMgr::EnterVsStart() { QuizInit(false); }
// The second start repeats the setup but keeps both players' statistics and the schedule already
// built.
void GameMgr::EnterVsStart2nd() { QuizInit(true); }

// While this holds, QuizInit and EnterQuizEnd skip the answer type draw and m_AnswerType keeps its
// value. An event qualifies without an entry, through its own query.
bool GameMgr::SpChallengeHolds() const
{
    return (Game_GetSpChallengeEntry() != 0 && QuizMgr_GetSpGenreCode(0, 0, 0) != 0) ||
           (Game_GetGameType() == GAMETYPE_EVENT && QuizMgr_GetSpGenreCode(0, 0, 1) != 0);
}

// The draw uses the match seed, so both cabinets must call this at the same points or their later
// draws part. A type is drawn only while the current one is 0; after that it stays. If 0 becomes
// 2, the previous type is 0 and ChangeAnswerType announces the change; the next call makes both 2
// and it keeps quiet.
void GameMgr::DrawAnswerType(int32_t quizNo)
{
    GameMgrSeedScope scope(&m_MatchSeed);
    m_PrevAnswerType = m_AnswerType;
    if (m_AnswerType == 0) {
        m_AnswerType = GameParam_DrawAnsType(Game_GetGameLeague(), m_QuizType, quizNo);
    }
}

void GameMgr::QuizInit(bool second)
{
    const int32_t type = Game_GetGameType();
    // The answer type has to return to 0 here, or DrawAnswerType would keep the type of the VS
    // before.
    m_PackQuizNo = m_QuizNo = m_LastQuiz = m_AnswerType = m_PrevAnswerType = 0;
    m_Step = 0;
    m_ModeTimer = 0;
    m_RivalScored = 0;
    Push(38, 0, 1);
    if (!second) {
        if (CPlayerData* me = Game_GetMyPlayerData()) {
            me->m_aTwoPlayerStats.Reset(false);
        }
        if (CPlayerData* rival = Game_GetRivalPlayerData()) {
            rival->m_aTwoPlayerStats.Reset(false);
        }
        QuizFinishSync_SetAnswerTime(GameParam_GetCurAnswerPlayerTime());
    }
    if (Tutorial_IsRunning() == 0) {
        PlayVsBgm(0);
    }
    // These types build their queue here, without genre picks. It must come before the reads of
    // Schedule() below: the count shown, the title and the first fixed id.
    if (!second && (type == GAMETYPE_REMATCH || type == GAMETYPE_EVENT)) {
        MakeBallQueue(0, 0);
        if (m_VsIndex >= 0 && m_VsIndex <= 5) {
            FillBoard(false);
            Push(28, 2, 1);
            m_BoardShown = 1;
        }
        Push(29, 30, 1, Schedule().count);
        Push(32, 30, 1);
    }
    QuizMgr_LoadQuizBanks(m_QuizType);
    DataBankMgr_Flush();
    QuizMgr_CreateSubObject(m_QuizType);
    QuizMgr_SetQuizLevel(QuizLevelSetting(Game_GetGameLeague(), m_QuizType));
    // Kind 10 gets the match seed in two halves, low word first. It is handed over after the ball
    // queue's draws and before the answer type's, and both cabinets need that same point in the
    // sequence.
    if (m_QuizType == 10) {
        ErrLog_Printf("[GameMgr::QuizInit] SetGlobalSeedtoQuizMgr  %016llx",
                      static_cast<unsigned long long>(m_MatchSeed));
        QuizMgr_SubCommand(0, int32_t(uint32_t(m_MatchSeed)), int32_t(uint32_t(m_MatchSeed >> 32)));
    }
    const int32_t count = Schedule().count;
    // Kind 2 is titled by its number of quizzes, the other kinds by the score limit. REMATCH sends
    // the plain number, the other types add 256: a limit of 40 goes out as 296.
    const bool allAtOnce = m_QuizType == 2;
    if (second) {
        if (type == GAMETYPE_SHOP2P) {
            Push(allAtOnce ? 55 : 53, 150, 1, allAtOnce ? count + 256 : m_ScoreLimit + 256);
            Push(allAtOnce ? 56 : 54, allAtOnce ? 60 : 0, 1);
            Push(58, 60, 2, 1, m_ScoreAdd.m_MyScore, m_ScoreAdd.m_RivalScore);
        }
    } else {
        switch (type) {
        case GAMETYPE_REMATCH: {
            const int32_t title = allAtOnce ? 55 : 53;
            Push(title, 150, 1, allAtOnce ? count : m_ScoreLimit);
            Push(title + 1, 60, 1);
            Push(58, 60, 2, 2);
            break;
        }
        case GAMETYPE_SHOP2P:
            Push(allAtOnce ? 55 : 53, 150, 1, allAtOnce ? count + 256 : m_ScoreLimit + 256);
            Push(allAtOnce ? 56 : 54, allAtOnce ? 60 : 0, 1);
            if (StoreFightMenu_HasSpecialRule(m_VsIndex)) {
                StoreFightMenu_ShowSpecialRule(m_VsIndex);
                Push(59, 180, 1);
                Push(60, 60, 1);
            }
            Push(58, 60, 2, 0);
            break;
        case GAMETYPE_EVENT:
            Push(allAtOnce ? 55 : 53, 150, 1, allAtOnce ? count + 256 : m_ScoreLimit + 256);
            Push(allAtOnce ? 56 : 54, 60, 1);
            Push(58, 60, 2, 0);
            break;
        case GAMETYPE_LEAGUE:
            // LEAGUE plays without a score limit, so only kind 2, which shows its quiz count, has
            // a title to push.
            if (allAtOnce) {
                Push(55, 150, 1, count + 256);
                Push(56, 60, 1);
            }
            Push(58, 60, 2, Game_GetVsNo());
            break;
        default: break;
        }
    }
    if (QuizMgr_GetParam(3, m_QuizType) == 1) {
        Push(10, 120, 1);
        Push(11, 0, 1);
    }
    if (!second) {
        // Counted on the first start only, so a VS that starts a second time is not counted twice.
        if (type == GAMETYPE_REMATCH) {
            CConfigMgr::CountVsKind(m_QuizType);
        }
        SeatLight_Set(6);
    }
    m_Step = GMSTEP_RUN;
    m_ModeTimer = 0;
    const int32_t first = Schedule().fixedQuizId[0];
    // If the VS opens with a news quiz the type stays 0, no change is announced for that quiz, and
    // EnterQuizEnd may draw the first real type for the next one.
    if (!IsNewsQuiz(first) && !SpChallengeHolds()) {
        DrawAnswerType(m_QuizNo);
    }
    QuizMgr_Event(11, m_AnswerType, 0, 0);
}

// ---- QUIZSTART, VSQUIZ2, QUIZEND

void GameMgr::ChangeAnswerType()
{
    if (m_PrevAnswerType == m_AnswerType) {
        return;
    }
    ErrLog_Printf("[GameMgr] AnswerTypeChange %d -> %d", m_PrevAnswerType, m_AnswerType);
    int32_t kind = 1;
    // Kinds 17, 19 and 23 get this form only with answer type 2; with another type they fall
    // through to the last branch and are shown as kind 1.
    if ((m_QuizType == 17 || m_QuizType == 19 || m_QuizType == 23) && m_AnswerType == 2) {
        kind = 2;
    } else if (m_QuizType == 2 || m_QuizType == 24 || m_QuizType == 26 || m_QuizType == 27) {
        kind = 3;
        DetailEvent(71, 1);
    } else {
        DetailEvent(71, 0);
    }
    Push(63, 0, 2, kind, m_QuizNo != 0 ? 1 : 0);
}

void GameMgr::EnterQuizStart()
{
    ErrLog_Printf("[GameMgr::QuizStart] Num %d Genre %d Id %x", m_QuizNo, m_Genre, m_QuizId);
    const bool genreless = GameMgr_IsGenrelessQuiz() != 0;
    // The genre is logged one higher, which leaves 0 free for a genreless quiz: genre 0 is logged
    // as 1.
    DetailEvent(m_BonusCode == 1 ? 2 : m_BonusCode == 2 ? 3 : 1, genreless ? 0 : m_Genre + 1);
    // An id the quiz data does not hold ends the VS as a network down. This comes before any
    // display request, so nothing of the unknown question is announced.
    if (QuizMgr_IsValidQuizId(m_QuizId, 1) == 0) {
        NetCheckMgr_NetworkDownRequest(NETDOWN_QUIZID, 0); // the two-player manager's code is 0
        m_Step = GMSTEP_DONE;
        return;
    }
    m_Step = GMSTEP_RUN;
    // Kind 10 announces a section at the first quiz and again at the number the quiz manager
    // names; at that later one the push of 62 goes ahead of the new 61.
    if (m_QuizType == 10 && (m_QuizNo == 0 || m_QuizNo == QuizMgr_SubQuery(12, 0, 0))) {
        if (m_QuizNo != 0) {
            Push(62, 120, 1);
        }
        Push(61, 120, 1, QuizMgr_SubQuery(13, 1, 0));
    }
    ChangeAnswerType();
    if (m_BonusCode == 1) {
        Disp(43, 1, 15);
    } else if (m_BonusCode == 2) {
        Disp(43, 1, 120);
    }
    Push(34, 0, 1);
    if (!genreless) {
        Push(64, 0, 0, m_Genre);
    }
    Push(49, 60, 1, m_QuizNo, m_LastQuiz);
    if (IsNewsQuiz(m_QuizId)) {
        Push(46, 0, 2);
        const int32_t type = Game_GetGameType();
        if (m_QuizType != 1 && (Game_IsBattleType2() == 0 || type == GAMETYPE_REMATCH)) {
            Push(47, 0, 1);
        }
        if (CPlayerData* me = Game_GetMyPlayerData()) {
            // News quiz numbers start at 1 and the flags at bit 0: 99000007 gives bit 6, which is
            // mask 0x40 in byte 0. The flag is set when the quiz starts, whatever the answer.
            int32_t bit = m_QuizId % 1000000 - 1;
            if (bit < 0 || bit > 99) {
                DebugLog("This value is out of range!! %d, %d, %d", bit, 0, 99);
                bit = 0;
            }
            me->m_ServData.m_AppData.NewsQuizFlag[bit / 8] |= uint8_t(1u << (bit % 8));
        }
        if (type == GAMETYPE_REMATCH || type == GAMETYPE_EVENT) {
            DetailEvent(4, 0);
        }
    }
    const int32_t turn = QuizMgr_GetParam(0, m_QuizType);
    if (turn != -1) {
        Push(50, 105, 1, turn);
        Push(51, 15, 1);
    }
    if (m_QuizType != 5) {
        if (Game_IsBattleType2() != 0 && Game_GetGameType() != GAMETYPE_REMATCH) {
            const int32_t points = QuizMgr_GetParam(1, m_QuizType);
            if (points != 0) {
                // The points shown include the bonus rate and are cut to a whole number: 15 points
                // at x1.5 show as 22.
                const int32_t shown = int32_t(float(points) * GameMgr_GetScoreRate());
                DebugLog("Score %d", shown);
                Push(52, 30, 1, shown & 0xFFFF);
            }
        }
    } else {
        Push(39, 0, 1);
    }
    m_QuizEvents = 0;
    m_MissFlag = 0;
    // A request to end the VS counts for one quiz only; one made before this point is dropped.
    m_ScoreAdd.m_VsEndRequest = 0;
}

void GameMgr::EnterVsQuiz2()
{
    if (QuizMgr_IsValidQuizId(m_QuizId, 1) == 0) {
        NetCheckMgr_NetworkDownRequest(NETDOWN_QUIZID, 0); // the two-player manager's code is 0
        m_Step = GMSTEP_DONE;
        return;
    }
    m_AnswerRecordState = 2;
    // Cleared only now, after the master has packed this quiz, so the adjustment set by one quiz's
    // outcome still reaches the level draw of the next.
    m_LevelAdjust = 0;
    m_QuizOutcome = 0;
    m_NewsCounted = 0;
    QuizFinishTask_Push(m_QuizNo, m_QuizType, m_Genre, m_QuizLevel, m_QuizId, m_QuizSeed);
    // Gains and the lead flag belong to a single quiz and restart here; the scores themselves
    // carry on.
    m_ScoreAdd.m_MyGain = m_ScoreAdd.m_RivalGain = 0;
    m_ScoreAdd.m_LeadFlag = 0;
    m_VsStat.AddQuiz(m_QuizType, m_Genre);
    m_Step = 0;
}

void GameMgr::EnterQuizEnd()
{
    if (!SpChallengeHolds()) {
        // The type for the next quiz is drawn while this one ends, and its change is shown by the
        // next EnterQuizStart. The draw is made after the last quiz too.
        DrawAnswerType(m_QuizNo + 1);
    }
    QuizMgr_Event(11, m_AnswerType, 0, 0);
    const int32_t own = QuizMgr_GetParam(6, 0), rival = QuizMgr_GetParam(7, 0);
    QuizMgr_GetParam(8, 0);
    QuizMgr_GetParam(9, 0);
    GameMgr_StartScoreAdd(own, rival);
    m_NetWatch.Start(30, NetMgr_GetUseMode());
    m_Step = GMSTEP_RUN;
}

// ---- the free functions of the quiz

float GameMgr_GetScoreRate()
{
    if (g_pGameMgr == nullptr) {
        return 1.0f;
    }
    static const float kRate[3] = {1.0f, 1.5f, 2.0f};
    const int32_t c = g_pGameMgr->m_BonusCode;
    // The record's four bits can carry codes up to 15; those above 2 score at the plain rate.
    return c >= 0 && c <= 2 ? kRate[c] : 1.0f;
}

// Only leaves a flag for the decision after the quiz; the mode does not change here. In a REMATCH
// at its score limit the flag leads to VSTIMEOVER instead of VSRESULT.
void GameMgr_RequestVsEnd()
{
    if (g_pGameMgr != nullptr) {
        g_pGameMgr->m_ScoreAdd.m_VsEndRequest = 1;
    }
}

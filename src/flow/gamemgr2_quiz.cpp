// gamemgr2_quiz.cpp -- the quiz cycle of a four-player round: the quiz packet the party master
// draws and sends, ROUNDSTART to QUIZEND, the answer-type draw, the difficulty adjuster, the quiz
// music and the per-quiz statistics
//
// Quiz packet (GAMEMGR2CTRL code 1, five words):
//   word  bits   field
//     0   31-24  code 1
//     0   23-20  quiz mark (2, 3 doubles final stages; 2 the SHOP4P last quiz; else 0)
//     0   19-16  last-quiz flag
//     1   31-16  quiz number    15-8 round quiz kind    7-0 genre (9 travels as 0)
//     2   15-8   difficulty 0-5 (4 bits kept)            3-0 quiz level
//     3          question id
//     4          question seed
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/quizscreen/scrdsp.h"
#include "flow/gamemgr2_flow.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "game/playlog.h"
#include "game/tutorialstate.h"
#include "game/vslog.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quizdata/quizmgr.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/items/titles.h"

namespace {

// Runs one round's quizzes in lockstep on the cabinets. QuizInit loads the round's kind; each quiz
// then goes through QuizStartPre, QuizStart, VsQuiz2 and QuizEnd, and QuizEndMain lets the master
// send either the next packet or the end of the round. The master turns its schedule entry into a
// packet in QuizPack, and UnpackQuiz fills the fields the other methods read. m_MasterQuiz is the
// entry being packed, while m_QuizNo is the quiz last received. LotAnswerType draws from the
// shared m_Seed, and AdjustLevel sets m_CurLevel, which weights the next question, so both must
// run before the next packet is built.
bool IsDoublesKind(int32_t kind) { return kind >= 32 && kind <= 40; }
bool IsSpecialSet(int32_t id) { return id / 1000000 == 99; }
int32_t TitleWord() { return NickNameMgr_GetCurrentWord(); }

// The six difficulty weights of the draw (genre 8 the special-genre rows).
const int32_t* DifficultyWeights(int32_t kind, int32_t genre, int32_t r, int32_t level)
{
    // The level picks a row, so it is held to 0-5: -1 reads row 0 and 7 reads row 5. The
    // special-genre rows below are chosen by r instead.
    const int32_t lv = level < 0 ? 0 : level > 5 ? 5 : level;
    if (genre == 8 && !IsDoublesKind(kind)) {
        return GameParam_GetQueLvRatio4PSpGRow(kind - 16, r);
    }
    // The table keeps the four-player kinds first and the doubles kinds after them: kind 16 is row
    // 0, kind 32 is row 16 and kind 35 is row 19.
    return GameParam_GetQueLvRatioRow(IsDoublesKind(kind) ? kind - 32 + 16 : kind - 16, lv);
}

} // namespace

// ---- the packet

int32_t GameMgr2::QuizLevelOf(int32_t league) const
{
    // The branch tests m_QuizKind but the index comes from m_RoundQuizKind. RoundInit sets both to
    // one value, and the packet carries the round's kind back into m_QuizKind, so they must stay
    // in the same family or the offset of 16 or 32 no longer fits.
    return IsDoublesKind(m_QuizKind) ? GameParam_GetW_QuizLevel(league, m_RoundQuizKind - 32)
                                     : GameParam_GetQuizLevel4P(league, m_RoundQuizKind - 16);
}

// Settles the question and its seed for one quiz. Receivers take both from words 3 and 4 instead
// of choosing their own, so the result of a single call has to be the one that is sent.
void GameMgr2::QuizPack(int32_t out[5])
{
    const RoundSchedule2& s = Sched();
    // The index reads several schedule arrays, so it is clamped to their bounds first.
    const int32_t i = m_MasterQuiz < 0 ? 0 : m_MasterQuiz >= GAMEMGR2_QUIZZES ? GAMEMGR2_QUIZZES - 1 : m_MasterQuiz;
    // The flag follows the schedule's count alone: with 5 quizzes, entry 4 is the last. A doubles
    // round that stops early because a pair has passed ends without it.
    const int32_t last = s.quizCount - 1 == i ? 1 : 0;
    DebugLog("LastQuiz Check %d %d %d", i, m_QuizNo, s.quizCount);
    int32_t genre = s.genre[i] == 9 ? 0 : s.genre[i];
    m_PackedGenre = genre;
    int32_t mark = 0;
    // Stages 1 and 2 travel as marks 2 and 3. The SHOP4P last quiz also uses mark 2, so a receiver
    // needs the battle type to tell the two apart, as QuizStart does.
    if (s.stage[i] == 1 || s.stage[i] == 2) {
        mark = s.stage[i] + 1;
    } else if (s.chooser[i] == CHOOSER_SHOP_LAST) {
        mark = 2;
    }
    const int32_t league = Game_GetGameLeague();
    const int32_t level = QuizLevelOf(league);
    int32_t id = s.quizId[i];
    int32_t difficulty = 0;
    int32_t r = league;
    // A schedule entry that already names its question, as the news draw of InitRoundSchedule
    // does, keeps it and travels with difficulty 0. The other entries hold 0 and are drawn here.
    if (id == 0) {
        // The offset shifts r, not the level in the packet: league 4 with an offset of -1 draws as
        // 3. For ordinary genres the weights follow m_CurLevel, so r matters there just for the
        // report at the end.
        if (Game_GetCpuBattle() == 2) {
            r = league + GameParam_GetCpuBtLeagueOffset(1, league);
            r = r < 0 ? 0 : r > 5 ? 5 : r;
        }
        // Kind 27 gets its difficulty from the quiz manager, which is told whether this is the
        // last quiz; the weight table is not used.
        if (m_RoundQuizKind == 27) {
            difficulty = QuizMgr_SubQuery(36, last, r);
        } else {
            const int32_t* w = DifficultyWeights(m_RoundQuizKind, s.genre[i], r, m_CurLevel);
            int32_t weights[6] = {};
            // The row is copied so that a null row becomes six zero weights instead of a null
            // read.
            for (int32_t k = 0; k < 6; ++k) {
                weights[k] = w != nullptr ? w[k] : 0;
                DebugLog("quediff %d", weights[k]);
            }
            difficulty = Game_LotIndexByWeight(weights, 6);
        }
        id = QuizMgr_LotQuiz(m_RoundQuizKind, -1, genre, difficulty, -1, -1);
    }
    const int32_t seed = QuizMgr_GetRandomSeed();
    // Packing is done unsigned so the shifts stay clear of the sign bit's rules. Mark 2 on the
    // last quiz gives 0x01210000; quiz 4 of kind 21 with genre 3 gives 0x00041503 in the next
    // word.
    out[0] = int32_t(1u << 24 | uint32_t(mark & 0xF) << 20 | uint32_t(last & 0xF) << 16);
    out[1] = int32_t(uint32_t(i & 0xFFFF) << 16 | uint32_t(m_RoundQuizKind & 0xFF) << 8 | uint32_t(genre & 0xFF));
    out[2] = int32_t(uint32_t(difficulty & 0xFF) << 8 | uint32_t(level & 0xF));
    out[3] = id;
    out[4] = seed;
    DebugLog("QuizPack  %x,%x,%x,%d,%x", out[0], out[1], out[2], out[3], out[4]);
    Game_ReportQuizDrawn(r, id);
}

// The code travels as the first argument of GameMgr2_SendCtrl, so it is masked off word 0 here.
void GameMgr2::SendQuiz()
{
    int32_t w[5];
    QuizPack(w);
    GameMgr2_SendCtrl(1, w[0] & 0xFFFFFF, w[1], w[2], w[3], w[4]);
}

// Reverses QuizPack. The genre is taken as sent, so an entry without a genre (9) arrives as genre
// 0 and cannot be told from a real 0 afterwards.
void GameMgr2::UnpackQuiz(const GameMgr2Command& c)
{
    DebugLog("QuizUnPack  %x,%x,%x,%d,%x", c.value, c.arg[0], c.arg[1], c.arg[2], c.arg[3]);
    m_QuizMark = c.value >> 20 & 0xF;
    m_LastQuiz = c.value >> 16 & 0xF;
    m_ReceivedWord = c.value & 0xFFFF;
    // The unsigned shift keeps a number with its top bit set positive. That matters because the
    // clamp below checks the upper end only: 0xFFFF becomes 65535 and then the last index, where a
    // signed shift would give -1.
    const int32_t quizNo = int32_t(uint32_t(c.arg[0]) >> 16);
    m_QuizNo = quizNo < GAMEMGR2_QUIZZES ? quizNo : GAMEMGR2_QUIZZES - 1;
    m_QuizKind = c.arg[0] >> 8 & 0xFF;
    m_QuizGenre = c.arg[0] & 0xFF;
    m_Difficulty = c.arg[1] >> 8 & 0xF;
    m_Level = c.arg[1] & 0xF;
    m_QuestionId = c.arg[2];
    m_QuestionSeed = c.arg[3];
    DebugLog("ReqCheck QuizUnPack  %d, %d, %d, %d, %d, %d", m_QuizMark, m_ReceivedWord, m_LastQuiz, m_QuizNo,
             m_QuizKind, m_QuizGenre);
}

// True after the last scheduled quiz (m_QuizNo 4 of 5), or in the third doubles round once either
// pair has passed. QuizEnd refreshes the pair flags before QuizEndMain asks.
int32_t GameMgr2::IsAllQuizFinish() const
{
    const RoundSchedule2& s = Sched();
    DebugLog("IsAllQuizFinish %d %d", m_QuizNo, s.quizCount);
    if (m_QuizNo + 1 >= s.quizCount) {
        return 1;
    }
    return IsDoubles() && m_Round == 2 && (m_Passed[0] != 0 || m_Passed[1] != 0) ? 1 : 0;
}

// ---- the answer type and the level

void GameMgr2::LotAnswerType(int32_t n)
{
    // This exit leaves the seed and both answer types untouched, so the cabinets must agree on it
    // for their seeds to stay in step.
    if (Game_GetSpChallengeEntry() == 1 && QuizMgr_GetSpGenreCode(0, 0, 0) != 0) {
        return;
    }
    // The match seed is swapped in for the draw and the caller's generator is put back after it,
    // with the advanced state kept in m_Seed.
    const uint64_t saved = jbSetRandomSeed(m_Seed);
    // The draw happens only while the type is 0, so a nonzero type lasts until RoundInit clears
    // it. Copying it to the previous type on each call silences later announcements: 0 to 2 is
    // shown at the first quiz, then 2 to 2 is not.
    m_PrevAnswerType = m_AnswerType;
    if (m_AnswerType == 0) {
        m_AnswerType = GameParam_DrawAnsType(Game_GetGameLeague(), m_QuizKind, n);
    }
    m_Seed = jbSetRandomSeed(saved);
}

void GameMgr2::ShowAnswerTypeChange()
{
    if (m_AnswerType == m_PrevAnswerType) {
        return;
    }
    DebugLog("[GameMgr2] AnswerTypeChange %d -> %d", m_PrevAnswerType, m_AnswerType);
    const int32_t t = m_AnswerType;
    // e goes to the display and f to the play log. For kinds 17, 19 and 23, type 2 gives 2 and 2,
    // type 1 gives 1 and 1, and type 0 gives 1 and 0, so the log separates two cases that the
    // display shows alike.
    int32_t e = 1, f = 0;
    const int32_t k = m_QuizKind;
    if (k == 17 || k == 19 || k == 23) {
        e = t == 2 ? 2 : 1;
        f = t == 1 ? 1 : t == 2 ? 2 : 0;
    } else if (k == 2 || k == 24 || k == 26 || k == 27) {
        e = f = 3;
    }
    Queue(63, 0, 2, e, m_QuizNo != 0 ? 1 : 0);
    PlayLog().AddRecordLL(305, m_Round + 1, m_QuizNo + 1, f, 0);
}

// Moves the level by at most one step around m_BaseLevel, from the scores so far. It runs in
// doubles, except in the final round of a normal battle, and in SHOP4P; elsewhere m_CurLevel keeps
// its value.
void GameMgr2::AdjustLevel()
{
    const bool doubles = IsDoubles();
    if (!((doubles && !(IsNormalBattle() && IsFinalRoundNow())) || IsShop4P())) {
        return;
    }
    const CRoundScore& rs = Score();
    const int32_t s0 = rs.m_Member[0].score, s1 = rs.m_Member[1].score;
    const int32_t s2 = rs.m_Member[2].score, s3 = rs.m_Member[3].score;
    const int32_t d = (s0 + s1) - (s2 + s3) < 0 ? (s2 + s3) - (s0 + s1) : (s0 + s1) - (s2 + s3);
    int32_t low = s0;
    for (int32_t m = 1; m < 4; ++m) {
        low = rs.m_Member[m].score < low ? rs.m_Member[m].score : low;
    }
    int32_t h = 1000, l = 0;
    if (doubles) {
        h = GameParam_GetW_FloatingLeague_Param(0, m_QuizKind - 32);
        l = GameParam_GetW_FloatingLeague_Param(1, m_QuizKind - 32);
    } else {
        l = GameParam_Get4Local_FloatingLeague_Param(m_QuizKind - 16);
    }
    // Lowering is tested before raising. In doubles with h at 25, scores of 30, 20, 10 and 10 give
    // a gap of 50 - 20 = 30 and lower the step, even if the lowest score is above l. Outside
    // doubles the gap plays no part.
    if ((doubles && d >= h) || m_Scored == 0) {
        m_LevelStep--;
    } else if (low > l) {
        m_LevelStep++;
    }
    // The step stays within -1 to 1, so a base of 3 gives 2, 3 or 4 before the league range is
    // applied. The lower limit is applied last and wins if the limits cross.
    m_LevelStep = m_LevelStep < -1 ? -1 : m_LevelStep > 1 ? 1 : m_LevelStep;
    m_Scored = 0;
    const int32_t lo = GameParam_GetLeagueRangeLow();
    const int32_t hi = GameParam_GetLeagueRangeHigh();
    int32_t level = m_BaseLevel + m_LevelStep;
    level = level > hi ? hi : level;
    m_CurLevel = level < lo ? lo : level;
}

// ---- the modes of the cycle

void GameMgr2::LoadQuizKind()
{
    // The banks are loaded and flushed before the sub object is created, and the level is set
    // last. RoundEnd undoes this in reverse, deleting the sub object before freeing the banks.
    QuizMgr_LoadQuizBanks(m_QuizKind);
    DataBankMgr_Flush();
    QuizMgr_CreateSubObject(m_QuizKind);
    QuizMgr_SetQuizLevel(QuizLevelOf(Game_GetGameLeague()));
}

void GameMgr2::ShowKindFormat(int32_t kind)
{
    // Parameter 3 takes precedence over the kind tests. Otherwise parameter 4 is shifted into
    // separate display numbers: a value of 2 shows as 1 for kind 20 and as 11 for kind 28.
    // Remaining kinds queue nothing.
    if (QuizMgr_GetParam(3, kind) == 1) {
        Queue(10, 30, 1);
    } else if (kind == 16 || (kind >= 20 && kind <= 22)) {
        Queue(12, 30, 1, QuizMgr_GetParam(4, kind) - 1);
    } else if (kind == 28) {
        Queue(12, 30, 1, QuizMgr_GetParam(4, 28) + 9);
    }
}

void GameMgr2::QuizInit()
{
    m_SubState = SUB_WORKING;
    m_Frames = 0;
    Display(80, 1, m_QuizKind);
    QuizWindow_SetPriority(5020);
    if (!Tutorial_IsRunning() && !Game_IsBattleSurvival()) {
        GameMgr2_PlayQuizBgm(0, 0);
    }
    LoadQuizKind();
    // These kinds get the low 32 bits of the match seed. This follows LoadQuizKind, which creates
    // the sub object, and uses the seed as it stands before LotAnswerType below.
    if (m_QuizKind == 22 || m_QuizKind == 39) {
        DebugLog("[GameMgr2::QuizInit] SetGlobalSeedtoQuizMgr  %016llx", static_cast<unsigned long long>(m_Seed));
        QuizMgr_SubCommand(0, int32_t(uint32_t(m_Seed)), 0);
    }
    // The base is whatever m_CurLevel holds on entry, so a step left by an earlier round becomes
    // part of it. m_Scored starts at 1 because AdjustLevel, called at the end of this method,
    // reads 0 as a reason to lower the level.
    m_BaseLevel = m_CurLevel;
    m_LevelStep = 0;
    m_Scored = 1;
    Queue(0, 2, 1);
    if (m_QuizKind == 39) {
        QuizMgr_SubQuery(12, 0, 99);
    }
    if (IsNormalBattle() && IsFinalRoundNow() && !IsDoubles()) {
        // The notice is queued unless each seat is a CPU or has flag 6 set. A seat that is not a
        // CPU and has no player data counts as not having seen it. One such seat brings the notice
        // up, and the own flag is then set.
        bool seenByAll = true;
        for (int32_t seat = 0; seat < 4; ++seat) {
            const CPlayerData* p = Game_GetSeatPlayerData(seat);
            const bool seen = Game_GetSeatPlayerType(seat) == PLAYERTYPE_CPU ||
                              (p != nullptr && p->m_ICCardData.m_PlayerStatus.IsEtcDispFlag(6));
            seenByAll = seenByAll && seen;
        }
        if (!seenByAll) {
            Queue(13, 0, 2);
            if (CPlayerData* me = Game_GetMyPlayerData()) {
                me->m_ICCardData.m_PlayerStatus.SetEtcDispFlag(6);
            }
        }
        Queue(0, 1, 1);
    }
    Queue(38, 0, 1);
    if (m_QuizKind != 18) {
        Queue(18, 0, 1);
    }
    ShowKindFormat(m_QuizKind);
    // With a genre select, GenreSelectMain has queued the schedule board already; without one it
    // is first shown here.
    if (Sched().genreSelect == 0) {
        FillScheduleDisplay(m_Round);
        FillBallDisplay(m_Round);
        Queue(28, 2, 1);
        Queue(29, 30, 1, Sched().quizCount);
        Queue(32, 90, 1);
    }
    const int32_t k = m_QuizKind;
    const bool formatParam = k == 16 || (k >= 20 && k <= 22) || k == 28;
    PlayLog().AddRecordLL(23, m_Round + 1, TitleWord(), 0, 0);
    PlayLog().AddRecordLL(21, m_Round + 1, k, formatParam ? QuizMgr_GetParam(4, k) : 0, 0);
    const CPlayerData* me = Game_GetMyPlayerData();
    const int32_t own = Game_GetMyMemberNo();
    if (Sched().genreSelect != 0 && me != nullptr && own >= 0 && own <= 3) {
        PlayLog().AddRecordLL(1601, me->m_bStartByte, me->m_ICCardData.m_PlayerStatus.GetLeagueGroup(),
                              m_Genre[RoundIndex(m_Round)][own], 0);
    }
    g_VsLogHolder.m_Stat.BeginRound(m_Round, k, TitleWord());
    CConfigMgr::CountFourPlayerQuizKind(k);
    // When the first quiz is a special question the draw is put off: the type stays 0 until
    // QuizEnd draws for the second quiz.
    if (!IsSpecialSet(Sched().quizId[0])) {
        LotAnswerType(m_QuizNo);
    }
    QuizMgr_Event(11, m_AnswerType, 0, 0);
    if (IsDoubles() && m_Round == 2) {
        UpdatePairFlags();
    }
    if (IsDoubles()) {
        CConfigMgr::StartDoublesRoundTimer(k);
    } else if (IsShop4P()) {
        CConfigMgr::CountQuizKind(k);
    }
    AdjustLevel();
}

void GameMgr2::QuizStartPre()
{
    DebugLog("[GameMgr2::QuizStartPre] Num %d", m_QuizNo);
    m_SubState = SUB_ANNOUNCED;
    if (!IsDoubles()) {
        return;
    }
    // Doubles enters at step 0 only to wait for command 8 at the start of the third round, and
    // otherwise at step 1. Other battles are already at SUB_ANNOUNCED and request the start on the
    // next pass.
    if (m_Round == 2 && m_QuizNo == 0 && m_PairFinal != 0) {
        m_SubState = 0;
        PairFinalCommand(8, 0);
    } else {
        m_SubState = 1;
    }
}

// Steps run 0, 1, optionally 2, then SUB_ANNOUNCED. SUB_DONE has no case, so the start is
// requested once per quiz.
void GameMgr2::QuizStartPreMain()
{
    switch (m_SubState) {
    case 0:
        if (PairFinalIdle()) {
            m_SubState = 1;
        }
        break;
    case 1: {
        m_SubState = SUB_ANNOUNCED;
        // SUB_ANNOUNCED is already set, so leaving here skips the rotation command but still
        // starts the quiz.
        if (m_Round == 2 && HasPairAtTarget()) {
            m_QuizOffset++;
            break;
        }
        if (IsFinalRoundNow()) {
            const int32_t n = RotationLength();
            const int32_t x = RotationIndex(m_QuizNo);
            // Command 0 goes out at the start of each rotation: with n at 4, at x 0, 4 and 8. n
            // must not be 0. The argument holds the own member above and x below, so member 2 at x
            // 4 sends 0x20004.
            if (x % n == 0) {
                if (m_QuizKind == 39 && x == n) {
                    QuizMgr_SubQuery(12, 0, m_QuizNo);
                }
                PairFinalCommand(0, Game_GetMyMemberNo() << 16 | x);
                m_SubState = 2;
            }
        }
        break;
    }
    case 2:
        if (PairFinalIdle()) {
            m_SubState = SUB_ANNOUNCED;
        }
        break;
    case SUB_ANNOUNCED:
        RequestMode(GM2_QUIZSTART);
        m_SubState = SUB_DONE;
        break;
    default: break;
    }
}

void GameMgr2::SpecialQuestionSeen()
{
    Queue(46, 0, 2);
    if (m_QuizKind != 27) {
        Queue(47, 0, 1);
    }
    MarkSpecialSeen();
}

void GameMgr2::MarkSpecialSeen()
{
    // The last six digits number the question from 1: 99000012 gives n 11, which is bit 3 of byte
    // 1. Numbers outside 1-100 are logged and use flag 0, which keeps the write inside the first
    // 13 bytes.
    int32_t n = m_QuestionId % 1000000 - 1;
    if (n < 0 || n > 99) {
        DebugLog("This value is out of range!! %d, %d, %d", n, 0, 99);
        n = 0;
    }
    if (CPlayerData* me = Game_GetMyPlayerData()) {
        me->m_ServData.m_AppData.NewsQuizFlag[n / 8] |= uint8_t(1u << (n % 8));
    }
}

void GameMgr2::ShowPattern(int32_t chg61)
{
    if (m_QuizNo != 0 && m_QuizNo == QuizMgr_SubQuery(12, 0, 0)) {
        Queue(62, 120, 1);
    }
    const int32_t value = QuizMgr_SubQuery(13, 1, 0);
    Queue(61, 120, chg61, value);
    PlayLog().AddRecordLL(302, m_Round + 1, m_QuizNo + 1, value, 0);
}

void GameMgr2::QuizStart()
{
    DebugLog("[GameMgr2::QuizStart] Num %d Genre %d Id %x", m_QuizNo, m_QuizGenre, m_QuestionId);
    m_SubState = SUB_WORKING;
    if (m_QuizKind == 22 || m_QuizKind == 39) {
        ShowPattern(1);
    }
    ShowAnswerTypeChange();
    if (m_QuizKind != 18) {
        Queue(18, 0, 1);
    }
    // A quiz of mark 2 is a bonus quiz (SHOP4P's last); in the doubles final round the marks are the
    // stages of the round instead.
    if (m_QuizMark == 2 && !(IsDoubles() && IsNormalBattle() && IsFinalRoundNow())) {
        Display(43, 1, 120);
    }
    Queue(34, 0, 1);
    Queue(65, 0, 2);
    // The offsets add up: quiz 2 is sent as 2, or 202 with a pair at the target, and the last quiz
    // of the final round as 100 or 300.
    int32_t v = IsFinalRoundNow() && m_LastQuiz != 0 ? 100 : m_QuizNo;
    if (IsDoubles() && IsFinalRoundNow() && HasPairAtTarget()) {
        v += 200;
    }
    Queue(40, 60, 1, v);
    if (IsSpecialSet(m_QuestionId)) {
        SpecialQuestionSeen();
    }
    m_Accum = 0;
    if (IsDoubles() && IsFinalRoundNow()) {
        PairFinalQuizStart();
    }
    m_QuizRecord = 2;
    m_Frames = 0;
    SetupQuizPoint();
    Score().SnapshotScores();
    LogQuizStart();
}

void GameMgr2::LogQuizStart()
{
    // Kind 29 is logged apart from the ordinary genres by adding 16, so its genres 0 and 1 become
    // 16 and 17.
    PlayLog().AddRecordLL(301, m_Round + 1, m_QuizNo + 1, m_QuizGenre + (m_QuizKind == 29 ? 16 : 0), 0);
    if (IsSpecialSet(m_QuestionId)) {
        PlayLog().AddRecordLL(304, m_Round + 1, m_QuizNo + 1, 0, 0);
    }
    g_VsLogHolder.m_Stat.AddRoundGenre(m_Round, m_QuizNo, m_QuizGenre);
}

void GameMgr2::VsQuiz2()
{
    // An invalid question never reaches the finish task: the network is requested down, the task
    // is marked finished and the mode is done. A valid one clears m_QuizCounted, which lets
    // CountSpecialQuiz count it once.
    if (QuizMgr_IsValidQuizId(m_QuestionId, 1) == 0) {
        NetCheckMgr_NetworkDownRequest(NETDOWN_QUIZID, m_QuestionId);
        QuizFinishTask2_SetFinished(1);
        m_SubState = SUB_DONE;
    } else {
        m_QuizCounted = 0;
        QuizFinishTask2_Push(m_QuizNo, m_QuizKind, m_QuizGenre, m_Difficulty, m_QuestionId, m_QuestionSeed);
        m_SubState = SUB_WORKING;
        if (m_QuizNo >= 1) {
            FrameStat_Start();
        }
    }
    m_Frames = 0;
    if (IsDoubles()) {
        PairFinalCommand(2, 0x200);
        PairFinalCommand(2, 0x201);
        PairFinalCommand(7, 0);
    }
}

void GameMgr2::QuizEnd()
{
    // The type is drawn for the coming quiz, even after the last one. The pair flags and the level
    // are also updated here because QuizEndMain uses them to choose between ending the round and
    // packing the next question.
    LotAnswerType(m_QuizNo + 1);
    QuizMgr_Event(11, m_AnswerType, 0, 0);
    if (IsDoubles()) {
        if (!IsFinalRoundNow()) {
            PairFinalCommand(1, 256);
        } else {
            PairFinalCommand(2, 512);
            PairFinalCommand(2, 513);
            PairFinalCommand(1, 256);
        }
        if (m_Round == 2) {
            UpdatePairFlags();
        }
    }
    AdjustLevel();
    m_SubState = SUB_WORKING;
}

void GameMgr2::QuizEndMain()
{
    // Other cabinets stay in SUB_WORKING, while the master sets SUB_DONE before sending so that
    // one command goes out per quiz. m_QuizNo itself does not move here; it changes when the
    // packet is unpacked.
    if (m_SubState != SUB_WORKING || !IsMaster()) {
        return;
    }
    m_SubState = SUB_DONE;
    if (IsAllQuizFinish()) {
        GameMgr2_SendCtrl(0, GM2_ROUNDEND, 0, 0, 0, 0);
        if (IsDoubles()) {
            PairFinalCommand(7, 0);
        }
    } else {
        m_MasterQuiz = m_QuizNo + 1;
        SendQuiz();
    }
}

// ---- music and the per-quiz statistics

void GameMgr2::CountSpecialQuiz()
{
    // The flag is set for ordinary questions too, so repeated calls during one quiz do nothing
    // until VsQuiz2 clears it. The counter stops at its maximum instead of wrapping to 0.
    if (m_QuizCounted != 0) {
        return;
    }
    if (IsSpecialSet(m_QuestionId)) {
        if (CPlayerData* me = Game_GetMyPlayerData()) {
            AppData& app = me->m_ServData.m_AppData;
            app.NewsQuizNum = app.NewsQuizNum < 0xFFFFFFFFu ? app.NewsQuizNum + 1 : app.NewsQuizNum;
        }
    }
    m_QuizCounted = 1;
}

void GameMgr2_LogQuizStart()
{
    if (g_pGameMgr2 != nullptr) {
        g_pGameMgr2->LogQuizStart();
    }
}

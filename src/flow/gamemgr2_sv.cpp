// gamemgr2_sv.cpp -- the survival battle (the score is the life, a quiz's stake moves it, a member
// at 0 is out, the match ends early below three members) and battle type 3 (every point of the
// three rounds in one score, 5, 10 or 20 a correct answer), the score count-up of the survival
// lives and the genre notice of battle type 3
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/chara/chara.h"
#include "displays/chara/seats.h"
#include "displays/quizscreen/quizeffect.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/answertable.h"
#include "displays/widgets/charatouch.h"
#include "flow/gamemgr2_flow.h"
#include "game/cgame.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "game/partysession.h"
#include "game/playlog.h"
#include "gameparam/gameparam.h"
#include "match/gamemgr2_scores.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/storegenreselect.h"
#include "screens/flow/tutorial.h"
#include "screens/items/titles.h"
#include "screens/results/versus.h"
#include "screens/results/vsresult.h"

namespace {

// Null whenever the running match isn't a survival battle, so the read-outs at the end test it
// before each use.
GameMgr2SV* Sv() { return GameMgr2_Survival(); }

// Counts a seat as in play while its player data exists and is still active. Life is not looked
// at: a member who has just reached 0 stays in play until QuizEndMain clears m_iActive. Indexes
// outside 0 to 3 give false.
bool InPlay(int32_t m)
{
    const CPlayerData* p = m >= 0 && m <= 3 ? Game_GetSeatPlayerData(m) : nullptr;
    return p != nullptr && p->m_iActive != 0;
}

// Accepts just 6, 8, 10 and 12 from the parameter table. Anything else, such as 7 or 14, becomes
// 8.
int32_t MaxLifeOf(int32_t v) { return v % 2 == 0 && v >= 6 && v <= 12 ? v : 8; }

// Elimination code of a member who is still in. Real codes are round * 100 + quiz number, so they
// stay below this value for rounds under 10, and a later exit gives a larger code.
constexpr int32_t kAlive = 1000;
constexpr int32_t kLifeOffset = 20; // the secondary key of the eliminated: life before the fatal quiz - 20

} // namespace

// ---- the survival lives counted up on their tables

// ---- the survival battle

GameMgr2SV::GameMgr2SV(PnTask* parent) : GameMgr2(parent, 6, 1)
{
    m_IsSurvival = 1;
    // In table row 0, entry 0 is the upper limit of a life and entry 1 the life at the start (see
    // QuizInit). Entries from 2 up are the bonuses by place.
    m_MaxLife = MaxLifeOf(GameParam_GetStart_Bonus_PtSV(0, 0));
    QuizEffectMgr_Create(this);
    ChrMotion_Create(this);
}

GameMgr2SV::~GameMgr2SV()
{
    // A bank may never have been requested, or may still be loading when the match is torn down,
    // so only banks that are found and loaded are released.
    for (const char* bank : {"v2_tablestar_sb", "survival_battle", "round_result", "v2_matchtitle"}) {
        if (DataBankMgr_FindBank(bank) >= 0 && DataBankMgr_IsLoaded(bank)) {
            DataBankMgr_ReqFree(bank, 0);
        }
    }
    QuizEffectMgr_Delete();
    ChrMotion_Delete();
}

void GameMgr2SV::FourInit()
{
    GameMgr2::FourInit();
    // No quiz parameter has been announced yet. QuizInit passes this on as the previous value the
    // first time.
    m_PrevParam = -1;
    for (int32_t m = 0; m < 4; ++m) {
        TableDspMgr_InitPoint(m, 0);
    }
}

// With fewer than two human members no tutorial is created. Sub-state 2 makes TutorialMain request
// the round start directly, without the announcement to the other machines.
void GameMgr2SV::Tutorial()
{
    m_SubState = SUB_WORKING;
    m_Frames = 0;
    if (PartySession_GetHumanMemberNum() < 2) {
        m_SubState = 2;
        return;
    }
    Tutorial_Create(this, m_RoundQuizKind, 0, 1, 0);
}

// The normal path has two steps: once the tutorial is ready this machine announces its end, then
// MasterNext moves the match on. Sub-state 2 is the shortcut set by Tutorial.
void GameMgr2SV::TutorialMain()
{
    switch (m_SubState) {
    case SUB_WORKING:
        if (Tutorial_IsReady()) {
            AnnounceModeEnd();
        }
        break;
    case SUB_ANNOUNCED: MasterNext(GM2_TUTORIALEND); break;
    case 2:
        RequestMode(GM2_ROUNDSTART);
        m_SubState = SUB_DONE;
        break;
    default: break;
    }
}

void GameMgr2SV::RoundInit()
{
    ScreenFade_Start(4, 0, 8.0f);
    const int32_t kind = Game_GetVsQuizKind(m_Round);
    DebugLog("******************** GetNowQuizKind  %d %d ****************", kind, m_Round);
    DebugLog("[GameMgr2SV::RoundInit] Round %d QuizKind %d", m_Round, kind);
    m_RoundQuizKind = m_QuizKind = kind;
    GameMgr2_MarkKindPlayed(kind);
    m_MasterQuiz = m_QuizNo = m_QuizOffset = m_LastQuiz = 0;
    m_AnswerType = m_PrevAnswerType = m_WorstFrameTime = 0;
    InitRoundSchedule(m_Round);
    Display(80, 1, kind);
    QuizWindow_SetPriority(5020);
    for (int32_t pos = 0; pos < 4; ++pos) {
        TableDspMgr_SetScore(pos, 0);
    }
    Queue(8, 0, 1);
    // Packs two values into one argument: the round in the low byte and the final-round flag in
    // bit 8. Round 2 as the final round gives 2 | 256 = 258.
    Queue(66, 0, 0, m_Round | (IsFinalRoundNow() ? 1 : 0) << 8);
    Queue(5, 180, 1, m_Round + 1, kind);
    Queue(6, 0, 1);
    Queue(4, 1, 1);
    SkipBar_Close();
    m_SubState = SUB_WORKING;
    if (Game_GetGameType() == GAMETYPE_FOUR) {
        CConfigMgr::StartRoundTimer(kind);
    }
    // Each round has its own score record, so the life has to be carried over from the previous
    // one. Round 0 is left out because QuizInit hands out its starting life.
    if (m_Round >= 1) {
        CRoundScore& prev = m_RoundScore[RoundIndex(m_Round - 1)];
        for (int32_t m = 0; m < 4; ++m) {
            if (!InPlay(m)) {
                continue;
            }
            const int32_t rank = GameMgr2_CheckMember(prev.m_Place[m]);
            // The bonus depends on the place in the round just finished. The + 2 skips the maximum
            // and starting life in the same table, so place 0 reads entry 2. A negative entry
            // means nothing is written for this member here.
            const int32_t bonus = GameParam_GetStart_Bonus_PtSV(m_Round - 1, rank + 2);
            if (bonus < 0) {
                continue;
            }
            int32_t life = prev.m_Member[m].score + bonus;
            // Keeps the carried life between 0 and the maximum: with a maximum of 8, life 3 and
            // bonus 2 give 5, while life 7 and bonus 2 give 8.
            life = life < 0 ? 0 : life > m_MaxLife ? m_MaxLife : life;
            ScoreRef(m_Round, m) = life;
            TableDspMgr_InitPoint(m, life);
        }
    }
    m_Frames = 0;
}

void GameMgr2SV::QuizInit()
{
    m_SubState = SUB_WORKING;
    m_Frames = 0;
    m_Eliminations[RoundIndex(m_Round)] = 0;
    m_NoMiss = 1;
    for (int32_t& s : m_Status) {
        s = ALIVE;
    }
    LoadQuizKind();
    // The level table starts at quiz kind 16, hence the subtraction.
    QuizMgr_SetQuizLevel(GameParam_GetQuizLevelSV4P(m_Round, m_QuizKind - 16));
    // This has to run before the status loop below, which compares the first stake with the life
    // stored here.
    if (m_Round == 0) {
        const int32_t life = GameParam_GetStart_Bonus_PtSV(0, 1);
        for (int32_t m = 0; m < 4; ++m) {
            if (InPlay(m)) {
                ScoreRef(0, m) = life;
                new CScoreCountUp(this, m, 0, life, 0, 3);
            }
        }
        // The wait grows with the length of the count-up: 3 per life point plus 90, so a life of 5
        // waits 105.
        Queue(0, int32_t(60.0f * float(life) * 0.05f + 90.0f), 1);
        Queue(67, 0, 2);
    }
    const int32_t firstStake = GameParam_GetBasePointSV(m_Round, 0);
    for (int32_t m = 0; m < 4; ++m) {
        // A stake equal to the life already means danger, because losing it leaves 0. With a first
        // stake of 2, life 2 is DANGER and life 3 is ALIVE. SAFE is not given out before the first
        // quiz has been settled.
        m_Status[m] = !InPlay(m) ? OUT : firstStake >= ScoreRef(m_Round, m) ? DANGER : ALIVE;
    }
    Queue(38, 0, 1);
    const int32_t k = m_QuizKind;
    if (k == 16 || (k >= 20 && k <= 22)) {
        const int32_t v = QuizMgr_GetParam(4, k);
        // Old and new value go out together, and only then is the new one remembered. Both groups
        // of kinds share m_PrevParam, so the previous value can come from a kind of the other
        // group.
        Queue(68, 0, 2, 0, v, m_PrevParam);
        m_PrevParam = v;
    } else if (k == 19 || k == 29) {
        const int32_t v = QuizMgr_GetParam(5, k);
        Queue(68, 0, 2, 1, v, m_PrevParam);
        m_PrevParam = v;
    } else if (k == 28) {
        Queue(12, 30, 1, QuizMgr_GetParam(4, k) + 9);
    } else if (QuizMgr_GetParam(3, k) == 1) {
        Queue(10, 30, 1);
    }
    if (k != 18) {
        Queue(18, 0, 1);
    }
    FillScheduleDisplay(m_Round);
    FillBallDisplay(m_Round);
    Queue(28, 2, 1);
    Queue(29, 30, 1, Sched().quizCount);
    Queue(32, 90, 1);
    PlayLog().AddRecordLL(23, m_Round + 1, NickNameMgr_GetCurrentWord(), 0, 0);
    PlayLog().AddRecordLL(21, m_Round + 1, k, 0, 0);
    PlayLog().AddRecordLL(1601, 0, 0, 0, 0);
    CConfigMgr::CountFourPlayerQuizKind(k);
    // Ids whose millions part is 99 are special questions. When the round opens with one, no
    // answer type is drawn for it.
    if (Sched().quizId[0] / 1000000 != 99) {
        LotAnswerType(m_QuizNo);
    }
    QuizMgr_Event(11, m_AnswerType, 0, 0);
}

void GameMgr2SV::SetupQuizPoint() { m_QuizPoint = GameParam_GetBasePointSV(m_Round, m_QuizNo); }

// Adds up the stakes of the quizzes after the current one, without the current one. On the last
// quiz of the round the sum is 0.
int32_t GameMgr2SV::RemainingStakes() const
{
    int32_t sum = 0;
    for (int32_t i = m_QuizNo + 1; i < Sched().quizCount; ++i) {
        sum += GameParam_GetBasePointSV(m_Round, i);
    }
    return sum;
}

int32_t GameMgr2SV::NextStake() const
{
    return m_QuizNo + 1 < Sched().quizCount ? GameParam_GetBasePointSV(m_Round, m_QuizNo + 1) : 0;
}

int32_t GameMgr2SV::AliveCount() const
{
    int32_t n = 0;
    for (int32_t m = 0; m < 4; ++m) {
        n += InPlay(m) ? 1 : 0;
    }
    return n;
}

// Expects a life of at least 1. With stakes 1, 1 and 2 still to come (4 in all), life 5 is SAFE
// because losing every one leaves 1, life 4 is ALIVE, and life 1 is DANGER because the next stake
// alone would finish it. After the round's last quiz any survivor is SAFE.
int32_t GameMgr2SV::StatusAfterQuiz(int32_t m) const
{
    const int32_t life = m_RoundScore[RoundIndex(m_Round)].m_Member[m].score;
    if (RemainingStakes() < life) {
        return SAFE;
    }
    return NextStake() >= life ? DANGER : ALIVE;
}

void GameMgr2SV::QuizStart()
{
    DebugLog("[GameMgr2SV::QuizStart] Num %d Genre %d Id %x", m_QuizNo, m_QuizGenre, m_QuestionId);
    CharaTouch_SetEnable(1);
    m_SubState = SUB_WORKING;
    // Sets m_QuizPoint, which the stake displays further down read, so it must come first.
    SetupQuizPoint();
    m_QuizRecord = 2;
    m_Accum = 0;
    m_Frames = 0;
    m_QuizCounted = 0;
    for (int32_t m = 0; m < 4; ++m) {
        if (InPlay(m)) {
            TableDspMgr_InitPoint(m, ScoreRef(m_Round, m));
            // The life before this quiz is kept for two later uses: CalcRanking orders eliminated
            // members by it, and LogQuizScore takes the change from it. It must be stored before
            // the quiz moves any score.
            m_LifeAtQuiz[m] = ScoreRef(m_Round, m);
        }
    }
    if (m_QuizKind == 22) {
        ShowPattern(1);
    }
    ShowAnswerTypeChange();
    if (m_QuizKind != 18) {
        Queue(18, 0, 1);
    }
    Queue(34, 0, 1);
    Queue(65, 0, 2);
    int32_t danger[4] = {};
    for (int32_t pos = 0; pos < 4; ++pos) {
        // Status is stored by member number but the display wants table positions, so each
        // position is mapped back to its member.
        danger[pos] = m_Status[Game_PosToMemberNo(pos)] == DANGER ? 1 : 0;
    }
    // The raise is reported only when the stake went up: from 1 to 2 passes 2, from 2 to 2 passes
    // 0. The first quiz is compared with itself and so never counts as raised.
    const int32_t prevStake = m_QuizNo > 0 ? GameParam_GetBasePointSV(m_Round, m_QuizNo - 1) : m_QuizPoint;
    const int32_t raised = prevStake < m_QuizPoint ? m_QuizPoint : 0;
    const int32_t finalLast = IsFinalRoundNow() && m_LastQuiz != 0 ? 1 : 0;
    Queue(69, 60, 1, m_QuizNo + 1, finalLast, raised);
    const float stake = float(m_QuizPoint < 0 ? -m_QuizPoint : m_QuizPoint);
    // Queue arguments are integers, so the bits of the float are copied unchanged into one. A
    // plain conversion would hand over a different bit pattern.
    int32_t stakeWord = 0;
    static_assert(sizeof(stakeWord) == sizeof(stake));
    memcpy(&stakeWord, &stake, sizeof(stake));
    Queue(75, 60, 1, stakeWord, danger[0], danger[1], danger[2], danger[3]);
    if (m_QuestionId / 1000000 == 99) {
        SpecialQuestionSeen();
    }
    Score().SnapshotScores();
    LogQuizStart();
}

void GameMgr2SV::QuizEnd()
{
    // Draws the answer type for the coming quiz. The event below comes after it because it passes
    // on m_AnswerType.
    LotAnswerType(m_QuizNo + 1);
    QuizMgr_Event(11, m_AnswerType, 0, 0);
    for (int32_t m = 0; m < 4; ++m) {
        TableDspMgr_InitPoint(m, ScoreRef(m_Round, m));
    }
    Queue(71, 0, 1);
    m_SubState = 0;
    const int32_t k = m_QuizKind;
    // Counts the other human members who fell to 0 in this quiz. It works only here, before
    // QuizEndMain makes them inactive. From then on InPlay rejects them, so nobody is counted
    // twice in later quizzes.
    if (m_QuizCounted != 0 && (k == 16 || (k >= 20 && k <= 22))) {
        const int32_t own = Game_GetMyMemberNo();
        CPlayerData* me = Game_GetMyPlayerData();
        for (int32_t m = 0; m < 4 && me != nullptr; ++m) {
            if (m != own && Game_GetSeatShownType(m) == PLAYERTYPE_HUMAN && InPlay(m) && ScoreRef(m_Round, m) < 1) {
                me->CountSurvivalDefeat();
            }
        }
    }
}

// Runs in two steps. Sub-state 0 settles statuses and eliminations once and queues the notices.
// After that, the calls wait for the queue to empty before choosing between the end of the round
// and the next quiz.
void GameMgr2SV::QuizEndMain()
{
    if (m_SubState == 0) {
        // Must be read before the loop, which makes members inactive. It is compared with 4 below
        // to recognise the first drop-out of the match.
        const int32_t aliveBefore = AliveCount();
        int32_t droppedNow[4] = {};
        const int32_t own = Game_GetMyMemberNo();
        for (int32_t m = 0; m < 4; ++m) {
            if (!InPlay(m)) {
                m_Status[m] = OUT;
                continue;
            }
            if (ScoreRef(m_Round, m) >= 1) {
                m_Status[m] = StatusAfterQuiz(m);
                continue;
            }
            m_Eliminations[RoundIndex(m_Round)]++;
            // Round 1, quiz 3 gives 103. CalcRanking uses this as its first key and Result splits
            // it again into round and quiz.
            m_EliminationCode[m] = m_Round * 100 + m_QuizNo;
            PlayLog().AddRecordLL(306, m_Round + 1, m_QuizNo + 1, Game_MemberNoToPos(m) + 1, 0);
            // No null test is needed, since InPlay has already found this seat's data.
            Game_GetSeatPlayerData(m)->m_iActive = 0;
            if (m == own) {
                // The own player's data is also fetched through its own accessor and cleared
                // there, so both ways of reading it agree that the player is out.
                if (CPlayerData* me = Game_GetMyPlayerData()) {
                    me->m_iActive = 0;
                }
                DebugLog("ore shinda!!");
            }
            m_Status[m] = OUT;
            droppedNow[m] = 1;
        }
        m_SubState = SUB_ANNOUNCED;
        const int32_t alive = AliveCount();
        // With fewer than two left, all drop-outs of this quiz are shown together through one set
        // of flags by position. Otherwise each gets a separate notice in the order 1, 2, 3, 0.
        if (alive < 2) {
            int32_t flags[4] = {};
            for (int32_t pos = 0; pos < 4; ++pos) {
                flags[pos] = droppedNow[Game_PosToMemberNo(pos)];
            }
            Queue(77, 30, 1, flags[0], flags[1], flags[2], flags[3]);
            Queue(80, 0, 2, 4 - alive);
        } else {
            bool first = true;
            for (int32_t pos : {1, 2, 3, 0}) {
                if (droppedNow[Game_PosToMemberNo(pos)] == 0) {
                    continue;
                }
                if (first) {
                    Queue(39, 0, 1);
                    Queue(19, 0, 1);
                }
                Queue(79, 180, 1, pos);
                Queue(78, 0, 1, pos);
                Queue(81, 0, 2, pos, first && aliveBefore == 4 ? 1 : 0);
                Queue(85, 0, 0, pos);
                DebugLog("[GameMgr2SV::QUIZEND] Datsuraku %d ", pos);
                first = false;
            }
        }
        Queue(83, 0, 0);
        bool dropped = false;
        for (int32_t d : droppedNow) {
            dropped = dropped || d != 0;
        }
        // The quiz displays are queued again only when somebody dropped out and this player really
        // goes on to another quiz. The conditions mirror those that lead to the round end below.
        if (alive > 2 && InPlay(own) && !IsAllQuizFinish() && dropped) {
            Queue(38, 0, 1);
            if (m_QuizKind != 18) {
                Queue(18, 0, 1);
            }
        }
        return;
    }
    if (m_SubState != SUB_ANNOUNCED || !QueueIdle()) {
        return;
    }
    // Each machine decides this for itself: it leaves the quiz loop once its own player is out,
    // even if three others play on. Only the master then sends the next quiz; other machines stay
    // in this step.
    if (!InPlay(Game_GetMyMemberNo()) || AliveCount() < 3 || IsAllQuizFinish()) {
        RequestMode(GM2_ROUNDEND);
        m_SubState = SUB_DONE;
    } else if (IsMaster()) {
        m_MasterQuiz = m_QuizNo + 1;
        SendQuiz();
        m_SubState = SUB_DONE;
    }
}

void GameMgr2SV::RoundEnd()
{
    int32_t s[4];
    for (int32_t pos = 0; pos < 4; ++pos) {
        s[pos] = ScoreRef(m_Round, Game_PosToMemberNo(pos));
    }
    DebugLog("[GameMgr2SV::RoundEnd]Score %d %d %d %d", s[0], s[1], s[2], s[3]);
    CharaTouch_SetEnable(1);
    PartySession_ClearDispData();
    PartySession_ClearTMSequence();
    QuizMgr_FreeQuizBanks();
    TableDspMgr_EndRound(0);
    QuizFinishTask2_RequestWait();
    Queue(35, 0, 1);
    if (ScrDspMgr_GetSlotState(80) != 0) {
        Queue(39, 0, 1);
        Queue(19, 30, 1);
    }
    int32_t ownScore = 0, ownRank = 0;
    // The placing must be brought up to date before the own place is read. That rank then feeds
    // the survival record, the CPU counts and the round timer.
    Score().UpdatePlacing();
    Score().GetOwnPlace(&ownScore, &ownRank);
    Game_RecordSurvivalRoundResult(m_Round, m_QuizKind, ownRank, m_NoMiss);
    ChrEffect_Play(0, -3);
    CountCpuRanks(ownRank);
    // Sub-state 0 leads RoundEndMain to the match result, sub-state 1 to the next round. A player
    // who is out goes straight to the result.
    const bool over = AliveCount() < 3 || !InPlay(Game_GetMyMemberNo()) || IsFinalRoundNow();
    if (over) {
        if (IsFinalRoundNow()) {
            Queue(72, 0, 2);
        }
        m_SubState = 0;
        // CalcRanking reads the survivors' lives from this round, so it has to be set before the
        // call below.
        m_LastRound = m_Round;
    } else {
        m_SubState = 1;
        DataBankMgr_ReqLoad("round_result", 0, 0);
        RoundResult_Create(this);
        Queue(84, 0, 2); // waits until the round result has closed
    }
    m_Frames = 0;
    m_ModeTimer = 0.0f;
    if (m_SubState == 0) {
        CalcRanking();
    }
    LogRoundRecords();
    RoundStatsResult();
    if (Game_GetGameType() == GAMETYPE_FOUR) {
        CConfigMgr::EndRoundTimer(m_QuizKind, ownRank);
    }
}

void GameMgr2SV::RoundEndMain()
{
    if (!QueueIdle()) {
        return;
    }
    if (m_SubState == 1) {
        RequestMode(GM2_ROUNDINIT);
        m_SubState = SUB_DONE;
    } else if (m_SubState == 0) {
        RequestMode(GM2_RESULT);
        m_SubState = SUB_DONE;
    }
}

void GameMgr2SV::Result()
{
    CloseMatchDisplays();
    SoundMgr_StopBgm();
    m_SubState = SUB_WORKING;
    m_Frames = 0;
    m_ModeTimer = 0.0f;
    CalcRanking();
    // The outputs start at 0 for each row because GetRanking leaves them untouched when there is
    // no valid placing.
    for (int32_t k = 0; k < 4; ++k) {
        int32_t member = 0, score = 0, time = 0;
        GetRanking(k, &member, &score, &time);
        member = GameMgr2_CheckMember(member);
        Game_Set4PResult(member, k);
        // The first two places are made active again. This matters when several members fall in
        // the same quiz: if one is left alive, second place belongs to someone already marked as
        // out.
        if (k <= 1) {
            Game_GetSeatPlayerData(member)->m_iActive = 1;
            if (member == Game_GetMyMemberNo()) {
                if (CPlayerData* me = Game_GetMyPlayerData()) {
                    me->m_iActive = 1;
                }
            }
        }
    }
    Game_RecordDefeated(2, 3);
    LogResult();
    const int32_t own = GameMgr2_CheckMember(Game_GetMyMemberNo());
    const int32_t code = m_EliminationCode[own];
    // Code 205 splits into round 2 and quiz 5. A survivor's 1000 can't be split that way, so the
    // block below supplies the round and quiz instead.
    int32_t round = code / 100, quiz = code % 100;
    if (code == kAlive) {
        round = AliveCount() < 3 ? m_LastRound : 6;
        quiz = m_QuizNo;
    }
    CConfigMgr::CountSurvivalResult(Game_GetMy4PResult(), round, quiz); // where the own player went out
    Vs4PYosenResult_Create(this);
}

void GameMgr2SV::ResultMain()
{
    // The first call only moves on to the waiting state. After that, both the end of the result
    // screen and 180 on the timer are required, so a screen that ends early is still held.
    if (m_SubState == SUB_WORKING) {
        m_SubState = 0;
        return;
    }
    if (m_SubState != 0) {
        return;
    }
    m_ModeTimer += FrameTimer_GetFrameDelta();
    if (Vs4PYosenResult_IsEnd() && m_ModeTimer >= 180.0f) {
        RequestMode(GM2_END);
        m_SubState = SUB_DONE;
    }
}

// Ranks by three keys: elimination code, then life, then the total time over the first three score
// records. Survivors use their life in the last round, the others the life they had before their
// fatal quiz.
void GameMgr2SV::CalcRanking()
{
    int32_t primary[4], secondary[4], time[4];
    for (int32_t m = 0; m < 4; ++m) {
        primary[m] = m_EliminationCode[m];
        // Lives never exceed 12, so taking off 20 makes this key negative for an eliminated
        // member: life 3 becomes -17. The read-outs can then show 0 or restore the 3.
        secondary[m] = m_EliminationCode[m] == kAlive ? ScoreRef(m_LastRound, m) : m_LifeAtQuiz[m] - kLifeOffset;
        time[m] = 0;
        for (int32_t r = 0; r < 3; ++r) {
            time[m] += m_RoundScore[r].m_Member[m].totalTime;
        }
    }
    CalcPlacing(&m_Placing, primary[0], secondary[0], time[0], primary[1], secondary[1], time[1], primary[2],
                secondary[2], time[2], primary[3], secondary[3], time[3]);
}

// An invalid placing or a row outside 0 to 3 changes none of the outputs, so callers set them
// first. Eliminated members have a negative second key and come out with score 0.
void GameMgr2SV::GetRanking(int32_t k, int32_t* member, int32_t* score, int32_t* time)
{
    if (m_Placing.m_Valid == 0 || k < 0 || k > 3) {
        return;
    }
    int32_t primary = 0, secondary = 0;
    m_Placing.GetRow(k, member, &primary, &secondary, time);
    *score = secondary > 0 ? secondary : 0;
}

// Undoes the key from CalcRanking. A survivor gets the life and 0 for before; an eliminated member
// gets life 0 and the life before the fatal quiz, so -17 turns back into 3.
void GameMgr2SV::RankingRow(int32_t k, int32_t* code, int32_t* member, int32_t* life, int32_t* before, int32_t* time)
{
    if (m_Placing.m_Valid == 0 || k < 0 || k > 3) {
        return;
    }
    int32_t primary = 0, secondary = 0;
    m_Placing.GetRow(k, member, &primary, &secondary, time);
    *code = primary;
    if (primary == kAlive) {
        *life = secondary > 0 ? secondary : 0;
        *before = 0;
    } else {
        *life = 0;
        *before = secondary + kLifeOffset;
    }
}

void GameMgr2SV::LogQuizScore()
{
    for (int32_t m = 0; m < 4; ++m) {
        // Logs the change in life rather than the life itself: going from 5 to 3 in this quiz is
        // written as -2.
        PlayLog().AddRecordLL(303, m_Round + 1, m_QuizNo + 1, Game_MemberNoToPos(m) + 1,
                              ScoreRef(m_Round, m) - m_LifeAtQuiz[m]);
    }
}

void GameMgr2SV::LogResult()
{
    for (int32_t k = 0; k < 4; ++k) {
        int32_t member = 0, score = 0, time = 0;
        GetRanking(k, &member, &score, &time);
        const int32_t pos = Game_MemberNoToPos(GameMgr2_CheckMember(member));
        PlayLog().AddRecordLL(49, pos + 1, k + 1, 0, 0);
        PlayLog().AddRecordLL(50, pos + 1, score < 0 ? 0 : score, 0, 0);
        PlayLog().AddRecordLL(51, pos + 1, time, 0, 0);
    }
}

// The value is ignored: any call just marks the round as no longer free of misses. QuizInit sets
// the flag back to 1 and RoundEnd records it.
void GameMgr2SV::SetLife(int32_t) { m_NoMiss = 0; }

// ---- battle type 3

GameMgr2Type3::GameMgr2Type3(PnTask* parent) : GameMgr2(parent, 3, 5) {}
GameMgr2Type3::~GameMgr2Type3() = default;

void GameMgr2Type3::RoundInit()
{
    ScreenFade_Start(4, 0, 8.0f);
    const int32_t kind = Game_GetVsQuizKind(m_Round);
    DebugLog("******************** GetNowQuizKind  %d %d ****************", kind, m_Round);
    m_RoundQuizKind = m_QuizKind = kind;
    m_MasterQuiz = m_QuizNo = m_QuizOffset = m_LastQuiz = 0;
    m_AnswerType = m_PrevAnswerType = m_WorstFrameTime = 0;
    InitRoundSchedule(m_Round);
    for (int32_t m = 0; m < 4; ++m) {
        // Always reads record 0, whatever the round, because that record gathers the points of the
        // whole match. The tables therefore open a new round with the running total.
        TableDspMgr_SetRoundPoint(m, ScoreRef(0, m));
    }
    Queue(8, 0, 1);
    Queue(5, 180, 0, m_Round + 1, kind);
    Queue(6, 0, 1);
    Queue(4, 1, 1);
    SkipBar_Close();
    m_SubState = SUB_WORKING;
    CConfigMgr::StartRoundTimer(kind);
    m_Frames = 0;
}

void GameMgr2Type3::QuizStart()
{
    m_SubState = SUB_WORKING;
    if (m_QuizKind == 22) {
        ShowPattern(0); // here 61 moves on at once
    }
    if (m_QuizKind != 18) {
        Queue(18, 0, 1);
    }
    Queue(34, 0, 1);
    const bool special = m_QuestionId / 1000000 == 99;
    if (special) {
        Queue(46, 0, 2); // its banner (47) follows the question number
        MarkSpecialSeen();
    }
    // The turn change waits for its end (with change type 1 and time 0 its end rule never runs:
    // the part would stay and the turn change's sub-command never come).
    Queue(65, 0, 2);
    // The last quiz of the final round sends 100 in place of its number.
    Queue(40, 60, 1, IsFinalRoundNow() && m_LastQuiz != 0 ? 100 : m_QuizNo);
    if (special) {
        Queue(47, 0, 1);
    }
    m_Accum = 0;
    m_Frames = 0;
    SetupQuizPoint();
    Queue(45, 60, 1, GameMgr2_GetCurrentChooser(), m_QuizPoint);
    Score().SnapshotScores();
    LogQuizStart();
}

void GameMgr2Type3::QuizEnd() { m_SubState = SUB_WORKING; }

// Only the master acts here, and it sends the round end as a control message. In the survival
// battle each machine requests that mode for itself.
void GameMgr2Type3::QuizEndMain()
{
    if (m_SubState != SUB_WORKING || !IsMaster()) {
        return;
    }
    m_SubState = SUB_DONE;
    if (IsAllQuizFinish()) {
        GameMgr2_SendCtrl(0, GM2_ROUNDEND, 0, 0, 0, 0);
    } else {
        m_MasterQuiz = m_QuizNo + 1;
        SendQuiz();
    }
}

void GameMgr2Type3::RoundEnd()
{
    PartySession_ClearDispData();
    PartySession_ClearTMSequence();
    QuizMgr_FreeQuizBanks();
    TableDspMgr_EndRound(0);
    SoundMgr_StopBgm();
    m_Bgm = -1;
    QuizFinishTask2_RequestWait();
    Queue(35, 0, 1);
    Queue(39, 0, 1);
    Queue(19, 30, 1);
    ChrEffect_Play(0, -3);
    if (IsFinalRoundNow()) {
        CalcRanking();
    }
    LogRoundRecords();
    RoundStatsResult();
    if (Game_GetGameType() == GAMETYPE_FOUR) {
        CConfigMgr::EndRoundTimer(m_QuizKind, 0);
        // All points go to record 0: the own rank there.
        int32_t ownScore = 0, ownRank = 0;
        m_RoundScore[0].UpdatePlacing();
        m_RoundScore[0].GetOwnPlace(&ownScore, &ownRank);
        CountCpuRanks(ownRank);
    }
    m_SubState = SUB_WORKING;
    m_Frames = 0;
}

// Between rounds the next mode is requested at once, while the final round waits until the queued
// displays are done before going to the result.
void GameMgr2Type3::RoundEndMain()
{
    if (m_SubState != SUB_WORKING) {
        return;
    }
    if (!IsFinalRoundNow()) {
        RequestMode(GM2_ROUNDINIT);
        m_SubState = SUB_DONE;
    } else if (QueueIdle()) {
        RequestMode(GM2_RESULT);
        m_SubState = SUB_DONE;
    }
}

// ---- the genre notice of battle type 3

CGenreNotice* g_pGenreNotice = nullptr;

CGenreNotice::CGenreNotice(PnTask* parent, int32_t member, int32_t points)
    : PnTask(parent), m_Member(member), m_Points(points)
{
    // The notice registers itself, which is why GameMgr2_ShowGenreSelector can drop the pointer
    // that new returns.
    g_pGenreNotice = this;
}

CGenreNotice::~CGenreNotice()
{
    // Hiding clears the pointer at once, so a new notice may already be registered when an old one
    // is destroyed. Without this test the old one would wipe out the new one's pointer.
    if (g_pGenreNotice == this) {
        g_pGenreNotice = nullptr;
    }
}

void CGenreNotice::Draw()
{
    const CPlayerData* p = Game_GetMemberPlayerData(GameMgr2_CheckMember(m_Member));
    FontPrint_SetFont(1);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetPriority(4994);
    FontPrint_Printf(512, 153, "%s のジャンルセレクト", p != nullptr ? p->m_ICCardData.m_PlayerStatus.Name : "");
    FontPrint_Printf(512, 185, "正解すると %d pt", m_Points);
}

// Only one notice exists at a time. A second call while one is up is ignored, so the first member
// and points stay until the notice is hidden.
void GameMgr2_ShowGenreSelector(PnTask* parent, int32_t member, int32_t points)
{
    if (g_pGenreNotice == nullptr && parent != nullptr) {
        new CGenreNotice(parent, member, points);
    }
}

void GameMgr2_ShowGenreNotice(int32_t member, int32_t points) { GameMgr2_ShowGenreSelector(g_pGame, member, points); }

void GameMgr2_HideGenreSelector()
{
    if (g_pGenreNotice != nullptr) {
        g_pGenreNotice->Kill();
        g_pGenreNotice = nullptr;
    }
}

// ---- the survival read-outs

int32_t GameMgr2SV_GetStatus(int32_t member)
{
    // Gives 0 outside a survival battle and for member numbers outside 0 to 3.
    return Sv() != nullptr && member >= 0 && member <= 3 ? Sv()->m_Status[member] : 0;
}

int32_t GameMgr2SV_IsInDanger(int32_t member) { return GameMgr2SV_GetStatus(member) == GameMgr2SV::DANGER ? 1 : 0; }

int32_t GameMgr2SV_GetEliminations(int32_t round)
{
    return Sv() != nullptr && round >= 0 && round < GAMEMGR2_ROUNDS ? Sv()->m_Eliminations[round] : 0;
}

int32_t GameMgr2SV_GetNoMiss() { return Sv() != nullptr ? Sv()->m_NoMiss : 0; }

void GameMgr2SV_SetLife(int32_t value)
{
    if (Sv() != nullptr) {
        Sv()->SetLife(value);
    }
}

// Fills all four flags in every case. The return value tells whether a survival battle is running
// at all.
int32_t GameMgr2SV_GetOutFlags(int32_t out[4])
{
    for (int32_t m = 0; m < 4; ++m) {
        out[m] = GameMgr2SV_IsOut(m);
    }
    return Sv() != nullptr ? 1 : 0;
}

// Returns 1 as soon as a survival battle exists. RankingRow may still leave the outputs unchanged
// if the placing isn't valid or k is outside 0 to 3, so set them before the call.
int32_t GameMgr2SV_GetRankingRowEx(int32_t k, int32_t* code, int32_t* member, int32_t* life, int32_t* before,
                                   int32_t* time)
{
    GameMgr2SV* sv = Sv();
    if (sv == nullptr) {
        return 0;
    }
    sv->RankingRow(k, code, member, life, before, time);
    return 1;
}

int32_t GameMgr2SV_GetRankingRow(int32_t k, int32_t* member, int32_t* life, int32_t* before, int32_t* time)
{
    int32_t code = 0;
    return GameMgr2SV_GetRankingRowEx(k, &code, member, life, before, time);
}

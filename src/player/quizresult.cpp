// quizresult.cpp -- what the match reports to a seat while it runs: answer events per quiz kind,
// round and set ends, the placing with its result-dependent bonus kinds, genre points and the
// special challenge's answers
#include "gameparam/gameparam.h"
#include "player/internal/playerutil.h"
#include "player/playerdata.h"
#include "player/playerservices.h"

namespace {

constexpr int32_t kShop4P = 4;
constexpr int32_t kGenreNone = 8;
constexpr int32_t kGenrePointMax = 999999;

// Where the four-player round recorder keeps its values among the game counters.
enum GameCounter : int32_t {
    COUNTER_FINAL_POINTS = 0,
    COUNTER_CORRECT_TOTAL0 = 1, // rounds 0 and 1, saturating at 99999
    COUNTER_CORRECT_COUNT0 = 3, // rounds 0 and 1
};

bool CpuBattle() { return QuizStat_Game().cpuBattle() == 2; }
bool Shop4P() { return QuizStat_Game().gameType() == kShop4P; }

// Genre up and down counters: all bits set stays, another result that reads negative becomes 0.
void CountUp(int32_t& v)
{
    const uint32_t next = uint32_t(v) + 1u;
    v = next == 0xFFFFFFFFu ? -1 : int32_t(next) < 0 ? 0 : int32_t(next);
}

int32_t Round(int32_t round) { return PlayerRange(round, 0, 2); }

} // namespace

int32_t CPlayerData::RecordQuizResult(int32_t kind, int32_t event, int32_t a, int32_t b, int32_t c, int32_t d)
{
    if (kind < 0 || kind >= SERV_QUIZ_KINDS) {
        return 0;
    }
    int32_t answer = m_ServData.m_Quiz[kind].Record(event, a, b, c, d);
    if (kind >= 32 && kind <= 40) {
        answer = m_ServData.m_Doubles[kind - 32].Record(event, a, b, c, d);
    }
    return answer;
}

void CPlayerData::RecordVsResult(int32_t gameType, int32_t vsNo, int32_t, int32_t opponentType, int32_t kind,
                                 int32_t outcome, int32_t perfect, int32_t mine, int32_t rival, int32_t diff,
                                 int32_t rankCompare, const CPlayerData* opponent)
{
    RecordQuizResult(kind, 1, outcome, -1, -1, -1);
    m_LastVs =
        VsRecord{1, gameType, vsNo, opponentType, kind, outcome, perfect, 0, mine, rival, diff, rankCompare, 0, -1};
    if (opponent != nullptr) {
        m_LastVs.OpponentUserId = opponent->m_iUserId;
        m_LastVs.OpponentMember = opponent->m_iMemberNo;
    }
}

void CPlayerData::RecordPlayOffResult(int32_t kind, int32_t s, int32_t outcome, int32_t score, int32_t reached)
{
    RecordQuizResult(kind, 1, outcome, -1, -1, -1);
    m_LastVs = VsRecord{2, QuizStat_Game().gameType(), -1, s, kind, outcome, 0, reached, score, 0, 0, 0, 0, -1};
}

void CPlayerData::RecordEventResult(int32_t rivalType, int32_t kind, int32_t outcome, int32_t perfect, int32_t reached,
                                    int32_t mine, int32_t rival, int32_t rankCompare)
{
    AddEventGameResult(rivalType, kind, outcome, perfect, reached, mine, rival, rankCompare);
    m_LastVs = VsRecord{3,
                        QuizStat_Game().gameType(),
                        -1,
                        rivalType,
                        kind,
                        outcome,
                        perfect,
                        reached,
                        mine,
                        rival,
                        mine - rival,
                        rankCompare,
                        0,
                        -1};
}

void CPlayerData::SetMatchResult(int32_t result)
{
    m_iMatchForm = m_iBattleTypeCopy == 1 || m_iBattleTypeCopy == 2 ? m_iBattleTypeCopy : 0;
    SetResult(result);
}

void CPlayerData::SetResult(int32_t result)
{
    int32_t* bonus = m_aBonusCount;
    const int32_t form = m_iMatchForm;
    m_iResult = result;
    bonus[3] = bonus[18] = 0;
    if (form == 0) {
        bonus[16] = bonus[15] = 0;
        bonus[2] = m_aRoundValue[1] == 3 && result == 3 ? 1 : 0;
        bonus[17] = 0;
    } else {
        bonus[2] = 0;
        bonus[15] = result == 3 ? 1 : 0;
        bonus[16] = form == 2 && IsThreeSetsWonAll() ? 1 : 0;
        bonus[17] = form == 1 && (m_iRoundCount <= 0 || IsEveryRoundAnswered()) ? 1 : 0;
    }
    bonus[18] = form == 1 && m_iRoundCount <= 2 && result >= 2 ? 1 : 0;
    if (form == 0 || form == 2) {
        bonus[3] = IsThreeSetsWonAll() && result == 3 ? 1 : 0;
    }
}

int32_t CPlayerData::GetBonusCount(int32_t kind) const { return m_aBonusCount[PlayerRange(kind, 0, 21)]; }

namespace {
// An answer event of type 1 to the kind's records, then the versus run of a form-2 answer.
void RecordAnswerEvent(CPlayerData& p, int32_t kind, int32_t form, int32_t answerResult)
{
    if (!CpuBattle()) {
        p.RecordQuizResult(kind, 1, answerResult, -1, -1, -1);
    }
    if (form == 2 && (answerResult == 0 || answerResult == 1)) {
        ServPlayData& play = p.m_ServData.m_PlayData;
        if (answerResult == 0) {
            play.VSWinConti = 0;
        } else {
            IncSat(play.VSWinConti);
        }
        play.VSResult = uint32_t(answerResult);
    }
}
} // namespace

void CPlayerData::RecordAnswerTurn(int32_t round, int32_t kind, int32_t answerResult, int32_t form)
{
    m_aRoundAnswer[Round(round)] = answerResult == 1 ? 1 : 0;
    RecordAnswerEvent(*this, kind, form, answerResult);
}

void CPlayerData::RecordAnswer(int32_t kind, int32_t form, int32_t answerResult, int32_t flag)
{
    if (flag > 0) {
        m_aBonusCount[14] = 1;
    }
    RecordAnswerEvent(*this, kind, form, answerResult);
}

void CPlayerData::SetRoundWin(int32_t round, int32_t won)
{
    m_aRoundAnswer[Round(round)] = won;
    ++m_iRoundCount;
}

void CPlayerData::RecordRoundEnd4P(int32_t round, int32_t kind, int32_t score, int32_t points, int32_t won,
                                   int32_t value, int32_t, int32_t correct)
{
    round = Round(round);
    m_aRoundScore[round] = score;
    m_aRoundValue[round] = value;
    m_aRoundAnswer[round] = won;
    if (round == 2) {
        m_aGameCounters[COUNTER_FINAL_POINTS] = points > 0 ? points : 0;
        return;
    }
    if (correct == 1) {
        int32_t& total = m_aGameCounters[COUNTER_CORRECT_TOTAL0 + round];
        total = total < 99999 ? total + 1 : total;
        IncSat(reinterpret_cast<uint32_t&>(m_aGameCounters[COUNTER_CORRECT_COUNT0 + round]));
    }
    RecordQuizResult(kind, 3, correct, score, -1, -1);
}

void CPlayerData::RecordRoundEnd(int32_t round, int32_t kind, int32_t score, int32_t margin, int32_t won, int32_t value)
{
    round = Round(round);
    m_aRoundScore[round] = score;
    m_aRoundValue[round] = value;
    m_aRoundAnswer[round] = won;
    int32_t* bonus = m_aBonusCount;
    if (round < 2) {
        if (won != 0 && margin > 0) {
            bonus[6] += margin;
            ++m_iRoundPointCount;
        }
        if (!CpuBattle()) {
            RecordQuizResult(kind, 2, score, -1, -1, -1);
        }
        return;
    }
    bonus[1] = 0;
    bonus[0] = margin > 0 ? margin : 0;
    if (margin < 0) {
        const bool pro = m_ICCardData.m_PlayerStatus.RankV3 >= 40;
        const int32_t row = m_iLeagueGroup;
        const int32_t table = pro ? (CpuBattle() ? GameParam_GetBonusPowCpu(row, 1) : GameParam_GetBonusPow(row, 1))
                                  : (CpuBattle() ? GameParam_GetBonusExpCpu(row, 1) : GameParam_GetBonusExp(row, 1));
        if (table != 0) {
            bonus[1] = -margin;
        }
    }
}

void CPlayerData::AddGenreSelect(int32_t genre)
{
    if (genre <= 7) {
        m_ServData.GenreAddSelect(genre);
    }
}

int32_t CPlayerData::GetGenreLevel(int32_t genre) const { return PlayerSvc().getGenreLevel(this, genre); }

void CPlayerData::GenrePointDecay(int32_t genre)
{
    if (genre == kGenreNone || Shop4P()) {
        return;
    }
    const int32_t g = PlayerRange(genre, 0, 7);
    const int64_t p = m_aGenrePoint[g];
    const int64_t product = p * GameParam_GetGP_PenaltyKeisu(m_iLeagueGroup);
    const int64_t next = p - int64_t(float(product) / 1000.0f);
    m_aGenrePoint[g] = uint32_t(next < 0 ? 0 : next > kGenrePointMax ? kGenrePointMax : next);
    CountUp(m_aGenreDownCount[g]);
}

void CPlayerData::GenrePointGain(int32_t genre, int32_t n)
{
    if (genre == kGenreNone || Shop4P() || n <= 0) {
        return;
    }
    const int32_t g = PlayerRange(genre, 0, 7);
    const int64_t p = int64_t(n) * GameParam_GetGP_LeagueKeisu(m_iLeagueGroup) + m_aGenrePoint[g];
    m_aGenrePoint[g] = uint32_t(p < 0 ? 0 : p > kGenrePointMax ? kGenrePointMax : p);
    CountUp(m_aGenreUpCount[g]);
}

void CPlayerData::AddGenreAnswer(int32_t genre, int32_t outcome)
{
    if (Shop4P() || genre < 0 || genre > 7) {
        return;
    }
    m_ServData.GenreAddAnswer(genre, outcome == 1 ? 1 : outcome != 0 ? 2 : 0);
}

void CPlayerData::RecordSpChallengeAnswer(int32_t a, int32_t b, int32_t judge, int32_t points)
{
    const PlayerServices& svc = PlayerSvc();
    if (CpuBattle() || Shop4P() || !svc.spChallengeEntry() || !svc.spChallengeIsQuestionCounted(a, b)) {
        return;
    }
    // The first counted answer of a game makes the record follow the current challenge.
    if (m_iSpChallengeOn == 0) {
        SyncSpChallenge();
    }
    m_ServData.SpChAddAnswer(judge);
    if (points > 0) {
        m_iPowFixed += points;
        m_iSpChallengeRate = m_iSpChallengeRate > 99999 - points ? 99999 : m_iSpChallengeRate + points;
    }
    m_iSpChallengeOn = 1;
}

int32_t CPlayerData::AddTwoPlayerAnswer(int32_t kind, int32_t judge)
{
    if (kind < 0 || kind > 10) {
        return kind;
    }
    return int32_t(m_aTwoPlayerStats.Rec[kind].Answer.AddAnswer(judge));
}

// ---- the match managers' record calls: the own record's genre answers and counters, the kinds'
// placing averages, the survival's knock-outs, a new pair's counters

namespace {
constexpr uint32_t kPairGenreMax = 99999;
} // namespace

// An answer of the quiz's genre with its time, or a question left unanswered: the genre
// strength's statistics (genres 0-7 only: genre 8 is the special genre, 9 none, and the arrays
// hold eight; not in the store's four-player game, whose genres are not the player's).
void CPlayerData::BeginGenreAnswer(int32_t genre, int32_t time)
{
    if (genre < 0 || genre >= kGenreNone || Shop4P()) {
        return;
    }
    IncSat(m_aGenreAnswerNum[genre]);
    const uint64_t sum = uint64_t(m_aGenreAnswerTime[genre]) + uint64_t(time > 0 ? time : 0);
    m_aGenreAnswerTime[genre] = sum > 0xFFFFFFFFull ? 0xFFFFFFFFu : uint32_t(sum);
}

void CPlayerData::EndGenreAnswer(int32_t genre)
{
    if (genre < 0 || genre >= kGenreNone || Shop4P()) {
        return;
    }
    IncSat(m_aGenreNoAnswerNum[genre]);
}

// The kind's average place x 100 of its statistics record, in 16 bits.
int32_t CPlayerData::GetRankAverage(int32_t kind) const
{
    const int32_t v = GetQuizStat(kind, 30);
    return v < 0 ? 0 : v > 0xFFFF ? 0xFFFF : v;
}

void CPlayerData::CountPairGenre() { IncTo(m_dwPairGenreNum, kPairGenreMax); }

// A player the survival battle put out against the own player: the server's count of knock-outs
// and the record's own.
void CPlayerData::CountSurvivalDefeat()
{
    IncSat(m_ServData.m_PlayData.SVKnockout);
    IncSat(m_dwSurvivalKnockNum);
}

// A pair formed for the first time: the pair-mode counters of the pairs the player has made
// (the pair list shows them) count it.
void CPlayerData::CountPairHistory()
{
    for (int32_t& w : m_aPairModeWords) {
        w = w < 0x7FFFFFFF ? w + 1 : w;
    }
}

int32_t CPlayerData::HasPairHistory() const
{
    const ServDoublesPlData& d = m_ServData.m_DoublesPlData;
    return d.PairWin != 0 || d.PairLose != 0 || d.PairDraw != 0 ? 1 : 0;
}

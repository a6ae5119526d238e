// servdata.cpp -- the server records container: clear, state words, record operations, bridges
#include "player/servdata.h"

#include "app/debuglog.h"
#include "player/internal/playerutil.h"

// Holds the player's server records next to one state word per record or group, and moves them
// between the game and request or reply buffers. Clear puts the records at their initial values;
// the bare memset is not enough, because some of them start at nonzero values, so the Init and
// Clear calls must follow it. The challenge and news quiz operations act only while their state
// word reads held or changed. The copy operations neither check nor change a state word, so the
// caller keeps those in step.
void CPlayerServData::Clear()
{
    memset(static_cast<void*>(this), 0, sizeof(*this));
    for (int32_t k = 0; k < SERV_QUIZ_KINDS; ++k) {
        m_Quiz[k].Init(k);
    }
    for (int32_t e = 0; e < 10; ++e) {
        m_Doubles[e].Init(32 + e);
    }
    for (GenreQuizPlayData& g : m_Genre) {
        g.Clear();
    }
    m_PlayData.Clear();
    m_AppData.Clear();
    m_SpChallenge.Clear();
    m_ProRanking.Clear();
    m_Custom.Clear();
    m_DoublesData.Clear();
    m_DoublesPlData.Clear();
}

int32_t CPlayerServData::GetDoublesState(int32_t kind) const
{
    // Kind 36 reads word 54; kind 41 has a word too, 59, but it is not reachable from here.
    return kind >= 32 && kind <= 40 ? m_State[SERV_DOUBLES0 + kind - 32] : 0;
}

void CPlayerServData::SetDoublesState(int32_t kind, int32_t value)
{
    if (kind >= 32 && kind <= 40) {
        m_State[SERV_DOUBLES0 + kind - 32] = value;
    }
}

int32_t CPlayerServData::IsQuizPresent(int32_t kind) const
{
    // The range test must come first: kind 42 would otherwise read word 50, which belongs to the
    // doubles records.
    return kind >= 0 && kind < SERV_QUIZ_KINDS && IsHeld(SERV_QUIZ0 + kind) ? 1 : 0;
}

int32_t CPlayerServData::GenreIndex(int32_t g) { return PlayerRange(g, 0, 7); }

void CPlayerServData::GenreAddAnswer(int32_t g, int32_t judge) { m_Genre[GenreIndex(g)].AddAnswer(judge); }
uint32_t CPlayerServData::GenreAddSelect(int32_t g) { return m_Genre[GenreIndex(g)].AddSelect(); }
uint32_t CPlayerServData::GenreFoldGamePoints(int32_t g) { return m_Genre[GenreIndex(g)].FoldGamePoints(); }

void CPlayerServData::AppSetNewsQuiz(uint32_t version, uint32_t count)
{
    if (IsHeld(SERV_APPDATA)) {
        m_AppData.SetNewsQuiz(version, count);
    }
}

int32_t CPlayerServData::SpChSumBest(int32_t n)
{
    // While held, this also stores the sum in TotalPoint. Otherwise the result is the state word,
    // such as 1 for a record still to be loaded, and not a point total.
    return IsHeld(SERV_SPCHALLENGE) ? m_SpChallenge.SumBest(n) : m_State[SERV_SPCHALLENGE];
}

void CPlayerServData::SpChAddScore(int32_t score)
{
    if (IsHeld(SERV_SPCHALLENGE)) {
        m_SpChallenge.AddScore(score);
    }
}

void CPlayerServData::SpChAddAnswer(int32_t judge)
{
    if (IsHeld(SERV_SPCHALLENGE)) {
        m_SpChallenge.AddAnswer(judge);
    }
}

CPlayerServData::GenreOut CPlayerServData::GenreCopyOut(int32_t g, void* out) const
{
    const int32_t i = GenreIndex(g);
    const GenreQuizPlayData& r = m_Genre[i];
    r.CopyOut(out);
    return GenreOut{GenreQuizPlayData::Size(), i, r.GPMaxMonth, r.MonthCorrectRate()};
}

void CPlayerServData::GenreCopyIn(int32_t g, const void* in) { m_Genre[GenreIndex(g)].CopyIn(in); }

CPlayerServData::SpChOut CPlayerServData::SpChCopyOut(void* out) const
{
    const SpChallengeQuizPlayData& r = m_SpChallenge;
    r.CopyOut(out);
    // TotalPoint goes out as last stored, so SumBest has to run after the last AddScore for new
    // scores to count. 1234 points give a step of 49.
    return SpChOut{SpChallengeQuizPlayData::Size(), r.Id, r.TotalPoint, r.CorrectRate(), r.TotalPoint / 25};
}

void CPlayerServData::SpChCopyIn(const void* in, uint32_t replyId)
{
    // The copy comes first because the Id compared below is the one that arrived with the record.
    m_SpChallenge.CopyIn(in);
    if (m_SpChallenge.Id != replyId) {
        m_SpChallenge.Clear(); // a record of another challenge than the one asked for
    }
}

CPlayerServData::ProRankingOut CPlayerServData::ProRankingCopyOut(void* out) const
{
    const ProRankingData& r = m_ProRanking;
    r.CopyOut(out);
    // In 64 bits, since wins times 10000 can pass 32 bits; 1 win in 3 games gives 3333.
    const int32_t winRate = r.PlayNum ? int32_t(uint64_t(r.WinNum) * 10000 / r.PlayNum) : 0;
    return ProRankingOut{ProRankingData::Size(), PlayerProRanking_CurrentId(), r.Point, winRate, r.Point / 50};
}

void CPlayerServData::SetCpuRow(int32_t row)
{
    for (CQuizPlayData& q : m_Quiz) {
        q.SetCpuRow(row);
    }
    for (DoublesQuizPlayData& d : m_Doubles) {
        d.SetCpuRow(row);
    }
}

void CPlayerServData::ClearDoubles()
{
    for (int32_t e = 0; e < 10; ++e) {
        m_Doubles[e].Init(32 + e);
        // Covers word 59 of kind 41 as well, which SetDoublesState refuses.
        m_State[SERV_DOUBLES0 + e] = 0;
    }
    m_DoublesData.Clear();
}

int32_t CPlayerServData::DoublesCopyOut(int32_t kind, void* out)
{
    if (kind < 32 || kind > 40) {
        return 0; // the server keeps kinds 32-40 only
    }
    // The buffer needs room for the 36 bytes reported below.
    m_Doubles[kind - 32].Pack(out);
    return 36;
}

void CPlayerServData::DoublesCopyIn(int32_t kind, const void* in)
{
    if (kind >= 32 && kind <= 40) {
        m_Doubles[kind - 32].Unpack(in);
    }
}

int32_t CPlayerServData::QuizCopyOut(int32_t kind, void* out)
{
    if (kind < 0 || kind >= SERV_QUIZ_KINDS) {
        return 0;
    }
    m_Quiz[kind].Pack(out);
    return 124;
}

void CPlayerServData::QuizCopyIn(int32_t kind, const void* in)
{
    if (kind >= 0 && kind < SERV_QUIZ_KINDS) {
        m_Quiz[kind].Unpack(in);
    }
}

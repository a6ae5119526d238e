// kachikoshi.cpp -- the buzzer kinds' sub-manager: per-seat miss flags, miss counts and questions
// to sit out, the penalty displays, the penalty times and the final-round ranking
#include <algorithm>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "displays/ingame/tutorial.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "gameparam/gameparam.h"
#include "quiz/submgr/internal/subparts.h"
#include "quiz/submgr/technical.h"
#include "render/layers/drawlayer.h"

namespace {

// Keeps four seats' misses for a question and turns them into penalty times, penalty displays and,
// in the final round, a ranking. Command changes the state, Query reads it, and both hand the
// codes they do not handle to the technical base. Flags and questions to sit out are held by
// display position, while the running miss count lives in the match by party member. A miss has to
// be counted before its penalty display opens, because the display asks Query for the number of
// misses and the time.
constexpr int32_t kLayer = 61;
constexpr int32_t kFinalLayout = 58;
constexpr int32_t kVisualKind = 35; // doubles visual: every query answers 0
constexpr int32_t kCardDashKind = 28;
constexpr int32_t kPairCardDashKind = 43;
constexpr float kRankingFrames = 60.0f;

// Seat group items.
constexpr int32_t kLarge = 0, kSmall = 1, kCarrier = 2;
// Final group items.
constexpr int32_t kRanking = 3, kRankingBase = 4;

// The seat groups' layout row by kind.
int32_t SeatLayout(int32_t kind)
{
    // Kind 43 also gets row 57, although PenaltyTime treats it apart.
    if (kind == kCardDashKind) {
        return 64;
    }
    return kind == kVisualKind ? 129 : 57;
}

// The final ranking's sounds: the effect, then the voice of the rank (column 0: none).
struct RankingSound {
    // Indexed by rank 0-3. A null voice leaves the effect alone, as for a winner of rank 3 or a
    // loser of rank 0.
    const char* voice[4];
    int32_t column[4];
};
const RankingSound kWinner = {
    {"system_mirk/500000042.adx", "system_mirk/500000041.adx", "system_mirk/500000040.adx", nullptr},
    {587, 586, 585, 0}};
const RankingSound kLoser = {
    {nullptr, "system_mirk/500000045.adx", "system_mirk/500000044.adx", "system_mirk/500000043.adx"},
    {0, 590, 589, 588}};

// The kinds whose miss count counts while the miss flag is set.
bool IsBuzzerKind(int32_t kind)
{
    switch (kind) {
    case 16:
    case 20:
    case 21:
    case 22:
    case 38:
    case 39:
    case 40: return true;
    default: return false;
    }
}

} // namespace

CKachikoshiSubMgr::CKachikoshiSubMgr(PnTask* parent, int32_t kind) : CTechnicalSubMgr(parent)
{
    for (int32_t p = 0; p < 4; p++) {
        CSpriteGroup& g = m_SeatGroups[p];
        g.Create(SeatLayout(kind));
        CSprite* carrier = g.GetSprite(kCarrier);
        CSprite* small = g.GetSprite(kSmall);
        // The two seats of a pair hang on the same carrier place in kind 35: p / 2 + 4 gives 4 for
        // seats 0 and 1, and 5 for seats 2 and 3. The other kinds use places 0-3.
        if (carrier != nullptr && small != nullptr) {
            // The doubles visual shares one place per pair.
            small->AttachTo(carrier, kind == kVisualKind ? p / 2 + 4 : p);
            carrier->SetVisible(1);
        }
    }
    // Read once, here. A manager made before the final round never gets the final group, and
    // ShowRanking then does nothing.
    m_iIsFinal = GameMgr2_IsFinalRound();
    if (m_iIsFinal) {
        m_FinalGroup.Create(kFinalLayout);
    }
}

CKachikoshiSubMgr::~CKachikoshiSubMgr()
{
    m_FinalGroup.Release();
    for (CSpriteGroup& g : m_SeatGroups) {
        g.Release();
    }
}

CQuizSubMgr* CKachikoshiSubMgr::Create(PnTask* parent, int32_t kind) { return new CKachikoshiSubMgr(parent, kind); }

void CKachikoshiSubMgr::Update()
{
    // The closing clip starts once: after the step that takes the timer to 0 or below, the outer
    // test fails until ShowRanking sets it again.
    if (m_fRankingTimer > 0.0f) {
        m_fRankingTimer -= FrameTimer_GetFrameDelta();
        if (m_fRankingTimer <= 0.0f) {
            for (int32_t i : {kRanking, kRankingBase}) {
                if (CSprite* s = m_FinalGroup.GetSprite(i)) {
                    subparts::PlayOut(s);
                }
            }
        }
    }
    if (m_iIsFinal) {
        m_FinalGroup.Evaluate();
        m_FinalGroup.UpdateScaled(1.0f);
    }
    for (CSpriteGroup& g : m_SeatGroups) {
        g.Evaluate();
        g.UpdateScaled(1.0f);
    }
}

void CKachikoshiSubMgr::Draw()
{
    DrawLayer_Select(kLayer);
    if (m_iIsFinal) {
        m_FinalGroup.Draw();
    }
    for (CSpriteGroup& g : m_SeatGroups) {
        g.Draw();
    }
}

// The codes handled here still reach the base afterwards, and the return value is the base's.
int32_t CKachikoshiSubMgr::Command(int32_t code, int32_t a, int32_t b)
{
    switch (code) {
    case 32:
        for (CSpriteGroup& g : m_SeatGroups) {
            if (CSprite* s = g.GetSprite(kSmall)) {
                // a runs from 0 to 255, so 51 gives alpha 0.2. The large displays keep theirs.
                s->SetAlpha(float(a) / 255.0f);
            }
        }
        break;
    case 33:
        Command(32, 255, 0);
        // With only some seats flagged the flags survive, so Query 15 goes on counting those
        // seats.
        if (std::all_of(m_aMissFlag, m_aMissFlag + 4, [](int32_t f) { return f != 0; })) {
            Command(34, 0, 0);
        }
        break;
    // Clears the flags alone; the miss counts in the match and m_aMissCounter stay.
    case 34: std::fill(m_aMissFlag, m_aMissFlag + 4, 0); break;
    case 35: CountMiss(a); break;
    case 36: ShowRanking(a, b); break;
    case 37:
    case 38: ShowPenalty(code, a, b); break;
    case 39:
        if (subparts::IsSeat(a)) {
            // Stored one higher than b, so the first command 41 leaves b: b = 2 stores 3, then 2
            // remain. Even b = 0 stores 1, which is enough for Query 15 to count the seat in kind
            // 28.
            CountMiss(a);
            m_aSitOut[a] = b + 1;
        }
        break;
    case 40:
        if (subparts::IsSeat(a)) {
            m_aSitOut[a] = 0;
        }
        break;
    case 41:
        for (int32_t& n : m_aSitOut) {
            if (n > 0) {
                n--;
            }
        }
        break;
    default: break;
    }
    return CTechnicalSubMgr::Command(code, a, b);
}

// Each call adds a miss, even if the flag is already set. The position has to be turned into a
// member for the match's count, since the two differ by cabinet.
void CKachikoshiSubMgr::CountMiss(int32_t pos)
{
    if (!subparts::IsSeat(pos)) {
        return;
    }
    m_aMissFlag[pos] = 1;
    const int32_t member = Game_PosToMemberNo2(pos);
    GameMgr2_SetMissCount(member, GameMgr2_GetMissCount(member) + 1);
    m_aMissCounter[pos]++;
}

void CKachikoshiSubMgr::ShowRanking(int32_t rank, int32_t winner)
{
    CSprite* ranking = m_FinalGroup.GetSprite(kRanking);
    CSprite* base = m_FinalGroup.GetSprite(kRankingBase);
    if (!m_iIsFinal || ranking == nullptr || base == nullptr) {
        return;
    }
    ranking->SetVisible(1);
    WzMisc::DrawSpriteCell(ranking, 3, rank);
    // winner is 0 or 1 here: a winner takes cell 0, a loser cell 1.
    WzMisc::DrawSpriteCell(ranking, 4, 1 - winner);
    WzMisc::DrawSpriteCell(ranking, 2, 0);
    subparts::Play(ranking, 0, 2, 0);
    const RankingSound& sound = winner != 0 ? kWinner : kLoser;
    if (winner != 0) {
        subparts::PlaySe("se/kachikoshi.adx", 433);
    } else {
        subparts::PlaySeOnVoicePort("se/422_falling_down.adx", 79);
    }
    if (subparts::IsSeat(rank) && sound.voice[rank] != nullptr) {
        subparts::PlayVoice(sound.voice[rank], sound.column[rank]);
    }
    base->SetVisible(1);
    subparts::Play(base, 0, 2, 0);
    // A further command 36 starts the full time again.
    m_fRankingTimer = kRankingFrames;
}

// b selects the action: -1 opens with the full penalty time, -2 closes, and 0 or more redraws with
// b as the seconds without opening anything.
void CKachikoshiSubMgr::ShowPenalty(int32_t code, int32_t pos, int32_t b)
{
    if (!subparts::IsSeat(pos)) {
        return;
    }
    CSprite* s = m_SeatGroups[pos].GetSprite(code == 37 ? kSmall : kLarge);
    if (s == nullptr) {
        return;
    }
    if (b >= -1) {
        const int32_t misses = Query(15, pos, 0);
        // The inverse of PenaltyTime's last line: 2199 / 100 + 1 = 22 seconds.
        const int32_t n = b == -1 ? Query(14, misses, 0) / 100 + 1 : b;
        WzMisc::DrawNumber(s, 5, n, 2);
        WzMisc::DrawNumber(s, 3, misses, 2);
        WzMisc::DrawSpriteCell(s, 7, pos == 0 || b == -1 ? 1 : 0);
    }
    // A display that is opening (clip 0) or looping (clip 2) is left running, so a repeated -1
    // does not restart it. A hidden or closing one opens from frame 0.
    if (b == -1 && !(s->IsVisible() && (s->GetClip() == 0 || s->GetClip() == 2))) {
        subparts::PlayIn(s);
    } else if (b == -2 && s->IsVisible() && s->GetClip() != 1 && s->GetClip() != 8) {
        if (code == 37) {
            subparts::PlayOut(s);
        } else {
            // The large display plays clip 7 first and may not hide at its end, or clip 1 would
            // never be seen. The hiding is therefore set on the queued clip.
            subparts::Play(s, 7, 1, 0);
            s->SetNextClipAutoHide(1);
            subparts::PlaySe("se/keikoku_Stop.adx", 439);
        }
    }
    s->Evaluate(0);
}

int32_t CKachikoshiSubMgr::PenaltyTime(int32_t misses)
{
    const int32_t kind = QuizMgr_GetQuizKind();
    if (Game_IsBattleSurvival() || Tutorial_IsRunning() || kind == kPairCardDashKind) {
        return 0;
    }
    // No miss and one miss both use column 0, and from five misses on the last column is kept.
    const int32_t column = std::clamp(misses - 1, 0, 4);
    const int32_t league = Game_GetGameLeague();
    int32_t seconds;
    switch (kind) {
    case 20: seconds = GameParam_GetHayaoshi_PenaltyTime1(league, column); break;
    case 21: seconds = GameParam_GetHayaoshi_PenaltyTime2(league, column); break;
    case 22: seconds = GameParam_GetHayaoshi_PenaltyTime3(league, column); break;
    // The doubles kinds 38-40 pick rows 1-3 by kind; the league plays no part.
    case 38:
    case 39:
    case 40: seconds = GameParam_GetW_PenaltyTime(kind - 37, column); break;
    default: seconds = GameParam_GetHayaoshi_PenaltyTime0(league, column); break;
    }
    // One below the full hundreds: 22 seconds become 2199, which ShowPenalty's division and + 1
    // turn back into 22.
    return seconds * 100 - 1;
}

int32_t CKachikoshiSubMgr::Query(int32_t code, int32_t a, int32_t b)
{
    // Asks for the running kind, not the one given to the constructor, so answers return as soon
    // as the kind changes. The base's codes are blocked as well.
    if (QuizMgr_GetQuizKind() == kVisualKind) {
        return 0;
    }
    switch (code) {
    case 14: return PenaltyTime(a);
    case 15: {
        if (!subparts::IsSeat(a) || Game_IsBattleSurvival() || Tutorial_IsRunning()) {
            return 0;
        }
        const int32_t kind = GameMgr2_GetQuizKind();
        // The buzzer kinds go by the miss flag and kind 28 by the questions to sit out; other
        // kinds answer 0.
        const bool counts = IsBuzzerKind(kind) ? m_aMissFlag[a] != 0 : kind == kCardDashKind && m_aSitOut[a] >= 1;
        // The count is the running total, not the misses since the flag was set: after two misses
        // and a command 34 the answer is 0, and the next miss makes it 3.
        return counts ? GameMgr2_GetMissCount(Game_PosToMemberNo2(a)) : 0;
    }
    // Command 39 with b below -1 stores a negative number, which is answered as 0.
    case 16: return subparts::IsSeat(a) ? std::max(m_aSitOut[a], 0) : 0;
    default: return CTechnicalSubMgr::Query(code, a, b);
    }
}

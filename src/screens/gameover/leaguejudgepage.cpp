// leaguejudgepage.cpp -- the league judge page of the game result: the placings that count for the
// league (up to five), their average, the promotion and relegation conditions, the verdict with
// the master streak, and the outlook of what the next game decides
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "displays/chara/chrtrunk.h"
#include "game/game.h"
#include "game/playlog.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/soundmgr.h"
#include "screens/entry/entryservices.h"
#include "screens/flow/flowscreens.h"
#include "screens/gameover/gameresult.h"
#include "screens/gameover/internal/pagekit.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/gameover/resultpages.h"

using namespace gameover;

namespace {

// Shows how the play moved the player's league, as a timed sequence of states. ReadLeague must run
// before the play is settled and ReadResult after it, since the page sets the old league and
// margins against the new ones. Start then builds the sprites from both readings and opens the
// sequence; Update advances the clips and runs the current row of kStates, whose steps reveal the
// placing, the average and then the verdict or the outlook. Close can end it early from outside.
constexpr int32_t kChanceFrames[4] = {5, 2, 1, 0};
constexpr int32_t kDangerFrames[4] = {5, 4, 3, 0};
// Indexed by the margin, 0 to 3: a promotion margin of 0 logs 6 and a relegation margin of 2 logs
// 3.
constexpr int32_t kLogChance[4] = {6, 4, 2, 1};
constexpr int32_t kLogDanger[4] = {6, 5, 3, 1};
constexpr int32_t kPlayLogLeague = 90;
constexpr int32_t kExplainFlag = 1;
// Longer than any row in kStates, the longest being 210 frames, so adding it once ends whichever
// wait is running.
constexpr float kSkipJump = 5994.0f;

// The sprite shown for a moment to take a value clip, then hidden again.
void SetValue(CSprite* s, int32_t clip, int32_t frame)
{
    s->SetVisible(1);
    WzMisc::DrawSpriteCell(s, clip, frame);
    ValueClip(s, clip, frame);
    s->SetVisible(0);
}

// The pointer leads into the player data itself and is null when there is no own player.
PlayerStatus* OwnStatus()
{
    CPlayerData* p = Game_GetMyPlayerData();
    return p != nullptr ? &p->m_ICCardData.m_PlayerStatus : nullptr;
}

} // namespace

// The average in tenths, higher being better: codes 0 to 3 score 4 to 1 and any other code scores
// -1. Codes 0, 1 and 3 give 8 points, and 80 / 3 is cut to 26, shown as the digits 2 and 6. No
// games give 0.
int32_t LeagueJudge_Average(const int32_t* codes, int32_t n)
{
    if (n <= 0) {
        return 0;
    }
    int32_t sum = 0;
    for (int32_t i = 0; i < n; ++i) {
        sum += codes[i] >= 0 && codes[i] <= 3 ? 4 - codes[i] : -1;
    }
    return sum * 10 / n;
}

// The explanation flag is read at construction, before InitStartValues of the game result can set
// it; read later, it would look as if the explanation had been seen.
CLeagueJudgePage::CLeagueJudgePage(PnTask* parent) : CPhaseTask(parent)
{
    if (const PlayerStatus* s = OwnStatus()) {
        m_iPro = Clamp(s->RankV3, 0, 49) >= 40 ? 1 : 0;
        m_iShowExplain = s->IsEtcDispFlag(kExplainFlag) == 0 ? 1 : 0;
    }
}

CLeagueJudgePage::~CLeagueJudgePage() = default;

// From a step, or from outside (Start, Close): what the state left does as its frames end is not
// done.
void CLeagueJudgePage::SetState(int32_t state) { ChangePhase(kStates, state); }

// Takes the standing the play started from. m_iLeague has to stay the old league, because the
// panel and the verdict work out the new one as m_iLeague plus or minus 1.
void CLeagueJudgePage::ReadLeague()
{
    CPlayerData* p = Game_GetMyPlayerData();
    if (p == nullptr) {
        return;
    }
    const PlayerStatus& s = p->m_ICCardData.m_PlayerStatus;
    m_iGroup = s.GetLeagueGroup();
    m_iLeague = s.League;
    // This play counts as one more game: none before it gives 1 slot, and four or more give 5.
    m_iSlots = Clamp(s.LeaguePlayNum + 1, 1, 5);
    m_iTop = Clamp(s.GetLeagueMax(), 0, 15);
    m_iChanceBefore = p->m_ICCardData.GetPromotionMargin();
    m_iDangerBefore = p->m_ICCardData.GetDemotionMargin();
    m_iUpLeague = Clamp(s.UpperLeagueOf(), 0, 15);
    m_iDownLeague = Clamp(s.LowerLeagueOf(), 0, 15);
    const int32_t row = TableIndex(m_iLeague, 0, 15);
    m_iUpParam = Clamp(GameParam_GetLeagueUpParam(row), 10, 40);
    m_iDownParam = Clamp(GameParam_GetLeagueDownParam(row), 10, 40);
}

// Needs m_iSlots from ReadLeague: five codes are read, but only the first m_iSlots enter the
// average.
void CLeagueJudgePage::ReadResult()
{
    CPlayerData* p = Game_GetMyPlayerData();
    if (p == nullptr) {
        return;
    }
    const PlayerStatus& s = p->m_ICCardData.m_PlayerStatus;
    for (int32_t i = 0; i < 5; ++i) {
        m_aCodes[i] = p->m_ICCardData.m_PlayData.GetHistory(i);
    }
    m_iAverage = LeagueJudge_Average(m_aCodes, m_iSlots);
    m_iMaster = Clamp(s.LeagueMaster, 0, 999);
    m_iChanceAfter = p->m_ICCardData.GetPromotionMargin();
    m_iDangerAfter = p->m_ICCardData.GetDemotionMargin();
    // Codes 0 and 5 mean the player stays, 1 is a promotion, 2 a relegation, and 3 and 4 show the
    // master streak.
    m_iVerdict = Clamp(p->m_iLeagueMove, 0, 5);
    // A margin of -1 means there is no such outlook. Promotion is tested first, so one record at
    // most is logged.
    if (m_iChanceAfter != -1) {
        PlayLog().AddRecordLL(kPlayLogLeague, kLogChance[Clamp(m_iChanceAfter, 0, 3)], Clamp(s.UpperLeagueOf(), 0, 15),
                              1, 0);
    } else if (m_iDangerAfter != -1) {
        PlayLog().AddRecordLL(kPlayLogLeague, kLogDanger[Clamp(m_iDangerAfter, 0, 3)], Clamp(s.LowerLeagueOf(), 0, 15),
                              2, 0);
    }
}

// Sets the three texts from the margins, promotion taking precedence. A c of 1 gives frame 2, the
// upper league and direction 0; with c at -1, a d of 1 gives frame 4, the lower league and
// direction 1. With both at -1 the texts are hidden.
void CLeagueJudgePage::Outlook(int32_t c, int32_t d)
{
    CSprite* texts[3] = {&m_Placing, &m_LeagueText, &m_Direction};
    if (c == -1 && d == -1) {
        for (CSprite* t : texts) {
            t->SetVisible(0);
        }
        return;
    }
    const int32_t frames[3] = {c != -1 ? kChanceFrames[Clamp(c, 0, 3)] : kDangerFrames[Clamp(d, 0, 3)],
                               c != -1 ? m_iUpLeague : m_iDownLeague, c != -1 ? 0 : 1};
    for (int32_t i = 0; i < 3; ++i) {
        texts[i]->SetVisible(1);
        texts[i]->SetAutoHide(0);
        texts[i]->SetLoop(0);
        ValueClip(texts[i], 0, frames[i]);
    }
}

void CLeagueJudgePage::Start()
{
    // Only the first call builds the page; a later one would set the sprites up again in the
    // middle of the sequence.
    if (m_Phase.Phase() != LEAGUEJUDGE_UNSTARTED) {
        return;
    }
    SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
    TotalSprite(&m_Base, "TotalResult_LeagueJudge_Base", 2, 5000);
    // Set before the other priorities are derived from it: the slots get 3988 to 3996 in steps of
    // 2, and the sprites using under get 3998.
    m_Base.SetPriority(4000);
    const int32_t under = m_Base.GetPriority() - 2;
    for (int32_t i = 0; i < 5; ++i) {
        TotalSprite(&m_Slot[i], "TotalResult_LeagueJudge_Result_Konkai", 1, m_Base.GetPriority() - 12 + 2 * i);
        m_Slot[i].AttachTo(&m_Base, 58 + i);
        if (i > 0) {
            for (int32_t e : {2, 3}) {
                if (SpriteElementValues* v = m_Slot[i].GetElementValues(e)) {
                    v->hide = 1;
                }
            }
        }
    }
    for (int32_t j = 0; j < 2; ++j) {
        TotalSprite(&m_Cond[j], "TotalResult_LeagueJudge_Jouken", 0, under);
        m_Cond[j].AttachTo(&m_Base, 56 + j);
        WzMisc::DrawSpriteCell(&m_Cond[j], 0, j);
        ValueClip(&m_Cond[j], 2, j);
    }
    TotalSprite(&m_Average, "TotalResult_LeagueJudge_Heikin", 2, under);
    m_Average.AttachTo(&m_Base, 66);
    TotalSprite(&m_Placing, "TotalResult_Sita_Txt_Juni", 0, under);
    TotalSprite(&m_LeagueText, "TotalResult_Sita_Txt_League", 0, under);
    TotalSprite(&m_Direction, "TotalResult_Sita_Txt_Syoukoukaku", 0, under);
    // The numbers.
    SetValue(&m_Base, 4, m_iGroup);
    for (int32_t i = 0; i < m_iSlots; ++i) {
        // The frames run opposite to the codes: code 0 takes frame 3 and code 3 takes frame 0.
        // Slots beyond m_iSlots get no value.
        SetValue(&m_Slot[i], 2, 3 - m_aCodes[i]);
    }
    const int32_t condLeague[2] = {m_iUpLeague, m_iDownLeague};
    const int32_t condParam[2] = {m_iUpParam, m_iDownParam};
    for (int32_t j = 0; j < 2; ++j) {
        // The league number is shown unless both the player's league and the target have reached
        // m_iTop; then clip 5 shows the group instead.
        if (condLeague[j] < m_iTop || m_iLeague < m_iTop) {
            SetValue(&m_Cond[j], 1, condLeague[j]);
        } else {
            SetValue(&m_Cond[j], 5, m_iGroup);
        }
        // Units on clip 3 and tens on clip 4, in the same tenths as the average: 25 puts 5 and 2
        // there.
        SetValue(&m_Cond[j], 3, condParam[j] % 10);
        SetValue(&m_Cond[j], 4, condParam[j] / 10 % 10);
    }
    SetValue(&m_Average, 0, m_iAverage % 10);
    SetValue(&m_Average, 1, m_iAverage / 10 % 10);
    m_Master.SetVisible(0);
    // The promotion or relegation panel.
    if (m_iVerdict == 1 || m_iVerdict == 3 || m_iVerdict == 4) {
        TotalSprite(&m_Panel, "TotalResult_LeagueUp_Base", 0, 3000);
        m_Panel.SetVisible(1);
        m_Panel.AttachTo(&m_Base, 81);
        WzMisc::DrawSpriteCell(&m_Panel, 0, m_iGroup);
        WzMisc::DrawSpriteCell(&m_Panel, 2, m_iLeague + 1);
        WzMisc::DrawSpriteCell(&m_Panel, 6, m_iPro);
        if (m_iVerdict == 1) {
            PlayClip(&m_Panel, 1, 0);
        } else {
            PlayClip(&m_Panel, 3, 0);
            m_Panel.SetNextClip(4);
            m_Panel.SetNextClipLoop(1);
        }
    } else if (m_iVerdict == 2) {
        TotalSprite(&m_Panel, "TotalResult_LeagueDown_Base", 1, 3000);
        m_Panel.SetVisible(1);
        m_Panel.AttachTo(&m_Base, 81);
        ValueClip(&m_Panel, 1, m_iLeague - 1);
        PlayClip(&m_Panel, 0, 0);
    }
    m_Panel.SetVisible(0);
    if (m_iVerdict == 3 || m_iVerdict == 4) {
        TotalSprite(&m_Master, "TotalResult_LeagueMaster_RenzokuNum", 0, m_Panel.GetPriority() - 2);
        m_Master.AttachTo(&m_Panel, 83);
        for (int32_t i = 0; i < 3; ++i) {
            // Leading zeros are left out: a streak of 45 sets 5 on clip 1 and 4 on clip 2, while
            // the units are set even for 0.
            if (i == 0 || m_iMaster >= int32_t(Pow10(i))) {
                ValueClip(&m_Master, i + 1, int32_t(m_iMaster / Pow10(i) % 10));
            }
        }
        ValueClip(&m_Master, 0, 0);
        m_Master.SetVisible(0);
    }
    // Opens with the outlook as it stood before this play; Average replaces it with the new one if
    // the player stays.
    Outlook(m_iChanceBefore, m_iDangerBefore);
    SetState(LEAGUEJUDGE_OPENING);
    m_Base.SetVisible(1);
    ValueClip(&m_Base, m_iChanceBefore == -1 && m_iDangerBefore == -1 ? 3 : 6, 0);
    PlayClip(&m_Base, 0, 0);
    // Starts at 1 because slot 0 stays hidden until Results brings it in with its sound.
    for (int32_t i = 1; i < m_iSlots; ++i) {
        m_Slot[i].SetVisible(1);
        m_Slot[i].SetClip(1);
        m_Slot[i].SetFrame(0.0f);
    }
    m_Cond[0].SetVisible(1);
    // League 0 has nothing below it, so its relegation condition is not shown.
    m_Cond[1].SetVisible(m_iLeague > 0 ? LEAGUEJUDGE_OPENING : LEAGUEJUDGE_UNSTARTED);
}

// Average calls this only for codes 1 to 4, so the last branch is the relegation. The panel takes
// the place of the slots, conditions, average and texts, which are hidden.
void CLeagueJudgePage::Verdict()
{
    SetState(LEAGUEJUDGE_VERDICT);
    m_Panel.SetVisible(1);
    ValueClip(&m_Base, 5, 0);
    m_Base.SetClip(5);
    for (CSprite* s : {&m_Slot[0], &m_Slot[1], &m_Slot[2], &m_Slot[3], &m_Slot[4], &m_Cond[0], &m_Cond[1], &m_Average,
                       &m_Placing, &m_LeagueText, &m_Direction}) {
        s->SetVisible(0);
    }
    if (m_iVerdict == 3 || m_iVerdict == 4) {
        // A streak of 1 shows the panel without a number.
        m_Master.SetVisible(m_iMaster > 1 ? LEAGUEJUDGE_OPENING : LEAGUEJUDGE_UNSTARTED);
        PlaySe("se/Extra_Challenge.adx", 240);
        CChrTrunkMgr_SetMomentumID(2000, -1, 0);
    } else if (m_iVerdict == 1) {
        PlaySe("se/Extra_Shoukaku.adx", 245);
        CChrTrunkMgr_SetMomentumID(2000, -1, 0);
        // Only now does the result screen's plate change league, so that it does not give the
        // verdict away during the earlier states.
        CV2GameResult_SetLeague(m_iLeague + 1);
        CV2GameResult_ShowLeaguePlate();
    } else {
        PlaySe("se/Extra_Shippai.adx", 244);
        CChrTrunkMgr_SetMomentumID(3000, -1, 0);
        CV2GameResult_SetLeague(m_iLeague - 1);
        CV2GameResult_ShowLeaguePlate();
    }
}

void CLeagueJudgePage::Update()
{
    const int32_t state = m_Phase.Phase();
    if (state < LEAGUEJUDGE_OPENING || state > LEAGUEJUDGE_CLOSING) {
        return;
    }
    const float dt = FrameTimer_GetFrameDelta();
    // The state's frames as its step reads them count this frame already (before the step): those
    // before it are the runner's less this frame.
    m_fTimeBefore = m_Phase.Frames() - dt;
    // A skip is remembered until a state that can use it: one made during the slide-in takes
    // effect in the results.
    if (SkipBar_CheckSkip() != 0) {
        m_iSkipLatch = 1;
    }
    if (m_iSkipLatch != 0 &&
        (state == LEAGUEJUDGE_RESULTS || state == LEAGUEJUDGE_AVERAGE || state == LEAGUEJUDGE_PAUSE)) {
        m_Phase.Add(kSkipJump);
        // Cleared on use, so one skip ends one wait and not the ones after it. m_fTimeBefore was
        // taken before the jump and still holds the time without it.
        m_iSkipLatch = 0;
    }
    for (CSprite* s :
         {&m_Base, &m_Slot[0], &m_Slot[1], &m_Slot[2], &m_Slot[3], &m_Slot[4], &m_Average, &m_Panel, &m_Master}) {
        s->Update(dt);
        s->Evaluate(0);
    }
    // These are evaluated but not advanced, so they keep the pose their value clips gave them.
    for (CSprite* s : {&m_Cond[0], &m_Cond[1], &m_Placing, &m_LeagueText, &m_Direction}) {
        s->Evaluate(0);
    }
    RunRows(kStates);
}

// Each row: the state, its name, its frames, the state after, its step each frame and what it does
// as its frames end. The timer counts each frame before the step, as the runner's frames read by a
// step of a state it entered (one to one; "at n" rows wait for n reached). The slide-in and the
// slide-out end with the base's clip; the results and the average branch in their steps once their
// frames have passed. LEAGUEJUDGE_UNSTARTED and LEAGUEJUDGE_CLOSED: nothing runs.
const ScreenPhase<CLeagueJudgePage> CLeagueJudgePage::kStates[10] = {
    {LEAGUEJUDGE_OPENING, "opening", 0.0f, LEAGUEJUDGE_OPENED, &CLeagueJudgePage::Opening},
    {LEAGUEJUDGE_OPENED, "opened", 0.0f, LEAGUEJUDGE_RESULTS, &CLeagueJudgePage::Opened},
    {LEAGUEJUDGE_EXPLAIN, "explain", 0.0f, LEAGUEJUDGE_RESULTS, &CLeagueJudgePage::Explaining},
    {LEAGUEJUDGE_RESULTS, "results", 180.0f, LEAGUEJUDGE_RESULTS, &CLeagueJudgePage::Results},
    {LEAGUEJUDGE_AVERAGE, "average", 120.0f, LEAGUEJUDGE_AVERAGE, &CLeagueJudgePage::Average},
    {LEAGUEJUDGE_VERDICT, "verdict", AtFrames(90.0f), LEAGUEJUDGE_PAUSE, nullptr},
    {LEAGUEJUDGE_OUTLOOK, "outlook", AtFrames(90.0f), LEAGUEJUDGE_PAUSE, nullptr},
    {LEAGUEJUDGE_PAUSE, "pause", AtFrames(210.0f), LEAGUEJUDGE_CLOSING, nullptr, nullptr,
     &CLeagueJudgePage::StartClosing},
    {LEAGUEJUDGE_CLOSING, "closing", 0.0f, LEAGUEJUDGE_CLOSED, &CLeagueJudgePage::Closing},
    {LEAGUEJUDGE_CLOSED, "closed", 0.0f, LEAGUEJUDGE_CLOSED, nullptr},
};

bool CLeagueJudgePage::BaseClipEnded(int32_t clip) const
{
    // A base without an animation counts as ended, as its clip could never finish and the page
    // would stay in its slide. The clip number must match all the same.
    return (m_Base.IsEnd() != 0 || m_Base.GetAnimation() == nullptr) && m_Base.GetClip() == clip;
}

// The slide-in's end: the base's standing clip.
void CLeagueJudgePage::Opening()
{
    if (BaseClipEnded(0)) {
        PlayClip(&m_Base, m_iChanceBefore == -1 && m_iDangerBefore == -1 ? 3 : 6, 0);
        GoOn();
    }
}

void CLeagueJudgePage::Closing()
{
    if (BaseClipEnded(1)) {
        GoOn();
    }
}

// The first time, the league's explanation.
void CLeagueJudgePage::Opened()
{
    if (m_iShowExplain != 0) {
        // The results wait while the explanation runs as a child task; Explaining watches for its
        // end and removes it.
        m_pExplain = new CResultExplain(this, 1);
        SetState(LEAGUEJUDGE_EXPLAIN);
    } else {
        SetState(LEAGUEJUDGE_RESULTS);
    }
}

void CLeagueJudgePage::Explaining()
{
    if (m_pExplain == nullptr || m_pExplain->m_Phase.Phase() == RESULTEXPLAIN_ENDED) {
        if (m_pExplain != nullptr) {
            m_pExplain->Kill();
            m_pExplain = nullptr;
        }
        SetState(LEAGUEJUDGE_RESULTS);
        // The bar is opened again and the latch cleared, so that a skip made during the
        // explanation does not also cut the results short.
        SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
        m_iSkipLatch = 0;
    }
}

void CLeagueJudgePage::Results()
{
    // Halfway through the row's 180 frames slot 0 appears, playing clip 0 and then looping on clip
    // 1; the average follows when the row is over.
    if (Crosses(90.0f)) {
        PlaySe("se/412_results.adx", 70);
        m_Slot[0].SetVisible(1);
        m_Slot[0].SetFrame(0.0f);
        m_Slot[0].SetClip(0);
        m_Slot[0].SetNextClip(1);
        m_Slot[0].SetNextClipLoop(1);
    }
    if (RowOver()) {
        PlaySe("se/412_results.adx", 70);
        m_Average.SetVisible(1);
        m_Average.SetClip(2);
        // A stay with no outlook has nothing more to reveal, so it goes straight to the pause
        // without the average's 120 frames.
        SetState((m_iVerdict == 0 || m_iVerdict == 5) && NoOutlook() ? LEAGUEJUDGE_PAUSE : LEAGUEJUDGE_AVERAGE);
    }
}

// A stay shows the next game's outlook (if any); a move, the verdict.
void CLeagueJudgePage::Average()
{
    if (RowOver()) {
        if (m_iVerdict == 0 || m_iVerdict == 5) {
            if (!NoOutlook()) {
                PlaySe("se/yoro_window.adx", 516);
                Outlook(m_iChanceAfter, m_iDangerAfter);
                // The queue is cleared before clip 7 starts, and clip 2 is then queued to loop
                // once it ends.
                m_Base.ClearNextClip();
                m_Base.SetClip(7);
                m_Base.SetFrame(0.0f);
                m_Base.SetNextClip(2);
                m_Base.SetNextClipLoop(1);
                SetState(LEAGUEJUDGE_OUTLOOK);
            } else {
                SetState(LEAGUEJUDGE_PAUSE);
            }
        } else {
            Verdict();
        }
    }
}

// Clip 1 has to be playing before the closing state can finish, because Closing waits for the end
// of that very clip.
void CLeagueJudgePage::StartClosing()
{
    PlaySe("se/slide_out.adx", 499);
    PlayClip(&m_Base, 1, 0);
}

// A page that never started has no slide-out to wait for and goes straight to closed. An open
// explanation is ended in either case.
void CLeagueJudgePage::Close()
{
    if (m_Phase.Phase() != LEAGUEJUDGE_UNSTARTED) {
        if (m_Phase.Phase() != LEAGUEJUDGE_PAUSE) {
            StartClosing(); // the pause does it as it is left
        }
        SetState(LEAGUEJUDGE_CLOSING);
    } else {
        SetState(LEAGUEJUDGE_CLOSED);
    }
    if (m_pExplain != nullptr) {
        m_pExplain->Kill();
        m_pExplain = nullptr;
    }
}

void CLeagueJudgePage::Draw()
{
    if (m_Phase.Phase() < LEAGUEJUDGE_OPENING || m_Phase.Phase() > LEAGUEJUDGE_CLOSING) {
        return;
    }
    // The current layer is kept and selected again at the end, so that later drawing does not land
    // on the result layer.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kResultLayer);
    m_Base.Draw(nullptr);
    for (CSprite& s : m_Slot) {
        s.Draw(nullptr);
    }
    m_Cond[0].Draw(nullptr);
    m_Cond[1].Draw(nullptr);
    m_Average.Draw(nullptr);
    m_Panel.Draw(nullptr);
    m_Master.Draw(nullptr);
    const struct {
        CSprite* s;
        int32_t element;
    } texts[3] = {{&m_Placing, 63}, {&m_LeagueText, 64}, {&m_Direction, 65}};
    // The texts are not attached to the base but follow its elements 63 to 65 by position, scale
    // and alpha. A text whose element is missing is not drawn.
    for (const auto& t : texts) {
        const SpriteElementValues* v = m_Base.GetElementValues(t.element);
        if (v == nullptr) {
            continue;
        }
        jbMatrix unit, moved, m;
        jbIdentityMatrix(&unit);
        jbTranslateMatrixXYZ(&moved, &unit, v->x, v->y, 0.0f);
        jbScaleMatrix(&m, &moved, v->scaleX, v->scaleY, 1.0f);
        // The top byte of the colour is the alpha: 0x80 gives 128 / 255, about 0.5.
        t.s->SetAlpha(float((v->colour >> 24) & 0xFF) / 255.0f);
        t.s->Draw(&m);
    }
    if ((m_iVerdict == 1 || m_iVerdict == 3 || m_iVerdict == 4) && m_Panel.IsVisible() != 0) {
        // These values are printed as they are when there is no own player; otherwise
        // GetPlacingValues is given both arrays, and ranks from 40 up use b.
        int32_t a[4] = {100, 200, 300, 400}, b[4] = {10, 20, 30, 40};
        if (CPlayerData* p = Game_GetMyPlayerData()) {
            p->GetPlacingValues(a, b, 0);
        }
        const int32_t* values = m_iPro != 0 ? b : a;
        for (int32_t j = 0; j < 4; ++j) {
            // Elements count downwards: value 0 sits at element 92 with the alpha of 83, value 3
            // at 89 with the alpha of 80. Without the alpha element the text is opaque.
            const SpriteElementValues* at = m_Panel.GetElementValues(92 - j);
            const SpriteElementValues* alpha = m_Panel.GetElementValues(83 - j);
            if (at == nullptr) {
                continue;
            }
            FontPrint_Reset();
            FontPrint_SetFont(1);
            FontPrint_SetHAlign(2);
            FontPrint_SetVAlign(1);
            FontPrint_SetSize(34, 34);
            FontPrint_SetPriority(m_Panel.GetPriority() - 2);
            FontPrint_SetColor(0, 0, 0, alpha != nullptr ? int32_t((alpha->colour >> 24) & 0xFF) : 255);
            FontPrint_Printf(int32_t(at->x), int32_t(at->y), "%d", values[j]);
        }
    }
    DrawLayer_Select(old);
}

void LeagueJudgePage_SetData(CLeagueJudgePage* page)
{
    if (page != nullptr) {
        page->ReadLeague();
    }
}
// UpdateResultValues calls this once the play is settled; LeagueJudgePage_SetData has to come
// earlier, as the average depends on its slot count.
void LeagueJudgePage_SetHistory(CLeagueJudgePage* page)
{
    if (page != nullptr) {
        page->ReadResult();
    }
}
void LeagueJudgePage_Start(CLeagueJudgePage* page)
{
    if (page != nullptr) {
        page->Start();
    }
}
void LeagueJudgePage_Close(CLeagueJudgePage* page)
{
    if (page != nullptr) {
        page->Close();
    }
}

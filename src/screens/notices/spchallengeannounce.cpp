// spchallengeannounce.cpp -- CSpChallengeAnnounce: the current special challenge announced, its
// name and description over its period (start and end month, day and hour)
#include <algorithm>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/spritegroup.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "screens/flow/flowscreens.h"
#include "screens/notices/challengeevent.h"
#include "screens/notices/spchallengescreens.h"
#include "screens/screentask.h"

namespace {

// Shows the announcement as a run of four phases driven from the table kPhases: the sprite bank is
// awaited, sprite and texts appear, the screen waits for the skip bar or its time, and the exit
// clip plays until the task kills itself. Update advances the sprite and then runs the current
// phase, and Draw prints the texts at places taken from the sprite. m_fAlpha links the two: FadeIn
// and FadeOut change it and Draw turns it into the texts' alpha. The free functions at the end
// reach the running screen through Get and cope with there being none.
constexpr char kBank[] = "spchallenge_announce";
constexpr int32_t kLayout = 130;
constexpr int32_t kLayer = 61;
constexpr int32_t kNameElement = 87, kDescriptionElement = 88;
constexpr float kFadeFrames = 16.0f;

// Starts at 1 because SpChallengeAnnounce_GetState answers 0 when no screen exists.
enum : int32_t { ANNOUNCE_LOAD = 1, ANNOUNCE_SHOW = 2, ANNOUNCE_WAIT = 3, ANNOUNCE_LEAVE = 4 };

// Dates are yyyymmdd: 20261218 leaves 1218 after the modulo, so the month is 12 and the day 18. A
// date of 0 gives 0 for both.
int32_t MonthOf(int32_t date) { return (date % 10000) / 100; }
int32_t DayOf(int32_t date) { return date % 100; }

class CSpChallengeAnnounce : public CScreenTask<CSpChallengeAnnounce> {
public:
    explicit CSpChallengeAnnounce(PnTask* parent) : CScreenTask(parent)
    {
        CloseSkipBarAtKill();
        ChangePhase(kPhases, ANNOUNCE_LOAD);
    }
    ~CSpChallengeAnnounce() override { m_Group.Release(); }

    void Update() override;

    void Draw() override
    {
        DrawLayer_Select(kLayer);
        // There is no sprite until Show has run, so nothing is drawn during the load phase.
        CSprite* s = m_Group.GetSprite(0);
        if (s == nullptr) {
            return;
        }
        m_Group.Draw();
        // Affects the texts alone; the sprite fades by its own clips. The first step of 1/16 gives
        // 15 of 255.
        const int32_t a = int32_t(255.0f * m_fAlpha);
        float x = 0.0f, y = 0.0f;
        if (s->GetElementPlace(kNameElement, &x, &y)) {
            FontPrint_Reset();
            FontPrint_SetHAlign(1);
            FontPrint_SetVAlign(1);
            FontPrint_SetPriority(s->GetPriority() - 2);
            FontPrint_SetScale(1.25f, 1.25f);
            FontPrint_SetColor(255, 255, 255, a);
            FontPrint_PrintfF(x, y, "%s", SpChallenge_GetName());
        }
        if (s->GetElementPlace(kDescriptionElement, &x, &y)) {
            // Clears the name's settings, such as the 1.25 scale, before the description's own are
            // set.
            FontPrint_Reset();
            FontPrint_SetHAlign(1);
            FontPrint_SetVAlign(1);
            FontPrint_SetFont(1);
            FontPrint_SetColor(255, 255, 255, a);
            FontPrint_SetPriority(s->GetPriority() - 2);
            FontPrint_SetMaxColumns(60);
            FontPrint_SetScale(0.625f, 0.625f);
            FontPrint_SetPitchY(-3);
            FontPrint_SetPitchX(-2);
            FontPrint_PrintfF(x, y, "%s", SpChallenge_GetDescription());
        }
    }

    float m_fAlpha = 0.0f;

private:
    void RequestBank() { HoldBank(kBank); }
    void AwaitBank()
    {
        if (DataBankMgr_IsLoaded(kBank)) {
            ChangePhase(kPhases, ANNOUNCE_SHOW);
        }
    }
    // At a frame delta of 1 the texts are whole after 16 frames, well inside the 30 of the show
    // phase.
    void FadeIn() { m_fAlpha = std::min(1.0f, m_fAlpha + FrameTimer_GetFrameDelta() / kFadeFrames); }
    // The skip bar is asked only while the wait's frames last.
    void Wait()
    {
        if (!RowOver() && SkipBar_CheckSkip()) {
            // Goes to the phase the table names next, ANNOUNCE_LEAVE, the same one that follows
            // when the 600 frames run out.
            GoOn();
        }
    }
    // Set as the wait's leaving action, so the bar closes after a touch and after the time-out
    // alike.
    void CloseSkipBar() { SkipBar_Close(0); }
    void PlayLeave()
    {
        if (CSprite* s = m_Group.GetSprite(0)) {
            s->PlayFromStart(1, -1, 0);
            s->SetLoop(0);
        }
    }
    void FadeOut()
    {
        // The texts reach 0 after 16 frames, but the task lives on until the exit clip ends.
        // Without a sprite there is no clip to wait for and it ends at once.
        m_fAlpha = std::max(0.0f, m_fAlpha - FrameTimer_GetFrameDelta() / kFadeFrames);
        const CSprite* s = m_Group.GetSprite(0);
        if (s == nullptr || s->IsEnd()) {
            Kill();
        }
    }

    // The sprite with the period's cells: without a record (no challenge) the cells stay at 0.
    void Show()
    {
        // Opened before the sprite is checked, so the wait can be skipped even if the sprite could
        // not be made.
        SkipBar_Open(2000, 932.0f, 688.0f);
        m_Group.Create(kLayout);
        CSprite* s = m_Group.GetSprite(0);
        if (s == nullptr) {
            return;
        }
        s->SetVisible(1);
        const TSPCHALLENGE_INFO* r = SpChallenge_GetInfo();
        const TSPCHALLENGE_INFO none{};
        const TSPCHALLENGE_INFO& info = r != nullptr ? *r : none;
        // Pairs of clip and cell. A period from 20261201, hour 10, to 20261231, hour 22, gives 12,
        // 1, 10, 0 and 12, 31, 22, 0; the fourth cell of each half is fixed at 0.
        const int32_t cells[][2] = {
            {3, MonthOf(info.StartDate)}, {4, DayOf(info.StartDate)}, {5, info.StartTime}, {6, 0},
            {7, MonthOf(info.EndDate)},   {8, DayOf(info.EndDate)},   {9, info.EndTime},   {10, 0},
        };
        for (const auto& c : cells) {
            WzMisc::DrawSpriteCell(s, c[0], c[1]);
        }
        s->SetClip(0);
        s->SetFrame(0.0f);
        s->SetNextClip(2);
        // Update evaluates the group before it runs the phases, so a sprite made here would
        // otherwise go unevaluated until the next Update.
        m_Group.Evaluate();
    }

    CSpriteGroup m_Group;
    static const ScreenPhase<CSpChallengeAnnounce> kPhases[4];
};

// Each phase: its frames and the phase after, what it does each frame, its entry actions, what it
// does as it is left.
const ScreenPhase<CSpChallengeAnnounce> CSpChallengeAnnounce::kPhases[] = {
    {ANNOUNCE_LOAD, "load", 0.0f, ANNOUNCE_SHOW, &CSpChallengeAnnounce::AwaitBank, &CSpChallengeAnnounce::RequestBank},
    {ANNOUNCE_SHOW, "show", 30.0f, ANNOUNCE_WAIT, &CSpChallengeAnnounce::FadeIn, &CSpChallengeAnnounce::Show},
    {ANNOUNCE_WAIT, "wait", 600.0f, ANNOUNCE_LEAVE, &CSpChallengeAnnounce::Wait, nullptr,
     &CSpChallengeAnnounce::CloseSkipBar},
    {ANNOUNCE_LEAVE, "leave", 0.0f, ANNOUNCE_LEAVE, &CSpChallengeAnnounce::FadeOut, &CSpChallengeAnnounce::PlayLeave},
};

void CSpChallengeAnnounce::Update()
{
    if (m_Group.GetSprite(0) != nullptr) {
        m_Group.Evaluate();
        m_Group.UpdateScaled(1.0f);
    }
    // Comes last because FadeOut may kill the task, and so that its IsEnd test sees the sprite
    // already advanced for this frame.
    RunRows(kPhases);
}

} // namespace

void SpChallengeAnnounce_Create(PnTask* parent) { CSpChallengeAnnounce::Create(parent); }
// Also 1 before the screen was ever created.
int32_t SpChallengeAnnounce_IsEnd() { return CSpChallengeAnnounce::Get() == nullptr ? 1 : 0; }
// Ends the screen at once, without the leave phase and its exit clip.
void SpChallengeAnnounce_Kill()
{
    if (CSpChallengeAnnounce* screen = CSpChallengeAnnounce::Get()) {
        screen->Kill();
    }
}
int32_t SpChallengeAnnounce_GetState()
{
    const CSpChallengeAnnounce* screen = CSpChallengeAnnounce::Get();
    return screen != nullptr ? screen->m_Phase.Phase() : 0;
}
float SpChallengeAnnounce_GetTextAlpha()
{
    const CSpChallengeAnnounce* screen = CSpChallengeAnnounce::Get();
    return screen != nullptr ? screen->m_fAlpha : 0.0f;
}

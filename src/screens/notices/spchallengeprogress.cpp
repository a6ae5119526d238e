// spchallengeprogress.cpp -- CSpChallengeDist: where the player stands in the running special
// challenge after a game of it: the period and today's date, this game's points, the best scores
// with the new one moving in, the totals counting up, the estimated rank on the distribution, the
// goal of the next border, the RULE and BONUS windows, the rule window once per card
#include <algorithm>
#include <cstdio>
#include <string>

#include "anim/sprite/spritescene.h"
#include "app/dialog/sysdialog.h"
#include "app/frametimer.h"
#include "app/misc/calendar.h"
#include "app/misc/draw.h"
#include "devices/touchpanel.h"
#include "displays/plates/titleplate.h"
#include "framework/task/pntask.h"
#include "game/game.h"
#include "host/log/vqlog.h"
#include "netcmd/cardtrans.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/spritegroup.h"
#include "render/sprites/toucharea.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/notices/challengeevent.h"
#include "screens/notices/internal/spchallengekit.h"
#include "screens/notices/notices.h"
#include "screens/notices/spchallengedist.h"
#include "screens/notices/spchallengescreens.h"
#include "screens/screentask.h"

namespace {

// Runs the progress screen as a table of phases over one set of figures. The constructor copies
// the challenge record and the player's totals before and after the game and sends the sector
// request; once bank and answer are there, Build turns them into sprites, a rank and a goal. The
// phases then only animate from the old figures to the new, with the rule, goal and licence steps
// entered when their flags are set. Update steps the phase before it refreshes the figures and
// sprites, and Draw reads what Update left.
constexpr char kBank[] = "spchallenge_progress";
constexpr int32_t kLayoutA = 131, kLayoutB = 132;
constexpr int32_t kLayer = 61, kTopLayer = 62;
constexpr int32_t kProRank = 40;
// The bit of the player's display flags that remembers the rule window.
constexpr int32_t kRuleShownBit = 10;

// Sprites of group A.
enum {
    SPR_TOTAL = 0,
    SPR_PERIOD = 1,
    SPR_POINTS = 2,
    SPR_DATE = 3,
    SPR_RATE = 4,
    SPR_EMBLEM = 5,
    SPR_GOAL = 6,
    SPR_GRAPH = 7,
    SPR_PRIZE = 8,
    SPR_PLAYER = 9,
    SPR_LOWER = 10,
    SPR_UPPER = 11,
    SPR_BADGE = 12,
    SPR_LEAGUE = 13,
    SPR_BONUS_TAB = 14,
    SPR_RULE_TAB = 15,
    SPR_BONUS_WINDOW = 16,
    SPR_RULE_WINDOW = 17,
    SPR_BOX = 18, // 18-32: best scores 1-15
    SPR_BOX_SECOND = 33,
    SPR_BOX_THIRD = 34,
    SPR_BOX_NEW = 35,
    SPR_COUNT = 36,
};

using spchallenge::Cue;
using spchallenge::kBoxOpenCue;
using spchallenge::kSlideInCue;
using spchallenge::kSlideOutCue;
using spchallenge::kWindowCue;
using spchallenge::Play;
using spchallenge::Show;
// A cue is a sound file with two numbers that Play hands on.
constexpr Cue kVoice = {"system_mirk/600000052.adx", 3, 788};
constexpr Cue kBoxCue = {"se/497_best_box.adx", 2, 142};
constexpr Cue kGoalCue = spchallenge::kResultsCue;
constexpr Cue kDecideCue = {"se/20_Kettei.adx", 2, 22};
constexpr Cue kEmblemCue = {"se/Emblem_In.adx", 2, 236};
constexpr Cue kTabCue = {"se/19_Sentaku_Touch.adx", 2, 21};
constexpr Cue kTabWindowCue = {"se/Window_Hanyou.adx", 2, 368};

// The score boxes' steps by box style (PointCount 1-5, 6-10, 11-15).
constexpr float kStepX[3] = {75.0f, 68.0f, 72.0f};
// Indexed, like the horizontal steps, by m_iBoxStyle; slot 7 in style 1 lies 2 x 68 right of and 1
// x 64 below slot 0.
constexpr float kStepY[3] = {64.0f, 64.0f, 43.0f};

// The literal is split after the hex escapes on purpose: an escape takes in every hex digit that
// follows it, so a 1, 8 or d written straight after one would become part of it. This is the one
// goal text with a number to fill in, so it goes through snprintf; the other two are used as they
// are.
const char kGoalPercent[] = "最終順位で\x18"
                            "1\x19u[9999]\x19"
                            "d[9389]上位%d％ボーダー\x18"
                            "2\x1e"
                            "8を超えると";
const char kGoalTop100[] = "最終順位で\x18"
                           "1\x19u[9999]\x19"
                           "d[9389]トップ100ボーダー\x18"
                           "2\x1e"
                           "8を超えると";
const char kGoalTop[] = "最終順位で\x18"
                        "1\x19u[9999]\x19"
                        "d[9389]トップ\x18"
                        "2\x1e"
                        "8になると";

// The screen's phases (its logs and its figures speak of these numbers).
enum : int32_t {
    PROGRESS_PHASE_LOAD = 1,       // the bank and the distribution's answer
    PROGRESS_PHASE_SLIDE_IN = 2,   // the panels come in
    PROGRESS_PHASE_COUNT_UP = 3,   // the new score moves into the boxes, the totals count up
    PROGRESS_PHASE_SETTLE = 4,     // a pause after the count
    PROGRESS_PHASE_GOAL = 5,       // the next border's goal shows
    PROGRESS_PHASE_RULE = 6,       // the rule window, once per card
    PROGRESS_PHASE_RULE_OK = 7,    // the rule window's OK
    PROGRESS_PHASE_RULE_CLOSE = 8, // the rule window goes
    PROGRESS_PHASE_VIEW = 9,       // the player looks, the skip bar up
    PROGRESS_PHASE_LICENCE = 10,   // the licence's dialog
    PROGRESS_PHASE_CLOSE = 11,     // a short pause before the panels go
    PROGRESS_PHASE_SLIDE_OUT = 12, // the panels go
    PROGRESS_PHASE_END = 13,       // nothing to show: the screen ends
};

// Works on a date written as year, month, day in decimal digits: one ending in 1231 gives 1231 /
// 100 = 12 here and 31 from DayOf.
int32_t MonthOf(int32_t date) { return (date % 10000) / 100; }
int32_t DayOf(int32_t date) { return date % 100; }

// Its phases' clock is the base's, counted after the step; a touch moves it on within a phase
// (m_Phase.Add: the frames a cut-short wait did not spend).
class CSpChallengeDist : public CScreenTask<CSpChallengeDist> {
public:
    explicit CSpChallengeDist(PnTask* parent) : CScreenTask(parent)
    {
        // Both areas are set up before any early return, because the destructor destroys them
        // however far the constructor came.
        TouchArea_Init(&m_Touch);
        TouchArea_Init(&m_OkTouch);
        // Deleted while its skip bar is up, the bar goes with it.
        CloseSkipBarAtKill();
        // The array has no initial value of its own; -1 marks a place without a score, which Box
        // shows as empty.
        for (int32_t& b : m_aBest) {
            b = -1;
        }
        SpChallenge_ReleaseBanners(-1);
        TouchArea_SetGroup(&m_OkTouch, "vs_result/star_explain");
        const TSPCHALLENGE_INFO* info = SpChallenge_GetInfo();
        if (info == nullptr || info->loaded == 0) {
            // Without a loaded record there is nothing to show. The screen still exists as a task
            // and kills itself when it runs the end phase, so the flow that waits for it goes on.
            SetState(PROGRESS_PHASE_END);
            return;
        }
        // The screen keeps its own copy, so later phases don't depend on the pointer.
        m_Info = *info;
        m_pBanner = SpChallenge_GetCurrentBanner(1);
        PnString bonus;
        if (SpChallenge_GetText(bonus, 3, 0) != 0 && bonus.GetText() != nullptr) {
            m_Bonus = bonus.GetText();
        }
        m_iPointCount = m_Info.PointCount;
        // The boxes hold 1-15 best scores (three rows of five); any other count shows none.
        if (m_iPointCount >= 1 && m_iPointCount <= 15) {
            m_iBoxCount = m_iPointCount;
            // Gives the row of the last box: 5 scores give 4 / 5 = 0, 6 give 1 and 15 give 2. It
            // picks the box spacing, and a second or third row exists only from style 1 or 2 on.
            m_iBoxStyle = (m_iPointCount - 1) / 5;
        } else {
            VqLogWarning("[CSpChallengeDist]PointCount %d is outside 1-15: no score boxes\n", int(m_iPointCount));
            m_iBoxCount = 0;
            m_iBoxStyle = 0;
        }
        CPlayerData* own = Game_GetMyPlayerData();
        if (own == nullptr) {
            SetState(PROGRESS_PHASE_END);
            return;
        }
        PlayerStatus& status = own->m_ICCardData.m_PlayerStatus;
        m_bRankV3 = status.RankV3 >= kProRank;
        // Decides whether the licence phase follows the view phase or is passed over.
        m_bLicence = own->HasLicence() != 0 && own->m_iLicenceAtStart >= 2;
        m_bEntry = Game_GetSpChallengeEntry() != 0;
        m_bCpuBattle = Game_GetCpuBattle() != 0;
        m_bFirstTime = status.IsEtcDispFlag(kRuleShownBit) == 0;
        // The flag is set as soon as the screen is built, not when the window shows, so a screen
        // that is killed early has used up its one showing. The early returns above leave the flag
        // alone.
        if (m_bFirstTime) {
            status.SetEtcDispFlag(kRuleShownBit);
        }
        m_iLeague = own->m_iLeagueAtStart;
        // The clamp keeps the group inside the record's six-entry rate tables and below 6 and 7,
        // which Build uses as cells for the special cases.
        m_iLeagueGroup = std::clamp(own->m_iLeagueGroup, 0, 5);
        m_iPoints = own->GetSpChallengePoints();
        // The scores as they stood when the player started are the base of the animation; the
        // current ones give only the final total and the correct rate.
        SpChallengeQuizPlayData before = own->m_SpChallengeAtStart;
        SpChallengeQuizPlayData& now = own->GetServData()->m_SpChallenge;
        // Both sums take the same number of best scores, so their difference is what this game
        // added to the total.
        m_iTotalBefore = before.SumBest(m_iPointCount);
        m_iTotalAfter = now.SumBest(m_iPointCount);
        for (int32_t i = 0; i < 15; ++i) {
            m_aBest[i] = before.GetScore(i);
        }
        m_iRate = now.CorrectRate();
        m_Dist.player.score = m_iTotalBefore;
        m_After.score = m_iTotalAfter;
        // The sector is that of the total before the game, held inside the table. At 25 points a
        // sector a total of 1000 falls in sector 40, while 6000 would give 240 and is held at 199.
        // The points sent are the total after the game.
        SpChallengeDist_Request(&m_Request, m_Info,
                                std::clamp(m_iTotalBefore / SPCHALLENGE_SECTOR_POINTS, 0, SPCHALLENGE_SECTORS - 1),
                                m_iTotalAfter);
        TouchArea_SetGroup(&m_Touch, "gameresult/spchallenge_progress");
        SetState(PROGRESS_PHASE_LOAD);
    }

    ~CSpChallengeDist() override
    {
        // The counting sound runs on its own port, so a screen deleted in the middle of the count
        // has to stop it here.
        StopCountSound();
        spchallenge::CloseDialog(m_pDialog);
        SpChallenge_ReleaseBanners(-1);
        m_GroupA.Release();
        m_GroupB.Release();
        TouchArea_Destroy(&m_Touch);
        TouchArea_Destroy(&m_OkTouch);
    }

    void Update() override
    {
        // The tabs and the dialog come before the phase step, so a dialog that ends in this frame
        // moves the licence phase on in the same frame.
        UpdateTabs();
        if (m_pDialog != nullptr && SysDialog_Update(m_pDialog) != 0) {
            m_bDialogDone = true;
        }
        RunRows(kPhases);
        // Once killed, nothing reads the figures any more.
        Fill();
        // A group has no sprites before Build or when its layout failed, so sprite 0 tells whether
        // it can be stepped.
        if (m_GroupB.GetSprite(0) != nullptr) {
            m_GroupB.Evaluate();
            m_GroupB.UpdateScaled(1.0f);
        }
        if (m_GroupA.GetSprite(0) != nullptr) {
            m_GroupA.Evaluate();
            m_GroupA.UpdateScaled(1.0f);
            m_Plate.Update();
        }
    }

    void Draw() override
    {
        if (m_pDialog != nullptr) {
            SysDialog_Draw(m_pDialog);
        }
        DrawLayer_Select(kLayer);
        CSprite* total = m_GroupA.GetSprite(SPR_TOTAL);
        if (total != nullptr) {
            PlaceBoxes(total);
            CSprite* badge = m_GroupA.GetSprite(SPR_BADGE);
            CSprite* league = m_GroupA.GetSprite(SPR_LEAGUE);
            // The badge and the league emblem are hidden while the group draws and then drawn
            // alone on the top layer, which keeps them above the rule window of group B. Their own
            // visibility is saved and put back, since the phases go on using it.
            const int32_t shown[2] = {badge->IsVisible(), league->IsVisible()};
            badge->SetVisible(0);
            league->SetVisible(0);
            m_GroupA.Draw();
            CSprite* graph = m_GroupA.GetSprite(SPR_GRAPH);
            // Show starts a sprite in clip 0 with clip 2 to follow, so clip 2 means the panel has
            // come in. The bars are left out while the panel is still moving, and again once the
            // slide-out has put it in clip 1.
            if (graph->IsVisible() && graph->GetClip() == 2) {
                m_Dist.DrawGraph(graph);
            }
            CSprite* prize = m_GroupA.GetSprite(SPR_PRIZE);
            float x = 0.0f, y = 0.0f;
            if (prize->IsVisible() && prize->GetClip() == 2 && !m_Goal.empty() && prize->GetElementPlace(2, &x, &y)) {
                // The font settings are shared by all printing, so each text starts from a reset
                // and sets everything it needs.
                FontPrint_Reset();
                FontPrint_SetHAlign(1);
                FontPrint_SetVAlign(1);
                FontPrint_SetPriority(prize->GetPriority() - 2);
                FontPrint_SetFont(1);
                FontPrint_SetColor(0, 0, 0, ElementAlpha(prize, 2));
                FontPrint_SetMaxColumns(28);
                FontPrint_PrintfF(x, y, "%s", m_Goal.c_str());
            }
            if (m_pBanner != nullptr && total->IsVisible() && total->GetElementPlace(81, &x, &y)) {
                const int32_t order = m_GroupA.GetSprite(SPR_PERIOD)->GetPriority();
                // The banner and its border take the panel's alpha, so they fade with it. The
                // alpha alone is black for the border; with the low 24 bits set it is white, which
                // leaves the banner's colours as they are.
                const uint32_t a = uint32_t(ElementAlpha(total, 0)) << 24;
                WzMisc::DrawTexQuad(x, y, 396.0f, 48.0f, m_pBanner, order - 4, a | 0xFFFFFFu, 0);
                WzMisc::DrawRect(int32_t(x), int32_t(y), 398, 50, a, order - 2);
            }
            CSprite* bonus = m_GroupA.GetSprite(SPR_BONUS_WINDOW);
            if (bonus->IsVisible() && !m_Bonus.empty() && bonus->GetElementPlace(37, &x, &y)) {
                FontPrint_Reset();
                FontPrint_SetHAlign(1);
                FontPrint_SetVAlign(1);
                FontPrint_SetPriority(bonus->GetPriority() - 2);
                FontPrint_SetMaxColumns(60);
                FontPrint_SetScale(0.625f, 0.625f);
                FontPrint_SetFont(1);
                FontPrint_SetColor(0, 0, 0, ElementAlpha(bonus, 0));
                // The text comes from the challenge's data, so it is passed as an argument; used
                // as the format itself, a percent sign in it would be read as a conversion.
                FontPrint_PrintfF(x, y, "%s", m_Bonus.c_str());
            }
            m_Plate.Draw();
            m_GroupB.Draw();
            DrawLayer_Select(kTopLayer);
            badge->SetVisible(shown[0]);
            league->SetVisible(shown[1]);
            badge->Draw(nullptr);
            league->Draw(nullptr);
        }
    }

    // Public because SpChallengeDist_GetFigures hands out its address.
    SpChallengeProgressFigures m_Figures{};

    void Fill()
    {
        SpChallengeProgressFigures& f = m_Figures;
        f.state = m_Phase.Phase();
        f.graphMode = m_Dist.mode;
        f.estimatedRank = m_iRank;
        f.insertion = m_iInsertion;
        f.goalKind = m_iGoalKind;
        f.neededPoints = m_iNeeded;
        f.prizeMoney = m_iPrize;
        f.shownTotal = m_iShownTotal;
        f.totalBefore = m_iTotalBefore;
        f.totalAfter = m_iTotalAfter;
        f.openTab = m_iTab;
        // Points into m_Goal, so it holds only until that string changes or the screen goes. Fill
        // runs on each update and each phase change, which renews it after BuildGoal.
        f.goalText = m_Goal.c_str();
        f.ruleWindowShown = m_bRuleSeen ? 1 : 0;
    }

private:
    static int32_t ElementAlpha(const CSprite* s, int32_t element)
    {
        const SpriteElementValues* v = s->GetElementValues(element);
        // The alpha is the top byte of the element's colour; an element without values counts as
        // opaque.
        return v != nullptr ? int32_t(v->colour >> 24) : 255;
    }

    // False when the new score is below all the kept ones, where the insertion equals the count,
    // when there are no boxes (-1), and when the game was not an entry.
    bool NewScoreEntered() const { return m_iInsertion >= 0 && m_iInsertion < m_iPointCount && m_bEntry; }

    // The score boxes at their slots from the totals panel's element 82.
    void PlaceBoxes(const CSprite* total)
    {
        float x = 0.0f, y = 0.0f;
        if (m_iBoxCount == 0 || !total->GetElementPlace(82, &x, &y)) {
            return;
        }
        const auto place = [&](int32_t sprite, int32_t slot) {
            jbMatrix m;
            jbMakeTranslationMatrix(&m, x + float(slot % 5) * kStepX[m_iBoxStyle],
                                    y + float(slot / 5) * kStepY[m_iBoxStyle], 0.0f);
            m_GroupA.GetSprite(sprite)->SetMatrix(&m);
        };
        for (int32_t k = 0; k < m_iBoxCount; ++k) {
            place(SPR_BOX + k, k);
        }
        // The two extra boxes sit at the heads of rows two and three, where the score pushed out
        // of the row above comes in.
        place(SPR_BOX_SECOND, 5);
        place(SPR_BOX_THIRD, 10);
        if (m_iInsertion >= 0) {
            place(SPR_BOX_NEW, m_iInsertion);
        }
    }

    void UpdateTabs()
    {
        // With touches off the tab stays 0, so an open window is closed by the same path as when
        // the touch leaves its tab. The phases rely on this when they clear m_bTouches.
        int32_t tab = 0;
        if (m_bTouches) {
            if (m_iTab == 0) {
                TouchArea_HitTest(&m_Touch);
            } else {
                TouchArea_HitTestBegin(&m_Touch);
            }
            tab = TouchArea_IsHit(&m_Touch, "BONUS") ? 2 : TouchArea_IsHit(&m_Touch, "RULE") ? 1 : 0;
        }
        // The rest runs only on a change, so the sounds and clips start once and not in each frame
        // of a held touch.
        if (tab == m_iTab || m_GroupA.GetSprite(0) == nullptr) {
            return;
        }
        const auto window = [&](int32_t t) { return m_GroupA.GetSprite(t == 1 ? SPR_RULE_WINDOW : SPR_BONUS_WINDOW); };
        const auto button = [&](int32_t t) { return m_GroupA.GetSprite(t == 1 ? SPR_RULE_TAB : SPR_BONUS_TAB); };
        // Going straight from one tab to the other closes the old window and opens the new one in
        // the same frame.
        if (m_iTab != 0) {
            window(m_iTab)->PlayFromStart(2, -1, 1);
            button(m_iTab)->PlayFromStart(5, 2, 0);
        }
        if (tab != 0) {
            CSprite* w = window(tab);
            w->SetVisible(1);
            w->PlayFromStart(0, tab == 1 ? 1 : -1, 0);
            w->SetLoop(0);
            CSprite* b = button(tab);
            WzMisc::DrawSpriteCell(b, 0, b->GetClipLength());
            b->PlayFromStart(3, 4, 0);
            Play(kTabCue);
            Play(kTabWindowCue);
        }
        m_iTab = tab;
    }

    static bool Touched() { return TouchPanel_IsTouching() != 0; }

    static const ScreenPhase<CSpChallengeDist> kPhases[13];

    // The screen's own clock restarts in each phase.
    void SetState(int32_t phase)
    {
        ChangePhase(kPhases, phase);
        // Refreshed at once, so a reader of the figures sees the new phase number before the next
        // update.
        Fill();
    }

    // The bank is asked for here; Load waits until it is in, since Build needs its layouts.
    void EnterLoad() { HoldBank(kBank); }
    void Load()
    {
        // The load, entered before the first frame, reads the clock as it stands once this frame counts.
        if (spchallenge::Ready(m_Request, kBank, m_Phase.Frames() + FrameTimer_GetFrameDelta())) {
            SetState(PROGRESS_PHASE_SLIDE_IN);
        }
    }

    void EnterSlideIn()
    {
        Play(kWindowCue);
        Play(kSlideInCue);
        Play(kVoice, true);
        Build();
    }
    // A touch cuts the panels' entrance short.
    void SlideIn()
    {
        if (Touched()) {
            // Adding the difference puts the clock at 5940 from any frame: at frame 40 it adds
            // 5900. That is far past this row's 150 frames, so the check below ends the phase in
            // this step.
            m_Phase.Add(5940.0f - m_Phase.Frames());
        }
        if (RowOver()) {
            // The first showing puts the rule window in between; RuleClose then asks AfterRule the
            // same question, so both ways meet again.
            SetState(m_bFirstTime ? PROGRESS_PHASE_RULE : AfterRule());
        }
    }
    int32_t AfterRule() const { return NewScoreEntered() ? PROGRESS_PHASE_COUNT_UP : PROGRESS_PHASE_SETTLE; }

    // A touch ends the count at once.
    void CountUpStep()
    {
        if (Touched()) {
            // Moves the clock to exactly the row's length, so the call below draws the final total
            // in this same frame.
            m_Phase.Add(60.0f - m_Phase.Frames());
        }
        CountUp();
    }

    void Settle()
    {
        if (RowOver()) {
            // The goal phase is entered only when BuildGoal found a border to name.
            SetState(m_bGoalSet ? PROGRESS_PHASE_GOAL : PROGRESS_PHASE_VIEW);
        }
    }

    void EnterGoal()
    {
        Play(kGoalCue);
        m_GroupA.GetSprite(SPR_GOAL)->SetVisible(1);
    }

    void EnterRule()
    {
        // Turning touches off closes an open tab window and keeps the tabs from answering while
        // this window is up.
        m_bTouches = false;
        m_bRuleSeen = true;
        Play(kBoxOpenCue);
        Show(m_GroupB.GetSprite(0));
    }
    // OK or a touch before the row's frames have passed.
    void Rule()
    {
        TouchArea_HitTest(&m_OkTouch);
        if (TouchArea_IsHit(&m_OkTouch, "OK") || Touched()) {
            // The press is shown by a phase of its own. Left alone for 420 frames, the row goes
            // straight to closing without it.
            SetState(PROGRESS_PHASE_RULE_OK);
        }
    }

    void EnterRuleOk()
    {
        Play(kDecideCue);
        if (CSprite* rule = m_GroupB.GetSprite(0)) {
            WzMisc::DrawSpriteCell(rule, 0, rule->GetClipLength());
            rule->PlayFromStart(3, -1, 0);
            rule->SetLoop(0);
            rule->SetVisible(1);
        }
    }

    void EnterRuleClose()
    {
        // The tabs answer again as soon as the window starts to go.
        m_bTouches = true;
        if (CSprite* rule = m_GroupB.GetSprite(0)) {
            rule->PlayFromStart(1, -1, 1);
        }
    }
    void RuleClose()
    {
        if (RowOver()) {
            SetState(AfterRule());
        }
    }

    void EnterView() { SkipBar_Open(2000, 932.0f, 688.0f); }
    void View()
    {
        if (RowOver() || SkipBar_CheckSkip()) {
            // Taken down on both ways out, whether the 600 frames ran out or the player skipped.
            SkipBar_Close(0);
            SetState(m_bLicence ? PROGRESS_PHASE_LICENCE : PROGRESS_PHASE_CLOSE);
        }
    }

    void EnterLicence()
    {
        m_bTouches = false;
        Play(kBoxOpenCue);
        if (!spchallenge::OpenDialog(m_pDialog, 73)) {
            // With no dialog there is nothing that could report its end, so the phase is marked
            // done at once; otherwise the screen would wait here for good.
            m_bDialogDone = true;
        }
    }
    void Licence()
    {
        if (m_bDialogDone) {
            SetState(PROGRESS_PHASE_CLOSE);
        }
    }

    // Closes a tab window that is still open, so that it is gone before the panels leave.
    void EnterClose() { m_bTouches = false; }

    void EnterSlideOut()
    {
        Play(kSlideOutCue);
        for (int32_t i = 0; i < SPR_COUNT; ++i) {
            CSprite* s = m_GroupA.GetSprite(i);
            // Clip 1 is the way out. Sprites with two clips or fewer are left as they stand.
            if (s != nullptr && SpriteScene_GetClipCount(s->GetAnimation()) > 2) {
                s->PlayFromStart(1, -1, 1);
            }
        }
        m_Plate.FadeOut(0);
    }
    void SlideOut()
    {
        if (RowOver()) {
            Kill();
        }
    }

    // Reached from the constructor's early returns, before any sprite was made.
    void End() { Kill(); }

    void Build()
    {
        // Must come first: it sets the graph's mode, the buckets and the positions of both the old
        // and the new total, which the rank, the goal and the graph cells below read.
        m_Dist.ReadAnswer(m_Request, &m_After);
        if (WzMisc::GetUintDate() == m_Info.StartDate) {
            // Has to follow ReadAnswer, which sets the mode itself. On the challenge's first day
            // this takes the place of the answer's mode, so BuildGoal finds no goal and the player
            // and border markers are left out.
            m_Dist.mode = SPDIST_FIRSTDAY;
        }
        m_iRank = m_Dist.EstimateRank(m_iTotalBefore);
        m_iShownTotal = m_iTotalBefore;
        m_GroupA.Create(kLayoutA);
        m_GroupB.Create(kLayoutB);
        // The last sprite stands for the whole layout. If it is missing the group is released, the
        // insertion stays -1 and m_bGoalSet false, so neither the count-up nor the goal phase is
        // entered; both use sprites without checking them.
        if (m_GroupA.GetSprite(SPR_COUNT - 1) == nullptr) {
            m_GroupA.Release();
            return;
        }
        CSprite* total = m_GroupA.GetSprite(SPR_TOTAL);
        Show(total);
        WzMisc::DrawSpriteCell(total, 4, m_iBoxStyle);
        WzMisc::DrawNumber(total, 5, m_iTotalBefore, 5);
        CSprite* period = m_GroupA.GetSprite(SPR_PERIOD);
        Show(period);
        const int32_t cells[][2] = {{3, MonthOf(m_Info.StartDate)},
                                    {4, DayOf(m_Info.StartDate)},
                                    {5, MonthOf(m_Info.EndDate)},
                                    {6, DayOf(m_Info.EndDate)},
                                    {7, m_Info.StartTime},
                                    {8, 0},
                                    {9, m_Info.EndTime},
                                    {10, 0}};
        for (const auto& c : cells) {
            WzMisc::DrawSpriteCell(period, c[0], c[1]);
        }
        CSprite* points = m_GroupA.GetSprite(SPR_POINTS);
        Show(points);
        // Cells 0 to 5 are the league groups, which leaves 6 for a game that was no entry and 7
        // for one against the CPU.
        WzMisc::DrawSpriteCell(points, 4, !m_bEntry ? 6 : m_bCpuBattle ? 7 : m_iLeagueGroup);
        WzMisc::DrawNumber(points, 7, m_iPoints, 3);
        // Games against the CPU have a rate table of their own. The last digit is dropped for
        // display: a rate of 150 shows as 15.
        const int32_t rate = m_bCpuBattle ? m_Info.PointRateOtameshi[m_iLeagueGroup] : m_Info.PointRate[m_iLeagueGroup];
        WzMisc::DrawNumber(points, 5, rate / 10, 2);
        const int32_t today = WzMisc::GetUintDate();
        CSprite* date = m_GroupA.GetSprite(SPR_DATE);
        Show(date);
        WzMisc::DrawSpriteCell(date, 3, MonthOf(today));
        WzMisc::DrawSpriteCell(date, 4, DayOf(today));
        CSprite* rateSprite = m_GroupA.GetSprite(SPR_RATE);
        Show(rateSprite);
        WzMisc::DrawNumber(rateSprite, 3, m_iRate / 100, 3);
        Show(m_GroupA.GetSprite(SPR_EMBLEM), 0);
        // Needed before the goal and prize panels, which show the kind, points, percent, amounts
        // and title it works out.
        BuildGoal();
        CSprite* goal = m_GroupA.GetSprite(SPR_GOAL);
        Show(goal, 0);
        WzMisc::DrawSpriteCell(goal, 3, m_iGoalKind);
        WzMisc::DrawNumber(goal, 4, m_iNeeded, 4);
        WzMisc::DrawNumber(goal, 9, m_iGoalPercent, 2);
        CSprite* graph = m_GroupA.GetSprite(SPR_GRAPH);
        Show(graph);
        spchallenge::GraphCells(graph, m_Dist, 7);
        WzMisc::DrawSpriteCell(graph, 6, m_Dist.mode == SPDIST_FIRSTDAY ? 1 : 0);
        // BuildGoal keeps both amounts; the player's rank picks the one to show.
        m_iPrize = m_bRankV3 ? m_iAmount[1] : m_iAmount[0];
        CSprite* prize = m_GroupA.GetSprite(SPR_PRIZE);
        // Without money the panel stays hidden, and with it the goal text, which Draw prints only
        // on a visible panel. A title's plate still shows, 15 units lower.
        Show(prize, m_iPrize > 0 ? 1 : 0);
        WzMisc::DrawNumber(prize, 3, m_iPrize, 6);
        WzMisc::DrawSpriteCell(prize, 9, m_iTitle > 0 ? 1 : 0);
        WzMisc::DrawSpriteCell(prize, 10, m_bRankV3 ? 1 : 0);
        if (m_iTitle > 0) {
            m_Plate.Set(m_iTitle, 0, prize->GetPriority(), 1, 0);
            m_Plate.SetPos(825.0f, m_iPrize > 0 ? 653.0f : 668.0f, 1.0f, 1.0f);
            m_Plate.FadeIn(0);
        }
        if (m_Dist.mode == SPDIST_SHOWN) {
            CSprite* player = m_GroupA.GetSprite(SPR_PLAYER);
            Show(player);
            RankCells(player);
            // Attached to the graph's elements, the player and border markers move with the graph
            // and its cells.
            player->AttachTo(graph, 18);
            CSprite* lower = m_GroupA.GetSprite(SPR_LOWER);
            CSprite* upper = m_GroupA.GetSprite(SPR_UPPER);
            m_Dist.SetMarkers(graph, lower, upper);
            lower->AttachTo(graph, 22);
            upper->AttachTo(graph, 20);
        }
        CSprite* badge = m_GroupA.GetSprite(SPR_BADGE);
        Show(badge);
        WzMisc::DrawSpriteCell(badge, 3, m_iPoints == 0 ? 6 : m_iLeagueGroup);
        CSprite* league = m_GroupA.GetSprite(SPR_LEAGUE);
        league->SetVisible(1);
        league->AttachTo(badge, 4);
        // The emblem is a still picture: its speed is 0 and its frame number is the league.
        league->SetSpeed(0.0f);
        league->SetFrame(float(m_iLeague));
        BuildBoxes();
        Show(m_GroupA.GetSprite(SPR_RULE_TAB));
        Show(m_GroupA.GetSprite(SPR_BONUS_TAB));
        // Touches are taken only now that the tab sprites exist; EnterRule turns them off again
        // when the rule window comes.
        m_bTouches = true;
        m_iTab = 0;
        m_GroupA.Evaluate();
    }

    void RankCells(CSprite* player) { spchallenge::RankCells(player, m_iRank); }

    // The goal of the next border and the prize it brings (a shown distribution only).
    void BuildGoal()
    {
        // Cleared before the early return, because Build draws these values even when there is no
        // goal.
        m_iGoalKind = m_iNeeded = m_iGoalPercent = m_iAmount[0] = m_iAmount[1] = 0;
        m_iTitle = 0;
        m_Goal.clear();
        if (m_Dist.mode != SPDIST_SHOWN) {
            return;
        }
        const TSPCHALLENGE_BORDER& up = m_Dist.upper;
        const TSPCHALLENGE_BORDER& low = m_Dist.lower;
        char text[256] = {};
        const auto bestOfRank = [&](int32_t rank) {
            // The participants only have to be above 0 for a rank band, so the rank stands in for
            // them. The maximum keeps an amount taken from the percent table if that is larger.
            m_iAmount[0] = std::max(m_iAmount[0], m_Info.GetRankMoney(rank, rank, 0, 0));
            m_iAmount[1] = std::max(m_iAmount[1], m_Info.GetRankMoney(rank, rank, 1, 0));
        };
        const auto titleWhere = [&](bool byEnd, int32_t v) {
            for (const PrizeEntry& e : m_Info.Title) {
                // Looks for a title row that ends exactly at rank 100 or starts exactly at rank 1,
                // not for one that merely holds the rank. It gives 0 for none, where
                // GetTitleByRank gives -1.
                if ((byEnd ? e.last : e.first) == v) {
                    return e.id[0];
                }
            }
            return 0;
        };
        // The next border is a percentage. Below it the goal shows the points still missing: a
        // border at 2000 and a total of 1250 give 750. The prize row with that percent is shown
        // even when the total has already reached the border, but then there is no goal.
        if (up.kind == 2) {
            if (m_iTotalAfter < up.score) {
                m_iGoalKind = 1;
                m_iNeeded = up.score - m_iTotalAfter;
                m_iGoalPercent = up.number;
            }
            for (const MoneyEntry& e : m_Info.Money) {
                if (e.percent == up.number) {
                    snprintf(text, sizeof text, kGoalPercent, up.number);
                    m_Goal = text;
                    m_iAmount[0] = e.amount;
                    m_iAmount[1] = e.secondAmount;
                    break;
                }
            }
        } else if (up.kind == 0 || up.kind == 1) {
            // The first row below 100 percent is the base amount for the highest goals; bestOfRank
            // then raises it where the rank table pays more.
            for (const MoneyEntry& e : m_Info.Money) {
                if (e.percent < 100) {
                    m_iAmount[0] = e.amount;
                    m_iAmount[1] = e.secondAmount;
                    break;
                }
            }
            if (up.number == 100 || (up.kind == 0 && up.number != 999)) {
                // Still below the border of the top 100, the player is sent there, with the
                // missing points. In the other case the goal is the top.
                if (m_iTotalAfter < up.score && up.kind == 1) {
                    bestOfRank(100);
                    m_iNeeded = up.score - m_iTotalAfter;
                    m_Goal = kGoalTop100;
                    m_iTitle = titleWhere(true, 100);
                    m_iGoalKind = 2;
                } else {
                    bestOfRank(1);
                    m_Goal = kGoalTop;
                    m_iTitle = titleWhere(false, 1);
                    if (up.score > 0) {
                        // For the top the value is the border's whole score, not the difference
                        // from the player's total as in kinds 1 and 2.
                        m_iNeeded = up.score;
                        m_iGoalKind = 3;
                    }
                }
            } else if (low.number == 100) {
                bestOfRank(1);
                m_iNeeded = low.score;
                m_Goal = kGoalTop;
                m_iTitle = titleWhere(false, 1);
                m_iGoalKind = 3;
            }
        }
        if (m_iAmount[0] == 0 && m_iAmount[1] == 0 && m_iTitle == 0) {
            // Only the text goes when there is no prize to promise; the goal's kind and points
            // remain and still lead to the goal phase.
            m_Goal.clear();
        }
        m_bGoalSet = m_iGoalKind > 0;
    }

    void BuildBoxes()
    {
        // Finds the slot of the new score in the old list, which is kept from the best down. With
        // old scores 300, 280 and 200, a new 250 is below the first two and gets slot 2. A tie
        // goes in front: 280 gets slot 1. A score below all of them ends up with the box count
        // itself.
        m_iInsertion = -1;
        if (m_iBoxCount == 0) {
            return;
        }
        for (int32_t k = 0; k < m_iBoxCount; ++k) {
            if (k == 0 && m_iPoints >= m_aBest[0]) {
                m_iInsertion = 0;
            }
            if (m_iPoints < m_aBest[k]) {
                m_iInsertion = k + 1;
            }
            Box(m_GroupA.GetSprite(SPR_BOX + k), k + 1, m_aBest[k]);
            Show(m_GroupA.GetSprite(SPR_BOX + k));
        }
        // Copies of the fifth and tenth scores, numbered 6 and 11: the places they take when the
        // new score pushes them over the end of their row.
        Box(m_GroupA.GetSprite(SPR_BOX_SECOND), 6, m_aBest[4]);
        Box(m_GroupA.GetSprite(SPR_BOX_THIRD), 11, m_aBest[9]);
        if (m_iInsertion >= 0) {
            Box(m_GroupA.GetSprite(SPR_BOX_NEW), m_iInsertion + 1, m_iPoints);
        }
    }

    void Box(CSprite* s, int32_t place, int32_t score)
    {
        WzMisc::DrawSpriteCell(s, 3, place);
        WzMisc::DrawSpriteCell(s, 5, m_iBoxStyle);
        // Cell 0 stands for a place without a score; the number is then drawn as 0, since -1 has
        // no digits.
        WzMisc::DrawSpriteCell(s, 4, score >= 0 ? place : 0);
        WzMisc::DrawNumber(s, 6, std::max(score, 0), 3);
    }

    void StartCountUp()
    {
        // A new score can enter the boxes without raising the total, for instance when it ties
        // with the lowest one. Then only the boxes move and no sound is started.
        if (m_iTotalBefore < m_iTotalAfter) {
            m_GroupA.GetSprite(SPR_TOTAL)->PlayFromStart(3, 2, 0);
            m_GroupA.GetSprite(SPR_PLAYER)->PlayFromStart(8, 2, 0);
            m_iCountPort = SoundMgr_GetPortSe();
            SoundMgr_PlayPort(m_iCountPort, "se/Time_Count.adx", 2, 348, 512.0f, 0);
        }
        if (m_iBoxCount == 0) {
            return;
        }
        Play(kBoxCue);
        // The boxes from the new score's slot on move down one place. Box k showed place k + 1 and
        // now shows k + 2; an empty one keeps its empty cell.
        for (int32_t k = std::max(m_iInsertion, 0); k < m_iBoxCount; ++k) {
            CSprite* s = m_GroupA.GetSprite(SPR_BOX + k);
            WzMisc::DrawSpriteCell(s, 3, k + 2);
            if (m_aBest[k] >= 0) {
                WzMisc::DrawSpriteCell(s, 4, k + 2);
            }
            // The last box of a row has nowhere to go on the right, so it plays a clip of its own
            // while the extra box comes in on the next row.
            s->PlayFromStart(k % 5 == 4 ? 11 : 10, -1, 0);
            s->SetLoop(0);
        }
        const auto slide = [&](int32_t sprite, int32_t clip) {
            CSprite* s = m_GroupA.GetSprite(sprite);
            s->SetVisible(1);
            s->PlayFromStart(clip, -1, 0);
            s->SetLoop(0);
        };
        // Row two gets a score from above only if the new one went into row one, and only if there
        // is a row two. The same holds one row further down for the third.
        if (m_iInsertion < 5 && m_iBoxStyle >= 1) {
            slide(SPR_BOX_SECOND, 12);
        }
        if (m_iInsertion < 10 && m_iBoxStyle >= 2) {
            slide(SPR_BOX_THIRD, 12);
        }
        if (m_iInsertion >= 0 && m_iInsertion < m_iPointCount) {
            slide(SPR_BOX_NEW, 9);
        }
    }

    void CountUp()
    {
        if (m_iTotalBefore == m_iTotalAfter) {
            return;
        }
        // The share of the 60 frames that has passed, held at 1. Going from 1000 to 1250, frame 30
        // shows 1000 + 250 x 0.5 = 1125.
        const float t = std::min(m_Phase.Frames() / 60.0f, 1.0f);
        m_iShownTotal = m_iTotalBefore + int32_t(float(m_iTotalAfter - m_iTotalBefore) * t);
        WzMisc::DrawNumber(m_GroupA.GetSprite(SPR_TOTAL), 5, m_iShownTotal, 5);
        // The marker moves between the two positions ReadAnswer worked out, at the same pace as
        // the number.
        WzMisc::DrawSpriteCellF(m_GroupA.GetSprite(SPR_GRAPH), 3,
                                (1.0f - t) * m_Dist.player.position + t * m_After.position);
        // Estimated anew from the total on show, so the rank changes along with it.
        m_iRank = m_Dist.EstimateRank(m_iShownTotal);
        RankCells(m_GroupA.GetSprite(SPR_PLAYER));
    }

    void FinishCountUp()
    {
        if (m_GroupA.GetSprite(0) == nullptr) {
            return;
        }
        // The end values are set outright as the phase is left, so they are exact however the
        // count ended and whatever its last step drew.
        m_iShownTotal = m_iTotalAfter;
        WzMisc::DrawNumber(m_GroupA.GetSprite(SPR_TOTAL), 5, m_iTotalAfter, 5);
        if (m_iTotalAfter > m_iTotalBefore) {
            CSprite* total = m_GroupA.GetSprite(SPR_TOTAL);
            WzMisc::DrawSpriteCell(total, 3, 0);
            total->SetClip(2);
            m_GroupA.GetSprite(SPR_EMBLEM)->SetVisible(1);
            Play(kEmblemCue);
            CSprite* player = m_GroupA.GetSprite(SPR_PLAYER);
            WzMisc::DrawSpriteCell(player, 8, 0);
            player->SetClip(2);
            m_iRank = m_Dist.EstimateRank(m_iTotalAfter);
            RankCells(player);
        }
        StopCountSound();
    }

    void StopCountSound()
    {
        if (m_iCountPort >= 0) {
            SoundMgr_StopPort(m_iCountPort);
            // The port number is dropped once stopped, so a second call, as from the destructor
            // after a finished count, does nothing.
            m_iCountPort = -1;
        }
    }

    int32_t m_iCountPort = -1;
    CSysDialog* m_pDialog = nullptr;
    bool m_bDialogDone = false;
    CTouchArea m_Touch{};
    CUpdateSpecialSectorStatus m_Request;
    // Not freed through this pointer; the destructor gives the banners back with
    // SpChallenge_ReleaseBanners.
    HyTexture* m_pBanner = nullptr;
    CTouchArea m_OkTouch{};
    std::string m_Bonus, m_Goal;
    TSPCHALLENGE_INFO m_Info{};
    TSPCHALLENGE_DIST m_Dist;
    // Where the player stands after the game; the position before it is m_Dist.player, and CountUp
    // moves from one to the other.
    TSPCHALLENGE_DIST::Entry m_After;
    bool m_bFirstTime = false, m_bGoalSet = false, m_bTouches = false, m_bRuleSeen = false;
    // 0 for no window open, 1 for RULE, 2 for BONUS.
    int32_t m_iTab = 0;
    bool m_bRankV3 = false;
    int32_t m_iPoints = 0;
    int32_t m_aBest[15];
    int32_t m_iLeague = 0, m_iLeagueGroup = 0;
    bool m_bEntry = false, m_bCpuBattle = false;
    int32_t m_iRank = -1;
    bool m_bLicence = false;
    CTitlePlate m_Plate;
    CSpriteGroup m_GroupA, m_GroupB;
    int32_t m_iTotalBefore = 0, m_iTotalAfter = 0, m_iShownTotal = 0;
    // The insertion is a slot counted from 0, with -1 for none.
    int32_t m_iPointCount = 15, m_iBoxCount = 15, m_iBoxStyle = 2, m_iInsertion = -1, m_iRate = 0;
    // m_iAmount holds the normal amount first and the second amount after it.
    int32_t m_iGoalKind = 0, m_iNeeded = 0, m_iGoalPercent = 0, m_iAmount[2] = {}, m_iTitle = 0, m_iPrize = 0;
};

// Each phase: its frames and the phase after them (itself: its step branches once they have passed),
// what it does each frame (on sooner by a touch or a skip), as it is entered and as it is left.
const ScreenPhase<CSpChallengeDist> CSpChallengeDist::kPhases[] = {
    {PROGRESS_PHASE_LOAD, "load", 0.0f, PROGRESS_PHASE_LOAD, &CSpChallengeDist::Load, &CSpChallengeDist::EnterLoad},
    {PROGRESS_PHASE_SLIDE_IN, "slide in", 150.0f, PROGRESS_PHASE_SLIDE_IN, &CSpChallengeDist::SlideIn,
     &CSpChallengeDist::EnterSlideIn},
    {PROGRESS_PHASE_COUNT_UP, "count up", 60.0f, PROGRESS_PHASE_SETTLE, &CSpChallengeDist::CountUpStep,
     &CSpChallengeDist::StartCountUp, &CSpChallengeDist::FinishCountUp},
    {PROGRESS_PHASE_SETTLE, "settle", 60.0f, PROGRESS_PHASE_SETTLE, &CSpChallengeDist::Settle},
    {PROGRESS_PHASE_GOAL, "goal", 30.0f, PROGRESS_PHASE_VIEW, nullptr, &CSpChallengeDist::EnterGoal},
    {PROGRESS_PHASE_RULE, "rule", 420.0f, PROGRESS_PHASE_RULE_CLOSE, &CSpChallengeDist::Rule,
     &CSpChallengeDist::EnterRule},
    {PROGRESS_PHASE_RULE_OK, "rule ok", 30.0f, PROGRESS_PHASE_RULE_CLOSE, nullptr, &CSpChallengeDist::EnterRuleOk},
    {PROGRESS_PHASE_RULE_CLOSE, "rule close", 30.0f, PROGRESS_PHASE_RULE_CLOSE, &CSpChallengeDist::RuleClose,
     &CSpChallengeDist::EnterRuleClose},
    {PROGRESS_PHASE_VIEW, "view", 600.0f, PROGRESS_PHASE_VIEW, &CSpChallengeDist::View, &CSpChallengeDist::EnterView},
    {PROGRESS_PHASE_LICENCE, "licence", 0.0f, PROGRESS_PHASE_CLOSE, &CSpChallengeDist::Licence,
     &CSpChallengeDist::EnterLicence},
    {PROGRESS_PHASE_CLOSE, "close", 12.0f, PROGRESS_PHASE_SLIDE_OUT, nullptr, &CSpChallengeDist::EnterClose},
    {PROGRESS_PHASE_SLIDE_OUT, "slide out", 60.0f, PROGRESS_PHASE_SLIDE_OUT, &CSpChallengeDist::SlideOut,
     &CSpChallengeDist::EnterSlideOut},
    {PROGRESS_PHASE_END, "end", 0.0f, PROGRESS_PHASE_END, &CSpChallengeDist::End},
};

} // namespace

void SpChallengeDist_Create(PnTask* parent) { CSpChallengeDist::Create(parent); }
int32_t SpChallengeDist_IsEnd() { return CSpChallengeDist::IsDone() ? 1 : 0; }
void SpChallengeDist_Kill() { CSpChallengeDist::Delete(); }
const SpChallengeProgressFigures* SpChallengeDist_GetFigures()
{
    const CSpChallengeDist* screen = CSpChallengeDist::Get();
    // Null when no screen is up. The address lies inside the screen, so it must not be kept past
    // the screen's end.
    return screen != nullptr ? &screen->m_Figures : nullptr;
}

// playoff.cpp -- the play-off's choice of a quiz type: the flow CPlayOffSelect (the two cabinets'
// hello and acknowledgement, the chooser's cursor and decision sent as TM_SEQUENCE records, the
// CPU's choice, the fall-back) and its panel CQuizTypeSelect (the candidates, the count-down, the
// cursor and the decision)
// Index: [quiz type select] [play-off flow]
#include <algorithm>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "devices/lamp.h"
#include "devices/touchpanel.h"
#include "displays/chara/chara.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/guidemgr.h"
#include "displays/widgets/generalbar.h"
#include "framework/task/pntask.h"
#include "game/game.h"
#include "game/partysession.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/notices/localevent.h"
#include "screens/results/internal/resultparts.h"
#include "screens/results/league.h"
#include "screens/screentask.h"
#include "screens/titlematch/leaguedetail.h"

// ---- [quiz type select]

namespace {

constexpr char kSelectBank[] = "quizselect";
// The kinds that can be offered, in button order. QuizTypeSelect_Candidates drops those the league
// doesn't permit, so a button's index and a kind are different numbers.
constexpr int32_t kOffered[5] = {0, 2, 4, 7, 10};
// More slots than there are buttons. The constructor fills them with -1, so a slot past the
// candidates reads as no kind.
constexpr int32_t kSlots = 13;
// Lies outside kSlots on purpose of the test in QuizTypeSelect_GetKind, which answers -1 for it,
// and equals no button index, so the first SetCursor isn't taken for a repeat.
constexpr int32_t kNoCursor = 100;
constexpr float kChoiceFrames = 599.0f;
constexpr float kIntroFrames = 20.0f, kExplainFrames = 120.0f, kDecidedFrames = 60.0f, kClosingFrames = 20.0f;
constexpr int32_t kGuide = 5;
constexpr int32_t kButtons = 5;
constexpr int32_t kLayer = 61, kLayerAfter = 49;
constexpr int32_t kLocalEventTitle = 16;
constexpr char kChart[] = "quizselect/PXC/Wzv2_PlayOff_QuizSelect";
constexpr char kTexture[] = "quizselect/TEX/Wzv2_PlayOff_QuizSelect";

// The panel's sprites: animation, priority and, for a button, the base element it hangs on.
enum QtsSprite : int32_t {
    // The order matters: the base comes first because Layout attaches the buttons to it, and
    // SlideOut walks from the title to the timer, which leaves the explanation out.
    QTS_BASE,
    QTS_TITLE,
    QTS_COVER,
    QTS_BUTTON,
    // The buttons take 3 to 7, so this is 8. QuizTypeSelect_GetButton also relies on it following
    // the last button directly.
    QTS_DECIDE = QTS_BUTTON + kButtons,
    QTS_TIMER,
    QTS_EXPLANATION,
    QTS_SPRITES
};
struct QtsSpriteRow {
    const char* anim;
    int32_t priority;
    int32_t element; // -1 none
};
// Indexed by QtsSprite, so the rows must stay in the enum's order. The five buttons share one
// animation and differ only in the base element they hang on, 4 to 8; the decide button hangs on
// 9.
constexpr QtsSpriteRow kQtsSprites[QTS_SPRITES] = {
    {"quizselect/PXA/PlayOff_QuizSelect_Base", 5000, -1},
    {"quizselect/PXA/PlayOff_QuizSelect_Title", 5000, -1},
    {"quizselect/PXA/PlayOff_Quiz_Select_BaseCover", 4996, -1},
    {"quizselect/PXA/PlayOff_QuizSelect_Button_Quiz", 4998, 4},
    {"quizselect/PXA/PlayOff_QuizSelect_Button_Quiz", 4998, 5},
    {"quizselect/PXA/PlayOff_QuizSelect_Button_Quiz", 4998, 6},
    {"quizselect/PXA/PlayOff_QuizSelect_Button_Quiz", 4998, 7},
    {"quizselect/PXA/PlayOff_QuizSelect_Button_Quiz", 4998, 8},
    {"quizselect/PXA/PlayOff_QuizSelect_Button_Decide", 4998, 9},
    {"quizselect/PXA/PlayOff_QuizSelect_Timer", 4998, -1},
    {"quizselect/PXA/PlayOff_QuizSelect_SelectSetumei", 4994, -1},
};
// The drawn ones, in order (the base carries the anchors only).
constexpr int32_t kQtsDrawn[] = {QTS_COVER,      QTS_BUTTON, QTS_BUTTON + 1, QTS_BUTTON + 2, QTS_BUTTON + 3,
                                 QTS_BUTTON + 4, QTS_DECIDE, QTS_TITLE,      QTS_TIMER,      QTS_EXPLANATION};

using results::PlayOnceHide;
using results::RunClip;
using WzMisc::DrawSpriteCell;

void PlaySe(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0); }

// The bank is freed as the panel is deleted, not at its kill: its sprites are members set up from
// the bank's chart, let go in the destructor. Its phase's frames are counted after its steps
// (RunRows), so a step reads those up to the frame before.
class CQuizTypeSelect : public CScreenTask<CQuizTypeSelect> {
public:
    // With touchChoice set the player at this cabinet chooses by touch; without it the panel only
    // shows a choice that the flow makes through the QuizTypeSelect functions.
    CQuizTypeSelect(PnTask* parent, int32_t touchChoice) : CScreenTask(parent), m_iTouchChoice(touchChoice)
    {
        DataBankMgr_ReqLoad(kSelectBank, 0, 0);
        DataBankMgr_Flush();
        std::fill(std::begin(m_iCandidates), std::end(m_iCandidates), -1);
        // The candidates depend on the game's league, while the title below takes the local
        // player's, so the two values come from separate sources.
        m_iCount = QuizTypeSelect_Candidates(Game_GetGameLeague(), m_iCandidates);
        const CPlayerData* local = Game_GetLocalPlayerData();
        m_iLeague = local != nullptr ? local->m_ICCardData.m_PlayerStatus.League : 0;
        m_iLocalEvent = LocalEventCtrl_GetActiveEvent() >= 1 ? 1 : 0;
        char group[32];
        // The touch group follows the number of buttons: 3 candidates give "quizselect/type3". A
        // count outside 1 to 4, zero included, gives type5; Update still refuses button ids at or
        // past the count.
        snprintf(group, sizeof group, "quizselect/type%d", m_iCount >= 1 && m_iCount <= 4 ? m_iCount : 5);
        TouchArea_Init(&m_Touch);
        TouchArea_SetGroup(&m_Touch, group);
    }
    ~CQuizTypeSelect() override
    {
        TouchArea_Destroy(&m_Touch);
        DataBankMgr_ReqFree(kSelectBank, 0);
    }

    void Update() override
    {
        // Nothing moves until the bank is in: the sprites are set up from its chart. The frame
        // that does the layout ends there, so the phases start running on a later one.
        if (DataBankMgr_IsLoaded(kSelectBank) == 0) {
            return;
        }
        if (!m_iLayout) {
            Layout();
            return;
        }
        const float dt = FrameTimer_GetFrameDelta();
        RunRows(kPhases, [&] {
            for (int32_t i = 0; i < QTS_SPRITES; ++i) {
                // The timer's animation only advances while the choice is open and time is left;
                // otherwise it stands still.
                if (i == QTS_TIMER && (m_Phase.Phase() != QTS_CHOOSE || m_fLeft <= 0.0f)) {
                    continue;
                }
                m_Sprite[i].UpdateScaled(1.0f);
                m_Sprite[i].Evaluate(0);
            }
            // Touches count only in the choosing phase and only for the player who chooses. The id
            // is checked against the candidates: with 3 of them, ids 3 and 4 are ignored.
            if (m_Phase.Phase() == QTS_CHOOSE && m_iTouchChoice && TouchArea_HitTest(&m_Touch) != 0) {
                int32_t id = 0;
                if (TouchArea_GetHitId(&m_Touch, "button", &id) != 0 && id >= 0 && id < m_iCount) {
                    SetCursor(id);
                } else if (TouchArea_IsHit(&m_Touch, "decide") != 0) {
                    Decide();
                }
            }
        });
        // The phase is read again here because RunRows may have changed it, for instance when a
        // touch has just decided.
        if (m_Phase.Phase() == QTS_CHOOSE) {
            Choose(dt);
        }
    }

    void Draw() override
    {
        if (!m_iLayout) {
            return;
        }
        DrawLayer_Select(kLayer);
        for (int32_t i : kQtsDrawn) {
            if (m_Sprite[i].IsVisible()) {
                m_Sprite[i].Draw(nullptr);
            }
        }
        // The layer selected here stays in force for whatever is drawn next, so it has to be set
        // back after the panel's sprites.
        DrawLayer_Select(kLayerAfter);
    }

    // Used by touch, by the time-out and by the flow for the CPU and the rival. The index isn't
    // checked here, so callers must pass a valid slot of the candidates. A repeated index returns
    // early, without the sound or a restart of the animation.
    void SetCursor(int32_t index)
    {
        if (index == m_iCursor) {
            return;
        }
        PlaySe("se/19_Sentaku_Touch.adx", 21);
        // From here on Decide is accepted; before the first cursor it does nothing.
        m_iSelected = 1;
        m_iCursor = index;
        for (int32_t i = 0; i < kButtons; ++i) {
            CSprite& b = m_Sprite[QTS_BUTTON + i];
            // Each button is first put in the same resting pose, which takes the highlight off the
            // one chosen before.
            AtClipEnd(&b, 0);
            if (i == index) {
                RunClip(&b, 4, 5, 0);
            } else if (m_iTouchChoice) {
                RunClip(&b, 2, -1, 1);
            }
        }
        DrawSpriteCell(&m_Sprite[QTS_DECIDE], m_iTouchChoice ? 2 : 4, 0);
    }

    // Fixes the kind under the cursor and moves the panel to its decided phase. It is ignored
    // while no cursor has been set, so a caller that must get a decision sets one first, as Choose
    // does at the time-out.
    void Decide()
    {
        if (!m_iSelected) {
            return;
        }
        PlaySe("se/20_Kettei.adx", 22);
        Lamp_SetPattern(9);
        m_iOpen = 0;
        m_iDecided = 1;
        CSprite& decide = m_Sprite[QTS_DECIDE];
        AtClipEnd(&decide, 0);
        RunClip(&decide, 5, 3, 0);
        for (int32_t i = 0; i < m_iCount && i < kButtons; ++i) {
            CSprite& b = m_Sprite[QTS_BUTTON + i];
            DrawSpriteCell(&b, 6, m_iCandidates[i]);
            DrawSpriteCell(&b, m_iTouchChoice ? 2 : 3, 0);
            if (i == m_iCursor) {
                RunClip(&b, 5, -1, 1);
            } else {
                AtClipEnd(&b, 0);
            }
        }
        // Hidden at once, so SlideOut, which plays only visible sprites out, passes over it.
        m_Sprite[QTS_TIMER].SetVisible(0);
        ChangePhase(kPhases, QTS_DECIDED);
    }

    // Frames left to choose, lowered only in Choose. On a panel that only watches it can run below
    // zero, as the decision there comes from the flow.
    float m_fLeft = kChoiceFrames;
    // The next count to sound. It goes from 10 to 0 as the time left falls through the multiples
    // of 60.
    int32_t m_iCountDown = 10;
    // The first is set by QuizTypeSelect_Start and holds the panel in its explain phase until
    // then.
    int32_t m_iStarted = 0, m_iTouchChoice = 0;
    // Kinds by button index; -1 past m_iCount.
    int32_t m_iCandidates[kSlots];
    int32_t m_iCount = 0;
    // An index into m_iCandidates, not a kind.
    int32_t m_iCursor = kNoCursor;
    // Polled by the flow and others through the getters. Selected comes with the first cursor,
    // decided with Decide, ended when the panel has slid out; open holds only on a touch panel,
    // from the buttons' appearance to the decision.
    int32_t m_iSelected = 0, m_iDecided = 0, m_iOpen = 0, m_iEnded = 0;
    int32_t m_iWarned660 = 0, m_iWarned480 = 0;
    int32_t m_iLeague = 0, m_iLocalEvent = 0, m_iLayout = 0;
    // The base is element 0. Array members are destroyed from the last to the first, so the
    // buttons go before the base they are attached to.
    CSprite m_Sprite[QTS_SPRITES];
    CTouchArea m_Touch;

private:
    // The title turns in and, when the player chooses, the explanation with its voice.
    void Intro()
    {
        PlaySe("se/Tornament.adx", 354);
        PlaySe("se/Q_Logo_Turn.adx", 335);
        CSprite& title = m_Sprite[QTS_TITLE];
        title.SetVisible(1);
        title.SetLoop(1);
        // A running local event replaces the league's title picture with number 16. Without one
        // the league's own number is used, or 0 when there is no local player data.
        DrawSpriteCell(&title, 3, m_iLocalEvent ? kLocalEventTitle : m_iLeague);
        RunClip(&title, 0, 2, 0);
        if (m_iTouchChoice) {
            SoundMgr_PlayPort(SoundMgr_GetPortVoice(), "system_mirk/mirk_000000135.adx", 3, 1367, 512.0f, 0);
            RunClip(&m_Sprite[QTS_EXPLANATION], 0, 2, 0);
        }
    }
    // Once the flow has started the choice: the explanation goes, the buttons come.
    void Explain()
    {
        // Called through the phase's frames, and passes on only when both conditions hold. A start
        // at frame 50 shows the buttons once the 120 frames are over; a start at frame 300 shows
        // them then.
        if (RowOver() && m_iStarted) {
            if (m_iTouchChoice) {
                GuideMgr_FadeIn(kGuide);
            }
            PlayOnceHide(&m_Sprite[QTS_EXPLANATION], 1);
            ShowButtons();
            ChangePhase(kPhases, QTS_CHOOSE);
        }
    }
    // The decided kind shown a while, then the panel slides out.
    void SlideOut()
    {
        PlaySe("se/slide_out.adx", 499);
        // The base plays its clip although it isn't drawn, because the buttons hang on its
        // elements.
        RunClip(&m_Sprite[QTS_BASE], 1, -1, 0);
        m_Sprite[QTS_BASE].SetVisible(0); // the anchors' carrier is never drawn
        PlayOnceHide(&m_Sprite[QTS_COVER], 1);
        for (int32_t i = QTS_TITLE; i <= QTS_TIMER; ++i) { // the title, the buttons, the timer
            // The cover was already sent off above, so it is left out here, as are sprites that
            // are not showing.
            if (i != QTS_COVER && m_Sprite[i].IsVisible()) {
                PlayOnceHide(&m_Sprite[i], 1);
            }
        }
        GuideMgr_FadeOut();
    }
    // This is what the flow's WaitEnd looks for before it finishes.
    void Close() { m_iEnded = 1; }
    // Each state's frames, the state after and what it does as they end; the explanation stays
    // until the flow has started the choice as well. The choosing runs after the phase's frame is
    // counted (Choose, from Update).
    static constexpr ScreenPhase<CQuizTypeSelect> kPhases[] = {
        {QTS_INTRO, "intro", kIntroFrames, QTS_EXPLAIN, nullptr, nullptr, &CQuizTypeSelect::Intro},
        {QTS_EXPLAIN, "explain", kExplainFrames, QTS_EXPLAIN, &CQuizTypeSelect::Explain},
        {QTS_CHOOSE, "choose", 0.0f, QTS_DECIDED, nullptr},
        {QTS_DECIDED, "decided", kDecidedFrames, QTS_CLOSING, nullptr, nullptr, &CQuizTypeSelect::SlideOut},
        {QTS_CLOSING, "closing", kClosingFrames, QTS_ENDED, nullptr, nullptr, &CQuizTypeSelect::Close},
        {QTS_ENDED, "ended", 0.0f, QTS_ENDED, nullptr},
    };

    // The sprite at the end of the clip, evaluated there, not looping.
    static void AtClipEnd(CSprite* s, int32_t clip)
    {
        // The queued clip has to go before the sprite is put on its last frame, or it could run on
        // into that clip instead of resting.
        s->ClearNextClip();
        s->SetLoop(0);
        s->SetClip(clip);
        // A negative length is taken as 0, which gives the first frame.
        s->SetFrame(float(std::max(s->GetClipLength(), 0)));
        s->Evaluate(0);
    }

    void Layout()
    {
        // Set first and never cleared, so the sprites are set up once; Draw also waits for it.
        m_iLayout = 1;
        for (int32_t i = 0; i < QTS_SPRITES; ++i) {
            CSprite& sprite = m_Sprite[i];
            results::SetupSprite(&sprite, kChart, kQtsSprites[i].anim, kTexture, kQtsSprites[i].priority);
            if (kQtsSprites[i].element >= 0) {
                // The base has index 0 and so is already set up when the first button is attached
                // to it.
                sprite.AttachTo(&m_Sprite[QTS_BASE], kQtsSprites[i].element);
            }
            sprite.SetClip(2);
            // Everything starts hidden; the phases' steps turn on what they need.
            sprite.SetVisible(0);
        }
        DrawSpriteCell(&m_Sprite[QTS_BASE], 3, m_iCount);
        m_Sprite[QTS_BASE].SetClip(2);
    }

    void ShowButtons()
    {
        // The choosing player's panel is marked open, while a panel that only watches gets the
        // cover.
        if (m_iTouchChoice) {
            m_iOpen = 1;
        } else {
            RunClip(&m_Sprite[QTS_COVER], 0, 2, 1);
        }
        RunClip(&m_Sprite[QTS_TIMER], 0, 2, 0);
        CSprite& base = m_Sprite[QTS_BASE];
        DrawSpriteCell(&base, 3, m_iCount);
        RunClip(&base, 0, 2, 0);
        base.SetVisible(0);
        // Only buttons with a candidate are turned on here: with 3 candidates, buttons 3 and 4 are
        // passed over.
        for (int32_t i = 0; i < m_iCount && i < kButtons; ++i) {
            CSprite& b = m_Sprite[QTS_BUTTON + i];
            b.SetVisible(1);
            DrawSpriteCell(&b, 6, m_iCandidates[i]); // the kind's picture
            if (m_iTouchChoice) {
                DrawSpriteCell(&b, 2, 0);
                RunClip(&b, 0, 2, 1);
            } else {
                DrawSpriteCell(&b, 3, 0);
                RunClip(&b, 0, -1, 0);
            }
        }
        CSprite& decide = m_Sprite[QTS_DECIDE];
        DrawSpriteCell(&decide, 3, 0);
        RunClip(&decide, 0, 3, 0);
    }

    // Runs the clock of the choice. When it falls below zero on a touch panel, the kind under the
    // cursor is decided, or candidate 0 if none was picked. On a watching panel nothing is decided
    // here.
    void Choose(float dt)
    {
        m_fLeft -= dt;
        if (m_fLeft < 0.0f && m_iTouchChoice && !m_iDecided) {
            if (m_iCursor == kNoCursor) {
                SetCursor(0);
            }
            Decide();
            GuideMgr_FadeOut();
            return;
        }
        // The choice starts at 599, already under this mark, so this warning comes with the first
        // counted frame. At one unit a frame the next one comes at frame 120, when 479 are left.
        if (m_fLeft < 660.0f && !m_iWarned660) {
            m_iWarned660 = 1;
            GuideMgr_SetWarnTimer(0, 0);
        }
        if (m_fLeft < 480.0f && !m_iWarned480) {
            m_iWarned480 = 1;
            GuideMgr_SetWarnTimer(2, 1);
        }
        // At 598 left, 598 / 60 gives 9, below 10, so the first count sounds at once; the next
        // comes under 540, the last under 60. Counts 10 to 5 use the first sound, 4 to 1 the
        // second. The loop catches up when a long frame skips a count, and the test for zero stops
        // further counts on a watching panel, whose time runs on below it.
        while (m_fLeft >= 0.0f && int32_t(m_fLeft / 60.0f) < m_iCountDown) {
            PlaySe(m_iCountDown >= 5 ? "se/count_down1.adx" : "se/count_down2.adx", m_iCountDown >= 5 ? 388 : 389);
            --m_iCountDown;
        }
    }
};

} // namespace

// Fills out with the permitted kinds, closed up and in kOffered's order, and returns how many
// there are, 0 to 5. If a league permits 0, 4 and 10, out begins 0, 4, 10 and the result is 3.
// Entries past the result are left as they were, so the caller sets them beforehand.
int32_t QuizTypeSelect_Candidates(int32_t league, int32_t out[5])
{
    if (league < 0 || league > 5) {
        DebugLog("This value is out of range!! %d, %d, %d", league, 0, 5);
        // An unknown league is logged and then treated as league 0 rather than refused.
        league = 0;
    }
    int32_t n = 0;
    for (int32_t kind : kOffered) {
        if (n < 5 && GameParam_GetQuizTypePermission(league, kind) != 0) {
            DebugLog("%d:selectable", kind);
            out[n++] = kind;
        }
    }
    return n;
}

void QuizTypeSelect_Create(PnTask* parent, int32_t touchChoice)
{
    // There is one panel at a time. A second request is logged and dropped, and the existing panel
    // keeps its own touchChoice.
    if (CQuizTypeSelect::Get() != nullptr) {
        DebugLog("s_pQuizTypeSelect != NULL");
        return;
    }
    CQuizTypeSelect::Create(parent, touchChoice);
}

namespace {
// The panel, or null with a log line. Getters that call Get directly answer without logging.
CQuizTypeSelect* Select()
{
    CQuizTypeSelect* s = CQuizTypeSelect::Get();
    if (s == nullptr) {
        DebugLog("s_pQuizTypeSelect == NULL");
    }
    return s;
}
} // namespace

void QuizTypeSelect_Delete()
{
    if (Select() != nullptr) {
        CQuizTypeSelect::Delete();
    }
}
void QuizTypeSelect_Start()
{
    if (CQuizTypeSelect* s = Select()) {
        // Only raises the flag; the panel's Explain picks it up, and not before its own frames are
        // over.
        s->m_iStarted = 1;
    }
}
void QuizTypeSelect_SetCursor(int32_t index)
{
    if (CQuizTypeSelect* s = Select()) {
        s->SetCursor(index);
    }
}
void QuizTypeSelect_SetCursorByKind(int32_t kind)
{
    if (CQuizTypeSelect* s = Select()) {
        for (int32_t i = 0; i < 5; ++i) {
            // The cabinets exchange kinds, so the index is looked up in this panel's list: with
            // candidates 0, 4, 10, kind 4 sets the cursor to 1.
            if (s->m_iCandidates[i] == kind) {
                DebugLog("[CQuizTypeSelect]%d,%d", i, kind);
                s->SetCursor(i);
            }
        }
    }
}
void QuizTypeSelect_Decide()
{
    if (CQuizTypeSelect* s = Select()) {
        s->Decide();
    }
}
// Without a panel the count is 1, not 0. An existing panel gives its true count, which can be 0.
int32_t QuizTypeSelect_GetNum() { return Select() != nullptr ? CQuizTypeSelect::Get()->m_iCount : 1; }
int32_t QuizTypeSelect_GetCandidate(int32_t index)
{
    // The index is held to 0 to 12, so 20 reads slot 12, which lies past the candidates and holds
    // -1.
    return Select() != nullptr ? CQuizTypeSelect::Get()->m_iCandidates[std::clamp(index, 0, kSlots - 1)] : -1;
}
int32_t QuizTypeSelect_GetKind()
{
    const CQuizTypeSelect* s = Select();
    // Before the first cursor m_iCursor is 100, which fails the test and gives -1, the same answer
    // as with no panel.
    return s != nullptr && s->m_iCursor < kSlots ? s->m_iCandidates[s->m_iCursor] : -1;
}
int32_t QuizTypeSelect_IsSelected() { return Select() != nullptr ? CQuizTypeSelect::Get()->m_iSelected : 0; }
int32_t QuizTypeSelect_IsDecided() { return Select() != nullptr ? CQuizTypeSelect::Get()->m_iDecided : 0; }
int32_t QuizTypeSelect_IsOpen() { return Select() != nullptr ? CQuizTypeSelect::Get()->m_iOpen : 0; }
int32_t QuizTypeSelect_IsEnd() { return Select() != nullptr ? CQuizTypeSelect::Get()->m_iEnded : 0; }
int32_t QuizTypeSelect_GetState()
{
    const CQuizTypeSelect* s = CQuizTypeSelect::Get();
    return s != nullptr ? s->m_Phase.Phase() : -1;
}
const CSprite* QuizTypeSelect_GetButton(int32_t i)
{
    CQuizTypeSelect* s = CQuizTypeSelect::Get();
    // Index 5 is accepted too and gives the decide button, which follows the five buttons in the
    // array.
    return s != nullptr && i >= 0 && i <= kButtons ? &s->m_Sprite[QTS_BUTTON + i] : nullptr;
}
const CSprite* QuizTypeSelect_GetBase()
{
    CQuizTypeSelect* s = CQuizTypeSelect::Get();
    return s != nullptr ? &s->m_Sprite[QTS_BASE] : nullptr;
}

// ---- [play-off flow]

namespace {

constexpr char kDetailsBank[] = "v2_leaguedetails";
constexpr float kDetailPriority = 5200.0f;
constexpr int32_t kDetailLayer = 61;
// A record carries a value, a flag and a code. A hello is 907 with code 519, its flag being 1 or 0
// by the sender's role; the acknowledgement is the same with flag 99. A choice carries the kind
// with code 606, its flag being 0 for the cursor and 1 for the decision.
constexpr int32_t kHello = 907, kHelloCode = 519, kAck = 99, kChoiceCode = 606;
// Points on the one running timer, not lengths of each step: if the hello is given up at 3600,
// listening may last until 4800, which is 1200 frames more.
constexpr float kHelloLimit = 3600.0f, kHearLimit = 4800.0f, kAckLimit = 5400.0f;
constexpr float kHelloRetry = 30.0f, kChoiceRetry = 15.0f;
constexpr float kChoiceStartTimer = 30.0f;
constexpr int32_t kMusic = 85;
// The first equals what QuizTypeSelect_GetKind gives with no cursor. The second equals neither
// that nor a kind on offer, so after a failed send the cursor counts as changed and is sent again.
constexpr int32_t kNoneShown = -1, kResend = -2;
// A send's steps within its step (m_Step): the attempt, then after a failed one the retry's wait.
enum SendStep : int32_t { SEND_TRY = 0, SEND_RETRY = 1 };

// The play-off's steps, by their numbers (PlayOff_GetStep).
enum PlayOffStep : int32_t {
    PLAYOFF_STEP_HELLO = 0,    // the hello sent
    PLAYOFF_STEP_LISTEN = 1,   // the other's hello or acknowledgement heard
    PLAYOFF_STEP_ACK = 2,      // the acknowledgement sent
    PLAYOFF_STEP_START = 3,    // the select started
    PLAYOFF_STEP_CHOICE = 4,   // the choice made, followed or drawn
    PLAYOFF_STEP_CHOSEN = 5,   // the kind stored
    PLAYOFF_STEP_WAIT_END = 6, // the select's end
    PLAYOFF_STEP_END = 7,      // finished
};

// The roles with another cabinet to talk to. The CPU roles pass through the hello, listen and
// acknowledgement steps without sending or waiting.
bool Exchanges(int32_t role) { return role == PLAYOFF_OWN_VS_HUMAN || role == PLAYOFF_RIVAL_HUMAN; }

class CPlayOffSelect : public CScreenTask<CPlayOffSelect> {
public:
    CPlayOffSelect(PnTask* parent, int32_t role, int32_t own, int32_t rival)
        : CScreenTask(parent), m_iRole(role), m_iOwn(own), m_iRival(rival)
    {
        results::ClearSeatAvatars();
        ScreenFade_Start(1, 0, 8.0f);
        SoundMgr_StopBgm();
        SoundMgr_PlayBgm(kMusic);
        CConfigMgr::CountPlayOff();
        // The panel is created before the exchange, so its intro and explanation run meanwhile; it
        // then waits for StartSelect.
        QuizTypeSelect_Create(this, role == PLAYOFF_OWN_VS_HUMAN || role == PLAYOFF_OWN_VS_CPU ? 1 : 0);
        const GeneralBarParam p(2);
        // The bar is changed if its part 0 is already in use, and opened otherwise.
        GeneralBar_SendCommand(0, GeneralBar_GetPartState(0) != 0 ? GENERALBAR_CHANGE : GENERALBAR_OPEN, &p);
        const CPlayerData* me = Game_GetMyPlayerData();
        if (me != nullptr && me->m_iCardKind != 0) {
            CConfigMgr::CountPlayOffCardUser();
        }
    }
    ~CPlayOffSelect() override
    {
        // The list goes before the bank that Update waited for to build it.
        delete m_pDetail;
        // Asked first because QuizTypeSelect_Delete would log a missing panel.
        if (CQuizTypeSelect::Get() != nullptr) {
            QuizTypeSelect_Delete();
        }
        GuideMgr_FadeOut();
        if (DataBankMgr_IsLoaded(kDetailsBank) != 0) {
            DataBankMgr_ReqFree(kDetailsBank, 0);
        }
        ScreenFade_Start(3, 0, 8.0f);
        results::ClearSeatAvatars();
    }

    void Update() override
    {
        if (!m_iStarted) {
            m_iStarted = 1;
            if (DataBankMgr_IsLoaded(kDetailsBank) == 0) {
                DataBankMgr_ReqLoad(kDetailsBank, 0, 0);
            }
            if (m_iRole == PLAYOFF_OWN_VS_HUMAN || m_iRole == PLAYOFF_OWN_VS_CPU) {
                GuideMgr_FadeIn(kGuide);
            }
        }
        // The list needs its bank, so it appears on the first frame the bank is in, and no longer
        // once the flow is done. Until then m_pDetail is null, which its users test for.
        if (m_pDetail == nullptr && !m_iDone && DataBankMgr_IsLoaded(kDetailsBank) != 0) {
            const int32_t first = QuizTypeSelect_GetCandidate(0);
            // The list opens on the first candidate's kind; -1, meaning there is none, becomes 0.
            LeagueDetail_SetTab(3, first < 1 ? 0 : first, m_iRival, nullptr);
            LeagueDetail_SetPlayers();
            m_pDetail = new CV2LeagueDetailList(LEAGUEDETAIL_PLAYOFF, kDetailPriority, kDetailLayer, m_iOwn);
        }
        // Counted before the steps, so the limits they test include this frame.
        m_fTimer += FrameTimer_GetFrameDelta();
        RunRows(kSteps);
        // Updated after the steps, so a kind they show reaches the list in the same frame.
        if (m_pDetail != nullptr) {
            m_pDetail->Update();
        }
    }

    void Draw() override
    {
        if (m_pDetail != nullptr) {
            m_pDetail->Draw();
        }
    }

    int32_t m_iRole, m_iOwn, m_iRival;
    int32_t m_iShown = kNoneShown;
    CV2LeagueDetailList* m_pDetail = nullptr;
    // The first keeps the decision from being sent twice, and also stops cursor records after it.
    int32_t m_iDecisionSent = 0, m_iStarted = 0, m_iStored = -1;
    // The exchange's time-outs count across the steps, from the start (the choice's from its own start).
    float m_fTimer = 0.0f;

private:
    bool Send(int32_t value, int32_t flag, int32_t code)
    {
        const SequenceRecord r = {{value, flag, code, 0, 0}};
        return PartySession_SendTMSequence(&r) != 0;
    }

    // A send attempt due: the first, or once the retry's frames have passed.
    bool SendDue() const { return m_Step.Phase() == SEND_TRY || StepOver(); }

    // Steps 0 and 2: one record, tried again after the retry frames, given up at the limit.
    bool SendUntil(int32_t flag, float limit)
    {
        if (!Exchanges(m_iRole)) {
            return true;
        }
        // Between attempts the limit is still tested, so the step ends at the limit without
        // finishing the wait.
        if (!SendDue()) {
            return m_fTimer > limit;
        }
        if (Send(kHello, flag, kHelloCode) || m_fTimer > limit) {
            return true;
        }
        // Starts the wait from its beginning, also when the failed attempt was itself a retry.
        ChangeStep(SEND_RETRY);
        return false;
    }

    static const ScreenPhase<CPlayOffSelect> kSteps[8];
    static const ScreenPhase<CPlayOffSelect> kHelloSteps[2], kAckSteps[2], kChoiceSteps[2];

    void SayHello() { RunSteps(kHelloSteps); }
    void Hello()
    {
        // The flag tells the two sides apart: the choosing cabinet says 1, the following one 0.
        // Listen expects the opposite value, so the two must be changed together.
        if (SendUntil(m_iRole == PLAYOFF_OWN_VS_HUMAN ? 1 : 0, kHelloLimit)) {
            // A hello of the other that came meanwhile waits in the ring for step 1.
            GoOn();
        }
    }
    void Acknowledge() { RunSteps(kAckSteps); }
    void Ack()
    {
        if (SendUntil(kAck, kAckLimit)) {
            GoOn();
        }
    }
    void StartSelect()
    {
        QuizTypeSelect_Start();
        if (Exchanges(m_iRole)) {
            // From here the timer measures the choice, beginning at 30 and not 0. The CPU roles
            // aren't reset, so their time against PLAYOFF_LIMIT runs from the start of the flow.
            m_fTimer = kChoiceStartTimer;
        }
        GoOn();
    }
    // The kind stored: the select's end is waited for from this frame on.
    void Chosen()
    {
        GoOn();
        // Called after GoOn, so that its own GoOn leads out of the waiting step rather than this
        // one; a panel that has already ended costs no extra frame.
        WaitEnd();
    }
    void WaitEnd()
    {
        // Past the limit the flow finishes even if the panel hasn't slid out.
        if (QuizTypeSelect_IsEnd() != 0 || m_fTimer > PLAYOFF_LIMIT) {
            GoOn();
        }
    }
    void Finish()
    {
        // The last step repeats each frame, so the flag keeps the fade from starting again.
        // PlayOff_IsEnd reports the same end.
        if (!m_iDone) {
            m_iDone = 1;
            ScreenFade_Start(3, 0, 8.0f);
        }
    }

    // Step 1: the other cabinet's hello leads to the acknowledgement, its acknowledgement past it.
    void Listen()
    {
        if (!Exchanges(m_iRole)) {
            GoOn();
            return;
        }
        // A cabinet also gets its own records back, so a hello counts only with the other role's
        // flag: the choosing side waits for 0, the following side for 1.
        const int32_t other = m_iRole == PLAYOFF_OWN_VS_HUMAN ? 0 : 1;
        int32_t w[3];
        bool any = false;
        while (PartySession_GetTMSequence(w) != 0) {
            any = true;
            // Returning at the match leaves later records in the ring, where the next steps read
            // them.
            if (w[0] == kHello && w[2] == kHelloCode && w[1] == other) {
                GoOn();
                return;
            }
            if (w[0] == kHello && w[2] == kHelloCode && w[1] == kAck) {
                // Skips this cabinet's own acknowledgement and goes straight to the start.
                ChangePhase(kSteps, PLAYOFF_STEP_START);
                return;
            }
        }
        // The limit is tested only on a frame that brought no record. Running out isn't an error:
        // the flow goes on to the acknowledgement and the choice.
        if (!any && m_fTimer > kHearLimit) {
            GoOn();
        }
    }

    void Choice() { RunSteps(kChoiceSteps); }
    // Runs the role's way of choosing each frame until it reports completion or the limit passes,
    // then stores the kind for the game and moves on.
    void Choose()
    {
        bool complete = false;
        switch (m_iRole) {
        case PLAYOFF_OWN_VS_HUMAN: complete = SendChoice(); break;
        case PLAYOFF_RIVAL_HUMAN: complete = FollowRival(); break;
        case PLAYOFF_OWN_VS_CPU:
            // Against the CPU nothing is sent; the list simply follows the local cursor until the
            // decision.
            Show(QuizTypeSelect_GetKind());
            complete = QuizTypeSelect_IsSelected() != 0 && QuizTypeSelect_IsDecided() != 0;
            break;
        case PLAYOFF_RIVAL_CPU: complete = CpuChoice(); break;
        default: break;
        }
        if (!complete && m_fTimer <= PLAYOFF_LIMIT) {
            return;
        }
        // Both cabinets take candidate 0 when the choice never completed: a kind drawn here
        // could differ from the rival's.
        if (QuizTypeSelect_IsSelected() == 0) {
            QuizTypeSelect_SetCursor(0);
            QuizTypeSelect_Decide();
        }
        // A cursor already set at the limit stands, even if it was not decided.
        const int32_t kind = QuizTypeSelect_GetKind();
        m_iStored = kind >= 0 ? kind : 0; // no candidate: kind 0
        Show(m_iStored);
        Game_SetCurVsQuizKind(m_iStored);
        if (m_iRole == PLAYOFF_OWN_VS_HUMAN || m_iRole == PLAYOFF_OWN_VS_CPU) {
            // Counted only by the cabinet whose player chose, so one choice isn't counted on both.
            CConfigMgr::CountQuizKind(m_iStored);
        }
        GoOn();
    }

    // Role 0: the cursor's kind when it changes, the decision once; a failed send again after
    // 15 frames; complete when the own decision came back.
    bool SendChoice()
    {
        if (SendDue()) {
            // Back to trying, so that after a successful send the next change can go out on the
            // next frame; a failure below sets the wait again.
            ChangeStep(SEND_TRY);
            const int32_t kind = QuizTypeSelect_GetKind();
            // The decision goes ahead of a cursor change still unsent. Its record carries the kind
            // too, so the other side loses nothing.
            if (QuizTypeSelect_IsDecided() != 0 && !m_iDecisionSent) {
                if (Send(kind, 1, kChoiceCode)) {
                    m_iDecisionSent = 1;
                } else {
                    ChangeStep(SEND_RETRY);
                    m_iShown = kResend;
                }
            } else if (kind != m_iShown && !m_iDecisionSent && QuizTypeSelect_IsSelected() != 0) {
                // The own list follows the cursor before the send, whether or not that succeeds.
                ShowOnList(kind);
                if (Send(kind, 0, kChoiceCode)) {
                    // In this role m_iShown means the last kind sent, so it is set only on
                    // success.
                    m_iShown = kind;
                } else {
                    ChangeStep(SEND_RETRY);
                    m_iShown = kResend;
                }
            }
        }
        int32_t w[3];
        while (PartySession_GetTMSequence(w) != 0) {
            // The following cabinet sends no choice records, so a decision read here is this
            // cabinet's own come back. The ring is read during a retry's wait as well, and late
            // hellos are dropped because their code differs.
            if (w[2] == kChoiceCode && w[1] == 1) {
                return true;
            }
        }
        return false;
    }

    // Role 1: the rival's cursor and decision as they arrive.
    bool FollowRival()
    {
        int32_t w[3];
        while (PartySession_GetTMSequence(w) != 0) {
            // Late hellos and acknowledgements can still be in the ring and are passed over.
            if (w[2] != kChoiceCode) {
                continue;
            }
            // A record of 4, 0, 606 moves the cursor to kind 4, and 4, 1, 606 also decides it. The
            // cursor is set for both, so a decision works even when no cursor record came before
            // it.
            Show(w[0]);
            QuizTypeSelect_SetCursorByKind(w[0]);
            if (w[1] == 1) {
                QuizTypeSelect_Decide();
                return true;
            }
        }
        return false;
    }

    // Role 3: the CPU's cursor at 240 frames of the choice, its decision at 420 (this frame counted).
    bool CpuChoice()
    {
        const int32_t n = QuizTypeSelect_GetNum();
        // A number is drawn on every call but used only by the one that sets the cursor, so moving
        // the draw changes the random sequence.
        const int32_t r = int32_t(jbRandomInt(uint32_t(n > 0 ? n : 0)));
        const float t = m_Phase.Frames();
        // Timed by the step's own frames, not by m_fTimer. Once a cursor is set the test for a
        // selection keeps it from jumping about.
        if (t >= PLAYOFF_CPU_CURSOR && QuizTypeSelect_IsSelected() == 0) {
            QuizTypeSelect_SetCursor(r);
        }
        Show(QuizTypeSelect_GetKind());
        // Decide needs a cursor. The block above has set one by now, in this same call if a long
        // frame passed both marks.
        if (t >= PLAYOFF_CPU_DECIDE) {
            QuizTypeSelect_Decide();
            return true;
        }
        return false;
    }

    void ShowOnList(int32_t kind)
    {
        if (m_pDetail != nullptr) {
            m_pDetail->SetPlayoffQuizType(kind);
        }
    }
    // A kind that changed goes on the detail list's play-off page.
    void Show(int32_t kind)
    {
        // A negative kind means no cursor yet and leaves the list as it is.
        if (kind != m_iShown && kind >= 0) {
            m_iShown = kind;
            ShowOnList(kind);
        }
    }
};

// The steps of 0 frames wait for the other cabinet's messages and the choice's end; their time-outs
// run on the exchange's one timer (m_fTimer), which counts across them.
const ScreenPhase<CPlayOffSelect> CPlayOffSelect::kSteps[] = {
    {PLAYOFF_STEP_HELLO, "hello", 0.0f, PLAYOFF_STEP_LISTEN, &CPlayOffSelect::SayHello},
    {PLAYOFF_STEP_LISTEN, "listen", 0.0f, PLAYOFF_STEP_ACK, &CPlayOffSelect::Listen},
    {PLAYOFF_STEP_ACK, "ack", 0.0f, PLAYOFF_STEP_START, &CPlayOffSelect::Acknowledge},
    {PLAYOFF_STEP_START, "start", 0.0f, PLAYOFF_STEP_CHOICE, &CPlayOffSelect::StartSelect},
    {PLAYOFF_STEP_CHOICE, "choice", 0.0f, PLAYOFF_STEP_CHOSEN, &CPlayOffSelect::Choice},
    {PLAYOFF_STEP_CHOSEN, "chosen", 0.0f, PLAYOFF_STEP_WAIT_END, &CPlayOffSelect::Chosen},
    {PLAYOFF_STEP_WAIT_END, "wait end", 0.0f, PLAYOFF_STEP_END, &CPlayOffSelect::WaitEnd},
    {PLAYOFF_STEP_END, "end", 0.0f, PLAYOFF_STEP_END, &CPlayOffSelect::Finish},
};

// The sends' steps: an attempt each frame it is due, a failed one tried again once the retry's
// frames (30 for the hello and its acknowledgement, 15 for the choice) have passed.
const ScreenPhase<CPlayOffSelect> CPlayOffSelect::kHelloSteps[2] = {
    {SEND_TRY, "send", 0.0f, SEND_TRY, &CPlayOffSelect::Hello},
    {SEND_RETRY, "retry", AtFrames(kHelloRetry), SEND_RETRY, &CPlayOffSelect::Hello},
};
// Both rows call the same function, and SendDue tells an attempt from a wait. The retry row leads
// to itself, so only ChangeStep leaves it.
const ScreenPhase<CPlayOffSelect> CPlayOffSelect::kAckSteps[2] = {
    {SEND_TRY, "send", 0.0f, SEND_TRY, &CPlayOffSelect::Ack},
    {SEND_RETRY, "retry", AtFrames(kHelloRetry), SEND_RETRY, &CPlayOffSelect::Ack},
};
const ScreenPhase<CPlayOffSelect> CPlayOffSelect::kChoiceSteps[2] = {
    {SEND_TRY, "send", 0.0f, SEND_TRY, &CPlayOffSelect::Choose},
    {SEND_RETRY, "retry", AtFrames(kChoiceRetry), SEND_RETRY, &CPlayOffSelect::Choose},
};

} // namespace

int32_t PlayOff_Create(PnTask* parent, int32_t role, int32_t ownMember, int32_t rivalMember)
{
    // A role outside 0 to 3 is moved to the nearest valid one. The result is 0 when no task came
    // of it.
    return CPlayOffSelect::Create(parent, std::clamp(role, 0, 3), ownMember, rivalMember) != nullptr ? 1 : 0;
}

int32_t PlayOff_IsEnd() { return CPlayOffSelect::IsDone() ? 1 : 0; }

int32_t PlayOff_Delete()
{
    if (CPlayOffSelect::Get() == nullptr) {
        return 0;
    }
    // The destructor also removes the panel and the detail list, so callers needn't delete the
    // panel themselves.
    CPlayOffSelect::Delete();
    return 1;
}

// Gives the PlayOffStep number, or -1 when no play-off is running.
int32_t PlayOff_GetStep() { return CPlayOffSelect::Get() != nullptr ? CPlayOffSelect::Get()->m_Phase.Phase() : -1; }

// dspfocus.cpp -- the answer-right marker of the turn and doubt quizzes (display type 90: it spins
// round the table onto a seat, moves on, stays or leaves, with its move and stop sounds) and the
// buzzer emblem with its buzzer or card-dash text in a seat's colour (91)
#include "app/debuglog.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/dsphelpers.h"
#include "displays/quizscreen/internal/dsp4p.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "game/gamemgr.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

using namespace dsp;

namespace {

// The marker's assets by style: 0 the turn quiz (quiz kind 23), 1 the doubt quiz (25).
struct FocusStyle {
    int32_t quizKind;
    const char *bank, *chart, *animation, *texture;
};
constexpr FocusStyle kStyles[2] = {
    {23, "quiz_v2_tatou_turn", "quiz_v2_tatou_turn/PXC/Wzv2_Quiz_Survival",
     "quiz_v2_tatou_turn/PXA/Wzv2_Quiz_Survival_Kaitouken", "quiz_v2_tatou_turn/TEX/Wzv2_Quiz_Survival"},
    {25, "quiz_v2_doubt", "quiz_v2_doubt/PXC/Wzv2_Quiz_Doubt", "quiz_v2_doubt/PXA/Wzv2_Quiz_Doubt_Kaitouken",
     "quiz_v2_doubt/TEX/Wzv2_Quiz_Doubt"},
};
// Clips: 0 appear, 1 leave, 2 stay, 3-14 the moves (2 + 3 x from + steps), 15 the seat (frame
// seat + 1), 16 the spin round the table (seat s passed at frame 10 (s + 1) - 1).
constexpr int32_t kLeaveClip = 1, kStayClip = 2, kSeatClip = 15, kSpinClip = 16, kFocusClips = 17;
constexpr int32_t kSpins = 2;
constexpr float kSpinSpeed = 1.5f;
constexpr int32_t kNoPlatePriority = 3000;
enum FocusMode { FOCUS_ENTER, FOCUS_MOVE, FOCUS_LEAVE, FOCUS_STAY };
constexpr char kMoveSound[] = "se/417_focus_move.adx";
constexpr char kStopSound[] = "se/418_focus_stop.adx";
constexpr int32_t kMoveColumn = 75, kStopColumn = 76;

// The emblem's group (layout row 117): the buzzer text, the card-dash text, the emblem. Clips: 0
// appear, 1 close, 2 shown, 3 the seat colour (frame = seat).
constexpr int32_t kEmblemGroup = 13;
constexpr int32_t kEmblemItem = 2;
constexpr int32_t kColourClip = 3;

void PlayOn(int32_t port, const char* path, int32_t column) { SoundMgr_PlayPort(port, path, 2, column, 512.0f, 0); }

// A clip from frame 0, once, at a speed.
void Once(CSprite* s, int32_t clip, float speed)
{
    Play(s, clip, 0.0f, 0);
    s->SetSpeed(speed);
}

// The clip's last frame, evaluated.
void HoldEnd(CSprite* s) { Bake(s, s->GetClip(), float(s->GetClipLength())); }
void LastFrameOf(CSprite* s, int32_t clip)
{
    s->SetClip(clip);
    HoldEnd(s);
}

// A seat word 0-3, or -1 (none); another value is logged and taken as none.
int32_t SeatOrNone(int32_t seat)
{
    if (seat != -1 && !dsp4p::IsSeat(seat)) {
        DebugLog("ScrDspMgr: focus seat %d taken as none", seat);
        return -1;
    }
    return seat;
}

} // namespace

// ---- the answer-right focus (90) ----

void ScrDspMgr::FocusStart(ScrDspSlot* s)
{
    const int32_t* seats = Ptr<const int32_t>(s->m_aArg[0]);
    auto refuse = [&](const char* why) {
        DebugLog("ScrDspMgr: focus off, %s", why);
        Request(DSP_KAITOUKEN_FOCUS, SCRDSP_STOP, s->m_aArg);
    };
    if (seats == nullptr) {
        refuse("no seats");
        return;
    }
    m_iFocusFrom = SeatOrNone(seats[0]);
    m_iFocusTo = SeatOrNone(seats[1]);
    const FocusStyle* style = nullptr;
    for (const FocusStyle& st : kStyles) {
        style = st.quizKind == GameMgr2_GetQuizKind() ? &st : style;
    }
    if (style == nullptr || !DataBankMgr_IsLoaded(style->bank)) {
        refuse(style == nullptr ? "not a turn or doubt quiz" : "its bank is missing");
        return;
    }
    if (m_iFocusFrom < 0 && m_iFocusTo < 0) {
        refuse("no seat either way");
        return;
    }
    m_iFocusStyle = int32_t(style - kStyles);
    delete m_pFocusSprite;
    m_pFocusSprite = new CSprite;
    CSprite* f = m_pFocusSprite;
    f->Setup(DataBankMgr_GetPxc(style->chart), DataBankMgr_GetPxa(style->animation), DataBankMgr_GetTex(style->texture),
             1, 1.0f, 5000);
    if (SpriteLacks(f, kFocusClips, DSP_KAITOUKEN_FOCUS)) {
        Request(DSP_KAITOUKEN_FOCUS, SCRDSP_STOP, s->m_aArg);
        return;
    }
    m_iFocusSpins = kSpins;
    m_iFocusPort = SoundMgr_GetPortSe();
    const int32_t from = m_iFocusFrom, to = m_iFocusTo;
    m_iFocusMode = from == to ? FOCUS_STAY : from < 0 ? FOCUS_ENTER : to < 0 ? FOCUS_LEAVE : FOCUS_MOVE;
    f->SetVisible(1);
    int32_t priority = kNoPlatePriority; // over the first plate of a player of the seats' kind
    for (CNamePlateV2* plate : m_pNamePlate[1]) {
        if (plate != nullptr && plate->m_iPlayerType == 0) {
            priority = plate->GetPriority(0);
            break;
        }
    }
    f->SetPriority(priority);
    switch (m_iFocusMode) {
    case FOCUS_ENTER:
        m_iTurnValue = to;
        Once(f, kSpinClip, kSpinSpeed);
        f->m_iDspState = DSPST_ENTER + 1; // 2: on its way
        PlayOn(m_iFocusPort, kMoveSound, kMoveColumn);
        break;
    case FOCUS_MOVE:
        m_iTurnValue = to;
        LastFrameOf(f, 0);
        Once(f, 2 + 3 * from + (to - from + 4) % 4, 1.0f);
        f->m_iDspState = DSPST_ENTER + 1;
        f->Evaluate(0);
        PlayOn(m_iFocusPort, kMoveSound, kMoveColumn);
        break;
    case FOCUS_LEAVE:
        LastFrameOf(f, 0);
        Bake(f, kSeatClip, float(from + 1));
        Once(f, kLeaveClip, 1.0f);
        f->ClearNextClip();
        f->SetAutoHide(1);
        f->m_iDspState = DSPST_CLOSE;
        break;
    default: // stay
        m_iTurnValue = to;
        LastFrameOf(f, 0);
        Bake(f, kSeatClip, float(from + 1));
        Once(f, kStayClip, 1.0f);
        f->m_iDspState = DSPST_SHOWN;
        break;
    }
}

void ScrDspMgr::FocusStop(ScrDspSlot*)
{
    delete m_pFocusSprite;
    m_pFocusSprite = nullptr;
}

void ScrDspMgr::FocusUpdate(ScrDspSlot*)
{
    CSprite* f = m_pFocusSprite;
    if (f == nullptr) {
        return;
    }
    constexpr int32_t kMoving = DSPST_ENTER + 1;
    const int32_t to = m_iFocusTo;
    auto arrive = [&] {
        Bake(f, kSeatClip, float(to + 1));
        Once(f, kStayClip, 1.0f);
        f->m_iDspState = DSPST_SHOWN;
        SoundMgr_StopPort(m_iFocusPort);
        PlayOn(SoundMgr_GetPortSe(), kStopSound, kStopColumn);
    };
    if (!Ended(f)) {
        if (m_iFocusSpins <= 0 && f->m_iDspState == kMoving && f->GetFrame() >= float(10 * (to + 1) - 1)) {
            arrive();
        }
    } else if (f->m_iDspState == kMoving && m_iFocusMode == FOCUS_ENTER) {
        Once(f, kSpinClip, kSpinSpeed); // another round of the table
        m_iFocusSpins--;
        if (m_iFocusSpins != 0 || to > 0) {
            SoundMgr_StopPort(m_iFocusPort);
            PlayOn(m_iFocusPort, kMoveSound, kMoveColumn);
        }
    } else if (f->m_iDspState == kMoving && m_iFocusMode == FOCUS_MOVE) {
        Once(f, kStayClip, 1.0f);
        f->m_iDspState = DSPST_SHOWN;
        SoundMgr_StopPort(m_iFocusPort);
        PlayOn(SoundMgr_GetPortSe(), kStopSound, kStopColumn);
    } else if (f->m_iDspState == DSPST_SHOWN) {
        HoldEnd(f);
    } else if (f->m_iDspState == DSPST_CLOSE) {
        f->SetVisible(0);
        RequestWord(DSP_KAITOUKEN_FOCUS, SCRDSP_STOP, 0);
        return;
    }
    f->UpdateFrames(1.0f);
    f->Evaluate(0);
}

void ScrDspMgr::FocusDraw(ScrDspSlot*)
{
    if (m_pFocusSprite != nullptr) {
        m_pFocusSprite->Draw(nullptr);
    }
}

// ---- the buzzer emblem (91) ----

namespace {

// Clip n from frame 0 at speed 1.0 after the current clip was held at its last frame.
void SwitchTo(CSprite* s, int32_t clip, int32_t loop)
{
    HoldEnd(s);
    Play(s, clip, 0.0f, loop);
    s->SetSpeed(1.0f);
}

} // namespace

void ScrDspMgr::EmblemStart(ScrDspSlot* s)
{
    const int32_t v = s->m_aArg[0];
    const int32_t t = v / 10, u = v % 10;
    m_iEmblemText = t == 0 || t == 1 ? t : -1;
    if (m_iEmblemText >= 0) {
        CSprite* text = Item(kEmblemGroup, m_iEmblemText);
        text->SetVisible(0);
        if (dsp4p::IsSeat(u)) {
            text->SetVisible(1);
            Bake(text, kColourClip, float(u));
        }
        Bake(text, 1, 0.0f);
        Play(text, 0, 0.0f, 0);
        text->SetSpeed(0.0f); // held until the emblem has come in
        text->m_iDspState = DSPST_ENTER;
    }
    CSprite* emblem = Item(kEmblemGroup, kEmblemItem);
    emblem->SetVisible(1);
    Play(emblem, 0, 0.0f, 0);
    emblem->SetSpeed(1.0f);
    emblem->m_iDspState = DSPST_ENTER;
}

void ScrDspMgr::EmblemStop(ScrDspSlot*)
{
    Item(kEmblemGroup, m_iEmblemText == 1 ? 1 : 0)->SetVisible(0);
    Item(kEmblemGroup, kEmblemItem)->SetVisible(0);
}

void ScrDspMgr::EmblemUpdate(ScrDspSlot*)
{
    CSprite* text = Item(kEmblemGroup, m_iEmblemText == 1 ? 1 : 0);
    CSprite* emblem = Item(kEmblemGroup, kEmblemItem);
    const bool hasText = m_iEmblemText >= 0;
    if (hasText && Ended(text) && text->m_iDspState == DSPST_ENTER) {
        SwitchTo(text, 2, 1);
        text->m_iDspState = DSPST_SHOWN;
    }
    if (Ended(emblem)) {
        switch (emblem->m_iDspState) {
        case DSPST_ENTER:
            SwitchTo(emblem, 2, 0);
            emblem->m_iDspState = DSPST_SHOWN;
            text->SetSpeed(1.0f);
            PlaySe("se/Emblem_In.adx", 236);
            break;
        case DSPST_SHOWN:
            for (CSprite* sp : {emblem, text}) {
                SwitchTo(sp, 1, 0);
                sp->m_iDspState = DSPST_CLOSE;
            }
            break;
        case DSPST_CLOSE:
            for (CSprite* sp : {emblem, text}) {
                HoldEnd(sp);
                sp->SetVisible(0);
            }
            // Without a text the emblem alone ends the display.
            if (!hasText || (Ended(text) && text->m_iDspState != 0)) {
                RequestWord(DSP_BUZZER_EMBLEM, SCRDSP_STOP, 0);
                return;
            }
            break;
        default: break;
        }
    }
    text->Evaluate(0);
    emblem->Evaluate(0);
}

// v2gameover_frame.cpp -- the game over's every frame: the countdown, the touches, the sprites' steps
// and the drawing (the windows in their order, the partner notice, the password)
#include "screens/gameover/v2gameover.h"

#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "devices/touchpanel.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/cgame.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "screens/entry/modeselect.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/gameover/internal/v2gameover_parts.h"

using namespace gameover;
using namespace v2gameover;

namespace {

// DrawPassword selects kLayer whatever m_bCom says, while the rest of the screen moves to
// kComLayer when that flag is set.
constexpr int32_t kLayer = 61, kComLayer = 64;

// The windows in the order they are drawn (the store continue's after the card wait's).
const int32_t kDrawOrder[] = {
    GO_OFFER,         GO_OFFER_TIMER, GO_YES,        GO_NO,          GO_WAIT,       GO_WAIT_DIGITS,    GO_CANCEL,
    GO_STORE_WINDOW,  GO_STORE_YES,   GO_STORE_NO,   GO_STORE_COINS, GO_PASS_OFFER, GO_PASS_BUTTON,    GO_PASS_WINDOW,
    GO_PASS_MESSAGE,  GO_END,         GO_PASS_PLATE, GO_PASS_TIMER,  GO_INVITE,     GO_EXPLAIN_BUTTON, GO_EXPLAIN,
    GO_EXPLAIN_TIMER, GO_CLOSE,       GO_NOTICE,     GO_BONUS,       GO_ROW0,       GO_ROW1,           GO_ROW2,
    GO_STREAK,        GO_TOTAL,       GO_LOGO1,      GO_LOGO2,       GO_LOGO3};
// The sprites advanced every frame (the digit sprites only pose when a value is shown).
const int32_t kStepped[] = {GO_OFFER,   GO_OFFER_TIMER,   GO_YES,         GO_NO,          GO_WAIT,
                            GO_CANCEL,  GO_PASS_OFFER,    GO_PASS_BUTTON, GO_PASS_WINDOW, GO_PASS_MESSAGE,
                            GO_END,     GO_PASS_PLATE,    GO_PASS_TIMER,  GO_INVITE,      GO_EXPLAIN_BUTTON,
                            GO_EXPLAIN, GO_EXPLAIN_TIMER, GO_CLOSE,       GO_NOTICE,      GO_BONUS,
                            GO_LOGO1,   GO_LOGO2,         GO_LOGO3};
// The partner notice's lines over logo 3.
struct NoticeLine {
    // Only the height varies; DrawPartnerNotice prints each line at x 512 and uses the one scale
    // for both width and height.
    int32_t y;
    float scale;
    const char* text; // null: the keep days
};
const NoticeLine kNoticeLines[] = {
    {235, 0.68f, "「パートナーと記録したプレイデータ」は "},
    {263, 0.9f, nullptr},
    {291, 0.68f, " に再度プレイされないと消去されます。"},
    {313, 0.5f, " ※獲得したアイテムは消えません。"},
    {357, 0.68f, "保存期間内に再度パートナーと"},
    {381, 0.68f, "プレイすることで、データを"},
    {405, 0.68f, " 保持し続けることができます。"},
};

} // namespace

// ---- the timer, the touches and the sprites

void CV2GameOver::TimerStep()
{
    // With the timer off, both the time and the tick sounds stand still. The password offer does
    // not rely on this countdown: it has no row in kTimed.
    if (m_bTimerOn == 0) {
        return;
    }
    // The states the countdown runs in, and the state its expiry goes to.
    static const int32_t kTimed[5][2] = {{GAMEOVER_CARD_OFFER, GAMEOVER_CARD_OFFER_CLOSE},
                                         {GAMEOVER_CARD_WAIT, GAMEOVER_CARD_WAIT_CLOSE},
                                         {GAMEOVER_STORE, GAMEOVER_STORE_CLOSE},
                                         {GAMEOVER_PASSWORD_SHOWN, GAMEOVER_PASSWORD_CLOSE},
                                         {GAMEOVER_EXPLAIN_SHOWN, GAMEOVER_EXPLAIN_CLOSE}};
    const int32_t state = m_Phase.Phase();
    for (const auto& t : kTimed) {
        if (state != t[0]) {
            continue;
        }
        // m_fTimer counts in frames, 60 to the second. In a state without a row in kTimed it keeps
        // its value.
        m_fTimer -= FrameTimer_GetFrameDelta();
        if (m_fTimer < 0.0f) {
            if (state == GAMEOVER_CARD_WAIT) {
                SetTouch(0);
            }
            // Returning here skips the display and the tick check below, so no tick sounds for
            // second 0.
            ChangePhase(kPhases, t[1]);
            return;
        }
        // The fraction is dropped, so a ten-second countdown shows 9 as soon as its first frame
        // has passed: 599 / 60 gives 9.
        const int32_t seconds = int32_t(m_fTimer / 60.0f);
        // The last choice also falls to the card wait and the store, but both are handled by their
        // own branches below and never use this value.
        const int32_t timer = state == GAMEOVER_CARD_OFFER       ? GO_OFFER_TIMER
                              : state == GAMEOVER_PASSWORD_SHOWN ? GO_PASS_TIMER
                                                                 : GO_EXPLAIN_TIMER;
        if (state == GAMEOVER_CARD_WAIT) {
            Digits(&m_Sprites[GO_WAIT_DIGITS], seconds, 3, 0);
        } else if (state == GAMEOVER_STORE) {
            // Unlike the other displays, this one is handed the seconds with their fraction.
            const float left[5] = {m_fTimer / 60.0f, 0.0f, 0.0f, 0.0f, 0.0f};
            TimerDisplay(SCRDSP_CHANGE, left);
        } else {
            CSprite& s = m_Sprites[timer];
            // The frame is read before ValueClip poses the sprite by clip 0 and is put back after
            // the return to clip 1, so showing a new value does not restart the plate's own
            // animation.
            const float frame = s.GetFrame();
            ValueClip(&s, 0, seconds);
            s.SetClip(1);
            s.SetFrame(frame);
        }
    }
    // One tick sounds as each second begins. With m_iTick at 10, the time falling from 600 to 599
    // plays the first one and leaves 9, which waits for a time below 540. Ticks 10 to 5 use the
    // first sound, 4 to 1 the second. If coins set the time back to 600 while m_iTick is 6,
    // nothing sounds until it is below 360 again, because m_iTick is not raised with it.
    if (int32_t(m_fTimer) < m_iTick * 60) {
        PlaySe(m_iTick > 4 ? "se/count_down1.adx" : "se/count_down2.adx", m_iTick > 4 ? 388 : 389);
        --m_iTick;
    }
}

// Turns a touch into the player's answer and the next state. m_iTouchKind says which window is
// asking: kinds 1 and 3 have two buttons told apart by id, the others handled here have one. The
// answer is kept in a member flag where the following states need it, since the state number alone
// does not carry it.
void CV2GameOver::TouchStep()
{
    if (m_iTouchKind == 0 && TouchPanel_IsTouching() != 0) {
        DebugLog("[CV2GameOver]a touch with none asked for in state %d", m_Phase.Phase());
    }
    if (m_iTouchKind == 0 || TouchArea_HitTest(&m_Touch) == 0) {
        return;
    }
    int32_t id = -1;
    int32_t to = -1;
    const bool hit = TouchArea_IsHit(&m_Touch, "button") != 0;
    // Id 0 is Yes; whatever else comes back, including the initial -1, counts as No.
    if (m_iTouchKind == 1) {
        TouchArea_GetHitId(&m_Touch, "button", &id);
        m_bCardAccepted = id == 0 ? 1 : 0;
        PlaySe(id == 0 ? "se/20_Kettei.adx" : "se/Cancel.adx", id == 0 ? 22 : 217);
        PlayClip(&m_Sprites[id == 0 ? GO_YES : GO_NO], 4, 0);
        m_Sprites[id == 0 ? GO_YES : GO_NO].SetAutoHide(0);
        SetTouch(0);
        to = GAMEOVER_CARD_OFFER_CLOSE;
    } else if (m_iTouchKind == 3) {
        TouchArea_GetHitId(&m_Touch, "button", &id);
        if (id == 0) {
            // The touch area and the countdown stay as they are, so the player can still add coins
            // and press Yes again, or press No.
            if (!CreditEnough()) {
                return; // refused without a sound
            }
            // Only the answer is recorded here; the credit is taken in a later state, after the
            // window has closed.
            m_bContinueChosen = 1;
            PlaySe("se/20_Kettei.adx", 22);
        } else {
            m_bContinueChosen = 0;
            PlaySe("se/Cancel.adx", 217);
        }
        SetTouch(0);
        to = GAMEOVER_STORE_CLOSE;
    } else if (hit) {
        // The state each kind's one button goes to.
        static const int32_t kNext[8] = {0,
                                         0,
                                         GAMEOVER_CARD_WAIT_CLOSE,
                                         0,
                                         GAMEOVER_PASS_OFFER_CLOSE,
                                         GAMEOVER_PASSWORD_CLOSE,
                                         GAMEOVER_INVITE_CLOSE,
                                         GAMEOVER_EXPLAIN_CLOSE};
        // The password offer also goes to its close state when its 300 frames run out, so this
        // flag is what tells a press from a time-out. Kind 6 records its press in the same way.
        if (m_iTouchKind == 4) {
            m_bPasswordRequested = 1;
        } else if (m_iTouchKind == 6) {
            m_bExplainRequested = 1;
        }
        // Looked up before SetTouch(0), so the result does not depend on what that call leaves in
        // m_iTouchKind. The kind must be below 8; a new one-button kind needs its own entry in
        // kNext. The zero entries are not reached, as kinds 0, 1 and 3 are dealt with above.
        to = kNext[m_iTouchKind];
        SetTouch(0);
        PlaySe("se/20_Kettei.adx", 22);
    }
    // Still -1 when the touch met the area but no button, in which case the state stays.
    if (to >= 0) {
        m_Phase.Go(to); // set: a touch as its window's time runs out closes it once, not by its leave too
    }
}

void CV2GameOver::SpriteStep()
{
    const float dt = FrameTimer_GetFrameDelta();
    // Cuts the frame to a whole number before the sprite is evaluated, so 12.6 is posed as 12 and
    // the fraction is not carried into the next step.
    m_Sprites[GO_EXPLAIN].SetFrame(float(int32_t(m_Sprites[GO_EXPLAIN].GetFrame())));
    for (int32_t i : kStepped) {
        m_Sprites[i].Evaluate(0);
        m_Sprites[i].UpdateScaled(1.0f);
    }
    // The store continue's sprites are stepped as one run of indices, from GO_STORE_WINDOW up to
    // but not including GO_ALL_SPRITES. Draw tests the same range and flag, so a new store sprite
    // must be numbered inside it.
    if (m_bStoreBuilt != 0) {
        for (int32_t i = GO_STORE_WINDOW; i < GO_ALL_SPRITES; ++i) {
            m_Sprites[i].Evaluate(0);
            m_Sprites[i].UpdateScaled(1.0f);
        }
    }
    (void)dt;
    // Takes the address of the pointer, so the step can change which box m_pBox holds; Draw passes
    // only the pointer itself.
    StepDialog(&m_pBox);
}

// ---- drawing

void CV2GameOver::Draw()
{
    if (m_bLayoutBuilt == 0) {
        return;
    }
    // The caller's layer is put back before DrawPassword runs, because that method selects and
    // restores a layer of its own.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(m_bCom ? kComLayer : kLayer);
    for (int32_t i : kDrawOrder) {
        if (i >= GO_STORE_WINDOW && i < GO_ALL_SPRITES && m_bStoreBuilt == 0) {
            continue;
        }
        if (m_Sprites[i].IsVisible() != 0) {
            m_Sprites[i].Draw(nullptr);
        }
    }
    DrawDialog(m_pBox);
    DrawPartnerNotice();
    DrawLayer_Select(old);
    DrawPassword();
}

void CV2GameOver::DrawPartnerNotice()
{
    const CSprite& logo = m_Sprites[GO_LOGO3];
    // The notice comes in from frame 75 of the logo's clip 0 and stays through clip 1; in other
    // clips it is not printed.
    const bool inClip0 = logo.GetClip() == 0 && logo.GetFrame() >= 75.0f;
    if (logo.IsVisible() == 0 || !(inClip0 || logo.GetClip() == 1)) {
        return;
    }
    FontPrint_Reset();
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetFont(1);
    FontPrint_SetPitchX(-2);
    FontPrint_SetPitchY(-1);
    // Taken relative to the logo, so the text keeps its place against it if the logo's priority
    // changes.
    FontPrint_SetPriority(logo.GetPriority() - 2);
    if (inClip0) {
        // Fades in over five frames: frame 77 gives an alpha of 0.4, and from frame 80 on it is
        // held at 1. In clip 1 no colour is set and the one left by FontPrint_Reset applies.
        const float a = (logo.GetFrame() - 75.0f) / 5.0f;
        FontPrint_SetColorF(1.0f, 1.0f, 1.0f, a < 0.0f ? 0.0f : a > 1.0f ? 1.0f : a);
    }
    for (const NoticeLine& l : kNoticeLines) {
        FontPrint_SetScale(l.scale, l.scale);
        if (l.text != nullptr) {
            FontPrint_Printf(512, l.y, "%s", l.text);
        } else {
            // The literal is split because a hex escape takes in every hex digit that follows it;
            // joined up, the 6 would become part of the escape.
            FontPrint_Printf(512, l.y,
                             "\x1E"
                             "6%s日以内",
                             m_szKeepDays);
        }
    }
}

void CV2GameOver::DrawPassword()
{
    const CSprite& plate = m_Sprites[GO_PASS_PLATE];
    // The plate's visibility is the switch for the text: after a failed issue the plate stays
    // hidden and nothing is printed.
    if (plate.IsVisible() == 0) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    FontPrint_Reset();
    FontPrint_SetPriority(plate.GetPriority() - 2);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetFont(1);
    FontPrint_SetSize(48, 48);
    // Each character on its own element of the plate (six); a longer password is printed whole,
    // centred between the first and the last element, rather than cut.
    const int32_t chars = int32_t(std::strlen(m_szPassword) / 2);
    // Elements 11 to 16 are the six character places. Characters are two bytes each, so a
    // sixteen-character password is 32 bytes long and takes the whole-line branch below.
    const SpriteElementValues* first = plate.GetElementValues(11);
    const SpriteElementValues* last = plate.GetElementValues(16);
    // If either end element is missing, a long password goes through the loop instead, which stops
    // at the first place the plate does not have. An empty password prints nothing.
    if (chars > 6 && first != nullptr && last != nullptr) {
        FontPrint_Printf(int32_t((first->x + last->x) / 2.0f), int32_t(first->y), "%s", m_szPassword);
    } else {
        for (int32_t i = 0; i < chars; ++i) {
            const SpriteElementValues* at = plate.GetElementValues(11 + i);
            if (at == nullptr) {
                break;
            }
            // Copies one two-byte character and ends the string; stepping by anything but two
            // bytes would split characters.
            const char glyph[3] = {m_szPassword[i * 2], m_szPassword[i * 2 + 1], 0};
            FontPrint_Printf(int32_t(at->x), int32_t(at->y), "%s", glyph);
        }
    }
    DrawLayer_Select(old);
}

// dialogwindow.cpp -- dialog windows and buttons: construction, per-frame state machines, drawing
//
// [buttons] kinds table, update, close, draw
// [windows] construction, common update, message and choice windows, closing, drawing
#include "app/dialog/dialogwindow.h"

#include <cstring>

#include "app/frametimer.h"
#include "app/links.h"
#include "framework/heap/vqheap.h"
#include "graphics/hyenv.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

// Runs the dialog windows and their buttons as state machines stepped once a frame, in which the
// end of a sprite clip usually moves the state on. A window updates its buttons first, then its
// own sprites and alpha. A button turns a touch or an automatic press into a press clip; when that
// clip ends the button is marked decided, and the window takes this as its result and as the
// signal to close. Drawing raises the priority of the current layer, sets up the shared text
// printer and puts the priority back, so the selected layer must not change in between.
constexpr int32_t kDialogLayer = 64;
constexpr int32_t kPriorityRaise = 5;
constexpr int32_t kSpritePriority = 5000;
constexpr float kButtonY = 464.0f;
// A message window prints its message this far above its middle.
constexpr float kMessageRise = 28.0f;
constexpr float kChoiceY = 512.0f;
// Depths are built up in these steps: for a window at -1.9 the text prints at -1.8999, the buttons
// stand at -1.8996 and their labels print at -1.8995.
constexpr float kButtonDepthStep = 0.0004f;
constexpr float kTextDepthStep = 0.0001f;

// Frame clips: 0 opening, 1 closing, 2 or 5 shown. Tone-down: 0 fade in, 1 fade out, 2 shown.
// Buttons: 0 opening, 1 closing, 2 idle, 4 pressed.
enum { CLIP_OPEN = 0, CLIP_CLOSE = 1, CLIP_SHOWN_B = 2, CLIP_PRESSED = 4, CLIP_SHOWN_A = 5 };

const char* const kChart = "common/PXC/Wzv2_Dialogue";
const char* const kTexture = "common/TEX/Wzv2_Dialogue";

// A button keeps a reference to its kind, not a copy, so a kind has to outlive its buttons, as
// these constants do.
const DialogButtonKind kYes = {"common/PXA/Wzv2_Dialogue_Yes", 128.0f, 128.0f, "se/20_Kettei.adx", 2, 22};
const DialogButtonKind kNo = {"common/PXA/Wzv2_Dialogue_No", 128.0f, 56.0f, "se/Cancel.adx", 2, 217};
const DialogButtonKind kSkip = {"common/PXA/Wzv2_Dialogue_Skip", 128.0f, 56.0f, "se/20_Kettei.adx", 2, 22};

void SetupSprite(CSprite* sprite, const char* anim)
{
    sprite->Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(kTexture), 1, 1.0f,
                  kSpritePriority);
}

// The frame goes back to 0 with every new clip. Left at the end of the old one, it could make
// ClipEnded report the new clip as finished at once and skip a state.
void StartClip(CSprite* sprite, int32_t clip, int32_t loop)
{
    sprite->SetClip(clip);
    sprite->SetLoop(loop);
    sprite->SetFrame(0.0f);
}

bool ClipEnded(const CSprite& sprite) { return sprite.GetFrame() >= sprite.GetClipLength(); }

float Raise(float v, float step) { return v + step > 1.0f ? 1.0f : v + step; }
float Lower(float v, float step) { return v - step < 0.0f ? 0.0f : v - step; }

// The current layer's render priority raised while a window draws, restored afterwards.
} // namespace

// Returns the old priority, or 0 when no environment is current. The sum is cut to 16 bits, so
// 65533 becomes 2; putting the saved value back, instead of subtracting 5, undoes that case too.
uint16_t Dialog_RaisePriority()
{
    HyEnv* env = HyGetCurrentEnv();
    if (env == nullptr) {
        return 0;
    }
    env->UniqueAttr();
    uint16_t old = env->GetAttr()->m_priority;
    env->GetAttr()->m_priority = uint16_t(old + kPriorityRaise);
    return old;
}

// Writes to the environment that is current now. The layer selected at the matching raise has to
// be selected at this point as well, or another layer would receive the value.
void Dialog_RestorePriority(uint16_t old)
{
    HyEnv* env = HyGetCurrentEnv();
    if (env != nullptr) {
        env->UniqueAttr();
        env->GetAttr()->m_priority = old;
    }
}

namespace {

int32_t CurrentPriority()
{
    HyEnv* env = HyGetCurrentEnv();
    return env != nullptr ? env->GetAttr()->m_priority : 0;
}

// Returns a heap copy that the caller frees with VqHeapFree. Null text is copied as an empty
// string. The length is stored even when the allocation fails and null comes back, so a length
// above 0 does not prove that there is a text.
char* CopyText(const char* text, int32_t* length)
{
    const char* src = text != nullptr ? text : "";
    *length = int32_t(strlen(src));
    char* copy = static_cast<char*>(VqHeapAlloc(uint32_t(*length + 2)));
    if (copy != nullptr) {
        memcpy(copy, src, size_t(*length) + 1);
    }
    return copy;
}

} // namespace

void Dialog_SetTextStyle(float depth, float alpha)
{
    // The printer's reset selects its own layer; the window's layer stays the one drawn into.
    const int32_t layer = DrawLayer_GetCurrentIndex();
    FontPrint_Reset();
    DrawLayer_Select(layer);
    FontPrint_SetLayer(kDialogLayer);
    // CurrentPriority reads the selected layer, so this has to follow the DrawLayer_Select above;
    // before it, the priority would come from the layer chosen by the reset.
    FontPrint_SetPriority(CurrentPriority());
    FontPrint_ClearLayer();
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetDepth(depth);
    FontPrint_SetFont(1);
    FontPrint_SetColorF(0.0f, 0.0f, 0.0f, 1.0f);
    FontPrint_SetAlpha(alpha);
}

float Dialog_TextLineY(const char* text, float y, int32_t line)
{
    // The style's printer: its cell and margins at scale 1 without pitch (a reset's).
    static const CFontPrint kReset;
    const CFontPrint* p = FontPrint_Get() != nullptr ? FontPrint_Get() : &kReset;
    int32_t columns = 0, lines = 0;
    FontPrint_MeasureText(text, &columns, &lines);
    const float advance = float(p->m_iCellHeight + p->m_iMarginY);
    const float top = y - float(lines) * advance * 0.5f + float(p->m_iMarginY / 2);
    return top + float(line) * advance + float(p->m_iCellHeight) * 0.5f;
}

// ---- [buttons] ----------------------------------------------------------------------------

CDialogButton::CDialogButton(const DialogButtonKind& kind, const DialogPlacement& placement)
    : m_fX(placement.x), m_fY(placement.y), m_fDepth(placement.depth), m_fScale(placement.scale),
      m_fTouchWidth(kind.touchWidth), m_fTouchHeight(kind.touchHeight), m_Kind(kind)
{
    SetupSprite(&m_Sprite, kind.anim);
    PlayClip(CLIP_OPEN, 0);
    m_Sprite.SetDepth(m_fDepth);
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    // The sprite's place is fixed here, while Update and Draw work out the touch rectangle and the
    // label from m_fX and m_fY on each call. Changing those two later would move the touch area
    // and the label but not the sprite.
    jbTranslateMatrixXYZ(&m_Matrix, &identity, m_fX, m_fY, 0.0f);
}

CDialogButton::~CDialogButton() = default;

void CDialogButton::PlayClip(int32_t clip, int32_t loop) { StartClip(&m_Sprite, clip, loop); }

CYesButton::CYesButton(const DialogPlacement& placement) : CDialogButton(kYes, placement) {}
CNoButton::CNoButton(const DialogPlacement& placement) : CDialogButton(kNo, placement) {}
CSkipButton::CSkipButton(const DialogPlacement& placement) : CDialogButton(kSkip, placement) {}

// Samples the touch, advances the clip, then moves the state on, first by the end of a clip and
// then by a new hit. The result tells the window that the hit value changed, which makes it switch
// off the buttons after this one; an opening button reports 0.
int32_t CDialogButton::Update(int32_t enabled)
{
    if (!enabled) {
        // No method sets this back to 1, so a button that was once passed 0 ignores touches from
        // then on, and m_iAutoPress as well, since that is tested in the same branch.
        m_iTouchEnabled = 0;
    } else if (m_iTouchEnabled) {
        App_Links().TouchPanel_SelectState(0);
        if (App_Links().TouchPanel_IsTouching() || m_iAutoPress) {
            m_iPrevHit = m_iCurrentHit;
            if (m_iAutoPress) {
                // Produces a change without a touch: from the resting value -1 the negation gives
                // 0, which differs from -1 and counts as a hit.
                m_iCurrentHit = !m_iPrevHit;
            } else {
                TouchRect rect = {m_fX - m_fTouchWidth * 0.5f, m_fY - m_fTouchHeight * 0.5f,
                                  m_fX + m_fTouchWidth * 0.5f, m_fY + m_fTouchHeight * 0.5f};
                m_iCurrentHit = App_Links().TouchPanel_HitTestRects(&rect, 1);
            }
        }
    }
    if (m_iState != BUTTON_NONE) {
        m_Sprite.UpdateScaled(1.0f);
        m_Sprite.Evaluate(0);
    }
    // Compared before the switch below, which can reset m_iCurrentHit.
    int32_t changed = m_iPrevHit != m_iCurrentHit;
    if (ClipEnded(m_Sprite)) {
        switch (m_iState) {
        case BUTTON_OPENING:
            // Forgetting the hit here keeps a touch made during the opening from pressing in this
            // frame. A finger still on the button in the next frame goes from -1 to a hit and
            // presses it then.
            m_iCurrentHit = -1;
            m_iState = BUTTON_IDLE;
            PlayClip(CLIP_SHOWN_B, 1);
            break;
        case BUTTON_PRESSED:
            m_iState = BUTTON_CLOSING;
            PlayClip(CLIP_CLOSE, 0);
            // The decision is published only after the press clip has run to its end, so the
            // window stays open while the press is shown.
            m_iDecided = 1;
            break;
        case BUTTON_CLOSING: m_iState = BUTTON_CLOSED; break;
        default: break;
        }
    }
    if (m_iState == BUTTON_OPENING) {
        m_iCurrentHit = -1;
        m_fAlpha = Raise(m_fAlpha, 0.1f);
        return 0;
    }
    // Only an idle button can be pressed. The hit value may go on changing while the press clip
    // plays, and without the state test that would restart the clip and the sound.
    if (changed && m_iCurrentHit >= 0 && m_iState == BUTTON_IDLE) {
        m_iState = BUTTON_PRESSED;
        PlayClip(CLIP_PRESSED, 0);
        m_iChosenHit = m_iCurrentHit;
        SoundMgr_PlayPort(SoundMgr_GetPortSe(), m_Kind.sound, m_Kind.volumeRow, m_Kind.volumeColumn, 512.0f, 0);
    }
    m_fAlpha = m_iState == BUTTON_CLOSING ? Lower(m_fAlpha, 0.2f) : Raise(m_fAlpha, 0.1f);
    return changed;
}

void CDialogButton::Close()
{
    // A pressed button is left to finish, so its decision still arrives although the window is
    // closing; a closing one does not start its clip again.
    if (m_iState == BUTTON_PRESSED || m_iState == BUTTON_CLOSING || m_iState == BUTTON_CLOSED) {
        return;
    }
    m_iState = BUTTON_CLOSING;
    PlayClip(CLIP_CLOSE, 0);
}

void CDialogButton::Draw()
{
    if (m_iState != BUTTON_NONE) {
        m_Sprite.Draw(&m_Matrix);
    }
    Dialog_SetTextStyle(m_fDepth + kTextDepthStep, m_fAlpha);
    // The shared style selects font 1 in black, so the label's font and colour have to be set
    // after it. The alpha follows the colour, which passes a fixed alpha of 1.
    FontPrint_SetFont(0);
    FontPrint_SetColorF(1.0f, 1.0f, 1.0f, 1.0f);
    FontPrint_SetAlpha(m_fAlpha);
    FontPrint_Printf(int32_t(m_fX), int32_t(m_fY), "%s", m_szLabel);
}

// ---- [windows] ----------------------------------------------------------------------------

CDialogWindow::CDialogWindow(const DialogPlacement& placement, float width, float height, const char* text,
                             int32_t frameClipFlag, int32_t kind)
    : m_iFrameClipFlag(frameClipFlag), m_iKind(kind), m_fX(placement.x), m_fY(placement.y), m_fDepth(placement.depth),
      m_fScale(placement.scale), m_fWidth(width), m_fHeight(height)
{
    // Copied before the frameless return below, so the text belongs to the window whatever its
    // kind.
    m_pText = CopyText(text, &m_iTextLength);
    if (kind < 0) {
        m_FrameSprite.SetVisible(0);
        m_ToneDownSprite.SetVisible(0);
        return;
    }
    SetupSprite(&m_FrameSprite, "common/PXA/Wzv2_Dialogue_Base");
    m_FrameSprite.SetVisible(1);
    StartClip(&m_FrameSprite, frameClipFlag == 0 ? CLIP_SHOWN_A : CLIP_SHOWN_B, 1);
    m_FrameSprite.Evaluate(0);
    // This later StartClip is the one that plays: the sprite leaves the constructor at frame 0 of
    // the opening clip, and UpdateCommon starts the shown clip when that ends.
    StartClip(&m_FrameSprite, CLIP_OPEN, 0);
    m_FrameSprite.SetDepth(m_fDepth);
    m_FrameSprite.Evaluate(0);
    SetupSprite(&m_ToneDownSprite, "common/PXA/Wzv2_Dialogue_ToneDown");
    m_ToneDownSprite.SetVisible(0);
}

CDialogWindow::~CDialogWindow()
{
    // The buttons come from new and the array holding them from VqHeapAlloc, so each is given back
    // its own way, the buttons first because the array is needed to reach them.
    for (int32_t i = 0; i < m_iButtonCount; i++) {
        delete m_ppButtons[i];
    }
    if (m_ppButtons != nullptr) {
        VqHeapFree(m_ppButtons);
    }
    if (m_pText != nullptr) {
        VqHeapFree(m_pText);
    }
}

// Moves the frame only. Buttons take their depth from m_fDepth when they are made, so this has to
// be called before MakeButtons, as both derived constructors do.
void CDialogWindow::SetDepth(float depth)
{
    m_fDepth = depth;
    m_FrameSprite.SetDepth(depth);
}

// Sets 1 and 2 make one button and other values make two, so xs needs at least that many entries.
// The order fixes the results: index 0 is Yes (or Skip) and index 1 is No.
void CDialogWindow::MakeButtons(int32_t buttonSet, float y, const float* xs)
{
    m_iButtonCount = (buttonSet == 1 || buttonSet == 2) ? 1 : 2;
    m_ppButtons = static_cast<CDialogButton**>(VqHeapAlloc(uint32_t(sizeof(CDialogButton*) * m_iButtonCount)));
    for (int32_t i = 0; i < m_iButtonCount; i++) {
        DialogPlacement p = {xs[i], y, m_fDepth + kButtonDepthStep, 1.0f};
        if (buttonSet == 2) {
            m_ppButtons[i] = new CSkipButton(p);
        } else if (i == 0) {
            m_ppButtons[i] = new CYesButton(p);
        } else {
            m_ppButtons[i] = new CNoButton(p);
        }
    }
}

// Wraps the index into the range, negative ones too: with two buttons, 2 gives 0 and -1 gives (-1
// + 2) % 2 = 1. The flag stays set, so a press asked for during the opening takes effect once the
// button is idle.
void CDialogWindow::PressButton(int32_t index)
{
    if (m_iButtonCount > 0) {
        m_ppButtons[((index % m_iButtonCount) + m_iButtonCount) % m_iButtonCount]->m_iAutoPress = 1;
    }
}

void CDialogWindow::TakeDecidedButton(int32_t* result)
{
    if (*result >= 0) {
        return;
    }
    // The loop does not stop at the first find, so the highest decided index is kept. A second
    // StartClose is harmless, as the window is already closing.
    for (int32_t i = 0; i < m_iButtonCount; i++) {
        if (m_ppButtons[i]->m_iDecided && m_ppButtons[i]->m_iChosenHit >= 0) {
            *result = i;
            StartClose();
        }
    }
}

void CDialogWindow::UpdateCommon()
{
    int32_t enabled = 1;
    for (int32_t i = 0; i < m_iButtonCount; i++) {
        if (m_ppButtons[i]->Update(enabled)) {
            // The first button with a change shuts out those after it, for good, so one touch
            // cannot press two buttons and a lower index goes first.
            enabled = 0;
        }
    }
    if (m_FrameSprite.IsVisible()) {
        m_FrameSprite.UpdateScaled(1.0f);
        m_FrameSprite.Evaluate(0);
        if (ClipEnded(m_FrameSprite)) {
            if (m_iState == DIALOG_OPENING) {
                m_iState = DIALOG_OPEN;
                // Has to pick the shown clip by the same flag as the constructor: kind 0 with flag
                // 0 gets clip 5, anything else clip 2.
                StartClip(&m_FrameSprite, (m_iKind != 0 || m_iFrameClipFlag != 0) ? CLIP_SHOWN_B : CLIP_SHOWN_A, 1);
            } else if (m_iState == DIALOG_CLOSING) {
                m_iState = DIALOG_CLOSED;
            }
        }
    }
    if (m_ToneDownSprite.IsVisible()) {
        m_ToneDownSprite.UpdateScaled(1.0f);
        m_ToneDownSprite.Evaluate(0);
        if (ClipEnded(m_ToneDownSprite) && m_iToneDownState == 1) {
            StartClip(&m_ToneDownSprite, CLIP_SHOWN_B, 1);
            m_iToneDownState = 2;
        }
    }
    if (m_iState == DIALOG_CLOSING || m_iState == DIALOG_CLOSED) {
        if (m_fAlpha - 0.2f < 0.0f) {
            m_fAlpha = 0.0f;
            // Without a frame there is no closing clip to wait for, so the end of the fade closes
            // the window; a framed one is closed above by its clip.
            if (!m_FrameSprite.IsVisible()) {
                m_iState = DIALOG_CLOSED;
            }
        } else {
            m_fAlpha -= 0.2f;
        }
    } else {
        m_fAlpha = Raise(m_fAlpha, 0.1f);
    }
}

int32_t CDialogWindow::Update()
{
    UpdateCommon();
    return m_iState;
}

void CDialogWindow::StartClose()
{
    // Refusing the later states keeps a repeated call from starting the closing clips over again.
    if (m_iState != DIALOG_OPENING && m_iState != DIALOG_OPEN) {
        return;
    }
    m_iState = DIALOG_CLOSING;
    if (m_FrameSprite.IsVisible()) {
        StartClip(&m_FrameSprite, CLIP_CLOSE, 0);
    }
    for (int32_t i = 0; i < m_iButtonCount; i++) {
        m_ppButtons[i]->Close();
    }
    if (m_ToneDownSprite.IsVisible()) {
        StartClip(&m_ToneDownSprite, CLIP_CLOSE, 0);
    }
}

void CDialogWindow::Draw()
{
    HyEnv* env = DrawLayer_Select(kDialogLayer);
    uint16_t old = Dialog_RaisePriority();
    if (env != nullptr) {
        env->LoadMatrix(&HyBaseMatrix);
    }
    if (m_FrameSprite.IsVisible()) {
        jbMatrix identity, m;
        jbIdentityMatrix(&identity);
        jbTranslateMatrixXYZ(&m, &identity, m_fX, m_fY, 0.0f);
        m_FrameSprite.Draw(&m);
    }
    // The text is data, never a format.
    Dialog_SetTextStyle(m_fDepth + kTextDepthStep, m_fAlpha);
    FontPrint_SetMaxColumns(46);
    // The text is centred on the window's upper edge. The windows made here have height 0, which
    // puts it on m_fY itself.
    FontPrint_Printf(int32_t(m_fX), int32_t(m_fY - m_fHeight * 0.5f), "%s", m_pText != nullptr ? m_pText : "");
    for (int32_t i = 0; i < m_iButtonCount; i++) {
        m_ppButtons[i]->Draw();
    }
    Dialog_RestorePriority(old);
}

CMessageWindow::CMessageWindow(const char* message, float depth, int32_t buttonSet, int32_t frameClipFlag)
    : CDialogWindow(DIALOG_DEFAULT_PLACEMENT, 0.0f, 0.0f, "", frameClipFlag, 0), m_iButtonSet(buttonSet)
{
    SetDepth(depth);
    const char* src = message != nullptr ? message : "";
    // Cuts the message to 1023 bytes. strncpy adds no NUL to a text that long; the zeroed array
    // supplies it.
    strncpy(m_szMessage, src, sizeof(m_szMessage) - 1);
    m_iMessageLength = int32_t(strlen(m_szMessage));
    static const float kOne[] = {512.0f};
    // With touch areas 128 wide, Yes covers x 358 to 486 and No 548 to 676, so they do not
    // overlap.
    static const float kTwo[] = {422.0f, 612.0f};
    MakeButtons(buttonSet, kButtonY, (buttonSet == 1 || buttonSet == 2) ? kOne : kTwo);
}

int32_t CMessageWindow::Update()
{
    UpdateCommon();
    // Runs after UpdateCommon, so a press clip that ended in this frame starts the closing in the
    // same frame.
    TakeDecidedButton(&m_iResult);
    return m_iState;
}

void CMessageWindow::Draw()
{
    CDialogWindow::Draw();
    DrawLayer_Select(kDialogLayer);
    // The base Draw has already put the priority back, so it is raised again for the message.
    uint16_t old = Dialog_RaisePriority();
    Dialog_SetTextStyle(m_fDepth + kTextDepthStep, m_fAlpha);
    FontPrint_SetMaxColumns(46);
    FontPrint_Printf(int32_t(m_fX), int32_t(m_fY - kMessageRise), "%s", m_szMessage);
    Dialog_RestorePriority(old);
}

float CMessageWindow::MessageLineY(int32_t line) const
{
    // Cut to a whole number first because Draw prints at an integer y; without the cast the line
    // could be off by a fraction.
    return Dialog_TextLineY(m_szMessage, float(int32_t(m_fY - kMessageRise)), line);
}

CChoiceWindow::CChoiceWindow(int32_t defaultIndex, float timeLimitSeconds, int32_t priority)
    : CDialogWindow(DIALOG_DEFAULT_PLACEMENT, 0.0f, 0.0f, "", 0, -1), m_fTimeLimit(timeLimitSeconds),
      m_iDefaultIndex(defaultIndex)
{
    SetDepth(Dialog_PriorityDepth(priority));
    static const float kTwo[] = {422.0f, 612.0f};
    MakeButtons(0, kChoiceY, kTwo);
}

int32_t CChoiceWindow::Update()
{
    UpdateCommon();
    float before = m_fElapsed;
    m_fElapsed += FrameTimer_GetFrameDelta();
    float limit = m_fTimeLimit * 60.0f;
    // True only in the frame that crosses the limit: 10 seconds give 600, reached once. A limit of
    // 0 is never crossed, so the window then waits without end.
    if (before < limit && m_fElapsed >= limit) {
        // The buttons have already been updated in this frame, so the press shows from the next
        // Update on.
        AutoSelect(m_iDefaultIndex);
    }
    TakeDecidedButton(&m_iResult);
    return m_iState;
}

CDialogWindow* SysWindow_Create(const DialogPlacement& placement, const char* text)
{
    return new CDialogWindow(placement, 0.0f, 0.0f, text, 0, 0);
}

void SysWindow_StartClose(CDialogWindow* window)
{
    if (window != nullptr) {
        window->StartClose();
    }
}

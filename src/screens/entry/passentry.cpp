// passentry.cpp -- the letter keypad, the password entry's states and the reissue's states
//
// [SECTION] the keypad: layout, letters, touches, opening and closing, drawing
// [SECTION] the password entry
// [SECTION] the password reissue
#include "screens/entry/passentry.h"

#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/modecontrol.h"
#include "devices/iccardmgr.h"
#include "displays/widgets/generalbar.h"
#include "framework/prop/pnstring.h"
#include "game/game.h"
#include "graphicscore/jbmatrix.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/attract/advertise.h"
#include "screens/card/cardmode.h"
#include "system/netmgr.h"

namespace {

constexpr char kBank[] = "v2_nameentry";
constexpr char kChart[] = "v2_nameentry/PXC/Wzv2_NameEntry";
constexpr char kTexture[] = "v2_nameentry/TEX/Wzv2_NameEntry";
constexpr char kTouchGroup[] = "modeselect/v2_passentry";
constexpr int32_t kLayer = 61;
constexpr int32_t kPriority = 5000;
constexpr int32_t kDialogPriority = 3000;
constexpr int32_t kBarPage = 111;
constexpr float kCancelX = 955.0f, kCancelY = 640.0f;
// The panel's elements: delete, decide, key b at 26 + b, letter frame i at 53 + i.
constexpr int32_t kDelElement = 24, kDecideElement = 25, kKeyElement = 26, kFrameElement = 53, kLabelElement = 8;
constexpr char kLetters[] = "ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ";
// What stands in a letter frame for each letter typed: never the letter itself.
constexpr char kMask[] = "＊";

void PlaySe(const char* path, int32_t row, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, row, column, 512.0f, 0);
}

void SendBar(int32_t part, int32_t command, int32_t value)
{
    const GeneralBarParam p(value);
    GeneralBar_SendCommand(part, command, &p);
}

// The clip from frame 0, then the next one looping (-1: once, hiding at its end).
void Play(CSprite& s, int32_t clip, int32_t next) { s.PlayFromStart(clip, next); }
// A resting clip at the frame it had; behind a press (clip 3) it is queued instead.
void Rest(CSprite& s, int32_t clip)
{
    if (s.GetClip() == 3) {
        s.SetNextClip(clip);
        s.SetNextClipLoop(1);
        return;
    }
    const float frame = s.GetFrame();
    s.SetClip(clip);
    s.SetFrame(frame);
    s.SetLoop(1);
}
void Evaluate(CSprite& s, int32_t clip, float frame)
{
    s.SetClip(clip);
    s.SetFrame(frame);
    s.Evaluate(0);
}

} // namespace

// ---- [SECTION] the keypad

CPassKeypad::CPassKeypad(PnTask* parent, int32_t letters, const char* logName, int32_t timeOutPhase,
                         int32_t cancelPhase, int32_t toAttractPhase)
    : CScreenTask(parent), m_iLetters(letters), m_pLogName(logName), m_iTimeOutPhase(timeOutPhase),
      m_iCancelPhase(cancelPhase), m_iToAttractPhase(toAttractPhase)
{
    TouchArea_Init(&m_Touch);
    Game_AddRefAssetGroup(1);
}

CPassKeypad::~CPassKeypad()
{
    if (m_pDialog != nullptr) {
        SysDialog_Close(m_pDialog);
        m_pDialog = nullptr;
    }
    Game_ReleaseAssetGroup(1);
    SendBar(1, GENERALBAR_CHANGE, -1);
    SendBar(2, GENERALBAR_CHANGE, -1);
    TouchArea_Destroy(&m_Touch);
}

void CPassKeypad::Update()
{
    if (!DataBankMgr_IsLoaded(kBank) || (ExtraBank() != nullptr && !DataBankMgr_IsLoaded(ExtraBank()))) {
        return;
    }
    if (!m_bLayout) {
        LoadLayout();
        return;
    }
    // The opening's rows, or the screen's own in its other phases.
    if (FindPhaseRow(kOpening, m_Phase.Phase()) != nullptr) {
        RunRows(kOpening);
    } else {
        RunOwnRows();
    }
    CheckTouch();
    for (CSprite& s : m_Sprites) {
        s.UpdateScaled(1.0f);
        s.Evaluate(0);
    }
    if (m_pDialog != nullptr && SysDialog_Update(m_pDialog) != 0) {
        SysDialog_Close(m_pDialog);
        m_pDialog = nullptr;
    }
}

void CPassKeypad::LoadLayout()
{
    // Each part but the cancel button follows its element of the base wherever the base is drawn.
    CSprite& base = m_Sprites[BASE];
    const auto setup = [&base](CSprite& s, const char* anim, int32_t priority, int32_t clip, int32_t element) {
        char path[96];
        snprintf(path, sizeof path, "v2_nameentry/PXA/%s", anim);
        s.Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(path), DataBankMgr_GetTex(kTexture), 1, 1.0f, priority);
        Evaluate(s, clip, 0.0f);
        s.SetVisible(0);
        if (element >= 0) {
            s.AttachTo(&base, element);
        }
    };
    setup(base, "Wzv2_NameEntry_PwBase", kPriority, 2, -1);
    for (int32_t b = 0; b < PASSKEYS; ++b) {
        setup(m_Sprites[KEY0 + b], "Wzv2_NameEntry_SmallButton", kPriority - 2, 2, kKeyElement + b);
    }
    for (int32_t i = 0; i < m_iLetters; ++i) {
        setup(m_Sprites[FRAME0 + i], "Wzv2_NameEntry_NameWaku", kPriority - 2, 2, kFrameElement + i);
    }
    setup(m_Sprites[DEL], "Wzv2_NameEntry_DelButton", kPriority - 2, 2, kDelElement);
    setup(m_Sprites[DECIDE], "Wzv2_NameEntry_DecideButton", kPriority - 2, 2, kDecideElement);
    setup(m_Sprites[CANCEL], "Wzv2_NameEntry_CansellButton", kPriority - 2, 0, -1);
    m_bLayout = 1;
}

// By the table of the phase entered (the left row's leave runs when it is of the same table).
void CPassKeypad::Enter(int32_t state)
{
    if (FindPhaseRow(kOpening, state) != nullptr) {
        ChangePhase(kOpening, state);
    } else {
        EnterOwn(state);
    }
}

CSysDialog* CPassKeypad::NewDialog()
{
    if (m_pDialog != nullptr) {
        SysDialog_Close(m_pDialog);
    }
    m_Dialog = CSysDialog{};
    m_pDialog = &m_Dialog;
    return m_pDialog;
}

void CPassKeypad::OpenDialog(int32_t kind, int32_t number, const char* text, int32_t value)
{
    SysDialog_Open(NewDialog(), kind, number, kDialogPriority, text, value);
}

void CPassKeypad::OpenDialogTexts(int32_t kind, int32_t number, const char* text, const char* text2)
{
    SysDialog_OpenTexts(NewDialog(), kind, number, kDialogPriority, text, text2);
}

void CPassKeypad::FillLabels() { std::memcpy(m_Labels, kLetters, 2 * PASSKEYS); }

void CPassKeypad::OpenBar()
{
    m_fLimit = PASSKEY_LIMIT_FRAMES;
    SendBar(1, GENERALBAR_OPEN, kBarPage);
    SendBar(2, GENERALBAR_OPEN, int32_t(m_fLimit / 60.0f));
}

bool CPassKeypad::CountDown()
{
    m_fLimit -= FrameTimer_GetFrameDelta();
    SendBar(2, GENERALBAR_CHANGE, int32_t(m_fLimit / 60.0f));
    return m_fLimit < 0.0f;
}

void CPassKeypad::SelectTouch()
{
    m_bInput = 1;
    TouchArea_SetGroup(&m_Touch, kTouchGroup);
}

void CPassKeypad::OpenParts()
{
    CSprite& base = m_Sprites[BASE];
    base.SetVisible(1);
    Evaluate(base, 3, PanelFrame() == 2.0f ? 0.0f : 1.0f);
    Evaluate(base, 4, PanelFrame());
    Play(base, 0, 2);
    for (int32_t b = 0; b < PASSKEYS; ++b) {
        Evaluate(m_Sprites[KEY0 + b], 6, 0.0f);
        Play(m_Sprites[KEY0 + b], 0, 2);
    }
    Play(m_Sprites[DEL], 0, 5);
    Play(m_Sprites[DECIDE], 0, 4);
    Play(m_Sprites[CANCEL], 0, 2);
    for (int32_t i = 0; i < m_iLetters; ++i) {
        Play(m_Sprites[FRAME0 + i], 0, i == 0 ? 3 : 2);
    }
    SelectTouch();
}

void CPassKeypad::CloseParts()
{
    for (int32_t s = 0; s < FRAME0 + m_iLetters; ++s) {
        CSprite& sp = m_Sprites[s];
        if (!sp.IsVisible()) {
            continue;
        }
        if (s == CANCEL && sp.GetClip() == 3) {
            sp.SetNextClip(1);
            sp.SetNextClipFrame(0.0f);
            sp.SetNextClipAutoHide(1);
            continue;
        }
        Play(sp, 1, -1);
    }
    m_bInput = 0;
}

void CPassKeypad::EndToAttract()
{
    CloseParts();
    OpenDialog(1, 4);
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), "system_mirk/mirk_100000012.adx", 3, 1377, 512.0f, 0);
    IcCardMgr_RequestUnlock();
}

void CPassKeypad::AddChar(int32_t key)
{
    const int32_t last = m_iLetters - 1;
    if (m_iIndex > last || key < 0 || key >= PASSKEYS) {
        return;
    }
    DebugLog("[%s] m_iIndex%d", m_pLogName, m_iIndex);
    m_cPass[m_iIndex] = char('A' + key);
    m_cPass[m_iIndex + 1] = '\0';
    if (m_iIndex == last) {
        m_bComplete = 1;
    } else {
        ++m_iIndex;
    }
    Refresh();
}

void CPassKeypad::DeleteChar()
{
    if (m_iIndex <= 0) {
        return;
    }
    m_bComplete = 0;
    if (int32_t(std::strlen(m_cPass)) < m_iLetters) {
        --m_iIndex;
    }
    m_cPass[m_iIndex] = '\0';
    Refresh();
}

void CPassKeypad::Refresh()
{
    for (int32_t i = 0; i < m_iLetters; ++i) {
        // Looping from now on: the entry's queued clip no longer follows (auto-hide off turns the
        // loop off, so it comes first).
        CSprite& f = m_Sprites[FRAME0 + i];
        f.SetClip(i == m_iIndex ? 3 : 2);
        f.ClearNextClip();
        f.SetAutoHide(0);
        f.SetLoop(1);
    }
    Rest(m_Sprites[DECIDE], m_bComplete ? 2 : 4);
    Rest(m_Sprites[DEL], m_iIndex <= 0 ? 5 : 2);
}

// One hit a frame, where a touch begins (a key held down types once).
void CPassKeypad::CheckTouch()
{
    if (!m_bInput || !TouchArea_HitTest(&m_Touch)) {
        return;
    }
    int32_t id = -1;
    if (TouchArea_GetHitId(&m_Touch, "key", &id)) {
        if (id >= 0 && id < PASSKEYS) {
            PlaySe("se/19_Sentaku_Touch.adx", 2, 21);
            Play(m_Sprites[KEY0 + id], 3, 2);
            AddChar(id);
        }
    } else if (TouchArea_IsHit(&m_Touch, "delete")) {
        if (m_iIndex > 0) {
            PlaySe("motion/Motion_27.adx", 1, 26);
            Play(m_Sprites[DEL], 3, 2);
            DeleteChar();
        }
    } else if (TouchArea_IsHit(&m_Touch, "decide")) {
        if (m_bComplete) {
            PlaySe("se/20_Kettei.adx", 2, 22);
            Play(m_Sprites[DECIDE], 3, 2);
            m_bInput = 0;
            OnDecide();
        }
    } else if (TouchArea_IsHit(&m_Touch, "cancel")) {
        PlaySe("se/Cancel.adx", 2, 217);
        CSprite& c = m_Sprites[CANCEL];
        c.SetVisible(1);
        c.SetClip(3);
        c.SetFrame(0.0f);
        c.SetLoop(0);
        c.ClearNextClip();
        m_bInput = 0;
        OnCancel();
    }
}

void CPassKeypad::Draw()
{
    if (!m_bLayout) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Sprites[BASE].Draw(nullptr);
    for (int32_t b = 0; b < PASSKEYS; ++b) {
        m_Sprites[KEY0 + b].Draw(nullptr);
    }
    m_Sprites[DEL].Draw(nullptr);
    m_Sprites[DECIDE].Draw(nullptr);
    jbMatrix identity, cancel;
    jbIdentityMatrix(&identity);
    jbTranslateMatrixXYZ(&cancel, &identity, kCancelX, kCancelY, 0.0f);
    m_Sprites[CANCEL].Draw(&cancel);
    for (int32_t i = 0; i < m_iLetters; ++i) {
        m_Sprites[FRAME0 + i].Draw(nullptr);
    }
    FontPrint_Reset();
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetSize(36, 36);
    // Where the base's element is drawn (its parts are attached there); a key's label stands off
    // it by the key's element 8.
    const auto at = [this](int32_t element, float* x, float* y) {
        if (!m_Sprites[BASE].GetDrawnElementPlace(element, x, y)) {
            *x = *y = 0.0f;
        }
    };
    const int32_t typed = int32_t(std::strlen(m_cPass));
    for (int32_t i = 0; i < typed && i < m_iLetters; ++i) {
        if (m_Sprites[FRAME0 + i].IsVisible()) {
            float x, y;
            at(kFrameElement + i, &x, &y);
            FontPrint_SetPriority(m_Sprites[FRAME0 + i].GetPriority() - 2);
            FontPrint_PrintfF(x, y, "%s", kMask);
        }
    }
    for (int32_t b = 0; b < PASSKEYS; ++b) {
        if (!m_Sprites[KEY0 + b].IsVisible()) {
            continue;
        }
        float x, y;
        at(kKeyElement + b, &x, &y);
        const SpriteElementValues* label = m_Sprites[KEY0 + b].GetElementValues(kLabelElement);
        if (label != nullptr) {
            x += label->x;
            y += label->y;
        }
        FontPrint_SetPriority(m_Sprites[KEY0 + b].GetPriority() - 2);
        FontPrint_PrintfF(x, y, "%.2s", &m_Labels[2 * b]);
    }
    DrawLayer_Select(old);
    if (m_pDialog != nullptr) {
        SysDialog_Draw(m_pDialog);
    }
}

CPassKeypad* PassKeypad_Get() { return CPassKeypad::Get(); }

// ---- [SECTION] the password entry

// The opening, the password entry's and the reissue's alike: the labels, the bar and the parts a
// frame apart (each its row's leave), then the input. The screens' own rows: a row's work as its
// frame ends is its leave, a step's first run is the frame after its change.
const ScreenPhase<CPassKeypad> CPassKeypad::kOpening[4] = {
    {PASS_LABELS, "labels", kNextFrame, PASS_BAR, nullptr, nullptr, &CPassKeypad::FillLabels},
    {PASS_BAR, "bar", kNextFrame, PASS_PARTS, nullptr, nullptr, &CPassKeypad::OpenBar},
    {PASS_PARTS, "parts", kNextFrame, PASS_INPUT, nullptr, nullptr, &CPassKeypad::OpenParts},
    {PASS_INPUT, "input", PASSKEY_FALLBACK_FRAMES, PASS_INPUT, &CPassKeypad::Input},
};

// Until the count-down ends (the time-out box), or more than the input's own limit (the cancel).
void CPassKeypad::Input()
{
    if (CountDown()) {
        OpenDialog(2, 5);
        m_bInput = 0;
        Enter(m_iTimeOutPhase);
    } else if (RowOver()) {
        Enter(m_iCancelPhase);
    }
}

// The rows of both screens' own tables (on to their row's phase after).
void CPassKeypad::RetryInput()
{
    if (DialogGone()) {
        SelectTouch(); // the letters typed stay
        Enter(PASS_INPUT);
    }
}

void CPassKeypad::CancelOnceClosed()
{
    if (DialogGone()) {
        GoOn();
    }
}

void CPassKeypad::ToAttract()
{
    if (DialogGone()) {
        Advertise_SetStartType(0);
        ModeControl_ReqMode(MODE_ATTRACT, 0);
    }
}

CV2Passentry::CV2Passentry(PnTask* parent)
    : CPassKeypad(parent, 6, "CV2Passentry", PASSENTRY_REFUSED, PASSENTRY_CANCEL, PASSENTRY_TO_ATTRACT)
{
}
CV2Passentry::~CV2Passentry() = default;

// The password entry's rows after the input: the rows of 0 frames wait for the server's answer
// (transaction) or for the message box to close.
const ScreenPhase<CPassKeypad> CV2Passentry::kPhases[9] = {
    {PASSENTRY_CONVERT, "convert", kNextFrame, PASSENTRY_TRANSACTION, nullptr, nullptr,
     OwnStep(&CV2Passentry::Convert)},
    {PASSENTRY_TRANSACTION, "transaction", 0.0f, PASSENTRY_RESULT, OwnStep(&CV2Passentry::Transact)},
    {PASSENTRY_RESULT, "result", kNextFrame, PASSENTRY_RESULT, OwnStep(&CV2Passentry::ShowResult)},
    {PASSENTRY_ACCEPTED, "accepted", 0.0f, PASSENTRY_DONE, OwnStep(&CV2Passentry::Accepted)},
    {PASSENTRY_RETRY, "retry", 0.0f, PASS_INPUT, &CV2Passentry::RetryInput},
    {PASSENTRY_REFUSED, "refused", 0.0f, PASSENTRY_CANCEL, &CV2Passentry::CancelOnceClosed},
    {PASSENTRY_DONE, "done", 20.0f, PASSENTRY_DONE, OwnStep(&CV2Passentry::Done)},
    {PASSENTRY_CANCEL, "cancel", kNextFrame, PASSENTRY_TO_ATTRACT, nullptr, nullptr, &CV2Passentry::EndToAttract},
    {PASSENTRY_TO_ATTRACT, "to attract", 0.0f, PASSENTRY_TO_ATTRACT, &CV2Passentry::ToAttract},
};

void CV2Passentry::RunOwnRows() { RunRows(kPhases); }
void CV2Passentry::EnterOwn(int32_t state) { ChangePhase(kPhases, state); }

void CV2Passentry::Convert() { m_Transaction.Init(Game_GetMyPlayerData(), m_cPass); }

void CV2Passentry::Transact()
{
    if (m_Transaction.m_iResult == 0) {
        m_Transaction.Update();
    } else {
        GoOn();
    }
}

void CV2Passentry::ShowResult()
{
    if (!RowOver()) {
        return;
    }
    const int32_t r = m_Transaction.m_iResult;
    if (r == 1) {
        m_Transaction.Apply(Game_GetMyPlayerData());
        OpenDialog(1, 27);
        ChangePhase(kPhases, PASSENTRY_ACCEPTED);
    } else if (m_iRetry < 2) {
        ++m_iRetry;
        OpenDialog(2, r == -6 ? 50 : r == -3 ? 39 : 33);
        ChangePhase(kPhases, PASSENTRY_RETRY);
    } else {
        OpenDialog(2, 42);
        ChangePhase(kPhases, PASSENTRY_REFUSED);
    }
}

void CV2Passentry::Accepted()
{
    if (DialogGone()) {
        CloseParts();
        GoOn();
    }
}

void CV2Passentry::Done()
{
    // The entry is counted once; the request stands until the flow takes the screen down.
    if (RowOver()) {
        if (m_iRetry >= 0) {
            CConfigMgr::CountPasswordEntry();
            m_iRetry = -1;
        }
        Game_SetNextSequence(GAMESEQ_PASSNAMEENTRY);
    }
}

void PassEntry_Create(PnTask* parent) { new CV2Passentry(parent); }

// ---- [SECTION] the password reissue

CV2Reissue::CV2Reissue(PnTask* parent)
    : CPassKeypad(parent, 8, "CV2Reissue", REISSUE_REFUSED, REISSUE_CANCEL, REISSUE_TO_ATTRACT)
{
    DataBankMgr_ReqLoad("unibutton", 0, 0);
}

CV2Reissue::~CV2Reissue() { DataBankMgr_ReqFree("unibutton", 0); }

void CV2Reissue::CheckPassword()
{
    if (NetMgr_GetNetStatus() != 2) {
        OpenDialog(2, 50);
        ChangePhase(kPhases, REISSUE_REFUSED);
    } else if (CardMode_CheckPassword(m_cPass) != 0) {
        OpenDialog(1, 36);
        ChangePhase(kPhases, REISSUE_ACCEPTED);
    } else if (m_iRetry > 0 || m_fLimit <= 0.0f) {
        OpenDialog(2, 42);
        ChangePhase(kPhases, REISSUE_REFUSED);
    } else {
        while (m_iIndex > 0) {
            DeleteChar();
        }
        ++m_iRetry;
        OpenDialog(2, 33);
        ChangePhase(kPhases, REISSUE_RETRY);
    }
}

// The reissue's rows after the input: the rows of 0 frames wait for the card manager (the commit, the
// card's write) or for the message box to close.
const ScreenPhase<CPassKeypad> CV2Reissue::kPhases[14] = {
    {REISSUE_CHECK, "check", kNextFrame, REISSUE_CHECK, OwnStep(&CV2Reissue::Check)},
    {REISSUE_ACCEPTED, "accepted", 0.0f, REISSUE_BEGIN, OwnStep(&CV2Reissue::Accepted)},
    {REISSUE_RETRY, "retry", 0.0f, PASS_INPUT, &CV2Reissue::RetryInput},
    {REISSUE_REFUSED, "refused", 0.0f, REISSUE_CANCEL, &CV2Reissue::CancelOnceClosed},
    {REISSUE_BEGIN, "begin", kNextFrame, REISSUE_COMMIT, nullptr, nullptr, OwnStep(&CV2Reissue::Begin)},
    {REISSUE_COMMIT, "commit", 0.0f, REISSUE_COMMITTED, OwnStep(&CV2Reissue::Commit)},
    {REISSUE_COMMITTED, "committed", kNextFrame, REISSUE_WRITE, nullptr},
    {REISSUE_COMMIT_FAILED, "commit failed", 0.0f, REISSUE_CANCEL, &CV2Reissue::CancelOnceClosed},
    {REISSUE_WRITE, "write", kNextFrame, REISSUE_WRITING, nullptr, nullptr, OwnStep(&CV2Reissue::Write)},
    {REISSUE_WRITING, "writing", 0.0f, REISSUE_WRITTEN, OwnStep(&CV2Reissue::Writing)},
    {REISSUE_WRITTEN, "written", 0.0f, REISSUE_CANCEL, &CV2Reissue::CancelOnceClosed},
    {REISSUE_WRITE_FAILED, "write failed", 0.0f, REISSUE_CANCEL, &CV2Reissue::CancelOnceClosed},
    {REISSUE_CANCEL, "cancel", kNextFrame, REISSUE_TO_ATTRACT, nullptr, nullptr, &CV2Reissue::EndToAttract},
    {REISSUE_TO_ATTRACT, "to attract", 0.0f, REISSUE_TO_ATTRACT, &CV2Reissue::ToAttract},
};

void CV2Reissue::RunOwnRows() { RunRows(kPhases); }
void CV2Reissue::EnterOwn(int32_t state) { ChangePhase(kPhases, state); }

void CV2Reissue::Check()
{
    if (RowOver()) {
        CheckPassword();
    }
}

void CV2Reissue::Accepted()
{
    if (DialogGone()) {
        CloseParts();
        GoOn();
    }
}

void CV2Reissue::Begin()
{
    IcCardMgr_BeginReissue();
    OpenDialog(1, 37);
}

void CV2Reissue::Commit()
{
    const int32_t r = IcCardMgr_CommitCardData();
    if (r == 0) {
        IcCardMgr_ReleaseReissue();
        CConfigMgr::IncCardCounter(0);
        GoOn();
    } else if (r == 1 || r == 2 || r == 3 || r == 5 || r == 7) {
        OpenDialog(2, 44);
        IcCardMgr_ReleaseReissue();
        CConfigMgr::IncCardCounter(1);
        ChangePhase(kPhases, REISSUE_COMMIT_FAILED);
    }
}

void CV2Reissue::Write()
{
    IcCardMgr_WriteData(nullptr, 0, 1, 0);
    m_iWriteRetry = 10;
}

void CV2Reissue::Writing()
{
    switch (IcCardMgr_GetLockState()) {
    case 0: {
        // The update number in full-width digits, then the card's player name (its 16 bytes,
        // which need not end in a 0).
        PnString number;
        CardMode_NumToFullWidth(&number, IcCardMgr_GetReissueUpdateNum());
        char name[17] = {};
        std::memcpy(name, IcCardMgr_GetReissueName(), 16);
        OpenDialogTexts(1, 38, number.GetText(), name);
        CConfigMgr::IncCardCounter(0);
        GoOn();
        break;
    }
    case 1:
        if (m_iWriteRetry > 0) {
            --m_iWriteRetry;
            IcCardMgr_WriteData(nullptr, 0, 1, 0);
        } else {
            OpenDialog(2, 44);
            CConfigMgr::IncCardCounter(1);
            ChangePhase(kPhases, REISSUE_WRITE_FAILED);
        }
        break;
    case 3:
        OpenDialog(2, 44);
        ChangePhase(kPhases, REISSUE_WRITE_FAILED);
        break;
    default: break; // 2: busy
    }
}

void Reissue_Create(PnTask* parent) { new CV2Reissue(parent); }

// infobar.cpp -- CInfobar: infobar35.ini's messages, the bar's phases and its text
#include "screens/notices/infobar.h"

#include <cstdio>
#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/calendar.h"
#include "app/misc/text.h"
#include "game/game.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/inifile.h"

namespace {

constexpr char kFile[] = "/home/disk1//share/info//infobar35.ini";
constexpr char kBank[] = "v2_infobar";
constexpr char kChart[] = "v2_infobar/PXC/Wzv2_ZgZgNET_InformationBar";
constexpr char kTexture[] = "v2_infobar/TEX/Wzv2_ZgZgNET_InformationBar";
constexpr int32_t kBackPriority = 2000;
constexpr int32_t kTextElement = 24;
constexpr int32_t kTrainingSequence = 20, kDoublesTrainingSequence = 37;

// Both dates count as inside, compared as yyyymmdd numbers: 20261218 lies within 20261201 to
// 20261231. A missing key reads as 0, so a section without an end date or without either flag does
// not apply.
bool Applies(CIniFile& ini, const char* section, uint32_t today, const char* userKey, const char* switchKey)
{
    const uint32_t start = uint32_t(ini.GetInt(section, "start", 0));
    const uint32_t end = uint32_t(ini.GetInt(section, "end", 0));
    return start <= today && today <= end && ini.GetInt(section, userKey, 0) == 1 &&
           ini.GetInt(section, switchKey, 0) == 1;
}

} // namespace

bool Infobar_IsTraining()
{
    const int32_t seq = Game_GetSequence();
    return seq == kTrainingSequence || seq == kDoublesTrainingSequence;
}

CInfobar::CInfobar()
{
    // The load is only asked for here; Update waits for it to finish. The destructor gives the
    // request back, so the two calls must stay paired.
    DataBankMgr_ReqLoad(kBank, 0, 0);
    Load(kFile);
    m_fPos[0] = 512.0f;
    // The height is settled once, at construction, as is the switch key in Load, while Scroll and
    // Draw ask for the sequence again each frame. An owner entering or leaving training needs a
    // new bar to get the other height and messages.
    m_fPos[1] = Infobar_IsTraining() ? 105.0f : 42.0f;
    m_fPos[2] = 0.0f;
}

CInfobar::~CInfobar() { DataBankMgr_ReqFree(kBank, 0); }

void CInfobar::Load(const char* path)
{
    if (!CIniFile::IsPresent(path)) {
        DebugLog("[CInfobar] %sが開けませんでした\n", path);
        // Leaving early keeps the count at 0, with which a start does not set the bar running and
        // Draw prints no text.
        return;
    }
    CIniFile ini;
    if (ini.LoadShared(path) == 0) {
        DebugLog("[CInfobar]init error from file.\n");
        return;
    }
    const CPlayerData* own = Game_GetMyPlayerData();
    const char* user = "user_00";
    if (own != nullptr && Game_IsICCardUser()) {
        user = own->m_iHasMobileProperty != 0 ? "user_02" : "user_01";
    }
    const char* sw = Infobar_IsTraining() ? "switch_01" : "switch_02";
    const uint32_t today = uint32_t(WzMisc::GetUintDate());
    DebugLog("[CInfobar]version is %d.\n", int(ini.GetInt("Const", "version", 0)));
    if (ini.FindSection("Const") == nullptr && ini.FindSection("00") == nullptr) {
        DebugLog_Refused("[CInfobar]", path, "no [Const] or [00] section: no message");
    }
    int32_t counts[3] = {};
    char section[8];
    for (int32_t i = 0; i < INFOBAR_MESSAGES; ++i) {
        snprintf(section, sizeof section, "%02d", int(i));
        if (ini.SelectSection(section) != 0 && Applies(ini, section, today, user, sw)) {
            const int32_t type = ini.GetInt(section, "type", 0);
            // Types other than 0 and 1 share the third slot, which is only logged: such messages
            // are never chosen.
            ++counts[type == 0 || type == 1 ? type : 2];
        }
    }
    DebugLog("[CInfobar]t_iType00 %d\n", int(counts[0]));
    DebugLog("[CInfobar]t_iType01 %d\n", int(counts[1]));
    DebugLog("[CInfobar]t_iType02 %d\n", int(counts[2]));
    // With both types present one is drawn at random; with type 0 alone it is 0. Otherwise it is
    // 1, which simply matches nothing when no type 1 message applies either.
    const int32_t wanted = counts[0] > 0 ? (counts[1] > 0 ? int32_t(jbRandomInt(2)) : 0) : 1;
    for (int32_t i = 0; i < INFOBAR_MESSAGES; ++i) {
        snprintf(section, sizeof section, "%02d", int(i));
        // This must be the same test as in the counting pass, or the type chosen could end up with
        // no message. Each of the 16 sections adds at most one entry, so one load into a new bar
        // fits the arrays.
        if (ini.SelectSection(section) == 0 || !Applies(ini, section, today, user, sw) ||
            ini.GetInt(section, "type", 0) != wanted) {
            continue;
        }
        char raw[INFOBAR_TEXT_BYTES];
        snprintf(raw, sizeof raw, "%s", ini.GetString(section, "text", ""));
        WzMisc::UnescapeText(raw, m_aText[m_iCount], INFOBAR_TEXT_BYTES);
        m_aType[m_iCount] = wanted;
        ++m_iCount;
    }
    // An empty list skips the draw and leaves index 0, whose text is the zeroed buffer, so the log
    // line below still has a valid string. A start steps on before showing: with two messages and
    // 1 drawn here, message 0 appears first.
    m_iCurrent = m_iCount == 0 ? 0 : int32_t(jbRandomInt(uint32_t(m_iCount)));
    DebugLog("[CInfobar]use message is %s.\n", m_aText[m_iCurrent]);
    ini.Release();
}

// Needs the bank in memory, since the sprites are set up from its data; Update calls it once,
// after its loaded check.
void CInfobar::BuildLayout()
{
    const struct {
        CSprite* sprite;
        const char* anim;
        int32_t priority;
    } parts[2] = {{&m_Back, "v2_infobar/PXA/ZgZgNET_Training_Quiz_BarBack", kBackPriority},
                  {&m_Bar, "v2_infobar/PXA/ZgZgNET_Training_Quiz_Bar", kBackPriority - 4}};
    for (const auto& p : parts) {
        p.sprite->Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(p.anim), DataBankMgr_GetTex(kTexture), 1, 1.0f,
                        p.priority);
        p.sprite->SetClip(2);
        p.sprite->SetPriority(p.priority);
        p.sprite->SetFrame(0.0f);
        p.sprite->Evaluate(0);
        // Both parts stay hidden until a start, and Draw ties the text to the back's visibility
        // too.
        p.sprite->SetVisible(0);
    }
    m_iLayoutBuilt = 1;
}

void CInfobar::NextMessage()
{
    // The offset goes back to 512 together with the index, so the new text begins its scroll from
    // the right. The index wraps to 0 after the last message and stays 0 with one message or none.
    m_fScroll = 512.0f;
    m_iCurrent = m_iCurrent + 1 < m_iCount ? m_iCurrent + 1 : 0;
}

// Each row: its phase, its name, the frames it holds, the phase it goes on to, what it does each
// frame. A start enters the opening counted (its frame counts as the bar's clock did), so every
// phase of a frame goes on at its second step.
const ScreenPhase<CInfobar> CInfobar::kPhases[] = {
    {INFOBAR_PHASE_OPEN, "open", 1.0f, INFOBAR_PHASE_SHOW, nullptr},
    {INFOBAR_PHASE_SHOW, "show", 1.0f, INFOBAR_PHASE_SCROLL, nullptr},
    {INFOBAR_PHASE_SCROLL, "scroll", 0.0f, INFOBAR_PHASE_SCROLLED, &CInfobar::Scroll},
    {INFOBAR_PHASE_SCROLLED, "scrolled out", 1.0f, INFOBAR_PHASE_SHOW, &CInfobar::ScrolledOut},
    {INFOBAR_PHASE_CLOSE, "close", 1.0f, INFOBAR_PHASE_OPEN, nullptr},
};

// In the training sequences the text scrolls until it has left the bar.
void CInfobar::Scroll()
{
    // Outside training GoOn is not called from here, so the phase holds and the message stands
    // still until a stop.
    if (Infobar_IsTraining()) {
        m_fScroll -= FrameTimer_GetFrameDelta();
        // The limit moves 13 further left for each byte of text: ten bytes give -268 - 130 = -398.
        // strlen counts bytes, so a two-byte character adds 26.
        if (m_fScroll < -268.0f - 13.0f * float(strlen(m_aText[m_iCurrent]))) {
            GoOn();
        }
    }
}

// The next message starts as its frame ends (only that way out: a stop keeps the message).
void CInfobar::ScrolledOut()
{
    if (RowOver()) {
        NextMessage();
        GoOn();
    }
}

int32_t CInfobar::Update()
{
    if (!DataBankMgr_IsLoaded(kBank)) {
        // A command set before the bank is in, or during the frame that builds the layout, stays
        // in m_iCommand and is carried out by a later Update.
        return 0;
    }
    if (m_iLayoutBuilt == 0) {
        BuildLayout();
        return 1;
    }
    if (m_iCommand == INFOBAR_START) {
        NextMessage();
        if (m_iCount > 0) {
            m_Back.PlayFromStart(0, 2);
            m_Bar.SetClip(3);
            // The message's type, 0 or 1, serves as the frame number here, so NextMessage has to
            // come first.
            m_Bar.SetFrame(float(m_aType[m_iCurrent]));
            m_Bar.Evaluate(0);
            m_Bar.PlayFromStart(0, 2);
            m_iRunning = 1;
        }
        m_iCommand = INFOBAR_NONE;
        EnterCounted(kPhases, INFOBAR_PHASE_OPEN);
    } else if (m_iCommand == INFOBAR_STOP) {
        m_Back.PlayFromStart(1, -1, 1);
        m_Bar.PlayFromStart(1, -1, 1);
        EnterCounted(kPhases, INFOBAR_PHASE_CLOSE);
        m_iCommand = INFOBAR_NONE;
        // The rows stop running at once, so the closing phase just entered is held until the next
        // start. The sprites are still updated below, which lets their closing animation play on.
        m_iRunning = 0;
    }
    const float dt = FrameTimer_GetFrameDelta();
    if (m_iRunning != 0) {
        RunRows(kPhases);
    }
    for (CSprite* s : {&m_Back, &m_Bar}) {
        s->Evaluate(0);
        s->Update(dt);
    }
    return 1;
}

void CInfobar::Draw(int32_t layer)
{
    if (m_iLayoutBuilt == 0) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(layer);
    jbMatrix at;
    jbIdentityMatrix(&at);
    const jbVector by = {m_fPos[0], m_fPos[1], m_fPos[2]};
    jbMatrix moved;
    jbTranslateMatrix(&moved, &at, &by);
    if (m_Back.IsVisible()) {
        m_Back.Draw(&moved);
    }
    if (m_Bar.IsVisible()) {
        m_Bar.Draw(&moved);
    }
    // The caller's layer is put back before the early return below, so each path that changed it
    // also restores it.
    DrawLayer_Select(old);
    // Visibility decides here, not m_iRunning, so the text remains during closing for as long as
    // the back is visible.
    if (!m_Back.IsVisible() || m_iCount == 0) {
        return;
    }
    const SpriteElementValues* v = m_Bar.GetElementValues(kTextElement);
    FontPrint_Reset();
    FontPrint_SetLayer(layer);
    FontPrint_SetHAlign(0);
    FontPrint_SetVAlign(1);
    FontPrint_SetSize(26, 26);
    FontPrint_SetOverflow(0);
    FontPrint_SetFont(1);
    // With the back at 2000 this gives 1998, between the back and the bar at 1996.
    FontPrint_SetPriority(m_Back.GetPriority() - 2);
    const bool training = Infobar_IsTraining();
    FontPrint_SetMaxColumns(training ? 121 : 61);
    const float ex = v != nullptr ? v->x : 0.0f, ey = v != nullptr ? v->y : 0.0f;
    // In training the scroll offset replaces the element's x, so the text starts at 512 + 512 =
    // 1024. The element's y is used in both cases, and missing element values count as 0.
    const float x = m_fPos[0] + (training ? m_fScroll : ex);
    // The message goes through "%s" because it is delivered text: "100% %s" must print as it
    // stands and not be read as a format.
    FontPrint_PrintfF(x, m_fPos[1] + ey, "%s", m_aText[m_iCurrent]);
}

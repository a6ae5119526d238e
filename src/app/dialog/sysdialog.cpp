// sysdialog.cpp -- the system dialog manager (definition file, look-up) and the message boxes
#include "app/dialog/sysdialog.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>

#include "app/debuglog.h"
#include "app/dialog/dialogwindow.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "app/modecontrol.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/inifile.h"
#include "resource/soundmgr.h"

namespace {

// Opens numbered message boxes from a definition file and turns what the player does into a state:
// 0 running, 1 finished or first button, 2 second button. Opening looks the number up, fills in
// the arguments, splits off a heading if asked and creates the window; after that SysDialog_Update
// and SysDialog_Draw run each frame, and SysDialog_Close frees the window. The manager holds one
// definition and one message buffer, refilled by every look-up, and an open box keeps a pointer to
// that definition. A box without a definition counts as finished at once.
SysDiaMgr* g_pSysDiaMgr;
SysDialogHook g_hook = nullptr;
SysDialogAnswerHook g_answerHook = nullptr;

constexpr int32_t kWindowTextMax = 512; // 511 characters and the NUL
constexpr int32_t kHeadingMax = 256;
// Used in place of the file's touchskipmin while there is no manager; on the elapsed scale, 60 to
// the second, it is half a second.
constexpr float kNoManagerTouchSkip = 30.0f;

// Version of a definition file; 0 when it does not load.
int32_t FileVersion(const char* path)
{
    // A temporary reader, so that comparing versions leaves the manager's own file alone; Release
    // is reached on every path.
    CIniFile ini;
    ini.Init();
    int32_t version = 0;
    if (ini.LoadFile(path)) {
        if (ini.HasKey("Const", "version")) {
            version = ini.GetInt("Const", "version", 0);
        } else {
            DebugLog("SysDiaMgr getver error from file.");
            // Version 0: a copy with a version is read first (this one only when that one fails).
            DebugLog_Refused("SysDiaMgr", path, "no [Const] version, the other copy is read first");
        }
    }
    ini.Release();
    return version;
}

// Select 1 (Yes/No) and 2 (Yes) answer through the window's buttons.
bool HasAnswerButtons(const SysDiaDefinition* def) { return def->select == 1 || def->select == 2; }

} // namespace

// ---- manager ------------------------------------------------------------------------------

SysDiaMgr::~SysDiaMgr()
{
    // The global is cleared only if it still points here, so a manager destroyed late does not
    // wipe out the pointer to a newer one.
    if (g_pSysDiaMgr == this) {
        g_pSysDiaMgr = nullptr;
    }
    if (m_pIni != nullptr) {
        m_pIni->Release();
        delete m_pIni;
    }
}

// Returns 1 when a manager was made and 0 when one already exists, which is then left as it is and
// not loaded again.
int32_t SysDiaMgr_Create()
{
    if (g_pSysDiaMgr != nullptr) {
        return 0;
    }
    g_pSysDiaMgr = new SysDiaMgr(ModeControl_Get());
    SysDiaMgr_LoadIni(g_pSysDiaMgr);
    return 1;
}

int32_t SysDiaMgr_Delete()
{
    if (g_pSysDiaMgr == nullptr) {
        return 0;
    }
    g_pSysDiaMgr->Kill();
    g_pSysDiaMgr = nullptr;
    return 1;
}

SysDiaMgr* SysDiaMgr_Get() { return g_pSysDiaMgr; }

// Can be called again to reload. It clears everything read before, so pointers from earlier
// look-ups then see an empty definition and message, and a failed load leaves no old values
// behind.
void SysDiaMgr_LoadIni(SysDiaMgr* mgr)
{
    if (mgr->m_pIni != nullptr) {
        mgr->m_pIni->Release();
        delete mgr->m_pIni;
    }
    mgr->m_pIni = nullptr;
    mgr->m_iVersion = 0;
    mgr->m_iTouchSkipMin = 0;
    mgr->m_Definition = SysDiaDefinition{};
    mgr->m_szMessage[0] = '\0';

    int32_t shipped = FileVersion(SYSDIALOG_SHIPPED_INI);
    int32_t delivered = FileVersion(SYSDIALOG_DELIVERED_INI);
    mgr->m_pIni = new CIniFile;
    mgr->m_pIni->Init();
    // The delivered copy wins unless the shipped one is newer.
    const char* first = shipped > delivered ? SYSDIALOG_SHIPPED_INI : SYSDIALOG_DELIVERED_INI;
    const char* second = shipped > delivered ? SYSDIALOG_DELIVERED_INI : SYSDIALOG_SHIPPED_INI;
    // The second copy is tried only when the first does not load. If both fail, m_pIni still
    // points to a reader and the two numbers stay 0.
    if (!mgr->m_pIni->LoadFile(first) && !mgr->m_pIni->LoadFile(second)) {
        return;
    }
    if (mgr->m_pIni->HasKey("Const", "version")) {
        mgr->m_iVersion = mgr->m_pIni->GetInt("Const", "version", 0);
    }
    if (mgr->m_pIni->HasKey("Const", "touchskipmin")) {
        mgr->m_iTouchSkipMin = mgr->m_pIni->GetInt("Const", "touchskipmin", 0);
    }
}

// Selects the section, then copies its keys into the manager's single definition. The result is
// valid until the next look-up or reload overwrites it; a caller that needs the values longer has
// to copy them. Null means no manager, a kind other than 1 or 2, or no such section.
const SysDiaDefinition* SysDiaMgr_FindMessage(SysDiaMgr* mgr, int32_t kind, int32_t number)
{
    if (mgr == nullptr || mgr->m_pIni == nullptr || (kind != 1 && kind != 2)) {
        return nullptr;
    }
    char section[64];
    // Pads to at least three digits: kind 1 with number 7 gives "1_007", and number 1234 gives
    // "1_1234".
    StrFormat(section, sizeof(section), kind == 1 ? "1_%03d" : "2_%03d", number);
    CIniFile* ini = mgr->m_pIni;
    if (!ini->SelectSection(section)) {
        return nullptr;
    }
    SysDiaDefinition& def = mgr->m_Definition;
    def = SysDiaDefinition{};
    mgr->m_szMessage[0] = '\0';
    auto byteKey = [ini](const char* key, auto* field) {
        // An absent key leaves the field at its default from the reset above. The null section
        // name stands for the one picked by SelectSection, which therefore has to come first.
        if (ini->HasKey(nullptr, key)) {
            *field = static_cast<std::remove_pointer_t<decltype(field)>>(ini->GetInt(nullptr, key, 0));
        }
    };
    byteKey("id", &def.id);
    byteKey("type", &def.type);
    byteKey("select", &def.select);
    byteKey("time", &def.time);
    byteKey("timsel", &def.timeoutButton);
    byteKey("center", &def.center);
    byteKey("bright", &def.bright);
    byteKey("sp", &def.heading);
    if (ini->HasKey(nullptr, "message")) {
        const char* src = ini->GetString(nullptr, "message", "");
        int32_t n = 0;
        for (const char* p = src; *p != '\0' && n < int32_t(sizeof(mgr->m_szMessage)) - 1; p++) {
            // Turns the two characters backslash and n into one line break, and the extra p++
            // skips the n. The bound in the loop keeps the last byte for the NUL, so a longer
            // message is cut.
            if (p[0] == '\\' && p[1] == 'n') {
                mgr->m_szMessage[n++] = '\n';
                p++;
            } else {
                mgr->m_szMessage[n++] = *p;
            }
        }
        mgr->m_szMessage[n] = '\0';
    }
    // Set after the reset, which cleared it. It points at the manager's buffer even without a
    // message key, so the message is then empty, not null.
    def.message = mgr->m_szMessage;
    return &def;
}

// ---- message boxes ------------------------------------------------------------------------

void SysDialog_FormatMessage(char* out, int32_t size, const char* message, const SysDiaArg* args, int32_t count)
{
    if (size <= 0) {
        return;
    }
    std::string text;
    int32_t next = 0;
    for (const char* p = message != nullptr ? message : ""; *p != '\0'; p++) {
        if (p[0] != '%') {
            text += *p;
            continue;
        }
        char c = p[1];
        bool wantsText = c == 's' || c == 'S';
        if (c == '%') {
            text += '%';
            // Each branch that takes a conversion steps over its second character here; the loop
            // itself steps over the percent sign.
            p++;
        } else if ((wantsText || c == 'd') && next < count && (args[next].text != nullptr) == wantsText) {
            text += wantsText ? std::string(args[next].text) : std::to_string(args[next].number);
            next++;
            p++;
        } else {
            text += '%';
        }
    }
    // Cuts to size - 1 bytes, which leaves room for the NUL.
    size_t n = text.size() < size_t(size - 1) ? text.size() : size_t(size - 1);
    memcpy(out, text.data(), n);
    out[n] = '\0';
}

namespace {

// The box opened with its two arguments: a text, then a number or a second text.
int32_t OpenWith(CSysDialog* dialog, int32_t kind, int32_t number, int32_t priority, const SysDiaArg (&both)[2])
{
    const char* text = both[0].text;
    dialog->kind = kind;
    dialog->number = number;
    // Kind 2 moves the depth by 500 steps of 0.0001: priority 0 gives -0.96 instead of -1.01.
    dialog->priority = kind == 2 ? priority - 500 : priority;
    dialog->state = 0;
    dialog->elapsed = 0.0f;
    dialog->heading[0] = '\0';
    // The old pointer is dropped, not deleted, so a box that is used again has to go through
    // SysDialog_Close first.
    dialog->window = nullptr;
    dialog->definition = SysDiaMgr_FindMessage(g_pSysDiaMgr, kind, number);
    const SysDiaDefinition* def = dialog->definition;
    // Called before the test for a missing definition, so the hook hears of those boxes too, with
    // a 0 in that field.
    if (g_hook != nullptr) {
        g_hook({kind, number, text, both[1].text == nullptr ? both[1].number : 0, def != nullptr ? 1 : 0,
                both[1].text != nullptr ? both[1].text : ""});
    }
    if (def == nullptr) {
        // The box counts as finished, so SysDialog_GetAnswer gives 0 and a caller waiting for it
        // does not hang.
        dialog->state = 1;
        return 0;
    }

    const char* message = def->message;
    char windowText[kWindowTextMax];
    const char* lineBreak =
        def->heading ? static_cast<const char*>(memchr(message, '\n', strnlen(message, kHeadingMax))) : nullptr;
    if (lineBreak != nullptr) {
        // For "Title %s\nBody %d" the break is at 8: the first line becomes the heading and the
        // rest, "\nBody %d", keeps its break so that the window's text starts one line lower. The
        // heading used the text, so the rest begins with the second argument.
        int32_t j = int32_t(lineBreak - message);
        std::string first(message, size_t(j));
        int32_t textConversions = 0;
        for (size_t i = 0; i + 1 < first.size(); i++) {
            if (first[i] == '%' && (first[i + 1] == 's' || first[i + 1] == 'S')) {
                textConversions++;
            }
        }
        // The text argument went to the heading when its first line asked for it.
        std::string rest(lineBreak, strnlen(lineBreak, size_t(kWindowTextMax - 1 - j)));
        const SysDiaArg* restArgs = textConversions == 0 ? both : both + 1;
        int32_t restCount = textConversions == 0 ? 2 : (textConversions == 1 ? 1 : 0);
        SysDialog_FormatMessage(windowText, kWindowTextMax, rest.c_str(), restArgs, restCount);
        SysDialog_FormatMessage(dialog->heading, kHeadingMax, first.c_str(), both, 2);
    } else {
        // Also taken when a heading is wanted but no break lies in the first 256 bytes; the whole
        // message then goes into the window.
        SysDialog_FormatMessage(windowText, kWindowTextMax, message, both, 2);
    }

    float depth = Dialog_PriorityDepth(dialog->priority);
    // Type 1 gives flag 0 and with it frame clip 5; other types give clip 2.
    int32_t clipFlag = int32_t(def->type) - 1;
    // SysDialog_Draw casts the window by this same range of select, so the two tests have to
    // change together. Taking off 1 maps select 1, 2 and 3 to the button sets Yes and No, Yes, and
    // Skip.
    if (def->select >= 1 && def->select <= 3) {
        dialog->window = new CMessageWindow(windowText, depth, def->select - 1, clipFlag);
    } else {
        DialogPlacement at = {512.0f, 384.0f, depth, 1.0f};
        dialog->window = new CDialogWindow(at, 0.0f, 0.0f, windowText, clipFlag, 0);
    }
    if (kind == 2) {
        // The return value is the sound call's here and the kind otherwise, so whether the box
        // opened is better read from its state or window.
        return SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/Error.adx", 2, 239, 512.0f, 0);
    }
    return kind;
}

} // namespace

int32_t SysDialog_Open(CSysDialog* dialog, int32_t kind, int32_t number, int32_t priority, const char* text,
                       int32_t value)
{
    // A null text becomes "" because a null pointer would mark the argument as a number and a %s
    // would no longer accept it.
    const SysDiaArg both[2] = {{text != nullptr ? text : "", 0}, {nullptr, value}};
    return OpenWith(dialog, kind, number, priority, both);
}

int32_t SysDialog_OpenTexts(CSysDialog* dialog, int32_t kind, int32_t number, int32_t priority, const char* text,
                            const char* text2)
{
    const SysDiaArg both[2] = {{text != nullptr ? text : "", 0}, {text2 != nullptr ? text2 : "", 0}};
    return OpenWith(dialog, kind, number, priority, both);
}

int32_t SysDialog_Update(CSysDialog* dialog)
{
    if (dialog->state != 0) {
        return dialog->state;
    }
    const SysDiaDefinition* def = dialog->definition;
    int32_t t = def != nullptr ? def->time : 0;
    // A backstop 300 units, five seconds, after the limit: with time 10 the limit falls at 600 and
    // the box ends at 900 even if its window has not closed. Time 0 means no limit.
    if (t != 0 && dialog->elapsed >= float(t * 60 + 300)) {
        dialog->state = 1;
        return 1;
    }
    float before = dialog->elapsed;
    dialog->elapsed += FrameTimer_GetFrameDelta();
    CDialogWindow* window = dialog->window;
    if (window == nullptr || def == nullptr) {
        return dialog->state;
    }
    float limit = float(t * 60);
    if (t != 0 && before < limit && dialog->elapsed >= limit) {
        // Happens before window->Update below, so the automatic press or the closing already takes
        // effect in this frame.
        SysDialog_Expire(dialog);
    }
    // Asked in every frame while the box runs; a negative value means no answer yet. Without
    // answer buttons any other value just closes the window.
    if (const int32_t answer = g_answerHook != nullptr ? g_answerHook(dialog) : -1; answer >= 0) {
        if (HasAnswerButtons(def)) {
            window->AutoSelect(answer);
        } else {
            window->StartClose();
        }
    }
    if (!HasAnswerButtons(def) && def->touchSkip != 0) {
        float minimum = g_pSysDiaMgr != nullptr ? float(g_pSysDiaMgr->m_iTouchSkipMin) : kNoManagerTouchSkip;
        App_Links().TouchPanel_SelectState(0);
        // The minimum wait keeps a touch left over from the screen before from dismissing the box
        // as soon as it appears.
        if (dialog->elapsed > minimum && App_Links().TouchPanel_IsTouching()) {
            window->StartClose();
        }
    }
    window->Update();
    if (HasAnswerButtons(def)) {
        // Stays -1 until the window is fully closed, so the box keeps running, and being drawn,
        // through the closing clips.
        int32_t result = window->GetResult();
        if (result == 0) {
            dialog->state = 1;
        } else if (result == 1) {
            dialog->state = 2;
        }
    } else if (window->m_iState == DIALOG_CLOSED) {
        dialog->state = 1;
    }
    return dialog->state;
}

void SysDialog_Draw(CSysDialog* dialog)
{
    CDialogWindow* window = dialog->window;
    if (dialog->state != 0 || window == nullptr) {
        return;
    }
    window->Draw();
    const SysDiaDefinition* def = dialog->definition;
    if (def == nullptr) {
        return;
    }
    DrawLayer_Select(64);
    uint16_t old = Dialog_RaisePriority();
    if (def->bright) {
        CSprite& tone = window->m_ToneDownSprite;
        // The tone-down starts with the first drawn frame. State 1 prevents a restart in the next
        // one and lets UpdateCommon move on to the shown clip when the fade ends.
        if (window->m_iToneDownState == 0) {
            tone.SetVisible(1);
            window->m_iToneDownState = 1;
            tone.SetClip(0);
            tone.SetLoop(0);
            tone.SetFrame(0.0f);
            tone.SetDepth(window->m_fDepth - 0.0001f);
        }
        tone.Draw(nullptr);
    }
    if (dialog->heading[0] != '\0') {
        // The window's text begins with the heading's line break: its line 1 is the message's
        // first. A heading 48 above the window's middle lies over that line wherever the text is
        // centred below it, so it stands 48 above the line itself.
        const bool message = def->select >= 1 && def->select <= 3;
        // Worked out before the size is set to 48, because the line height comes from the
        // printer's present cell, which window->Draw has just left in the style of the text.
        const float lineOne = message ? static_cast<const CMessageWindow*>(window)->MessageLineY(1)
                                      : Dialog_TextLineY(window->m_pText != nullptr ? window->m_pText : "",
                                                         float(int32_t(window->m_fY - window->m_fHeight * 0.5f)), 1);
        Dialog_SetTextStyle(window->m_fDepth + 0.0001f, window->m_fAlpha);
        FontPrint_SetSize(48, 48);
        FontPrint_Printf(int32_t(window->m_fX), int32_t(lineOne - 48.0f), "%s", dialog->heading);
    }
    Dialog_RestorePriority(old);
}

// -1 while the box runs, 1 for the second button, and 0 for every other ending, a missing
// definition and the backstop included.
int32_t SysDialog_GetAnswer(const CSysDialog* dialog)
{
    if (dialog->state == 0) {
        return -1;
    }
    return dialog->state == 2 ? 1 : 0;
}

void SysDialog_StartClose(CSysDialog* dialog)
{
    if (dialog->window != nullptr) {
        dialog->window->StartClose();
    }
}

void SysDialog_Expire(CSysDialog* dialog)
{
    if (dialog->window == nullptr || dialog->definition == nullptr) {
        return;
    }
    if (HasAnswerButtons(dialog->definition)) {
        // The index wraps inside the window, so a Yes-only box presses Yes whatever number the
        // definition holds.
        dialog->window->AutoSelect(dialog->definition->timeoutButton);
    } else {
        dialog->window->StartClose();
    }
}

void SysDialog_Close(CSysDialog* dialog)
{
    // Deleting null does nothing, so a second call is harmless. State and definition stay as they
    // are, and the answer can still be read afterwards.
    delete dialog->window;
    dialog->window = nullptr;
}

const char* SysDialog_FormatAmPm()
{
    // One buffer for all calls: the next call overwrites the text, and when the times cannot be
    // had the last text, or this first one, is returned.
    static char s_szBuffer[32] = "ＡＭ７：００";
    AppGameParamTimes times;
    if (!App_Links().GameParam_GetTimes(&times)) {
        return s_szBuffer;
    }
    int32_t v = times.maintetime[2];
    // The value holds hours times 100 plus minutes. 1930 gives 730 and prints as ＰＭ７：３０; 2230
    // gives 1030, whose leading 1 goes into its own string; 1200 gives 0 and prints as ＰＭ０：００.
    int32_t b = v % 1200;
    // Full-width digits are the Shift-JIS pairs 0x82, 0x4F + digit.
    auto digit = [](int32_t d, char* out) {
        out[0] = char(0x82);
        out[1] = char(0x4F + d);
        out[2] = '\0';
    };
    char one[3] = "", hour[3], tens[3], units[3];
    if (b >= 1000) {
        digit(1, one);
    }
    digit((b / 100) % 10, hour);
    digit((b / 10) % 10, tens);
    digit(b % 10, units);
    StrFormat(s_szBuffer, sizeof(s_szBuffer), "%s%s%s：%s%s", v < 1200 ? "ＡＭ" : "ＰＭ", one, hour, tens, units);
    return s_szBuffer;
}

// There is one slot, so a new hook replaces the old one, which is returned for the caller to put
// back later; null switches the call off.
SysDialogHook SysDialog_SetHook(SysDialogHook hook)
{
    const SysDialogHook old = g_hook;
    g_hook = hook;
    return old;
}

SysDialogAnswerHook SysDialog_SetAnswerHook(SysDialogAnswerHook hook)
{
    const SysDialogAnswerHook old = g_answerHook;
    g_answerHook = hook;
    return old;
}

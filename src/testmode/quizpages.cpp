// quizpages.cpp -- the quiz data pages: status lines, the file-by-file check (two frames a file),
// the version list and the deletion of the delivered quiz data
#include "testmode/quizpages.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host/log/vqlog.h"
#include "host/runner.h"
#include "host/sysroot.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"

// Shared by all objects of the class and not reset on leaving, so visits add up for as long as the
// program runs.
int32_t TCL_QUIZ_MENU::s_iEntries = 0;

namespace {

constexpr int32_t kLayer = 61;
constexpr char kSeparator[] = "---------+------------";
// Set when a deletion finished: QUIZ DATA TEST refreshes, QUIZ DATA INITIALIZE closes.
int32_t g_iRefresh = 0;
// Both flags are raised by the deletion page and lowered by the page that acts on them, so each
// deletion is answered once by each page.
int32_t g_iCleared = 0;

// The delivered quiz data the deletion removes: every file of these folders with a dot in its name.
const struct {
    const char* dir;
    // A shell pattern. The last entry is narrower than the others, so other files in that folder
    // stay.
    const char* files;
} kDeleted[] = {
    {"/home/disk1//share/quiz/data/", "*.*"},
    {"/home/disk1//share/quiz/ini/", "*.*"},
    {"/home/disk1//share/fdc/", "quizpack*.*"},
};

void Close(TCL_MENU& page)
{
    // A page that no runner holds is left as it is.
    if (TCL_TEST* runner = page.GetTest()) {
        runner->RequestClose();
    }
}

// The lists' grid: columns of 24 lines, 320 pixels apart, at three quarters of the height.
void BeginList()
{
    FontPrint_Reset();
    FontPrint_SetScale(1.0f, 0.75f);
}
void ListLine(int32_t k, const std::string& text)
{
    FontPrint_Printf((k / 24) * 320 + 40, (k % 24) * 26 + 70, "%s", text.c_str());
}
std::string Colour(char c) { return std::string("\x1e") + c; }

// Title at column 28, the guide 17 rows below when it belongs to the page.
void DrawHead(TCL_TITLE_ITEM& title, TCL_GUIDE_ITEM* guide, TCL_POS pos)
{
    pos.x = 28;
    title.Draw(pos);
    if (guide != nullptr) {
        guide->Draw(TCL_POS{pos.x, pos.y + 17});
    }
}

// Whether a special-genre pack record is one the check takes: in use, enabled and not the day's.
bool PackChecked(int32_t j, int32_t spCode, bool listedOnly)
{
    const QuizPrevPack* p = QuizMgr_GetSpPack(j);
    // The day's pack is left out because it is checked and listed as SP_FILE. listedOnly also asks
    // for a second value other than 0; drawing uses it and checking does not, so a pack can be
    // checked without being listed.
    return p != nullptr && p->used != 0 && p->keep != 0 && (!listedOnly || p->second != 0) && p->packNumber != spCode;
}

} // namespace

// The colour code is written in octal because such an escape ends after three digits. In
// hexadecimal the colour digit that follows would be taken into the same character.
const char* QuizStatus_Text(int32_t status)
{
    // The colour code (0x1E and one colour character) first: green, red, light blue, yellow.
    static const char* const kTexts[] = {
        "", "\0364OK", "\0362ERROR 1", "\0362ERROR 2", "\0362ERROR 3", "\036ANOT FOUND", "\0366CHECKING..."};
    // A status outside the table gives an empty text. A new status needs its text at the same
    // index, and the upper bound has to follow the last one.
    return status >= 0 && status <= QUIZSTATUS_CHECKING ? kTexts[status] : "";
}

// ---- QUIZ DATA TEST ----

TCL_QUIZ_MENU::TCL_QUIZ_MENU()
{
    // The casts give the braced list a single element type, which the loop needs because the items
    // are of different classes.
    for (TCL_ITEM* i :
         {static_cast<TCL_ITEM*>(&m_SettingVersion), static_cast<TCL_ITEM*>(&m_SpGenreCode),
          static_cast<TCL_ITEM*>(&m_SpGenreStatus), static_cast<TCL_ITEM*>(&m_CheckLink),
          static_cast<TCL_ITEM*>(&m_DetailLink), static_cast<TCL_ITEM*>(&m_ClearLink),
          static_cast<TCL_ITEM*>(&m_TodayLink), static_cast<TCL_ITEM*>(&m_Exit), static_cast<TCL_ITEM*>(&m_Guide)}) {
        i->SetAlign(TCL_ALIGN_CENTRE);
    }
    for (TCL_ITEM* i :
         {static_cast<TCL_ITEM*>(&m_Title), static_cast<TCL_ITEM*>(&m_SettingVersion),
          static_cast<TCL_ITEM*>(&m_SpGenreCode), static_cast<TCL_ITEM*>(&m_SpGenreStatus),
          static_cast<TCL_ITEM*>(&m_Blank), static_cast<TCL_ITEM*>(&m_CheckLink), static_cast<TCL_ITEM*>(&m_DetailLink),
          static_cast<TCL_ITEM*>(&m_ClearLink), static_cast<TCL_ITEM*>(&m_TodayLink), static_cast<TCL_ITEM*>(&m_Exit),
          static_cast<TCL_ITEM*>(&m_Blank2), static_cast<TCL_ITEM*>(&m_Blank3), static_cast<TCL_ITEM*>(&m_Guide)}) {
        AddItem(i);
    }
    // Hidden until Refresh finds enough entries. Nothing on this page hides them again.
    m_DetailLink.SetVisible(0);
    m_ClearLink.SetVisible(0);
    m_TodayLink.SetVisible(0);
    SetCursor(-1);
}

void TCL_QUIZ_MENU::Refresh()
{
    char line[TCL_TEXT_SIZE];
    snprintf(line, sizeof(line), "QUIZ SETTING VERSION       %s", QuizMgr_GetSettingVersion());
    m_SettingVersion.SetText(line);
    // The code line and the status line ask with different first arguments, so a code can be shown
    // while the status is still NOT READY.
    const int32_t code = QuizMgr_GetSpGenreCode(1, 0, 0);
    if (code > 0) {
        snprintf(line, sizeof(line), "SPECIAL GENRE CODE     %8d", code);
    } else {
        snprintf(line, sizeof(line), "%s", "SPECIAL GENRE CODE         ----");
    }
    m_SpGenreCode.SetText(line);
    snprintf(line, sizeof(line), "SPECIAL GENRE STATUS  %s",
             QuizMgr_GetSpGenreCode(0, 0, 0) != 0 ? "    READY" : "NOT READY");
    m_SpGenreStatus.SetText(line);
    // Strictly greater: with a count of n the links appear on entry n + 1. A refresh after a
    // deletion does not count as an entry.
    if (s_iEntries > kQuizDataUnlockCount) {
        m_DetailLink.SetVisible(1);
        m_ClearLink.SetVisible(1);
        m_TodayLink.SetVisible(1);
    }
}

void TCL_QUIZ_MENU::OnEnter()
{
    // Counted before Refresh, so the entry that passes the limit already shows the links.
    ++s_iEntries;
    // The data is reloaded first, because Refresh prints what the manager holds at that moment.
    QuizMgr_ReloadData();
    Refresh();
}

void TCL_QUIZ_MENU::Process(uint32_t flags)
{
    TCL_MENU::Process(flags);
    if (g_iRefresh != 0) {
        // Lowered before the refresh, so one deletion refreshes the lines once and not on every
        // frame.
        g_iRefresh = 0;
        Refresh();
    }
    DrawLayer_Select(kLayer);
}

void TCL_QUIZ_MENU::OnExit() { VqLogDebug("TCL_QUIZ_MENU::OnExit\n"); }

// ---- QUIZ DATA CHECK ----

TCL_QUIZ_CHECK_MENU::TCL_QUIZ_CHECK_MENU() { AddItem(&m_Title); }

void TCL_QUIZ_CHECK_MENU::OnEnter()
{
    VqLogDebug("TCL_QUIZ_CHECK_MENU::OnEnter\n");
    // -1 means that no file is waiting for its check. Phase 0 goes through the files and phase 1
    // through the special-genre packs.
    m_iChecking = -1;
    m_iNext = 0;
    m_iDone = 0;
    m_iPhase = 0;
    // Status 0 has an empty text, so lines not reached yet show only their name.
    memset(m_aFileStatus, 0, sizeof(m_aFileStatus));
    memset(m_aPackStatus, 0, sizeof(m_aPackStatus));
    // The guide (and with it the way out) comes back only when the check has finished.
    while (m_iCount > 1) {
        // Only the title from the constructor stays. A finished run leaves the guide in the list,
        // and the next run would add it a second time.
        RemoveLastItem();
    }
    QuizMgr_LoadData(g_pQuizMgr);
}

void TCL_QUIZ_CHECK_MENU::OnExit() { VqLogDebug("TCL_QUIZ_CHECK_MENU::OnExit\n"); }

// Each call does one small step: it marks an entry as CHECKING, or runs the check of the entry
// marked by the call before. With two slots, a special genre and no packs, calls 1 to 4 handle the
// slots, 5 and 6 the special file, 7 changes the phase and 8 finishes.
void TCL_QUIZ_CHECK_MENU::Step()
{
    const int32_t spCode = QuizMgr_GetSpGenreCode(1, 0, 0);
    if (m_iChecking >= 0) {
        // Its line showed CHECKING... for one frame.
        if (m_iPhase == 0) {
            // The status array counts from 0 and the slots from 1, so index 0 holds the result of
            // slot 1.
            m_aFileStatus[m_iChecking] = QuizMgr_CheckSlot(m_iChecking + 1, 0);
        } else if (PackChecked(m_iChecking, spCode, false)) {
            // A pack that is refused here keeps the CHECKING status. That does not show, because
            // Draw applies the same conditions and one more.
            m_aPackStatus[m_iChecking] = QuizMgr_CheckSpPack(m_iChecking, 0);
        }
        m_iChecking = -1;
        return;
    }
    if (m_iDone != 0) {
        return;
    }
    if (m_iPhase == 0) {
        // Disabled slots are stepped through as well and take their two frames; Draw leaves out
        // their lines.
        if (m_iNext < QuizMgr_GetLastSlot()) {
            m_iChecking = m_iNext++;
            m_aFileStatus[m_iChecking] = QUIZSTATUS_CHECKING;
        } else if (m_iNext != SP_FILE && spCode != 0) {
            // Besides being the index, this value records that the special file has had its turn,
            // so the next pass goes on to the packs.
            m_iNext = SP_FILE;
            m_iChecking = SP_FILE;
            m_aFileStatus[SP_FILE] = QUIZSTATUS_CHECKING;
        } else {
            m_iPhase = 1;
            m_iNext = 0;
        }
        return;
    }
    if (m_iNext < QuizMgr_GetSpPackCount()) {
        m_iChecking = m_iNext++;
        m_aPackStatus[m_iChecking] = QUIZSTATUS_CHECKING;
    } else {
        // Set once, after which Step returns early on every frame until OnEnter starts a new run.
        m_iDone = 1;
        AddItem(&m_Guide);
    }
}

void TCL_QUIZ_CHECK_MENU::Process(uint32_t flags)
{
    DrawLayer_Select(kLayer);
    TCL_MENU::Process(flags);
    Step();
}

TCL_POS TCL_QUIZ_CHECK_MENU::Draw(TCL_POS pos)
{
    DrawHead(m_Title, m_iDone != 0 ? &m_Guide : nullptr, pos);
    BeginList();
    int32_t k = 0;
    // Asks for one separator before the first listed pack, and only if something stands above it.
    // Without slots and a special genre the list starts directly with the packs.
    bool separatorDue = false;
    const std::string bar = Colour('7') + "| ";
    for (int32_t n = 1; n <= QuizMgr_GetLastSlot(); ++n) {
        const char* name = QuizMgr_GetSlotName(n);
        if (QuizMgr_IsSlotEnabled(n) == 0 || name == nullptr || name[0] == '\0') {
            continue;
        }
        char head[32];
        snprintf(head, sizeof(head), "%8s ", name);
        // k grows only for lines really drawn, so skipped slots leave no gaps, while the status is
        // still found by slot number.
        ListLine(k++, head + bar + QuizStatus_Text(m_aFileStatus[n - 1]));
        separatorDue = true;
    }
    const int32_t spCode = QuizMgr_GetSpGenreCode(1, 0, 0);
    if (spCode != 0) {
        ListLine(k++, kSeparator);
        char head[32];
        snprintf(head, sizeof(head), "SPG %04d ", spCode);
        ListLine(k++, Colour('F') + head + bar + QuizStatus_Text(m_aFileStatus[SP_FILE]));
        separatorDue = true;
    }
    for (int32_t j = 0; j < QuizMgr_GetSpPackCount(); ++j) {
        if (!PackChecked(j, spCode, true)) {
            continue;
        }
        if (separatorDue) {
            ListLine(k++, kSeparator);
            separatorDue = false;
        }
        char head[32];
        // The record is not null here, since PackChecked has already refused a missing one.
        snprintf(head, sizeof(head), "SPG %04d ", QuizMgr_GetSpPack(j)->packNumber);
        ListLine(k++, Colour('H') + head + bar + QuizStatus_Text(m_aPackStatus[j]));
    }
    return pos;
}

// ---- QUIZ VERSION CHECK ----

TCL_QUIZ_VERSION_MENU::TCL_QUIZ_VERSION_MENU()
{
    AddItem(&m_Title);
    AddItem(&m_Guide);
}

void TCL_QUIZ_VERSION_MENU::OnEnter()
{
    VqLogDebug("TCL_QUIZ_VERSION_MENU::OnEnter\n");
    // Versions are read once on entry and Draw prints the stored copies. Slots that are not
    // enabled stay at 0.
    memset(m_aVersions, 0, sizeof(m_aVersions));
    for (int32_t n = 1; n <= QuizMgr_GetLastSlot(); ++n) {
        if (QuizMgr_IsSlotEnabled(n) != 0) {
            m_aVersions[n - 1] = QuizMgr_GetSlotVersion(n);
        }
    }
    if (QuizMgr_GetSpGenreCode(1, 0, 0) != 0) {
        // Slot 64 belongs to the special genre and goes to index 63, by the same n - 1 rule as the
        // other slots.
        m_aVersions[63] = QuizMgr_GetSlotVersion(64);
    }
}

void TCL_QUIZ_VERSION_MENU::OnExit() { VqLogDebug("TCL_QUIZ_VERSION_MENU::OnExit\n"); }

void TCL_QUIZ_VERSION_MENU::Process(uint32_t flags)
{
    TCL_MENU::Process(flags);
    DrawLayer_Select(kLayer);
}

TCL_POS TCL_QUIZ_VERSION_MENU::Draw(TCL_POS pos)
{
    DrawHead(m_Title, &m_Guide, pos);
    BeginList();
    int32_t k = 0;
    for (int32_t n = 1; n <= QuizMgr_GetLastSlot(); ++n) {
        const char* name = QuizMgr_GetSlotName(n);
        if (QuizMgr_IsSlotEnabled(n) == 0 || name == nullptr || name[0] == '\0') {
            continue;
        }
        char line[64];
        // Slot 3 with version 12 gives "03/", the name set right in eight columns, then
        // ":0000000012".
        snprintf(line, sizeof(line), "%02d/%8s:%010d", n, name, m_aVersions[n - 1]);
        ListLine(k++, line);
    }
    const int32_t spCode = QuizMgr_GetSpGenreCode(1, 0, 0);
    if (spCode != 0) {
        char line[64];
        snprintf(line, sizeof(line), "SP (%4d) : %010d", spCode, m_aVersions[63]);
        ListLine(k, line);
    }
    return pos;
}

// ---- QUIZ DATA INITIALIZE ----

TCL_QUIZ_CLEAR_MENU::TCL_QUIZ_CLEAR_MENU()
{
    m_Yes.SetAlign(TCL_ALIGN_CENTRE);
    m_No.SetAlign(TCL_ALIGN_CENTRE);
    m_Guide.SetAlign(TCL_ALIGN_CENTRE);
    for (TCL_ITEM* i : {static_cast<TCL_ITEM*>(&m_Title), &m_Blank, static_cast<TCL_ITEM*>(&m_Yes),
                        static_cast<TCL_ITEM*>(&m_No), &m_Blank2, &m_Blank3, &m_Guide}) {
        AddItem(i);
    }
    SetCursor(1);
}

void TCL_QUIZ_CLEAR_MENU::OnEnter() { VqLogDebug("TCL_QUIZ_CLEAR_MENU::OnEnter\n"); }
void TCL_QUIZ_CLEAR_MENU::OnExit() { VqLogDebug("TCL_QUIZ_CLEAR_MENU::OnExit\n"); }

void TCL_QUIZ_CLEAR_MENU::Process(uint32_t flags)
{
    TCL_MENU::Process(flags);
    DrawLayer_Select(kLayer);
    if (g_iCleared != 0) {
        // Lowered before closing, otherwise the page would close itself at once on the next visit.
        g_iCleared = 0;
        Close(*this);
    }
}

TCL_QUIZ_CLEAR_EXEC_MENU::TCL_QUIZ_CLEAR_EXEC_MENU()
{
    m_Guide.SetAlign(TCL_ALIGN_MIDDLE);
    AddItem(&m_Title);
    AddItem(&m_Guide);
}

void TCL_QUIZ_CLEAR_EXEC_MENU::OnEnter()
{
    m_iFrames = 0;
    for (const auto& d : kDeleted) {
        // Only the folder is quoted. The pattern has to stay outside the quotes for the shell to
        // expand it; inside them rm would look for a file with a literal star in its name.
        Cmd_System("rm " + Cmd_Quote(SysRoot_Path(d.dir)) + d.files);
    }
    // Comes after the removals, so that the manager reads the folders as they are now.
    QuizMgr_ReloadData();
}

void TCL_QUIZ_CLEAR_EXEC_MENU::OnExit()
{
    TCL_MENU::OnExit();
    m_iFrames = 0;
}

void TCL_QUIZ_CLEAR_EXEC_MENU::Process(uint32_t flags)
{
    TCL_MENU::Process(flags);
    // The count is raised before the test, so the page can close from its 61st frame on. While
    // TCL_FLAG_EXIT is set nothing happens, but the frames still count.
    if (++m_iFrames > 60 && (flags & TCL_FLAG_EXIT) == 0) {
        Close(*this);
        // Raised only when this page closes, so the question page closes and the status lines
        // refresh after the message has had its time.
        g_iCleared = 1;
        g_iRefresh = 1;
    }
}

TCL_POS TCL_QUIZ_CLEAR_EXEC_MENU::Draw(TCL_POS pos)
{
    // This replaces the base class's drawing, so the method puts out just this one text, and
    // nothing when there is no current drawer.
    if (TCL_DRAW* draw = TCL_DRAW_GetCurrent()) {
        draw->DrawText(TCL_POS{pos.x, pos.y + 8}, "COMPLETED", TCL_WHITE, TCL_ALIGN_MIDDLE, 0);
    }
    return pos;
}

// settingpages.cpp -- CLOSE SETTING, GAME ASSIGNMENTS, the two LOCAL EVENT pages and DOWNLOAD STATUS
//
// [SECTION] settings  [SECTION] close setting  [SECTION] game assignments  [SECTION] local event
// [SECTION] download status
#include "testmode/settingpages.h"

#include <cstdint>
#include <cstdio>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/sysinfo.h"
#include "gameparam/gameparam.h"
#include "network/system/net_time.h"
#include "quizdata/quizcheck.h"
#include "quizdata/quizmgr.h"
#include "screens/entry/entryservices.h"
#include "screens/notices/localevent.h"
#include "testmode/testmode.h"

// ---- [SECTION] settings ----

void Tcl_TakeSetting(TCL_TOGGLE_ITEM& toggle, int32_t stored, const char* name)
{
    // As stored: a value past the options shows the last one and goes back unchanged unless the
    // line is decided.
    if (toggle.m_pValue != nullptr) {
        *toggle.m_pValue = uint8_t(stored);
    }
    // The byte is already narrowed when this test runs, so the check and the log use the full int:
    // a stored 5 on a two-option line is kept as 5 and logged, and -1 is kept as 255 and logged as
    // -1.
    if (stored < 0 || stored >= toggle.m_iCount) {
        DebugLog("TestMenu: %s %d is not one of its %d options", name, stored, toggle.m_iCount);
    }
}

namespace {

// The index is the stored byte, 0 for OFF and 1 for ON. The closing null ends the list and is not
// an option.
const char* const kOffOn[] = {"        OFF", "         ON", nullptr};

} // namespace

// ---- [SECTION] close setting ----

namespace {

// Process compares the byte with 1, so WEEK has to stay at index 1.
const char* const kScheduleTypes[] = {"DAY  ", "WEEK ", nullptr};
// Index 0 is the time for every day and 1 to 7 are Sunday to Saturday. m_Times, the line arrays
// and the CLOSE_TIMES bytes use the same index, so the order here can't change alone.
const char* const kHourLabels[] = {"HOURS              ", "(SUN) HOURS        ", "(MON) HOURS        ",
                                   "(TUE) HOURS        ", "(WED) HOURS        ", "(THU) HOURS        ",
                                   "(FRI) HOURS        ", "(SAT) HOURS        "};
const char* const kMinuteLabels[] = {"MINUTES            ", "(SUN) MINUTES      ", "(MON) MINUTES      ",
                                     "(TUE) MINUTES      ", "(WED) MINUTES      ", "(THU) MINUTES      ",
                                     "(FRI) MINUTES      ", "(SAT) MINUTES      "};
// This is both the top step of the hour line and the value that means no closing. GetText shows
// ALLTIME from 31 upwards, but ShowTime hides the minutes only at exactly 31.
constexpr int32_t kNoClosingHour = 31;

} // namespace

// isHour picks the whole behaviour of the line: start 23 in a range of 19 to 31, or start 45 in a
// range of 0 to 59. OnDecide and GetText test the same flag for the step and the ALLTIME text.
TCL_CLOSE_TIME_VALUE_ITEM::TCL_CLOSE_TIME_VALUE_ITEM(const char* label, int32_t isHour)
    : TCL_CURSOR_ITEM(label), m_iIsHour(isHour), m_iInitial(isHour ? 23 : 45), m_iMin(isHour ? 19 : 0),
      m_iMax(isHour ? kNoClosingHour : 59)
{
}

// The item keeps the pointer and writes through it at once, so it must not be null and the int
// must outlive the item. Bind before loading stored values, because a later call would overwrite
// them with the initial ones.
void TCL_CLOSE_TIME_VALUE_ITEM::Bind(int32_t* value)
{
    m_pValue = value;
    *m_pValue = m_iInitial;
}

// The text is built in the item's own buffer, so the returned pointer holds good only until the
// next call on the same item.
const char* TCL_CLOSE_TIME_VALUE_ITEM::GetText()
{
    // The base text brings the cursor mark and the label; the value is appended to it.
    const char* cursor = TCL_CURSOR_ITEM::GetText();
    if (m_pValue == nullptr) {
        snprintf(m_szValueText, sizeof(m_szValueText), "%s      ", cursor);
    } else if (m_iIsHour != 0 && *m_pValue >= m_iMax) {
        snprintf(m_szValueText, sizeof(m_szValueText), "%s ALLTIME", cursor);
    } else {
        // A space, two digits and five spaces fill the same eight columns as " ALLTIME", so the
        // centred line keeps its width when the hour reaches 31.
        snprintf(m_szValueText, sizeof(m_szValueText), "%s %02d     ", cursor, *m_pValue);
    }
    return m_szValueText;
}

// One press moves the value one step, and anything past the maximum restarts at the minimum. Hour
// 31 becomes 32 and wraps to 19, minute 45 becomes 60 and wraps to 0, and a stored hour of 82 also
// lands on 19.
void TCL_CLOSE_TIME_VALUE_ITEM::OnDecide()
{
    if (m_pValue == nullptr) {
        return;
    }
    *m_pValue += m_iIsHour != 0 ? 1 : 15;
    if (*m_pValue > m_iMax) {
        *m_pValue = m_iMin;
    }
    // The mark records that the line was decided, not that its value differs. Four presses on a
    // minute line bring the value back, yet OnExit still saves.
    SetChanged(1);
}

// Lines for all eight times are added once and stay in the menu for its whole life. Switching
// between DAY and WEEK only changes which of them are visible, so the item order here is the row
// order of both layouts.
TCL_CLOSE_SETTING_MENU::TCL_CLOSE_SETTING_MENU() : m_TypeLine("SCHEDULE TYPE        ", &m_uType, kScheduleTypes)
{
    m_TypeLine.SetAlign(TCL_ALIGN_CENTRE);
    m_Exit.SetAlign(TCL_ALIGN_CENTRE);
    m_Guide.SetAlign(TCL_ALIGN_CENTRE);
    AddItem(&m_Title);
    AddItem(&m_TypeLine);
    for (int i = 0; i < TIMES; ++i) {
        m_pHours[i] = std::make_unique<TCL_CLOSE_TIME_VALUE_ITEM>(kHourLabels[i], 1);
        m_pMinutes[i] = std::make_unique<TCL_CLOSE_TIME_VALUE_ITEM>(kMinuteLabels[i], 0);
        m_pSpacers[i] = std::make_unique<TCL_ITEM>(" ");
        // Bind puts 23 and 45 into the time, which gives ShowTime below a defined hour to read.
        // OnEnter replaces both with the stored values.
        m_pHours[i]->Bind(&m_Times[i].m_iHour);
        m_pMinutes[i]->Bind(&m_Times[i].m_iMinute);
        m_pHours[i]->SetAlign(TCL_ALIGN_CENTRE);
        m_pMinutes[i]->SetAlign(TCL_ALIGN_CENTRE);
        AddItem(m_pHours[i].get());
        AddItem(m_pMinutes[i].get());
        AddItem(m_pSpacers[i].get());
        // ShowTime touches the hour, minute and spacer items, so all three must exist by now.
        // Every time starts hidden until Process picks the ones to show.
        ShowTime(i, false);
    }
    AddItem(&m_Blank);
    AddItem(&m_Exit);
    AddItem(&m_Blank);
    AddItem(&m_Guide);
    SetCursor(-1);
}

// A shown time takes two rows in either case: the hour line plus the minute line, or the hour line
// plus the spacer. The rows below therefore don't jump when an hour reaches or leaves 31.
void TCL_CLOSE_SETTING_MENU::ShowTime(int i, bool shown)
{
    const bool none = m_Times[i].m_iHour == kNoClosingHour;
    m_pHours[i]->SetVisible(shown ? 1 : 0);
    m_pMinutes[i]->SetVisible(shown && !none ? 1 : 0);
    m_pSpacers[i]->SetVisible(shown && none ? 1 : 0);
}

void TCL_CLOSE_SETTING_MENU::Process(uint32_t flags)
{
    // The base runs first, so the visibility set below follows the type and hours as they stand
    // after this step.
    TCL_MENU::Process(flags);
    // Only 1 selects the weekday lines. Any other stored type, 5 for example, gets the every-day
    // line.
    const bool week = m_uType == 1;
    ShowTime(0, !week);
    for (int i = 1; i < TIMES; ++i) {
        ShowTime(i, week);
    }
}

// The page edits a private copy of the settings record. The times are unpacked from it here and
// packed into it again in OnExit; nothing in between touches the stored record.
void TCL_CLOSE_SETTING_MENU::OnEnter()
{
    // When Load reports failure the page starts from the default closing times.
    if (m_Data.Load() < 0) {
        m_Data.ResetCloseTimes();
    }
    Tcl_TakeSetting(m_TypeLine, m_Data.m_Data[Tcl_UserData::CLOSE_TYPE], "SCHEDULE TYPE");
    // Each byte holds quarter hours counted from 19:00. Code 22 is five full hours and two
    // quarters, which decodes to 24:30.
    for (int i = 0; i < TIMES; ++i) {
        const uint8_t code = m_Data.m_Data[Tcl_UserData::CLOSE_TIMES + i];
        m_Times[i].m_iHour = m_Data.DecodeCloseHour(code);
        // An hour past 31 (a byte above 51) stays as stored: ALLTIME, its minute line shown, the
        // byte written back unchanged unless the line is decided.
        m_Times[i].m_iMinute = m_Data.DecodeCloseMinute(code);
        // The items outlive a visit, so marks left from the last one would make an untouched page
        // save again.
        m_pHours[i]->SetChanged(0);
        m_pMinutes[i]->SetChanged(0);
    }
    // This only logs; 24:00 is five hours after 19:00 and encodes to 20.
    DebugLog("Encode Hour 24 -> %d", m_Data.EncodeCloseTime(24, 0));
}

// The type counts as changed when its value differs from the loaded one, so DAY, WEEK, DAY is no
// change. The times go by the marks of their lines instead.
void TCL_CLOSE_SETTING_MENU::OnExit()
{
    bool changed = false;
    if (m_uType != m_Data.m_Data[Tcl_UserData::CLOSE_TYPE]) {
        m_Data.m_Data[Tcl_UserData::CLOSE_TYPE] = m_uType;
        changed = true;
    }
    for (int i = 0; i < TIMES; ++i) {
        // Every time is packed again, decided or not. That is harmless because the coding goes
        // both ways without loss: byte 255 unpacks to 82:45, and 63 hours of four quarters plus
        // three give 255 again.
        m_Data.m_Data[Tcl_UserData::CLOSE_TIMES + i] = m_Data.EncodeCloseTime(m_Times[i].m_iHour, m_Times[i].m_iMinute);
        changed = changed || m_pHours[i]->IsChanged() != 0 || m_pMinutes[i]->IsChanged() != 0;
    }
    // Save writes the whole copy taken in OnEnter, so a settings byte changed elsewhere while the
    // page was open goes back to its loaded value.
    if (changed) {
        DebugLog("TCL_CLOSE_SETTING_MENU::OnExit save setting\n");
        m_Data.Save();
    }
}

// ---- [SECTION] game assignments ----

namespace {

// ASG_NEVER marks a setting without a line and ASG_ALWAYS one that is left visible. ASG_HIDDEN
// lines follow ShowHidden, and ASG_LIVE lines are decided by the machine role in the constructor.
enum GameAsgShown { ASG_NEVER, ASG_ALWAYS, ASG_HIDDEN, ASG_LIVE };

// A value comes in through the getter but goes out as a raw byte at the given offset, so any
// correction the getter makes is what OnExit stores.
struct GameAsgSetting {
    const char* label; // null: no line
    // OnExit writes through this offset into ConfigData, so it must be kept in step with that
    // struct's layout. The compiler can't check it.
    int32_t byte;      // of the settings record
    uint32_t (*get)();
    GameAsgShown shown;
};

// In the order of the record's bytes.
const GameAsgSetting kGameAsgSettings[TCL_GAMEASG_MENU::SETTINGS] = {
    {nullptr, 13, CConfigMgr::GetDifficulty, ASG_NEVER},
    {"ADVERTISE SOUND       ", 14, CConfigMgr::GetAdvertiseSound, ASG_ALWAYS},
    {"OFFSET DATE           ", 15, CConfigMgr::GetOffsetDate, ASG_HIDDEN},
    {"STORE MATCHING ONLY   ", 16, CConfigMgr::GetStoreMatchingOnly, ASG_HIDDEN},
    {"AUTO PLAY             ", 17, CConfigMgr::GetAutoPlay, ASG_HIDDEN},
    {"DEBUG PRINT           ", 18, CConfigMgr::GetDebugPrint, ASG_HIDDEN},
    {"STORE MATCH HANDICAP  ", 19, CConfigMgr::GetStoreMatchHandicap, ASG_LIVE},
    {"DOUBLES CONTINUE BONUS", 52, CConfigMgr::GetDoublesContinueBonus, ASG_LIVE},
    {"4PLOCAL CONTINUE BONUS", 53, CConfigMgr::Get4PLocalContinueBonus, ASG_LIVE},
};
// The toggles in the page's order, by setting.
const int kGameAsgLines[] = {1, 6, 7, 8, 3, 4, 5, 2};

constexpr float kProgramVersion = 3.5f;

} // namespace

TCL_GAMEASG_MENU::TCL_GAMEASG_MENU()
{
    for (int i = 0; i < SETTINGS; ++i) {
        // A setting without a label leaves its slot in m_pToggles null, which OnEnter has to allow
        // for.
        if (kGameAsgSettings[i].label != nullptr) {
            m_pToggles[i] = std::make_unique<TCL_TOGGLE_ITEM>(kGameAsgSettings[i].label, &m_Values[i], kOffOn);
            m_pToggles[i]->SetAlign(TCL_ALIGN_CENTRE);
        }
    }
    for (TCL_ITEM* item :
         {static_cast<TCL_ITEM*>(&m_GameVersion), static_cast<TCL_ITEM*>(&m_SettingVersion),
          static_cast<TCL_ITEM*>(&m_PictureLink), static_cast<TCL_ITEM*>(&m_Exit), static_cast<TCL_ITEM*>(&m_Guide)}) {
        item->SetAlign(TCL_ALIGN_CENTRE);
    }
    AddItem(&m_Title);
    AddItem(&m_Blank);
    AddItem(&m_GameVersion);
    AddItem(&m_SettingVersion);
    AddItem(&m_Blank);
    AddItem(&m_Blank);
    // kGameAsgLines holds setting indexes, not byte offsets. It leaves out 0, the setting that has
    // no toggle to add.
    for (int i : kGameAsgLines) {
        AddItem(m_pToggles[i].get());
    }
    AddItem(&m_Blank);
    AddItem(&m_PictureLink);
    AddItem(&m_Blank);
    AddItem(&m_Blank);
    AddItem(&m_Exit);
    AddItem(&m_Blank);
    AddItem(&m_Blank);
    AddItem(&m_Guide);

    ShowHidden(0);
    // The role is read once, when the menu is built; these lines are not looked at again on entry.
    const int32_t live = SysInfo_GetMachineRole() == MACHINE_ROLE_LIVE ? 1 : 0;
    for (int i = 0; i < SETTINGS; ++i) {
        if (kGameAsgSettings[i].shown == ASG_LIVE) {
            m_pToggles[i]->SetVisible(live);
        }
    }
    SetCursor(-1);
    QuizDataCheck_Run();
    SetVersionTexts();
}

TCL_GAMEASG_MENU::~TCL_GAMEASG_MENU() { DebugLog("TCL_GAMEASG_MENU::~TCL_GAMEASG_MENU()"); }

// The picture link has no entry in the settings table, so it is switched here along with the
// ASG_HIDDEN toggles. OnEnter only ever passes 1, so once shown the lines stay for the life of
// this menu.
void TCL_GAMEASG_MENU::ShowHidden(int32_t shown)
{
    for (int i = 0; i < SETTINGS; ++i) {
        if (kGameAsgSettings[i].shown == ASG_HIDDEN) {
            m_pToggles[i]->SetVisible(shown);
        }
    }
    m_PictureLink.SetVisible(shown);
}

void TCL_GAMEASG_MENU::SetVersionTexts()
{
    char text[100];
    // The data revision is printed straight after the two decimals as a third one: 3.5 with
    // revision 0 reads 3.500.
    StrFormat(text, sizeof(text), "GAME VERSION              %1.2f%1d", double(kProgramVersion),
              int(QuizMgr_GetDataRevision()));
    m_GameVersion.SetText(text);
    // Without a parameter file both parts are 0 and the line reads 0.000.
    const int32_t major = g_pGameParam != nullptr ? g_pGameParam->version[0] : 0;
    const int32_t minor = g_pGameParam != nullptr ? g_pGameParam->version[1] : 0;
    // The minor number is multiplied by ten and padded to three digits, so version 1 with minor 5
    // reads 1.050.
    StrFormat(text, sizeof(text), "SETTING FILE VERSION    %3d.%03d", int(major), int(minor * 10));
    m_SettingVersion.SetText(text);
}

void TCL_GAMEASG_MENU::OnEnter()
{
    GameParam_ReloadShipped();
    GameParam_Reload();
    // The texts are made again after both reloads, as the setting file's version may have changed
    // with them.
    SetVersionTexts();
    for (int i = 0; i < SETTINGS; ++i) {
        const int32_t stored = int32_t(kGameAsgSettings[i].get());
        if (m_pToggles[i] != nullptr) {
            Tcl_TakeSetting(*m_pToggles[i], stored, kGameAsgSettings[i].label);
        } else {
            // The setting without a line still needs its value, because OnExit writes all of
            // m_Values.
            m_Values[i] = uint8_t(stored);
        }
    }
    // Every entry to the page counts towards the unlock, and the result is read only here, so
    // lines unlocked later appear on the next entry.
    TestMenu_CountHiddenEntry();
    if (TestMenu_IsHiddenSettingsUnlocked() != 0) {
        ShowHidden(1);
    }
    TCL_MENU::OnEnter();
}

// All nine bytes are written into the live record in place and stored on every exit, changed or
// not. This includes lines that were hidden and the difficulty: a stored difficulty of 7 leaves as
// the getter's fallback.
void TCL_GAMEASG_MENU::OnExit()
{
    ConfigData* config = CConfigMgr::GetConfigData();
    if (config != nullptr) {
        uint8_t* bytes = reinterpret_cast<uint8_t*>(config);
        for (int i = 0; i < SETTINGS; ++i) {
            bytes[kGameAsgSettings[i].byte] = m_Values[i];
        }
    }
    TestMenu_StoreSettings();
    DebugLog("SAVE PARAM");
    TCL_MENU::OnExit();
}

// ---- [SECTION] local event ----

const char* TCL_EVENT_NUMBER_ITEM::GetText()
{
    int32_t n = GetValue();
    // The count includes OFF, so a count of 4 allows up to NO.3. Only the displayed number is
    // limited; the bound byte is left alone. A count of 0 gives -1, which reads as OFF below.
    if (n >= m_iCount) {
        n = m_iCount - 1;
    }
    const char* cursor = TCL_CURSOR_ITEM::GetText();
    if (n <= 0) {
        snprintf(m_szNumberText, sizeof(m_szNumberText), "%s  OFF", cursor);
    } else {
        snprintf(m_szNumberText, sizeof(m_szNumberText), "%s NO.%d", cursor, int(n));
    }
    return m_szNumberText;
}

void TCL_EVENT_NUMBER_ITEM::OnDecide()
{
    NextValue();
    // The event texts belong to the page, so it has to refresh them after each step. The cast
    // gives null for a missing owner or another kind of menu, and then only the number changes.
    auto* page = dynamic_cast<TCL_LOCALEVENT_MENU*>(GetOwner());
    if (page != nullptr) {
        page->Refresh();
    } else {
        DebugLog("ParentMenu is NULL");
    }
    DebugLog("Param %d %d %x", int(m_iCount), int(GetValue()), unsigned(reinterpret_cast<uintptr_t>(m_pValue)));
}

TCL_LOCALEVENT_MENU::TCL_LOCALEVENT_MENU()
{
    // The event text lines are left out of this list because Draw places them by its own indent.
    for (TCL_ITEM* item :
         {static_cast<TCL_ITEM*>(&m_Number), static_cast<TCL_ITEM*>(&m_Line4P), static_cast<TCL_ITEM*>(&m_Line2P),
          static_cast<TCL_ITEM*>(&m_Title4P), static_cast<TCL_ITEM*>(&m_Title2P), static_cast<TCL_ITEM*>(&m_Exit),
          static_cast<TCL_ITEM*>(&m_Guide)}) {
        item->SetAlign(TCL_ALIGN_CENTRE);
    }
    AddItem(&m_Title);
    AddItem(&m_Number);
    AddItem(&m_Blank);
    AddItem(&m_Line4P);
    AddItem(&m_Title4P);
    for (TCL_ITEM& t : m_Texts4P) {
        AddItem(&t);
    }
    AddItem(&m_Blank);
    AddItem(&m_Line2P);
    AddItem(&m_Title2P);
    for (TCL_ITEM& t : m_Texts2P) {
        AddItem(&t);
    }
    AddItem(&m_Blank);
    AddItem(&m_Exit);
    AddItem(&m_Blank);
    AddItem(&m_Guide);
    SetCursor(-1);
}

TCL_LOCALEVENT_MENU::~TCL_LOCALEVENT_MENU() { DebugLog("TCL_LOCALEVENT_MENU::~TCL_LOCALEVENT_MENU()"); }

namespace {

// Number 0 empties the lines. A number for which no event was found leaves them as they are.
void ShowEvent(int32_t number, const LocalEventData* event, TCL_ITEM& title, TCL_ITEM (&texts)[3])
{
    if (number == 0) {
        title.SetText("");
        for (TCL_ITEM& t : texts) {
            t.SetText("");
        }
        return;
    }
    if (event == nullptr) {
        return;
    }
    title.SetText(event->title);
    texts[0].SetText(event->string1);
    texts[1].SetText(event->string2);
    texts[2].SetText(event->string3);
}

} // namespace

void TCL_LOCALEVENT_MENU::Refresh()
{
    DebugLog("EventId4P  %d %x", int(m_u4P), unsigned(reinterpret_cast<uintptr_t>(&m_u4P)));
    DebugLog("EventId2P  %d %x", int(m_u2P), unsigned(reinterpret_cast<uintptr_t>(&m_u2P)));
    // Number 0 means off and is never looked up, so ShowEvent can tell off from an event that is
    // not there.
    ShowEvent(m_u4P, m_u4P != 0 ? LocalEventCtrl_GetEventByNo(m_u4P) : nullptr, m_Title4P, m_Texts4P);
    ShowEvent(m_u2P, m_u2P != 0 ? LocalEventCtrl_GetStoreEventByNo(m_u2P) : nullptr, m_Title2P, m_Texts2P);
    char text[TCL_TEXT_SIZE];
    // The two numbers are joined as two digits each, 4P first: events 2 and 0 read 0200, and 1 and
    // 2 read 0102. The dashes appear only when both are off.
    if (m_u4P != 0 || m_u2P != 0) {
        snprintf(text, sizeof(text), "SETTING NUMBER : %02d%02d", int(m_u4P), int(m_u2P));
    } else {
        snprintf(text, sizeof(text), "SETTING NUMBER : ----");
    }
    m_Number.SetText(text);
}

TCL_POS TCL_LOCALEVENT_MENU::Draw(TCL_POS pos)
{
    for (int32_t i = 0; i < m_iCount; ++i) {
        TCL_ITEM* item = m_pItems[i];
        bool text = false;
        for (int k = 0; k < 3; ++k) {
            // The text lines are recognised by address, since the item list holds pointers to
            // these very members.
            text = text || item == &m_Texts4P[k] || item == &m_Texts2P[k];
        }
        // Each Draw returns the position for the next item, so x has to be set again for every
        // line or the indent would carry on to the lines below.
        pos.x = text ? 20 : 0; // the events' texts stand indented
        pos = item->Draw(pos);
    }
    return pos;
}

void TCL_LOCALEVENT_MENU::OnEnter()
{
    LocalEventCtrl_Reload();
    // The extra one is the OFF step. The counts must be set before the values, because SetValue
    // limits the number by the count.
    m_Line4P.SetCount(LocalEventCtrl_GetEventCount() + 1);
    m_Line2P.SetCount(LocalEventCtrl_GetStoreEventCount() + 1);
    m_Line4P.SetValue(LocalEventCtrl_GetEventNo()); // held to 0..count
    m_Line2P.SetValue(LocalEventCtrl_GetStoreEventNo());
    Refresh();
    TCL_MENU::OnEnter();
}

void TCL_LOCALEVENT_MENU::OnExit()
{
    ConfigData* config = CConfigMgr::GetConfigData();
    bool changed = false;
    // The comparison is with the number the service holds, so a number that SetValue had to adjust
    // on entry is stored as a change too.
    if (LocalEventCtrl_GetEventNo() != m_u4P) {
        // The service takes the number even when there is no config record to keep it in.
        LocalEventCtrl_SetEventNo(m_u4P);
        if (config != nullptr) {
            config->localEvent4P = m_u4P;
        }
        changed = true;
    }
    if (LocalEventCtrl_GetStoreEventNo() != m_u2P) {
        LocalEventCtrl_SetStoreEventNo(m_u2P);
        if (config != nullptr) {
            config->localEvent2P = m_u2P;
        }
        changed = true;
    }
    if (changed) {
        TestMenu_StoreSettings();
    }
    DebugLog("SAVE PARAM");
    TCL_MENU::OnExit();
}

namespace {

// The order is the reverse of kOffOn: here 0 is ON and 1 is OFF.
const char* const kOnOff[] = {"         ON", "        OFF", nullptr};

} // namespace

TCL_LOCALEVENT_DAREDAZUV_MENU::TCL_LOCALEVENT_DAREDAZUV_MENU() : m_Event("EVENT               ", &m_uSetting, kOnOff)
{
    m_Event.SetAlign(TCL_ALIGN_CENTRE);
    m_Exit.SetAlign(TCL_ALIGN_CENTRE);
    m_Guide.SetAlign(TCL_ALIGN_CENTRE);
    AddItem(&m_Title);
    AddItem(&m_Blank);
    AddItem(&m_Event);
    AddItem(&m_Blank);
    AddItem(&m_Exit);
    AddItem(&m_Blank);
    AddItem(&m_Guide);
    SetCursor(-1);
}

TCL_LOCALEVENT_DAREDAZUV_MENU::~TCL_LOCALEVENT_DAREDAZUV_MENU()
{
    DebugLog("TCL_LOCALEVENT_MENU::~TCL_LOCALEVENT_MENU()");
}

void TCL_LOCALEVENT_DAREDAZUV_MENU::OnEnter()
{
    // The switch shares the localEvent4P byte that the other local event page uses for an event
    // number. A stored 3 is past the two options and shows as OFF.
    Tcl_TakeSetting(m_Event, int32_t(CConfigMgr::GetLocalEvent4P()), "LOCAL EVENT");
    TCL_MENU::OnEnter();
}

void TCL_LOCALEVENT_DAREDAZUV_MENU::OnExit()
{
    ConfigData* config = CConfigMgr::GetConfigData();
    if (config != nullptr) {
        // The byte goes back on every exit, so an undecided value outside the options is stored
        // again as it was.
        config->localEvent4P = m_uSetting;
    }
    TestMenu_StoreSettings();
    DebugLog("SAVE PARAM");
    TCL_MENU::OnExit();
}

// ---- [SECTION] download status ----

namespace {

// Points to the source built last. It is not owned, and the destructor clears it.
TCL_GAME_VERSION* g_pGameVersion = nullptr;

// The order must follow the Line enum, which indexes the labels, values and items alike.
const char* const kDownloadLabels[TCL_DOWNLOAD_STATUS_MENU::LINES] = {
    "DOWNLOAD ID          ", "DVD VERSION          ", "NET VERSION          ", "DELIVER VERSION      ",
    "NOW DOWNLOAD VERSION ", "RELEASE TIME         ", "DOWNLOAD PERCENTAGE  "};
constexpr const char* kNotAvailable = "                N/A";

// The version lines and their words.
struct VersionLine {
    int line;
    int word;
};
// The lines and the record's words run in different orders, DELIVER coming before NOW on the page
// but after it in the record, so the pairs are spelled out.
const VersionLine kVersionLines[] = {{TCL_DOWNLOAD_STATUS_MENU::DVD, DLS_DVD_VERSION},
                                     {TCL_DOWNLOAD_STATUS_MENU::NET, DLS_NET_VERSION},
                                     {TCL_DOWNLOAD_STATUS_MENU::DELIVER, DLS_DELIVER_VERSION},
                                     {TCL_DOWNLOAD_STATUS_MENU::NOW, DLS_NOW_VERSION}};

} // namespace

TCL_GAME_VERSION::TCL_GAME_VERSION()
{
    puts("TCL_GAME_VERSION::TCL_GAME_VERSION()");
    g_pGameVersion = this;
}

TCL_GAME_VERSION::~TCL_GAME_VERSION()
{
    puts("TCL_GAME_VERSION::~TCL_GAME_VERSION()");
    // Only the current source clears the pointer. If a second one has taken over, destroying the
    // first leaves the second in place.
    if (g_pGameVersion == this) {
        g_pGameVersion = nullptr;
    }
}

TCL_GAME_VERSION* TCL_GAME_VERSION_GetCurrent() { return g_pGameVersion; }

TCL_DOWNLOAD_STATUS_MENU::TCL_DOWNLOAD_STATUS_MENU()
{
    AddItem(&m_Title);
    for (int i = 0; i < LINES; ++i) {
        snprintf(m_szValues[i], sizeof(m_szValues[i]), "%s", kNotAvailable);
        // The item is given the page's buffer, and Process and Show change the line by rewriting
        // that buffer.
        m_pLines[i] = std::make_unique<TCL_STRING_ITEM>(kDownloadLabels[i], m_szValues[i]);
        m_pLines[i]->SetAlign(TCL_ALIGN_MIDDLE);
        m_pLines[i]->SetDisabled(1);
        AddItem(m_pLines[i].get());
        if (i == ID) {
            AddItem(&m_Blank);
        }
    }
    AddItem(&m_Guide);
}

void TCL_DOWNLOAD_STATUS_MENU::Process(uint32_t flags)
{
    TCL_MENU::Process(flags);
    // The zeroed record yields status 0, so a missing source ends in the same branch as an idle
    // one.
    DownloadStatusRecord r = {};
    TCL_GAME_VERSION* source = TCL_GAME_VERSION_GetCurrent();
    int32_t valid = 0;
    if (source != nullptr) {
        source->Update();
        valid = source->GetDownloadStatus(&r);
    }
    // Every value falls back to N/A on each step. Show then fills in only what the record
    // supports, so nothing from an earlier record stays on screen.
    for (char* value : m_szValues) {
        snprintf(value, TCL_TEXT_SIZE, "%s", kNotAvailable);
    }
    const int32_t status = DownloadStatus_Code(r);
    if (valid == 0 || status == 0 || status == 7) {
        for (auto& line : m_pLines) {
            line->SetDisabled(1);
        }
        return;
    }
    Show(r);
}

// Enabled and filled in are separate matters: a line can be active and still read N/A, or be
// greyed and show a value. Process must have reset the values first, because the branches skipped
// here write nothing.
void TCL_DOWNLOAD_STATUS_MENU::Show(const DownloadStatusRecord& r)
{
    const int32_t id = r.word[DLS_ID];
    for (int i = ID; i < PERCENT; ++i) {
        m_pLines[i]->SetDisabled(0);
    }
    // With status 2 the percentage is greyed but still filled in below, so 5 of 10 shows a grey
    // 50%.
    m_pLines[PERCENT]->SetDisabled(DownloadStatus_Code(r) == 2 ? 1 : 0);
    for (const VersionLine& v : kVersionLines) {
        // An id above 0 greys the version lines. The numbers appear only for id 0, where word 3500
        // reads 3.500; a negative id leaves the lines active with N/A.
        m_pLines[v.line]->SetDisabled(id > 0 ? 1 : 0);
        if (id == 0 && r.word[v.word] >= 0) {
            snprintf(m_szValues[v.line], TCL_TEXT_SIZE, "              %5.3f", double(r.word[v.word]) / 1000.0);
        }
    }
    if (id >= 0) {
        snprintf(m_szValues[ID], TCL_TEXT_SIZE, "               %04d", int(id));
    }
    // In Japan time, the cabinet's local time, as the root page's clock.
    if (r.word[DLS_RELEASE_TIME] != 0) {
        CNetTimeValue release;
        release.Set(r.word[DLS_RELEASE_TIME], 0);
        const NetTm t = release.GetLocalTm();
        // The month and day count from 0, hence the added ones.
        snprintf(m_szValues[RELEASE], TCL_TEXT_SIZE, "%4d/%02d/%02d %02d:%02d:%02d", int(t.year), int(t.mon + 1),
                 int(t.mday0 + 1), int(t.hour), int(t.min), int(t.sec));
    }
    const int32_t total = r.word[DLS_TOTAL];
    const int32_t done = r.word[DLS_DONE];
    // This rules out a division by zero and results outside 0 to 100: 5 of 4 stays N/A.
    if (total > 0 && done >= 0 && total >= done) {
        // The fraction is cut off, so 1 of 3 reads 33%. Working in float keeps the product with
        // 100 from overflowing an int.
        const int32_t percent = int32_t(float(done) * 100.0f / float(total));
        snprintf(m_szValues[PERCENT], TCL_TEXT_SIZE, "               %3d%%", int(percent));
    }
}

void TCL_DOWNLOAD_STATUS_MENU::OnExit()
{
    if (TCL_GAME_VERSION* source = TCL_GAME_VERSION_GetCurrent()) {
        source->OnMenuExit();
    }
}

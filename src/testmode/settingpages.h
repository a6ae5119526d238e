// settingpages.h -- the service pages that edit the operator settings (the closing time, the
// game assignments, the local events) and the download status page
#pragma once

#include <memory>

#include "testmode/picturepage.h"
#include "testmode/tcl_menu.h"
#include "testmode/userdata.h"

// A toggle's byte taken from a stored setting: a value beyond its options is shown and kept as the
// last option, with a log line naming the setting.
void Tcl_TakeSetting(TCL_TOGGLE_ITEM& toggle, int32_t stored, const char* name);

// ---- CLOSE SETTING (LIVE) ----

// Edits one hour (19-31, step 1) or minute (0-59, step 15) of a closing time.
class TCL_CLOSE_TIME_VALUE_ITEM : public TCL_CURSOR_ITEM {
public:
    TCL_CLOSE_TIME_VALUE_ITEM(const char* label, int32_t isHour);
    // Binds the int and writes the initial value (23 or 45) into it.
    void Bind(int32_t* value);
    const char* GetText() override;
    void OnDecide() override;

    char m_szValueText[TCL_TEXT_SIZE] = {};
    int32_t m_iIsHour;
    int32_t* m_pValue = nullptr;
    int32_t m_iInitial;
    int32_t m_iMin;
    int32_t m_iMax;
};

class TCL_CLOSE_SETTING_MENU : public TCL_MENU {
public:
    static constexpr int TIMES = 8; // every day, then Sunday to Saturday
    TCL_CLOSE_SETTING_MENU();
    void Process(uint32_t flags) override;
    void OnEnter() override;
    void OnExit() override;

    uint8_t m_uType = 0; // 0 DAY, 1 WEEK
    Tcl_UserData m_Data;
    TCL_CLOSE_TIME m_Times[TIMES];
    TCL_TITLE_ITEM m_Title{"CLOSE SETTING"};
    TCL_TOGGLE_ITEM m_TypeLine;
    std::unique_ptr<TCL_CLOSE_TIME_VALUE_ITEM> m_pHours[TIMES];
    std::unique_ptr<TCL_CLOSE_TIME_VALUE_ITEM> m_pMinutes[TIMES];
    std::unique_ptr<TCL_ITEM> m_pSpacers[TIMES];
    TCL_ITEM m_Blank{" "};
    TCL_LINK_ITEM m_Exit{"EXIT                      ", nullptr};
    TCL_ITEM m_Guide{"SELECT WITH SERVICE AND PRESS TEST"};

private:
    // Shows the time's hour line, and its minute line or (hour 31, no closing) its spacer.
    void ShowTime(int i, bool shown);
};

// ---- GAME ASSIGNMENTS ----

class TCL_GAMEASG_MENU : public TCL_MENU {
public:
    static constexpr int SETTINGS = 9;
    TCL_GAMEASG_MENU();
    ~TCL_GAMEASG_MENU() override;
    void OnEnter() override;
    void OnExit() override;

    uint8_t m_Values[SETTINGS] = {}; // in the order of the settings' bytes (GameAsgSetting)
    TCL_TITLE_ITEM m_Title{"GAME ASSIGNMENTS"};
    TCL_ITEM m_Blank{""};
    TCL_ITEM m_GameVersion{""};
    TCL_ITEM m_SettingVersion{""};
    std::unique_ptr<TCL_TOGGLE_ITEM> m_pToggles[SETTINGS]; // none for the difficulty
    TCL_PICTURE_MENU m_Picture;
    TCL_LINK_ITEM m_PictureLink{"PICTURE CHECK         ", &m_Picture};
    TCL_LINK_ITEM m_Exit{"EXIT                             ", nullptr};
    TCL_ITEM m_Guide{"SELECT WITH SERVICE AND PRESS TEST"};

private:
    void SetVersionTexts();
    void ShowHidden(int32_t shown);
};

// ---- LOCAL EVENT ----

// An event number 0 (off) to the list's size: a toggle whose count its page sets.
class TCL_EVENT_NUMBER_ITEM : public TCL_TOGGLE_ITEM {
public:
    TCL_EVENT_NUMBER_ITEM(const char* label, uint8_t* value) : TCL_TOGGLE_ITEM(label, value, nullptr) {}
    const char* GetText() override;
    void OnDecide() override;
    void SetCount(int32_t n) { m_iCount = n; }

    char m_szNumberText[TCL_TEXT_SIZE] = {};
};

// The LIVE cabinet's: one event of the four-player list and one of the in-store list.
class TCL_LOCALEVENT_MENU : public TCL_MENU {
public:
    TCL_LOCALEVENT_MENU();
    ~TCL_LOCALEVENT_MENU() override;
    void OnEnter() override;
    void OnExit() override;
    TCL_POS Draw(TCL_POS pos) override;
    // The selected events' texts and the SETTING NUMBER line.
    void Refresh();

    // The numbers' low bytes are what the number lines edit.
    uint8_t m_u4P = 0;
    uint8_t m_u2P = 0;
    TCL_TITLE_ITEM m_Title{"LOCAL EVENT"};
    TCL_ITEM m_Number{""};
    TCL_ITEM m_Blank{""};
    TCL_EVENT_NUMBER_ITEM m_Line4P{"4P EVENT NUMBER           ", &m_u4P};
    TCL_EVENT_NUMBER_ITEM m_Line2P{"2P EVENT NUMBER           ", &m_u2P};
    TCL_ITEM m_Title4P{""};
    TCL_ITEM m_Title2P{""};
    TCL_ITEM m_Texts4P[3]{TCL_ITEM{""}, TCL_ITEM{""}, TCL_ITEM{""}};
    TCL_ITEM m_Texts2P[3]{TCL_ITEM{""}, TCL_ITEM{""}, TCL_ITEM{""}};
    TCL_LINK_ITEM m_Exit{"EXIT                           ", nullptr};
    TCL_ITEM m_Guide{"SELECT WITH SERVICE AND PRESS TEST"};
};

// A player terminal's: its own local events on (0) or off (1).
class TCL_LOCALEVENT_DAREDAZUV_MENU : public TCL_MENU {
public:
    TCL_LOCALEVENT_DAREDAZUV_MENU();
    ~TCL_LOCALEVENT_DAREDAZUV_MENU() override;
    void OnEnter() override;
    void OnExit() override;

    uint8_t m_uSetting = 0;
    TCL_TITLE_ITEM m_Title{"LOCAL EVENT"};
    TCL_ITEM m_Blank{""};
    TCL_TOGGLE_ITEM m_Event;
    TCL_LINK_ITEM m_Exit{"EXIT                           ", nullptr};
    TCL_ITEM m_Guide{"SELECT WITH SERVICE AND PRESS TEST"};
};

// ---- DOWNLOAD STATUS ----

struct DownloadStatusRecord;

// A source of the download status: one current instance (null where none exists).
class TCL_GAME_VERSION {
public:
    TCL_GAME_VERSION();
    virtual ~TCL_GAME_VERSION();
    TCL_GAME_VERSION(const TCL_GAME_VERSION&) = delete;
    TCL_GAME_VERSION& operator=(const TCL_GAME_VERSION&) = delete;
    virtual void Update() {}
    virtual void OnMenuExit() {}
    virtual int32_t GetDownloadStatus(DownloadStatusRecord*) { return 0; }
};
TCL_GAME_VERSION* TCL_GAME_VERSION_GetCurrent();

// The content fetcher's last status as the download-status source hands it out.
struct DownloadStatusRecord {
    int32_t word[13];
};
enum DownloadStatusWord : int32_t {
    DLS_DVD_VERSION = 0,
    DLS_NET_VERSION = 1,
    DLS_NOW_VERSION = 2,
    DLS_DELIVER_VERSION = 4,
    DLS_TOTAL = 5,
    DLS_DONE = 6,
    DLS_RELEASE_TIME = 9,
    DLS_ID = 10,
    DLS_STATUS = 11, // its second byte
    DLS_AUTHENTICATED = 12,
};
inline int32_t DownloadStatus_Code(const DownloadStatusRecord& r) { return int8_t((r.word[DLS_STATUS] >> 8) & 0xFF); }

class TCL_DOWNLOAD_STATUS_MENU : public TCL_MENU {
public:
    enum Line { ID, DVD, NET, DELIVER, NOW, RELEASE, PERCENT, LINES };
    TCL_DOWNLOAD_STATUS_MENU();
    void Process(uint32_t flags) override;
    void OnExit() override;

    char m_szValues[LINES][TCL_TEXT_SIZE] = {};
    TCL_TITLE_ITEM m_Title{"DOWNLOAD STATUS"};
    std::unique_ptr<TCL_STRING_ITEM> m_pLines[LINES];
    TCL_ITEM m_Blank{""};
    TCL_GUIDE_ITEM m_Guide{"PRESS TEST TO EXIT", 1};

private:
    void Show(const DownloadStatusRecord& r);
};

// picturepage.h -- PICTURE CHECK: the delivered pictures in effect on a chosen date, listed with
// their archive, entry and times and shown as thumbnails; the number line both date pages use
#pragma once

#include "screens/notices/picture.h"
#include "testmode/tcl_menu.h"

class HyTexture;

// A number kept elsewhere: TEST steps it by one and wraps to the minimum past the maximum.
class TCL_PICTURE_ITEM : public TCL_CURSOR_ITEM {
public:
    TCL_PICTURE_ITEM(const char* label, int32_t* value, int32_t minimum, int32_t maximum,
                     const char* logName = "TCL_PICTURE_ITEM");
    const char* GetText() override;
    void OnDecide() override;

    int32_t* m_pValue;
    int32_t m_iMin;
    int32_t m_iMax;
    const char* m_pLogName;
    char m_szNumberText[TCL_TEXT_SIZE] = {};
};

// The date a date page starts on and edits: year 2007-2020, month 1-12, day 1-31 (any day with any
// month), as yyyymmdd.
struct TclDate {
    int32_t year = 0, month = 0, day = 0;
    void SetToday();
    int32_t Value() const { return year * 10000 + month * 100 + day; }
};

class TCL_PICTURE_MENU : public TCL_MENU {
public:
    TCL_PICTURE_MENU();
    ~TCL_PICTURE_MENU() override;
    void Process(uint32_t flags) override;
    void OnEnter() override;
    void OnExit() override;
    TCL_POS Draw(TCL_POS pos) override;

    TclDate m_Date;
    PictureEntry m_Pictures[PICTURE_MAX] = {};
    HyTexture* m_pTextures[PICTURE_MAX] = {};

    TCL_TITLE_ITEM m_Title{"PICTURE CHECK"};
    TCL_ITEM m_Blank{" "};
    TCL_PICTURE_ITEM m_Year{"YEAR         ", &m_Date.year, 2007, 2020};
    TCL_PICTURE_ITEM m_Month{"MONTH        ", &m_Date.month, 1, 12};
    TCL_PICTURE_ITEM m_Day{"DAY          ", &m_Date.day, 1, 31};
    TCL_ITEM m_Blank2{" "};
    TCL_LINK_ITEM m_Exit{"EXIT                        ", nullptr};
    TCL_GUIDE_ITEM m_Guide{"SELECT WITH SERVICE AND PRESS TEST", 0};

private:
    void Load();
    void Release();
};

// picturepage.cpp -- PICTURE CHECK: the date's picture list with a thumbnail per picture
#include "testmode/picturepage.h"

#include <cstdio>
#include <cstring>

#include "app/debuglog.h"
#include "app/misc/calendar.h"
#include "app/misc/draw.h"
#include "graphics/hytexture.h"
#include "host/log/vqlog.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr int32_t kThumbOrder = 4998;

} // namespace

// ---- the number line ----

TCL_PICTURE_ITEM::TCL_PICTURE_ITEM(const char* label, int32_t* value, int32_t minimum, int32_t maximum,
                                   const char* logName)
    : TCL_CURSOR_ITEM(label), m_pValue(value), m_iMin(minimum), m_iMax(maximum), m_pLogName(logName)
{
    SetAlign(TCL_ALIGN_LEFT);
}

// The text is built again in the item's own buffer on each call, so the returned pointer shows the
// newest number and must not outlive the item. Without a value it shows 0.
const char* TCL_PICTURE_ITEM::GetText()
{
    snprintf(m_szNumberText, sizeof(m_szNumberText), "%s %d", TCL_CURSOR_ITEM::GetText(),
             m_pValue != nullptr ? *m_pValue : 0);
    return m_szNumberText;
}

// With 2007 to 2020, 2019 becomes 2020 and 2020 becomes 2007. A start value already above the
// maximum, such as 2023, also goes to 2007.
void TCL_PICTURE_ITEM::OnDecide()
{
    if (m_pValue == nullptr) {
        return;
    }
    DebugLog("[%s]%d,%d,%d", m_pLogName, *m_pValue, m_iMin, m_iMax);
    *m_pValue = *m_pValue < m_iMax ? *m_pValue + 1 : m_iMin;
    // This flag is what makes the picture page load its list again.
    SetChanged(1);
}

void TclDate::SetToday()
{
    // The number is yyyymmdd: 20190704 gives 2019, then 201907 % 100 = 7, then 4.
    const int32_t date = WzMisc::GetUintDate();
    year = (date / 10000) % 10000;
    month = (date / 100) % 100;
    day = date % 100;
}

// ---- the page ----

TCL_PICTURE_MENU::TCL_PICTURE_MENU()
{
    // Set once per page object and not in OnEnter, so a chosen date is still there on the next
    // visit.
    m_Date.SetToday();
    m_Exit.SetAlign(TCL_ALIGN_LEFT);
    AddItem(&m_Title);
    AddItem(&m_Blank);
    AddItem(&m_Year);
    AddItem(&m_Month);
    AddItem(&m_Day);
    AddItem(&m_Blank2);
    AddItem(&m_Exit);
    AddItem(&m_Guide);
    SetCursor(-1);
    m_Year.SetChanged(0);
    m_Month.SetChanged(0);
    m_Day.SetChanged(0);
}

TCL_PICTURE_MENU::~TCL_PICTURE_MENU() { Release(); }

void TCL_PICTURE_MENU::Release()
{
    // The reference lets the loop clear the array's own pointers, so a second call, as from OnExit
    // and then the destructor, finds nothing left to delete.
    for (HyTexture*& t : m_pTextures) {
        Bank_KillObject(t); // deleted at once when no object manager sweeps it
        t = nullptr;
    }
}

void TCL_PICTURE_MENU::Load()
{
    // The old textures go first, since the loop below overwrites their pointers.
    Release();
    // An entry the list does not fill keeps fileNo 0, which the loop below and Draw take as empty.
    memset(m_Pictures, 0, sizeof(m_Pictures));
    Picture_GetList(m_Pictures, m_Date.Value(), 0);
    for (int32_t i = 0; i < PICTURE_MAX; ++i) {
        if (m_Pictures[i].fileNo != 0) {
            m_pTextures[i] = Picture_LoadImage(m_Pictures[i].fileNo, m_Pictures[i].imageIndex);
        }
    }
}

void TCL_PICTURE_MENU::OnEnter()
{
    VqLogDebug("TCL_PICTURE_MENU::OnEnter\n");
    Load();
}

void TCL_PICTURE_MENU::OnExit()
{
    VqLogDebug("TCL_PICTURE_MENU::OnExit\n");
    Release();
}

void TCL_PICTURE_MENU::Process(uint32_t flags)
{
    TCL_MENU::Process(flags);
    // Looked at after the base class has run, so a step made there is loaded in the same call. The
    // flags must be cleared afterwards or the pictures would load again every frame.
    if (m_Year.IsChanged() != 0 || m_Month.IsChanged() != 0 || m_Day.IsChanged() != 0) {
        Load();
        m_Year.SetChanged(0);
        m_Month.SetChanged(0);
        m_Day.SetChanged(0);
    }
}

TCL_POS TCL_PICTURE_MENU::Draw(TCL_POS pos)
{
    pos.x = 20;
    const TCL_POS end = TCL_MENU::Draw(pos);
    FontPrint_Reset();
    FontPrint_SetFont(1);
    FontPrint_SetColor(255, 255, 255, 255);
    FontPrint_SetHAlign(0);
    FontPrint_SetVAlign(1);
    FontPrint_SetSize(26, 26);
    FontPrint_SetOverflow(0);
    FontPrint_SetPriority(5000);
    for (int32_t i = 0; i < PICTURE_MAX; ++i) {
        // Columns of four: picture 5 has g = 1 and r = 1, so its text starts at x 682, y 520.
        const int32_t g = i / 4, r = i % 4;
        const PictureEntry& p = m_Pictures[i];
        if (p.fileNo != 0) {
            FontPrint_Printf(170 + 512 * g, 430 + 90 * r, "%d:Ver.%d_No.%d ADsec%d GAMEsec%d", i, p.fileNo,
                             p.imageIndex, p.advertSeconds, p.noticeSeconds);
        } else {
            FontPrint_Printf(170 + 512 * g, 430 + 90 * r, "%d:NONE", i);
        }
        if (m_pTextures[i] != nullptr) {
            // The outline is given by its corner and the quad by its centre: 20 + 120 / 2 = 80 and
            // 385 + 90 / 2 = 430.
            WzMisc::DrawRectOutline(20 + 512 * g, 385 + 90 * r, 120, 90, kWhite);
            WzMisc::DrawTexQuad(float(80 + 512 * g), float(430 + 90 * r), 120, 90, m_pTextures[i], kThumbOrder, kWhite,
                                0);
        }
    }
    return end;
}

// touchpages.cpp -- the touch panel's calibration, input test and reset pages
#include "testmode/touchpages.h"

#include <cstring>

#include "app/config/configmgr.h"
#include "devices/touchpanel.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "testmode/testmode.h"

// Runs the touch panel's calibration, input test and reset as pages opened from one menu.
// Calibration puts the panel in raw mode, collects one point for each target in this order and
// stores the set only when TEST confirms it. Reset writes zeros as soon as its result page is
// entered. That page and the YES/NO page before it share g_iCloseRequest, so that one press of
// TEST leaves both.
const TouchTarget kTouchTargets[5] = {{512, 384}, {128, 96}, {896, 96}, {896, 672}, {128, 672}};

namespace {

constexpr int32_t kMarkerLayer = 61;
constexpr int32_t kMarkerHalf = 14;
// The YES/NO page closes at this value or above. The 1 set when the reset has been done stays
// below it, so the result page remains open until TEST is pressed.
constexpr int32_t kCloseRequested = 60;
int32_t g_iCloseRequest = 0; // shared by the two reset pages

// The full-width plus centred on the point, on the layer of the test menus' markers.
void DrawMarkerLayer()
{
    DrawLayer_Select(kMarkerLayer);
    FontPrint_Reset();
}
// Moves the text's corner up and left by half the mark: target 512,384 prints at 498,370.
void DrawMarker(float x, float y) { FontPrint_Printf(int32_t(x) - kMarkerHalf, int32_t(y) - kMarkerHalf, "%s", "＋"); }

uint16_t* StoredCalibration()
{
    // Points into the live settings, so writes through it change them directly. It is null when
    // there are no settings, and callers have to check.
    ConfigData* d = CConfigMgr::GetConfigData();
    return d != nullptr ? d->touchCalibration : nullptr;
}

void SetStoredCalibration(const float points[5][2])
{
    uint16_t* c = StoredCalibration();
    if (c == nullptr) {
        return;
    }
    for (int32_t k = 0; k < 5; ++k) {
        // Points are stored as x, y pairs, so point 2 goes to entries 4 and 5. Fractions are
        // dropped: 512.7 becomes 512.
        c[2 * k] = uint16_t(int32_t(points[k][0]));
        c[2 * k + 1] = uint16_t(int32_t(points[k][1]));
    }
    // Reached only after all ten values are written, so a missing configuration is never marked as
    // changed.
    CConfigMgr::MarkDirty();
}

void ClearStoredCalibration()
{
    const float none[5][2] = {};
    SetStoredCalibration(none);
}

void DrawCentred(TCL_POS pos, const char* text)
{
    if (TCL_DRAW* draw = TCL_DRAW_GetCurrent()) {
        draw->DrawText(pos, text, TCL_WHITE, TCL_ALIGN_MIDDLE, 0);
    }
}

// A press that comes with the exit flag does not count, so a page already leaving is not closed
// again.
bool Decided(uint32_t flags) { return (flags & TCL_PRESS_TEST) != 0 && (flags & TCL_FLAG_EXIT) == 0; }

void Close(TCL_MENU& page)
{
    if (TCL_TEST* runner = page.GetTest()) {
        runner->RequestClose();
    }
}

} // namespace

// ---- calibration ----

TCL_TOUCH_ADJUST_MENU::TCL_TOUCH_ADJUST_MENU()
{
    m_Title.SetAlign(TCL_ALIGN_MIDDLE);
    AddItem(&m_Title);
    AddItem(&m_Guide);
}

void TCL_TOUCH_ADJUST_MENU::OnEnter()
{
    m_iCount = 0;
    memset(m_Samples, 0, sizeof(m_Samples));
    memset(m_Saved, 0, sizeof(m_Saved));
    m_iPrevTest = m_iPrevService = m_iArmed = 0;
    if (const uint16_t* c = StoredCalibration()) {
        for (int32_t k = 0; k < SAMPLES; ++k) {
            m_Saved[k][0] = c[2 * k];
            m_Saved[k][1] = c[2 * k + 1];
        }
    }
    // The stored calibration stays until a new set is complete; the panel reports raw points.
    TouchPanel_SetRawMode(1);
    m_Guide.SetText("");
}

void TCL_TOUCH_ADJUST_MENU::OnExit()
{
    TCL_MENU::OnExit();
    // Repeated here although Close does it too, so that leaving by another way does not keep the
    // panel in raw mode.
    TouchPanel_SetRawMode(0);
    m_iCount = 0;
}

void TCL_TOUCH_ADJUST_MENU::Close()
{
    TouchPanel_SetRawMode(0);
    ::Close(*this);
}

void TCL_TOUCH_ADJUST_MENU::Process(uint32_t flags)
{
    TCL_MENU::Process(flags);
    // With the set complete, only TEST matters: the return skips both sampling and the abort
    // check. Leaving without that press stores nothing.
    if (m_iCount >= SAMPLES) {
        m_Guide.SetText("PRESS TEST TO EXIT");
        if (Decided(flags)) {
            Close();
            // Neither Close nor OnExit clears m_Samples, so the points are still whole here.
            SetStoredCalibration(m_Samples);
        }
        return;
    }
    float p[4] = {};
    if (TouchPanel_IsTouching() != 0 && TouchPanel_GetPos(p) != 0) {
        // Taken as they come: the operator sees the result in the input test and adjusts again.
        m_Samples[m_iCount][0] = p[0];
        m_Samples[m_iCount][1] = p[1];
        ++m_iCount;
    }
    const uint32_t held = TestMode_GetSwitches();
    const int32_t test = (held & TESTMODE_SW_TEST) != 0 ? 1 : 0;
    const int32_t service = (held & TESTMODE_SW_SERVICE) != 0 ? 1 : 0;
    // Both switches must be seen released once before an abort counts, because TEST may still be
    // held from opening the page. After that, holding TEST and adding SERVICE aborts on the frame
    // SERVICE appears; while both stay held it does not fire again.
    if (test == 0 && service == 0) {
        m_iArmed = 1;
    } else if (m_iArmed != 0 && test != 0 && service != 0 && (m_iPrevTest == 0 || m_iPrevService == 0)) {
        // Aborted: the stored calibration was never touched.
        Close();
    }
    // Updated after the test above, which needs last frame's state to see a new press.
    m_iPrevTest = test;
    m_iPrevService = service;
}

TCL_POS TCL_TOUCH_ADJUST_MENU::Draw(TCL_POS pos)
{
    DrawMarkerLayer();
    // After the fifth sample m_iCount is 5, one past the table, so the index stops at 4 and the
    // marker stays on the last target.
    const TouchTarget& target = kTouchTargets[m_iCount < 4 ? m_iCount : 4];
    DrawMarker(target.x, target.y);
    const TCL_POS start = pos;
    m_Title.Draw(pos);
    if (m_iCount < SAMPLES) {
        pos = TCL_POS{start.x, start.y + 16};
        DrawCentred(pos, "PRESS TEST AND SERVICE TO ABORT");
        return m_Guide.Draw(pos);
    }
    pos = TCL_POS{start.x, start.y + 8};
    DrawCentred(pos, "COMPLETED");
    pos.y += 8;
    return m_Guide.Draw(pos);
}

// ---- input test ----

TCL_TOUCH_INPUT_MENU::TCL_TOUCH_INPUT_MENU()
{
    AddItem(&m_Title);
    AddItem(&m_Guide);
}

void TCL_TOUCH_INPUT_MENU::Process(uint32_t flags)
{
    TCL_MENU::Process(flags);
    if (Decided(flags)) {
        ::Close(*this);
    }
}

TCL_POS TCL_TOUCH_INPUT_MENU::Draw(TCL_POS pos)
{
    DrawMarkerLayer();
    float p[4] = {};
    // No marker is drawn in a frame for which the panel gives no position.
    if (TouchPanel_GetRect(p) != 0) {
        DrawMarker(p[0], p[1]);
    }
    m_Title.Draw(pos);
    return m_Guide.Draw(TCL_POS{pos.x, pos.y + 16});
}

// ---- reset ----

TCL_TOUCH_DEFAULT_EXEC_MENU::TCL_TOUCH_DEFAULT_EXEC_MENU()
{
    AddItem(&m_Title);
    AddItem(&m_Guide);
}

void TCL_TOUCH_DEFAULT_EXEC_MENU::OnEnter()
{
    // Entering the page is the reset itself; choosing YES on the page before was the confirmation.
    ClearStoredCalibration();
    g_iCloseRequest = 1;
}

void TCL_TOUCH_DEFAULT_EXEC_MENU::Process(uint32_t flags)
{
    TCL_MENU::Process(flags);
    if (Decided(flags)) {
        ::Close(*this);
        // This page closes itself and leaves the request for the YES/NO page, which closes when
        // its own Process next runs.
        g_iCloseRequest = kCloseRequested;
    }
}

TCL_POS TCL_TOUCH_DEFAULT_EXEC_MENU::Draw(TCL_POS pos)
{
    m_Title.Draw(pos);
    pos.y += 8;
    DrawCentred(pos, "COMPLETED");
    pos.y += 8;
    return m_Guide.Draw(pos);
}

TCL_TOUCH_DEFAULT_MENU::TCL_TOUCH_DEFAULT_MENU()
{
    m_Text.SetAlign(TCL_ALIGN_MIDDLE);
    m_Yes.SetAlign(TCL_ALIGN_CENTRE);
    m_No.SetAlign(TCL_ALIGN_CENTRE);
    for (TCL_ITEM* item : {static_cast<TCL_ITEM*>(&m_Title), &m_Text, &m_Blank, static_cast<TCL_ITEM*>(&m_Yes),
                           static_cast<TCL_ITEM*>(&m_No), static_cast<TCL_ITEM*>(&m_Guide)}) {
        AddItem(item);
    }
    SetCursor(-1);
}

void TCL_TOUCH_DEFAULT_MENU::OnEnter()
{
    // Drops any older request, which could otherwise close this page as soon as it opens.
    g_iCloseRequest = 0;
    SetCursor(-1);
}

void TCL_TOUCH_DEFAULT_MENU::Process(uint32_t flags)
{
    TCL_MENU::Process(flags); // NO has no target: its decide closes the page
    if (g_iCloseRequest >= kCloseRequested) {
        // Cleared before closing so that the request is used once.
        g_iCloseRequest = 0;
        ::Close(*this);
    }
}

// ---- the page of the root menu ----

TCL_TOUCH_MENU::TCL_TOUCH_MENU(const char* title) : m_Title(title)
{
    for (TCL_ITEM* item : {static_cast<TCL_ITEM*>(&m_Title), &m_Blank, static_cast<TCL_ITEM*>(&m_AdjustLink),
                           static_cast<TCL_ITEM*>(&m_InputLink), static_cast<TCL_ITEM*>(&m_DefaultLink), &m_Blank2,
                           static_cast<TCL_ITEM*>(&m_Exit), static_cast<TCL_ITEM*>(&m_Guide)}) {
        item->SetAlign(TCL_ALIGN_MIDDLE);
        AddItem(item);
    }
    SetCursor(-1);
}

// iopages.cpp -- INPUT TEST (both cabinets), OUTPUT TEST and IC CARD R/W RESET
//
// [SECTION] items  [SECTION] input test  [SECTION] output test  [SECTION] reader reset
#include "testmode/iopages.h"

#include <cstdio>

#include "devices/iccardmgr.h"
#include "devices/jvsio.h"
#include "devices/touchpanel.h"
#include "framework/platform/vqplatform.h"
#include "host/log/vqlog.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "testmode/testmode.h"

const char* const kTclInputOptions[3] = {"OFF    ", "ON     ", nullptr};
const char* const kTclOutputOptions[3] = {"OFF     ", "ON      ", nullptr};

namespace {

constexpr uint32_t kServiceBits = 0x30002; // SERVICE as the exit guide reads it
constexpr uint8_t kButtonA = 0x02;
constexpr uint8_t kButtonB = 0x01;
constexpr int32_t kInputColumn = 28;
constexpr int32_t kOutputColumn = 20;
constexpr int32_t kMarkerLayer = 61;
constexpr int32_t kMarkerHalf = 14; // half the full-width marker, in pixels

// The page's lines drawn from the column of the position's row.
TCL_POS DrawFromColumn(TCL_MENU& page, TCL_POS pos, int32_t column)
{
    return page.TCL_MENU::Draw(TCL_POS{column, pos.y});
}

} // namespace

// ---- [SECTION] items ----

const char* TCL_INPUT_ITEM::GetText()
{
    const int32_t on = m_pValue != nullptr && *m_pValue != 0 ? 1 : 0;
    snprintf(m_szInputText, sizeof(m_szInputText), "%s%s", m_szLabel, m_ppOptions[on]);
    return m_szInputText;
}

bool TestMode_IsTestAndServicePressed()
{
    const uint32_t held = TestMode_GetSwitches();
    const uint32_t pressed = TestMode_GetPressedSwitches();
    return ((pressed & TESTMODE_SW_TEST) != 0 && (held & kServiceBits) != 0) ||
           ((held & TESTMODE_SW_TEST) != 0 && (pressed & kServiceBits) != 0);
}

TCL_EXIT_GUIDE_ITEM::TCL_EXIT_GUIDE_ITEM() : TCL_GUIDE_ITEM("PRESS TEST AND SERVICE TO EXIT", 0) {}

void TCL_EXIT_GUIDE_ITEM::Process(uint32_t)
{
    if (IsCloseEnabled() != 0 && TestMode_IsTestAndServicePressed()) {
        TCL_TEST* runner = Runner();
        if (runner != nullptr) {
            runner->RequestClose();
        }
    }
}

// ---- [SECTION] input test ----

TCL_INPUT_MENU::TCL_INPUT_MENU()
{
    for (TCL_ITEM* item : {static_cast<TCL_ITEM*>(&m_Title), &m_Blank, static_cast<TCL_ITEM*>(&m_TestLine),
                           static_cast<TCL_ITEM*>(&m_ServiceLine), static_cast<TCL_ITEM*>(&m_ALine),
                           static_cast<TCL_ITEM*>(&m_BLine), static_cast<TCL_ITEM*>(&m_IcCardLine),
                           static_cast<TCL_ITEM*>(&m_TouchLine), &m_Blank2, static_cast<TCL_ITEM*>(&m_ExitGuide)}) {
        AddItem(item);
    }
    m_IcCardLine.SetDisabled(IcCardMgr_GetInitState() != 0 ? 1 : 0);
}

void TCL_INPUT_MENU::Clear() { m_iTest = m_iService = m_iButtonA = m_iButtonB = m_iIcCard = m_iTouch = 0; }

void TCL_INPUT_MENU::OnEnter()
{
    VqLogDebug("TCL_INPUT_MENU::OnEnter\n");
    Clear();
    m_IcCardLine.SetDisabled(IcCardMgr_GetInitState() != 0 ? 1 : 0);
    JvsIo_ClearLampBit(0);
}

void TCL_INPUT_MENU::OnExit()
{
    VqLogDebug("TCL_INPUT_MENU::OnExit\n");
    Clear();
    JvsIo_ClearLampBit(0);
}

void TCL_INPUT_MENU::Process(uint32_t flags)
{
    TCL_MENU::Process(flags);
    const uint32_t held = TestMode_GetSwitches();
    m_iService = (held & TESTMODE_SW_SERVICE) != 0 ? 1 : 0;
    m_iTest = (held & TESTMODE_SW_TEST) != 0 ? 1 : 0;
    const VqPlatformNode* board = JvsIo_GetPlayerBoard(0);
    if (board != nullptr) {
        const VqPlatformEdges& buttons = board->player[0][0];
        m_iButtonA = buttons.current & kButtonA;
        if (buttons.pressed & kButtonA) {
            JvsIo_SetLampBit(0);
        }
        if (buttons.released & kButtonA) {
            JvsIo_ClearLampBit(0);
        }
        m_iButtonB = buttons.current & kButtonB;
    } else {
        m_iButtonA = m_iButtonB = 0;
    }
    m_iIcCard = IcCardMgr_GetInitState() == 0 && IcCardMgr_GetModuleState() == 0 ? 1 : 0;
    m_iTouch = 0;
    DrawLayer_Select(kMarkerLayer);
    FontPrint_Reset();
    float touch[4] = {};
    if (TouchPanel_GetRect(touch) != 0) {
        m_iTouch = 1;
        FontPrint_Printf(int32_t(touch[0]) - kMarkerHalf, int32_t(touch[1]) - kMarkerHalf, "%s", "＋");
    }
}

TCL_POS TCL_INPUT_MENU::Draw(TCL_POS pos) { return DrawFromColumn(*this, pos, kInputColumn); }

TCL_INPUTLIVE_MENU::TCL_INPUTLIVE_MENU()
{
    for (TCL_ITEM* item : {static_cast<TCL_ITEM*>(&m_Title), &m_Blank, static_cast<TCL_ITEM*>(&m_TestLine),
                           static_cast<TCL_ITEM*>(&m_ServiceLine), &m_Blank2, static_cast<TCL_ITEM*>(&m_ExitGuide)}) {
        AddItem(item);
    }
}

void TCL_INPUTLIVE_MENU::OnEnter()
{
    VqLogDebug("TCL_INPUTLIVE_MENU::OnEnter\n");
    m_iTest = m_iService = 0;
}

void TCL_INPUTLIVE_MENU::OnExit()
{
    VqLogDebug("TCL_INPUTLIVE_MENU::OnExit\n");
    m_iTest = m_iService = 0;
}

void TCL_INPUTLIVE_MENU::Process(uint32_t flags)
{
    TCL_MENU::Process(flags);
    const uint32_t held = TestMode_GetSwitches();
    m_iService = (held & TESTMODE_SW_SERVICE) != 0 ? 1 : 0;
    m_iTest = (held & TESTMODE_SW_TEST) != 0 ? 1 : 0;
}

TCL_POS TCL_INPUTLIVE_MENU::Draw(TCL_POS pos) { return DrawFromColumn(*this, pos, kInputColumn); }

// ---- [SECTION] output test ----

TCL_OUTPUT_MENU::TCL_OUTPUT_MENU()
{
    m_SolenoidHead.SetAlign(TCL_ALIGN_LEFT);
    m_CoinHead.SetAlign(TCL_ALIGN_LEFT);
    for (TCL_ITEM* item : {static_cast<TCL_ITEM*>(&m_Title), &m_Blank, static_cast<TCL_ITEM*>(&m_ALampLine),
                           static_cast<TCL_ITEM*>(&m_RedLine), static_cast<TCL_ITEM*>(&m_GreenLine),
                           static_cast<TCL_ITEM*>(&m_BlueLine), static_cast<TCL_ITEM*>(&m_SolenoidHead),
                           static_cast<TCL_ITEM*>(&m_SolenoidLine), static_cast<TCL_ITEM*>(&m_CoinHead),
                           static_cast<TCL_ITEM*>(&m_CoinLine), &m_Blank2, static_cast<TCL_ITEM*>(&m_ResetLink),
                           &m_Blank3, static_cast<TCL_ITEM*>(&m_Exit), static_cast<TCL_ITEM*>(&m_Guide)}) {
        AddItem(item);
    }
    EnableReaderLines();
    SetCursor(-1);
    IcCardMgr_ReleaseSolenoid();
}

void TCL_OUTPUT_MENU::EnableReaderLines()
{
    const int32_t off = IcCardMgr_GetInitState() != 0 ? 1 : 0;
    m_SolenoidHead.SetDisabled(off);
    m_SolenoidLine.SetDisabled(off);
    m_ResetLink.SetDisabled(off);
}

// Every output off, coins blocked.
void TCL_OUTPUT_MENU::AllOff()
{
    m_uALamp = m_uRed = m_uGreen = m_uBlue = m_uSolenoid = m_uCoinInhibit = 0;
    m_iLastALamp = 0;
    m_iColour = m_iLastColour = COLOUR_OFF;
    JvsIo_ClearLampBit(0);
    JvsIo_ClearLampColor(0);
    IcCardMgr_ReleaseSolenoid();
    JvsIo_SetCoinBlock(1);
}

void TCL_OUTPUT_MENU::OnEnter()
{
    VqLogDebug("TCL_OUTPUT_MENU::OnEnter\n");
    AllOff();
    EnableReaderLines();
}

void TCL_OUTPUT_MENU::OnExit()
{
    VqLogDebug("TCL_OUTPUT_MENU::OnExit\n");
    AllOff();
}

void TCL_OUTPUT_MENU::Process(uint32_t flags)
{
    TCL_MENU::Process(flags);
    if (m_uALamp != m_iLastALamp) {
        m_iLastALamp = m_uALamp;
        if (m_uALamp == 1) {
            JvsIo_SetLampBit(0);
        } else {
            JvsIo_ClearLampBit(0);
        }
    }
    m_iColour = (m_uRed == 1 ? 1 : 0) + (m_uGreen == 1 ? 2 : 0) + (m_uBlue == 1 ? 4 : 0);
    if (m_iColour == 0) {
        m_iColour = COLOUR_OFF;
    }
    if (m_iColour != m_iLastColour) {
        m_iLastColour = m_iColour;
        if (m_iColour == COLOUR_OFF) {
            JvsIo_ClearLampColor(0);
        } else {
            JvsIo_SetLampColor(0, m_iColour);
        }
    }
    if (m_iCursor != SOLENOID_LINE) {
        m_uSolenoid = 0;
    }
    if (m_uSolenoid != 0) {
        IcCardMgr_SolenoidTestOn();
    } else {
        IcCardMgr_ReleaseSolenoid();
    }
    // The output is on while coins are not blocked.
    if (m_uCoinInhibit == 1 && JvsIo_IsCoinBlocked() != 0) {
        JvsIo_SetCoinBlock(0);
    } else if (m_uCoinInhibit != 1 && JvsIo_IsCoinBlocked() == 0) {
        JvsIo_SetCoinBlock(1);
    }
}

TCL_POS TCL_OUTPUT_MENU::Draw(TCL_POS pos) { return DrawFromColumn(*this, pos, kOutputColumn); }

// ---- [SECTION] reader reset ----

TCL_ICCARD_RESET_MENU::TCL_ICCARD_RESET_MENU()
{
    m_Yes.SetAlign(TCL_ALIGN_CENTRE);
    m_No.SetAlign(TCL_ALIGN_CENTRE);
    AddItem(&m_Title);
    AddItem(&m_Yes);
    AddItem(&m_No);
    AddItem(&m_Guide);
    SetCursor(-1);
}

void TCL_ICCARD_RESET_MENU::OnEnter()
{
    m_iResetting = 0;
    m_iHoldFrames = 0;
    m_Yes.m_iLatched = 0;
    SetCursor(-1);
}

void TCL_ICCARD_RESET_MENU::Process(uint32_t flags)
{
    if (m_iResetting == 0) {
        if (m_Yes.m_iLatched != 0) {
            m_iHoldFrames = 0;
            m_iResetting = 1;
            IcCardMgr_Reinit();
        }
    } else {
        const int32_t status = IcCardMgr_GetInitStatus();
        if ((status == 0 || status == 1) && ++m_iHoldFrames > HOLD_FRAMES) {
            VqLogDebug("Exit Menu");
            m_iResetting = 0;
            SetCursor(-1);
            m_No.OnDecide();
        }
    }
    TCL_MENU::Process(flags);
}

TCL_POS TCL_ICCARD_RESET_MENU::Draw(TCL_POS pos)
{
    pos = m_Title.Draw(pos);
    constexpr int32_t kResultRow = 7;
    if (m_iResetting != 0) {
        const int32_t status = IcCardMgr_GetInitStatus();
        TCL_DRAW* draw = TCL_DRAW_GetCurrent();
        if (draw != nullptr && (status == 0 || status == 1)) {
            draw->DrawText(TCL_POS{pos.x, kResultRow}, status == 0 ? "SUCCESS" : "FAILED", TCL_WHITE, TCL_ALIGN_MIDDLE,
                           0);
        }
        return pos;
    }
    pos = m_Yes.Draw(pos);
    pos = m_No.Draw(pos);
    pos.y = kResultRow;
    return m_Guide.Draw(pos);
}

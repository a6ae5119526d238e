// networkpage.h -- NETWORK TEST: the cabinet's address, the routers, the authentication with the
// network service (KESTREL AUTH), the service's web server and, on the LIVE cabinet, the game web
// server and the store master's links; the LIVE cabinet's centre file
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "testmode/tcl_menu.h"

class CNetCabinetAuth;
class CNetHopProbe;
class CNetWebGet;

// A label and YES / NO (style 1) or AVAILABLE / NOT AVAILABLE (style 0).
class TCL_NETWORK_STATE_ITEM : public TCL_ITEM {
public:
    TCL_NETWORK_STATE_ITEM(const char* label, int32_t style);
    void Process(uint32_t flags) override;

    char m_szStateLabel[256] = {};
    int32_t m_iState = 0;
    int32_t m_iStyle;
};

// Runs a check command again and again for its time limit and shows whether it ended well. The
// command is the page's own child: stopping it stops only it.
class TCL_COMMAND_CHECK_ITEM : public TCL_ITEM {
public:
    enum Result { NOT_JUDGED = 0, AVAILABLE = 1, NOT_AVAILABLE = 2 };
    TCL_COMMAND_CHECK_ITEM(const char* label, std::vector<std::string> command, uint32_t timeLimit, uint32_t interval);
    ~TCL_COMMAND_CHECK_ITEM() override;
    void Process(uint32_t flags) override;
    void Start();
    void Stop();

    char m_szCheckLabel[256] = {};
    std::vector<std::string> m_Command;
    uint32_t m_uTimeLimit;
    uint32_t m_uInterval;
    int32_t m_iResult = NOT_JUDGED;
    int m_iPid = -1;
    int32_t m_iRunning = 0;
    uint32_t m_uRunFrames = 0;
    uint32_t m_uIdleFrames = 0;

private:
    // Ends the running command: its exit status when it has ended, else it is killed (-1).
    int EndCommand();
    void UpdateText();
};

class TCL_NETWORK_TEST_MENU : public TCL_MENU {
public:
    // checkOnly 1: a player terminal (the authentication server only); 0: the LIVE cabinet, which
    // also checks the game servers and owns the centre file.
    TCL_NETWORK_TEST_MENU(const char* title, int32_t checkOnly);
    ~TCL_NETWORK_TEST_MENU() override;
    void Process(uint32_t flags) override;
    void OnEnter() override;
    void OnExit() override;

    int32_t m_iCheckOnly;
    std::unique_ptr<CNetCabinetAuth> m_pAuth;
    int32_t m_iAuthDone = 0;
    std::unique_ptr<CNetHopProbe> m_pHop;
    int32_t m_iHopDone = 0;
    std::unique_ptr<CNetWebGet> m_pCentre; // the centre file's download (LIVE)

    TCL_ITEM m_Title;
    TCL_ITEM m_Blank{""};
    TCL_ITEM m_Auth{""};
    TCL_NETWORK_STATE_ITEM m_Address{"IPv4  ADDRESS           ", 0};
    TCL_NETWORK_STATE_ITEM m_Tenpo{"TENPO ADDRESS           ", 0};
    TCL_NETWORK_STATE_ITEM m_Broadband{"BROADBAND               ", 1};
    TCL_COMMAND_CHECK_ITEM m_AuthServer;
    TCL_COMMAND_CHECK_ITEM m_GameWeb;
    TCL_COMMAND_CHECK_ITEM m_GameMt;
    TCL_COMMAND_CHECK_ITEM m_GameBt;
    TCL_COMMAND_CHECK_ITEM m_GameDt;
    TCL_LINK_ITEM m_Exit{"EXIT", nullptr};
    TCL_GUIDE_ITEM m_Guide{"PRESS TEST TO EXIT", 0};

private:
    void KestrelAuth();
    void PollCentre();
    void DropCentre();
    TCL_COMMAND_CHECK_ITEM* GameChecks(int i);
};

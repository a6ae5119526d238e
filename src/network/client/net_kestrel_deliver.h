// net_kestrel_deliver.h -- delivery control on the LIVE cabinet: the content fetcher's start and
// stop, the platform's delivery start, and the answers to the local delivery catcher
//
// Every outside value (URL, serial, server name) reaches a script or program as one argument of
// its own: commands run through Cmd_Run/Cmd_Spawn with separate argv entries, never a shell line.
//
// Delivery-catcher protocol (TCP 127.0.0.1:40004, every message exactly 4 bytes):
//   catcher -> game   01 xx xx xx     may the game stop now?
//   game -> catcher   01 FF 01 FF     no, the game is busy
//   game -> catcher   01 00 01 FE     yes; the game stops itself one second later
//   catcher -> game   other first byte: no answer
#pragma once

#include <cstdint>
#include <sys/types.h>

#include "network/client/net_connect_thread.h"
#include "network/client/net_nconnect_thread.h"
#include "network/system/net_lock.h"
#include "network/system/net_stream_io.h"
#include "network/system/net_time.h"

constexpr int NET_CATCHER_PORT = 40004;
constexpr int NET_CATCHER_CONNECT_TIMEOUT = 20;

constexpr char NET_SKIFFD_SCRIPT[] = "/home/disk1//etc/arcade/etc/skiffd";
constexpr char NET_SKIFFD_PROGRAM[] = "/home/disk1//elf/release/wzskiffd";
constexpr char NET_SKIFFD_CONF[] = "/home/disk1/etc/arcade/etc/skiffd.conf";
constexpr char NET_URLINFO_FILE[] = "/mnt/fdc/work/URLINFO.txt";
constexpr char NET_SYSINFO_FILE[] = "/mnt/fdc/work/SYSINFO.txt";
constexpr char NET_HSTINFO_FILE[] = "/home/disk1/share/HSTINFO.txt";
constexpr char NET_HSTINFO_TMP[] = "/home/disk1/share/HSTINFO.txt.tmp";
constexpr char NET_LXMASTER_INIT[] = "/var/lxmaster/init";
constexpr char NET_DELIVER_START_SCRIPT[] = "/home/disk1//etc/arcade/deliver_start";

// Starts the content fetcher through its script when a download-instruction URL is known, stops
// it through the same script, and keeps the current delivery server's name in HSTINFO.txt.
// The owner Starts the thread; the start script runs on that thread.
class CKestrelDeliverLive1 : public CNetNConnectThread {
public:
    static constexpr int URL_MAX = 127;
    static constexpr int SERIAL_MAX = 15;

    CKestrelDeliverLive1();
    // Runs the stop command when this object started the fetcher.
    ~CKestrelDeliverLive1() override;

    // Owner's thread. Renews the server file when the name changed (the fetcher's saved files go
    // with it), then stores the serial, the times and the broadband flag; 1.
    int Setup(const char* server, const char* serial, uint32_t serverTime, uint32_t authTime, int broadband);
    // Set up for the test menus: RequestUrl is refused, only a saved URL starts the fetcher; 1.
    int SetupNoRequest(const char* serial, int broadband);
    // Back to not set up; the saved URL is not looked at again; 1.
    int Reset();
    // 1 when accepted: set up, requests allowed, not fetching and none pending.
    int RequestUrl(const char* url);
    bool IsSetUp();
    // Set up and fetching or a request pending.
    bool IsFetching();
    bool IsUrlInfoChecked();
    // 1 with the current URL copied (at most length - 1 characters) while IsFetching; else 0.
    int GetUrl(char* buffer, int length);
    // 0 when there is nothing to stop; else runs the stop command (when this object started the
    // fetcher), removes the fetcher's saved files, clears the request; 1.
    int StopFetcher();
    // The stop command, when this object started the fetcher; no flag changes.
    void RunStopScript();

    // Object's thread.
    int Process() override;

private:
    // The start script's exit code for this URL; -1 when it did not run to an exit.
    int RunStartScript(const char* url);
    void RunStopCommand();

    NetRwLock m_lock;
    uint8_t m_bSetUp = 0;
    uint8_t m_bNoRequest = 0;
    uint8_t m_bPending = 0;
    uint8_t m_bFetching = 0;
    uint8_t m_bUrlInfoSeen = 0;
    uint8_t m_bBroadband = 0;
    char m_requestUrl[URL_MAX + 1] = {};
    char m_currentUrl[URL_MAX + 1] = {};
    char m_serial[SERIAL_MAX + 1] = {};
    uint32_t m_uServerTime = 0;
    uint32_t m_uAuthTime = 0;
};

// Called with 0 once the fetcher asked for the program to end.
using NetQuitCallback = void (*)(int);

// Runs the fetcher once in its immediate update mode with the saved URL and waits for it.
// 0 when there is no saved URL or the fetcher ended with 0 or 1 (or did not run); 1 otherwise.
// Exit code 2 with a callback creates the supervisor's marker and then calls the callback.
int NetStartFetcherDaemon(const char* serial, NetQuitCallback callback);

// Runs the platform's delivery start script once, in a process group of its own, and ends the
// delivery processes (NetKillDeliveryAgents) when destroyed.
class CNetDeliverStart : public CNetNConnectThread {
public:
    static constexpr int RUN_INTERVAL_SECONDS = 630;

    CNetDeliverStart();
    ~CNetDeliverStart() override;

    void OnStart() override;
    int Process() override;

private:
    CNetTimeValue m_lastRun;
    int m_iCounter = 0;
};

// Ends the delivery processes: "pkill -9" of "deliver_start", then of "tamblet" (wherever the agent
// went, whoever started it), then every process group of a delivery start script this program
// started, which is waited for.
void NetKillDeliveryAgents();

// Answers the local delivery catcher's requests to stop the game.
class CNetGcDataClient : public CNetConnectThread {
public:
    using QueryCallback = int (*)();
    using NotifyCallback = void (*)(int);
    static constexpr int STREAM_BUFFER = 65536;
    static constexpr int STREAM_LIMIT = 256;

    // port: the catcher's port (the platform's unless a test names one).
    explicit CNetGcDataClient(int port = NET_CATCHER_PORT);
    ~CNetGcDataClient() override;

    // Query: non-zero means busy (refuse to stop). Notify: runs one second after agreeing.
    // Both are called on the connection thread.
    void SetQueryCallback(QueryCallback callback);
    void SetNotifyCallback(NotifyCallback callback);
    int ConnectCatcher();
    bool HasAnsweredBusy();

    void OnConnect(int socket) override;
    void OnDisconnect() override;
    int Process() override;

private:
    NetRwLock m_callbackLock;
    NetRwLock m_flagLock;
    CNetStreamReader m_reader;
    CNetStreamWriter m_writer;
    QueryCallback m_query = nullptr;
    NotifyCallback m_notify = nullptr;
    uint8_t m_bAnsweredBusy = 0;
    uint8_t m_bNotifyPending = 0;
    CNetTimeValue m_notifyTime;
    int m_iPort;
};

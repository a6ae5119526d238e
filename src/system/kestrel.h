// kestrel.h -- the network-service login (mode 1): the cabinet comes up on the store network and
// authenticates with the operator's service before the attract mode
//
//   0 HWINIT  a DAREDAZUV shows the hardware screen (its child) until it has gone
//   1 DHCP    starts the DHCP client on eth0 and waits for its address; an address or gateway
//             outside 192.168.41.0/24 (or none in time) raises error 6 and the login stops there
//   2 AUTH    (busy: the TEST switch is ignored) resolves the store router and the service,
//             counts the hops to the router, authenticates; the answer's keys go to CSystemInfo
//   3 CENTER  the LIVE fetches the centre file from the answer's host (through ".tmp")
//   4 END     the quiz data check (quizdata/quizcheck.h) runs under its "QUIZ DATA CHECK" list;
//             once it has ended the attract mode is asked for
//   5 HALT    an error was raised; the error screen takes over
// A failure anywhere in 2 and 3 sets the server status 0, leaves no centre file, and goes on to
// the attract mode all the same.
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

class CNetCabinetAuth;
class CNetHopProbe;
class CNetWebGet;

enum KestrelLoginState : int32_t {
    KLOGIN_HWINIT = 0,
    KLOGIN_DHCP = 1,
    KLOGIN_AUTH = 2,
    KLOGIN_CENTER = 3,
    KLOGIN_END = 4,
    KLOGIN_HALT = 5,
};

class CKestrelLogin : public PnTask {
public:
    static constexpr float DHCP_FRAMES = 60.0f * 30;    // for the lease
    static constexpr float RESOLVE_FRAMES = 60.0f * 60; // for the router's and the service's names
    static constexpr int HOP_TTL = 8;
    static constexpr int HOP_PROBES = 16;

    explicit CKestrelLogin(PnTask* parent);
    ~CKestrelLogin() override;
    void Update() override;

    int32_t GetState() const { return m_iState; }

private:
    void Go(int32_t state);
    void StepHwInit();
    void StepDhcp();
    void StepAuth();
    void StepCenter();
    // One step of the AUTH sub-steps; false once the attempt failed.
    bool StepProbe(uint32_t router);
    bool StepAuthenticate(uint32_t router);
    void TakeAnswer();
    void Succeed();
    void Fail(const char* why);

    int32_t m_iState = KLOGIN_HWINIT;
    bool m_bEntered = false;
    bool m_bAttractAsked = false;
    float m_fTimer = 0.0f;
    CNetHopProbe* m_pProbe = nullptr;
    CNetCabinetAuth* m_pAuth = nullptr;
    CNetWebGet* m_pWeb = nullptr;
};

// Mode 1's creator: the login under the mode controller, registered as its mode task.
void KestrelLogin_Create();
// True while the login task exists and is in its state 2.
int32_t KestrelLogin_IsBusy();
CKestrelLogin* KestrelLogin_Get();
// 0 when eth0 has an address whose first three bytes are all non-zero and differ from
// 192.168.41, else 1 (also when the socket or the address query fails, logged).
int32_t Kestrel_CheckEth0Address();

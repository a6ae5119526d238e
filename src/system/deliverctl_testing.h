// deliverctl_testing.h -- the delivery control on a LIVE cabinet of a screen-kit environment: the
// scripts' commands recorded (their exit code the test's), the fetcher's status port a free UDP port
// and the delivery catcher a listening socket of the test's (tests only)
#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "app/sysinfo.h"
#include "host/runner.h"
#include "network/system/net_testing.h"
#include "system/downloadctl.h"
#include "system/netmgr.h"
#include "testing/screenkit.h"

namespace systest {

inline std::mutex g_cmdLock;
inline std::vector<std::vector<std::string>> g_commands;

class DeliverCtlTest : public testing::Test {
protected:
    DeliverCtlTest()
    {
        m_env.SetBoard("ABCD12345678901", MACHINE_ROLE_LIVE);
        strcpy(SysInfo_Get()->machineId, "ABCD1234567");
        g_commands.clear();
        Cmd_SetHook([this](const CmdCall& c) {
            std::lock_guard<std::mutex> g(g_cmdLock);
            g_commands.push_back(c.argv);
            CmdResult r;
            // The exit code goes into the second byte, where WEXITSTATUS reads it: 2 becomes
            // 0x200.
            r.status = (m_exit & 0xFF) << 8;
            return r;
        });
        m_ports.fetcherPort = FreeUdpPort();
        m_ports.catcherPort = m_catcherPort;
        DeliverCtl_SetPorts(&m_ports);
        NetMgr_SetServerStatus(0);
    }
    // The task tree is emptied and stepped first, while the hook and the test ports still stand.
    // Only then do the globals go back to their defaults for the next test.
    ~DeliverCtlTest() override
    {
        if (m_catcher >= 0) {
            close(m_catcher);
        }
        m_env.Controller()->KillChildren();
        m_env.Step();
        Cmd_SetHook(nullptr);
        DeliverCtl_SetPorts(nullptr);
        NetMgr_SetServerStatus(0);
    }
    // Binding to port 0 lets the kernel pick a free port. The socket is closed again so that a
    // test can bind its own stub there.
    static int FreeUdpPort()
    {
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        struct sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(a);
        bind(fd, reinterpret_cast<struct sockaddr*>(&a), sizeof(a));
        getsockname(fd, reinterpret_cast<struct sockaddr*>(&a), &len);
        close(fd);
        return ntohs(a.sin_port);
    }
    std::vector<std::vector<std::string>> Commands()
    {
        std::lock_guard<std::mutex> g(g_cmdLock);
        return g_commands;
    }
    // The start commands the fetcher's job ran.
    std::vector<std::vector<std::string>> Starts()
    {
        std::vector<std::vector<std::string>> out;
        for (const auto& a : Commands()) {
            // argv is the shell, the script, then the action, so the action is at index 2.
            if (a.size() > 2 && a[2] == "start") {
                out.push_back(a);
            }
        }
        return out;
    }
    void StepUntil(const std::function<bool()>& cond)
    {
        nettest::WaitFor([&] {
            m_env.Step();
            return cond();
        });
    }
    int OpenCatcher()
    {
        m_catcher = socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        setsockopt(m_catcher, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        struct sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(a);
        bind(m_catcher, reinterpret_cast<struct sockaddr*>(&a), sizeof(a));
        listen(m_catcher, 1);
        getsockname(m_catcher, reinterpret_cast<struct sockaddr*>(&a), &len);
        return ntohs(a.sin_port);
    }

    wztest::ScreenEnv m_env;
    DeliverCtlPorts m_ports;
    int m_catcher = -1;
    // Must stay below m_catcher: members are initialised in order, and OpenCatcher stores the
    // socket there. Declared above it, the -1 would overwrite the descriptor.
    int m_catcherPort = OpenCatcher();
    std::atomic<int> m_exit{0};
};

} // namespace systest

// banktestkit.h -- starts data banks on a temporary "data+" drive for tests: the drive is written with
// the bank writer, the file server, the graphics object manager, the request queue and the manager
// are made, and all of them go again (banks freed, objects swept) with the kit
//
//   wzbank::Drive d; d.AddBank("title", 3).Add("title/TEX/logo", "HTEX", {1, 2, 3, 4});
//   wzbank::TestBanks banks(d);            // the test links wz_resource and wz_testing
//   DataBankMgr_ReqLoad("title", 0, 0); DataBankMgr_Flush();
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "framework/file/vqfileserver.h"
#include "graphics/hybase.h"
#include "graphics/hytexunit.h"
#include "resource/databank.h"
#include "testing/testing.h"
#include "tools/databank/bankwriter.h"

namespace wzbank {

class TestBanks {
public:
    using Files = std::vector<std::pair<std::string, std::vector<uint8_t>>>;
    // write false: only the extra files are on the drive.
    explicit TestBanks(const Drive& drive, bool write = true, const Files& extra = {})
    {
        if (write) {
            WriteDrive(m_dir.Path(), drive);
        }
        for (const auto& f : extra) {
            FILE* fp = fopen((m_dir.Path() + "/" + f.first).c_str(), "wb");
            if (fp != nullptr) {
                fwrite(f.second.data(), 1, f.second.size(), fp);
                fclose(fp);
            }
        }
        m_ownServer = VqFileServerGet() == nullptr;
        if (m_ownServer) {
            VqFileServerCreate();
        }
        VqFileServerAssign("data+", VQFS_DEVICE_HOST, (m_dir.Path() + "/").c_str(), VQFS_MODE_STD);
        m_ownManager = HyObjGetManager() == nullptr;
        if (m_ownManager) {
            HyObjManagerCreate(nullptr);
        }
        // Deferred, so textures decode and queue without a GL context.
        m_ownTexSystem = HyTexSystemGet() == nullptr;
        if (m_ownTexSystem) {
            HyTexSystemCreate(nullptr);
            HyTexSystemSetDeferred(1);
        }
        DataBankMgr_CreateQueue();
        DataBankMgr_Init();
    }
    ~TestBanks()
    {
        DataBankMgr_ReqFreeAll();
        DataBankMgr_Flush();
        DataBankMgr_Final();
        DataBankMgr_DestroyQueue();
        Sweep();
        if (m_ownTexSystem) {
            HyTexSystemDestroy();
        }
        if (m_ownManager) {
            HyObjManagerDestroy();
        }
        VqFileServerUnassign("data+");
        if (m_ownServer) {
            VqFileServerDestroy();
        }
    }
    TestBanks(const TestBanks&) = delete;
    TestBanks& operator=(const TestBanks&) = delete;

    // Runs the object manager's sweeps until the released objects are gone.
    static void Sweep()
    {
        for (int i = 0; i < 4; i++) {
            HyObjSweep();
        }
    }
    const std::string& Dir() const { return m_dir.Path(); }

private:
    wztest::TempDir m_dir;
    bool m_ownServer = false;
    bool m_ownManager = false;
    bool m_ownTexSystem = false;
};

} // namespace wzbank

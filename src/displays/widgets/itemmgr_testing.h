// itemmgr_testing.h -- tests' item catalogues and lottery files: item35.ini sections, the shipped
// and delivered copies written under the test's system root (the shipped ones from <root>/run/bin,
// where "../../data/" lies under the root), and a manager made from them
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unistd.h>

#include "displays/widgets/itemmgr.h"
#include "host/sysroot.h"
#include "testing/testing.h"

namespace itemtest {

// "[Type%01d-%04d]\n" with name ITEM <index> and the key lines given ("get=2\n" ...).
inline std::string Item(int32_t type, int32_t index, const std::string& lines = "")
{
    char head[64];
    std::snprintf(head, sizeof head, "[Type%01d-%04d]\nname=ITEM %d\n", type, index, index);
    return head + lines;
}
inline std::string Version(int32_t v) { return "[Const]\nversion=" + std::to_string(v) + "\n"; }

// The test's working folder under the root; the manager and the folder are given back at the end.
class Files {
public:
    Files()
    {
        SysRoot_MakeDirs("/home/disk1/share/table/image/");
        SysRoot_MakeDirs("/home/disk1/share/costume/");
        SysRoot_MakeDirs("/home/disk1/share/fdc/");
        SysRoot_MakeDirs("/data/table/image/");
        SysRoot_MakeDirs("/data/costume/");
        SysRoot_MakeDirs("/run/bin/");
        char old[4096];
        m_old = getcwd(old, sizeof(old)) != nullptr ? old : "/";
        EXPECT_EQ(chdir(SysRoot_Path("/run/bin").c_str()), 0);
    }
    ~Files()
    {
        delete_ItemMgr();
        EXPECT_EQ(chdir(m_old.c_str()), 0);
    }
    void Shipped(const std::string& text) { wztest::WriteFile(SysRoot_Path("/data/table/item35.ini"), text); }
    void Delivered(const std::string& text)
    {
        wztest::WriteFile(SysRoot_Path("/home/disk1/share/table/item35.ini"), text);
    }
    void ShippedLottery(const char* name, const std::string& text)
    {
        wztest::WriteFile(SysRoot_Path(("/data/costume/" + std::string(name)).c_str()), text);
    }
    void DeliveredLottery(const char* name, const std::string& text)
    {
        wztest::WriteFile(SysRoot_Path(("/home/disk1/share/costume/" + std::string(name)).c_str()), text);
    }
    // A fresh manager from the files now present, under parent.
    CItemMgr* Create(PnTask* parent)
    {
        delete_ItemMgr();
        new_ItemMgr(parent);
        return ItemMgr_Get();
    }

private:
    std::string m_old;
};

} // namespace itemtest

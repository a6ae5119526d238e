// costume_testing.h -- tests' costume catalogues: section texts, the delivered and shipped
// costume35.ini written under the test's system root (the shipped one from <root>/run/bin, where
// "../../data/costume/" lies under the root), and the catalogue made from them
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unistd.h>
#include <vector>

#include "displays/chara/chrnames.h"
#include "displays/chara/costume.h"
#include "framework/file/vqfileserver.h"
#include "host/sysroot.h"
#include "testing/testing.h"

namespace costumetest {

// "[name]\n" and the lines given ("key=value\n" ...).
inline std::string Section(const std::string& name, const std::string& lines) { return "[" + name + "]\n" + lines; }
inline std::string Guard() { return Section("EndCheck", "flag=1\n"); }
inline std::string Const(int32_t version, int32_t deliver = 0, const char* mobile = "")
{
    return Section("Const", "version=" + std::to_string(version) + "\ndeliver_ver=" + std::to_string(deliver) +
                                "\nmobile_mode=" + mobile + "\n");
}
// A costume, head, hand or face-part section: keys in the order "sex type version variation"
// (then more key=value lines when given).
inline std::string Part(const std::string& section, int32_t id, int32_t sex, int32_t type, int32_t version,
                        int32_t variation, const std::string& more = "")
{
    return Section(section, "id=" + std::to_string(id) + "\nname=P" + std::to_string(id) +
                                "\nsex=" + std::to_string(sex) + "\ntype=" + std::to_string(type) + "\nversion=" +
                                std::to_string(version) + "\nvariation=" + std::to_string(variation) + "\n" + more);
}

// The test's root with the program's working folder below it; the catalogue is destroyed at the end.
class Files {
public:
    Files()
    {
        SysRoot_MakeDirs("/home/disk1/share/costume/");
        SysRoot_MakeDirs("/data/costume/");
        SysRoot_MakeDirs("/run/bin/");
        char old[4096];
        m_old = getcwd(old, sizeof(old)) != nullptr ? old : "/";
        EXPECT_EQ(chdir(SysRoot_Path("/run/bin").c_str()), 0);
    }
    ~Files()
    {
        ChrCosMgr_Destroy();
        EXPECT_EQ(chdir(m_old.c_str()), 0);
    }
    void Delivered(const std::string& text) { wztest::WriteFile(SysRoot_Path(CHRCOS_DELIVERED_INI), text); }
    void Shipped(const std::string& text) { wztest::WriteFile(SysRoot_Path("/data/costume/costume35.ini"), text); }
    // A fresh catalogue from the files now present.
    void Create()
    {
        ChrCosMgr_Destroy();
        ChrCosMgr_Create();
    }

private:
    std::string m_old;
};

// Files, and the shipped costume folder's drive assigned while the object lives: the files the
// character manager reads (scene pairs, item models) written into the folder. Made after the
// test's root.
class ShippedFolder : public Files {
public:
    static constexpr char kFolder[] = "/data/costume/";
    ShippedFolder()
    {
        VqFileServerAssign(CHR_COSTUME_SHIPPED_DRIVE, VQFS_DEVICE_HOST, SysRoot_Path(kFolder).c_str(), VQFS_MODE_STD);
    }
    ~ShippedFolder() { VqFileServerUnassign(CHR_COSTUME_SHIPPED_DRIVE); }
    ShippedFolder(const ShippedFolder&) = delete;
    ShippedFolder& operator=(const ShippedFolder&) = delete;
    // The file (a name inside the folder, its sub-folders made).
    static void Write(const std::string& name, const std::string& bytes)
    {
        const std::string file = std::string(kFolder) + name;
        SysRoot_MakeDirs(file.substr(0, file.rfind('/') + 1).c_str());
        wztest::WriteFile(SysRoot_Path(file), bytes);
    }
    static void Remove(const std::string& name) { unlink(SysRoot_Path(std::string(kFolder) + name).c_str()); }
    // A scene pair as "<stem>.vbd" and "<stem>.vbr".
    static void Pair(const std::string& stem, const std::vector<uint8_t>& vbd, const std::vector<uint8_t>& vbr)
    {
        Write(stem + ".vbd", std::string(vbd.begin(), vbd.end()));
        Write(stem + ".vbr", std::string(vbr.begin(), vbr.end()));
    }
};

} // namespace costumetest

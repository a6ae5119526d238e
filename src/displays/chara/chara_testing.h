// chara_testing.h -- tests' avatars: the base banks of the development data on the kit's drive, the
// costume drives on the test's root with part files written for records, and a character manager
// under the kit's controller (the toon renderer present with its preload done, unless asked)
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "displays/chara/charaflow.h"
#include "displays/chara/chrmgr.h"
#include "displays/chara/chrnames.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/chrseats_testing.h"
#include "displays/chara/chrtoon.h"
#include "displays/chara/costume_testing.h"
#include "framework/file/vqfileserver.h"
#include "host/sysroot.h"
#include "testing/screenkit.h"
#include "tools/devdata/charadata.h"

namespace chratest {

constexpr char kDelivered[] = "/home/disk1/share/costume/";
constexpr char kShipped[] = "/data/costume/";

inline CICCardChrData Default(int32_t index)
{
    CICCardChrData r;
    ChrCosMgr_GetDefaultChrData(index, &r);
    return r;
}

// The banks and drives on the kit (the working folder <root>/run/bin, so "../../data/costume/" is
// the root's shipped folder); Manager() makes the manager. With a shader folder (ending in '/')
// drive "shader+" points there before the toon renderer is built, so that its programs are made
// (with a GL context).
class Avatars {
public:
    explicit Avatars(wztest::ScreenEnv& env, bool preloaded = true, const char* shaders = nullptr)
        : m_env(env), m_shaders(shaders != nullptr)
    {
        wzbank::Drive drive;
        wzdev::AddCharaBanks(&drive);
        env.UseBanks(drive);
        VqFileServerAssign(CHR_COSTUME_DELIVERED_DRIVE, VQFS_DEVICE_HOST, SysRoot_Path(kDelivered).c_str(),
                           VQFS_MODE_STD);
        VqFileServerAssign(CHR_COSTUME_SHIPPED_DRIVE, VQFS_DEVICE_HOST, SysRoot_Path(kShipped).c_str(), VQFS_MODE_STD);
        if (m_shaders) {
            VqFileServerAssign("shader+", VQFS_DEVICE_HOST, shaders, VQFS_MODE_STD);
        }
        ChrToon_Create();
        ChrToon_Get()->m_iPreloadDone = preloaded ? 1 : 0;
    }
    ~Avatars()
    {
        ChrMgr_ClearAll();
        m_env.Step(); // the sweep deletes the manager
        ChrToon_Destroy();
        VqFileServerUnassign(CHR_COSTUME_DELIVERED_DRIVE);
        VqFileServerUnassign(CHR_COSTUME_SHIPPED_DRIVE);
        if (m_shaders) {
            VqFileServerUnassign("shader+");
        }
    }
    Avatars(const Avatars&) = delete;
    Avatars& operator=(const Avatars&) = delete;

    void Manager() { ASSERT_EQ(ChrMgr_Create(m_env.Controller()), 1); }
    // Part kind k of the record into the folder (kShipped or kDelivered).
    static std::string Write(const CICCardChrData& r, int32_t kind, const char* folder = kShipped)
    {
        char name[256];
        ChrMgr_GetAvatarPartName(name, kind, &r);
        const std::string file = std::string(folder) + name;
        SysRoot_MakeDirs(file.substr(0, file.rfind('/') + 1).c_str());
        const std::vector<uint8_t> bytes = wzdev::CharaPartFile(name);
        wztest::WriteFile(SysRoot_Path(file), std::string(bytes.begin(), bytes.end()));
        return name;
    }
    // Every file the record's costume, head, face and hands (and glasses) need.
    static void WriteAll(const CICCardChrData& r, const char* folder = kShipped)
    {
        for (int32_t kind : {CHR_FILE_BODY_MODEL, CHR_FILE_BODY_TEXTURE, CHR_FILE_HEAD_MODEL, CHR_FILE_HEAD_TEXTURE,
                             CHR_FILE_FACE_MODEL, CHR_FILE_FACE_TEXTURE, CHR_FILE_HAND_MODEL, CHR_FILE_HAND_TEXTURE,
                             CHR_FILE_GLASS_MODEL, CHR_FILE_GLASS_TEXTURE}) {
            Write(r, kind, folder);
        }
    }
    // Steps until the seat is ready (at most limit frames); the frames it took, or -1.
    int32_t StepUntilReady(int32_t seat, int32_t limit = 60)
    {
        for (int32_t f = 0; f < limit; f++) {
            if (ChrMgr_IsReady(seat) == 1) {
                return f;
            }
            m_env.Step();
        }
        return ChrMgr_IsReady(seat) == 1 ? limit : -1;
    }

    costumetest::Files& Catalogue() { return m_files; }

private:
    wztest::ScreenEnv& m_env;
    bool m_shaders = false;
    costumetest::Files m_files;
};

} // namespace chratest

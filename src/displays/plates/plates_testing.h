// plates_testing.h -- the name plates' test ground: the development plate banks on the screen kit,
// and the team folder where the program finds it ("../../data/team": the working folder is two
// levels below a temporary run folder), filled with the development team files
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/quizscreenkit.h"
#include "testing/testing.h"
#include "tools/devdata/nameplatedata.h"

namespace wztest {

class PlateGround {
public:
    explicit PlateGround(ScreenEnv& env)
    {
        SetFrameDelta(1.0f);
        wzbank::Drive drive;
        wzdev::AddNamePlateBanks(&drive);
        env.UseBanks(drive);
        m_oldCwd = std::filesystem::current_path();
        const std::filesystem::path work = std::filesystem::path(m_run.Path()) / "a" / "b";
        std::filesystem::create_directories(work);
        std::filesystem::current_path(work);
        for (const auto& [name, bytes] : wzdev::NamePlateTeamFiles()) {
            Write(name, bytes);
        }
    }
    ~PlateGround() { std::filesystem::current_path(m_oldCwd); }
    PlateGround(const PlateGround&) = delete;
    PlateGround& operator=(const PlateGround&) = delete;

    void Write(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::filesystem::path p = TeamFile(name);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void Remove(const std::string& name) { std::filesystem::remove(TeamFile(name)); }

private:
    std::string TeamFile(const std::string& name) const { return m_run.Path() + "/data/team/" + name; }

    TempDir m_run;
    std::filesystem::path m_oldCwd;
};

} // namespace wztest

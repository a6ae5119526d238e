// stdshader_testing.h -- what the standard shader's start-up needs in a test: a "shader+" drive on
// a folder, the animation runtime with its named data, and the debug log lines kept
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/file/vqfileserver.h"
#include "graphics/hybase.h"
#include "render/render.h"
#include "render/renderlinks.h"

namespace stdshadertest {

inline std::vector<std::string>& Log()
{
    static std::vector<std::string> lines;
    return lines;
}

// The drive points at folder (with a trailing '/').
class StdShaderTest : public ::testing::Test {
protected:
    void StartUp(const std::string& folder)
    {
        m_ownServer = VqFileServerGet() == nullptr;
        if (m_ownServer) {
            VqFileServerCreate();
        }
        VqFileServerAssign("shader+", VQFS_DEVICE_HOST, folder.c_str(), VQFS_MODE_STD);
        Log().clear();
        Render_Links().DebugLog = [](const char* line) { Log().emplace_back(line); };
        HyObjManagerCreate(nullptr);
        AnimSystem_Init();
        m_started = true;
    }
    void TearDown() override
    {
        if (!m_started) {
            return;
        }
        ShaderMgr_FreeStdShader();
        AnimSystem_Final();
        HyObjManagerDestroy();
        Render_Links().DebugLog = nullptr;
        VqFileServerUnassign("shader+");
        if (m_ownServer) {
            VqFileServerDestroy();
        }
    }
    static void Write(const std::string& path, const std::string& text)
    {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
    static int Index(const std::string& line, int from = 0)
    {
        for (size_t i = size_t(from); i < Log().size(); i++) {
            if (Log()[i] == line) {
                return int(i);
            }
        }
        return -1;
    }
    bool m_ownServer = false;
    bool m_started = false;
};

} // namespace stdshadertest

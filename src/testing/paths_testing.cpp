// paths_testing.cpp -- where tests find the files of the checkout and of the build
#include "testing/paths_testing.h"

#include <filesystem>
#include <stdexcept>
#include <unistd.h>

namespace wztest {

std::string SourcePath(const std::string& rel) { return std::string(WZ_TEST_SOURCE_DIR) + "/" + rel; }

std::string BuildPath(const std::string& rel) { return std::string(WZ_TEST_BUILD_DIR) + "/" + rel; }

ScopedCwd::ScopedCwd(const std::string& dir)
{
    char buf[4096];
    m_old = getcwd(buf, sizeof(buf)) != nullptr ? buf : ".";
    std::filesystem::create_directories(dir);
    if (chdir(dir.c_str()) != 0) {
        throw std::runtime_error("cannot enter " + dir);
    }
}

ScopedCwd::~ScopedCwd()
{
    if (chdir(m_old.c_str()) != 0) {
        // The folder the test came from is gone: the next test starts where this one ran.
    }
}

} // namespace wztest

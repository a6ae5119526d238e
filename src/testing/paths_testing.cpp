// paths_testing.cpp -- where tests find the files of the checkout and of the build
#include "testing/paths_testing.h"

namespace wztest {

std::string SourcePath(const std::string& rel) { return std::string(WZ_TEST_SOURCE_DIR) + "/" + rel; }

std::string BuildPath(const std::string& rel) { return std::string(WZ_TEST_BUILD_DIR) + "/" + rel; }

} // namespace wztest

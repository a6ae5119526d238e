// paths_testing.h -- where tests find the files of the checkout and of the build
#pragma once

#include <string>

namespace wztest {

// <checkout>/rel and <build folder>/rel ("tools/devdata/shader", "src/fetcher/wzskiffd", "data").
// The two folders are compiled into one small file of the test library only, so every test file
// compiles the same in any clone and the compiler cache serves it there.
std::string SourcePath(const std::string& rel);
std::string BuildPath(const std::string& rel);

} // namespace wztest

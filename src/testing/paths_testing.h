// paths_testing.h -- where tests find the files of the checkout and of the build
#pragma once

#include <string>

namespace wztest {

// <checkout>/rel and <build folder>/rel ("tools/devdata/shader", "src/fetcher/wzskiffd", "data").
// The two folders are compiled into one small file of the test library only, so every test file
// compiles the same in any clone and the compiler cache serves it there.
std::string SourcePath(const std::string& rel);
std::string BuildPath(const std::string& rel);

// Runs a test from dir (made if missing) and back to the folder it came from: the program opens its
// shipped files as "../../data/...", so a test whose root holds them runs from <root>/run/bin.
class ScopedCwd {
public:
    explicit ScopedCwd(const std::string& dir);
    ~ScopedCwd();
    ScopedCwd(const ScopedCwd&) = delete;
    ScopedCwd& operator=(const ScopedCwd&) = delete;

private:
    std::string m_old;
};

} // namespace wztest

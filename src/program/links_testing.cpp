// links_testing.cpp -- the program's and the services' tests run with the program's links, as in the
// game: a call of a service into a floor above reaches that floor's stand-in, whose hooks tests set
#include <gtest/gtest.h>

#include "program/registry.h"

namespace {

class ProgramLinks : public ::testing::Environment {
public:
    void SetUp() override { Program_WireLinks(); }
};

const ::testing::Environment* const g_links = ::testing::AddGlobalTestEnvironment(new ProgramLinks);

} // namespace

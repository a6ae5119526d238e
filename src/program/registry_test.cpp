// registry_test.cpp -- the program puts a real function into every link of the services
#include "program/registry.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/links.h"

namespace {

TEST(ProgramLinks, EveryLinkIsWired)
{
    // The table holds function pointers only: compare it slot by slot with the neutral one.
    using Slot = void (*)();
    static_assert(sizeof(AppLinks) % sizeof(Slot) == 0);
    constexpr size_t kSlots = sizeof(AppLinks) / sizeof(Slot);
    const AppLinks neutral{};
    App_ResetLinks();
    Program_WireLinks();
    Slot before[kSlots], after[kSlots];
    std::memcpy(before, &neutral, sizeof before);
    std::memcpy(after, &App_Links(), sizeof after);
    for (size_t i = 0; i < kSlots; ++i) {
        EXPECT_NE(after[i], before[i]) << "link " << i << " of links.h is not wired in registry.cpp";
    }
}

} // namespace

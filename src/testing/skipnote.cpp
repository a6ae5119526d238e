// skipnote.cpp -- linked into every test program: a run whose every case was skipped ends with a
// line saying so, which CTest takes for the entry's skip (wz_discover.cmake), so an entry that
// only skips is counted as skipped rather than passed
#include <gtest/gtest.h>

#include <cstdio>

namespace {

class SkipNote : public testing::EmptyTestEventListener {
public:
    void OnTestProgramEnd(const testing::UnitTest& unit) override
    {
        const int ran = unit.test_to_run_count();
        if (ran > 0 && unit.skipped_test_count() == ran && unit.failed_test_count() == 0 &&
            !unit.ad_hoc_test_result().Failed()) {
            printf("wz: every case of this run was skipped\n");
            fflush(stdout);
        }
    }
};

const bool g_installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new SkipNote);
    return true;
}();

} // namespace

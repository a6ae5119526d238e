// test_pch.h -- the header every test program parses first, precompiled once for all of them:
// GoogleTest alone costs a test file about as much as its own code
#pragma once

#include <gtest/gtest.h>

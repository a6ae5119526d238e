// config_internal_testing.h -- the configuration manager's shared helpers (classification and
// counting, the bookkeeping file) as the tests of the wired configuration read them (tests only)
#pragma once

#include "app/config/internal/config_internal.h"

// eventopening.h -- the event ticket task as the versus result screens and the match manager reach
// it (CEventOpening and its free functions live with the other staging tasks)
#pragma once

#include "screens/events/eventstage.h"

// apptrace.h -- an observer of the named steps of start-up, frame and shut-down
//
// The frame's step table, the service tick's parts, the mode controller's service tasks and the
// boot load report each step by name before they run it. Nothing observes them in the game; tests
// install an observer to check the order.
#pragma once

using AppTraceFn = void (*)(const char* step);

// Installs the observer (null: none); returns the previous one.
AppTraceFn AppTrace_Set(AppTraceFn fn);
void AppTrace(const char* step);

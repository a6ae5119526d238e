// vqxtypes.h -- the X types the input servers' interfaces name, without the X headers' macros
#pragma once

union _XEvent;                   // XEvent
using VqXWindow = unsigned long; // Window (an XID)

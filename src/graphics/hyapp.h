// hyapp.h -- what the graphics start-up keeps for others: the X display it was given
#pragma once

struct _XDisplay;

// The X display handle the graphics layer was given at its start-up; null before it.
struct _XDisplay* HyGetDisplay();

// drawlayer.h -- the draw-layer manager's screen size, read by the graphics core's debug text
#pragma once

// Width and height in pixels of the screen the draw layers are drawing now; written while a
// layer is set up and rendered.
extern float DrawLayer_ScreenSize[2];

// jbstate.h -- the GL-side settings of the graphics library that its CPU half resets or reads
#pragma once

// Minimal: the state cache's reset (valid word and both blocks cleared, render-state defaults)
// and its dirty marking, called by the library's start-up and shut-down wrappers.
void jbResetStateCache();
void jbDirtyStateCache();

// Minimal: the view's projection scale factor (1.0 unless set), which multiplies the tangent of
// the half field of view in the perspective matrix builder.
float jbGetProjectionScale();
void jbSetProjectionScale(float scale);

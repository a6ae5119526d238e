// layerfigures.h -- a measuring mode of the development build: where a picture's drawing goes,
// per draw layer and pass, each one's GL work finished before the next is timed
//
// Every mark finishes the GL work queued so far (glFinish), so the time up to the next mark is the
// marked row's whole work, the software rasteriser's included; the figures show what a picture
// costs, not how fast the frames run. Per row and frame: wall and calling-thread CPU time, pixels
// written (an occlusion query, in the main context only), render-target switches, clears, texture
// uploads (and their bytes) and copies from a frame buffer.
#pragma once

#include <cstdint>

enum LayerFigurePass {
    LAYERPASS_SETUP,       // the layer's camera, clears and draw list, and what follows its passes
    LAYERPASS_OPAQUE,      // the draw list's opaque pass
    LAYERPASS_TRANSLUCENT, // its translucent pass
    LAYERPASS_PRESENT,     // the screen target laid over the picture
    LAYERPASS_COPY,        // the copy buffer copied into the layer's textures
    LAYERPASS_COUNT
};

// The frame's work outside the layers, as the caller marks it.
enum LayerFigureFrameRow {
    LAYERFRAME_CLEAR,  // the back buffer's clear
    LAYERFRAME_UPDATE, // the frame's other steps (tasks, services)
    LAYERFRAME_SWAP,   // the buffer swap
    LAYERFRAME_COUNT
};

// Starts measuring, the figures printed every `every` frames (0 stops).
void LayerFigures_Start(int32_t every);
int32_t LayerFigures_Every();
// The work from here on is the layer's pass, or the frame's row.
void LayerFigures_Layer(int32_t layer, int32_t pass);
void LayerFigures_Pass(int32_t pass); // of the layer marked last
void LayerFigures_Frame(int32_t row);
// A frame ends: every `every` frames a line "<who>: layer passes over N frames ..." on standard
// error, and the figures afresh.
void LayerFigures_EndFrame(const char* who);

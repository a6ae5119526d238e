// renderbuffer.h -- the render-buffer script: the game's fixed render textures and buffer shaders,
// read at the runtime's start-up and registered by number in the runtime's texture registry, each
// made at the first find of its number (AnimTex_RegisterAtFirstFind)
//
//   script:  #texture "0"  name "..."  size_w "&1.0"  size_h "%1.0"  #end
//            #shader "8"   vertex "x.vert"  flagment "x.frag"  #end      ... a line "~" ends it
//   sizes:   "&f" f x base size, "%f" f x render size, else the number
//   kinds:   1 #texture, 2 #render_texture, 3 #framebuffer (render textures), 4 #shader (GL program)
// Settings a block leaves out are the previous block's (256 x 256 before the first).
#pragma once

#include <cstdint>

struct jbTexList;

namespace Buffer {

// The game's built-in script.
const char* BuiltInScript();
// Parses the built-in script with the shaders in "../../data/shader/".
void LoadScript(uint32_t baseWidth, uint32_t baseHeight, uint32_t renderWidth, uint32_t renderHeight);
// Parses a script text with the shaders in folder (ending with '/'). A shader's files are read,
// compiled and linked when its number is first found: a failure is logged then, and leaves the
// number free.
void LoadScriptText(const char* text, const char* folder, uint32_t baseWidth, uint32_t baseHeight, uint32_t renderWidth,
                    uint32_t renderHeight);
// One GL render texture (RGBA, linear, clamped) in a one-entry texture list; null without memory.
jbTexList* CreateRenderTextureList(int32_t width, int32_t height);
// Compiles and links folder + vertex and folder + fragment; the GL program, or 0 (logged).
uint32_t CreateShader(const char* folder, const char* vertex, const char* fragment);
// Deletes the textures and programs registered under numbers 0-255 (the entries stay).
void FreeAll();

} // namespace Buffer

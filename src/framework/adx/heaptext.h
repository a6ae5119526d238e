// heaptext.h -- texts copied into framework heap blocks (the audio-kit and movie wrappers)
#pragma once

// A heap copy of text (VqHeapAlloc, mark 0), or null when text is null or the heap is out.
char* VqHeapStrDup(const char* text);
// Frees a copy and clears the pointer.
void VqHeapStrFree(char*& text);

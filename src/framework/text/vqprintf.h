// vqprintf.h -- bounded formatters for 8-bit text (the system library's) and 16-bit text (our own)
#pragma once

#include <cstdint>

// vsnprintf's result; 0 when the buffer is null, the size 0 or the format null.
int VqSnprintf(char* buffer, uint32_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

// printf's conversions on 16-bit text (%s takes 16-bit text, %c writes the argument's low 8 bits,
// %p is upper-case hexadecimal without a prefix, 'h' reads a 16-bit argument). Returns the units
// written, terminator not counted; 0 when buffer, size or format is missing. When the output
// reaches the last unit of the buffer it stops there with no terminator, and the result is size.
int VqSwprintf(char16_t* buffer, uint32_t size, const char16_t* format, ...);

// arrays.h -- switching off vertex arrays before drawing from vertices the processor hands over
#pragma once

namespace jbimpl {

// The attribute arrays of the mesh streams: tangent, binormal, weights, matrix indices.
void DisableStreamAttribArrays();
// Every client array: vertex, normal, both colours, the stream attributes and texture units 0-3.
void DisableClientArrays();

} // namespace jbimpl

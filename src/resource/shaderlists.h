// shaderlists.h -- the four fixed shader parameter lists that models are built with: (first, second)
// pairs ended by (-1, -1). They live here, under the data banks that pick them per bank; the shader
// manager a floor higher makes the default one current at its start-up.
#pragma once

#include <cstdint>

// List 0, 1 or 2 for index 0-2, null otherwise.
const int32_t* ShaderMgr_GetParamList(int32_t index);
const int32_t* ShaderMgr_GetDefaultParamList();

// The list models are built with now (null: none yet); the banks set a bank's list around each
// model and the default one after it.
void ShaderMgr_SetCurrentParamList(const int32_t* list);
const int32_t* ShaderMgr_GetCurrentParamList();

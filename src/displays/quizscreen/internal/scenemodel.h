// scenemodel.h -- the quiz screen's parts include the scene models under this name; the public
// header is displays/quizscreen/scenemodel.h (screens of other folders build their scenes with it too)
#pragma once

#include "displays/quizscreen/scenemodel.h"

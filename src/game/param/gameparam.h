// gameparam.h -- the game-parameter tables as the start-up and the shut-down call them
#pragma once

// Creates the parameter objects, sets defaults, reads the parameter file and saves a copy.
void GameParam_Init();
void GameParam_Destroy();

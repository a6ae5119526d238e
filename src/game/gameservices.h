// gameservices.h -- the game's entries of the tables the floors below call through
#pragma once

// Fills the game entries of App_Links, the protocol client's, the player data's, the quiz
// manager's and the game and CPU parameters' tables; Remove sets them neutral again. The pair
// flag and pair mode of the game parameters stay neutral until the doubles manager sets them.
void Game_InstallServices();
void Game_RemoveServices();

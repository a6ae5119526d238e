// gameservices.h -- the game's entries of the tables the floors below call through
#pragma once

struct AppLinks;

// The game's entries of the services' table (the program's start-up wires them; without a game
// each answers what the neutral entry answers).
void Game_FillAppLinks(AppLinks& links);
// Fills the game entries of the protocol client's, the player data's, the quiz manager's and the
// game and CPU parameters' tables; Remove sets them neutral again. The pair flag and pair mode of
// the game parameters stay neutral until the doubles manager sets them.
void Game_InstallServices();
void Game_RemoveServices();

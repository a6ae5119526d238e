// doubles.h -- the doubles screens as the game flow reaches them
#pragma once

// The pair matching screen's matching time in seconds.
float DoublesMatching_GetMatchingTime();

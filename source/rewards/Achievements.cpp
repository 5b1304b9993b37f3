#include "rewards/Achievements.h"

std::map<std::string, bool> Achievements::achievementsMap;
int Achievements::henchmenDeath = 0;

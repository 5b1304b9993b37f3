#include "editors/ChartingState.h"

std::vector<std::string> ChartingState::noteTypeList = {"",        "Alt Animation", "Hey!",     "Hurt Note",
                                                        "GF Sing", "No Animation",  "Tape Note"};

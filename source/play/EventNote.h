#pragma once
// One scheduled chart event of the play screen. `strumTime` is already lowered by the event's early
// trigger; a value the chart left null reads as "".

#include <string>

struct EventNote {
    double strumTime = 0;
    std::string event;
    std::string value1;
    std::string value2;
};

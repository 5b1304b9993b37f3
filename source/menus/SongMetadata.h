#pragma once
// One row of the free-play list: the display name (the song id is made from it), the index of its
// week in WeekData.weeksList, the health icon, the background colour and the mod folder that was
// active when the row was made.

#include <cstdint>
#include <string>

class SongMetadata {
public:
    SongMetadata(std::string song = "", int week = 0, std::string songCharacter = "",
                 std::uint32_t color = 0xFF9271FD);

    std::string songName;
    int week = 0;
    std::string songCharacter;
    std::uint32_t color = 0xFF9271FD;
    std::string folder;
};

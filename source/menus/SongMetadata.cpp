/*
 * Keeps the row's values and copies Paths::currentModDirectory, so that directory must be set
 * beforehand.
 */
#include "menus/SongMetadata.h"

#include "content/Paths.h"

SongMetadata::SongMetadata(std::string song, int week, std::string songCharacter, std::uint32_t color)
    : songName(std::move(song)), week(week), songCharacter(std::move(songCharacter)), color(color),
      folder(Paths::currentModDirectory) {}

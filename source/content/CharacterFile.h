#pragma once
// A character file ("characters/<name>.json") as a record: the atlas image, the scale, where the
// character and the camera stand, the health icon and bar colour, the sing duration, the flip and
// smoothing flags and the animations. The reader accepts any value: a key that is missing or of the
// wrong type keeps its default, and a file that is no JSON gives the default record, traced.

#include <optional>
#include <string>
#include <vector>

class Dynamic;

// One entry of a character file's "animations".
struct CharacterAnimation {
    std::string anim;
    std::string name;
    int fps = 0;
    bool loop = false;
    std::vector<int> indices;
    std::vector<double> offsets;
};

struct CharacterFile {
    // Empty when the file names none or a name the name checker refuses.
    std::string image;
    // The "scale" number; none when the key is no number.
    std::optional<double> scale;
    std::optional<std::vector<double>> position;
    std::optional<std::vector<double>> cameraPosition;
    std::optional<std::string> healthIcon;
    double singDuration = 0;
    bool flipX = false;
    bool noAntialiasing = false;
    // [red, green, blue] as written; none unless the list has at least three entries.
    std::optional<std::vector<int>> healthbarColors;
    // Empty when the file has none: the character then gets the default idle.
    std::vector<CharacterAnimation> animations;

    // The record of a parsed file.
    static CharacterFile parse(const Dynamic& json);
    // The record as the character editor saves it: the ten keys in a fixed order, each animation
    // with offsets, indices, fps, anim, loop, name. Keys left unset are written with the values the
    // reader would give them.
    Dynamic toJson() const;
    // toJson() as the file's text: tab-indented, floats as "%.15g".
    std::string stringify() const;
    // Reads and parses the file at `path` on disk; a missing or broken file gives the default record,
    // with a trace naming `character`.
    static CharacterFile load(const std::string& path, const std::string& character);
};

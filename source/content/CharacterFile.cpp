/*
 * Converts a character file between its JSON text and a typed record. Loading goes from disk text
 * through the JSON parser to parse, which also runs when the text is missing or broken and then
 * fills the record from an empty value. Saving goes the other way, through toJson to stringify.
 */
#include "content/CharacterFile.h"

#include "content/NameChecker.h"
#include "content/Paths.h"

#include "util/Dynamic.h"
#include "util/Json.h"
#include "util/Std.h"
#include "util/Trace.h"

namespace {

std::vector<double> numbers(const Dynamic& v) {
    // A value that is no array gives an empty list, so callers need no test of their own.
    std::vector<double> out;
    if (!v.isArray()) return out;
    for (size_t i = 0; i < v.size(); ++i) out.push_back(v[int(i)].asFloat());
    return out;
}

CharacterAnimation animationOf(const Dynamic& a) {
    CharacterAnimation entry;
    entry.anim = a["anim"].toString();
    entry.name = a["name"].toString();
    entry.fps = a["fps"].asInt(0);
    entry.loop = a["loop"].asBool(false);
    // Frame indices are read as floats and then converted to whole numbers one by one.
    for (double v : numbers(a["indices"])) entry.indices.push_back(Std::int_(v));
    entry.offsets = numbers(a["offsets"]);
    return entry;
}

} // namespace

CharacterFile CharacterFile::parse(const Dynamic& json) {
    CharacterFile file;
    file.image = json["image"].isString() ? json["image"].asString() : std::string();
    // The check comes right after the image is read, so a refused name is cleared before anyone
    // can use it as a path.
    if (!NameChecker::check(file.image, "character image")) file.image.clear();
    if (json["scale"].isNumber()) file.scale = json["scale"].asFloat();
    // An empty array still sets the position, to an empty list; only a value that is no array
    // leaves it unset.
    if (json["position"].isArray()) file.position = numbers(json["position"]);
    if (json["camera_position"].isArray()) file.cameraPosition = numbers(json["camera_position"]);
    if (json["healthicon"].isString()) file.healthIcon = json["healthicon"].asString();
    file.singDuration = json["sing_duration"].asFloat(0);
    file.flipX = json["flip_x"].asBool(false);
    file.noAntialiasing = json["no_antialiasing"].asBool(false);
    const Dynamic& colours = json["healthbar_colors"];
    // Fewer than three entries leave the colour unset, and entries past the third are kept too:
    // [255, 0, 0, 9] gives four numbers.
    if (colours.isArray() && colours.size() >= 3) {
        file.healthbarColors.emplace();
        for (size_t i = 0; i < colours.size(); ++i) file.healthbarColors->push_back(colours[int(i)].asInt());
    }
    const Dynamic& anims = json["animations"];
    if (anims.isArray())
        for (size_t i = 0; i < anims.size(); ++i) file.animations.push_back(animationOf(anims[int(i)]));
    return file;
}

// Unset optionals are written out as values: no scale becomes 1, no icon becomes "face", and no
// position, camera position or colour becomes an empty list.
Dynamic CharacterFile::toJson() const {
    auto floats = [](const std::vector<double>& list) {
        Dynamic out = Dynamic::array();
        for (double v : list) out.push(Dynamic(v));
        return out;
    };
    auto ints = [](const std::vector<int>& list) {
        Dynamic out = Dynamic::array();
        for (int v : list) out.push(Dynamic(v));
        return out;
    };
    // The order of the keys in these two object lists is the order in the saved file.
    Dynamic anims = Dynamic::array();
    for (const CharacterAnimation& a : animations)
        anims.push(Dynamic::object({{"offsets", floats(a.offsets)},
                                    {"indices", ints(a.indices)},
                                    {"fps", a.fps},
                                    {"anim", a.anim},
                                    {"loop", a.loop},
                                    {"name", a.name}}));
    return Dynamic::object({{"animations", anims},
                            {"no_antialiasing", noAntialiasing},
                            {"image", image},
                            {"position", floats(position.value_or(std::vector<double>{}))},
                            {"healthicon", healthIcon.value_or("face")},
                            {"flip_x", flipX},
                            {"healthbar_colors", ints(healthbarColors.value_or(std::vector<int>{}))},
                            {"camera_position", floats(cameraPosition.value_or(std::vector<double>{}))},
                            {"sing_duration", Dynamic(singDuration)},
                            {"scale", Dynamic(scale.value_or(1))}});
}

std::string CharacterFile::stringify() const {
    return Json::stringify(toJson(), Json::EDITOR_FILE);
}

CharacterFile CharacterFile::load(const std::string& path, const std::string& character) {
    // Stays empty when the read or the parse fails, and parse below turns that into the default
    // record.
    Dynamic json;
    if (auto text = Paths::readTextOnDisk(path)) {
        auto parsed = Json::parse(*text);
        if (parsed.ok())
            json = parsed.value;
        else
            trace(path + ": " + parsed.error);
    } else {
        trace("no character file for \"" + character + "\"");
    }
    return parse(json);
}

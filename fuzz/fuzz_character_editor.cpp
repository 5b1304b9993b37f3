// Character files from mods on arbitrary contents, taken over by the character editor: the file is
// built as the editor's character and ghost, its values copied into the panels, one frame of keys
// run and the record written out again. None may crash, hang or throw, and the written text must
// read back.
#include "content/CharacterFile.h"
#include "editors/CharacterEditorState.h"

#include "input/FlxKey.h"
#include "util/Json.h"

#include "FuzzContent.h"

#include <fstream>
#include <string>

namespace {
editors::CharacterEditorState& editor() {
    if (!fuzz::keptSession()) {
        Paths::root = fuzz::contentRoot("fuzz-chareditor", {"/assets/characters"},
                                        {{"/assets/characters/fuzzed.json", "{}"}});
        fuzz::session([] { return make<editors::CharacterEditorState>("fuzzed", false); });
    }
    return fuzz::screen<editors::CharacterEditorState>();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    editors::CharacterEditorState& e = editor();
    fuzz::writeFile(Paths::root + "/assets/characters/fuzzed.json", fuzz::text(data, size));
    e.daAnim = "fuzzed";
    e.loadChar(size % 2 == 0);
    e.reloadCharacterOptions();
    // One frame of the keys that index the animation records, then one without.
    fuzz::tap({FlxKey::W, FlxKey::S, FlxKey::SPACE, FlxKey::T, FlxKey::LEFT, FlxKey::UP, FlxKey::SHIFT});
    auto again = Json::parse(e.characterText());
    if (!again.ok()) std::abort();
    (void)CharacterFile::parse(again.value);
    return 0;
}

// Week records on arbitrary contents that pass the load's key check (weekCharacters and weekName
// present and not null), loaded through the open dialog and taken over by both pages of the week
// editor: the week page rebuilds its preview and fields, the free-play page its rows, selection,
// steppers, icon and tint, with a pasted colour and a typed icon. None may crash, hang or throw,
// and the record each page holds must write out as a file that reads back.
#include "app/MusicBeatState.h"
#include "editors/WeekEditorFreeplayState.h"
#include "editors/WeekEditorState.h"

#include "core/FlxG.h"
#include "platform/Clipboard.h"
#include "platform/FileDialog.h"
#include "ui/FlxUIInputText.h"
#include "util/Json.h"

#include "FuzzContent.h"

namespace {
// The record as a file the load accepts: anything that is not an object becomes the songs of one,
// and the two marking keys are filled in from the input where they are missing or null.
std::string weekText(const uint8_t* data, size_t size) {
    const std::string text = fuzz::text(data, size);
    Json::ParseResult parsed = Json::parse(text);
    Dynamic record = parsed.ok() && parsed.value.isObject() ? parsed.value : Dynamic::object();
    if (parsed.ok() && !parsed.value.isObject()) record.set("songs", parsed.value);
    if (!parsed.ok()) record.set("songs", Dynamic(text));
    if (record.get("weekCharacters").isNull())
        record.set("weekCharacters", record.get("songs").isNull() ? Dynamic("") : record.get("songs"));
    if (record.get("weekName").isNull()) record.set("weekName", Dynamic(text.substr(0, 16)));
    return Json::stringify(record, Json::EDITOR_FILE);
}

// Answers the open dialog with `path` and runs frames until the page on screen took the record over.
void load(const std::string& path) {
    FileDialog::scriptAnswers({path});
    WeekEditorState::loadWeek();
    fuzz::session().step(3);
    if (WeekEditorState::loadedWeek) std::abort();
}

// A fresh page of the given kind, switched to without the fades.
template <typename Page>
Page& switchTo(Ref<Page> next) {
    FlxTransitionableState::skipNextTransIn = true;
    FlxTransitionableState::skipNextTransOut = true;
    Page* wanted = next.get();
    MusicBeatState::switchState(std::move(next));
    if (!fuzz::session().stepUntil([&] { return fuzz::session().state() == wanted; }, 10)) std::abort();
    return *wanted;
}

void readsBack(const Dynamic& record) {
    if (!Json::parse(Json::stringify(record, Json::EDITOR_FILE)).ok()) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string root = fuzz::contentRoot("fuzz-weekeditor", {"/assets/images"});
    Paths::root = root;
    fuzz::session([] { return make<WeekEditorState>(); }, 2);
    const std::string picked = root + "/picked.json";
    fuzz::writeFile(picked, weekText(data, size));

    auto& week = switchTo(make<WeekEditorState>());
    load(picked);
    week.updateText();
    week.reloadBG();
    week.reloadWeekThing();
    week.setSongsFromText(week.songsInputText->getText() + ", extra");
    week.reloadAllShit();
    readsBack(week.weekFile);

    auto& freeplay = switchTo(make<WeekEditorFreeplayState>(week.weekFile));
    for (int change : {-1, 1, 2, -3}) freeplay.changeSelection(change);
    Clipboard::setText(std::string(reinterpret_cast<const char*>(data), std::min<size_t>(size, 24)));
    freeplay.pasteColor();
    freeplay.copyColor();
    freeplay.pasteColor();
    freeplay.iconInputText->setText(" x ");
    freeplay.getEvent(FlxUIInputText::CHANGE_EVENT, freeplay.iconInputText.get(), Dynamic(), {});
    freeplay.updateBG();
    readsBack(freeplay.weekFile);
    // A load on the free-play page rebuilds it around the record at once.
    load(picked);
    fuzz::session().step(2);
    auto& rebuilt = fuzz::screen<WeekEditorFreeplayState>();
    rebuilt.changeSelection(1);
    readsBack(rebuilt.weekFile);
    return 0;
}

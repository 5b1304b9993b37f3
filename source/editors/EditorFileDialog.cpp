/*
 * Runs a file dialog through a unique_ptr owned by the caller, which doubles as the "dialog is
 * open" flag. browseJson and save fill the pointer, attach the caller's handlers and open the
 * dialog. The outcome handlers are then expected to come back through takeChosen, end or one of
 * the error and cancel helpers, which empty the pointer so that the next dialog can open.
 */
#include "editors/EditorFileDialog.h"

#include "editors/FileNotice.h"

#include "platform/FileReference.h"
#include "util/Json.h"
#include "util/Trace.h"

namespace {

void listen(FileReference& file, const char* type, EditorFileDialog::Handler handler) {
    // The handler is moved into the listener and lives as long as the listener does. The
    // FileReference argument is dropped, as handlers reach the dialog through their owner's
    // pointer.
    file.addEventListener(type, [handler = std::move(handler)](FileReference&) { handler(); });
}

} // namespace

bool EditorFileDialog::browseJson(std::unique_ptr<FileReference>& file, Handler select, Handler cancel,
                                  Handler error) {
    if (file) return false;
    file = std::make_unique<FileReference>();
    // Listeners go on before the dialog opens, so an outcome reported during the call is not
    // missed.
    listen(*file, FileReference::SELECT, std::move(select));
    listen(*file, FileReference::CANCEL, std::move(cancel));
    listen(*file, FileReference::IO_ERROR, std::move(error));
    file->browse({{"JSON", "json"}});
    return true;
}

bool EditorFileDialog::save(std::unique_ptr<FileReference>& file, const std::string& text,
                            const std::string& defaultName, Handler complete, Handler cancel, Handler error) {
    if (file || text.empty()) return false;
    file = std::make_unique<FileReference>();
    listen(*file, FileReference::COMPLETE, std::move(complete));
    listen(*file, FileReference::CANCEL, std::move(cancel));
    listen(*file, FileReference::IO_ERROR, std::move(error));
    file->save(text, defaultName);
    return true;
}

// Does nothing on an empty pointer, so a second call is harmless. The loop covers the event types
// of both kinds of dialog, as it does not know which one is open.
void EditorFileDialog::end(std::unique_ptr<FileReference>& file) {
    if (!file) return;
    for (const char* type :
         {FileReference::SELECT, FileReference::COMPLETE, FileReference::CANCEL, FileReference::IO_ERROR})
        file->removeEventListener(type);
    // Safe while it is dispatching: a reference stops at once when a listener destroys it.
    file.reset();
}

std::optional<EditorFileDialog::Chosen> EditorFileDialog::takeChosen(std::unique_ptr<FileReference>& file) {
    // Path and name are copied out first because end destroys the object that holds them. An empty
    // pointer gives an empty path and so ends as "nothing chosen".
    const std::string path = file ? file->path : std::string();
    const std::string name = file ? file->name : std::string();
    end(file);
    if (path.empty()) return std::nullopt;
    auto parsed = Json::parseFile(path);
    if (!parsed.ok()) {
        FileNotice::show("Problem loading file: " + name + ": " + parsed.error);
        return std::nullopt;
    }
    return Chosen{name, parsed.value};
}

void EditorFileDialog::traceLoaded(const std::string& name) {
    // Cuts the last five characters, the length of ".json": "intro.json" logs as "intro". A name
    // shorter than that logs as empty instead of underflowing the length.
    trace("Successfully loaded file: " + name.substr(0, name.size() >= 5 ? name.size() - 5 : 0));
}

void EditorFileDialog::onLoadCancel(std::unique_ptr<FileReference>& file) {
    end(file);
    trace("Cancelled file loading.");
}

void EditorFileDialog::onLoadError(std::unique_ptr<FileReference>& file) {
    end(file);
    trace("Problem loading file");
    FileNotice::show("Problem loading file");
}

void EditorFileDialog::onSaveError(std::unique_ptr<FileReference>& file) {
    // The reason is copied before end destroys the reference that holds it.
    const std::string reason = file ? file->errorText : std::string();
    end(file);
    FileNotice::show("Problem saving file: " + reason);
}

#pragma once
// The names the chart editor offers in its lists, read from the content folders when a page is
// built: the characters and stages of the Song page, the mods' note types and events. Folders are
// read in the listing's order; a folder that does not exist is skipped.

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class EditorLists {
public:
    struct ListedFile {
        std::string name; // the file name without its extension
        std::string path; // folder + file name, under the content root
    };

    // The files of each existing folder, in order, whose names end in `extension` (case as written),
    // the extension cut off. Sub-folders, names already in `known` and names `skip` refuses are left
    // out; every name listed is entered in `known`.
    static std::vector<ListedFile> folderFiles(const std::vector<std::string>& folders,
                                               const std::string& extension, std::set<std::string>& known,
                                               const std::function<bool(const std::string&)>& skip = nullptr);

    // data/characterList.txt as written (repeated lines stay), then the character files of mods/,
    // the active mod and assets/ not yet named; death variants ("-dead") are never listed.
    static std::vector<std::string> characterList();
    // data/stageList.txt without repeats, then the stage files of the same three folders; "stage"
    // alone when nothing names a stage.
    static std::vector<std::string> stageList();
    // The mods' event kinds (mods/custom_events, then the active mod's): each name with the whole
    // text of its file as the description. readme.txt describes the folder and is no event.
    static std::vector<std::pair<std::string, std::string>> customEvents();
    // The mods' note-type scripts (mods/custom_notetypes, then the active mod's) not in `known`.
    static std::vector<std::string> customNoteTypes(std::set<std::string>& known);
};

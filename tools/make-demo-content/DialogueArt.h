#pragma once
// The demo's dialogue content: the paper cutscene box, the chapter loading card and the notice
// picture, the speech bubble, dialogue portraits with their files, the dialogue sounds and typing
// sounds, one picture, music and sound for the cutscene commands, and the demo week's cutscene texts
// and JSON dialogue.

#include <functional>
#include <vector>

class ContentWriter;

class DialogueArt {
public:
    // One job per group of files, so the drawing and encoding spread over threads.
    static std::vector<std::function<void(ContentWriter&)>> jobs();
};

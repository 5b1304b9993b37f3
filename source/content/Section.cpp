/*
 * Sets up a new section from its step count, turns its fields into a chart record under the
 * matching keys, and registers the static so scripts reach it.
 */
#include "content/Section.h"

#include "util/Reflection.h"

int Section::COPYCAT = 0;

Section::Section(int lengthInSteps) : lengthInSteps(lengthInSteps) {}

Dynamic Section::toRecord() const {
    return Dynamic::object({{"sectionNotes", sectionNotes},
                            {"lengthInSteps", lengthInSteps},
                            {"typeOfSection", typeOfSection},
                            {"mustHitSection", mustHitSection},
                            {"gfSection", gfSection}});
}

REFLECT_STATICS(SectionStatics, "Section") {
    s.field("COPYCAT", &Section::COPYCAT);
}

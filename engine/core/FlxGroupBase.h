#pragma once
// What every group offers without knowing its member class: walking the members as engine objects
// (overlap tests, scripts).

#include "core/FlxBasic.h"

class FlxGroupBase : public FlxBasic {
public:
    // Slots, holes included.
    virtual int length() const = 0;
    // The member in slot i as an engine object; null for a hole or out of range.
    virtual Ref<FlxBasic> memberAt(int i) const = 0;
    // Takes the member out (closing the gap with `splice`, else leaving a hole); null when it is
    // not a member.
    virtual Ref<FlxBasic> removeMember(const Ref<FlxBasic>& object, bool splice) = 0;
    FlxGroupBase* memberGroup() override { return this; }
};

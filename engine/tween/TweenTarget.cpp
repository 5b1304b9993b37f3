#include "tween/TweenTarget.h"

#include "core/FlxBasic.h"
#include "util/FlxColor.h"
#include "util/Reflection.h"

std::optional<TweenField> TweenTarget::resolve(FlxBasic& object, const std::string& path) {
    FlxBasic* o = &object;
    // One entry of the object's own table ("alpha", "scale.x"): kept, so no lookup per update.
    if (const ReflectedProperty* p = Reflection::find(object.className(), path)) {
        if (!p->set || !p->get(object).isNumber()) return std::nullopt;
        return TweenField{path, [p, o] { return p->get(*o).asFloat(); },
                          [p, o](double v) { p->set(*o, Dynamic(v)); }, 0};
    }
    // A longer path ("boyfriend.scale.x"): walked on every access, so it follows what it names.
    std::optional<Dynamic> now = Reflection::getProperty(object, path);
    if (!now || !now->isNumber()) return std::nullopt;
    return TweenField{path,
                      [o, path] {
                          std::optional<Dynamic> v = Reflection::getProperty(*o, path);
                          return v ? v->asFloat() : 0.0;
                      },
                      [o, path](double v) { Reflection::setProperty(*o, path, Dynamic(v)); }, 0};
}

bool TweenTarget::setColor(FlxBasic& sprite, uint32_t argb) {
    FlxColor c(argb);
    bool tinted = Reflection::setProperty(sprite, "color", Dynamic(c.toInt()));
    bool faded = Reflection::setProperty(sprite, "alpha", Dynamic(c.alphaFloat()));
    return tinted || faded;
}

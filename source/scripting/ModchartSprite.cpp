/*
 * Builds a sprite that starts with the player's antialiasing preference and lets reflection reach
 * its added flag.
 */
#include "scripting/ModchartSprite.h"

#include "content/ClientPrefs.h"

#include "util/Reflection.h"

ModchartSprite::ModchartSprite(double x, double y) : FlxSprite(x, y) {
    antialiasing = ClientPrefs::globalAntialiasing;
}

REFLECT_CLASS(ModchartSprite, "ModchartSprite", "flixel.FlxSprite") {
    r.field("wasAdded", &ModchartSprite::wasAdded);
}

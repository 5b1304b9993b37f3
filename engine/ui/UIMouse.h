#pragma once
// Mouse tests shared by the UI widgets. A widget is hit-tested in each of its own cameras (zoom and
// position included), so widgets on a zoomed or extra camera answer where they are drawn. While a
// UI page holds a focused widget (an open drop-down list), the page's other widgets update under a
// Block and take no mouse input.

class FlxObject;

namespace UIMouse {

// Whether the pointer lies in the object's box as drawn by any of its cameras.
bool overlaps(const FlxObject& object);
// Whether the pointer lies in the box (world x, y, width, height) as drawn by the object's cameras.
bool overlapsBox(const FlxObject& object, double x, double y, double width, double height);

// True while some Block is alive.
bool blocked();

class Block {
public:
    Block();
    ~Block();
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
};

} // namespace UIMouse

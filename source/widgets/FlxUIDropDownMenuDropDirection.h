#pragma once
// Which way a drop-down list opens: Automatic turns up only when opening down would leave the screen.

enum class FlxUIDropDownMenuDropDirection { Automatic = 0, Down = 1, Up = 2 };

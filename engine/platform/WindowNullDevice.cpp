/*
 * Opens without a display by just recording the requested size.
 */
#include "platform/WindowNullDevice.h"

bool WindowNullDevice::open(const WindowAttributes& attributes) {
    width_ = attributes.width;
    height_ = attributes.height;
    return true;
}

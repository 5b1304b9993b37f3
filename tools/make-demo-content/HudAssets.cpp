#include "HudAssets.h"

#include "Canvas.h"
#include "ContentWriter.h"

void HudAssets::generate(ContentWriter& out) {
    // 622 by 40: the bar covers (10, 10) to (610, 30); the frame is a dark rim with a light edge.
    Canvas frame(622, 40);
    frame.fillRect(0, 0, 622, 40, 0xFF101010);
    frame.fillRect(3, 3, 616, 34, 0xFF5A5A66);
    frame.fillRect(6, 6, 610, 28, 0xFF1C1C22);
    frame.fillRect(10, 10, 600, 20, 0xFF000000);
    out.write("assets/images/healthBar.png", frame.png());
}

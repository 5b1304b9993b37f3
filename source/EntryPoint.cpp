// Process entry: hands over to the game's start-up.
#include "util/Trace.h"

int main(int argc, char** argv) {
    trace("Velmora: Tessaline");
    return 0;
}

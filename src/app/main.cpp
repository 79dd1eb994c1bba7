#include <cstdlib>

#include "app/GameApp.h"

int main(int argc, char** argv) {
    // The game reads no typed text, so the table of compose sequences (a few thousand lines that
    // X reads while the video starts, about 15 ms of the window's start) is of no use: an empty
    // one stands in, unless the player names their own. Set before any thread can read the
    // environment.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    return railsite::RunMain(argc, argv);
}

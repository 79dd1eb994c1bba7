#include "app/GameApp.h"

int main(int argc, char** argv) { return railsite::RunMain(argc, argv); }

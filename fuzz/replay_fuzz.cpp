// The replay reader on arbitrary bytes: a file is refused with the file and the line named, or
// every frame it holds plays back into the input state.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzFile.h"
#include "platform/core/InputState.h"
#include "platform/input/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFile file("run.replay");
    const std::string path = file.Write(data, size);
    platform::ReplaySource source;
    std::string error;
    if (!source.Open(path, error)) {
        if (error.find("replay file '" + path + "'") != 0) {
            std::fprintf(stderr, "the error does not name the file: %s\n", error.c_str());
            std::abort();
        }
        return 0;
    }
    platform::InputState state;
    platform::InputFrame frame;
    for (int i = 0; source.Poll(i, frame); ++i) state.Apply(frame);
    return 0;
}

// What a DLL file offers, read as bytes: the checker never loads the engine, which would run its code.
#pragma once

#include <string>
#include <vector>

enum class ImageKind {
    NotWindows,  // no Windows program or DLL at all (or too damaged to read)
    Not32Bit,    // a Windows DLL, but for another processor (a 64-bit one, most often)
    Dll32,       // a 32-bit x86 DLL: its export names are read
};

struct ImageFacts {
    ImageKind kind = ImageKind::NotWindows;
    std::vector<std::string> exports;  // the names it exports, for a 32-bit DLL, as far as they can be read
    bool damaged = false;  // a 32-bit DLL whose headers or sections run past its end: Windows' loader refuses it
};

ImageFacts ReadImage(const std::string& bytes);

// The engine's file read as data, on any bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "check/facts/pe_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ImageFacts facts = ReadImage(std::string(reinterpret_cast<const char*>(data), size));
    // A list of names is allowed for a 32-bit DLL alone; any other kind must come back with none.
    if (facts.kind != ImageKind::Dll32 && !facts.exports.empty())
        std::abort();
    // A name of 256 characters passes, 257 aborts.
    for (const std::string& name : facts.exports)
        if (name.size() > 256 || name.find('\0') != std::string::npos)
            std::abort();
    return 0;
}

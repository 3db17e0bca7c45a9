// Asks the platform's own profile reader for one value, so tests can compare the plugin with it.
// For tests only; never shipped.
// usage: readsetting FILE SECTION KEY DEFAULT
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: readsetting FILE SECTION KEY DEFAULT\n");
        return 2;
    }
    std::printf("%u\n", GetPrivateProfileIntA(argv[2], argv[3], std::atoi(argv[4]), argv[1]));
    return 0;
}

// Ends itself with an exception that nothing catches, under the checker's own terminate handler, so
// the tests can see how the checker ends then. For tests only; never shipped.
// usage: terminate_probe allocation | length
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "allocation") == 0) {
        // More than a 32-bit process can ever have: a real allocation failure.
        std::string huge;
        huge.reserve(0x7FFFFFF0u);
        return huge.empty() ? 1 : 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "length") == 0) {
        std::string text;
        text.resize(text.max_size() + 1);  // throws std::length_error
        return 1;
    }
    return 2;
}

// What ends the checker when an exception reaches the top (it catches none): one line on standard error
// and status 3, "the check could not run", instead of the runtime's report and abort. Its line stays
// English: it may run with no memory left, so it looks nothing up and allocates nothing.
#include <exception>
#include <new>

#include "platform/win32.h"

namespace {

[[noreturn]] void CheckCouldNotRun()
{
    const char* text = "velbrook-check: internal error\n";
    try {
        if (const std::exception_ptr thrown = std::current_exception())
            std::rethrow_exception(thrown);
    } catch (const std::bad_alloc&) {
        text = "velbrook-check: out of memory\n";
    } catch (...) {
    }
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(lstrlenA(text)), &written, nullptr);
    ExitProcess(3);
}

// Set before main runs, so that nothing the checker does can end it another way.
[[maybe_unused]] const std::terminate_handler runtimeHandler = std::set_terminate(CheckCouldNotRun);

}  // namespace

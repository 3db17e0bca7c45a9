#include "check/win32/facts.h"

FolderFacts ReadBack(const std::wstring& folder)
{
    return Gather(folder, std::wstring());
}

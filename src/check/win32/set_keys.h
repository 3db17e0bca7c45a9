// --set-keys on the console: the prompts, the atomic write of velbrook.ini, the read-back through the
// plugin's own reading code, and the folder's report.
#pragma once

#include <string>

// The exit status: the report's after writing, 0 when nothing was written on purpose, 3 when it could not.
int RunSetKeys(const std::wstring& folder, const std::wstring& pluginName, const std::string& title);

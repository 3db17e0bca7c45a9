// The report as the console shows it: the facts, the rows, the running programs, the findings and the
// verdict, in the language in use.
#pragma once

#include <string>

#include "check/judge/report.h"

// The whole report, ASCII but for the paths and the text it quotes, at most 80 columns: only a path, which is
// never cut, may run longer, on a line of its own.
std::string FormatReport(const Report& report, const std::string& title);

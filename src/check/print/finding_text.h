// A finding's words in the language in use: its message worded, and its fix's edit and lines filled in.
#pragma once

#include <string>

#include "check/judge/findings.h"

std::string FindingText(const Finding& f);

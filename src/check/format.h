// The checker's text: the report, the key table, and the 80-column layout they share.
#pragma once

#include <cstddef>
#include <string>

#include "check/report.h"

constexpr size_t ReportWidth = 80;

// The whole report, plain ASCII but for the folder's own name, at most 80 columns: only the folder's
// path, alone on its line, may run longer.
std::string FormatReport(const Report& report, const std::string& title);

// `lead` and then the words of `text`, wrapped to `width` columns; lines after the first start with
// `indent` blanks. A word too long for a line of its own is cut across lines.
std::string Wrap(const std::string& lead, const std::string& text, size_t indent, size_t width = ReportWidth);

// The text whole when it has at most `most` characters, else its start and "...".
std::string Shortened(const std::string& text, size_t most);

// The --codes table.
std::string FormatKeyCodes();

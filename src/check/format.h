// The checker's text: the report, the key table, and the 80-column layout they share.
#pragma once

#include <cstddef>
#include <string>

#include "check/paths.h"
#include "check/report.h"
#include "check/text.h"

constexpr size_t ReportWidth = 80;

// The whole report, ASCII but for the paths and the text it quotes, at most 80 columns: only a path, which is never
// cut, may run longer, on the "Folder:" line or on a line of its own.
std::string FormatReport(const Report& report, const std::string& title);

// `lead` and then the words of `text`, wrapped to `width` columns; lines after the first start with
// `indent` blanks. A path (WholePath) that does not fit the rest of a line starts the next one and is
// never cut, even past `width`; any other word too long for a line of its own is cut across lines.
std::string Wrap(const std::string& lead, const std::string& text, size_t indent, size_t width = ReportWidth);

// A label that text follows ("Result:", "Now:") and the gap after it: a blank, or none after a full-width
// colon, which holds its own; what wraps stands under the text, as wide as this.
std::string Labelled(const std::string& label);

// The --codes table; the layout keys named as this keyboard labels them, where its labels are known.
std::string FormatKeyCodes(const std::vector<LayoutLabel>& labels = {});

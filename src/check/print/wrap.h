// The 80-column layout every screen of the checker shares: text wrapped in console cells, never cutting a
// path, and columns padded in cells.
#pragma once

#include <cstddef>
#include <string>

constexpr size_t ReportWidth = 80;

// `lead` and then the words of `text`, wrapped to `width` columns; lines after the first start with
// `indent` blanks. A path (WholePath) that does not fit the rest of a line starts the next one and is
// never cut, even past `width`; any other word too long for a line of its own is cut across lines.
std::string Wrap(const std::string& lead, const std::string& text, size_t indent, size_t width = ReportWidth);

// A label that text follows ("Result:", "Now:") and the gap after it: a blank, or none after a full-width
// colon, which holds its own; what wraps stands under the text, as wide as this.
std::string Labelled(const std::string& label);

// The text in a column `width` cells wide, padded (on the left where `right`), cut with "..." where longer.
std::string Column(const std::string& text, size_t width, bool right = false);

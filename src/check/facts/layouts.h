// Which of the user's keyboard layouts types a character: a player often types in one layout and keeps
// another beside it (a Russian one beside the US one), and may write a letter of either.
#pragma once

#include <string>
#include <vector>

// One installed layout's answer for a character: its name as Windows shows it ("English (United States)")
// and the key that types the character there (code | shift state * 256), or -1.
struct LayoutTyping {
    std::string layout;
    int key = -1;
};

// The key that types a one-character value of the settings file, and on which layout.
struct TypedKey {
    std::string value;
    int key = -1;        // code | shift state * 256 (1 Shift, 2 Ctrl, 4 Alt), or -1 where no layout types it
    std::string layout;  // the layout's name where it is not the one in use; empty for the one in use
};

// The layout in use first (`layouts[active]`), then the others in Windows' order: the first that types it.
TypedKey TypedOnLayouts(const std::string& value, const std::vector<LayoutTyping>& layouts, size_t active);

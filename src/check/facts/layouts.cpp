/*
 * Picks the first layout that types a character, trying the active one before the rest.
 */
#include "check/facts/layouts.h"

TypedKey TypedOnLayouts(const std::string& value, const std::vector<LayoutTyping>& layouts, size_t active)
{
    // An `active` past the end leaves just the search below.
    if (active < layouts.size() && layouts[active].key >= 0)
        return {value, layouts[active].key, std::string()};
    for (size_t i = 0; i < layouts.size(); ++i)
        if (i != active && layouts[i].key >= 0)
            return {value, layouts[i].key, layouts[i].layout};
    return {value, -1, std::string()};
}

#include "check/judge/example_values.h"

const ExampleValues SettingTable[ControlSettingCount] = {
    {"102", "74", true}, {"100", "76", true}, {"101", "75", true}, {"2", "2", false},  // the step has no key
};

// A scriptable stand-in for the Win32 calls the plugin makes, and a recording engine.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../loop_cases.h"
#include "platform/win32.h"

namespace fake {

// Thrown by the stand-in ExitProcess: like the real one, it never returns to its caller.
struct ProcessExit {
    UINT code;
};

// Thrown by the scripted WaitMs to end a run of the never-ending loop.
struct RunEnded {};

struct ProfileRead {
    std::string section, key, path;
    INT defaultValue;
};

// Module path: GetModuleFileNameA behaves as the real call does for this path, or fails.
extern std::string modulePath;
extern bool modulePathFails;
extern std::vector<HMODULE> modulePathQueries;

// Lead bytes of the system's ANSI code page; none, as on a single-byte code page, after Reset.
extern std::set<uint8_t> leadBytes;

// Profile: values by "path|section|key"; reads are recorded.
extern std::map<std::string, UINT> profile;
extern std::vector<ProfileRead> profileReads;

extern uint8_t keyStates[256];
extern long keyQueries[256];
extern long keyQueriesOutOfRange;

// Engine library: whether it loads, and which exports it has.
extern bool engineLoads;
extern std::vector<std::string> engineExports;

// Everything the platform and the engine were asked, in order.
extern std::vector<std::string> events;
extern int messageBoxes;
extern int registrations;
extern HMODULE registeredModule;
extern bool registrationSawEverythingSet;  // PluginModule and all ten entries, when RegisterPlugin ran
extern int registerResult;

// The recording engine: its WaitMs applies the key script and ends the run after waitLimit waits.
extern std::string engineLog;
extern std::vector<KeyChange> keyScript;
extern long keyScriptPeriod;  // when set, the script repeats every this many waits
extern long waits;
extern long waitLimit;
extern bool recording;
extern void (*onWait)(long waits);  // called inside each wait, with the count so far

const HMODULE PluginHandle = reinterpret_cast<HMODULE>(0x10000000);
const HMODULE EngineHandle = reinterpret_cast<HMODULE>(0x20000000);

// Puts every value above back to its start, and fills EngineApi with the recording engine.
void Reset();

// Runs the exported main until the scripted WaitMs ends it.
void RunMain();

}  // namespace fake

// Reads Wine's relay trace (WINEDEBUG=+relay): the calls the real plugin made, and what they returned.
// Plain text parsing, tested on the host; the Wine tests use it on real traces.
#pragma once

#include <string>
#include <vector>

// A MessageBoxA call as the relay trace shows it. Wine shows at most about 300 characters of a
// string, and marks one it cut with "..." after its closing quote.
struct MessageBoxCall {
    std::string owner, text, caption, style;
    bool textCut = false;
};

// Each MessageBoxA call in a relay trace.
std::vector<MessageBoxCall> MessageBoxes(const std::string& relay);

// Whether the box shows this text: the whole of it, or, where the trace cut it, its start.
bool ShowsText(const MessageBoxCall& box, const std::string& text);

// The relay trace's lines that contain `what`, whatever the case of either.
std::vector<std::string> TraceLines(const std::string& relay, const std::string& what);

// Whether the trace shows the plugin's entry point returning TRUE for this notification.
bool PluginReturnedTrue(const std::string& relay, const std::string& reason);

// Colours by role, the decision whether to use them, the console streams, and
// the display width of text (colour codes and combining marks take no columns,
// East Asian wide characters two).
#pragma once

#include <string>
#include <string_view>

#include "support/io.hpp"

namespace qv::sdk::terminal {

// Standard output and error. Terminals here interpret the colour codes
// themselves, so the bytes pass through unchanged.
io::Writer& ConsoleOut();
io::Writer& ConsoleErrOut();

// Whether standard output is a terminal; determined once.
bool StdoutIsConsole();

// The decision from the colour variable (`env`, first non-empty of CORVANECLOUD_COLOR
// and VELMORA_COLOR), the plug-in's colour setting and whether stdout is a console.
// Comparisons are exact: only "true" and "false" count.
bool DecideColors(std::string_view env, std::string_view setting, bool stdout_console);
// DecideColors over the environment, ColorSetting() and StdoutIsConsole().
bool ColorsEnabled();

// The plug-in's colour setting: "true", "false" or "" until the plug-in sets it.
// Setting it re-evaluates the colours-off switch.
const std::string& ColorSetting();
void SetColorSetting(std::string_view setting);

// The switch every colour function obeys; first set from ColorsEnabled().
bool ColorsOff();
void SetColorsOff(bool off);

std::string HeaderColor(std::string_view text);              // bold
std::string CommandColor(std::string_view text);             // yellow, bold
std::string FailureColor(std::string_view text);             // red, bold
std::string SuccessColor(std::string_view text);             // green, bold
std::string EntityNameColor(std::string_view text);          // cyan, bold
std::string PromptColor(std::string_view text);              // cyan, bold
std::string TableContentHeaderColor(std::string_view text);  // cyan, bold
std::string WarningColor(std::string_view text);             // magenta, bold

// Removes the colour codes: ESC "[" then up to two digits, optionally ";" and up
// to two more, then "m", "|" or "K".
std::string Decolorize(std::string_view text);

// Text from anywhere (a server's names and messages) as the terminal should show it, not
// obey it: control characters (C0, DEL, C1) and the escape sequences they start, the
// controls and marks of bidirectional text (U+061C, U+200E, U+200F, U+202A to U+202E,
// U+2066 to U+2069) and the line and paragraph separators (U+2028, U+2029) are written
// visibly ("\x1b", "\u009b", "\u202e"). While colours are on, the colour codes that the
// colour functions above write stay, and only those; `keep_layout` keeps line breaks
// and tabs.
std::string VisibleText(std::string_view text, bool keep_layout);

// A server's text (a message, a code, a link) as one line of an error shows it: as text,
// cut to a readable length (CutText), and visible as above with its line breaks and tabs
// escaped too, so that it cannot print a line of its own.
std::string OneLineText(std::string_view text);

// Terminal columns of UTF-8 text after colour removal.
int DisplayWidth(std::string_view text);

}  // namespace qv::sdk::terminal

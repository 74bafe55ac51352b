// Windows hands a program its arguments as one command line; the C runtime of the program
// started splits it again. This builds that line from the arguments, each quoted as that
// split needs (command_line_windows.cpp; POSIX systems keep arguments apart, and have no
// kin of it).
#pragma once

#include <string>
#include <vector>

// The arguments (UTF-8, the program's path first) as one UTF-16 command line that splits
// into the same arguments again.
std::wstring JoinCommandLine(const std::vector<std::string>& arguments);

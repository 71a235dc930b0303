#pragma once
// GTK's criticals and warnings about the program's own windows fail the
// test that caused them, instead of scrolling past on standard error.

#include <string>

// Installs GLib's default log handler for the rest of the run: every
// critical or warning is still printed, and fails the running test unless
// it has a cause outside the program (see IsOutsideCause).
void FailOnToolkitWarnings();

// Whether a toolkit message comes from the machine the tests run on rather
// than from the program's windows.
bool IsOutsideCause(const std::string& domain, const std::string& message);

#pragma once
// `relaykick report`: starts, completions and failures per level, as a table and a PNG chart.

// The report subcommand of the game executable.
class ReportCommand
{
public:
    // Runs `relaykick report ...` with argv[0] being "report"; returns the exit code.
    static int Run(int argc, char** argv);
};

// relaykick: the game executable.

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "app/ReportCommand.h"
#include "app/StopSignals.h"

#include <exception>
#include <iostream>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc > 1 && std::string_view(argv[1]) == "report")
        return ReportCommand::Run(argc - 1, argv + 1);
    AppOptions options;
    if (const auto exitCode = AppOptions::Parse(argc, argv, options))
        return *exitCode;
    StopSignals::Install();
    // Whatever escapes the run ends it with one line rather than an abort; the run's destructor has
    // closed the store by then.
    try
    {
        return GameApp(std::move(options)).Run();
    }
    catch (const std::exception& error)
    {
        std::cerr << "relaykick: " << error.what() << '\n';
        return 1;
    }
}

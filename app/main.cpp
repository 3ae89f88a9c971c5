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
#ifdef __EMSCRIPTEN__
        // The browser's loop runs the frames after main has given the page back, and leaving main runs
        // the destructors of its frames: the run lives on the heap for as long as the page.
        return (new GameApp(std::move(options)))->Run();
#else
        return GameApp(std::move(options)).Run();
#endif
    }
    catch (const std::exception& error)
    {
        std::cerr << "relaykick: " << error.what() << '\n';
        return 1;
    }
}

// relaykick: the game executable.

#include "app/AppOptions.h"
#include "app/GameApp.h"

int main(int argc, char** argv)
{
    AppOptions options;
    if (const auto exitCode = AppOptions::Parse(argc, argv, options))
        return *exitCode;
    return GameApp(std::move(options)).Run();
}

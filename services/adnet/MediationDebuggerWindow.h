#pragma once
// The network's diagnostic screen: a Dear ImGui window listing every ad unit and its state.

struct SDL_Window;

namespace services
{

class AdNetwork;

// Drawn over the frame while the network's debugger is open; its close box closes it.
class MediationDebuggerWindow
{
public:
    // Starts Dear ImGui on the window's OpenGL context (which must be current).
    MediationDebuggerWindow(AdNetwork& network, SDL_Window* window, void* glContext);
    // Stops Dear ImGui while the context still exists.
    ~MediationDebuggerWindow();
    MediationDebuggerWindow(const MediationDebuggerWindow&) = delete;
    MediationDebuggerWindow& operator=(const MediationDebuggerWindow&) = delete;

    // Draws the window when the debugger is open.
    void Draw();

private:
    void DrawUnits();

    AdNetwork& m_Network;
};

} // namespace services

/*
 * Draws the network's ad units as a Dear ImGui table and passes a click on the close box back to
 * the network. The constructor and destructor bracket the ImGui context and its SDL and OpenGL
 * backends, and Draw runs one complete ImGui frame per call while the debugger is open.
 */
#include "services/adnet/MediationDebuggerWindow.h"

#include "services/adnet/AdNetwork.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

namespace services
{

MediationDebuggerWindow::MediationDebuggerWindow(AdNetwork& network, SDL_Window* window, void* glContext)
    : m_Network(network)
{
    ImGui::CreateContext();
    // No settings file: the debugger leaves nothing behind in the working folder.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

MediationDebuggerWindow::~MediationDebuggerWindow()
{
    // Teardown reverses the setup: the backends go first, as they keep their state in the ImGui
    // context.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void MediationDebuggerWindow::Draw()
{
    if (!m_Network.IsMediationDebuggerOpen())
        return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    bool open = true;
    ImGui::SetNextWindowPos(ImVec2(16.0f, 16.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(508.0f, 260.0f), ImGuiCond_FirstUseEver);
    // Begin returns false when the window is collapsed, which skips the contents; End is still
    // required for each Begin.
    if (ImGui::Begin("Mediation Debugger", &open))
    {
        // Only whether a key is set is written, not the key itself.
        ImGui::Text("SDK %s, key %s", m_Network.IsInitialized() ? "initialised" : "not initialised",
                    m_Network.SdkKey().empty() ? "not set" : "set");
        DrawUnits();
    }
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // Closing waits until the frame is rendered, so the ImGui frame begun above is always
    // finished; the next Draw returns early.
    if (!open)
        m_Network.CloseMediationDebugger();
}

void MediationDebuggerWindow::DrawUnits()
{
    constexpr const char* kColumns[] = {"Format", "Ad unit", "State", "Placement", "Loads", "Fills", "Shows"};
    // The 7 must match kColumns and the cells of a row. EndTable may be called only when
    // BeginTable returned true, hence the early return.
    if (!ImGui::BeginTable("Ad units", 7,
                           ImGuiTableFlags_Borders | ImGuiTableFlags_RowBg | ImGuiTableFlags_SizingFixedFit))
        return;
    for (const char* column : kColumns)
        ImGui::TableSetupColumn(column);
    ImGui::TableHeadersRow();
    for (const AdUnitInfo& unit : m_Network.AdUnits())
    {
        ImGui::TableNextRow();
        const std::string format(AdFormatName(unit.format));
        const std::string state(AdUnitStateName(unit.state));
        const std::string cells[] = {format,
                                     unit.adUnitId,
                                     unit.format == AdFormat::Banner && unit.visible ? state + ", shown"
                                                                                     : state,
                                     unit.placement,
                                     std::to_string(unit.loads),
                                     std::to_string(unit.fills),
                                     std::to_string(unit.shows)};
        for (const std::string& cell : cells)
        {
            ImGui::TableNextColumn();
            // Unformatted, so a percent sign in an ad unit id or placement is printed as it
            // stands.
            ImGui::TextUnformatted(cell.c_str());
        }
    }
    ImGui::EndTable();
}

} // namespace services

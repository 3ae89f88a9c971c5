#pragma once
// The debug group of the game configuration: developer features, allowed only in development builds.

#include "engine/scene/AssetRef.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Prefab.h"

#include <glm/vec2.hpp>

namespace QuorvelSDKSlim
{

// Flags of the developer features; every derived switch is off outside development builds.
class DebugVariablesEditorBase
{
public:
    // Master switch of the developer features.
    bool m_DebugMode = false;
    // Invulnerability flag; gameplay does not read it.
    bool m_GodMode = false;
    // Developer low-frame-rate emulation.
    bool m_EmulateLowFPS = false;
    // Frame rates of the emulation; nothing reads them.
    glm::ivec2 LowFPSValues{30, 60};
    // Screen-outline overlay; nothing reads it.
    rk::AssetRef<rk::Prefab> IphoneXDiagramTemplate;
    // Show a frame-rate counter.
    bool m_ShowFPSCounter = false;
    // The counter to create.
    rk::AssetRef<rk::Prefab> FPSCounterTemplate;
    // Show the developer game-loop buttons.
    bool m_ShowGameLoopButtons = false;
    // The buttons to create.
    rk::AssetRef<rk::Prefab> GameLoopButtonsTemplate;

    // A development build with the master switch on.
    bool DebugMode() const;
    // Debug mode and its own flag.
    bool GodMode() const { return DebugMode() && m_GodMode; }
    // Debug mode and its own flag.
    bool EmulateLowFPS() const { return DebugMode() && m_EmulateLowFPS; }
    // Debug mode and its own flag.
    bool ShowFPSCounter() const { return DebugMode() && m_ShowFPSCounter; }
    // Debug mode and its own flag.
    bool ShowGameLoopButtons() const { return DebugMode() && m_ShowGameLoopButtons; }
    // Writes the game-loop buttons flag.
    void SetShowGameLoopButtons(bool i_Value) { m_ShowGameLoopButtons = i_Value; }

    // Creates the frame-rate counter and the game-loop buttons when they are to be shown.
    void InitOnGameManagerWakeEvent() const;
    // Restores the default frame rate unless the emulation is now in force.
    void OnEmulateLowFPSChange() const;

    // The group's serialised fields.
    template <class T>
    static void DescribeFields(rk::Fields<T>& f)
    {
        using D = DebugVariablesEditorBase;
        f("m_DebugMode", &D::m_DebugMode)("m_GodMode", &D::m_GodMode)("m_EmulateLowFPS", &D::m_EmulateLowFPS)(
            "LowFPSValues", &D::LowFPSValues)("IphoneXDiagramTemplate", &D::IphoneXDiagramTemplate)(
            "m_ShowFPSCounter", &D::m_ShowFPSCounter)("FPSCounterTemplate", &D::FPSCounterTemplate)(
            "m_ShowGameLoopButtons", &D::m_ShowGameLoopButtons)("GameLoopButtonsTemplate",
                                                                &D::GameLoopButtonsTemplate);
    }
};

} // namespace QuorvelSDKSlim

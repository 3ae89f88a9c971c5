#include "sdk/core/InputManager.h"

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "sdk/core/GameConfigBase.h"
#include "sdk/core/InputVariablesEditorBase.h"

#include <glm/geometric.hpp>

namespace QuorvelSDKSlim
{

namespace
{
// Ratios are kept per thousand pixels per inch, so a typical phone drags by about one unit per inch.
constexpr float kRatioScale = 0.001f;
// A ratio this short has not been computed yet (the serialised default is zero).
constexpr float kUnsetRatioSquaredLength = 1e-10f;

glm::vec2 DragSensitivity()
{
    // Without a configuration asset the group's own default (no scaling) applies.
    GameConfigBase* config = GameConfigBase::Loaded();
    return config ? config->InputGroup().DragSensitivity : InputVariablesEditorBase().DragSensitivity;
}

float PixelsPerInch(int i_Pixels, float i_PhysicalSize)
{
    return i_PhysicalSize > 0.f ? float(i_Pixels) / i_PhysicalSize : 0.f;
}
} // namespace

void InputManager::InputDown()
{
    m_IsInputDown = true;
    m_InputDownPos = m_LastInputPos = rk::Input::mousePosition();
    ResetValues();
}

void InputManager::InputUp()
{
    m_IsInputDown = false;
    ResetValues();
}

void InputManager::ResetValues()
{
    m_Drag = m_DeltaDrag = glm::vec2(0.f);
}

glm::vec2 InputManager::Drag()
{
    return Scaled(m_Drag);
}

glm::vec2 InputManager::DeltaDrag()
{
    return Scaled(m_DeltaDrag);
}

glm::vec2 InputManager::GetScreenRatio()
{
    if (glm::dot(ScreenRatio, ScreenRatio) >= kUnsetRatioSquaredLength)
        return ScreenRatio;
    const float physicalSize = GetScreenPhysicalSize();
    ScreenXRatio = PixelsPerInch(rk::Screen::width(), physicalSize);
    ScreenYRatio = PixelsPerInch(rk::Screen::height(), physicalSize);
    if (ScreenXRatio == 0.f || ScreenYRatio == 0.f)
        ScreenXRatio = ScreenYRatio = DefaultDpi;
    ScreenRatio = glm::vec2(ScreenXRatio, ScreenYRatio) * kRatioScale;
    return ScreenRatio;
}

float InputManager::GetScreenPhysicalSize()
{
    // An unknown density (0) would make the width infinite; it stays 0 and the ratio falls back instead.
    const float dpi = rk::Screen::dpi();
    if (ScreenPhysicalSize == 0.f && dpi > 0.f)
        ScreenPhysicalSize = float(rk::Screen::width()) / dpi;
    return ScreenPhysicalSize;
}

void InputManager::Update()
{
    if (!m_IsInputDown)
        return;
    const glm::vec3 pointer = rk::Input::mousePosition();
    m_Drag = glm::vec2(pointer) - glm::vec2(m_InputDownPos);
    m_DeltaDrag = glm::vec2(pointer) - glm::vec2(m_LastInputPos);
    m_LastInputPos = pointer;
}

glm::vec2 InputManager::Scaled(glm::vec2 i_Raw)
{
    return i_Raw * DragSensitivity() * GetScreenRatio();
}

} // namespace QuorvelSDKSlim

#pragma once
// A game-data object whose serialised fields a JSON text can override.

#include "engine/scene/FieldReadContext.h"
#include "engine/scene/FieldTable.h"
#include "engine/scene/FieldWriteContext.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace QuorvelSDKSlim
{

// `Derived` lists its fields in a field table; it fills them from the game configuration first.
template <class Derived>
class GameDataRemoteSettingsBase
{
public:
    // Editor hook, called when a value changes in the inspector.
    std::function<void()> OnValueChangedEditorCallback;

    // Held through this base.
    virtual ~GameDataRemoteSettingsBase() = default;

    // Fills the fields from the game configuration.
    virtual void LoadFromGameConfiguration() = 0;

    // The configuration's values, then the text's where it names them; the callback is not used.
    void Init(const std::optional<std::string>& i_JsonString = std::nullopt,
              const std::function<void()>& i_OnValueChangedCallback = nullptr)
    {
        (void)i_OnValueChangedCallback;
        LoadFromGameConfiguration();
        if (i_JsonString)
            SetJson(*i_JsonString);
    }

    // Overwrites the fields the text names; a text that does not parse, or names what the object lacks,
    // changes nothing after the fault.
    void SetJson(const std::string& i_JsonString)
    {
        try
        {
            rk::FieldReadContext context("remote settings text", nullptr, false);
            rk::FieldTable<Derived>::Read(nlohmann::json::parse(i_JsonString), Self(), context);
        }
        catch (const std::exception&)
        {
            // A bad text is dropped: the object keeps the values it had.
        }
    }

    // The fields as indented JSON.
    std::string SettingsJsonParsedPretty() const { return FieldsAsJson().dump(4); }
    // Same as SetJson.
    void SetSettingsJsonParsedPretty(const std::string& i_JsonString) { SetJson(i_JsonString); }
    // The fields as compact JSON.
    std::string SettingsJsonParsedNonPretty() const { return FieldsAsJson().dump(); }

    // Editor hook; no behaviour.
    void OnValueChangedEditor() {}

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
    nlohmann::json FieldsAsJson() const
    {
        nlohmann::json out;
        rk::FieldWriteContext context;
        rk::FieldTable<Derived>::Write(static_cast<const Derived&>(*this), out, context);
        return out;
    }
};

} // namespace QuorvelSDKSlim

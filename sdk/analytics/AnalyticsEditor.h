#pragma once
// The analytics group of the SDK settings.

#include "engine/core/Ref.h"
#include "engine/scene/Fields.h"

#include <string>
#include <vector>

namespace QuorvelSDKSlim
{

class AnalyticsManagerBase;

// The design-event service's allowed custom-dimension values, and run-time switches of the services.
class AnalyticsEditor
{
public:
    // Read by nothing at run time.
    bool SubmitFPS = true;
    // Allowed values of custom dimension 01 (the config version).
    std::vector<std::string> GameAnalyticsCustomDimensions01{"ConfigVersion_0.1", "ConfigVersion_0.1.0",
                                                             "ConfigVersion_0.2", "ConfigVersion_0.2.0",
                                                             "ConfigVersion_0.3", "ConfigVersion_0.3.0"};
    // Allowed values of custom dimension 02.
    std::vector<std::string> GameAnalyticsCustomDimensions02{"LevelComplete_1", "LevelComplete_2",
                                                             "LevelComplete_3", "LevelComplete_4",
                                                             "LevelComplete_5", "LevelComplete_10"};
    // Allowed values of custom dimension 03.
    std::vector<std::string> GameAnalyticsCustomDimensions03;

    // The holder's analytics manager, or null.
    AnalyticsManagerBase* AnalyticsManager() const;
    // Makes `i_Manager` the holder's analytics manager.
    void SetAnalyticsManager(AnalyticsManagerBase* i_Manager) const;
    // Clears the remote-configuration backend's flag of the analytics manager.
    void DeleteFirebaseAnalyticsPlugins() const;
    // Clears the legacy web analytics flag.
    void DeleteGoogleAnalyticsPlugins() const;
    // Clears the app-events service's flag.
    void DeleteFacebookAnalyticsPlugins() const;

    // The group's serialised fields.
    template <class T>
    static void DescribeFields(rk::Fields<T>& f)
    {
        f("SubmitFPS", &AnalyticsEditor::SubmitFPS)("GameAnalyticsCustomDimensions01",
                                                    &AnalyticsEditor::GameAnalyticsCustomDimensions01)(
            "GameAnalyticsCustomDimensions02", &AnalyticsEditor::GameAnalyticsCustomDimensions02)(
            "GameAnalyticsCustomDimensions03", &AnalyticsEditor::GameAnalyticsCustomDimensions03);
    }
};

} // namespace QuorvelSDKSlim

#pragma once
// SystemVersion: the version numbers of the build, the version text's format,
// and one GameParameters set per platform under the start-up object. When it
// wakes it leaves only the Android set active, so GameParameters::Instance()
// finds that one; place it before anything that reads the switches.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"

namespace morvex {

class GameParameters;

class SystemVersion : public engine::Component {
public:
    // versionText with {0} replaced by appVersion and {1} by buildNumber.
    std::string FormattedVersion() const;

    // fields --------------------------------------------------------------
    int buildNumber = 0;
    std::string appVersion;
    std::string versionText = "{0} ({1})";
    int minBuildNumber = 0;  // the oldest build whose saves this one reads
    engine::Ref<GameParameters> tvOSParameters;
    engine::Ref<GameParameters> IOSParameters;
    engine::Ref<GameParameters> androidParameters;
    engine::Ref<GameParameters> switchParameters;
    engine::Ref<GameParameters> macParameters;
    engine::Ref<GameParameters> PCParameters;

    static void Describe(engine::TypeBuilder<SystemVersion>& t);

protected:
    void OnWake() override;
};

}  // namespace morvex

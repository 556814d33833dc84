/*
 * Publishes the build numbers, picks the active GameParameters set and formats the version text.
 * The first two happen on waking, so code that reads the numbers or the switches has to run later;
 * formatting only reads the fields.
 */
#include "game/core/SystemVersion.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "game/core/GameParameters.h"
#include "game/core/ProfileEnvironment.h"

namespace morvex {

void SystemVersion::Describe(engine::TypeBuilder<SystemVersion>& t) {
    t.Field("buildNumber", &SystemVersion::buildNumber);
    t.Field("appVersion", &SystemVersion::appVersion);
    t.Field("versionText", &SystemVersion::versionText);
    t.Field("minBuildNumber", &SystemVersion::minBuildNumber);
    t.Field("tvOSParameters", &SystemVersion::tvOSParameters);
    t.Field("IOSParameters", &SystemVersion::IOSParameters);
    t.Field("androidParameters", &SystemVersion::androidParameters);
    t.Field("switchParameters", &SystemVersion::switchParameters);
    t.Field("macParameters", &SystemVersion::macParameters);
    t.Field("PCParameters", &SystemVersion::PCParameters);
}

void SystemVersion::OnWake() {
    // The save side checks loaded records against these.
    ProfileEnvironment::buildNumber = buildNumber;
    ProfileEnvironment::minBuildNumber = minBuildNumber;
    // All six are switched off first and the Android one on afterwards; in the other order this
    // loop would turn it off again. Unset references are skipped.
    for (auto* set : {&tvOSParameters, &IOSParameters, &androidParameters, &switchParameters, &macParameters, &PCParameters})
        if (GameParameters* p = set->Get()) p->GetObject()->SetActive(false);
    if (GameParameters* android = androidParameters.Get()) android->GetObject()->SetActive(true);
}

std::string SystemVersion::FormattedVersion() const {
    // Only the two placeholders the format knows; other braces stay as written.
    std::string out;
    for (size_t i = 0; i < versionText.size(); ++i) {
        // Near the end of the text compare takes the shorter remainder, which cannot match, so no
        // length check is needed. "{0} ({1})" with "1.2" and 34 gives "1.2 (34)".
        if (versionText.compare(i, 3, "{0}") == 0) {
            out += appVersion;
            // Two here and one from the loop step past the three characters of the placeholder.
            i += 2;
        } else if (versionText.compare(i, 3, "{1}") == 0) {
            out += std::to_string(buildNumber);
            i += 2;
        } else {
            out += versionText[i];
        }
    }
    return out;
}

}  // namespace morvex

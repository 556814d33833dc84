#pragma once
// Toolbox: small stateless helpers the whole game shares: inline colour codes
// for UI text, text formatting, angles and segment geometry, curve sampling and
// short GUIDs. Nothing here throws: bad input is logged and a neutral value
// comes back.
//
// Colour code: "^C" then RRGGBBAA in upper-case hex ("^CFF0000FF" is red). When
// the current font writes right to left the code is written reversed, since
// the text renderer reads it from the other end. Which font is current is the
// localisation's business: it installs the question with SetRightToLeftSource.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Curve.h"
#include "engine/core/Math.h"

namespace morvex {

class Toolbox {
public:
    using Guid = std::array<uint8_t, 16>;
    using DebugLine = std::function<void(engine::Vector3 from, engine::Vector3 to)>;
    using RightToLeftSource = bool (*)();

    Toolbox() = delete;

    // Colours and text -----------------------------------------------------
    // clamp(f, 0, 1) * 255, truncated (0.5 gives 127). NaN gives 0.
    static uint8_t ToByte(float f);
    static std::string GetColorCode(const engine::Color& color);
    // Whether the current font writes right to left; null (the default) is never.
    static void SetRightToLeftSource(RightToLeftSource source);
    // Text in textColor; "[" switches to emphaseColor, "]" back to textColor.
    // For a right-to-left font (a display-order text) the text colour is
    // also written at the end, where the text's first words stand.
    static std::string FormatText(std::string_view text, const engine::Color& textColor,
                                  const engine::Color& emphaseColor);
    // Fills the placeholder {0} (with the usual ",alignment" and ":format"
    // parts; "{{" and "}}" are literal braces). A text that is not a valid
    // format for one argument comes back unchanged, with a warning.
    static std::string FormatString(std::string_view text, int variable);
    static std::string FormatString(std::string_view text, std::string_view variable);
    // The same, none (and no log line) for a text that is not a valid format.
    static std::optional<std::string> TryFormatString(std::string_view text, int variable);
    // "mm:ss", or "ss:hh" (seconds and hundredths) with displaySeconds. Fields
    // are two digits at least. Negative or non-finite times show as zero.
    static std::string FormatTime(float time, bool displaySeconds);
    // Rounded up to a whole number; from 1000 up, grouped by threes with the
    // current culture's separator ("12,345" in en-US).
    static std::string FormatThousands(double number);
    // Reversed by code point; UTF-8 sequences stay whole.
    static std::string ReverseString(std::string_view text);
    // Every code point followed by U+0336 when strikeThrough, else s unchanged.
    static std::string StrikeThrough(std::string_view s, bool strikeThrough);
    static engine::Color ColorAlpha(engine::Color color, float alpha);
    // target's rgb with color's alpha.
    static engine::Color KeepAlpha(engine::Color color, engine::Color target);

    // Angles and geometry --------------------------------------------------
    // Degrees into [0, 360): -90 gives 270, 720 gives 0.
    static float ClampAngle(float angle);
    static engine::Vector2 RadianToVector2(float radian);
    static engine::Vector2 DegreeToVector2(float degree);
    // Foot of the perpendicular from point on the line through the segment;
    // segStart when the segment has no length.
    static engine::Vector3 ProjectPoint(engine::Vector3 point, engine::Vector3 segStart, engine::Vector3 segEnd);
    // A point (on the line) past either end comes back as the nearer end.
    static engine::Vector3 ClampProjection(engine::Vector3 point, engine::Vector3 start, engine::Vector3 end);
    // Nearest point of the segment.
    static engine::Vector3 ClampPoint(engine::Vector3 point, engine::Vector3 start, engine::Vector3 end);
    static engine::Vector2 ProjectPointOnLine(engine::Vector2 point, engine::Vector2 lineStart,
                                              engine::Vector2 lineEnd);
    // Crossing of line A1A2 with line B1B2; found = false (zero vector) when
    // they are parallel.
    static engine::Vector2 GetIntersectionPoint(engine::Vector2 a1, engine::Vector2 a2, engine::Vector2 b1,
                                                engine::Vector2 b2, bool& found);
    // In front of p1 towards p2 and no farther from p1 than p2 is.
    static bool IsPointOnSegment(engine::Vector3 point, engine::Vector3 p1, engine::Vector3 p2);
    // Strictly between the ends, seen along AB.
    static bool IsPointBetweenPoints(engine::Vector3 point, engine::Vector3 a, engine::Vector3 b);
    // Debug drawing: the square's four sides go to the debug line hook when one
    // is set; nothing happens otherwise.
    static void GizmoSquare(engine::Vector3 center, float size);
    static void SetDebugLine(DebugLine line);

    // Curves ---------------------------------------------------------------
    // min + (max - min) * f(x).
    static float Evaluate(const std::function<float(float)>& f, float x, float min, float max);
    static float Evaluate(const engine::AnimationCurve& curve, float x, float min, float max);
    // Trapezoid rule over [xLow, xHigh] with nSteps intervals, on Evaluate.
    static float Integrate(const std::function<float(float)>& f, float xLow, float xHigh, int nSteps, float min,
                           float max);
    static float Integrate(const engine::AnimationCurve& curve, float xLow, float xHigh, int nSteps, float min,
                           float max);

    // Short GUIDs ----------------------------------------------------------
    // 22 characters: URL-safe Base64 of the 16 bytes as stored, padding cut.
    static std::string ToShortGuid(const Guid& guid);
    // nullopt (with a warning) when s is not a short GUID.
    static std::optional<Guid> ParseShortGuid(std::string_view s);
    static std::string GenerateGUID();
};

}  // namespace morvex

/*
 * Formats text and colour codes, does angle and segment geometry, samples curves and turns GUIDs
 * into short text, with the working parts in unnamed namespaces under thin Toolbox methods.
 * Formatting runs through Compose, which parses the text and asks a callback to write the value;
 * FormatOrKeep adds the log line and the fallback. Segment clamping projects first and clamps
 * second, and integration samples through Evaluate. Two hooks are the shared state: one tells
 * whether the font runs right to left and so changes colour codes, the other receives debug lines.
 * Both may be unset.
 */
#include "game/base/Toolbox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/text/Cultures.h"

namespace morvex {

using engine::Color;
using engine::Log;
using engine::Vector2;
using engine::Vector3;

namespace {

Toolbox::DebugLine debugLine;
// Asked again for every colour code, so a changed answer shows in the next code without another
// call to SetRightToLeftSource.
Toolbox::RightToLeftSource rightToLeftSource = nullptr;
// Assigning nullptr empties the function and destroys what it captured; GizmoSquare then draws
// nothing.
engine::StaticReset resetDebugLine{"Toolbox.DebugLine", [] { debugLine = nullptr; }};

// Text -------------------------------------------------------------------

// Byte length of the UTF-8 sequence starting at text[i]; 1 for a stray or
// broken byte, so bad text is still walked byte by byte and never lost.
size_t CodePointLength(std::string_view text, size_t i) {
    auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the length: 110 means 2, 1110 means 3, 11110 means 4. 0xC3 >>
    // 5 is 6, so it starts a pair; a continuation byte such as 0xA9 matches none and counts as 1.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text. This check must precede the loop, which would
    // otherwise read past the end.
    if (i + length > text.size()) return 1;
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return length;
}

// The pieces are views into text, so they must not outlive it. Joined in order they give back the
// same bytes.
std::vector<std::string_view> CodePoints(std::string_view text) {
    std::vector<std::string_view> points;
    for (size_t i = 0; i < text.size();) {
        size_t n = CodePointLength(text, i);
        points.push_back(text.substr(i, n));
        i += n;
    }
    return points;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits of |v| grouped by threes from the right.
std::string Grouped(std::string digits, std::string_view separator) {
    // The leading group takes the remainder, or a full three when there is none, so no separator
    // comes first: 12345 splits as 12 and 345, 123456 as 123 and 456. A sign would be counted as a
    // digit, so callers pass the magnitude alone.
    std::string out;
    size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    out.append(digits, 0, first);
    for (size_t i = first; i < digits.size(); i += 3) {
        out.append(separator);
        out.append(digits, i, 3);
    }
    return out;
}

std::string AbsDigits(long long v) {
    // Negating in unsigned arithmetic is defined even for the smallest long long, whose magnitude
    // does not fit the signed type.
    unsigned long long u = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    return std::to_string(u);
}

// The standard numeric formats an int may carry in a format item ("D3",
// "N0", "X8"...). nullopt for a format we do not write.
std::optional<std::string> FormatInt(int value, std::string_view spec) {
    if (spec.empty()) return std::to_string(value);
    char kind = spec[0];
    std::string_view digits = spec.substr(1);
    // At most two digits get through, so std::stoi cannot throw and the precision stays at 99 or
    // below.
    if (digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), IsDigit)) return std::nullopt;
    // -1 marks a missing precision, which differs from an explicit 0: N writes two decimals, N0
    // none.
    int precision = digits.empty() ? -1 : std::stoi(std::string(digits));
    const engine::CultureInfo& culture = engine::Cultures::Current();
    std::string sign = value < 0 ? "-" : "";
    std::string magnitude = AbsDigits(value);
    switch (kind) {
        case 'G': case 'g':
            return std::to_string(value);
        case 'D': case 'd':
            // Precision counts digits without the sign, so -7 with D3 gives -007. The comparison
            // also keeps the subtraction from wrapping when the number is already long enough.
            if (precision > static_cast<int>(magnitude.size()))
                magnitude.insert(0, static_cast<size_t>(precision) - magnitude.size(), '0');
            return sign + magnitude;
        case 'N': case 'n': case 'F': case 'f': {
            if (precision < 0) precision = 2;
            // An int has no fraction, so the decimals are zeros: in en-US 1234 gives 1,234.00 for
            // N and 1234.00 for F.
            std::string whole = (kind == 'N' || kind == 'n') ? Grouped(magnitude, culture.groupSeparator) : magnitude;
            std::string out = sign + whole;
            if (precision > 0) {
                out.append(culture.decimalSeparator);
                out.append(static_cast<size_t>(precision), '0');
            }
            return out;
        }
        case 'X': case 'x': {
            char buffer[16];
            // The cast writes a negative value as its two's complement bits, so -1 with X gives
            // FFFFFFFF.
            std::snprintf(buffer, sizeof buffer, kind == 'X' ? "%X" : "%x", static_cast<unsigned>(value));
            std::string hex = buffer;
            if (precision > static_cast<int>(hex.size())) hex.insert(0, static_cast<size_t>(precision) - hex.size(), '0');
            return hex;
        }
        default:
            return std::nullopt;
    }
}

// Composite formatting with one argument: "{0}", "{0,-5}", "{0:D2}", braces
// doubled to escape. nullopt when the text is not a valid format.
std::optional<std::string> Compose(std::string_view text,
                                   const std::function<std::optional<std::string>(std::string_view)>& format) {
    // One pass with i as the cursor. Outside an item characters are copied; inside one, index,
    // alignment and format are read in that order. Any slip drops the whole result, so callers
    // never get half-filled text.
    std::string out;
    size_t i = 0, n = text.size();
    auto skipSpaces = [&] {
        while (i < n && text[i] == ' ') ++i;
    };
    while (i < n) {
        char c = text[i];
        // Doubled braces are handled before items, so {{0}} gives the text {0} without reaching
        // the callback. A lone closing brace makes the text invalid.
        if (c == '}') {
            if (i + 1 < n && text[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && text[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        ++i;
        // The index must follow the brace at once: a space before it is refused, though spaces
        // after it are skipped.
        if (i >= n || !IsDigit(text[i])) return std::nullopt;
        long index = 0;
        while (i < n && IsDigit(text[i])) {
            index = index * 10 + (text[i] - '0');
            // The cap stops a long run of digits before it can overflow; alignment has the same
            // one.
            if (index > 1000000) return std::nullopt;
            ++i;
        }
        skipSpaces();
        long alignment = 0;
        if (i < n && text[i] == ',') {
            ++i;
            skipSpaces();
            bool left = i < n && text[i] == '-';
            if (left) ++i;
            if (i >= n || !IsDigit(text[i])) return std::nullopt;
            while (i < n && IsDigit(text[i])) {
                alignment = alignment * 10 + (text[i] - '0');
                if (alignment > 1000000) return std::nullopt;
                ++i;
            }
            if (left) alignment = -alignment;
            skipSpaces();
        }
        std::string_view spec;
        if (i < n && text[i] == ':') {
            size_t start = ++i;
            while (i < n && text[i] != '}') {
                if (text[i] == '{') return std::nullopt;
                ++i;
            }
            spec = text.substr(start, i - start);
        }
        if (i >= n || text[i] != '}') return std::nullopt;
        ++i;
        if (index != 0) return std::nullopt;  // only one argument
        // The callback can still refuse the format, as FormatInt does for a letter it does not
        // know, and that fails the whole text.
        std::optional<std::string> value = format(spec);
        if (!value) return std::nullopt;
        size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        // Width is counted in code points, since counting bytes would pad accented text too
        // little.
        size_t length = CodePoints(*value).size();
        std::string pad(width > length ? width - length : 0, ' ');
        // Negative alignment pads on the right: 42 in {0,-5} gets three spaces after it, in {0,5}
        // three before it. A value wider than the field is kept whole.
        out += alignment < 0 ? *value + pad : pad + *value;
    }
    return out;
}

// Both FormatString overloads end here; TryFormatString calls Compose itself and so stays silent.
std::string FormatOrKeep(std::string_view text,
                         const std::function<std::optional<std::string>(std::string_view)>& format) {
    std::optional<std::string> result = Compose(text, format);
    if (!result) {
        Log::Warning("Toolbox::FormatString: \"" + std::string(text) + "\" is not a valid format, left as is");
        return std::string(text);
    }
    return *result;
}

// Expects zero or more, which WholeField ensures for FormatTime. Larger values keep all their
// digits.
std::string TwoDigits(long long v) { return (v < 10 ? "0" : "") + std::to_string(v); }

long long WholeField(float v) {
    // Past this no clock is meaningful; it only keeps the cast defined.
    constexpr double kMax = 1e15;
    double d = std::floor(static_cast<double>(v));
    return static_cast<long long>(std::min(std::max(d, 0.0), kMax));
}

// Geometry ---------------------------------------------------------------

// Unit vector, or zero for a vector too short to have a direction.
Vector3 SafeNormalize(Vector3 v) {
    float length = glm::length(v);
    // The cutoff avoids dividing by a length near zero. The zero vector makes later dot products
    // 0, which IsPointBetweenPoints counts as not between.
    return length > 1e-5f ? v / length : Vector3(0);
}

template <class V>
V Project(V point, V start, V end) {
    V direction = end - start;
    float lengthSq = glm::dot(direction, direction);
    // Written as a negated comparison so that a NaN length also takes the early return, which a
    // plain less-than would let through.
    if (!(lengthSq >= std::numeric_limits<float>::min())) return start;
    // The factor is the fraction along the segment and is not limited to 0..1, so the foot may lie
    // beyond either end. From (0,0) to (4,0), point (1,3) gives 4 / 16 = 0.25 and so (1,0).
    return start + direction * (glm::dot(point - start, direction) / lengthSq);
}

float SquaredDistance(Vector3 a, Vector3 b) {
    Vector3 d = a - b;
    return glm::dot(d, d);
}

// Base64 -----------------------------------------------------------------

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string Base64Encode(const uint8_t* data, size_t size) {
    std::string out;
    // Three bytes become four characters of six bits. At the end missing bytes count as zero bits,
    // and = fills their places: one leftover byte ends in ==, two in a single =.
    for (size_t i = 0; i < size; i += 3) {
        uint32_t chunk = static_cast<uint32_t>(data[i]) << 16;
        if (i + 1 < size) chunk |= static_cast<uint32_t>(data[i + 1]) << 8;
        if (i + 2 < size) chunk |= data[i + 2];
        out += kBase64[(chunk >> 18) & 63];
        out += kBase64[(chunk >> 12) & 63];
        out += i + 1 < size ? kBase64[(chunk >> 6) & 63] : '=';
        out += i + 2 < size ? kBase64[chunk & 63] : '=';
    }
    return out;
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Padded standard Base64; nullopt on any bad character or length.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view s) {
    if (s.size() % 4 != 0) return std::nullopt;
    std::vector<uint8_t> out;
    for (size_t i = 0; i < s.size(); i += 4) {
        bool last = i + 4 == s.size();
        int pad = 0;
        // Padding is recognised in the last group alone. An = anywhere else reaches Base64Value,
        // gets -1 and fails the decode.
        if (last && s[i + 3] == '=') pad = (s[i + 2] == '=') ? 2 : 1;
        uint32_t chunk = 0;
        for (int k = 0; k < 4; ++k) {
            int v = k >= 4 - pad ? 0 : Base64Value(s[i + k]);
            if (v < 0) return std::nullopt;
            chunk = (chunk << 6) | static_cast<uint32_t>(v);
        }
        // Four characters give 24 bits, and each = takes one byte off the end: 24 characters
        // ending in == make 5 * 3 + 1 = 16 bytes.
        out.push_back(static_cast<uint8_t>(chunk >> 16));
        if (pad < 2) out.push_back(static_cast<uint8_t>(chunk >> 8));
        if (pad < 1) out.push_back(static_cast<uint8_t>(chunk));
    }
    return out;
}

}  // namespace

// Colours and text ---------------------------------------------------------

uint8_t Toolbox::ToByte(float f) {
    // Must come before the cast, since converting NaN to an integer is undefined.
    if (std::isnan(f)) return 0;
    return static_cast<uint8_t>(engine::Clamp01(f) * 255.0f);
}

std::string Toolbox::GetColorCode(const Color& color) {
    // Ten characters and the closing zero.
    char buffer[11];
    std::snprintf(buffer, sizeof buffer, "^C%02X%02X%02X%02X", ToByte(color.r), ToByte(color.g), ToByte(color.b),
                  ToByte(color.a));
    std::string code = buffer;
    // The marker is turned round with the digits: ^CFF0000FF becomes FF0000FFC^.
    if (rightToLeftSource && rightToLeftSource()) std::reverse(code.begin(), code.end());
    return code;
}

void Toolbox::SetRightToLeftSource(RightToLeftSource source) { rightToLeftSource = source; }

std::string Toolbox::FormatText(std::string_view text, const Color& textColor, const Color& emphaseColor) {
    std::string normal = GetColorCode(textColor);
    std::string emphase = GetColorCode(emphaseColor);
    // Brackets are dropped from the output and do not nest: one ] returns to the text colour,
    // however many [ came before. The ends_with test further down avoids a second code when the
    // text is empty or ends in ].
    std::string out = normal;
    for (char c : text) {
        if (c == '[')
            out += emphase;
        else if (c == ']')
            out += normal;
        else
            out += c;
    }
    // A right-to-left text is in display order and the mesh reverses it, so
    // its first words stand at this end: they need the text colour too.
    if (rightToLeftSource && rightToLeftSource() && !out.ends_with(normal)) out += normal;
    return out;
}

std::string Toolbox::FormatString(std::string_view text, int variable) {
    return FormatOrKeep(text, [variable](std::string_view spec) { return FormatInt(variable, spec); });
}

std::optional<std::string> Toolbox::TryFormatString(std::string_view text, int variable) {
    return Compose(text, [variable](std::string_view spec) { return FormatInt(variable, spec); });
}

std::string Toolbox::FormatString(std::string_view text, std::string_view variable) {
    // A string has no format of its own: any ":format" part is ignored.
    return FormatOrKeep(text, [variable](std::string_view) { return std::optional<std::string>(variable); });
}

std::string Toolbox::FormatTime(float time, bool displaySeconds) {
    // Done first, so the fields below work on a finite time of zero or more.
    if (!std::isfinite(time) || time < 0) time = 0;
    long long first, second;
    if (displaySeconds) {
        // Whole minutes are dropped in this form: 75.5 gives 15:50, against 01:15 in the other.
        first = WholeField(std::fmod(time, 60.0f));
        second = WholeField((time - std::floor(time)) * 100.0f);
    } else {
        // Minutes are not carried into hours, so 3661 gives 61:01.
        first = WholeField(time / 60.0f);
        second = WholeField(std::fmod(time, 60.0f));
    }
    return TwoDigits(first) + ":" + TwoDigits(second);
}

std::string Toolbox::FormatThousands(double number) {
    if (!std::isfinite(number)) {
        Log::Warning("Toolbox::FormatThousands: not a finite number, showing 0");
        return "0";
    }
    constexpr double kLimit = 9.0e18;  // keeps the cast to a whole number defined
    double rounded = std::ceil(std::clamp(number, -kLimit, kLimit));
    long long n = static_cast<long long>(rounded);
    // Tested after rounding up, so 999.2 becomes 1000 and is grouped. Everything below, negative
    // numbers included, is written plain, so Grouped gets no sign to deal with.
    if (n < 1000) return std::to_string(n);
    return Grouped(AbsDigits(n), engine::Cultures::Current().groupSeparator);
}

std::string Toolbox::ReverseString(std::string_view text) {
    std::vector<std::string_view> points = CodePoints(text);
    std::string out;
    out.reserve(text.size());
    for (auto it = points.rbegin(); it != points.rend(); ++it) out.append(*it);
    return out;
}

std::string Toolbox::StrikeThrough(std::string_view s, bool strikeThrough) {
    if (!strikeThrough) return std::string(s);
    std::string out;
    for (std::string_view point : CodePoints(s)) {
        out.append(point);
        // U+0336 is a combining mark drawn over the character before it, so it has to follow.
        out.append("\u0336");
    }
    return out;
}

Color Toolbox::ColorAlpha(Color color, float alpha) {
    color.a = alpha;
    return color;
}

Color Toolbox::KeepAlpha(Color color, Color target) { return {target.r, target.g, target.b, color.a}; }

// Angles and geometry --------------------------------------------------------

float Toolbox::ClampAngle(float angle) {
    if (!std::isfinite(angle)) return 0;
    // fmod keeps the sign of the angle: -450 leaves -90, and adding 360 gives 270.
    float a = std::fmod(angle, 360.0f);
    if (a < 0) a += 360.0f;
    // A tiny negative angle rounds up to 360 itself.
    if (a >= 360.0f) a = 0;
    return a;
}

Vector2 Toolbox::RadianToVector2(float radian) { return {std::cos(radian), std::sin(radian)}; }

// The factor is pi / 180, so 90 degrees gives about (0, 1).
Vector2 Toolbox::DegreeToVector2(float degree) { return RadianToVector2(degree * 0.017453292f); }

Vector3 Toolbox::ProjectPoint(Vector3 point, Vector3 segStart, Vector3 segEnd) {
    return Project(point, segStart, segEnd);
}

Vector3 Toolbox::ClampProjection(Vector3 point, Vector3 start, Vector3 end) {
    // A point on the line is past an end when it is farther from one end than the segment is long.
    // Squares compare the same way and save the roots. From 0 to 10, point 12 gives 144 > 100 and
    // 4, so the end is returned.
    float toStart = SquaredDistance(point, start);
    float toEnd = SquaredDistance(point, end);
    float length = SquaredDistance(start, end);
    if (toStart > length || toEnd > length) return toStart > toEnd ? end : start;
    return point;
}

Vector3 Toolbox::ClampPoint(Vector3 point, Vector3 start, Vector3 end) {
    // The order matters: ClampProjection compares distances to the ends and expects a point
    // already on the line. With no length, both steps give start.
    return ClampProjection(ProjectPoint(point, start, end), start, end);
}

Vector2 Toolbox::ProjectPointOnLine(Vector2 point, Vector2 lineStart, Vector2 lineEnd) {
    return Project(point, lineStart, lineEnd);
}

Vector2 Toolbox::GetIntersectionPoint(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2, bool& found) {
    float t = (a2.y - a1.y) * (b2.x - b1.x) - (a2.x - a1.x) * (b2.y - b1.y);
    // An exact test, so lines that are almost parallel still count as crossing, possibly very far
    // away.
    if (t == 0) {
        found = false;
        return Vector2(0);
    }
    // mu is the fraction along B and may fall outside 0..1, as both lines are endless. A from
    // (0,0) to (2,0) and B from (1,-1) to (1,1) give t = -4, mu = -2 / -4 = 0.5 and the point
    // (1,0).
    float mu = ((a2.y - a1.y) * (a1.x - b1.x) - (a2.x - a1.x) * (a1.y - b1.y)) / t;
    found = true;
    return b1 + (b2 - b1) * mu;
}

bool Toolbox::IsPointOnSegment(Vector3 point, Vector3 p1, Vector3 p2) {
    // The distance to the line is not measured: (1,1) passes for the segment (0,0) to (2,0), with
    // dot 2 and length 1.41. p1 itself fails, because its dot product is 0, and so does every
    // point when the segment has no length.
    Vector3 toPoint = point - p1;
    Vector3 segment = p2 - p1;
    return glm::dot(toPoint, segment) > 0 && glm::length(toPoint) <= glm::length(segment);
}

bool Toolbox::IsPointBetweenPoints(Vector3 point, Vector3 a, Vector3 b) {
    // Past b, the way from b to the point runs along AB and the first product is positive; the
    // second does the same for a. At an end the vector is zero, so the ends do not count.
    return glm::dot(SafeNormalize(b - a), SafeNormalize(point - b)) < 0 &&
           glm::dot(SafeNormalize(a - b), SafeNormalize(point - a)) < 0;
}

void Toolbox::GizmoSquare(Vector3 center, float size) {
    if (!debugLine) return;
    float h = size * 0.5f;
    // Listed in order around the square in the XY plane, so neighbours share a side and the % 4
    // below joins the last corner to the first.
    Vector3 corners[4] = {center + Vector3(-h, -h, 0), center + Vector3(h, -h, 0), center + Vector3(h, h, 0),
                          center + Vector3(-h, h, 0)};
    for (int i = 0; i < 4; ++i) debugLine(corners[i], corners[(i + 1) % 4]);
}

void Toolbox::SetDebugLine(DebugLine line) { debugLine = std::move(line); }

// Curves -------------------------------------------------------------------

float Toolbox::Evaluate(const std::function<float(float)>& f, float x, float min, float max) {
    // Calling an empty std::function would throw.
    if (!f) {
        Log::Error("Toolbox::Evaluate: no function given, returning the minimum");
        return min;
    }
    return min + (max - min) * f(x);
}

float Toolbox::Evaluate(const engine::AnimationCurve& curve, float x, float min, float max) {
    return min + (max - min) * curve.Evaluate(x);
}

namespace {
// nSteps must be at least 1, which both Integrate overloads check. The two ends weigh half, inner
// samples full: f(x) = x from 0 to 2 in 2 steps gives (1 + 1) * 1 = 2. Each x is worked out from
// its index, so rounding errors do not add up from step to step.
template <class Sample>
float Trapezoid(const Sample& sample, float xLow, float xHigh, int nSteps) {
    float h = (xHigh - xLow) / static_cast<float>(nSteps);
    float sum = 0.5f * (sample(xLow) + sample(xHigh));
    for (int i = 1; i < nSteps; ++i) sum += sample(xLow + h * static_cast<float>(i));
    return sum * h;
}
}  // namespace

float Toolbox::Integrate(const std::function<float(float)>& f, float xLow, float xHigh, int nSteps, float min,
                         float max) {
    // Checked here as well as in Evaluate, which would otherwise log an error for every sample.
    if (!f) {
        Log::Error("Toolbox::Integrate: no function given, returning 0");
        return 0;
    }
    if (nSteps < 1) {
        Log::Warning("Toolbox::Integrate: needs at least one step, got " + std::to_string(nSteps));
        return 0;
    }
    // min and max scale the sampled height, not the x range.
    return Trapezoid([&](float x) { return Evaluate(f, x, min, max); }, xLow, xHigh, nSteps);
}

float Toolbox::Integrate(const engine::AnimationCurve& curve, float xLow, float xHigh, int nSteps, float min,
                         float max) {
    if (nSteps < 1) {
        Log::Warning("Toolbox::Integrate: needs at least one step, got " + std::to_string(nSteps));
        return 0;
    }
    return Trapezoid([&](float x) { return Evaluate(curve, x, min, max); }, xLow, xHigh, nSteps);
}

// Short GUIDs ----------------------------------------------------------------

std::string Toolbox::ToShortGuid(const Guid& guid) {
    std::string s = Base64Encode(guid.data(), guid.size());
    for (char& c : s) {
        if (c == '+') c = '-';
        else if (c == '/') c = '_';
    }
    // 16 bytes always encode to 24 characters ending in ==, so the cut removes padding alone and
    // ParseShortGuid can put it back.
    s.resize(22);
    return s;
}

std::optional<Toolbox::Guid> Toolbox::ParseShortGuid(std::string_view s) {
    std::string padded(s);
    for (char& c : padded) {
        if (c == '-') c = '+';
        else if (c == '_') c = '/';
    }
    // Restores the padding ToShortGuid cut. Text of 22 valid characters decodes to 16 bytes; 18 or
    // 26 pass the decoder's length check but give 13 or 19 bytes, so the size is tested too.
    padded += "==";
    std::optional<std::vector<uint8_t>> bytes = Base64Decode(padded);
    if (!bytes || bytes->size() != 16) {
        // Limits how much of a long input reaches the log.
        std::string shown(s.substr(0, 64));
        Log::Warning("Toolbox::ParseShortGuid: \"" + shown + "\" is not a short GUID");
        return std::nullopt;
    }
    Guid guid{};
    std::copy(bytes->begin(), bytes->end(), guid.begin());
    return guid;
}

std::string Toolbox::GenerateGUID() { return ToShortGuid(engine::Random::Global().NewGuid()); }

}  // namespace morvex

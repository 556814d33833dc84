/*
 * Converts described fields to and from JSON, driven by a FieldType that gives the kind of a value
 * and the access to its parts. Reading goes from ReadFields, which matches JSON keys to fields, to
 * ReadFieldValue, which switches on the kind and recurs through lists and records. WriteFields and
 * WriteFieldValue mirror that path. Faults do not stop a read: they collect in the shared
 * ContentReport with their field path, and the result turns false. Fields that read well are
 * stored all the same, so a caller that gets false may hold a partly filled object.
 */
#include "engine/core/JsonInt.h"
#include "engine/content/FieldJson.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"

namespace engine {

void ContentReport::Error(std::string_view field, std::string_view message) {
    std::string line = "Content error in " + file;
    if (!objectPath.empty()) line += " at " + objectPath;
    if (!field.empty()) line += ", field " + std::string(field);
    line += ": ";
    line += message;
    errors.push_back(std::move(line));
}

void ContentReport::LogRefusal(std::string_view what) const {
    // A fuzzed file can hold thousands of faults: the first ones say enough.
    constexpr size_t kShown = 20;
    for (size_t i = 0; i < errors.size() && i < kShown; ++i) Log::Error(errors[i]);
    // With 25 errors, 20 are printed and this line counts the other 5. The refusal line follows in
    // either case.
    if (errors.size() > kShown) Log::Error("... and " + std::to_string(errors.size() - kShown) + " more errors in " + file);
    Log::Error(std::string(what) + " refused: " + file);
}

namespace {

std::string Shape(const Json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a boolean";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "an array";
    if (j.is_object()) return "an object";
    return "a binary value";
}

bool ReadDouble(const Json& j, double& out) {
    if (!j.is_number()) return false;
    out = j.get<double>();
    return std::isfinite(out);
}

bool ReadFloat(const Json& j, float& out, ContentReport& r, const std::string& field) {
    double d;
    if (!ReadDouble(j, d)) {
        r.Error(field, "expected a number, found " + Shape(j));
        return false;
    }
    // Compared as doubles before the cast, because converting a value beyond the float range is
    // undefined: 1e39 is refused here. The caller's float changes only on success.
    if (std::fabs(d) > std::numeric_limits<float>::max()) {
        r.Error(field, "the number is out of range");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool ReadInt(const Json& j, int& out, ContentReport& r, const std::string& field) {
    // Numbers that JSON holds as integers go through JsonInt, whose empty result means the value
    // does not fit an int.
    if (j.is_number_integer()) {
        std::optional<int> v = JsonInt(j);
        if (!v) {
            r.Error(field, "the number is out of range");
            return false;
        }
        out = *v;
        return true;
    }
    double d;
    // A number written with a point or an exponent is taken when it is whole: 3.0 gives 3, while
    // 3.5 fails the floor test. The limits are checked first because the cast is undefined for a
    // value outside int.
    if (ReadDouble(j, d) && std::floor(d) == d && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max()) {
        out = static_cast<int>(d);
        return true;
    }
    r.Error(field, "expected a whole number, found " + (j.is_number() ? std::string("a fraction") : Shape(j)));
    return false;
}

// Reads n floats from [a, b, ...] (exactly n, or between `least` and n) or
// from an object with the given one-letter keys; missing entries keep `out`.
bool ReadFloats(const Json& j, float* out, int n, int least, const char* keys, ContentReport& r, const std::string& field) {
    if (j.is_array()) {
        int size = static_cast<int>(j.size());
        if (size < least || size > n) {
            r.Error(field, "expected " + (least == n ? std::to_string(n) : std::to_string(least) + " to " + std::to_string(n)) +
                               " numbers, found " + std::to_string(size));
            return false;
        }
        bool ok = true;
        // The &= does not short-circuit, so each element is read and each bad one gets its own
        // error, such as size[1]. The good ones are stored even when the result is false.
        for (int i = 0; i < size; ++i) ok &= ReadFloat(j[static_cast<size_t>(i)], out[i], r, field + "[" + std::to_string(i) + "]");
        return ok;
    }
    if (j.is_object()) {
        bool ok = true;
        for (auto& [k, v] : j.items()) {
            // The position of the letter in keys is the index in out: "z" in "xyz" gives 2.
            const char* at = k.size() == 1 ? std::strchr(keys, k[0]) : nullptr;
            // strchr also finds the terminating zero, so a key made of one NUL character would
            // give index n, one past the end of out.
            if (!at || k[0] == '\0') {
                r.Error(field, "unknown key \"" + k.substr(0, 40) + "\" (expected one of " + keys + ")");
                ok = false;
                continue;
            }
            ok &= ReadFloat(v, out[at - keys], r, field + "." + k);
        }
        return ok;
    }
    r.Error(field, "expected an array or an object, found " + Shape(j));
    return false;
}

// Collects the keys in a local vector and assigns the curve only when all of them were good, so a
// fault leaves the old curve whole. Keys are handed over in file order.
bool ReadCurve(const Json& j, AnimationCurve& out, ContentReport& r, const std::string& field) {
    if (!j.is_array()) {
        r.Error(field, "expected an array of keys, found " + Shape(j));
        return false;
    }
    std::vector<Keyframe> keys;
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& k = j[i];
        std::string at = field + "[" + std::to_string(i) + "]";
        // Values that a key leaves out stay zero, except that the array form must have two or
        // four: [1, 5] becomes time 1, value 5 and both tangents 0.
        float f[4] = {0, 0, 0, 0};
        if (k.is_array()) {
            if (k.size() != 2 && k.size() != 4) {
                r.Error(at, "a key is [time, value] or [time, value, inTangent, outTangent]");
                ok = false;
                continue;
            }
            for (size_t c = 0; c < k.size(); ++c) ok &= ReadFloat(k[c], f[c], r, at);
        } else if (k.is_object()) {
            // Same order as f, so the index of the matching name is also the slot to fill.
            static const char* names[] = {"time", "value", "inTangent", "outTangent"};
            for (auto& [name, v] : k.items()) {
                int idx = -1;
                for (int c = 0; c < 4; ++c)
                    if (name == names[c]) idx = c;
                if (idx < 0) {
                    r.Error(at, "unknown key \"" + name.substr(0, 40) + "\"");
                    ok = false;
                    continue;
                }
                ok &= ReadFloat(v, f[idx], r, at + "." + name);
            }
        } else {
            r.Error(at, "expected a key, found " + Shape(k));
            ok = false;
            continue;
        }
        // A key with a bad number still gets here, but ok is false by then and the whole list is
        // dropped below.
        keys.push_back({f[0], f[1], f[2], f[3]});
    }
    if (ok) out = AnimationCurve(std::move(keys));
    return ok;
}

// Takes an entry by name or by number. Both must match a listed entry, so a value the type does
// not know is not stored.
bool ReadEnum(const FieldType& type, void* value, const Json& j, ContentReport& r, const std::string& field) {
    if (j.is_string()) {
        const auto& name = j.get_ref<const std::string&>();
        if (const EnumEntry* e = type.EnumByName(name)) {
            type.setEnum(value, e->value);
            return true;
        }
        std::string known;
        for (const auto& e : type.enumValues) known += (known.empty() ? "" : ", ") + e.name;
        r.Error(field, "unknown value \"" + name.substr(0, 60) + "\" (expected one of " + known + ")");
        return false;
    }
    int v;
    if (j.is_number()) {
        // ReadInt's own message goes to a throwaway report, so a fraction, an overflow and an
        // unlisted number all end in the one error below.
        ContentReport scratch;
        if (ReadInt(j, v, scratch, field) && type.EnumByValue(v)) {
            type.setEnum(value, v);
            return true;
        }
        r.Error(field, "no value of the enumeration has that number");
        return false;
    }
    r.Error(field, "expected the name of a value, found " + Shape(j));
    return false;
}

}  // namespace

// The casts are unchecked, so value must point to an object of the C++ type that type.kind stands
// for. What a fault leaves behind depends on the kind: vectors, lists, records and the axes of a
// Curve3 are filled in place as they are read, while quaternions, colors and single curves change
// only when the whole value was good.
bool ReadFieldValue(const FieldType& type, void* value, const Json& j, ContentReport& r, const std::string& field,
                    const FieldReadHooks& hooks) {
    switch (type.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) {
                r.Error(field, "expected true or false, found " + Shape(j));
                return false;
            }
            *static_cast<bool*>(value) = j.get<bool>();
            return true;
        case FieldKind::Int: return ReadInt(j, *static_cast<int*>(value), r, field);
        case FieldKind::Float: return ReadFloat(j, *static_cast<float*>(value), r, field);
        case FieldKind::Double:
            if (!ReadDouble(j, *static_cast<double*>(value))) {
                r.Error(field, "expected a number, found " + Shape(j));
                return false;
            }
            return true;
        case FieldKind::String:
            if (!j.is_string()) {
                r.Error(field, "expected a string, found " + Shape(j));
                return false;
            }
            *static_cast<std::string*>(value) = j.get<std::string>();
            return true;
        case FieldKind::Enum: return ReadEnum(type, value, j, r, field);
        // Reads straight into the vector, so {"y": 2} keeps x, and a bad component does not undo
        // the good ones. This relies on the components lying side by side in memory.
        case FieldKind::Vector2: return ReadFloats(j, &(*static_cast<Vector2*>(value))[0], 2, 2, "xy", r, field);
        case FieldKind::Vector3: return ReadFloats(j, &(*static_cast<Vector3*>(value))[0], 3, 3, "xyz", r, field);
        case FieldKind::Vector4: return ReadFloats(j, &(*static_cast<Vector4*>(value))[0], 4, 4, "xyzw", r, field);
        case FieldKind::Quaternion: {
            auto& q = *static_cast<Quaternion*>(value);
            // The array length picks the meaning: [0, 90, 0] is three angles, four numbers are x,
            // y, z, w. An object is read as quaternion components, however few keys it has.
            if (j.is_array() && j.size() == 3) {  // Euler degrees, as an editor shows them
                float e[3] = {0, 0, 0};
                if (!ReadFloats(j, e, 3, 3, "xyz", r, field)) return false;
                q = EulerDegrees({e[0], e[1], e[2]});
                return true;
            }
            // Starting from the current value lets an object name only some of the components.
            float f[4] = {q.x, q.y, q.z, q.w};
            if (!ReadFloats(j, f, 4, 4, "xyzw", r, field)) return false;
            // The constructor takes w first, while the file and f hold it last: [0, 0, 0, 1]
            // becomes Quaternion(1, 0, 0, 0), the identity.
            q = Quaternion(f[3], f[0], f[1], f[2]);
            return true;
        }
        case FieldKind::Color: {
            auto& c = *static_cast<Color*>(value);
            // An array of three gets alpha 1, so [1, 0.5, 0] is opaque. An object without "a"
            // keeps the alpha the field had.
            float f[4] = {c.r, c.g, c.b, j.is_array() ? 1.0f : c.a};
            if (!ReadFloats(j, f, 4, 3, "rgba", r, field)) return false;
            c = Color(f[0], f[1], f[2], f[3]);
            return true;
        }
        case FieldKind::Curve: return ReadCurve(j, *static_cast<AnimationCurve*>(value), r, field);
        case FieldKind::Curve3: {
            auto& c = *static_cast<Curve3*>(value);
            if (!j.is_object()) {
                r.Error(field, "expected an object with curves x, y and z, found " + Shape(j));
                return false;
            }
            bool ok = true;
            for (auto& [k, v] : j.items()) {
                // An axis that is not named keeps its curve, and one that reads well is replaced
                // even when another fails.
                AnimationCurve* axis = k == "x" ? &c.x : k == "y" ? &c.y : k == "z" ? &c.z : nullptr;
                if (!axis) {
                    r.Error(field, "unknown key \"" + k.substr(0, 40) + "\" (expected x, y or z)");
                    ok = false;
                    continue;
                }
                ok &= ReadCurve(v, *axis, r, field + "." + k);
            }
            return ok;
        }
        case FieldKind::List: {
            if (!j.is_array()) {
                r.Error(field, "expected an array, found " + Shape(j));
                return false;
            }
            // Emptying the list first discards the old elements. Otherwise a partial entry such as
            // {"x": 1} would keep the y of whatever sat at that index before.
            type.listResize(value, 0);
            type.listResize(value, j.size());
            bool ok = true;
            // A bad element does not end the loop and keeps its slot, so indexes in the list match
            // those in the file.
            for (size_t i = 0; i < j.size(); ++i)
                ok &= ReadFieldValue(*type.element, type.listAt(value, i), j[i], r, field + "[" + std::to_string(i) + "]",
                                     hooks);
            return ok;
        }
        case FieldKind::Record:
            if (!j.is_object()) {
                r.Error(field, "expected an object, found " + Shape(j));
                return false;
            }
            {
                std::vector<const FieldInfo*> fields;
                for (const auto& f : type.fields) fields.push_back(f.get());
                // The dot is added only below a named field, so a nested error reads "door.size"
                // and a top-level one "size".
                bool ok = ReadFields(fields, value, j, r, field.empty() ? std::string() : field + ".", hooks);
                // Runs even when a field failed, so the callback has to cope with a partly read
                // record.
                if (type.afterRead) type.afterRead(value);
                return ok;
            }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            if (j.is_null()) {
                type.setRef(value, nullptr);
                return true;
            }
            if (!j.is_object()) {
                r.Error(field, "expected null, {\"ref\": id} or {\"template\": path}, found " + Shape(j));
                return false;
            }
            // A null was accepted above without the hook; only a real reference needs one.
            if (!hooks.reference) {
                r.Error(field, "references are not allowed here");
                return false;
            }
            {
                // The hook's success is judged by the error count alone, so it has to add its
                // failures to this same report; otherwise the field counts as read.
                size_t before = r.errors.size();
                hooks.reference(type, value, j, field);
                return r.errors.size() == before;
            }
        case FieldKind::Asset: {
            // Null and an empty path both clear the asset without asking the loader.
            if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
                type.setAsset(value, {}, nullptr);
                return true;
            }
            if (!j.is_string()) {
                r.Error(field, "expected the path of a resource, found " + Shape(j));
                return false;
            }
            const auto& path = j.get_ref<const std::string&>();
            std::string why;
            auto loaded = Resources::LoadAsset(type, path, &why);
            if (!loaded) {
                r.Error(field, "cannot load \"" + path.substr(0, 200) + "\": " + why);
                return false;
            }
            // Reached only after the load worked, so a failure leaves the old asset in place. The
            // path is stored along with it because WriteFieldValue writes the path back.
            type.setAsset(value, path, std::move(loaded));
            return true;
        }
    }
    return false;
}

// Walks the keys of the JSON object, not the field list: a field the object does not mention keeps
// its current value and is no error, while a key without a field is one.
bool ReadFields(const std::vector<const FieldInfo*>& fields, void* owner, const Json& object, ContentReport& r,
                const std::string& prefix, const FieldReadHooks& hooks) {
    if (!object.is_object()) {
        r.Error(prefix, "expected an object of fields, found " + Shape(object));
        return false;
    }
    bool ok = true;
    for (auto& [name, v] : object.items()) {
        const FieldInfo* info = nullptr;
        for (const FieldInfo* f : fields)
            if (f->name == name) {
                info = f;
                break;
            }
        if (!info) {
            r.Error(prefix + name.substr(0, 60), "no such field");
            ok = false;
            continue;
        }
        ok &= ReadFieldValue(*info->type, info->Address(owner), v, r, prefix + name, hooks);
    }
    return ok;
}

// ---------------------------------------------------------------------------
// writing

namespace {
// Writes the four-number form for each key. Starting from an array makes a curve without keys [],
// which ReadCurve accepts; a default Json would be null, which it refuses.
Json WriteCurve(const AnimationCurve& c) {
    Json keys = Json::array();
    for (const auto& k : c.Keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return keys;
}
}  // namespace

Json WriteFieldValue(const FieldType& type, const void* value, const FieldWriteHooks& hooks) {
    switch (type.kind) {
        case FieldKind::Bool: return *static_cast<const bool*>(value);
        case FieldKind::Int: return *static_cast<const int*>(value);
        case FieldKind::Float: return *static_cast<const float*>(value);
        case FieldKind::Double: return *static_cast<const double*>(value);
        case FieldKind::String: return *static_cast<const std::string*>(value);
        case FieldKind::Enum: {
            int64_t v = type.getEnum(value);
            // The name is preferred because it still finds its entry after the numbers change. A
            // value without an entry goes out as its number.
            if (const EnumEntry* e = type.EnumByValue(v)) return e->name;
            return v;
        }
        case FieldKind::Vector2: {
            auto& v = *static_cast<const Vector2*>(value);
            return Json::array({v.x, v.y});
        }
        case FieldKind::Vector3: {
            auto& v = *static_cast<const Vector3*>(value);
            return Json::array({v.x, v.y, v.z});
        }
        case FieldKind::Vector4: {
            auto& v = *static_cast<const Vector4*>(value);
            return Json::array({v.x, v.y, v.z, v.w});
        }
        case FieldKind::Quaternion: {
            auto& q = *static_cast<const Quaternion*>(value);
            // Four numbers, since an array of three would be read back as Euler degrees.
            return Json::array({q.x, q.y, q.z, q.w});
        }
        case FieldKind::Color: {
            auto& c = *static_cast<const Color*>(value);
            return Json::array({c.r, c.g, c.b, c.a});
        }
        case FieldKind::Curve: return WriteCurve(*static_cast<const AnimationCurve*>(value));
        case FieldKind::Curve3: {
            auto& c = *static_cast<const Curve3*>(value);
            return Json{{"x", WriteCurve(c.x)}, {"y", WriteCurve(c.y)}, {"z", WriteCurve(c.z)}};
        }
        case FieldKind::List: {
            Json out = Json::array();
            size_t n = type.listSize(value);
            // listAt takes a mutable pointer, hence the const_cast; the element is passed on as
            // const.
            for (size_t i = 0; i < n; ++i)
                out.push_back(WriteFieldValue(*type.element, type.listAt(const_cast<void*>(value), i), hooks));
            return out;
        }
        case FieldKind::Record: {
            // Has to come before the fields are read, so that whatever the callback sets shows in
            // the output.
            if (type.beforeWrite) type.beforeWrite(value);
            std::vector<const FieldInfo*> fields;
            for (const auto& f : type.fields) fields.push_back(f.get());
            return WriteFields(fields, value, hooks);
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            Trackable* target = type.getRef(value);
            // An empty reference and a missing hook both give null, which reads back as no
            // reference.
            if (!target || !hooks.reference) return nullptr;
            return hooks.reference(target, type);
        }
        case FieldKind::Asset: {
            const std::string& path = type.assetPath(value);
            // Only the path is written, not the asset itself. Without a path the result is null,
            // which clears the field when read.
            if (path.empty()) return nullptr;
            return path;
        }
    }
    return nullptr;
}

Json WriteFields(const std::vector<const FieldInfo*>& fields, const void* owner, const FieldWriteHooks& hooks) {
    // An object from the start, so a record without fields becomes {} and not null, which
    // ReadFields would refuse.
    Json out = Json::object();
    // Each field is written whatever its value, so reading the result does not depend on defaults.
    for (const FieldInfo* f : fields) out[f->name] = WriteFieldValue(*f->type, f->Address(owner), hooks);
    return out;
}

}  // namespace engine

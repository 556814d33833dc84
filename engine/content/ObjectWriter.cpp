#include "engine/content/ObjectWriter.h"

#include <set>
#include <unordered_map>

#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

class Writer {
public:
    Json Objects(const std::vector<const Object*>& roots) {
        for (const Object* r : roots) Number(*r);
        Json out = Json::array();
        for (const Object* r : roots) out.push_back(Write(*r));
        for (const auto& s : skipped_) Log::Warning("Saving content: a component of unregistered type " + s + " was left out");
        if (outside_ > 0)
            Log::Warning("Saving content: " + std::to_string(outside_) + " reference(s) outside what was saved were written as null");
        return out;
    }

private:
    void Number(const Object& o) {
        ids_[const_cast<Object*>(&o)] = next_++;
        for (const auto& c : o.Components())
            if (c->IsAlive() && Types::Of(*c)) ids_[c.get()] = next_++;
        for (const Object* child : o.Children())
            if (child->IsAlive()) Number(*child);
    }

    Json Reference(Trackable* target) {
        if (auto it = ids_.find(target); it != ids_.end()) return Json{{"ref", it->second}};
        const Object* object = dynamic_cast<Object*>(target);
        if (!object)
            if (auto* c = dynamic_cast<Component*>(target)) object = c->GetObject();
        if (object) {
            std::string path = Resources::TemplatePathOf(object);
            if (!path.empty()) return Json{{"template", path}};
        }
        ++outside_;
        return nullptr;
    }

    Json Write(const Object& o) {
        const Transform& t = o.GetTransform();
        Json j = Json::object();
        j["id"] = ids_[const_cast<Object*>(&o)];
        j["name"] = o.name;
        if (o.tag != "Untagged") j["tag"] = o.tag;
        if (o.layer != 0) j["layer"] = o.layer;
        if (!o.ActiveSelf()) j["active"] = false;
        FieldWriteHooks none;
        const Vector3 position = t.LocalPosition(), scale = t.LocalScale();
        const Quaternion rotation = t.LocalRotation();
        j["transform"] = {{"position", WriteFieldValue(FieldTypeOf<Vector3>(), &position, none)},
                          {"rotation", WriteFieldValue(FieldTypeOf<Quaternion>(), &rotation, none)},
                          {"scale", WriteFieldValue(FieldTypeOf<Vector3>(), &scale, none)}};
        FieldWriteHooks hooks;
        hooks.reference = [this](Trackable* target, const FieldType&) { return Reference(target); };
        Json components = Json::array();
        for (const auto& c : o.Components()) {
            if (!c->IsAlive()) continue;
            const Component& component = *c;
            const TypeInfo* type = Types::Of(component);
            if (!type) {
                skipped_.insert(typeid(component).name());
                continue;
            }
            Json cj = {{"id", ids_[c.get()]}, {"type", type->name}};
            if (!c->IsEnabled()) cj["enabled"] = false;
            Json fields = WriteFields(AllFields(*type), static_cast<const void*>(c.get()), hooks);
            if (!fields.empty()) cj["fields"] = std::move(fields);
            components.push_back(std::move(cj));
        }
        if (!components.empty()) j["components"] = std::move(components);
        Json children = Json::array();
        for (const Object* child : o.Children())
            if (child->IsAlive()) children.push_back(Write(*child));
        if (!children.empty()) j["children"] = std::move(children);
        return j;
    }

    std::unordered_map<Trackable*, int64_t> ids_;
    int64_t next_ = 1;
    std::set<std::string> skipped_;
    int outside_ = 0;
};

}  // namespace

Json WriteObjectTree(const Object& root) {
    Writer w;
    Json list = w.Objects({&root});
    return list.empty() ? Json::object() : list[0];
}

Json WriteScene(const Scene& scene) {
    std::vector<const Object*> roots;
    for (Object* r : scene.Roots()) roots.push_back(r);
    Writer w;
    return Json{{"objects", w.Objects(roots)}};
}

bool SaveTemplate(const Object& root, std::string_view templatePath) {
    std::string error;
    if (!Content::WriteText(Resources::TemplateFile(templatePath), WriteObjectTree(root).dump(2, ' ', false, Json::error_handler_t::replace), &error)) {
        Log::Error("Cannot save template " + std::string(templatePath) + ": " + error);
        return false;
    }
    return true;
}

}  // namespace engine

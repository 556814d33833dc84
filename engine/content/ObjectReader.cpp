#include "engine/content/ObjectReader.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/core/Type.h"

namespace engine {

namespace {

std::string WantedName(const FieldType& refType) {
    if (refType.kind == FieldKind::ObjectRef) return "an object";
    if (const TypeInfo* t = Types::Find(refType.target)) return "a " + t->name;
    return "a component of the wanted type";
}

// Points `ref` at `target` (an Object or a Component); false with `why` set.
bool PointAt(const FieldType& refType, void* ref, Trackable* target, std::string& why) {
    auto* asObject = dynamic_cast<Object*>(target);
    auto* asComponent = dynamic_cast<Component*>(target);
    if (refType.kind == FieldKind::ObjectRef) {
        Object* o = asObject ? asObject : (asComponent ? asComponent->GetObject() : nullptr);
        return refType.setRef(ref, o) || (why = "not an object", false);
    }
    if (asComponent) {
        if (refType.setRef(ref, asComponent)) return true;
        why = "the component is not " + WantedName(refType);
        return false;
    }
    if (asObject) {
        for (const auto& c : asObject->Components())
            if (c->IsAlive() && refType.setRef(ref, c.get())) return true;
        why = "'" + asObject->name + "' has no component that is " + WantedName(refType);
        return false;
    }
    why = "nothing to point at";
    return false;
}

bool ReadTemplateTarget(const FieldType& refType, void* ref, const Json& path, ContentReport& report,
                        const std::string& field) {
    if (!path.is_string()) {
        report.Error(field, "a template is named by its path");
        return false;
    }
    std::string why;
    Object* root = Resources::LoadTemplate(path.get_ref<const std::string&>(), &why);
    if (!root) {
        report.Error(field, "cannot load template \"" + path.get_ref<const std::string&>().substr(0, 200) + "\": " + why);
        return false;
    }
    if (!PointAt(refType, ref, root, why)) {
        report.Error(field, why);
        return false;
    }
    return true;
}

}  // namespace

bool ResolveTemplateRef(const FieldType& refType, void* ref, const Json& value, ContentReport& report,
                        const std::string& field) {
    if (value.size() == 1 && value.contains("template")) return ReadTemplateTarget(refType, ref, value["template"], report, field);
    report.Error(field, "only {\"template\": path} references are allowed here");
    return false;
}

ObjectReader::ObjectReader(World& world, std::string file) : world_(world) { report.file = std::move(file); }

size_t ObjectReader::CountObjects(const Json& object) {
    // Iterative: a fuzzed file may nest children deeper than the stack allows.
    size_t count = 0;
    std::vector<const Json*> stack{&object};
    while (!stack.empty()) {
        const Json* j = stack.back();
        stack.pop_back();
        ++count;
        if (!j->is_object()) continue;
        auto it = j->find("children");
        if (it != j->end() && it->is_array())
            for (const auto& c : *it) stack.push_back(&c);
    }
    return count;
}

Object* ObjectReader::Read(const Json& object, Scene& scene, Object* parent) {
    // Object paths in errors are paths inside the file.
    return ReadOne(object, scene, parent, "", 0);
}

bool ObjectReader::TakeId(const Json& j, Trackable* target) {
    auto it = j.find("id");
    if (it == j.end()) return true;
    if (!it->is_number_integer()) {
        report.Error("id", "an id is a whole number");
        return false;
    }
    int64_t id = it->get<int64_t>();
    if (!ids_.emplace(id, target).second) {
        report.Error("id", "the id " + std::to_string(id) + " is used twice in this file");
        return false;
    }
    return true;
}

void ObjectReader::ReadTransform(const Json& j, Object& object) {
    if (!j.is_object()) {
        report.Error("transform", "expected an object with position, rotation and scale");
        return;
    }
    Transform& t = object.GetTransform();
    FieldReadHooks none;
    for (auto& [key, value] : j.items()) {
        if (key == "position") {
            Vector3 p = t.LocalPosition();
            ReadFieldValue(FieldTypeOf<Vector3>(), &p, value, report, "transform.position", none);
            t.SetLocalPosition(p);
        } else if (key == "rotation") {
            Quaternion r = t.LocalRotation();
            ReadFieldValue(FieldTypeOf<Quaternion>(), &r, value, report, "transform.rotation", none);
            t.SetLocalRotation(r);
        } else if (key == "scale") {
            Vector3 s = t.LocalScale();
            ReadFieldValue(FieldTypeOf<Vector3>(), &s, value, report, "transform.scale", none);
            t.SetLocalScale(s);
        } else {
            report.Error("transform." + key.substr(0, 40), "no such key (expected position, rotation or scale)");
        }
    }
}

void ObjectReader::ReadComponents(const Json& list, Object& object) {
    if (!list.is_array()) {
        report.Error("components", "expected an array of components");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& c = list[i];
        std::string at = "components[" + std::to_string(i) + "]";
        if (!c.is_object()) {
            report.Error(at, "expected an object");
            continue;
        }
        auto type = c.find("type");
        if (type == c.end() || !type->is_string()) {
            report.Error(at + ".type", "every component names its type");
            continue;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        const TypeInfo* info = Types::Find(typeName);
        if (!info) {
            report.Error(at + ".type", "unknown component type \"" + typeName.substr(0, 80) + "\"");
            continue;
        }
        if (!info->factory) {
            report.Error(at + ".type", typeName + " cannot be made (abstract or without a default constructor)");
            continue;
        }
        std::unique_ptr<Component> made = info->factory();
        Component* component = made.get();
        bool ok = true;
        for (auto& [key, value] : c.items()) {
            if (key == "type" || key == "id") continue;
            if (key == "enabled") {
                if (value.is_boolean())
                    made->SetEnabled(value.get<bool>());
                else
                    report.Error(typeName + ".enabled", "expected true or false"), ok = false;
            } else if (key != "fields") {
                report.Error(at + "." + key.substr(0, 40), "no such key (expected id, type, enabled or fields)");
                ok = false;
            }
        }
        if (!ok) continue;
        object.AddComponent(std::move(made));  // the tree is inactive: nothing wakes
        TakeId(c, component);
        auto fields = c.find("fields");
        if (fields == c.end()) continue;
        FieldReadHooks hooks;
        std::string objectPath = report.objectPath;
        hooks.reference = [this, objectPath](const FieldType& refType, void* ref, const Json& value, const std::string& field) {
            if (value.size() == 1 && value.contains("ref"))
                refs_.push_back({&refType, ref, value["ref"], field, objectPath});
            else if (value.size() == 1 && value.contains("template"))
                ReadTemplateTarget(refType, ref, value["template"], report, field);
            else
                report.Error(field, "a reference is null, {\"ref\": id} or {\"template\": path}");
        };
        ReadFields(AllFields(*info), static_cast<void*>(component), *fields, report, typeName + ".", hooks);
    }
}

Object* ObjectReader::ReadOne(const Json& j, Scene& scene, Object* parent, const std::string& parentPath, int depth) {
    std::string savedPath = report.objectPath;
    if (!j.is_object()) {
        report.objectPath = parentPath;
        report.Error("", "an object description is a JSON object");
        report.objectPath = savedPath;
        return nullptr;
    }
    if (depth > kMaxDepth) {
        report.objectPath = parentPath;
        report.Error("children", "objects are nested deeper than " + std::to_string(kMaxDepth) + " levels");
        report.objectPath = savedPath;
        return nullptr;
    }
    std::string name;
    if (auto it = j.find("name"); it != j.end()) {
        if (it->is_string())
            name = it->get<std::string>();
        else
            report.Error("name", "a name is a string");
    }
    std::string shown = name;
    if (shown.empty()) {
        auto t = j.find("template");
        shown = t != j.end() && t->is_string() ? "(" + t->get<std::string>().substr(0, 80) + ")" : "(unnamed)";
    }
    std::string path = parentPath.empty() ? shown : parentPath + "/" + shown;
    report.objectPath = path;

    Object* object = nullptr;
    bool ownActive = true;
    auto tmpl = j.find("template");
    if (tmpl != j.end()) {
        if (!tmpl->is_string()) {
            report.Error("template", "a template is named by its path");
        } else {
            std::string why;
            Object* source = Resources::LoadTemplate(tmpl->get_ref<const std::string&>(), &why);
            if (!source) {
                report.Error("template", "cannot load \"" + tmpl->get_ref<const std::string&>().substr(0, 200) + "\": " + why);
            } else {
                InstantiateOptions options;
                options.parent = parent;
                options.scene = &scene;
                options.leaveInactive = true;  // its flag is set below, like any object's
                object = Instantiate(*source, options);
                ownActive = source->ActiveSelf();
                if (object && j.contains("name") && !name.empty()) object->name = name;
            }
        }
        if (!object) {
            report.objectPath = savedPath;
            return nullptr;
        }
    } else {
        object = parent ? world_.CreateChild(*parent, name) : world_.CreateObject(name, &scene);
        object->SetActive(false);
    }
    ++objectCount_;
    built_.push_back(object);
    builtPaths_.push_back(path);
    if (depth == 0) roots_.push_back({Ref<Object>(object), true});
    TakeId(j, object);

    for (auto& [key, value] : j.items()) {
        if (key == "id" || key == "name" || key == "template") continue;
        if (key == "tag") {
            if (value.is_string())
                object->tag = value.get<std::string>();
            else
                report.Error("tag", "a tag is a string");
        } else if (key == "layer") {
            int layer = 0;
            if (ReadFieldValue(FieldTypeOf<int>(), &layer, value, report, "layer", {})) object->layer = layer;
        } else if (key == "active") {
            if (value.is_boolean())
                ownActive = value.get<bool>();
            else
                report.Error("active", "expected true or false");
        } else if (key == "transform") {
            ReadTransform(value, *object);
        } else if (key == "components" || key == "children") {
            if (tmpl != j.end()) report.Error(key, "an instance of a template takes no " + key + " of its own");
        } else {
            report.Error(key.substr(0, 40), "no such key");
        }
    }

    if (tmpl == j.end()) {
        if (auto it = j.find("components"); it != j.end()) ReadComponents(*it, *object);
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) {
                report.Error("children", "expected an array of objects");
            } else {
                for (const auto& child : *it) ReadOne(child, scene, object, path, depth + 1);
                report.objectPath = path;
            }
        }
    }
    // The tree read stays inactive until Activate(); its children take their
    // own flag now (their root holds them asleep).
    if (depth == 0)
        roots_.back().active = ownActive;
    else
        object->SetActive(ownActive);
    report.objectPath = savedPath;
    return object;
}

bool ObjectReader::Finish() {
    for (auto& pending : refs_) {
        report.objectPath = pending.objectPath;
        if (!pending.value.is_number_integer()) {
            report.Error(pending.field, "a reference id is a whole number");
            continue;
        }
        auto it = ids_.find(pending.value.get<int64_t>());
        if (it == ids_.end()) {
            report.Error(pending.field, "no object or component of this file has the id " +
                                            std::to_string(pending.value.get<int64_t>()));
            continue;
        }
        std::string why;
        if (!PointAt(*pending.type, pending.ref, it->second, why)) report.Error(pending.field, why);
    }
    refs_.clear();
    if (report.Ok()) RunContentChecks();
    report.objectPath.clear();
    return report.Ok();
}

void ObjectReader::RunContentChecks() {
    for (size_t i = 0; i < built_.size(); ++i) {
        report.objectPath = builtPaths_[i];
        for (const auto& component : built_[i]->Components()) {
            const TypeInfo* info = Types::Of(*component);
            std::string typeName = info ? info->name : "Component";
            for (; info; info = info->base) {
                if (!info->contentCheck) continue;
                info->contentCheck(*component, [&](std::string_view field, std::string_view message) {
                    report.Error(field.empty() ? typeName : typeName + "." + std::string(field), message);
                });
            }
        }
    }
}

void ObjectReader::Activate() {
    for (auto& root : roots_)
        if (Object* o = root.object.Get()) o->SetActive(root.active);
    roots_.clear();
}

void ObjectReader::Discard() {
    for (auto& root : roots_)
        if (Object* o = root.object.Get()) world_.DestroyImmediate(o);
    roots_.clear();
    built_.clear();
    builtPaths_.clear();
    refs_.clear();
}

}  // namespace engine

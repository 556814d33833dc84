#pragma once
// ParametersContainer: a list of id-keyed elements (the run tables). Every
// element carries a non-zero id that survives saving; an element without one
// gets one from its Init() or, failing that, a random one in [10000, 9999999).
// UpdateIds() renumbers `index` and settles duplicate ids (a copied element
// keeps the id of its original until then).
//
// ParametersContainer itself is an empty list; ParametersList<TElement> is the
// one to use: it owns its elements by value in `parameters`.

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"

namespace morvex {

class ParametersContainer {
public:
    class Element {
    public:
        virtual ~Element() = default;

        virtual void OnBeforeSerialize() { CheckId(); }
        virtual void OnAfterDeserialize() {}
        // A chance to give the element a fixed id (called while id is 0).
        virtual void Init() {}

        // Makes sure id is set: Init() first, then a random id.
        void CheckId();
        // Forgets the id and draws a new one.
        void GenerateId();

        int id = 0;  // 0: no id yet
        int index = 0;
    };

    virtual ~ParametersContainer() = default;

    virtual void OnBeforeSerialize() {}
    virtual void OnAfterDeserialize() {}
    virtual int Count() const { return 0; }
    virtual void Add(Element*) {}
    virtual void Remove(Element*) {}
    virtual int IndexOf(const Element*) const { return 0; }
    virtual Element* GetAtIndex(int) { return nullptr; }
    virtual void RemoveAtIndex(int) {}

    // The element at index as a T; nullptr when out of range or another type.
    template <class T>
    T* GetAt(int index) {
        return dynamic_cast<T*>(GetAtIndex(index));
    }
    // The last element as a T; nullptr when empty or another type.
    template <class T>
    T* GetMax() {
        int n = Count();
        return n > 0 ? GetAt<T>(n - 1) : nullptr;
    }

    // Sets every element's index to its position and gives a fresh id to each
    // element whose id an earlier element already has. Leaves ids alone on an
    // empty list.
    void UpdateIds();

    std::vector<int> ids;  // element ids in list order, as of the last UpdateIds
};

// A container of TElement held by value: pointers from GetAtIndex/GetAt stay
// valid until the list next grows or shrinks. Add(Element*) copies the element
// (as a TElement); Remove and IndexOf go by identity, so pass pointers got
// from this list.
template <class TElement>
class ParametersList : public ParametersContainer {
    static_assert(std::is_base_of_v<ParametersContainer::Element, TElement>,
                  "ParametersList holds ParametersContainer::Element types");

public:
    std::vector<TElement> parameters;

    void OnBeforeSerialize() override {
        for (TElement& p : parameters) p.OnBeforeSerialize();
    }
    void OnAfterDeserialize() override {
        for (TElement& p : parameters) p.OnAfterDeserialize();
    }

    int Count() const override { return static_cast<int>(parameters.size()); }

    TElement& Add(TElement element) {
        parameters.push_back(std::move(element));
        return parameters.back();
    }
    void Add(Element* element) override {
        auto* typed = dynamic_cast<TElement*>(element);
        if (!typed) {
            engine::Log::Warning(element ? "ParametersList::Add: element of another type, not added"
                                         : "ParametersList::Add: no element given");
            return;
        }
        parameters.push_back(*typed);
    }

    void Remove(Element* element) override {
        int i = IndexOf(element);
        if (i >= 0) parameters.erase(parameters.begin() + i);
    }

    // -1 when the element is not one of this list's.
    int IndexOf(const Element* element) const override {
        for (size_t i = 0; i < parameters.size(); ++i)
            if (static_cast<const Element*>(&parameters[i]) == element) return static_cast<int>(i);
        return -1;
    }

    Element* GetAtIndex(int i) override {
        if (i < 0 || i >= Count()) return nullptr;
        return &parameters[static_cast<size_t>(i)];
    }

    void RemoveAtIndex(int i) override {
        if (i < 0 || i >= Count()) {
            engine::Log::Warning("ParametersList::RemoveAtIndex: index " + std::to_string(i) + " out of range (" +
                                 std::to_string(Count()) + " elements)");
            return;
        }
        parameters.erase(parameters.begin() + i);
    }
};

}  // namespace morvex

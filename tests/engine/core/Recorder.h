/*
 * Lets a test check hook order as plain text. Recorders append "name.hook" entries to one Journal
 * in the order the hooks arrive, and Joined() turns them into a single string to compare.
 */
#pragma once
// A component that writes each hook it receives into a shared journal.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::test {

struct Journal {
    std::vector<std::string> lines;
    void Add(std::string s) { lines.push_back(std::move(s)); }
    std::string Joined() const {
        std::string out;
        // The separator depends on out still being empty, so "a.wake" and "a.enable" give "a.wake
        // a.enable" with no leading space.
        for (auto& l : lines) out += (out.empty() ? "" : " ") + l;
        return out;
    }
    void Clear() { lines.clear(); }
};

class Recorder : public Component {
public:
    Recorder(Journal& j, std::string id, bool withFrames = true) : journal(j), name(std::move(id)), frames(withFrames) {}
    // Held by reference: the journal must outlive the recorder, because OnDestroy still writes to
    // it.
    Journal& journal;
    std::string name;
    // Silences only the frame, late and fixed hooks.
    bool frames;

protected:
    void OnWake() override { journal.Add(name + ".wake"); }
    void OnEnable() override { journal.Add(name + ".enable"); }
    void OnDisable() override { journal.Add(name + ".disable"); }
    void OnStart() override { journal.Add(name + ".start"); }
    void OnFrame() override {
        if (frames) journal.Add(name + ".frame");
    }
    void OnLateFrame() override {
        if (frames) journal.Add(name + ".late");
    }
    void OnFixedStep() override {
        if (frames) journal.Add(name + ".fixed");
    }
    void OnDestroy() override { journal.Add(name + ".destroy"); }
};

}  // namespace engine::test

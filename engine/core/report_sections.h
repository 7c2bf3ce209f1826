#pragma once
// The sections that parts of the game add to a run's report (the player car's speed and gear,
// say), kept by the engine they run in: a new engine starts with none.

#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class ReportSections {
public:
    /// Made at exit; a null json leaves the section out.
    using Make = std::function<nlohmann::json()>;

    /// Adds (or replaces) the section `name`.
    void add(std::string name, Make make) { sections_[std::move(name)] = std::move(make); }
    void remove(const std::string& name) { sections_.erase(name); }
    void clear() { sections_.clear(); }
    const std::map<std::string, Make>& all() const { return sections_; }

private:
    std::map<std::string, Make> sections_;
};

}  // namespace engine

#pragma once
// Assets and templates by name. An asset is one shared, writable object: every load of a name
// returns the same object, so a write through one reader is seen by all. A template is a named
// builder of a node tree, instantiated as one activation batch.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace engine {

class Node;

/// A named builder of a node tree. Empty when default-constructed.
class Template {
public:
    /// Fills `root` (already named after the template and placed) with components and children.
    using Builder = std::function<void(Node& root)>;

    Template() = default;
    Template(std::string name, Builder builder)
        : impl_(std::make_shared<Impl>(Impl{std::move(name), std::move(builder)})) {}

    const std::string& name() const;
    const Builder& builder() const { return impl_->builder; }
    explicit operator bool() const { return impl_ != nullptr; }
    bool operator==(const Template& other) const { return impl_ == other.impl_; }

private:
    struct Impl {
        std::string name;
        Builder builder;
    };
    std::shared_ptr<const Impl> impl_;
};

class Assets {
public:
    /// Registers an object under `name` (replacing an earlier one).
    template <class T>
    void add(std::string name, std::shared_ptr<T> asset) {
        entries_[std::move(name)] = Entry{typeid(T), std::move(asset), {}};
    }
    /// Registers a maker run on the first load of `name`.
    template <class T>
    void add_factory(std::string name, std::function<std::shared_ptr<T>()> make) {
        entries_[std::move(name)] =
            Entry{typeid(T), nullptr,
                  [make = std::move(make)]() -> std::shared_ptr<void> { return make(); }};
    }
    /// The object under `name`; null with an error line when missing or of another type.
    template <class T>
    std::shared_ptr<T> load(std::string_view name) {
        Entry* e = find(name);
        if (!e) {
            log::error(cat("asset not found: \"", name, "\""));
            return nullptr;
        }
        if (e->type != typeid(T)) {
            log::error(cat("asset \"", name, "\" is not of the type asked for"));
            return nullptr;
        }
        if (!e->object && e->make) e->object = e->make();
        return std::static_pointer_cast<T>(e->object);
    }
    bool contains(std::string_view name) const;

    void add_template(std::string name, Template::Builder builder);
    /// The template under `name`; empty with an error line when missing.
    Template get_template(std::string_view name) const;
    bool has_template(std::string_view name) const;

    void clear();

    static Assets* current();
    static void set_current(Assets* assets);

private:
    struct Entry {
        std::type_index type = typeid(void);
        std::shared_ptr<void> object;
        std::function<std::shared_ptr<void>()> make;
    };
    Entry* find(std::string_view name);
    std::map<std::string, Entry, std::less<>> entries_;
    std::map<std::string, Template, std::less<>> templates_;
};

namespace assets {
/// The running engine's asset under `name` (see Assets::load).
template <class T>
std::shared_ptr<T> load(std::string_view name) {
    Assets* a = Assets::current();
    if (!a) {
        log::error(cat("asset \"", name, "\" asked for with no engine running"));
        return nullptr;
    }
    return a->load<T>(name);
}
}  // namespace assets

/// Builds a template's tree at a world pose under `parent` (null = a root) and activates it as
/// one batch. Returns the root, or null for an empty template.
Node* instantiate(const Template& t, const Vec3& position, const Quat& rotation,
                  Node* parent = nullptr);
/// Builds a template's tree at the parent's origin (or the world origin).
Node* instantiate(const Template& t, Node* parent = nullptr);

}  // namespace engine

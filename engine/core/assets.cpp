/*
 * Looks up shared assets and templates by name and turns a template into a live node tree.
 * Template handles share one builder, so a copy returned by `get_template` stays usable after its
 * name is replaced or cleared. Both `instantiate` overloads hold an activation batch while the
 * builder fills the root, so activation waits for the finished tree.
 */
#include "engine/core/assets.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {
namespace {
Assets* g_current = nullptr;
const std::string kEmpty;
}  // namespace

const std::string& Template::name() const { return impl_ ? impl_->name : kEmpty; }

Assets* Assets::current() { return g_current; }
void Assets::set_current(Assets* assets) { g_current = assets; }

Assets::Entry* Assets::find(std::string_view name) {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &it->second;
}

bool Assets::contains(std::string_view name) const { return entries_.find(name) != entries_.end(); }

void Assets::add_template(std::string name, Template::Builder builder) {
    // `name` is copied here because the next line moves it into the map key; an existing template
    // of that name is replaced.
    Template t(name, std::move(builder));
    templates_[std::move(name)] = std::move(t);
}

Template Assets::get_template(std::string_view name) const {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        log::error(cat("template not found: \"", name, "\""));
        return {};
    }
    return it->second;
}

bool Assets::has_template(std::string_view name) const {
    return templates_.find(name) != templates_.end();
}

void Assets::clear() {
    entries_.clear();
    templates_.clear();
}

Node* instantiate(const Template& t, const Vec3& position, const Quat& rotation, Node* parent) {
    if (!t) return nullptr;
    World& world = Engine::current().world();
    ActivationBatch batch(world);
    Node& root = world.create(t.name(), parent);
    // Placed before the builder runs, so code in the builder already sees the final pose.
    root.transform().set_position_and_rotation(position, rotation);
    t.builder()(root);
    return &root;
}

Node* instantiate(const Template& t, Node* parent) {
    if (!t) return nullptr;
    World& world = Engine::current().world();
    ActivationBatch batch(world);
    Node& root = world.create(t.name(), parent);
    t.builder()(root);
    return &root;
}

}  // namespace engine

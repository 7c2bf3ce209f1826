/*
 * Lays a trigger strip across the road with a beacon and a pad as its children, and hands these
 * two nodes to the components that react to passing cars. link_nos_marks finds the strip by name
 * and copies the same pointers to the pickup, so the marks must be laid first.
 */
#include "content/levels/nos_marks.h"

#include "content/levels/course_materials.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_builders.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/player_car/Get_NOS.h"
#include "game/player_car/NOS_Enemy.h"
#include "game/player_car/NOS_Release.h"

namespace content {

using engine::Node;
using engine::Vec3;
using engine::Vec4;

namespace {

constexpr const char* kPickupPrefix = "NOS Pickup ";

Node& shown(const char* name, Node& parent, const Vec3& at,
            const std::shared_ptr<engine::Mesh>& mesh, const Vec4& color) {
    Node& n = engine::create_node(name, &parent);
    n.transform().set_position(at);
    n.add_component<engine::MeshFilter>(mesh);
    n.add_component<engine::MeshRenderer>(glowing_material(color));
    return n;
}

}  // namespace

std::string nos_marks_name(int number) { return "NOS Marks " + std::to_string(number); }

Node& lay_nos_marks(Node& set, int number, const Node& pickup, const Vec3& centre,
                    const engine::Quat& facing, float roadWidth) {
    Node& strip = engine::create_node(nos_marks_name(number), &set);
    strip.transform().set_position(centre);
    strip.transform().set_rotation(facing);
    // Across the whole road and its verges: every car that comes past the pickup crosses it.
    auto& box = strip.add_component<engine::BoxCollider>(Vec3(roadWidth + 6, 4, 3));
    // Half the height of 4, so the trigger reaches from 0 to 4 above `centre`.
    box.set_center({0, 2, 0});
    box.set_trigger(true);
    // The marks stand at the pickup itself, which need not lie at `centre`.
    const Vec3 at = pickup.transform().position();
    // One mesh of each kind serves all pickups.
    static const auto beam = engine::mesh_builders::cylinder(0.12f, 9, 8);
    static const auto pad = engine::mesh_builders::cylinder(1.6f, 0.03f, 24);
    Node& beacon = shown("NOS Beacon", strip, at + Vec3(0, 6, 0), beam, {0.3f, 0.8f, 1.0f, 1});
    Node& lit = shown("NOS Pad", strip, at + Vec3(0, 0.03f, 0), pad, {0.25f, 0.6f, 1.0f, 1});
    lit.set_active(false);
    auto& release = strip.add_component<NOS_Release>();
    release.Nitro1 = &beacon;
    release.Nitro2 = &lit;
    strip.add_component<NOS_Enemy>().Nitro1 = &beacon;
    return strip;
}

void link_nos_marks(Node& pickup) {
    const std::string& name = pickup.name();
    auto* get = pickup.get_component<Get_NOS>();
    Node* set = pickup.parent();
    // A pickup without a Get_NOS or a parent, or with another kind of name, is left unlinked.
    if (!get || !set || name.rfind(kPickupPrefix, 0) != 0) return;
    // The number is carried over as text: "NOS Pickup 3" gives "NOS Marks 3", the name
    // nos_marks_name(3) makes, while "NOS Pickup 03" would find no strip laid as number 3.
    const std::string marks =
        "NOS Marks " + name.substr(std::char_traits<char>::length(kPickupPrefix));
    Node* strip = set->find_child(marks);
    auto* release = strip ? strip->get_component<NOS_Release>() : nullptr;
    if (!release) return;
    get->Nitro1 = release->Nitro1;
    get->Nitro2 = release->Nitro2;
}

}  // namespace content

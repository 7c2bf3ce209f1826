// Contacts and triggers.
//
// After each Bullet step the world reads every contact manifold, groups the points by collider
// pair (a compound's points by the child they touch), and compares the pairs with the last
// step's: new pairs begin, lasting pairs stay, vanished pairs end. A pair whose collider left
// the world (switched off, node switched off) ends at the next delivery, if both colliders
// still exist; a destroyed collider's pairs just stop.
//
// Delivery happens after the step and after the pair table is updated, from a list of events
// that holds only weak handles: a callback may destroy, switch off or add anything, even run
// queries, without upsetting the pass. Pairs are delivered in the order of their collider ids;
// on one node the components get them by their contact_order(), then in the order they were added.

#include <algorithm>

#include "engine/core/node.h"
#include "engine/physics/bullet_state.h"

namespace engine {

using namespace physics_detail;

namespace {

enum class Phase { Begin, Stay, End };

struct ContactEvent {
    Phase phase = Phase::Begin;
    bool trigger = false;
    Ref<Collider> a;
    Ref<Collider> b;
    Contact for_a;
    Contact for_b;
};

Vec3 velocity_of(const ColliderState& c) {
    if (!c.body || !c.body->rb) return Vec3(0);
    return c.body->kinematic ? to_vec(c.body->rb->getLinearVelocity()) : c.body->velocity_before;
}

RigidBody* body_component(const ColliderState& c) { return c.body ? c.body->body : nullptr; }

Contact mirror(const Contact& a_side, Collider& a, RigidBody* a_body, const Vec3& impulse_on_a) {
    Contact c;
    c.collider = &a;
    c.node = &a.node();
    c.body = a_body;
    c.relative_velocity = -a_side.relative_velocity;
    c.impulse = -impulse_on_a;
    c.contacts.reserve(a_side.contacts.size());
    for (const ContactPoint& p : a_side.contacts)
        c.contacts.push_back({p.point, -p.normal, p.other_collider, p.this_collider, p.separation});
    return c;
}

ContactEvent make_event(Phase phase, const PairRecord& r) {
    ContactEvent e;
    e.phase = phase;
    e.trigger = r.trigger;
    e.a = Ref<Collider>(r.a->collider);
    e.b = Ref<Collider>(r.b->collider);
    Contact& c = e.for_a;
    c.collider = r.b->collider;
    c.node = &r.b->collider->node();
    c.body = body_component(*r.b);
    c.contacts = r.points;
    c.relative_velocity = velocity_of(*r.b) - velocity_of(*r.a);
    c.impulse = r.impulse_on_a;
    e.for_b = mirror(c, *r.a->collider, body_component(*r.a), r.impulse_on_a);
    return e;
}

// The components of the collider's node and, when different, of its body's node.
void send(Collider& self, Collider& other, const ContactEvent& e, const Contact& contact) {
    Node* nodes[2] = {&self.node(), nullptr};
    if (RigidBody* body = self.attached_body(); body && &body->node() != nodes[0])
        nodes[1] = &body->node();
    for (Node* node : nodes) {
        if (!node || node->is_destroyed() || !node->active_in_tree()) continue;
        std::vector<Ref<Component>> targets;
        for (const auto& c : node->components()) targets.emplace_back(c.get());
        // A stable sort: siblings of equal order keep the order they were added in.
        std::stable_sort(targets.begin(), targets.end(), [](const auto& x, const auto& y) {
            return x->contact_order() < y->contact_order();
        });
        for (const Ref<Component>& ref : targets) {
            Component* c = ref.get();
            if (!c || !c->is_active_and_enabled()) continue;
            if (e.trigger) {
                if (e.phase == Phase::Begin) c->on_trigger_begin(other);
                if (e.phase == Phase::Stay) c->on_trigger_stay(other);
                if (e.phase == Phase::End) c->on_trigger_end(other);
            } else {
                if (e.phase == Phase::Begin) c->on_contact_begin(contact);
                if (e.phase == Phase::Stay) c->on_contact_stay(contact);
                if (e.phase == Phase::End) c->on_contact_end(contact);
            }
        }
    }
}

void deliver(const ContactEvent& e) {
    // Each side is checked again: the other side's callbacks may have destroyed it.
    if (Collider* a = e.a.get(); a && e.b.get()) send(*a, *e.b.get(), e, e.for_a);
    if (Collider* b = e.b.get(); b && e.a.get()) send(*b, *e.a.get(), e, e.for_b);
}

void add_point(PairRecord& r, const btManifoldPoint& p, bool flip) {
    const Vec3 normal = to_vec(p.m_normalWorldOnB) * (flip ? -1.0f : 1.0f);
    const Vec3 point = (to_vec(p.getPositionWorldOnA()) + to_vec(p.getPositionWorldOnB())) * 0.5f;
    r.points.push_back({point, normal, r.a->collider, r.b->collider, p.getDistance()});
    r.impulse_on_a += normal * p.getAppliedImpulse();
}

}  // namespace

void PhysicsWorld::Impl::update_contacts() {
    std::map<PairKey, PairRecord> now;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            ColliderState* a = collider_at(m->getBody0(), p.m_index0);
            ColliderState* b = collider_at(m->getBody1(), p.m_index1);
            if (!a || !b || a == b || !a->ref || !b->ref) continue;
            // Bullet's normal points from body 1 to body 0; the record is seen from the
            // collider with the smaller id.
            const bool flip = a->id > b->id;
            if (flip) std::swap(a, b);
            PairRecord& r = now[{a->id, b->id}];
            if (!r.a) {
                r.a = a;
                r.b = b;
                r.trigger = a->trigger || b->trigger;
            }
            add_point(r, p, flip);
        }
    }

    std::vector<ContactEvent> events;
    for (const EndedPair& gone : ended) {
        if (!gone.a || !gone.b) continue;
        ContactEvent e;
        e.phase = Phase::End;
        e.trigger = gone.trigger;
        e.a = gone.a;
        e.b = gone.b;
        e.for_a.collider = gone.b.get();
        e.for_a.node = &gone.b->node();
        e.for_a.body = gone.b->attached_body();
        e.for_b.collider = gone.a.get();
        e.for_b.node = &gone.a->node();
        e.for_b.body = gone.a->attached_body();
        events.push_back(std::move(e));
    }
    ended.clear();
    for (const auto& [key, r] : now)
        events.push_back(make_event(pairs.count(key) ? Phase::Stay : Phase::Begin, r));
    for (const auto& [key, r] : pairs) {
        if (now.count(key)) continue;
        ContactEvent e = make_event(Phase::End, r);
        e.for_a.contacts.clear();
        e.for_b.contacts.clear();
        e.for_a.impulse = e.for_b.impulse = Vec3(0);
        events.push_back(std::move(e));
    }
    pairs = std::move(now);
    for (const ContactEvent& e : events) deliver(e);
}

void PhysicsWorld::Impl::forget_pairs_of(ColliderState& c, bool report) {
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.a != &c && it->second.b != &c) {
            ++it;
            continue;
        }
        if (report)
            ended.push_back({Ref<Collider>(it->second.a->collider),
                             Ref<Collider>(it->second.b->collider), it->second.trigger});
        it = pairs.erase(it);
    }
}

}  // namespace engine

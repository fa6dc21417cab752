// Contacts after a step: the dispatcher's manifolds are scanned for touching points (a trigger
// touches at distance ≤ 0, a solid pair within a small margin), grouped per collider pair, and
// compared with the pairs of the last step. Delivery follows the pair order (collider ids, which
// follow the order colliders became live), so it is the same in every run.
#include <algorithm>

#include "engine/physics/bullet_world.h"
#include "platform/scene.h"

namespace brio::bt {

namespace {

// A solid pair with a gap of 0.003 still counts as touching, so tiny gaps between resting bodies
// do not end and restart the contact.
constexpr float kSolidMargin = 0.005f;

// Bit 0 holds the trigger flag, the next 32 bits the second id and the top 31 the first, so the
// first id must stay below 2^31. Sorting by key sorts by first id, then second. Ids 1 and 2 with
// the trigger bit give 2^33 + 4 + 1.
uint64_t keyOf(uint32_t a, uint32_t b, bool trigger) {
  return (static_cast<uint64_t>(a) << 33) | (static_cast<uint64_t>(b) << 1) | (trigger ? 1u : 0u);
}

// The receivers of one side: behaviours on the collider's object, then on its body's object.
void receivers(const Collider& c, const RigidBody* body, std::vector<Ref<Behaviour>>& out) {
  // The caller passes the same list for every delivery, so the last receivers must go first.
  out.clear();
  for (Behaviour* b : c.object().behaviours()) out.emplace_back(b);
  // With the collider on the body's own object, a second pass would call each behaviour twice.
  if (body && &body->object() != &c.object()) {
    for (Behaviour* b : body->object().behaviours()) out.emplace_back(b);
  }
}

// The receivers are gathered before the first call, then each is tested just before its own, so
// one that an earlier hook destroyed or disabled is skipped.
template <class Call>
void tell(const Collider* c, const RigidBody* body, std::vector<Ref<Behaviour>>& scratch, Call call) {
  if (!c) return;
  receivers(*c, body, scratch);
  for (const Ref<Behaviour>& b : scratch) {
    if (b && b->isActiveAndEnabled()) call(*b);
  }
}

// Keeps refs instead of record pointers, since the colliders and bodies may be gone by the time
// the pair ends. The velocities are those from before the step, as the contact has already changed
// the current ones.
Touching remember(const Touch& t) {
  Touching s;
  s.key = t.key;
  s.trigger = t.trigger;
  s.a = t.a->ref;
  s.b = t.b->ref;
  if (t.a->owner) {
    s.bodyA = t.a->owner->ref;
    s.velocityA = t.a->owner->preStepVelocity;
  }
  if (t.b->owner) {
    s.bodyB = t.b->owner->ref;
    s.velocityB = t.b->owner->preStepVelocity;
  }
  return s;
}

// The body's object stands for the whole side; the collider's own is used when there is no body,
// and the result is empty when both are gone.
Ref<SceneObject> sideObject(const Ref<Collider>& c, const Ref<RigidBody>& body) {
  if (body) return Ref<SceneObject>(&body->object());
  if (c) return Ref<SceneObject>(&c->object());
  return {};
}

}  // namespace

void collectTouches(WorldState& w) {
  // Entries are reused from step to step to keep their point storage; only the first `used` of
  // them belong to this step.
  for (Touch& t : w.touches) t.points.clear();
  size_t used = 0;
  auto touchFor = [&](ColliderRec* a, ColliderRec* b, bool trigger) -> Touch& {
    uint64_t key = keyOf(a->id, b->id, trigger);
    for (size_t i = 0; i < used; ++i) {
      if (w.touches[i].key == key) return w.touches[i];
    }
    // This may move the whole vector, so a returned reference holds only until the next call.
    if (used == w.touches.size()) w.touches.emplace_back();
    Touch& t = w.touches[used++];
    t.key = key;
    t.trigger = trigger;
    t.a = a;
    t.b = b;
    return t;
  };
  btDispatcher& d = *w.dynamics.getDispatcher();
  for (int m = 0; m < d.getNumManifolds(); ++m) {
    const btPersistentManifold* manifold = d.getManifoldByIndexInternal(m);
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    bool trigger = !isSolidHit(o0) || !isSolidHit(o1);
    float margin = trigger ? 0.0f : kSolidMargin;
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& pt = manifold->getContactPoint(p);
      if (pt.getDistance() > margin) continue;
      // One body's compound can hold several colliders, so the collider is looked up for each
      // point by its child index.
      ColliderRec* c0 = colliderAt(o0, pt.m_index0);
      ColliderRec* c1 = colliderAt(o1, pt.m_index1);
      if (!c0 || !c1 || !c0->collider || !c1->collider) continue;
      // Puts the lower id first. If object 0 has id 7 and object 1 has id 3, the second becomes a,
      // and the normal is negated to point towards it.
      bool flip = c1->id < c0->id;
      Touch& t = flip ? touchFor(c1, c0, trigger) : touchFor(c0, c1, trigger);
      // Bullet's normal points from body 1 towards body 0.
      Vec3 normal = vec(pt.m_normalWorldOnB);
      Vec3 point = (vec(pt.m_positionWorldOnA) + vec(pt.m_positionWorldOnB)) * 0.5f;
      t.points.push_back({point, flip ? -normal : normal, pt.getDistance()});
    }
  }
  w.touches.resize(used);
  // deliverContacts merges this list with the previous one and relies on both being sorted by key.
  std::sort(w.touches.begin(), w.touches.end(), [](const Touch& x, const Touch& y) { return x.key < y.key; });
}

void deliverContacts(WorldState& w) {
  // Hooks may change the scene (and join or leave colliders); work on what the step saw.
  std::vector<Touching> before = std::move(w.touching);
  std::vector<Touching> now;
  now.reserve(w.touches.size());
  for (const Touch& t : w.touches) now.push_back(remember(t));
  std::vector<std::vector<ContactPoint>> points;
  points.reserve(w.touches.size());
  for (const Touch& t : w.touches) points.push_back(t.points);
  // Stored before any hook runs, while the loop below walks its own copies.
  w.touching = now;

  std::vector<Ref<Behaviour>> scratch;
  Collision collision;
  // Phase 0 is begin, 1 is stay and 2 is end; an end passes no points, so its contact list is
  // empty. In an end the other collider may already be gone, and its ref is then empty.
  auto collide = [&](const Touching& s, const std::vector<ContactPoint>* pts, int phase) {
    for (int side = 0; side < 2; ++side) {
      const Ref<Collider>& self = side == 0 ? s.a : s.b;
      const Ref<Collider>& other = side == 0 ? s.b : s.a;
      const Ref<RigidBody>& selfBody = side == 0 ? s.bodyA : s.bodyB;
      const Ref<RigidBody>& otherBody = side == 0 ? s.bodyB : s.bodyA;
      if (!self) continue;
      collision.collider = other;
      collision.object = sideObject(other, otherBody);
      collision.thisCollider = self;
      // Own velocity minus the other's: with 5 and 2 along one axis, side a sees 3 and side b sees
      // -3.
      collision.relativeVelocity = side == 0 ? s.velocityA - s.velocityB : s.velocityB - s.velocityA;
      collision.contacts.clear();
      if (pts) {
        for (const ContactPoint& p : *pts) {
          // Stored normals point towards a, so they are turned for b and each side sees them
          // pointing towards itself.
          collision.contacts.push_back({p.point, side == 0 ? p.normal : -p.normal, p.separation});
        }
      }
      tell(self.get(), selfBody.get(), scratch, [&](Behaviour& b) {
        if (phase == 0) b.onCollisionBegin(collision);
        else if (phase == 1) b.onCollisionStay(collision);
        else b.onCollisionEnd(collision);
      });
    }
  };
  auto overlap = [&](const Touching& s, bool enter) {
    for (int side = 0; side < 2; ++side) {
      const Ref<Collider>& self = side == 0 ? s.a : s.b;
      const Ref<Collider>& other = side == 0 ? s.b : s.a;
      if (!self || !other) continue;
      const Ref<RigidBody>& selfBody = side == 0 ? s.bodyA : s.bodyB;
      tell(self.get(), selfBody.get(), scratch, [&](Behaviour& b) {
        // Tested again for each behaviour, because an earlier hook in the same round may have
        // destroyed the other collider.
        if (!other) return;
        if (enter) b.onTriggerEnter(*other);
        else b.onTriggerExit(*other);
      });
    }
  };

  // Walks both sorted lists together: a key only in the old one has ended, one only in the new one
  // has begun, and one in both goes on. Old keys 3 and 5 against new keys 5 and 8 give end 3, stay
  // 5, begin 8.
  size_t i = 0, j = 0;
  while (i < before.size() || j < now.size()) {
    if (j == now.size() || (i < before.size() && before[i].key < now[j].key)) {
      if (before[i].trigger) overlap(before[i], false);
      else collide(before[i], nullptr, 2);
      ++i;
    } else if (i == before.size() || now[j].key < before[i].key) {
      if (now[j].trigger) overlap(now[j], true);
      else collide(now[j], &points[j], 0);
      ++j;
    } else {
      // Triggers are told only of entering and leaving, so a lasting overlap calls nothing.
      if (!now[j].trigger) collide(now[j], &points[j], 1);
      ++i;
      ++j;
    }
  }
}

}  // namespace brio::bt

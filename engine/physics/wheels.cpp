// Wheels as our own raycast suspension on Bullet's ray queries, solved before each step.
//
// Why not btRaycastVehicle: its brake is an impulse cap rather than a torque, its default ray
// treats triggers as ground, it clears its contact flag when wheel poses are read, it wants one
// vehicle object instead of wheels found anywhere under a body, and its tyre model is not driven
// by wheel spin. Here each wheel has its own spin: motor torque spins it, the tyre impulse that
// would make it roll without slipping is capped by grip times load, and brake torque is a bounded
// angular impulse that can lock the wheel, so a braked vehicle holds on a slope. The solve uses
// the velocity the body will have after this step's gravity and forces, so a held vehicle does
// not creep.
#include <cmath>

#include "engine/physics/bullet_world.h"
#include "engine/physics/physics_access.h"
#include "engine/physics/ray.h"

namespace brio::bt {

namespace {

btVector3 predictedVelocity(const btRigidBody& b, float dt) {
  btVector3 v = b.getLinearVelocity();
  if (b.getInvMass() == 0) return v;
  return v + (b.getTotalForce() * b.getInvMass() + b.getGravity() * b.getLinearFactor()) * dt;
}

btVector3 pointVelocity(const btRigidBody& b, const btVector3& rel, float dt) {
  btVector3 w = b.getAngularVelocity() + b.getInvInertiaTensorWorld() * b.getTotalTorque() * dt;
  return predictedVelocity(b, dt) + w.cross(rel);
}

// Velocity change at `rel` along `dir` per unit impulse there.
float inverseMassAt(const btRigidBody& b, const btVector3& rel, const btVector3& dir) {
  btVector3 linear = dir * b.getLinearFactor() * b.getInvMass();
  btVector3 turn = (b.getInvInertiaTensorWorld() * rel.cross(dir * b.getLinearFactor())) * b.getAngularFactor();
  return (linear + turn.cross(rel)).dot(dir);
}

float sign(float v) { return v < 0 ? -1.0f : 1.0f; }
float clampAbs(float v, float limit) { return v > limit ? limit : (v < -limit ? -limit : v); }

// One wheel's tyre and brake together. k: the body's inverse mass at the contact along the
// tyre's forward; v: the contact's forward speed over the ground; w: wheel spin after the motor.
// Returns the impulse on the body and leaves the new spin in w.
float solveTyre(float k, float v, float& w, float r, float inertia, float grip, float slide, float brake) {
  float rollMass = r * r / inertia;
  if (brake > 0) {
    // Locked and holding: the body stops at the contact and the brake keeps the wheel still.
    float j = -v / k;
    float hold = j * r - inertia * w;  // brake angular impulse that keeps w at 0
    if (std::fabs(j) <= grip && std::fabs(hold) <= brake) {
      w = 0;
      return j;
    }
    if (std::fabs(hold) <= brake) {  // locked, sliding
      j = sign(j) * slide;
      float free = w - j * r / inertia;
      w = std::fabs(free * inertia) <= brake ? 0 : free - sign(free) * brake / inertia;
      return j;
    }
  }
  // Rolling, with the brake (if any) slipping at its limit against the spin.
  float j0 = (r * w - v) / (k + rollMass);
  float spin0 = w - j0 * r / inertia;
  float b = brake > 0 ? -sign(spin0) * brake : 0;
  float j = (r * w + r * b / inertia - v) / (k + rollMass);
  if (std::fabs(j) > grip) j = sign(j) * slide;
  float next = w - (j * r - b) / inertia;
  if (brake > 0 && sign(next) != sign(spin0)) next = 0;  // the brake stops it, never reverses it
  w = next;
  return j;
}

void airborne(WheelCollider& wheel, PhysicsAccess::WheelState& s, float inertia, float dt) {
  float w = s.angularSpeed + wheel.motorTorque / inertia * dt;
  float brake = wheel.brakeTorque * dt / inertia;
  w = std::fabs(w) <= brake ? 0 : w - sign(w) * brake;
  s.grounded = false;
  s.travel = wheel.suspensionDistance;
  s.angularSpeed = w;
  s.hit = {};
}

void solveWheel(WorldState& world, WheelCollider& wheel, float dt) {
  PhysicsAccess::WheelState s = PhysicsAccess::wheelState(wheel);
  float r = wheel.radius;
  float inertia = 0.5f * wheel.mass * r * r;
  auto owner = world.bodyOf.find(wheel.attachedRigidBody());
  BodyRec* rec = owner == world.bodyOf.end() ? nullptr : owner->second;
  const Transform& t = wheel.transform();
  bool carried = rec && rec->inWorld && rec->applied.detectCollisions && !rec->applied.isKinematic && r > 0 &&
                 inertia > 0;
  SolidRay ray(vec(t.transformPoint(wheel.center)), vec(t.transformPoint(wheel.center) - t.up() * (wheel.suspensionDistance + r)),
               carried ? rec->body.get() : nullptr);
  if (carried) world.dynamics.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
  if (!carried || !ray.hasHit()) {
    airborne(wheel, s, inertia > 0 ? inertia : 1, dt);
  } else {
    btRigidBody& body = *rec->body;
    float reach = wheel.suspensionDistance + r;
    float travel = std::fmin(std::fmax(ray.m_closestHitFraction * reach - r, 0.0f), wheel.suspensionDistance);
    btVector3 up = vec(t.up());
    btVector3 point = ray.m_hitPointWorld;
    btVector3 normal = ray.m_hitNormalWorld.normalized();
    btVector3 rel = point - body.getCenterOfMassPosition();
    btRigidBody* ground = const_cast<btRigidBody*>(btRigidBody::upcast(ray.m_collisionObject));
    if (ground && ground->getInvMass() == 0 && !ground->isKinematicObject()) ground = nullptr;
    btVector3 groundRel = ground ? point - ground->getCenterOfMassPosition() : btVector3(0, 0, 0);
    auto relativeVelocity = [&] {
      btVector3 v = pointVelocity(body, rel, dt);
      if (ground) v -= ground->getVelocityInLocalPoint(groundRel);
      return v;
    };

    // Suspension: spring about the target position, damper on the travel's speed; it only pushes.
    const SuspensionSpring& sp = wheel.suspensionSpring;
    float compression = wheel.suspensionDistance - travel;
    // The suspension shortens as the wheel closes on the ground plane, not as the body moves
    // along its own tilted up while riding over flat ground.
    float facing = std::fmax(up.dot(normal), 0.2f);
    float closing = -relativeVelocity().dot(normal) / facing;
    float kUp = inverseMassAt(body, rel, up);
    float spring = sp.spring * (compression - sp.targetPosition * wheel.suspensionDistance);
    // Implicit in the closing speed, so a stiff damper on a light wheel load cannot overshoot.
    float damperImpulse = sp.damper * closing * dt / (1 + sp.damper * dt * std::fmax(kUp, 0.0f));
    float load = std::fmax(0.0f, spring + damperImpulse / dt);
    body.applyImpulse(up * (load * dt), rel);
    if (ground && !ground->isKinematicObject()) ground->applyImpulse(-up * (load * dt), groundRel);

    // Tyre along the ground, in the wheel's heading.
    btVector3 forward = vec(t.forward());
    forward = (forward - normal * forward.dot(normal));
    float w = s.angularSpeed + wheel.motorTorque / inertia * dt;
    float forwardSlip = 0, sidewaysSlip = 0;
    if (forward.length2() > 1e-8f) {
      forward.normalize();
      btVector3 side = normal.cross(forward).normalized();
      float k = inverseMassAt(body, rel, forward);
      float v = relativeVelocity().dot(forward);
      if (k > 1e-6f) {
        float slipNow = std::fabs(r * w - v);
        float grip = wheel.forwardFriction.extremumValue * wheel.forwardFriction.stiffness * load * dt;
        float slide = wheel.forwardFriction.evaluate(std::fmax(slipNow, wheel.forwardFriction.extremumSlip)) * load * dt;
        float j = solveTyre(k, v, w, r, inertia, grip, slide, wheel.brakeTorque * dt);
        body.applyImpulse(forward * j, rel);
        if (ground && !ground->isKinematicObject()) ground->applyImpulse(-forward * j, groundRel);
      }
      forwardSlip = r * w - relativeVelocity().dot(forward);
      float kSide = inverseMassAt(body, rel, side);
      float lateral = relativeVelocity().dot(side);
      sidewaysSlip = lateral;
      if (kSide > 1e-6f) {
        float cap = wheel.sidewaysFriction.extremumValue * wheel.sidewaysFriction.stiffness * load * dt;
        float j = clampAbs(-lateral / kSide, cap);
        body.applyImpulse(side * j, rel);
        if (ground && !ground->isKinematicObject()) ground->applyImpulse(-side * j, groundRel);
      }
    }
    ColliderRec* hit = colliderAt(ray.m_collisionObject, ray.childIndex);
    s.grounded = true;
    s.travel = travel;
    s.angularSpeed = w;
    s.hit = {vec(point), vec(normal), load, forwardSlip, sidewaysSlip, hit ? hit->ref : Ref<Collider>()};
  }
  s.spin = std::fmod(s.spin + s.angularSpeed * dt * kRadToDeg, 360.0f);
  if (s.spin < 0) s.spin += 360.0f;
  PhysicsAccess::setWheelState(wheel, s);
}

}  // namespace

void solveWheels(WorldState& w, float dt) {
  for (auto& rec : w.wheels) solveWheel(w, *rec->wheel, dt);
}

}  // namespace brio::bt

#pragma once
// The Bullet side of one world's simulation: what each live component became, and the world.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/physics/bullet_convert.h"
#include "platform/physics.h"
#include "platform/world.h"

namespace brio::bt {

// Broadphase groups; masks are kept symmetric so either side's filter gives the same answer.
// A trigger riding on a body also notices static colliders; a static trigger only bodies.
enum Group : int {
  kDynamic = 1,
  kStatic = 2,
  kKinematic = 4,
  kTrigger = 8,
  kBodyTrigger = 16,
};
constexpr int kDynamicMask = kDynamic | kStatic | kKinematic | kTrigger | kBodyTrigger;
constexpr int kStaticMask = kDynamic | kBodyTrigger;
constexpr int kKinematicMask = kDynamic | kTrigger | kBodyTrigger;
constexpr int kTriggerMask = kDynamic | kKinematic;
constexpr int kBodyTriggerMask = kDynamic | kStatic | kKinematic;
// What wheels and raycasts hit: solid things only.
constexpr int kSolidMask = kDynamic | kStatic | kKinematic;

// userIndex of Bullet objects, telling what their userPointer is.
enum Owner : int { kBodyOwner = 1, kColliderOwner = 2 };

// A built shape and the mesh data it reads from, which must outlive it.
struct Shape {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::vector<btScalar> vertices;
  std::vector<int> indices;
};
// Builds the shape for `desc` at `scale`, for a body, a trigger or static ground; null (with a
// logged error naming `where`) when the data cannot make one.
Shape buildShape(const ColliderShape& desc, Vec3 scale, bool onBody, bool trigger, const std::string& where);

struct BodyRec;

struct ColliderRec {
  uint32_t id = 0;
  Collider* collider = nullptr;  // null once it left
  Ref<Collider> ref;
  ColliderShape desc;
  bool trigger = false;
  float friction = 0, bounciness = 0;
  Vec3 scale;
  Shape shape;
  BodyRec* owner = nullptr;
  uint64_t stamp = 0;
  bool built = false;
  BodyPose local;  // relative to the owner's object
  // A static collider, or a trigger riding on a body: its own object.
  std::unique_ptr<btCollisionObject> object;
};

struct BodySettings {
  float mass = 0, drag = 0, angularDrag = 0;
  bool useGravity = true, isKinematic = false, detectCollisions = true;
  BodyConstraints constraints = BodyConstraints::None;
  Vec3 centerOfMass;
  bool operator==(const BodySettings&) const = default;
};

struct BodyRec {
  uint32_t id = 0;
  RigidBody* rb = nullptr;  // null once it left
  Ref<RigidBody> ref;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRec*> solids;  // the compound's children, in order
  BodySettings applied;
  bool needsRefit = true;
  bool inWorld = false;
  bool hasWheels = false;
  uint64_t stamp = 0;
  uint32_t generation = 0;  // bumped when the frame joints are measured in changes
  Vec3 preStepVelocity;
  BodyPose previous, current;
  int depth = 0;
  uint64_t drawnStamp = 0;  // the stamp after its in-between pose was shown; 0: not shown
  // Where it has stayed (within a centimetre and a degree or so) and for how long; a body at
  // rest that long may jitter a little faster than the usual sleep thresholds allow and sleep.
  BodyPose rest;
  float restSeconds = 0;
  bool settled = false;
};

struct WheelRec {
  WheelCollider* wheel = nullptr;
  Ref<WheelCollider> ref;
};

struct JointRec {
  Joint* joint = nullptr;
  Ref<Joint> ref;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyRec* a = nullptr;
  BodyRec* b = nullptr;
  uint32_t generationA = 0, generationB = 0;
};

// One collider pair touching after a step; the lower collider id comes first.
struct Touch {
  uint64_t key = 0;  // ids and the trigger bit
  bool trigger = false;
  ColliderRec* a = nullptr;
  ColliderRec* b = nullptr;
  std::vector<ContactPoint> points;  // normals towards a
};

// What the last delivery saw of a pair, for its end.
struct Touching {
  uint64_t key = 0;
  bool trigger = false;
  Ref<Collider> a, b;
  Ref<RigidBody> bodyA, bodyB;
  Vec3 velocityA, velocityB;
};

// Bullet's default pools have room for 4096 contact manifolds and as many collision algorithms,
// 3.6 MB held from the start; a scene here touches a few dozen pairs at once, and a pool that
// runs out falls back to the heap.
inline btDefaultCollisionConstructionInfo smallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 128;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
  return info;
}

struct WorldState {
  explicit WorldState(World& w);
  ~WorldState();

  World& world;
  btDefaultCollisionConfiguration configuration{smallPools()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};

  uint32_t nextId = 1;
  std::vector<std::unique_ptr<BodyRec>> bodies;
  std::vector<std::unique_ptr<ColliderRec>> colliders;
  std::vector<std::unique_ptr<WheelRec>> wheels;
  std::vector<std::unique_ptr<JointRec>> joints;
  std::unordered_map<const RigidBody*, BodyRec*> bodyOf;
  bool ownersDirty = false;

  // Shapes replaced or left behind during a sync, kept until Bullet no longer points at them.
  std::vector<Shape> retiredShapes;

  std::vector<Touch> touches;
  std::vector<Touching> touching;
  std::vector<BodyRec*> byDepth;
};

// Steps of one physics step, in order.
void syncFromScene(WorldState& w);
void solveWheels(WorldState& w, float dt);
// Slows a body whose part would pass into a static or kinematic solid within the step.
void stopFastPartsAtSolids(WorldState& w, float dt);
void writeToScene(WorldState& w);
// Shows every moving body `t` of the way from its previous step pose to its current one, for the
// frame; a body that game code moved since the step keeps its pose.
void showInBetweenPoses(WorldState& w, float t);
// Puts the step poses back before the next steps, unless game code has moved the body since.
void restoreStepPoses(WorldState& w);
void collectTouches(WorldState& w);
void deliverContacts(WorldState& w);

// Parts of the sync, in the order it runs them.
void syncCollider(WorldState& w, ColliderRec& c);
void syncBody(WorldState& w, BodyRec& b);
// Rebuilds a body's Bullet side from its component and the colliders it owns.
void refit(WorldState& w, BodyRec& b);
// The Bullet object of a static collider or a trigger on a body: (re)made, or moved to its pose.
void makeObject(WorldState& w, ColliderRec& c);
void placeObject(WorldState& w, ColliderRec& c);
// Changes whenever a transform from `t` up to (not including) `stop` moves or is re-parented.
uint64_t chainStamp(const Transform* t, const Transform* stop);

// Joint construction; null when a side is missing.
std::unique_ptr<btTypedConstraint> buildJoint(Joint& joint, BodyRec& a, BodyRec* b);
// The Bullet body frame of an object: its pose moved to the centre of mass.
BodyPose objectPose(const Transform& t);
BodyPose comFrame(const BodyRec& b, const BodyPose& object);
BodyPose objectFromCom(const BodyRec& b, const btTransform& com);
// What a contact or ray hit: the collider of a Bullet object (and compound child).
ColliderRec* colliderAt(const btCollisionObject* o, int childIndex);
bool isSolidHit(const btCollisionObject* o);

}  // namespace brio::bt

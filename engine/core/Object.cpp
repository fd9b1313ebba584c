/*
 * Keeps the object tree: a parent owns its children through unique_ptr, the world owns the roots,
 * and parent_ is the plain pointer back up. Transforms are stored relative to the parent, so
 * world-space getters walk up the chain on each call and setters convert back to local values.
 * Changes to tag, activity and components are reported to the World, activity only when the
 * effective state in the hierarchy flips.
 */
#include "engine/core/Object.h"

#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Component.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/World.h"

namespace engine {

Object::Object(World& world, std::string name)
    : world_(world), slot_(SlotTable::instance().add(this)), name_(std::move(name)) {}

Object::~Object() {
  if (!tag_.empty()) world_.retag(*this, tag_, {});
  // Children first, then our components, then our slot: handles read empty from here on.
  children_.clear();
  components_.clear();
  SlotTable::instance().remove(slot_);
}

void Object::setTag(std::string t) {
  if (t == tag_) return;
  world_.retag(*this, tag_, t);
  tag_ = std::move(t);
}

// One inactive ancestor, or one still marked building, makes the whole subtree below it inactive.
bool Object::activeInHierarchy() const {
  for (const Object* o = this; o; o = o->parent_)
    if (!o->active_ || o->building) return false;
  return true;
}

void Object::setActive(bool active) {
  if (active == active_) return;
  // Compares the effective state, not the flag: switching on a child under an inactive parent
  // gives false before and after, so the world is not told.
  bool before = activeInHierarchy();
  active_ = active;
  bool after = activeInHierarchy();
  if (before != after) world_.onActiveChanged(*this, after);
}

Object* Object::findChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

// Empty parts are skipped, so "/a//b" finds the same object as "a/b", relative to this one; an
// empty path gives this object itself.
Object* Object::findPath(std::string_view path) const {
  const Object* o = this;
  while (!path.empty() && o) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    if (!part.empty()) o = o->findChild(part);
    // The last part has no slash. Going on would add 1 to npos, which wraps to 0, and search for
    // the same name again one level down.
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Object*>(o);
}

std::string Object::path() const {
  std::string p = "/" + name_;
  for (const Object* o = parent_; o; o = o->parent_) p = "/" + o->name_ + p;
  return p;
}

// Moves ownership to the end of the new parent's children, or of the world's roots for nullptr.
// The local transform is untouched, so the world pose follows the new parent.
void Object::setParent(Object* parent) {
  if (parent == parent_) return;
  // A cycle would cut the subtree off from the roots and make every walk up parent_ endless.
  for (Object* p = parent; p; p = p->parent_)
    assert(p != this && "setParent: an object cannot become its own descendant");
  bool before = activeInHierarchy();
  // Owns the object while it is in neither list; erasing its old entry would otherwise destroy it.
  std::unique_ptr<Object> self;
  if (parent_) {
    self = parent_->detach(this);
  } else {
    auto& roots = world_.roots_;
    for (auto it = roots.begin(); it != roots.end(); ++it)
      if (it->get() == this) {
        self = std::move(*it);
        roots.erase(it);
        break;
      }
  }
  if (parent) {
    parent->adoptChild(std::move(self), parent->children_.size());
  } else {
    parent_ = nullptr;
    world_.roots_.push_back(std::move(self));
  }
  bool after = activeInHierarchy();
  if (before != after) world_.onActiveChanged(*this, after);
}

std::unique_ptr<Object> Object::detach(Object* child) {
  for (auto it = children_.begin(); it != children_.end(); ++it)
    if (it->get() == child) {
      std::unique_ptr<Object> c = std::move(*it);
      children_.erase(it);
      c->parent_ = nullptr;
      return c;
    }
  return nullptr;
}

void Object::adoptChild(std::unique_ptr<Object> child, size_t index) {
  child->parent_ = this;
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<long>(index), std::move(child));
}

Component* Object::attach(std::unique_ptr<Component> c) {
  Component* p = c.get();
  // Owner, class number and type are in place before onAttached, so the world gets a fully
  // described component. A type set earlier is kept.
  p->bind(this);
  if (p->classIndex() == ComponentClass::kNone)
    p->setClassIndex(ComponentClass::indexOf(typeid(*p)));
  if (const ComponentTypes* types = world_.types(); types && !p->type())
    if (const TypeInfo* t = types->typeOf(*p)) p->setType(t, types->nameOf(*t));
  components_.push_back(std::move(c));
  world_.onAttached(*p);
  return p;
}

std::unique_ptr<Component> Object::detachComponent(Component* c) {
  for (auto it = components_.begin(); it != components_.end(); ++it)
    if (it->get() == c) {
      std::unique_ptr<Component> out = std::move(*it);
      components_.erase(it);
      return out;
    }
  return nullptr;
}

glm::mat4 Object::worldMatrix() const {
  glm::mat4 m = transform_.matrix();
  // Each ancestor multiplies from the left, so the local transform applies first and the root's
  // last.
  for (const Object* o = parent_; o; o = o->parent_) m = o->transform_.matrix() * m;
  return m;
}

glm::vec3 Object::position() const {
  if (!parent_) return transform_.position;
  return glm::vec3(parent_->worldMatrix() * glm::vec4(transform_.position, 1.0f));
}

glm::quat Object::rotation() const {
  glm::quat q = transform_.rotation;
  for (const Object* o = parent_; o; o = o->parent_) q = o->transform_.rotation * q;
  return q;
}

void Object::setPosition(glm::vec3 world) {
  if (!parent_) {
    transform_.position = world;
    return;
  }
  // Inverse of position(): under a parent that only shifts by (10, 0, 0), world (13, 0, 0) is
  // stored as (3, 0, 0). The parent's matrix must be invertible.
  transform_.position = glm::vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(world, 1.0f));
}

void Object::setRotation(glm::quat world) {
  if (!parent_) {
    transform_.rotation = world;
    return;
  }
  // Normalizing keeps rounding errors from building up in the stored rotation.
  transform_.rotation = glm::normalize(glm::inverse(parent_->rotation()) * world);
}

glm::vec3 Object::eulerAngles() const { return toEulerDegrees(rotation()); }
void Object::setEulerAngles(glm::vec3 degrees) { setRotation(fromEulerDegrees(degrees)); }
glm::vec3 Object::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Object::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Object::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Object::lookAt(glm::vec3 target, glm::vec3 worldUp) {
  glm::vec3 dir = target - position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
  // is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  // An up vector almost parallel to dir (within about 0.8 degrees) cannot fix the roll. Looking
  // straight up with worldUp (0, 1, 0) gives a dot of 1, so +z takes its place.
  if (std::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f) worldUp = {0, 0, 1};
  // quatLookAtLH faces +z toward dir.
  setRotation(glm::quatLookAtLH(dir, worldUp));
}

}  // namespace engine

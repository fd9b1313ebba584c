/*
 * Owns the object trees and runs the frame loop over them. A component joins live_ through goLive
 * and leaves it through leaveLive, which only blanks its slot, so callbacks may change the list
 * during a pass; compactLive closes the gaps later. Destroy requests are queued and carried out by
 * flushDestructions near the end of the frame, so a destroyed object lasts until then. Tag
 * searches read the tagged_ index instead of walking the trees, then put several matches into
 * hierarchy order.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/MainQueue.h"
#include "engine/core/SceneManager.h"

namespace engine {
// Members are built in the order the header declares them, so context_ and time_ are ready when
// scheduler_ takes them, and scenes_ gets a World whose lists already exist.
World::World(WorldContext context)
    : context_(std::move(context)),
      scheduler_(time_, context_.types),
      scenes_(std::make_unique<SceneManager>(*this)) {}

World::~World() {
  // Tear down without callbacks into a half-destroyed world: components see onDisable and
  // onDestroy as at a scene unload, persistent objects included.
  for (auto& r : roots_) r->persistent = false;
  unloadScene();
  for (System* s : systems_) s->world_ = nullptr;
}

// --- objects -----------------------------------------------------------------

Object* World::create(std::string name, Object* parent) {
  auto o = std::make_unique<Object>(*this, std::move(name));
  Object* p = o.get();
  if (parent) parent->adoptChild(std::move(o), parent->childCount());
  else roots_.push_back(std::move(o));
  return p;
}

Object* World::createBuilding(std::string name, Object* parent) {
  Object* o = create(std::move(name), parent);
  // Only the root of a tree being built carries the flag: activateBuilt clears it there,
  // and every descendant wakes with it.
  bool underBuilding = false;
  // Looks through all ancestors, because the flag sits on the root alone: an object added under
  // child A of a root R being built finds it on R.
  for (Object* p = parent; p; p = p->parent()) underBuilding |= p->building;
  if (!underBuilding) o->building = true;
  return o;
}

void World::activateBuilt(Object* root) {
  assert(root->building && "activateBuilt: the object was not made with createBuilding");
  root->building = false;
  if (root->activeInHierarchy()) activateTree(*root);
}

void World::onAttached(Component& c) {
  if (c.object().activeInHierarchy()) {
    if (!c.rt.awoken) {
      c.rt.awoken = true;
      c.awake();
    }
    // awake may have switched the component or its object on or off, so each condition is read
    // again; the live check prevents a second registration.
    if (c.enabled() && !c.isActiveAndEnabled() && c.object().activeInHierarchy()) goLive(c);
  }
}

// Registers the component before calling onEnable, so that a callback which disables it again
// gives leaveLive a valid index to clear. Quiet marks start at 0 and must be set anew each time it
// goes live.
void World::goLive(Component& c) {
  c.setLive(true);
  c.rt.liveIndex = static_cast<int>(live_.size());
  live_.push_back(&c);
  liveQuiet_.push_back(0);
  callersStale_ = true;
  ++liveCount_;
  // A component switched off and on before its start is queued twice; the started flag lets only
  // one entry through in runStarts.
  if (!c.rt.started) startQueue_.emplace_back(&c);
  c.onEnable();
}

// Leaves a null in the slot rather than erasing it, so that indices held by a running pass stay
// right. With A, B, C live, removing B gives A, null, C, and C keeps index 2 until compactLive
// moves it to 1.
void World::leaveLive(Component& c) {
  c.setLive(false);
  if (c.rt.liveIndex >= 0) live_[static_cast<size_t>(c.rt.liveIndex)] = nullptr;
  c.rt.liveIndex = -1;
  --liveCount_;
  c.onDisable();
}

// Wakes a subtree from the top: an object's own components go first, each with awake and then
// onEnable, and its children follow.
void World::activateTree(Object& o) {
  // Index loops: callbacks may add components or children while we walk.
  for (size_t i = 0; i < o.components().size(); ++i) {
    Component& c = *o.components()[i];
    if (!o.activeInHierarchy()) return;
    if (!c.rt.awoken) {
      c.rt.awoken = true;
      c.awake();
    }
    if (c.enabled() && !c.isActiveAndEnabled() && !c.rt.destroyPending && o.activeInHierarchy())
      goLive(c);
  }
  for (size_t i = 0; i < o.childCount(); ++i) {
    Object& ch = *o.child(i);
    if (ch.activeSelf() && !ch.building && o.activeInHierarchy()) activateTree(ch);
  }
}

void World::deactivateTree(Object& o) {
  scheduler_.stopObject(o);
  for (size_t i = 0; i < o.components().size(); ++i) {
    Component& c = *o.components()[i];
    if (c.isActiveAndEnabled()) leaveLive(c);
  }
  for (size_t i = 0; i < o.childCount(); ++i) {
    Object& ch = *o.child(i);
    if (ch.activeSelf() && !ch.building) deactivateTree(ch);
  }
}

void World::onActiveChanged(Object& o, bool nowActive) {
  if (nowActive) activateTree(o);
  else deactivateTree(o);
}

void World::onEnabledChanged(Component& c) {
  // A component waiting to be destroyed keeps its live state until flushDestructions takes it
  // down.
  if (c.rt.destroyPending) return;
  bool should = c.enabled() && c.object().activeInHierarchy();
  if (should && !c.isActiveAndEnabled()) goLive(c);
  else if (!should && c.isActiveAndEnabled()) leaveLive(c);
}

void World::destroy(Object* o, double delay) {
  if (!o || o->destroyPending()) return;
  if (delay > 0) {
    // The handle lets the object die before its time is up. At time 10 a delay of 2.5 is due at
    // 12.5. The object is not marked yet, so an immediate destroy still works in the meantime.
    delayedDestroys_.push_back({Handle<Object>(o), time_.time + delay});
    return;
  }
  o->markDestroyPending();
  pendingObjects_.emplace_back(o);
}

void World::destroy(Component* c) {
  if (!c || c->rt.destroyPending) return;
  c->rt.destroyPending = true;
  pendingComponents_.emplace_back(c);
}

void World::dontDestroyOnLoad(Object* o) {
  assert(o && !o->parent() && "dontDestroyOnLoad: only a root object can survive scene loads");
  o->persistent = true;
}

// Deactivating first gives the subtree's live components their onDisable before the first
// onDestroy. A component that never woke gets no onDestroy, so the call always has an awake before
// it.
void World::destroyCallbacks(Object& o) {
  if (o.activeInHierarchy()) deactivateTree(o);
  scheduler_.stopObject(o);
  for (size_t i = 0; i < o.components().size(); ++i) {
    Component& c = *o.components()[i];
    c.cancelInvoke();
    if (c.rt.awoken) c.onDestroy();
  }
  for (size_t i = 0; i < o.childCount(); ++i) {
    o.child(i)->markDestroyPending();
    destroyCallbacks(*o.child(i));
  }
}

// Runs the callbacks while the object is still in the tree, then takes it out; it is freed when
// owned goes out of scope.
void World::destroyNow(Object& o) {
  destroyCallbacks(o);
  std::unique_ptr<Object> owned;
  if (o.parent()) {
    owned = o.parent()->detach(&o);
  } else {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &o; });
    if (it != roots_.end()) {
      owned = std::move(*it);
      roots_.erase(it);
    }
  }
  // Components stay registered in live_ only as nulls (leaveLive cleared them).
}

void World::flushDestructions() {
  // Destruction callbacks may ask for more destructions: loop until none are left.
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    // Moved to a local list, so that requests made by the callbacks go into the emptied member and
    // are taken by the next round.
    auto comps = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (auto& h : comps) {
      Component* c = h.get();
      if (!c) continue;
      if (c->isActiveAndEnabled()) leaveLive(*c);
      c->cancelInvoke();
      scheduler_.stopComponent(*c);
      if (c->rt.awoken) c->onDestroy();
      auto owned = c->object().detachComponent(c);
    }
    auto objs = std::move(pendingObjects_);
    pendingObjects_.clear();
    for (auto& h : objs)
      if (Object* o = h.get()) destroyNow(*o);
  }
}

void World::unloadScene() {
  // Marks all doomed roots before any callback runs, so that a callback destroying one of them
  // queues nothing.
  for (auto& r : roots_)
    if (!r->persistent) r->markDestroyPending();
  std::vector<Object*> doomed;
  for (auto& r : roots_)
    if (!r->persistent) doomed.push_back(r.get());
  for (Object* o : doomed) destroyCallbacks(*o);
  std::erase_if(roots_, [](auto& r) { return !r->persistent; });
  flushDestructions();
  compactLive();
}

void World::runDelayedDestroys() {
  if (delayedDestroys_.empty()) return;
  for (auto& d : delayedDestroys_)
    if (d.object && time_.time >= d.due) {
      destroy(d.object.get());
      d.object = nullptr;
    }
  std::erase_if(delayedDestroys_, [](auto& d) { return !d.object; });
}

// --- the frame ---------------------------------------------------------------

void World::addSystem(System* s) {
  auto after = std::upper_bound(systems_.begin(), systems_.end(), s->order(),
                                [](SystemOrder o, const System* t) { return o < t->order(); });
  systems_.insert(after, s);
  s->world_ = this;
  // A kept answer may be nullptr for a type that has just been added, so the answers are dropped.
  foundSystems_.clear();
}

void World::removeSystem(System* s) {
  if (std::erase(systems_, s)) s->world_ = nullptr;
  foundSystems_.clear();
}

void World::atEndOfFrame(std::function<void()> work) { endOfFrame_.push_back(std::move(work)); }

void World::runStarts() {
  if (startQueue_.empty()) return;
  // Taken out of the member first: components that go live during these start callbacks are queued
  // for the next frame.
  auto queue = std::move(startQueue_);
  startQueue_.clear();
  for (auto& h : queue) {
    Component* c = h.get();
    if (!c || c->rt.started || !c->isActiveAndEnabled()) {
      // Not live now: it goes back in the queue the next time it goes live.
      continue;
    }
    c->rt.started = true;
    c->start();
  }
}

// Uses up saved game time in whole steps and keeps the rest: with a step of 0.02 and 0.05 saved,
// two steps run and 0.01 stays. This comes before the frame's starts, so a component's first
// fixedUpdate falls in a later frame than its start.
void World::runFixedSteps() {
  time_.accumulator += time_.deltaTime;
  const double step = time_.fixedDeltaTime;
  // The tolerance lets a step run when rounding leaves the accumulator a hair short; the tiny
  // negative rest is reset to 0 below.
  while (time_.accumulator >= step - 1e-9) {
    time_.accumulator -= step;
    runLive(kQuietFixedUpdate, [](Component& c) { c.fixedUpdate(); });
    for (System* s : systems_) s->fixedStep(static_cast<float>(step));
  }
  if (time_.accumulator < 0) time_.accumulator = 0;
}

void World::markQuiet(const Component& c, uint8_t callbacks) {
  if (c.rt.liveIndex >= 0 && static_cast<size_t>(c.rt.liveIndex) < liveQuiet_.size() &&
      live_[static_cast<size_t>(c.rt.liveIndex)] == &c) {
    liveQuiet_[static_cast<size_t>(c.rt.liveIndex)] |= callbacks;
    callersStale_ = true;
  }
}

template <class Call>
void World::runLive(uint8_t quiet, Call call) {
  if (callersStale_) {
    // Lists the slots to call for each bit. With quiet marks 0, 2, 0 and 7 in four slots,
    // callers_[0] and callers_[2] hold 0, 1, 2, and callers_[1] holds 0, 2.
    for (int b = 0; b < 3; ++b) {
      callers_[b].clear();
      for (size_t i = 0; i < live_.size(); ++i)
        if (!(liveQuiet_[i] & (1 << b))) callers_[b].push_back(static_cast<uint32_t>(i));
    }
    callersStale_ = false;
  }
  const std::vector<uint32_t>& callers = callers_[std::countr_zero(quiet)];
  // Marks and new components during the pass leave the list as it is (it is remade before
  // the next one); each entry is checked again as it comes.
  for (size_t k = 0; k < callers.size(); ++k) {
    const size_t i = callers[k];
    if (!(liveQuiet_[i] & quiet))
      if (Component* c = live_[i]; c && c->rt.started) call(*c);
  }
}

// Closes the gaps in place and keeps the callback order. Equal sizes mean there are no gaps. Each
// liveIndex and quiet mark must move with its component, or leaveLive would clear another one's
// slot.
void World::compactLive() {
  if (live_.size() == liveCount_) return;
  size_t j = 0;
  for (size_t i = 0; i < live_.size(); ++i)
    if (Component* c = live_[i]) {
      c->rt.liveIndex = static_cast<int>(j);
      liveQuiet_[j] = liveQuiet_[i];
      live_[j++] = c;
    }
  live_.resize(j);
  liveQuiet_.resize(j);
  callersStale_ = true;
}

void World::frame(float realDelta) {
  // 1. input and work handed over by other threads
  ++time_.frameCount;
  MainQueue::instance().drain();
  for (System* s : systems_) s->beginFrame();
  // 2. time
  float delta = std::min(std::max(realDelta, 0.0f), time_.maxDelta);
  // Both clocks use the clamped delta: a real delta of 0.5 with maxDelta 0.333 and time scale 0.5
  // adds 0.333 here and 0.1665 to game time.
  time_.unscaledTime += delta;
  time_.deltaTime = delta * time_.timeScale;
  time_.time += time_.deltaTime;
  // 3. fixed steps
  if (time_.timeScale > 0) runFixedSteps();
  // 4. starts
  runStarts();
  // 5. updates (components that went live during this pass start next frame)
  runLive(kQuietUpdate, [](Component& c) { c.update(); });
  for (System* s : systems_) s->afterUpdate(time_.deltaTime);
  // 6. routines and delayed calls
  runDelayedDestroys();
  scheduler_.run();
  // 7. late updates
  runLive(kQuietLateUpdate, [](Component& c) { c.lateUpdate(); });
  for (System* s : systems_) s->afterLateUpdate();
  // 8. render
  for (System* s : systems_) s->render();
  // 9. end of frame
  flushDestructions();
  if (!endOfFrame_.empty()) {
    // Work queued by one of these calls lands in the emptied member and runs in the next frame.
    auto work = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& w : work) w();
  }
  scenes_->runPending();
  compactLive();
  for (System* s : systems_) s->endFrame();
  // Everything written to the store in this frame is committed in one transaction.
  if (context_.commitFrame) context_.commitFrame();
}

// --- finding -----------------------------------------------------------------

namespace {
template <class Pred>
// Called on roots and, from there, on children of active objects: the own flag decides.
Object* findFirstIn(Object& o, Pred& pred) {
  if (!o.activeUnderActiveParent()) return nullptr;
  if (pred(o)) return &o;
  for (auto& c : o.children())
    if (Object* r = findFirstIn(*c, pred)) return r;
  return nullptr;
}
}  // namespace

Object* World::find(std::string_view name) const {
  auto pred = [&](Object& o) { return o.name() == name; };
  for (auto& r : roots_)
    if (Object* o = findFirstIn(*r, pred)) return o;
  return nullptr;
}

void World::retag(Object& o, std::string_view from, std::string_view to) {
  if (!from.empty()) {
    if (auto it = tagged_.find(from); it != tagged_.end()) {
      std::vector<Object*>& list = it->second;
      // The last entry fills the gap: removing A from A, B, C leaves C, B. The lists are therefore
      // in no set order, which is why the tag searches sort.
      if (auto at = std::find(list.begin(), list.end(), &o); at != list.end()) {
        *at = list.back();
        list.pop_back();
      }
    }
  }
  if (to.empty()) return;
  auto it = tagged_.find(to);
  if (it == tagged_.end()) it = tagged_.emplace(std::string(to), std::vector<Object*>{}).first;
  it->second.push_back(&o);
}

bool World::inActiveHierarchy(const Object& o) const {
  // Active all the way up to a root that is in the hierarchy (not one being torn down).
  const Object* top = &o;
  for (;; top = top->parent()) {
    if (!top->activeUnderActiveParent()) return false;
    if (!top->parent()) break;
  }
  return std::any_of(roots_.begin(), roots_.end(), [top](auto& r) { return r.get() == top; });
}

void World::sortInHierarchyOrder(std::vector<Object*>& objects) const {
  if (objects.size() < 2) return;
  // Each object's place: the index of its root, then of each child on the way down.
  // Parents sort before their children, as a prefix sorts first.
  std::vector<std::pair<std::vector<size_t>, Object*>> keyed;
  keyed.reserve(objects.size());
  for (Object* o : objects) {
    // Built from the object upwards and reversed below: child 2 of child 0 of root 1 gives the key
    // 1, 0, 2, which sorts after its parent's 1, 0 and before 1, 1.
    std::vector<size_t> key;
    const Object* at = o;
    for (; at->parent(); at = at->parent()) {
      const auto& siblings = at->parent()->children();
      key.push_back(static_cast<size_t>(
          std::find_if(siblings.begin(), siblings.end(), [at](auto& c) { return c.get() == at; }) -
          siblings.begin()));
    }
    key.push_back(static_cast<size_t>(
        std::find_if(roots_.begin(), roots_.end(), [at](auto& r) { return r.get() == at; }) -
        roots_.begin()));
    std::reverse(key.begin(), key.end());
    keyed.emplace_back(std::move(key), o);
  }
  std::sort(keyed.begin(), keyed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < objects.size(); ++i) objects[i] = keyed[i].second;
}

Object* World::findWithTag(std::string_view tag) const {
  auto it = tagged_.find(tag);
  if (it == tagged_.end()) return nullptr;
  Object* first = nullptr;
  std::vector<Object*> more;  // only when several are active: then by hierarchy order
  for (Object* o : it->second) {
    if (!inActiveHierarchy(*o)) continue;
    if (first) more.push_back(o);
    else first = o;
  }
  if (more.empty()) return first;
  more.push_back(first);
  sortInHierarchyOrder(more);
  return more.front();
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  if (auto it = tagged_.find(tag); it != tagged_.end())
    for (Object* o : it->second)
      if (inActiveHierarchy(*o)) out.push_back(o);
  sortInHierarchyOrder(out);
  return out;
}

Object* World::findPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->name() != first) continue;
    if (slash == std::string_view::npos) return r.get();
    // Root names may repeat, so a root that lacks the rest of the path does not end the search.
    if (Object* o = r->findPath(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

}  // namespace engine
